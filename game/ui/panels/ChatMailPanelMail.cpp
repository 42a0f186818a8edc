// The mail tab: one card per report or grant, its rewards and a claim button that claims
// once; several unclaimed rewards can be claimed together.
#include "game/ui/panels/ChatMailPanel.hpp"

#include <algorithm>

namespace game {

namespace ui = eng::ui;
namespace js = eng::js;

// Stored records win as soon as the array has one entry, even if none of them is an object and the
// result comes out empty. The panel's own rows show just for an empty array. The letters are
// copies, so marking one claimed here would change neither the store nor _mail_rows.
std::vector<ChatMailPanel::Mail> ChatMailPanel::mail() const {
  const eng::JsonArray& stored = state_array("mail").get_array();
  if (stored.empty()) return _mail_rows;
  std::vector<Mail> out;
  for (const auto& record : stored) {
    if (!record.is_object()) continue;
    Mail m;
    m.id = UiStyle::pick_string(record, {"id"});
    m.title = UiStyle::pick_string(record, {"title"}, "Report");
    m.body = UiStyle::pick_string(record, {"body"});
    m.time = UiStyle::pick_string(record, {"time"});
    // A ready time text wins over a stamp. The empty fallback leaves the time blank when the
    // record has neither.
    if (m.time.empty()) m.time = age_text(UiStyle::pick(record, {"createdAt", "created_at"}), {});
    m.claimed = UiStyle::pick_flag(record, {"claimed"});
    if (const eng::Json* rewards = js::find(record, "rewards")) {
      // Rewards arrive as finished text or as an object, which becomes one line. An empty object
      // or another type leaves the text empty, so has_rewards() is false and the letter gets no
      // claim button.
      if (rewards->is_string()) m.rewards = std::string(rewards->get_string());
      if (rewards->is_object() && !rewards->get_object().empty()) m.rewards = UiStyle::format_cost_line(*rewards);
    }
    // This flag makes claim() ask the server instead of marking a row of _mail_rows.
    m.from_store = true;
    out.push_back(std::move(m));
  }
  return out;
}

void ChatMailPanel::draw_mail() {
  const std::vector<Mail> letters = mail();
  std::size_t open = 0;
  for (const Mail& m : letters) {
    draw_letter(m);
    // The condition adds 0 or 1. Own letters don't count, because claim_all() works through the
    // server. With three rewarded store letters, one claimed and one waiting in _claiming, open is
    // 1 and no shared button appears.
    open += m.from_store && m.has_rewards() && !m.claimed && !_claiming.count(m.id);
  }
  if (open >= 2) {
    auto* all = _footer_vbox->add<ui::Button>({.name = "claim_all",
                                               .text = "🎁 " + tr("BTN_CLAIM_ALL", "Tüm Ödülleri Al", "Claim All Rewards") +
                                                       " (" + std::to_string(open) + ")",
                                               .wrap = true,
                                               .min_size = {0, 60}});
    UiStyle::style_button(*all, UiStyle::darken(UiStyle::ACCENT_GOLD, 0.55f), UiStyle::ACCENT_GOLD, UiStyle::TEXT_PRIMARY,
                          12, 22);
    all->keep(all->pressed.connect([this] { claim_all(); }));
  }
}

void ChatMailPanel::draw_letter(const Mail& m) {
  const bool pending = _claiming.count(m.id) > 0;
  // A waiting letter still counts as open, so its border stays gold until the mail itself says it
  // is claimed.
  const bool open = m.has_rewards() && !m.claimed;
  auto* card = _body_vbox->add(
      UiStyle::make_card(UiStyle::BG_CARD, open ? UiStyle::ACCENT_GOLD : UiStyle::BORDER_SUBTLE, 16, 16, 14));
  card->set_name("mail_" + m.id);
  auto* column = card->add<ui::VBox>({.name = "column", .separation = 6});
  auto* head = column->add<ui::HBox>({.name = "head", .separation = 10});
  head->add<ui::Label>({.name = "mail_title",
                        .text = "✉ " + m.title,
                        .font_size = 23,
                        .wrap = true,
                        .h_size = ui::SizeFlags::expand_fill()});
  head->add<ui::Label>({.name = "mail_time", .text = m.time, .font_size = 16, .color = UiStyle::TEXT_MUTED});
  if (!m.body.empty()) {
    column->add<ui::Label>(
        {.name = "mail_body", .text = m.body, .font_size = 20, .color = UiStyle::TEXT_SECONDARY, .wrap = true});
  }
  if (!m.has_rewards()) return;
  auto* line = column->add<ui::HBox>({.name = "reward_line", .separation = 12});
  line->add<ui::Label>({.name = "rewards",
                        .text = "🎁 " + m.rewards,
                        .font_size = 21,
                        .color = UiStyle::ACCENT_GOLD,
                        .wrap = true,
                        .h_size = ui::SizeFlags::expand_fill()});
  // Claimed is tested before pending, because an id can still be in _claiming when the mail
  // already shows the claim. Either state disables the button.
  auto* b = line->add<ui::Button>({.name = "claim_" + m.id,
                                   .text = m.claimed ? tr("BTN_CLAIMED", "Alındı", "Claimed")
                                           : pending ? "…"
                                                     : tr("BTN_CLAIM", "Ödülü Al", "Claim"),
                                   .wrap = true,
                                   .disabled = m.claimed || pending,
                                   .min_size = {170, 56},
                                   .v_size = ui::SizeFlags::center()});
  UiStyle::style_button(*b, UiStyle::darken(UiStyle::ACCENT_GOLD, 0.55f), UiStyle::ACCENT_GOLD, UiStyle::TEXT_PRIMARY, 12,
                        21);
  // The letter is captured by value, since the list draw_mail() loops over is gone by the time the
  // button is pressed.
  b->keep(b->pressed.connect([this, m] { claim(m); }));
}

void ChatMailPanel::claim(const Mail& m) {
  play_sfx("collect");
  const std::string done = tr("TOAST_REWARDS_CLAIMED", "Ödüller alındı!", "Rewards claimed!");
  if (!m.from_store) {
    // The panel's own letters exist nowhere else: they are claimed here only.
    for (Mail& row : _mail_rows) row.claimed = row.claimed || row.id == m.id;
    emit_toast(done, "success");
    refresh_panel();
    return;
  }
  // Claimed once: the button waits until the mail the answer fetches shows the claim.
  act_once(_claiming, m.id, [&](ApiClient& api, ApiCallback answer) { api.claim_mail(m.id, std::move(answer)); },
           done);
}

void ChatMailPanel::claim_all() {
  play_sfx("collect");
  std::vector<std::string> ids;
  for (const Mail& m : mail()) {
    if (m.from_store && m.has_rewards() && !m.claimed) ids.push_back(m.id);
  }
  // The ids are marked before act() runs, because an answer can arrive before the call returns.
  // Marking afterwards would put back ids that a refusal had just released, and their buttons
  // would stay disabled.
  if (get_api_client()) _claiming.insert(ids.begin(), ids.end());
  act([](ApiClient& api, ApiCallback answer) { api.claim_all_mail(std::move(answer)); },
      tr("TOAST_REWARDS_CLAIMED", "Ödüller alındı!", "Rewards claimed!"), [this, ids](bool ok, bool refused) {
        // After a success the ids stay in _claiming, which keeps the buttons disabled until the
        // mail shows the claims. A failed or refused request releases them so that the player can
        // try again.
        if (ok && !refused) return;
        for (const auto& id : ids) _claiming.erase(id);
      });
}

}  // namespace game
