#pragma once
// A map from resource key to a whole amount, in a fixed order (the order of the resource
// keys), used for costs, rewards and loot.

#include "engine/core/Json.hpp"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace srv {

inline constexpr std::array<std::string_view, 5> RESOURCE_KEYS = {"budget", "medicine", "energy",
                                                                  "research", "zodazev"};
bool is_resource(std::string_view key);

class Amounts {
 public:
  Amounts() = default;
  Amounts(std::initializer_list<std::pair<std::string_view, std::int64_t>> list);

  // A catalog cost object; each amount is multiplied by `scale` and rounded.
  static Amounts from_json(const eng::Json& obj, double scale = 1.0);

  void add(std::string_view key, std::int64_t amount);
  void add(const Amounts& other);
  std::int64_t get(std::string_view key) const;
  bool empty() const;
  Amounts scaled(double factor) const;
  const std::vector<std::pair<std::string, std::int64_t>>& items() const { return items_; }
  eng::JsonObject to_json() const;
  // "+4.2K Bütçe, +400 İlaç"
  std::string summary() const;

 private:
  std::vector<std::pair<std::string, std::int64_t>> items_;
};

}  // namespace srv
