#include "server/api/Ctx.hpp"

#include <openssl/rand.h>

#include <array>

namespace srv {
namespace {

std::string frame_text(std::string_view type, eng::Json data) {
  eng::JsonObject o;
  o["type"] = type;
  o["data"] = data.is_object() ? std::move(data) : eng::Json(eng::JsonObject{});
  return eng::dump_json(o);
}

}  // namespace

void Ctx::push(const std::string& player_id, std::string_view type, eng::Json data) {
  if (player_id.empty()) return;
  pushes_.push_back({player_id, frame_text(type, std::move(data))});
}

void Ctx::broadcast(std::string_view type, eng::Json data) {
  pushes_.push_back({std::string(), frame_text(type, std::move(data))});
}

std::string Ctx::new_id(std::string_view prefix) {
  // Ids come from the system's random source, not the game's seedable dice, so a restarted
  // server with the same seed never reissues an id.
  std::array<unsigned char, 8> bytes{};
  RAND_bytes(bytes.data(), static_cast<int>(bytes.size()));
  static constexpr char HEX[] = "0123456789abcdef";
  std::string id(prefix);
  id += '_';
  for (unsigned char b : bytes) {
    id += HEX[b >> 4];
    id += HEX[b & 15];
  }
  return id;
}

}  // namespace srv
