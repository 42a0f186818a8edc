#pragma once
// Interior rooms on an 8 x 6 grid per floor: placing, moving and upgrading them through
// the shared upgrade flow.

#include "engine/core/Json.hpp"
#include "server/api/Outcome.hpp"
#include "server/store/RoomStore.hpp"

#include <cstdint>
#include <string>

namespace srv {

class Ctx;

class Rooms {
 public:
  struct Spot {
    int floor = 1, x = 0, y = 0, rotation = 0;
  };

  static Outcome<RoomRow> own(Ctx& ctx, const std::string& id);
  static Outcome<RoomRow> build(Ctx& ctx, const std::string& type, const Spot& spot);
  static Outcome<RoomRow> move(Ctx& ctx, const std::string& id, const Spot& spot);
  static Outcome<RoomRow> upgrade(Ctx& ctx, const std::string& id);

  static eng::JsonObject record(Ctx& ctx, const RoomRow& r);
  static eng::JsonArray to_json(Ctx& ctx, const std::string& player);
  static bool settle(Ctx& ctx, const std::string& player);
  // A finished room of a new player.
  static void insert(Ctx& ctx, const std::string& player, const std::string& type, std::int64_t level,
                     const Spot& spot);
};

}  // namespace srv
