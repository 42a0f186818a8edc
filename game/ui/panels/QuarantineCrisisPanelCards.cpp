// The ward panel's cards: code blue status, stability, the ministry grant and the
// isolation patients.
#include "engine/i18n/Translations.hpp"
#include "game/ui/panels/QuarantineCrisisPanel.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace game {

namespace ui = eng::ui;
namespace js = eng::js;

namespace {

// The shared look of the ward's large buttons: they take the available width, and the caller
// chooses colours and height. Two of them in one row therefore share it. The button is returned so
// that the caller can connect its press.
ui::Button* wide_button(ui::Control& parent, std::string name, std::string text, eng::Color background,
                        eng::Color border, float height) {
  auto* b = parent.add<ui::Button>({.name = std::move(name),
                                    .text = std::move(text),
                                    .wrap = true,
                                    .min_size = {0, height},
                                    .h_size = ui::SizeFlags::expand_fill()});
  UiStyle::style_button(*b, background, border, UiStyle::TEXT_PRIMARY, 12, 22);
  return b;
}

// Rounds to the nearest whole number for display only: 81.6 reads 82%. Bars and colour limits use
// the unrounded value.
std::string percent(double value) { return std::to_string(std::llround(value)) + "%"; }

// One row of the table below: the code to match against a patient's status, the translation key,
// the two built-in texts and the badge colour. The views point at string literals, which live as
// long as the program, so the table can be constexpr.
struct Status {
  std::string_view code, key, turkish, english;
  eng::Color colour;
};
// The ward's patient states, named in the display language; others show as they come.
constexpr Status STATUSES[] = {
    {"active", "QUAR_STATUS_ACTIVE", "Aktif", "Active", UiStyle::TEXT_SECONDARY},
    {"classified", "QUAR_STATUS_CLASSIFIED", "Sınıflandı", "Classified", UiStyle::ACCENT_CYAN},
    {"critical", "QUAR_STATUS_CRITICAL", "Kritik", "Critical", UiStyle::ACCENT_RED},
    {"escalated", "QUAR_STATUS_ESCALATED", "Ağırlaştı", "Escalated", UiStyle::ACCENT_RED},
    {"pending", "QUAR_STATUS_PENDING", "Beklemede", "Pending", UiStyle::ACCENT_GOLD},
    {"stable", "QUAR_STATUS_STABLE", "Stabil", "Stable", UiStyle::ACCENT_GREEN},
    {"treated", "QUAR_STATUS_TREATED", "Tedavi Edildi", "Treated", UiStyle::ACCENT_GREEN},
};

// Accepts three names for the tier and takes 1 when none is present. The value is not limited
// here; draw_patients() sorts by it as it stands and limits it only for display.
std::int64_t tier_of(const eng::Json& patient) {
  return UiStyle::pick_int(patient, {"risk_tier", "reportedRisk", "trueRisk"}, 1);
}

}  // namespace

