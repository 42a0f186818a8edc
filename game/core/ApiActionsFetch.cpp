// The two re-fetches that pushed realtime events trigger: the world map and the mail.

#include "game/core/ApiClient.hpp"
#include "game/core/GameState.hpp"
#include "game/core/Services.hpp"
#include "game/core/StateNormalize.hpp"

#include <algorithm>
#include <cmath>

namespace game {

namespace {
// Cut toward zero, for the "%d" of a path.
std::string whole_text(double v) {
  // NaN has to go first: clamp cannot bound it, and casting it to an integer is undefined.
  // Infinities become 0 here too.
  if (!std::isfinite(v)) return "0";
  // Below 2^53, so whole doubles up to the limit are exact and the cast fits std::int64_t.
  constexpr double kLimit = 9.0e15;
  // -12.7 gives "-12" and 3e20 gives "9000000000000000".
  return std::to_string(static_cast<std::int64_t>(std::trunc(std::clamp(v, -kLimit, kLimit))));
}
}  // namespace

void ApiClient::fetch_world_map(double cx, double cy, double radius, ApiCallback callback) {
  const std::string path = "/world/map?cx=" + whole_text(cx) + "&cy=" + whole_text(cy) + "&radius=" + whole_text(radius);
  request(eng::HttpMethod::Get, path, nullptr, true,
          [this, callback = std::move(callback)](bool ok, const eng::Json& answer, const std::string& error) {
            // The store is updated before the callback, so the caller can already read from it.
            if (ok && services_.state) services_.state->apply_world_map(answer);
            if (callback) callback(ok, answer, error);
          });
}

void ApiClient::fetch_mail(ApiCallback callback) {
  request(eng::HttpMethod::Get, "/mail", nullptr, true,
          [this, callback = std::move(callback)](bool ok, const eng::Json& answer, const std::string& error) {
            GameState* state = services_.state;
            if (ok && state) {
              // An answer without a mail array keeps the old list and emits nothing, yet the
              // callback still gets ok.
              if (const eng::JsonArray* mail = eng::js::find_array(answer, "mail")) {
                state->mail = normalize::objects_of(eng::JsonArray(*mail));
                state->mail_updated.emit(state->mail);
              }
            }
            if (callback) callback(ok, answer, error);
          });
}

}  // namespace game
