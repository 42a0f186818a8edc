#pragma once
// The client-side picture of the player's game. Every screen draws from these collections
// and subscribes to the notifications below; writers are the server's answers and pushed
// events (apply_*, chat, code blue) and the offline simulation, which changes records in
// place and then announces the matching notification itself.
//
// The store keeps every key a producer sent and adds derived snake_case keys beside the
// server's camelCase ones, so views read one fixed set of keys. No input makes it fail:
// values of the wrong kind are ignored, list entries that are not objects are dropped and
// missing keys take their defaults. Notifications carry the store's own collections and
// run synchronously inside the announcing call.

#include "engine/core/Json.hpp"
#include "engine/core/Signal.hpp"

#include <cstdint>
#include <string>
#include <string_view>

namespace eng {
class Clock;
class Translations;
}  // namespace eng

namespace game {

class DataRegistry;

class GameState {
 public:
  // The clock must outlive the store; registry and translations may be null (room
  // footprints and hero defaults then fall back, research names stay their keys).
  // `storage` holds every collection (the application gives a pool; default: the heap).
  // Loads the demonstration state.
  explicit GameState(const eng::Clock& clock, const DataRegistry* registry = nullptr,
                     const eng::Translations* translations = nullptr, eng::JsonStorage storage = {});
  GameState(const GameState&) = delete;
  GameState& operator=(const GameState&) = delete;

  // ---- collections ---------------------------------------------------------------------
  // Each collection always holds its kind (object or list); writers keep it that way.
  // They live in the store's JSON storage: documents parsed into storage() move in whole,
  // others are copied in.
  std::int64_t server_time_offset_ms = 0;
  eng::Json player;
  eng::Json resources;       // resource key -> amount
  eng::Json buildings;
  eng::Json rooms;
  eng::Json timers;
  eng::Json quarantine;
  eng::Json triage_cases;
  eng::Json heroes;
  std::int64_t gacha_pity = 0;
  eng::Json gacha_info;
  eng::Json units;           // unit key -> count, "hospital_capacity"
  eng::Json wounded;         // unit key -> count, "hospital_capacity"
  eng::Json training_queue;
  eng::Json healing_queue;
  eng::Json research;        // "items", "activeBuffs", "active", "levels"
  eng::Json world_nodes;
  eng::Json red_zone;
  eng::Json marches;
  eng::Json rallies;
  eng::Json alliance;        // empty when the player has none
  eng::Json alliance_members;
  eng::Json alliance_list;
  eng::Json chat_messages;
  eng::Json mail;
  std::int64_t unread_mail_count = 0;
  eng::Json quests;
  eng::Json bag;
  eng::Json shop_items;
  eng::Json vip_info;
  eng::Json leaderboards;
  bool code_blue_active = false;

  // Most messages one channel keeps when messages arrive one by one.
  static constexpr std::size_t CHAT_CHANNEL_LIMIT = 100;
  // The channels the game has; messages and histories of any other are dropped.
  static bool is_chat_channel(std::string_view channel) { return channel == "global" || channel == "alliance"; }

  // ---- notifications (in the order a full snapshot announces them) -------------------
  eng::Signal<const eng::Json&> resources_changed;
  eng::Signal<const eng::Json&> buildings_changed;
  eng::Signal<const eng::Json&> rooms_changed;
  eng::Signal<const eng::Json&> quarantine_changed;
  eng::Signal<bool> code_blue_changed;
  eng::Signal<const eng::Json&> triage_changed;
  eng::Signal<const eng::Json&, std::int64_t> heroes_changed;  // heroes, pity counter
  eng::Signal<const eng::Json&, const eng::Json&> units_changed;  // units, wounded
  eng::Signal<const eng::Json&> research_changed;
  eng::Signal<const eng::Json&> alliance_updated;
  eng::Signal<const eng::Json&> marches_updated;
  eng::Signal<const eng::Json&> quests_updated;
  eng::Signal<> state_updated;
  eng::Signal<const eng::Json&> world_map_updated;
  eng::Signal<const eng::Json&> chat_message_received;
  eng::Signal<const eng::Json&> mail_updated;
  eng::Signal<const eng::Json&> leaderboard_updated;
  eng::Signal<const std::string&, const std::string&> toast_requested;  // text, kind
  eng::Signal<const std::string&> view_mode_changed_external;

  // ---- writers -------------------------------------------------------------------------
  // Each takes its document by value: pass an rvalue (std::move) to avoid a deep copy.
  // A document that is not an object changes nothing (apply_snapshot still announces
  // state_updated).
  void apply_snapshot(eng::Json snapshot);
  void apply_units_payload(eng::Json payload);
  void apply_world_map(eng::Json payload);
  void append_chat_message(eng::Json message);
  void set_chat_history(std::string_view channel, eng::Json messages);
  void set_code_blue(bool active, std::string_view reason = {});
  void request_toast(std::string_view text, std::string_view kind = "info");
  void load_offline_demo_state();
  // Rebuilds research "levels" (id -> level) from research "items".
  void rebuild_research_levels();

  // ---- time ----------------------------------------------------------------------------
  std::int64_t now_unix() const;
  // Server time: local milliseconds plus server_time_offset_ms.
  std::int64_t now_ms() const;
  // Whole seconds left until a timestamp (seconds, or milliseconds above 10^10), >= 0.
  std::int64_t remaining_seconds(std::int64_t timestamp) const;
  std::int64_t remaining_seconds(const eng::Json& timestamp) const;

  // ---- queries -------------------------------------------------------------------------
  double get_resource(std::string_view key) const;
  std::int64_t has_pending_help() const;
  std::int64_t get_unread_mail_count() const;
  std::int64_t get_claimable_quests_count() const;

  const DataRegistry* registry() const { return registry_; }
  // Where the store keeps its documents: parse answers and frames into it, so that they
  // move into the collections instead of being copied.
  const eng::JsonStorage& storage() const { return storage_; }
  const eng::Translations* translations() const { return translations_; }

 private:
  void apply_quarantine(eng::Json sent);
  // Replaces the marches by the normalised list and announces marches_updated.
  void apply_marches(eng::Json list);

  const eng::Clock& clock_;
  eng::JsonStorage storage_;
  const DataRegistry* registry_;
  const eng::Translations* translations_;
};

}  // namespace game
