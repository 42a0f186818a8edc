// The triage panel's drawing: the outcome stamp and one card per case with its options.
#include "engine/ui/UiRoot.hpp"
#include "game/ui/panels/TriageDecisionPanel.hpp"

#include <algorithm>

namespace game {

namespace ui = eng::ui;
namespace js = eng::js;

namespace {

// A boolean "resolved" settles it, even when it is false and "status" says otherwise. A missing or
// non-boolean flag falls back to "status", and a record with neither counts as open.
bool resolved_of(const eng::Json& record) {
  const eng::Json* flag = js::find(record, "resolved");
  if (flag && flag->is_bool()) return flag->get_bool();
  return UiStyle::pick_string(record, {"status"}, "active") == "resolved";
}

// The price a case names for an option ("costType" and "costAmount"); empty when none.
eng::Json price_of(const eng::Json& option) {
  const std::string resource = UiStyle::pick_string(option, {"costType"});
  const eng::Json* amount = js::find(option, "costAmount");
  // A missing resource name, a missing or non-numeric amount, and zero or less all yield the empty
  // object, which draw_option() and decide() both take as no price.
  if (resource.empty() || !amount || !amount->is_number() || js::to_real(*amount) <= 0) return eng::JsonObject{};
  // The resource name itself becomes the key: a costType of "energy" with a costAmount of 120
  // gives {"energy": 120}, the shape afford() and format_cost_line() receive.
  return eng::JsonObject{{resource, *amount}};
}

}  // namespace

// Expects last_outcome_ to be filled; refresh_panel() checks that before calling. The one success
// flag picks the colour, the mark and the heading together, so they cannot disagree.
void TriageDecisionPanel::draw_stamp() {
  const bool success = js::get_flag(last_outcome_, "success", true);
  const eng::Color colour = success ? UiStyle::ACCENT_GREEN : UiStyle::ACCENT_RED;
  auto* stamp = _body_vbox->add(UiStyle::make_card(UiStyle::with_alpha(UiStyle::darken(colour, 0.72f), 0.97f), colour,
                                                   18, 20, 16));
  stamp->set_name("outcome_stamp");
  auto* column = stamp->add<ui::VBox>({.separation = 6});
  column->add<ui::Label>({.name = "outcome_title",
                          .text = success ? "✓ " + tr("TRIAGE_OUTCOME_OK", "BAŞARILI MÜDAHALE!", "OPERATION SUCCESS!")
                                          : "✕ " + tr("TRIAGE_OUTCOME_FAIL", "KOMPLİKASYON OLUŞTU",
                                                      "COMPLICATION OCCURRED"),
                          .font_size = 30,
                          .color = colour,
                          .align = ui::HAlign::Center,
                          .wrap = true});
  column->add<ui::Label>({.name = "outcome_summary",
                          .text = js::get_text(last_outcome_, "summary"),
                          .font_size = 21,
                          .color = UiStyle::TEXT_PRIMARY,
                          .align = ui::HAlign::Center,
                          .wrap = true});
  // Pressed onto the panel: a little large at first, settling with a slight overshoot.
  stamp->set_pivot({200, 40});
  stamp->set_scale({1.14f, 1.14f});
  // Starts from the same 1.14 that was just set, so there is no jump when the tween takes over.
  // The animator belongs to the root, hence the check that the panel has one.
  if (root()) root()->animator().tween(*stamp)->scale(*stamp, {1, 1}, 0.28, ui::Ease::BackOut).from(eng::Vec2{1.14f, 1.14f});
}

// Adds one card to the body. The record is read leniently: missing fields get defaults or their
// row is left out, so a sparse record still gives a card.
void TriageDecisionPanel::draw_case(const eng::Json& record) {
  const std::string id = UiStyle::pick_string(record, {"id"});
  // Held to 1 through 4 before it reaches the colour lookup and the badge: 7 shows as S4, 0 as S1,
  // and a record without a severity as S2.
  const std::int64_t severity = std::clamp<std::int64_t>(UiStyle::pick_int(record, {"severity"}, 2), 1, 4);
  const eng::Color sev_colour = UiStyle::risk_color(severity);
  const bool resolved = resolved_of(record);
  // A resolved case loses its severity colour on the border, so the cases still open stand out;
  // the severity badge keeps it.
  auto* card = _body_vbox->add(UiStyle::make_card(UiStyle::BG_CARD, resolved ? UiStyle::BORDER_SUBTLE : sev_colour, 16,
                                                  16, 14));
  card->set_name("case_" + id);
  auto* column = card->add<ui::VBox>({.separation = 10});

  auto* head = column->add<ui::HBox>({.name = "head", .separation = 12});
  auto* badge = head->add(UiStyle::make_badge("⚡ S" + std::to_string(severity), UiStyle::darken(sev_colour, 0.5f),
                                              sev_colour, UiStyle::WHITE, 20));
  badge->set_name("severity");
  badge->set_v_size(ui::SizeFlags::center());
  // The titles take the spare width of the row, which leaves the severity badge on their left and
  // pushes the resolved badge to the far side.
  auto* titles = head->add<ui::VBox>({.separation = 2, .h_size = ui::SizeFlags::expand_fill(),
                                      .v_size = ui::SizeFlags::center()});
  const std::string title = UiStyle::pick_string(record, {"title"}, "Medical Case");
  titles->add<ui::Label>({.name = "case_title", .text = title, .font_size = 25, .wrap = true});
  // The store names the affected after the title when the server gives no line of its own.
  const std::string affected = UiStyle::pick_string(record, {"patient_name"});
  // A record whose affected line merely repeats the title would otherwise show the same text
  // twice.
  if (!affected.empty() && affected != title) {
    titles->add<ui::Label>({.name = "affected", .text = affected, .font_size = 19, .color = UiStyle::ACCENT_CYAN,
                            .wrap = true});
  }
  if (resolved) {
    auto* done = head->add(UiStyle::make_badge("✓ " + tr("TRIAGE_RESOLVED", "Çözüldü", "Resolved"),
                                               UiStyle::darken(UiStyle::ACCENT_GREEN, 0.5f), UiStyle::ACCENT_GREEN,
                                               UiStyle::ACCENT_GREEN, 18));
    done->set_name("resolved_" + id);
    done->set_v_size(ui::SizeFlags::center());
  }

  const std::string description = UiStyle::pick_string(record, {"description"});
  if (!description.empty()) {
    column->add<ui::Label>({.name = "description", .text = description, .font_size = 19,
                            .color = UiStyle::TEXT_SECONDARY, .wrap = true});
  }
  column->add(UiStyle::make_divider());
  // Either key may hold the list. A case with no usable list still gets its card, only without
  // anything to decide.
  const eng::Json* options = UiStyle::pick(record, {"options", "choices"});
  if (options && options->is_array()) {
    for (const auto& option : options->get_array()) {
      // The case's resolved state goes to each of its options, so once a case is settled all its
      // buttons are disabled, not just the chosen one.
      if (option.is_object()) draw_option(*column, id, option, resolved);
    }
  }
}

// Draws one option inside its case's card and wires its button to decide(). The texts go on the
// left, the chance and the button on the right.
void TriageDecisionPanel::draw_option(ui::Control& parent, const std::string& case_id, const eng::Json& option,
                                      bool resolved) {
  // Gathers all that decide() needs into one value, so the press handler does not have to reach
  // back into the record, which may have been replaced by then. The percentage shown on the badge
  // is the same number decide() rolls against.
  Choice choice{.case_id = case_id,
                .option_id = UiStyle::pick_string(option, {"id"}),
                .label = UiStyle::pick_string(option, {"label"}, "Option"),
                .reward = UiStyle::pick_string(option, {"reward_preview"}, "₺ +2.5K • ✚ +500"),
                .percent = percent_of(option),
                .cost = price_of(option)};
  // Both limits are inclusive: 80 is green and 65 is gold. Among the demo options 90 is green, 74
  // and 65 are gold and 52 is red. The colour is used for the card's border and the chance badge.
  const eng::Color colour = choice.percent >= 80   ? UiStyle::ACCENT_GREEN
                            : choice.percent >= 65 ? UiStyle::ACCENT_GOLD
                                                   : UiStyle::ACCENT_RED;
  // Option ids repeat between cases, as "c1" does in both demo cases, so the case id is put in
  // front to tell the nodes apart: "tc_1_c1" and "tc_2_c1".
  const std::string key = case_id + "_" + choice.option_id;
  auto* card = parent.add(UiStyle::make_card(UiStyle::BG_CARD_ALT, UiStyle::with_alpha(colour, 0.8f), 14, 14, 12));
  card->set_name("option_" + key);
  auto* row = card->add<ui::HBox>({.separation = 14});
  auto* texts = row->add<ui::VBox>({.separation = 4, .h_size = ui::SizeFlags::expand_fill(),
                                    .v_size = ui::SizeFlags::center()});
  texts->add<ui::Label>({.name = "label", .text = choice.label, .font_size = 22, .wrap = true});
  texts->add<ui::Label>({.name = "reward",
                         .text = tr("TRIAGE_REWARD", "Ödül", "Reward") + ": " + choice.reward,
                         .font_size = 19,
                         .color = UiStyle::ACCENT_GOLD,
                         .wrap = true});
  // Unlike the reward, the risk has no default text; without one the line is left out.
  const std::string risk = UiStyle::pick_string(option, {"risk_preview", "riskNote"});
  if (!risk.empty()) {
    texts->add<ui::Label>({.name = "risk",
                           .text = tr("TRIAGE_RISK", "Risk", "Risk") + ": " + risk,
                           .font_size = 18,
                           .color = UiStyle::TEXT_MUTED,
                           .wrap = true});
  }
  // The same emptiness test as in decide(), so a price line appears exactly when pressing the
  // button will lead to an afford() check.
  if (!choice.cost.get_object().empty()) {
    texts->add<ui::Label>({.name = "price",
                           .text = tr("TRIAGE_COST", "Bedel", "Cost") + ": " + UiStyle::format_cost_line(choice.cost),
                           .font_size = 18,
                           .color = UiStyle::TEXT_SECONDARY,
                           .wrap = true});
  }
  auto* side = row->add<ui::VBox>({.separation = 8, .v_size = ui::SizeFlags::center()});
  auto* chance = side->add(UiStyle::make_badge(std::to_string(choice.percent) + "%", UiStyle::darken(colour, 0.55f),
                                               colour, colour, 22));
  chance->set_name("chance_" + key);
  auto* go = side->add(UiStyle::make_accent_button({.name = "decide_" + key,
                                                    .text = tr("TRIAGE_DECIDE", "Karar Ver", "Decide"),
                                                    .disabled = resolved,
                                                    .min_size = {150, 52}},
                                                   UiStyle::ACCENT_ORANGE));
  // The handler copies the choice, since the local one ends with this function. The button keeps
  // the connection, and each redraw makes new buttons with new connections.
  go->keep(go->pressed.connect([this, choice] { decide(choice); }));
}

}  // namespace game
