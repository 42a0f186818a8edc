#pragma once
// A player's resources. Paying checks every amount before taking any, and refuses with the
// first resource that falls short. Spending the premium currency earns VIP points.

#include "engine/core/Json.hpp"
#include "server/api/Outcome.hpp"
#include "server/rules/Amounts.hpp"

#include <cstdint>
#include <string>
#include <string_view>

namespace srv {

class Ctx;

class Wallet {
 public:
  Wallet(Ctx& ctx, std::string player) : ctx_(ctx), player_(std::move(player)) {}

  std::int64_t get(std::string_view key) const;
  void add(const Amounts& amounts);
  Outcome<> pay(const Amounts& cost);
  // Takes up to `amount` (never below zero) and returns what was taken.
  std::int64_t take_up_to(std::string_view key, std::int64_t amount);
  eng::JsonObject to_json() const;

  static void set(Ctx& ctx, const std::string& player, std::string_view key, std::int64_t amount);

 private:
  void change(std::string_view key, std::int64_t delta);
  void mark();

  Ctx& ctx_;
  std::string player_;
};

}  // namespace srv
