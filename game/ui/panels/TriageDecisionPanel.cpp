/*
 * Lets the player settle an emergency case by a weighted roll and keeps the latest result for the
 * stamp. A redraw picks the stored cases or, when there are none, the panel's own demo copy;
 * pressing a choice sends it to decide(), which reports it to the server when a client exists and
 * also rolls locally straight away. Both routes go through apply_outcome(), which fills
 * last_outcome_ without drawing, so a redraw must follow it. The demo copy is a member so that its
 * resolved marks survive redraws.
 */
#include "game/ui/panels/TriageDecisionPanel.hpp"

#include <cmath>

namespace game {

namespace js = eng::js;

TriageDecisionPanel::TriageDecisionPanel(const Services* services)
    : UiBasePanel(services), demo_(demo_cases()) {}

// The keys match those draw_case() and draw_option() read. No option has costType or costAmount,
// so the amounts in the risk texts are display only and a demo decision skips the afford() check.
eng::Json TriageDecisionPanel::demo_cases() {
  const auto option = [](std::string_view id, std::string_view label, double chance, std::string_view reward,
                         std::string_view risk) {
    return eng::JsonObject{
        {"id", id}, {"label", label}, {"success_chance", chance}, {"reward_preview", reward}, {"risk_preview", risk}};
  };
  return eng::JsonArray{
      eng::JsonObject{
          {"id", "tc_1"},
          {"title", "Otoyolda Sisli Zincirleme Kaza"},
          {"patient_name", "6 yaralı • 2 kritik hasta"},
          {"severity", 4},
          {"description",
           "Yoğun sis otoyolda zincirleme kazaya yol açtı, altı kişi yaralandı. En az iki kritik hasta altın "
           "saat içinde tahliye edilmeli."},
          {"resolved", false},
          {"options",
           eng::JsonArray{
               option("c1", "Hava ambulansını gönder", 0.9, "₺ +4.2K  •  ✚ +900  •  ★ +15",
                      "Yüksek enerji tüketimi, −120 ⚡"),
               option("c2", "Saha triyajı ve iki ambulans", 0.74, "₺ +2.8K  •  ✚ +600", "Dengeli risk, −300 ✚"),
               option("c3", "Standart ekibi gönder", 0.52, "₺ +1.6K", "Düşük maliyet, yüksek risk"),
           }}},
      eng::JsonObject{
          {"id", "tc_2"},
          {"title", "Limanda Bilinmeyen Gaz Sızıntısı"},
          {"patient_name", "3 liman işçisi • solunum sıkıntısı"},
          {"severity", 3},
          {"description",
           "Konteynerler boşaltılırken kimliği belirsiz bir gaz sızdı. KBRN ekibi ve dekontaminasyon gerekli."},
          {"resolved", false},
          {"options",
           eng::JsonArray{
               option("c1", "KBRN ekibi ve izolasyon", 0.88, "₺ +3.6K  •  ◈ +450", "Güvenli müdahale"),
               option("c2", "Hızlı oksijen ve tahliye", 0.65, "₺ +2.4K  •  ✚ +500", "Orta risk"),
           }}},
  };
}

// A value of exactly 1 counts as a fraction and gives 100, not 1 percent; 0.74 gives 74 and 74
// stays 74. Rounding matters because 0.29 * 100 is slightly below 29 in floating point and a plain
// cast would give 28. A missing chance becomes 75.
std::int64_t TriageDecisionPanel::percent_of(const eng::Json& option) {
  const double chance = UiStyle::pick_real(option, {"success_chance", "successRate"}, 0.75);
  return static_cast<std::int64_t>(std::llround(chance <= 1.0 ? chance * 100.0 : chance));
}

void TriageDecisionPanel::_on_panel_ready() {
  configure_header(tr("PANEL_TRIAGE_TITLE", "Triyaj & Vaka Kararları", "Triage & Case Decisions"),
                   tr("TRIAGE_SUB", "Altın saat içinde doğru taktiksel kararı verin",
                      "Make tactical medical calls in the golden hour"),
                   UiStyle::ACCENT_ORANGE);
  redraw_on(&GameState::triage_changed);
}

void TriageDecisionPanel::refresh_panel() {
  // A change signal may ask for a redraw before the panel is built; the drawing below needs the
  // body to exist.
  if (!_is_built) return;
  clear_body();
  clear_footer();
  // Drawn before the cases so the stamp sits above them. An empty object means there is no outcome
  // to show.
  if (!last_outcome_.get_object().empty()) draw_stamp();
  const eng::Json& stored = state_array("triage_cases");
  const eng::Json& shown = stored.get_array().empty() ? demo_ : stored;
  for (const auto& record : shown.get_array()) {
    if (record.is_object()) draw_case(record);
  }
}

// ---- deciding -------------------------------------------------------------------------------

void TriageDecisionPanel::decide(const Choice& choice) {
  // An empty cost goes ahead without asking afford(); a price that afford() turns down ends here,
  // before anything is sent or rolled.
  if (!choice.cost.get_object().empty() && !afford(choice.cost)) return;
  if (ApiClient* api = get_api_client()) {
    api->resolve_triage(choice.case_id, choice.option_id,
                        on_answer([this, choice](bool ok, const eng::Json& answer) {
                          if (ApiClient::refused(ok, answer)) {
                            // The server's word: no decision was taken.
                            mark_demo_resolved(choice.case_id, false);
                            // Emptying the outcome takes the locally rolled stamp away on the next
                            // redraw.
                            last_outcome_ = eng::JsonObject{};
                          } else if (const eng::Json* success = js::find(answer, "success")) {
                            // An answer without "success" leaves the local outcome standing. With
                            // it, the server's text becomes the summary, or the option's label if
                            // that text is not a string.
                            const eng::Json* text = js::find(answer, "outcomeText");
                            apply_outcome(js::to_flag(*success), text && text->is_string()
                                                                     ? std::string(text->get_string())
                                                                     : choice.label);
                          }
                          refresh_panel();
                        }));
  }
  eng::Random& random = services() && services()->random ? *services()->random : own_random_;
  // Draws run from 0 to 99, so at 74 percent a draw of 73 succeeds and 74 fails; 100 percent
  // cannot fail and 0 cannot succeed.
  const bool success = random.range_int(0, 99) < choice.percent;
  mark_demo_resolved(choice.case_id, true);
  apply_outcome(success, choice.label + " — " +
                             (success ? choice.reward : tr("TRIAGE_PARTIAL", "Kısmi başarı & düşük ödül",
                                                           "Partial recovery")));
  refresh_panel();
}

void TriageDecisionPanel::apply_outcome(bool success, const std::string& summary) {
  play_sfx(success ? "victory" : "error");
  last_outcome_ = eng::JsonObject{{"success", success}, {"summary", summary}};
  emit_toast(summary, success ? "success" : "warning");
}

// Changes only the panel's demo copy. An id found in no demo case changes nothing, so decide() can
// call this for stored cases too, whose resolved state comes from their own record.
void TriageDecisionPanel::mark_demo_resolved(const std::string& case_id, bool resolved) {
  for (auto& record : demo_.as_array()) {
    if (js::get_text(record, "id") == case_id) record.as_object()["resolved"] = resolved;
  }
}

}  // namespace game
