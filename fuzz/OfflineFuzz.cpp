// The local stand-ins on whatever the store holds: the input is a JSON object whose
// "state" replaces store collections of the right kind (as hostile snapshots or earlier
// answers could leave them) and whose "ops" list runs stand-ins with arguments taken from
// the input, mail and chat included.

#include "fuzz/FuzzServices.hpp"
#include "game/core/OfflineSimulation.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

namespace js = eng::js;

void take(const eng::Json& from, std::string_view key, eng::Json& into) {
  const eng::Json* v = js::find(from, key);
  if (v && v->kind() == into.kind()) into = *v;
}

// Runs one entry of "ops", an array of a name and its arguments: ["room","r1",4,5,1] calls
// offline_place_room("r1", 4, 5, 1). An unknown name does nothing, and so does an entry that is
// empty or not an array.
void run(game::OfflineSimulation& sim, const eng::Json& op) {
  const auto* args = op.if_array();
  if (!args || args->empty()) return;
  auto at = [&](std::size_t i) -> const eng::Json& {
    // Static because at() returns a reference, which must outlive the call. A missing argument
    // reads as null.
    static const eng::Json none;
    return i < args->size() ? (*args)[i] : none;
  };
  const std::string name = js::to_text(at(0));
  const std::string id = js::to_text(at(1));
  const std::int64_t n = js::to_int(at(2));
  if (name == "build") sim.offline_build_building(id, n, js::to_int(at(3)));
  if (name == "upgrade") sim.offline_upgrade_building(id);
  if (name == "collect") sim.offline_collect_building(id);
  if (name == "room") sim.offline_place_room(id, n, js::to_int(at(3)), js::to_int(at(4)));
  if (name == "admit") sim.offline_admit_patient();
  if (name == "grant") sim.offline_claim_grant();
  if (name == "maintain") sim.offline_maintain_quarantine(id);
  if (name == "triage") sim.offline_resolve_triage(id);
  if (name == "hero") sim.offline_upgrade_hero(id, js::to_text(at(2)));
  if (name == "draw") sim.offline_pull_gacha(n);
  if (name == "train") sim.offline_train_units(id, n);
  if (name == "heal") sim.offline_heal_wounded(at(1));
  if (name == "research") sim.offline_start_research(id);
  if (name == "march") sim.offline_dispatch_march(at(1));
  if (name == "mail") sim.offline_claim_mail(id);
  if (name == "quest") sim.offline_claim_quest(id);
  if (name == "chat") sim.offline_file_chat_message(id, js::to_text(at(2)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto doc = eng::parse_json(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!doc) return 0;
  fuzz::FuzzServices& s = fuzz::FuzzServices::shared();
  s.reset();
  game::GameState& st = s.state;
  if (const eng::Json* state = js::find(*doc, "state")) {
    // Collections not listed here, such as timers, rallies and the bag, keep what reset() loaded.
    take(*state, "resources", st.resources);
    take(*state, "buildings", st.buildings);
    take(*state, "rooms", st.rooms);
    take(*state, "quarantine", st.quarantine);
    take(*state, "triage_cases", st.triage_cases);
    take(*state, "heroes", st.heroes);
    take(*state, "units", st.units);
    take(*state, "wounded", st.wounded);
    take(*state, "research", st.research);
    take(*state, "world_nodes", st.world_nodes);
    take(*state, "marches", st.marches);
    take(*state, "mail", st.mail);
    take(*state, "quests", st.quests);
    take(*state, "player", st.player);
  }
  game::OfflineSimulation sim(st, s.random, &s.audio);
  if (const auto* ops = js::find_array(*doc, "ops")) {
    std::size_t count = 0;
    for (const auto& op : *ops) {
      // Bounds the time one input can take: the first 64 entries run, and the rest are dropped.
      if (++count > 64) break;  // a few dozen actions make a session
      run(sim, op);
    }
  }
  // Checked once, after the last operation, so a failure may stem from any earlier one or from the
  // state taken in.
  fuzz::check_store(st);
  return 0;
}