// One flag drives the whole card: colours, icon, texts and which button exists. Nothing else in
// the ward record is read.
void QuarantineCrisisPanel::draw_status(const eng::Json& ward) {
  // A ward without the flag is drawn as stable.
  const bool active = UiStyle::pick_flag(ward, {"code_blue_active", "codeBlueActive"}, false);
  const eng::Color border = active ? UiStyle::ACCENT_RED : UiStyle::ACCENT_GREEN;
  auto* card = _body_vbox->add(UiStyle::make_card(active ? eng::Color{0.36f, 0.05f, 0.08f, 0.96f}
                                                         : eng::Color{0.05f, 0.2f, 0.17f, 0.94f},
                                                  border, 16, 18, 16));
  card->set_name("status_card");
  auto* column = card->add<ui::VBox>({.separation = 14});
  auto* head = column->add<ui::HBox>({.name = "head", .separation = 16});
  head->add<ui::Label>({.name = "status_icon",
                        .text = active ? "🚨" : "🛡",
                        .font_size = 46,
                        .color = border,
                        .v_size = ui::SizeFlags::center()});
  auto* texts = head->add<ui::VBox>({.separation = 4, .h_size = ui::SizeFlags::expand_fill()});
  texts->add<ui::Label>({.name = "code_blue_title",
                         .text = active ? tr("QUAR_ACTIVE_CB", "KOD MAVİ AKTİF!", "CODE BLUE ACTIVE!")
                                        : tr("QUAR_STABLE", "Sistem Stabil", "System Stable"),
                         .font_size = 28,
                         .color = active ? UiStyle::WHITE : UiStyle::ACCENT_GREEN,
                         .wrap = true});
  texts->add<ui::Label>({.name = "code_blue_line",
                         .text = active ? tr("QUAR_CB_DESC",
                                             "İzolasyon koğuşunda ihlal tespit edildi! Acil müdahale ekibini hemen "
                                             "sevk edin.",
                                             "Containment alert in Isolation Ward! Dispatch rapid response team now.")
                                        : tr("QUAR_STABLE_DESC", "Tüm izolasyon odaları güvenli basınçta çalışıyor.",
                                             "All isolation rooms operating at safe negative pressure."),
                         .font_size = 19,
                         .color = UiStyle::TEXT_SECONDARY,
                         .wrap = true});
  // Only one of the two buttons is created, so the alarm can be suppressed only while it is on and
  // a drill started only while it is off. Either action ends in a redraw, which swaps the button.
  if (active) {
    auto* b = wide_button(*column, "suppress_code_blue",
                          "🚨 " + tr("QUAR_SUPPRESS_CB", "Kod Mavi Bastır", "Suppress Code Blue"), UiStyle::ACCENT_RED,
                          UiStyle::lighten(UiStyle::ACCENT_RED, 0.3f), 62);
    // The press leads to suppress(), which redraws the panel, so this card is replaced by the
    // stable one.
    b->keep(b->pressed.connect([this] { suppress(); }));
  } else {
    auto* b = wide_button(*column, "trigger_code_blue",
                          "⚠ " + tr("QUAR_TRIGGER_CB", "Kod Mavi Tatbikatı", "Simulate Code Blue"),
                          UiStyle::ACCENT_RED_DARK, UiStyle::ACCENT_RED, 54);
    b->keep(b->pressed.connect([this] { drill(); }));
  }
}

// Shows hygiene and power as bars, with the button that raises each below them. Missing values
// fall back to 80 and 75, which both lie above the limits, so a sparse ward appears in its healthy
// colours.
void QuarantineCrisisPanel::draw_stability(const eng::Json& ward) {
  const double hygiene = UiStyle::pick_real(ward, {"hygiene"}, 80);
  const double power = UiStyle::pick_real(ward, {"energy", "energyLevel"}, 75);
  auto* card = _body_vbox->add(UiStyle::make_card(UiStyle::BG_CARD, UiStyle::BORDER_SUBTLE, 16, 18, 16));
  card->set_name("stability_card");
  auto* column = card->add<ui::VBox>({.separation = 12});
  // The bar takes a fraction, so 82 becomes 0.82 while the text reads 82%. The colour limit tests
  // the unrounded value: 60 is still green, whereas 59.6 is red although its text rounds to 60%.
  auto* hygiene_bar = column->add(UiStyle::make_kv_bar("🧼 " + tr("QUAR_HYGIENE", "Hijyen", "Hygiene"), percent(hygiene),
                                                       hygiene / 100.0,
                                                       hygiene >= 60 ? UiStyle::ACCENT_GREEN : UiStyle::ACCENT_RED));
  hygiene_bar->set_name("hygiene_bar");
  // Power has its own limit of 55 and turns orange below it, not red, so it reads as less urgent
  // than poor hygiene.
  auto* power_bar = column->add(UiStyle::make_kv_bar("⚡ " + tr("QUAR_ENERGY", "Enerji Dengesi", "Power Stability"),
                                                     percent(power), power / 100.0,
                                                     power >= 55 ? UiStyle::ACCENT_CYAN : UiStyle::ACCENT_ORANGE));
  power_bar->set_name("power_bar");
  auto* row = column->add<ui::HBox>({.name = "maintenance", .separation = 10});
  auto* clean = wide_button(*row, "maintain_sanitize", "🧼 " + tr("QUAR_MAINTAIN_CLEAN", "Dezenfekte Et", "Sanitize"),
                            UiStyle::darken(UiStyle::ACCENT_GREEN, 0.6f), UiStyle::ACCENT_GREEN, 58);
  // The string matters to maintain(), which compares it with "sanitize" to choose the value to
  // raise, and which also passes it on to the request.
  clean->keep(clean->pressed.connect([this] { maintain("sanitize"); }));
  auto* boost = wide_button(*row, "maintain_power",
                            "⚡ " + tr("QUAR_MAINTAIN_POWER", "Jeneratör Güçlendir", "Boost Power"),
                            UiStyle::darken(UiStyle::ACCENT_CYAN, 0.62f), UiStyle::ACCENT_CYAN, 58);
  // Anything but "sanitize" would reach the power branch in maintain(); this exact word is still
  // what the request carries.
  boost->keep(boost->pressed.connect([this] { maintain("power_boost"); }));
}

