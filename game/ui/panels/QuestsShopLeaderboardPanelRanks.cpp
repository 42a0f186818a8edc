// The rankings tab: players or alliances by power, the server's list when the store has
// one, the player's own row marked.
#include "game/ui/panels/QuestsShopLeaderboardPanel.hpp"

namespace game {

namespace ui = eng::ui;
namespace js = eng::js;

// Ranks 1 to 3 have their own colours; any other number, 0 and negatives included, gets the subtle
// border colour. draw_ranks() uses the result for the card's border and, darkened, for the badge.
eng::Color QuestsShopLeaderboardPanel::rank_color(std::int64_t rank) {
  if (rank == 1) return UiStyle::ACCENT_GOLD;
  if (rank == 2) return UiStyle::ACCENT_CYAN;
  if (rank == 3) return UiStyle::ACCENT_ORANGE;
  return UiStyle::BORDER_SUBTLE;
}

// Builds the rows for the current _mode from the store's list, or from the built-in rows when that
// list is absent or yields no usable record. Rows keep the list's order; nothing is sorted here.
std::vector<QuestsShopLeaderboardPanel::Rank> QuestsShopLeaderboardPanel::ranks() const {
  const bool players = _mode == "players";
  const std::string you = " (" + tr("LB_YOU", "Sen", "You") + ")";
  std::vector<Rank> out;
  // The mode string is itself the key under "leaderboards", so a new mode needs a list stored
  // under the same name.
  if (const eng::JsonArray* stored = js::find_array(state_dict("leaderboards"), _mode)) {
    const std::string me = players ? UiStyle::pick_string(state_dict("player"), {"id"})
                                   : UiStyle::pick_string(state_dict("alliance"), {"id"});
    for (const auto& record : *stored) {
      if (!record.is_object()) continue;
      Rank r;
      // A record without a rank takes its place among the rows accepted so far. If the first entry
      // is not an object and is skipped, the second one still becomes rank 1.
      r.rank = UiStyle::pick_int(record, {"rank"}, static_cast<std::int64_t>(out.size()) + 1);
      r.name = UiStyle::pick_string(record, {"name", "displayName"}, "?");
      r.tag = UiStyle::pick_string(record, {"tag", "allianceTag"}, "—");
      r.power = UiStyle::pick_real(record, {"powerScore", "totalPower", "power"}, 0);
      // An unknown own id marks no row. Without the check on me, a record that has no id either
      // could compare equal and be shown as the player's.
      r.own = !me.empty() && UiStyle::pick_string(record, {"id"}) == me;
      if (r.own) r.name += you;
      out.push_back(std::move(r));
    }
  }
  if (!out.empty()) return out;
  if (players) {
    return {{1, "Dr. Aylin Kara", "TR112", 148000, false},
            {2, "Dr. Selim Tunç", "TR112", 124500, false},
            {3, "Prof. Dr. Oya Demirtaş", "MDF", 118900, false},
            {4, "Dr. Can Erdem", "EGE", 96200, false},
            {5, "Dr. Commander" + you, "TR112", 48500, true}};
  }
  // The alliance rows have no own entry, so none of them gets the teal card.
  return {{1, "MedForce Elite", "MDF", 640000, false},
          {2, "Ege Acil Ağı", "EGE", 510000, false},
          {3, "Anadolu 112 Command", "TR112", 420000, false}};
}

void QuestsShopLeaderboardPanel::draw_ranks() {
  auto* modes = _body_vbox->add<ui::HBox>({.name = "modes", .separation = 10});
  for (const auto& [mode, text] : {std::pair<std::string, std::string>{"players", "👩‍⚕️ " + tr("LB_PLAYERS", "Başhekimler", "Chiefs")},
                                   {"alliances", "🤝 " + tr("LB_ALLIANCES", "Sağlık Ağları", "Alliances")}}) {
    auto* b = modes->add<ui::Button>({.name = "mode_" + mode,
                                .text = text,
                                .ellipsis = true,
                                .min_size = {0, 58},
                                .h_size = ui::SizeFlags::expand_fill()});
    // The selected mode is drawn in gold. Both buttons stay enabled, so pressing the selected one
    // runs set_mode() again and redraws the list.
    if (mode == _mode) {
      UiStyle::style_button(*b, UiStyle::darken(UiStyle::ACCENT_GOLD, 0.55f), UiStyle::ACCENT_GOLD, UiStyle::WHITE, 12, 21);
    } else {
      UiStyle::style_button(*b, UiStyle::BG_CARD_ALT, UiStyle::BORDER_SUBTLE, UiStyle::TEXT_SECONDARY, 12, 21);
    }
    // The handler needs its own copy of the mode, because the pairs the loop runs over are gone
    // once drawing ends.
    b->keep(b->pressed.connect([this, mode = mode] { set_mode(mode); }));
  }
  for (const Rank& r : ranks()) {
    const eng::Color c = rank_color(r.rank);
    // Two marks are combined on a card: the background tells whether the row is the player's own,
    // the border tells its rank.
    auto* card = _body_vbox->add(
        UiStyle::make_card(r.own ? UiStyle::darken(UiStyle::ACCENT_TEAL, 0.8f) : UiStyle::BG_CARD, c, 16, 16, 12));
    card->set_name("rank_" + std::to_string(r.rank));
    auto* row = card->add<ui::HBox>({.name = "row", .separation = 14});
    auto* badge = row->add(UiStyle::make_badge(std::string("#") + std::to_string(r.rank), UiStyle::darken(c, 0.6f), c, UiStyle::WHITE, 22));
    badge->set_name("rank_badge");
    badge->set_min_size({72, 52});
    badge->set_v_size(ui::SizeFlags::center());
    row->add<ui::Label>({.name = "rank_name",
                         .text = "[" + r.tag + "] " + r.name,
                         .font_size = 22,
                         .wrap = true,
                         .h_size = ui::SizeFlags::expand_fill()});
    row->add<ui::Label>({.name = "rank_power",
                         .text = "⚔ " + UiStyle::fmt_compact(r.power),
                         .font_size = 22,
                         .color = UiStyle::ACCENT_GOLD,
                         .align = ui::HAlign::Right});
  }
}

// _mode is assigned before the redraw, because ranks() reads it to pick the list and draw_ranks()
// reads it to highlight the button.
void QuestsShopLeaderboardPanel::set_mode(const std::string& mode) {
  _mode = mode;
  fetch_shown();
  refresh_panel();
}

}  // namespace game
