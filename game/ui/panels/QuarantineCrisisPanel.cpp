/*
 * Chooses which isolation ward to show, rebuilds the screen from it and carries out the buttons'
 * actions. A store signal, a local change or a request's answer leads to refresh_panel(), which
 * clears everything and draws each card from one shown_ward() record. The actions change the
 * panel's own demo_ ward at once and then ask the API client, if there is one, so the screen
 * reacts without a server too. Code blue is also written to the store straight away and is turned
 * back if the server refuses.
 */
#include "game/ui/panels/QuarantineCrisisPanel.hpp"

#include <algorithm>

namespace game {

namespace js = eng::js;

namespace {

// Keys the store sets on its own when code blue changes; a ward of only these is no ward.
bool holds_a_ward(const eng::Json& record) {
  // A record that is not an object, such as a null, counts as no ward.
  const eng::JsonObject* o = record.if_object();
  if (!o) return false;
  // One key beyond the three is enough. A record of only code_blue_active gives false, the same
  // record with hygiene added gives true, and an empty object gives false.
  return std::any_of(o->begin(), o->end(), [](const auto& kv) {
    const std::string_view key = kv.key();
    return key != "code_blue_active" && key != "codeBlueActive" && key != "codeBlueReason";
  });
}

}  // namespace

// The demonstration ward is built with the panel and lives as long as it, so local changes last
// until the panel is destroyed.
QuarantineCrisisPanel::QuarantineCrisisPanel(const Services* services)
    : UiBasePanel(services), demo_(demo_ward()) {}

eng::Json QuarantineCrisisPanel::demo_ward() {
  const auto patient = [](std::string_view id, std::string_view name, std::string_view condition, int tier,
                          std::string_view status) {
    return eng::JsonObject{
        {"id", id}, {"name", name}, {"condition", condition}, {"risk_tier", tier}, {"status", status}};
  };
  return eng::JsonObject{
      {"hygiene", 82},
      {"energy", 74},
      {"code_blue_active", false},
      {"grant_ready", true},
      {"grant_amount", 8500},
      {"patients", eng::JsonArray{
                       patient("qp_1", "Hasta #104 — Elif K.", "Yüksek Ateş / Solunum Sıkıntısı", 4, "critical"),
                       patient("qp_2", "Hasta #109 — Mert A.", "Bilinmeyen Viral Döküntü", 3, "pending"),
                       patient("qp_3", "Hasta #112 — Zehra T.", "Kimyasal Temas Şüphesi", 2, "classified"),
                       patient("qp_4", "Hasta #118 — Can Y.", "Mevsimsel Grip Gözlemi", 1, "stable"),
                   }},
  };
}

// The choice is made anew at each call, so the first real ward to reach the store replaces the
// demonstration one at the next redraw. The result is a reference into the store or into demo_ and
// should not be held across a change to either.
const eng::Json& QuarantineCrisisPanel::shown_ward() const {
  const eng::Json& stored = state_dict("quarantine");
  return holds_a_ward(stored) ? stored : demo_;
}

void QuarantineCrisisPanel::_on_panel_ready() {
  configure_header(tr("PANEL_QUARANTINE_TITLE", "Karantina & Kod Mavi", "Quarantine & Code Blue"),
                   tr("QUAR_SUB", "Risk sınıflandırması, ödenekler ve acil müdahale",
                      "Risk tiers, grants & rapid response"),
                   UiStyle::ACCENT_RED);
  // Code blue has a signal of its own, so both are needed for the status card to follow the store.
  redraw_on(&GameState::quarantine_changed, &GameState::code_blue_changed);
}

void QuarantineCrisisPanel::refresh_panel() {
  // A signal can arrive before the panel's controls exist; there is nothing to clear or draw until
  // then.
  if (!_is_built) return;
  clear_body();
  clear_footer();
  const eng::Json& ward = shown_ward();
  draw_status(ward);
  draw_stability(ward);
  draw_grant(ward);
  draw_patients(ward);
}

// ---- actions --------------------------------------------------------------------------------

ApiCallback QuarantineCrisisPanel::answer() {
  // The result is ignored on purpose: success or refusal, the ward is drawn again from what is
  // held now.
  return on_answer([this](bool, const eng::Json&) { refresh_panel(); });
}

// Both wards get the flag, so the status card agrees with it whichever one shown_ward() picks.
void QuarantineCrisisPanel::set_code_blue(bool active) {
  demo_.as_object()["code_blue_active"] = active;
  if (GameState* state = get_game_state()) state->set_code_blue(active);
}

// The alarm goes off before the server has answered, and the redraw at the end shows that at once.
// The callback puts it back on if the request is refused.
void QuarantineCrisisPanel::suppress() {
  play_sfx("victory");
  set_code_blue(false);
  if (ApiClient* api = get_api_client()) {
    // The client announces the suppression itself; a refusal keeps the alarm on.
    api->suppress_code_blue("hero_chief", on_answer([this](bool ok, const eng::Json& answer) {
                              if (ApiClient::refused(ok, answer)) set_code_blue(true);
                              refresh_panel();
                            }));
  } else {
    // With no client nobody else would announce the success, so the panel does it.
    emit_toast(tr("TOAST_CODE_BLUE_SUPPRESSED", "Kod Mavi kontrol altına alındı!", "Code Blue contained!"), "success");
  }
  refresh_panel();
}

// The mirror image of suppress(): the alarm goes on first and a refusal turns it off. The toast
// does not wait for the answer.
void QuarantineCrisisPanel::drill() {
  play_sfx("code_blue_alarm");
  set_code_blue(true);
  if (ApiClient* api = get_api_client()) {
    api->trigger_code_blue("Containment breach in Isolation Ward",
                           on_answer([this](bool ok, const eng::Json& answer) {
                             if (ApiClient::refused(ok, answer)) set_code_blue(false);
                             refresh_panel();
                           }));
  }
  emit_toast(tr("HUD_CODE_BLUE_BANNER", "KOD MAVİ KRİZİ! Müdahale Ekibi Gönder",
                "CODE BLUE CRISIS! Dispatch Rapid Response"),
             "alarm");
  refresh_panel();
}

void QuarantineCrisisPanel::maintain(const std::string& action) {
  play_sfx("collect");
  auto& demo = demo_.as_object();
  // Any action other than "sanitize" counts as power.
  const char* key = action == "sanitize" ? "hygiene" : "energy";
  // Adds 18 and stops at 100: hygiene goes from 82 to exactly 100, energy from 74 to 92 and then
  // to 100. Only the demonstration ward is changed here.
  demo[key] = std::min<std::int64_t>(100, js::get_int(demo_, key) + 18);
  act([&](ApiClient& api, ApiCallback answer) { api.maintain_quarantine(action, std::move(answer)); },
      tr("TOAST_MAINTAINED", "Karantina bakımı tamamlandı!", "Quarantine maintenance complete!"));
}

void QuarantineCrisisPanel::claim_grant() {
  play_sfx("collect");
  // On the demonstration ward this makes draw_grant() disable the button and label it as claimed.
  demo_.as_object()["grant_ready"] = false;
  act([](ApiClient& api, ApiCallback answer) { api.claim_grant(std::move(answer)); },
      tr("TOAST_COLLECTED", "Bakanlık ödeneği alındı!", "Ministry grant claimed!"));
}

void QuarantineCrisisPanel::admit() {
  play_sfx("siren_short");
  auto& patients = js::ensure_array(demo_.as_object()["patients"]);
  // The number follows the length of the list, which only grows here, so ids do not repeat. With
  // the four starting patients it is 124, giving qp_124 and tier 124 % 4 + 1 = 1; the next is 125
  // with tier 2.
  const std::int64_t n = 120 + static_cast<std::int64_t>(patients.size());
  patients.emplace_back(eng::JsonObject{{"id", "qp_" + std::to_string(n)},
                                        {"name", "Hasta #" + std::to_string(n)},
                                        {"condition", "Acil İzolasyon Değerlendirmesi"},
                                        {"risk_tier", (n % 4) + 1},
                                        {"status", "pending"}});
  // The local patient is already in place, so the request is optional and its answer only causes
  // another redraw.
  if (ApiClient* api = get_api_client()) api->admit_patient(answer());
  emit_toast(tr("QUAR_ADMITTED", "Yeni hasta kabul edildi!", "New patient admitted!"), "info");
  refresh_panel();
}

}  // namespace game
