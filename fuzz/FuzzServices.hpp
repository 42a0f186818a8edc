#pragma once
// The client's core services for one fuzz input: the demonstration store with the
// packaged translation table, silent sounds, and a REST client whose every request is
// answered in the next poll by the input's own answer instead of a server.

#include "engine/core/Clock.hpp"
#include "engine/core/Json.hpp"
#include "engine/core/Random.hpp"
#include "engine/i18n/Translations.hpp"
#include "engine/platform/HttpClient.hpp"
#include "game/core/ApiClient.hpp"
#include "game/core/AudioManager.hpp"
#include "game/core/DataRegistry.hpp"
#include "game/core/GameConfig.hpp"
#include "game/core/GameState.hpp"
#include "game/core/Services.hpp"
#include "game/core/WsClient.hpp"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

namespace fuzz {

inline const eng::Translations& packaged_texts() {
  static const eng::Translations table = [] {
    eng::Translations t;
    std::ifstream in(std::string(QV_SOURCE_ASSETS_DIR) + "/i18n/translations.json");
    std::stringstream text;
    text << in.rdbuf();
    t.load_json(text.str());
    return t;
  }();
  return table;
}

// Built once per process (the catalogs, the table and the store take a while under the
// sanitizers); reset() brings them back to the start of a run for every input.
struct FuzzServices {
  eng::ManualClock clock{1'730'000'000.0};
  eng::Random random{7};
  eng::Translations translations = packaged_texts();
  game::GameConfig config{nullptr, &translations};
  game::DataRegistry registry;
  game::GameState state{clock, &registry, &translations};
  game::AudioManager audio{nullptr};
  eng::HttpClient http;
  game::Services services;
  game::ApiClient api{services, &http};
  game::WsClient ws{services};

  FuzzServices() {
    services.clock = &clock;
    services.random = &random;
    services.translations = &translations;
    services.config = &config;
    services.registry = &registry;
    services.state = &state;
    services.audio = &audio;
    services.api = &api;
    services.ws = &ws;
  }

  static FuzzServices& shared() {
    static FuzzServices services;
    return services;
  }

  // The demonstration store, online, no session, no channel, no answers waiting.
  void reset() {
    settle();
    http.answer_with({});
    config.offline_mode = false;
    config.locale = "tr";
    translations.set_language("tr");
    api.logout();
    ws.disconnect_ws();
    state.server_time_offset_ms = 0;
    state.load_offline_demo_state();
  }

  // Runs the polls until no request is left (each answer may send follow-ups).
  void settle() {
    for (int i = 0; i < 8 && http.active_count() > 0; ++i) http.poll();
  }
};

// The store's promises after any input: every collection holds its kind and every
// number in it is finite. A broken promise stops the run as a finding.
inline void check_numbers(const eng::Json& v) {
  switch (v.kind()) {
    case boost::json::kind::double_:
      if (!std::isfinite(v.get_double())) std::abort();
      break;
    case boost::json::kind::array:
      for (const auto& e : v.get_array()) check_numbers(e);
      break;
    case boost::json::kind::object:
      for (const auto& kv : v.get_object()) check_numbers(kv.value());
      break;
    default: break;
  }
}

inline void check_store(const game::GameState& s) {
  const eng::Json* objects[] = {&s.player,   &s.resources, &s.quarantine,    &s.gacha_info,    &s.units,
                                &s.wounded,  &s.research,  &s.red_zone,      &s.alliance,      &s.chat_messages,
                                &s.vip_info, &s.leaderboards};
  const eng::Json* lists[] = {&s.buildings,  &s.rooms,   &s.timers,        &s.triage_cases, &s.heroes,
                              &s.training_queue, &s.healing_queue, &s.world_nodes, &s.marches, &s.rallies,
                              &s.alliance_members, &s.alliance_list, &s.mail, &s.quests, &s.bag, &s.shop_items};
  for (const eng::Json* o : objects) {
    if (!o->is_object()) std::abort();
    check_numbers(*o);
  }
  for (const eng::Json* l : lists) {
    if (!l->is_array()) std::abort();
    check_numbers(*l);
  }
  for (const auto& [channel, messages] : s.chat_messages.get_object()) {
    if (!game::GameState::is_chat_channel(channel) || !messages.is_array()) std::abort();
  }
  // What the badges and the HUD read after every change, under the sanitizers.
  (void)s.get_unread_mail_count();
  (void)s.get_claimable_quests_count();
  (void)s.has_pending_help();
  for (const auto& b : s.buildings.get_array()) (void)s.remaining_seconds(eng::js::get_int(b, "timer_end", 0));
  for (const auto& m : s.marches.get_array()) (void)s.remaining_seconds(eng::js::get_int(m, "arrive_at", 0));
  for (const std::string_view key : {"budget", "medicine", "energy", "research", "zodazev"}) {
    if (!std::isfinite(s.get_resource(key))) std::abort();
  }
}

}  // namespace fuzz
