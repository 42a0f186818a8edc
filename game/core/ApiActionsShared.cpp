// What every game action shares: the authenticated send with its store work, the local
// stand-ins, the refresh, toasts and cues.

#include "engine/core/Random.hpp"
#include "engine/i18n/Translations.hpp"
#include "game/core/ApiClient.hpp"
#include "game/core/AudioManager.hpp"
#include "game/core/GameState.hpp"
#include "game/core/OfflineSimulation.hpp"
#include "game/core/Services.hpp"

namespace game {

// Gives the game actions one route to the server and back: _action sends with the sign-in token
// and, when the result comes, runs the store work before the caller's callback. _or_stand_in
// builds such work by choosing between the server's answer and a local simulation. The rest are
// small helpers for that work, and those that touch the store or the audio directly do nothing
// when that service is absent.
void ApiClient::_action(eng::HttpMethod method, std::string_view path, eng::Json body, ActionWork work,
                        ApiCallback callback) {
  request(method, path, std::move(body), true,
          [work = std::move(work), callback = std::move(callback)](bool ok, const eng::Json& answer,
                                                                   const std::string& error) {
            if (work) work(ok, answer);
            if (callback) callback(ok, answer, error);
          });
}

void ApiClient::_simulate(const std::function<void(OfflineSimulation&)>& run) {
  if (!services_.state) return;
  eng::Random& random = services_.random ? *services_.random : fallback_random_;
  // Built anew for each run and gone after it, so run must not keep a reference to sim.
  OfflineSimulation sim(*services_.state, random, services_.audio);
  run(sim);
}

ApiClient::ActionWork ApiClient::_or_stand_in(std::function<void(const eng::Json&)> on_success,
                                             std::function<void(OfflineSimulation&)> stand_in) {
  return [this, on_success = std::move(on_success), stand_in = std::move(stand_in)](bool ok,
                                                                                   const eng::Json& answer) {
    if (ok) {
      if (on_success) on_success(answer);
    } else if (!refused(ok, answer)) {
      _simulate(stand_in);
    }
  };
}

void ApiClient::_refresh() { fetch_state(nullptr); }

void ApiClient::_apply_part(const eng::Json& answer, std::string_view key) {
  if (!services_.state) return;
  if (const eng::Json* part = eng::js::find(answer, key)) {
    // Wrapping the single key keeps the rest out of the snapshot: from an answer with research and
    // player, key "research" applies research alone.
    eng::JsonObject snapshot;
    snapshot[key] = *part;
    services_.state->apply_snapshot(std::move(snapshot));
  }
}

void ApiClient::_apply_units(const eng::Json& answer) {
  if (!services_.state) return;
  if (const eng::Json* units = eng::js::find(answer, "units")) services_.state->apply_units_payload(*units);
}

void ApiClient::_toast(std::string_view key, std::string_view kind) {
  if (!services_.state) return;
  const eng::Translations* tr = services_.translations;
  // Without a translation table the toast shows the raw key.
  services_.state->request_toast(tr ? tr->translate(key) : std::string(key), kind);
}

void ApiClient::_play(std::string_view cue) {
  if (services_.audio) services_.audio->play_sfx(cue);
}

}  // namespace game