// Draws the grant with its claim button. A ward that says nothing about the grant is treated as
// having one ready, with an amount of 8500; only an explicit false closes it.
void QuarantineCrisisPanel::draw_grant(const eng::Json& ward) {
  const bool ready = UiStyle::pick_flag(ward, {"grant_ready", "grantReady"}, true);
  const double amount = UiStyle::pick_real(ward, {"grant_amount", "grantAmount"}, 8500);
  // The gold border goes with the enabled button, and both disappear once the grant is no longer
  // ready.
  auto* card = _body_vbox->add(UiStyle::make_card(UiStyle::BG_CARD, ready ? UiStyle::BORDER_GOLD : UiStyle::BORDER_SUBTLE,
                                                  16, 18, 14));
  card->set_name("grant_card");
  auto* row = card->add<ui::HBox>({.separation = 14});
  auto* texts = row->add<ui::VBox>({.separation = 4, .h_size = ui::SizeFlags::expand_fill(),
                                    .v_size = ui::SizeFlags::center()});
  texts->add<ui::Label>({.name = "grant_title",
                         .text = "🏛 " + tr("QUAR_GRANT_READY", "Bakanlık Ödeneği Hazır!", "Ministry Grant Ready!"),
                         .font_size = 23,
                         .color = UiStyle::ACCENT_GOLD,
                         .wrap = true});
  texts->add<ui::Label>({.name = "grant_amount",
                         .text = "₺ " + UiStyle::fmt_compact(amount) + "   •   ◈ 400",
                         .font_size = 19,
                         .color = UiStyle::TEXT_PRIMARY,
                         .wrap = true});
  // Text and disabled state come from the same flag, so a button that reads "claimed" cannot be
  // pressed.
  auto* claim = row->add(UiStyle::make_accent_button({.name = "claim_grant",
                                                      .text = ready ? tr("QUAR_CLAIM_GRANT", "Ödeneği Al", "Claim Grant")
                                                                    : tr("BTN_CLAIMED", "Alındı", "Claimed"),
                                                      .wrap = true,
                                                      .disabled = !ready,
                                                      .min_size = {180, 56},
                                                      .v_size = ui::SizeFlags::center()},
                                                     UiStyle::ACCENT_GOLD));
  // claim_grant() clears the flag in the demonstration ward; a stored ward keeps showing its own
  // value until the store changes.
  claim->keep(claim->pressed.connect([this] { claim_grant(); }));
}

