// What a panel's actions share: the price check before sending, the server's word on a
// refusal, timer badges that count down on their own, and content in both languages.
#include "engine/i18n/Translations.hpp"
#include "engine/ui/UiRoot.hpp"
#include "game/ui/UiBasePanel.hpp"

#include <cctype>
#include <cmath>

namespace game {

// Panel actions go out through act, which sends a request when there is an ApiClient and otherwise
// reports success at once. The answer returns through on_answer, which sounds and toasts a refusal
// before handing the result on, so callers add only their own follow-up. act_once builds on act
// and records the id of a sent request in the caller's set. act itself checks no price or stock,
// so afford and have_speedup have to be called before it.
ApiCallback UiBasePanel::on_answer(std::function<void(bool ok, const eng::Json& answer)> then) {
  return while_open([this, then = std::move(then)](bool ok, const eng::Json& answer, const std::string& error) {
    if (ApiClient::refused(ok, answer)) {
      play_sfx("error");
      emit_toast(error, "error");
    }
    if (then) then(ok, answer);
  });
}

// Holds only the services, which outlive every panel.
ApiCallback UiBasePanel::on_refusal() const {
  return [services = services_](bool ok, const eng::Json& answer, const std::string& error) {
    if (!ApiClient::refused(ok, answer)) return;
    UiStyle::play_sfx(services, "error");
    UiStyle::toast(services, error, "error");
  };
}

// The after callback runs before the refresh, so what it changes is in place when the panel
// redraws. It is called only for an answer from an ApiClient; the branch without one skips it.
void UiBasePanel::act(const std::function<void(ApiClient&, ApiCallback)>& send, const std::string& done,
                      std::function<void(bool ok, bool refused)> after, std::string_view kind) {
  if (ApiClient* api = get_api_client()) {
    // The kind is copied into a string because the answer comes later, when the characters behind
    // the view may be gone.
    send(*api, on_answer([this, done, after = std::move(after), kind = std::string(kind)](bool ok, const eng::Json& answer) {
      const bool refused = ApiClient::refused(ok, answer);
      if (after) after(ok, refused);
      if (!refused) emit_toast(done, kind);
      refresh_panel();
    }));
  } else {
    emit_toast(done, kind);
  }
  refresh_panel();
}

void UiBasePanel::act_once(std::set<std::string, std::less<>>& pending, const std::string& id,
                           const std::function<void(ApiClient&, ApiCallback)>& send, const std::string& done) {
  // Inserted before sending, so the refresh at the end of act already finds the id. Without a
  // client no answer would come to remove it, so nothing is inserted.
  if (get_api_client()) pending.insert(id);
  // The set is held by reference and must outlive the request. A success leaves the id in it; a
  // failure or refusal takes it out again.
  act(send, done, [&pending, id](bool ok, bool refused) {
    if (!ok || refused) pending.erase(id);
  });
}

eng::Json UiBasePanel::missing(const eng::Json& cost) const {
  eng::JsonObject lack;
  const GameState* state = get_game_state();
  const eng::JsonObject* amounts = cost.if_object();
  // With no state or no cost object nothing counts as lacking, so afford lets the action through.
  if (!state || !amounts) return lack;
  for (const auto& [key, amount] : *amounts) {
    const double need = eng::js::to_real(amount, 0);
    const double have = state->get_resource(key);
    // Shortages round up: needing 100 with 99.4 held gives 1, not 0.6.
    if (need > 0 && have < need) lack[key] = std::ceil(need - have);
  }
  return lack;
}

bool UiBasePanel::afford(const eng::Json& cost) {
  const eng::Json lack = missing(cost);
  if (lack.get_object().empty()) return true;
  play_sfx("error");
  emit_toast(tr("TOAST_NOT_ENOUGH", "Yetersiz kaynak", "Not enough resources") + ": " +
                 UiStyle::format_cost_line(lack),
             "error");
  return false;
}

std::int64_t UiBasePanel::bag_quantity(std::string_view item_id) const {
  const GameState* state = get_game_state();
  std::int64_t held = 0;
  if (!state) return held;
  for (const auto& item : state->bag.get_array()) {
    if (eng::js::get_text(item, "itemId") == item_id) held += eng::js::get_int(item, "quantity");
  }
  return held;
}

bool UiBasePanel::have_speedup() {
  if (!get_game_state() || bag_quantity("speedup_5m") > 0) return true;
  play_sfx("error");
  emit_toast(tr("TOAST_NO_SPEEDUP", "Çantada 5 dk hızlandırıcı yok", "No 5-min speed-up in the bag"), "error");
  return false;
}

std::string UiBasePanel::localized(std::string_view turkish, std::string_view english) const {
  std::string language = services_ && services_->translations ? services_->translations->language() : "tr";
  // The cast matters: tolower is undefined for negative char values.
  for (char& c : language) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return std::string(language.starts_with("en") ? english : turkish);
}

std::int64_t UiBasePanel::seconds_left(const eng::Json& stamp) const {
  return UiStyle::remaining_sec(stamp, services_ ? services_->clock : nullptr);
}

void UiBasePanel::count_down(eng::ui::Label& label, const eng::Json& stamp,
                             std::function<std::string(std::int64_t)> format) {
  std::int64_t shown = seconds_left(stamp);
  label.set_text(format(shown));
  if (shown <= 0 || !root()) return;
  root()->animator().every_frame(label, [this, &label, stamp, format = std::move(format), shown](double) mutable {
    if (!is_open()) return false;
    const std::int64_t left = seconds_left(stamp);
    // The callback runs per frame, but the text is set only when the whole second changes.
    if (left == shown) return true;
    shown = left;
    if (left <= 0) {
      refresh_panel();  // the row leaves its running state
      return false;
    }
    label.set_text(format(left));
    return true;
  });
}

}  // namespace game
