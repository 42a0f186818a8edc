/*
 * Keeps resource amounts as a short sorted list of key and value pairs. Entries go in through
 * add(), which merges equal keys and keeps the order of RESOURCE_KEYS, so output comes out in the
 * same order however the set was filled. Reading, scaling and formatting all work on that list. An
 * entry may reach zero and stay, so the readers that need it skip zeros themselves.
 */
#include "server/rules/Amounts.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace srv {
namespace {

// The position in RESOURCE_KEYS. An unknown key gets the array's size, 5, which sorts it behind
// the known ones and is what is_resource() tests for.
std::size_t order(std::string_view key) {
  auto it = std::find(RESOURCE_KEYS.begin(), RESOURCE_KEYS.end(), key);
  return static_cast<std::size_t>(it - RESOURCE_KEYS.begin());
}

// An unknown key is its own label; that view points into the caller's string and lives no longer
// than it.
std::string_view label(std::string_view key) {
  if (key == "budget") return "Bütçe";
  if (key == "medicine") return "İlaç";
  if (key == "energy") return "Enerji";
  if (key == "research") return "AR-GE";
  if (key == "zodazev") return "ZodAzev";
  return key;
}

// From 1000 up, in either direction, one decimal and a K: 4200 gives "4.2K", -1500 gives "-1.5K",
// 999 stays "999". There is no larger unit, so a million is "1000.0K".
std::string compact(std::int64_t v) {
  char buf[32];
  if (std::llabs(v) >= 1000) {
    std::snprintf(buf, sizeof buf, "%.1fK", static_cast<double>(v) / 1000.0);
  } else {
    std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(v));
  }
  return buf;
}

}  // namespace

bool is_resource(std::string_view key) { return order(key) < RESOURCE_KEYS.size(); }

// Goes through add(), so a key listed twice is summed and zeros are dropped.
Amounts::Amounts(std::initializer_list<std::pair<std::string_view, std::int64_t>> list) {
  for (const auto& [k, v] : list) add(k, v);
}

// Anything but an object gives an empty set, and keys that are not resources are skipped. Each
// amount is scaled and then rounded, halves away from zero: 5 at scale 1.5 is 7.5 and becomes 8.
Amounts Amounts::from_json(const eng::Json& obj, double scale) {
  Amounts out;
  if (!obj.is_object()) return out;
  for (const auto& kv : obj.get_object()) {
    std::string_view key(kv.key().data(), kv.key().size());
    if (!is_resource(key)) continue;
    out.add(key, static_cast<std::int64_t>(std::llround(eng::js::to_real(kv.value()) * scale)));
  }
  return out;
}

// Does not check the key, unlike from_json(). Adding 5 and then -5 leaves an entry of 0 in the
// list.
void Amounts::add(std::string_view key, std::int64_t amount) {
  if (amount == 0) return;
  for (auto& [k, v] : items_) {
    if (k == key) {
      v += amount;
      return;
    }
  }
  items_.emplace_back(std::string(key), amount);
  // Needed only for a new key. Being stable, the sort keeps unknown keys, which all compare equal,
  // in the order they were added.
  std::stable_sort(items_.begin(), items_.end(),
                   [](const auto& a, const auto& b) { return order(a.first) < order(b.first); });
}

void Amounts::add(const Amounts& other) {
  for (const auto& [k, v] : other.items_) add(k, v);
}

std::int64_t Amounts::get(std::string_view key) const {
  for (const auto& [k, v] : items_) {
    if (k == key) return v;
  }
  return 0;
}

// True for no entries and also when those present are all zero.
bool Amounts::empty() const {
  return std::all_of(items_.begin(), items_.end(), [](const auto& kv) { return kv.second == 0; });
}

// Rounds each entry by itself, and add() drops what becomes zero: at factor 0.4, an amount of 1
// disappears while 3 becomes 1.
Amounts Amounts::scaled(double factor) const {
  Amounts out;
  for (const auto& [k, v] : items_) {
    out.add(k, static_cast<std::int64_t>(std::llround(static_cast<double>(v) * factor)));
  }
  return out;
}

eng::JsonObject Amounts::to_json() const {
  eng::JsonObject o;
  for (const auto& [k, v] : items_) {
    if (v != 0) o[k] = v;
  }
  return o;
}

std::string Amounts::summary() const {
  std::string out;
  for (const auto& [k, v] : items_) {
    if (v == 0) continue;
    if (!out.empty()) out += ", ";
    // Only the plus is written here; a minus already comes with the number, as in "+4.2K Bütçe,
    // -50 Enerji".
    if (v > 0) out += '+';
    out += compact(v);
    out += ' ';
    out.append(label(k));
  }
  return out;
}

}  // namespace srv
