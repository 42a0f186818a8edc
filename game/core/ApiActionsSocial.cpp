// Chat, mail, quests, the shop and the bag, and the rankings.

#include "engine/core/PercentEncoding.hpp"
#include "game/core/ApiClient.hpp"
#include "game/core/GameState.hpp"
#include "game/core/OfflineSimulation.hpp"
#include "game/core/Services.hpp"
#include "game/core/WsClient.hpp"

#include <vector>

namespace game {

namespace {
using eng::HttpMethod;
using eng::Json;
using eng::JsonObject;
namespace js = eng::js;
}  // namespace

void ApiClient::fetch_chat(std::string_view channel, ApiCallback callback) {
  // The null body means the GET carries none. The channel name is copied into the work because the
  // answer may come after the caller's text is gone.
  _action(HttpMethod::Get, "/chat/" + eng::path_segment(channel) + "?limit=50", nullptr,
          [this, channel = std::string(channel)](bool ok, const Json& answer) {
            if (!ok || !services_.state) return;
            if (const eng::JsonArray* messages = js::find_array(answer, "messages")) {
              services_.state->set_chat_history(channel, *messages);
            }
          },
          std::move(callback));
}

void ApiClient::send_chat(std::string_view channel, std::string_view text, ApiCallback callback) {
  if (WsClient* ws = services_.ws; ws && ws->is_ws_connected()) {
    // The message comes back through the channel's own chat event.
    ws->send_chat(channel, text);
    // Reports success right after handing the text over, with an empty answer: it says nothing
    // about delivery, and callers must not look for a message in it.
    if (callback) callback(true, JsonObject{}, {});
    return;
  }
  _action(HttpMethod::Post, "/chat/" + eng::path_segment(channel), JsonObject{{"text", text}},
          _or_stand_in(
              [this](const Json& answer) {
                // An answer without a message object adds nothing to the store.
                const JsonObject* message = js::find_object(answer, "message");
                if (message && services_.state) services_.state->append_chat_message(*message);
              },
              [channel = std::string(channel), text = std::string(text)](OfflineSimulation& sim) {
                sim.offline_file_chat_message(channel, text);
              }),
          std::move(callback));
}

void ApiClient::claim_mail(std::string_view mail_id, ApiCallback callback) {
  // Success starts a mail fetch, and the callback runs without waiting for it, so the list may
  // still show the mail unclaimed then.
  _action(HttpMethod::Post, "/mail/" + eng::path_segment(mail_id) + "/claim", JsonObject{},
          _or_stand_in([this](const Json&) { fetch_mail(); },
                       [mail_id = std::string(mail_id)](OfflineSimulation& sim) { sim.offline_claim_mail(mail_id); }),
          std::move(callback));
}

void ApiClient::claim_all_mail(ApiCallback callback) {
  _action(HttpMethod::Post, "/mail/claim-all", JsonObject{},
          _or_stand_in([this](const Json&) { fetch_mail(); },
                       [](OfflineSimulation& sim) {
                         // The ids first: each claim announces, and a subscriber may replace the list.
                         std::vector<std::string> ids;
                         for (const auto& m : js::ensure_array(sim.state().mail)) {
                           // Entries that are not objects have no id to claim and are skipped.
                           if (m.is_object()) ids.push_back(js::get_text(m, "id"));
                         }
                         for (const auto& id : ids) sim.offline_claim_mail(id);
                       }),
          std::move(callback));
}

void ApiClient::claim_quest(std::string_view quest_id, ApiCallback callback) {
  _action(HttpMethod::Post, "/quests/" + eng::path_segment(quest_id) + "/claim", JsonObject{},
          _or_stand_in([this](const Json&) { _refresh(); },
                       [quest_id = std::string(quest_id)](OfflineSimulation& sim) { sim.offline_claim_quest(quest_id); }),
          std::move(callback));
}

void ApiClient::fetch_shop(ApiCallback callback) {
  _action(HttpMethod::Get, "/shop", nullptr,
          [this](bool ok, const Json& answer) {
            if (!ok || !services_.state) return;
            // No event follows this write, so callers learn of the new items through the callback.
            if (const eng::JsonArray* items = js::find_array(answer, "items")) services_.state->shop_items = *items;
          },
          std::move(callback));
}

// The envelope folds the answer's "resources" and "bag"; nothing more to do.
void ApiClient::buy_shop_item(std::string_view shop_item_id, std::int64_t quantity, ApiCallback callback) {
  _action(HttpMethod::Post, "/shop/buy", JsonObject{{"shopItemId", shop_item_id}, {"quantity", quantity}}, nullptr,
          std::move(callback));
}

void ApiClient::use_bag_item(std::string_view item_id, std::int64_t quantity, ApiCallback callback) {
  // No work: what the item changed reaches the store here only through resources, bag or
  // powerScore in the answer.
  _action(HttpMethod::Post, "/bag/use", JsonObject{{"itemId", item_id}, {"quantity", quantity}}, nullptr,
          std::move(callback));
}

void ApiClient::fetch_leaderboards(std::string_view lb_type, ApiCallback callback) {
  // lb_type sits in the query, so it is percent-encoded there; the stored key below is the plain
  // text.
  _action(HttpMethod::Get, "/leaderboards?type=" + eng::percent_encode(lb_type) + "&limit=50", nullptr,
          [this, lb_type = std::string(lb_type)](bool ok, const Json& answer) {
            GameState* state = services_.state;
            if (!ok || !state) return;
            if (const eng::JsonArray* entries = js::find_array(answer, "entries")) {
              // Replaces only this type's ranking; those fetched earlier for other types stay in
              // the same object.
              js::ensure_object(state->leaderboards)[lb_type] = *entries;
              state->leaderboard_updated.emit(state->leaderboards);
            }
          },
          std::move(callback));
}

}  // namespace game
