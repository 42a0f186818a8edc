// Arbitrary bytes through the JSON reader into every writer of the state store, followed
// by the queries that read what the writers left behind.

#include "engine/core/Clock.hpp"
#include "engine/core/Json.hpp"
#include "game/core/DataRegistry.hpp"
#include "game/core/GameState.hpp"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto doc = eng::parse_json(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!doc) return 0;

  static const game::DataRegistry registry;
  eng::ManualClock clock;
  game::GameState state(clock, &registry);
  std::size_t notes = 0;
  eng::Connections subs;
  subs += state.state_updated.connect([&] { ++notes; });
  subs += state.buildings_changed.connect([&](const eng::Json& list) { notes += list.get_array().size(); });

  state.apply_snapshot(*doc);
  state.apply_units_payload(*doc);
  state.apply_world_map(*doc);
  state.append_chat_message(*doc);
  state.set_chat_history("global", *doc);
  if (const auto* inner = eng::js::find(*doc, "state")) state.apply_snapshot(*inner);

  for (const auto& b : state.buildings.get_array()) notes += state.remaining_seconds(b.at("timer_end")) > 0;
  for (const auto& m : state.marches.get_array()) notes += state.remaining_seconds(m.at("arrive_at")) > 0;
  // Unsigned sums: the counts themselves may be as large as the input says.
  notes += static_cast<std::size_t>(state.has_pending_help());
  notes += static_cast<std::size_t>(state.get_unread_mail_count());
  notes += static_cast<std::size_t>(state.get_claimable_quests_count());
  state.set_code_blue(!state.code_blue_active, "fuzz");
  state.load_offline_demo_state();
  return notes == SIZE_MAX ? 1 : 0;
}
