/*
 * Shows quests, a shop with the bag, and rankings as three tabs of one panel, and handles the
 * claiming of quest rewards. Opening a tab may request its data through fetch_shown(), while
 * refresh_panel() draws what is held now; the two meet through the store's signals or, for the
 * shop, through the request's answer. Quests come from the store, or from the panel's built-in
 * rows when the store has none. A claim on a built-in row ends in the panel, whereas a stored
 * quest goes to the server and is guarded by _claiming until it is settled.
 */
#include "game/ui/panels/QuestsShopLeaderboardPanel.hpp"

#include <algorithm>
#include <cctype>

namespace game {

namespace ui = eng::ui;
namespace js = eng::js;

QuestsShopLeaderboardPanel::QuestsShopLeaderboardPanel(const Services* services) : UiBasePanel(services) {
  // The rows used while the store has no quests. Two of them start at their targets, 1 of 1 and 3
  // of 3, and two fall short, so both states of the card can be seen.
  _quest_rows = {
      {"q1", "chapter", "Ana Komuta Binasını Sv.5'e Yükselt", "₺ 15K • ★ 80", 4, 5, false, false},
      {"q2", "chapter", "1 Kod Mavi Krizini Bastır", "₺ 10K • ✚ 3K", 1, 1, false, false},
      {"q3", "daily", "3 Triyaj Vakası Çöz", "◈ 500 • ★ 30", 3, 3, false, false},
      {"q4", "daily", "İttifak Üyelerine 5 Kez Yardım Et", "₺ 6K • ✚ 1.5K", 3, 5, false, false},
  };
}

// Turns the store's records into Quest values on each call, or hands out a copy of the built-in
// rows. The fallback depends on the stored list being empty, not on the result: a list without a
// single object gives no quests at all.
std::vector<QuestsShopLeaderboardPanel::Quest> QuestsShopLeaderboardPanel::quests() const {
  const eng::JsonArray& stored = state_array("quests").get_array();
  if (stored.empty()) return _quest_rows;
  std::vector<Quest> out;
  for (const auto& record : stored) {
    if (!record.is_object()) continue;
    Quest q;
    q.id = UiStyle::pick_string(record, {"id"});
    q.category = UiStyle::pick_string(record, {"category"}, "chapter");
    // The id, read just before, stands in for a missing title.
    q.title = UiStyle::pick_string(record, {"title"}, q.id);
    q.progress = std::max<std::int64_t>(UiStyle::pick_int(record, {"progress"}, 0), 0);
    // A target of at least 1 keeps the division in draw_quest() valid and keeps target - 1 from
    // going below 0.
    q.target = std::max<std::int64_t>(UiStyle::pick_int(record, {"target"}, 1), 1);
    const std::string status = UiStyle::pick_string(record, {"status"});
    q.claimed = status == "claimed";
    // The server's status decides whether the reward can be taken.
    if (status == "claimable") q.progress = std::max(q.progress, q.target);
    // The counterpart for a quest still running: 5 of 5 marked active is shown as 4 of 5, while 3
    // of 5 marked claimable becomes 5 of 5.
    if (status == "active") q.progress = std::min(q.progress, q.target - 1);
    // Rewards may be a ready-made text or a structure that is formatted as a cost line; without
    // them the text stays empty.
    if (const eng::Json* rewards = js::find(record, "rewards")) {
      q.rewards = rewards->is_string() ? std::string(rewards->get_string()) : UiStyle::format_cost_line(*rewards);
    }
    // Tells claim() to ask the server for this quest and not to settle it locally.
    q.from_store = true;
    out.push_back(std::move(q));
  }
  return out;
}

std::string QuestsShopLeaderboardPanel::item_key(std::string_view prefix, std::string_view item_id) {
  // Keys are ASCII capitals whatever the display language ("shield_8h" -> SHIELD_8H).
  std::string key(prefix);
  // The cast matters because toupper() is undefined for negative values, which a plain char can
  // hold. Digits and underscores pass through unchanged.
  for (const char c : item_id) key += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return key;
}

std::string QuestsShopLeaderboardPanel::item_name(std::string_view item_id, std::string_view fallback) const {
  // The same fallback serves both languages, so an item without a translation shows the caller's
  // text.
  return tr(item_key("SHOP_ITEM_", item_id), fallback, fallback);
}

// ---- hooks ------------------------------------------------------------------------------------

void QuestsShopLeaderboardPanel::_on_panel_ready() {
  configure_header(tr("PANEL_QSL_TITLE", "Görevler, Dükkan & Sıralama", "Quests, Shop & Ranks"),
                   tr("QSL_SUB", "Günlük ödüller, VIP, çanta ve liderlik tablosu", "Rewards, VIP, bag & leaderboards"),
                   UiStyle::ACCENT_GOLD);
  set_tabs({{"quests", "✓ " + tr("TAB_QUESTS", "Görevler", "Quests")},
            {"shop", "🛒 " + tr("TAB_SHOP", "Dükkan/Çanta", "Shop/Bag")},
            {"ranks", "🏆 " + tr("TAB_LEADERBOARD", "Sıralama", "Ranks")}},
           "quests");
  // The store's lists: quests, rankings, the bag and VIP record of a snapshot, and the
  // balances that decide what the shop can sell.
  redraw_on(&GameState::quests_updated, &GameState::leaderboard_updated, &GameState::state_updated,
            &GameState::resources_changed);
}

// A tab change only asks for that tab's data here; the quests tab needs no request.
void QuestsShopLeaderboardPanel::_on_tab_changed(const std::string&) { fetch_shown(); }

void QuestsShopLeaderboardPanel::_on_context_set(const eng::Json& context) {
  if (select_context_tab(context)) fetch_shown();
}

// Does nothing without a client, and the tabs then show what is already held.
void QuestsShopLeaderboardPanel::fetch_shown() {
  ApiClient* api = get_api_client();
  if (!api) return;
  if (_active_tab_id == "shop") {
    // The shop's answer announces nothing: the panel redraws on it.
    api->fetch_shop(on_answer([this](bool ok, const eng::Json&) {
      // A failed answer leaves the shop as it was drawn.
      if (ok) refresh_panel();
    }));
  } else if (_active_tab_id == "ranks") {
    // No callback is needed: the panel redraws on leaderboard_updated, to which _on_panel_ready()
    // ties it.
    api->fetch_leaderboards(_mode);
  }
}

void QuestsShopLeaderboardPanel::refresh_panel() {
  if (!_is_built) return;
  clear_body();
  clear_footer();
  // Any tab id other than the two named ones falls through to the quests.
  if (_active_tab_id == "shop") {
    draw_shop();
  } else if (_active_tab_id == "ranks") {
    draw_ranks();
  } else {
    draw_quests();
  }
}

void QuestsShopLeaderboardPanel::add_heading(const std::string& name, std::string text, eng::Color colour) {
  _body_vbox->add<ui::Label>({.name = name, .text = std::move(text), .font_size = 25, .color = colour, .wrap = true});
}

// ---- quests -----------------------------------------------------------------------------------

void QuestsShopLeaderboardPanel::draw_quests() {
  // Fetched once, so both passes below work on the same list.
  const std::vector<Quest> list = quests();
  for (const char* category : {"chapter", "daily"}) {
    const bool chapter = std::string_view(category) == "chapter";
    add_heading(std::string("heading_") + category,
                chapter ? "★ " + tr("QUEST_CHAPTER", "Bölüm Görevleri", "Chapter Quests")
                        : "☀ " + tr("QUEST_DAILY", "Günlük Görevler", "Daily Quests"),
                chapter ? UiStyle::ACCENT_GOLD : UiStyle::ACCENT_CYAN);
    for (const Quest& q : list) {
      // The first pass skips daily quests and the second skips all others. A category that is
      // neither, such as "event", therefore lands under the chapter heading, and each quest is
      // drawn exactly once.
      if ((q.category == "daily") != !chapter) continue;
      draw_quest(q);
    }
  }
}

void QuestsShopLeaderboardPanel::draw_quest(const Quest& q) {
  // A claim on its way blocks the button, which prevents a second request for the same id after a
  // redraw.
  const bool pending = _claiming.count(q.id) > 0;
  const bool claimable = q.done() && !q.claimed && !pending;
  // The green border ignores a pending claim, so the card stays highlighted while its button
  // waits.
  auto* card = _body_vbox->add(UiStyle::make_card(UiStyle::BG_CARD,
                                                  q.done() && !q.claimed ? UiStyle::ACCENT_GREEN : UiStyle::BORDER_SUBTLE,
                                                  16, 16, 14));
  card->set_name("quest_" + q.id);
  auto* column = card->add<ui::VBox>({.name = "column", .separation = 10});
  auto* bar = column->add(UiStyle::make_kv_bar(q.title, std::to_string(q.progress) + " / " + std::to_string(q.target),
                                               static_cast<double>(q.progress) / static_cast<double>(q.target),
                                               q.done() ? UiStyle::ACCENT_GREEN : UiStyle::ACCENT_TEAL));
  bar->set_name("progress");
  // The cast gives null when the bar has no such label, and the styling is then skipped.
  if (auto* title = dynamic_cast<ui::Label*>(bar->find_named("label"))) {
    title->set_font_size(21);
    title->set_color(UiStyle::TEXT_PRIMARY);
    title->set_wrap(true);
  }
  auto* line = column->add<ui::HBox>({.name = "reward_line", .separation = 12});
  line->add<ui::Label>({.name = "rewards",
                        .text = "🎁 " + q.rewards,
                        .font_size = 20,
                        .color = UiStyle::ACCENT_GOLD,
                        .wrap = true,
                        .h_size = ui::SizeFlags::expand_fill()});
  // The dots stand for two cases: a quest not yet finished and a claim still waiting for its
  // answer.
  const std::string text = q.claimed ? tr("BTN_CLAIMED", "Alındı", "Claimed")
                           : claimable ? tr("BTN_CLAIM", "Ödülü Al", "Claim")
                                       : "...";
  auto* b = line->add<ui::Button>({.name = "claim_" + q.id,
                                   .text = text,
                                   .wrap = true,
                                   .disabled = !claimable,
                                   .min_size = {170, 54},
                                   .v_size = ui::SizeFlags::center()});
  UiStyle::style_button(*b, UiStyle::darken(UiStyle::ACCENT_GREEN, 0.55f), UiStyle::ACCENT_GREEN, UiStyle::TEXT_PRIMARY,
                        12, 21);
  // The quest is captured by copy, because the list in draw_quests() is gone when the press comes.
  b->keep(b->pressed.connect([this, q] { claim(q); }));
}

// Takes one of two routes by the origin of the quest: a built-in row is marked and redrawn on the
// spot, a stored one goes through act_once() with its id as the key.
void QuestsShopLeaderboardPanel::claim(const Quest& q) {
  play_sfx("collect");
  const std::string done = tr("TOAST_QUEST_CLAIMED", "Görev ödülü alındı!", "Quest reward claimed!");
  if (!q.from_store) {
    // The panel's own quests exist nowhere else: they are claimed here only.
    for (Quest& row : _quest_rows) row.claimed = row.claimed || row.id == q.id;
    emit_toast(done, "success");
    refresh_panel();
    return;
  }
  // Claimed once: the button waits until the refreshed quests show the claim.
  act_once(_claiming, q.id, [&](ApiClient& api, ApiCallback answer) { api.claim_quest(q.id, std::move(answer)); },
           done);
}

}  // namespace game