// Lists the patients with the highest risk first, under a heading that holds the admission button.
// The method works on the record it is given and changes nothing in it: filtering, sorting and
// limiting the tier all happen on the side.
void QuarantineCrisisPanel::draw_patients(const eng::Json& ward) {
  auto* head = _body_vbox->add<ui::HBox>({.name = "patients_head", .separation = 12});
  head->add<ui::Label>({.name = "patients_title",
                        .text = tr("QUAR_PATIENTS", "İzolasyon Hastaları (Risk Seviyesi 1–4)",
                                   "Quarantine Patients (Risk Tier 1–4)"),
                        .font_size = 22,
                        .color = UiStyle::TEXT_PRIMARY,
                        .wrap = true,
                        .h_size = ui::SizeFlags::expand_fill()});
  // Added before the list is looked at, so a patient can also be admitted to an empty ward, where
  // the method returns early.
  auto* admit_button = head->add(UiStyle::make_accent_button(
      {.name = "admit_patient",
       .text = "+ " + tr("QUAR_ADMIT", "Hasta Kabul Et", "Admit Patient"),
       .min_size = {0, 56},
       .v_size = ui::SizeFlags::center()},
      UiStyle::ACCENT_RED, 20));
  admit_button->keep(admit_button->pressed.connect([this] { admit(); }));

  // Pointers into the ward's own array: sorting them copies no records and leaves the stored order
  // alone. They are good only for this draw, while the ward stays unchanged.
  std::vector<const eng::Json*> patients;
  if (const eng::JsonArray* list = js::find_array(ward, "patients")) {
    for (const auto& p : *list) {
      // Entries that are not objects are dropped here, so the code below can read fields from each
      // remaining one. A list with nothing but such entries ends in the empty note.
      if (p.is_object()) patients.push_back(&p);
    }
  }
  if (patients.empty()) {
    _body_vbox->add(UiStyle::make_empty_note(tr("QUAR_NO_PATIENTS", "Aktif karantina hastası yok.",
                                                "No active quarantine patients.")))
        ->set_name("patients_empty");
    return;
  }
  // Highest tier first, and the stable sort keeps the ward's order among equals. In the
  // demonstration ward a newly admitted tier 1 patient therefore stands after the tier 1 patient
  // already there. The raw tier is compared, so a 6 comes before a 4 although both are shown as 4.
  std::stable_sort(patients.begin(), patients.end(),
                   [](const eng::Json* a, const eng::Json* b) { return tier_of(*a) > tier_of(*b); });
  // Services may be absent; the table is then null and is handed to upper() as such.
  const eng::Translations* table = services() ? services()->translations : nullptr;
  for (const eng::Json* p : patients) {
    // Keeps the badge and its colour within the four tiers that the heading promises: 0 becomes 1
    // and 7 becomes 4.
    const std::int64_t tier = std::clamp<std::int64_t>(tier_of(*p), 1, 4);
    const eng::Color colour = UiStyle::risk_color(tier);
    auto* card = _body_vbox->add(UiStyle::make_card(UiStyle::BG_CARD, UiStyle::with_alpha(colour, 0.75f), 14, 14, 12));
    // The card is named after the patient's id, for example patient_qp_1, so the name is unique
    // only as far as the ids are.
    card->set_name("patient_" + UiStyle::pick_string(*p, {"id"}));
    auto* row = card->add<ui::HBox>({.separation = 14});
    auto* badge = row->add(UiStyle::make_badge(tr("QUAR_RISK_TIER", "RİSK", "TIER") + " " + std::to_string(tier),
                                               UiStyle::darken(colour, 0.5f), colour, UiStyle::WHITE, 19));
    badge->set_name("tier");
    // A common minimum width lets the names start at the same place when the tier texts differ
    // slightly in width.
    badge->set_min_size({96, 0});
    badge->set_v_size(ui::SizeFlags::center());
    auto* texts = row->add<ui::VBox>({.separation = 2, .h_size = ui::SizeFlags::expand_fill(),
                                      .v_size = ui::SizeFlags::center()});
    texts->add<ui::Label>({.name = "name", .text = UiStyle::pick_string(*p, {"name"}, "Patient"), .font_size = 22,
                           .wrap = true});
    texts->add<ui::Label>({.name = "condition",
                           .text = UiStyle::pick_string(*p, {"condition"}, "Observation"),
                           .font_size = 18,
                           .color = UiStyle::TEXT_SECONDARY,
                           .wrap = true});
    // A patient without a status is taken as "active", which the table then translates like any
    // other code.
    std::string status_text = UiStyle::pick_string(*p, {"status"}, "active");
    // The colour for a code that the table does not know; its text is then shown as it came.
    eng::Color status_colour = UiStyle::TEXT_SECONDARY;
    for (const auto& s : STATUSES) {
      if (s.code != status_text) continue;
      status_text = tr(s.key, s.turkish, s.english);
      status_colour = s.colour;
      // The loop has to stop here, because status_text now holds the translated text and no longer
      // the code the comparison needs.
      break;
    }
    // Upper-casing comes after the lookup, since the table's codes are lower case and would no
    // longer match.
    auto* status = row->add(UiStyle::make_badge(UiStyle::upper(table, status_text), UiStyle::BG_NAVY,
                                                UiStyle::with_alpha(status_colour, 0.7f), status_colour, 16));
    status->set_name("status");
    status->set_v_size(ui::SizeFlags::center());
  }
}

}  // namespace game
