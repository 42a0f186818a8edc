#pragma once
// A new account's starting state: a small campus at level 1, a few rooms, the chief hero,
// a squad of paramedics and ambulances, some items, two isolation patients, two triage
// cases, a welcome grant by mail and a free cell on the world map.

#include <string>

namespace srv {

class Ctx;

class NewPlayer {
 public:
  struct Info {
    std::string display_name{};
    std::string username{};
    std::string device_id{};
    std::string password_hash{};
    bool is_guest = true;
  };

  // Creates the account and everything it starts with; returns the player id.
  static std::string create(Ctx& ctx, const Info& info);
};

}  // namespace srv
