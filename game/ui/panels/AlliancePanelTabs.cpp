// The alliance panel's four tabs: overview, members, rallies and find / create.
#include "engine/ui/TextInput.hpp"
#include "game/ui/panels/AlliancePanel.hpp"

#include <algorithm>

namespace game {

namespace ui = eng::ui;
namespace js = eng::js;

namespace {

// Adds an accent button and returns it for the caller to connect. With expand it takes a share of
// the spare width and wraps its text; without, it keeps to the width it needs, as the minimum
// width is 0.
ui::Button* button(ui::Control& parent, std::string name, std::string text, eng::Color accent, float height,
                   bool expand) {
  return parent.add(UiStyle::make_accent_button({.name = std::move(name),
                                                 .text = std::move(text),
                                                 .wrap = expand,
                                                 .min_size = {0, height},
                                                 .h_size = expand ? ui::SizeFlags::expand_fill() : ui::SizeFlags::fill(),
                                                 .v_size = ui::SizeFlags::center()},
                                                accent));
}

// Adds a wrapping label, so a long name makes its card taller instead of running out of it.
ui::Label* line(ui::Control& parent, std::string name, std::string text, float size, eng::Color colour) {
  return parent.add<ui::Label>({.name = std::move(name), .text = std::move(text), .font_size = size, .color = colour,
                                .wrap = true});
}

// A member count that may be missing, of the wrong kind or not positive.
std::int64_t member_count(const eng::Json& alliance) {
  // A numeric memberCount wins, then the length of the members array, then 5. A memberCount of the
  // wrong kind with three listed members gives 3, while a numeric 0 gives 5 even if members are
  // listed, since the array is then not looked at.
  std::int64_t count = 0;
  if (const eng::Json* n = js::find(alliance, "memberCount"); n && n->is_number()) {
    count = js::to_int(*n);
  } else if (const eng::JsonArray* members = js::find_array(alliance, "members")) {
    count = static_cast<std::int64_t>(members->size());
  } else {
    count = 5;
  }
  return count > 0 ? count : 5;
}

}  // namespace

// ---- overview -------------------------------------------------------------------------------

void AlliancePanel::draw_home() {
  const eng::Json& alliance = state_dict("alliance");
  // Needed here only for the tally; draw_hubs builds the same list again for the cards.
  const std::vector<Hub> all = hubs();
  const auto ours = std::count_if(all.begin(), all.end(), [](const Hub& h) { return h.ours; });
  // The panel's own rows with the fallback tag TR112 give "1 / 3".
  const std::string held = std::to_string(ours) + " / " + std::to_string(all.size());
  auto* card = _body_vbox->add(UiStyle::make_card({0.06f, 0.19f, 0.16f, 0.96f}, UiStyle::ACCENT_GREEN, 16, 18, 16));
  card->set_name("alliance_card");
  auto* column = card->add<ui::VBox>({.separation = 10});
  auto* top = column->add<ui::HBox>({.name = "top", .separation = 12});
  // The badge uses own_tag, the same value the hubs are compared with, so the tag shown and the
  // hubs marked as ours agree.
  auto* tag = top->add(UiStyle::make_badge("[" + own_tag() + "]", UiStyle::darken(UiStyle::ACCENT_GREEN, 0.5f),
                                           UiStyle::ACCENT_GREEN, UiStyle::ACCENT_GREEN, 22));
  tag->set_name("alliance_tag");
  tag->set_v_size(ui::SizeFlags::center());
  top->add<ui::Label>({.name = "alliance_name",
                       .text = UiStyle::pick_string(alliance, {"name"}, "Anadolu 112 Command"),
                       .font_size = 27,
                       .wrap = true,
                       .h_size = ui::SizeFlags::expand_fill()});
  auto* level = top->add(UiStyle::make_badge(
      tr("HUD_LEVEL", "Sv.", "Lv.") + " " + std::to_string(UiStyle::pick_int(alliance, {"level"}, 3)),
      UiStyle::darken(UiStyle::ACCENT_GOLD, 0.6f), UiStyle::ACCENT_GOLD, UiStyle::ACCENT_GOLD, 20));
  level->set_name("alliance_level");
  level->set_v_size(ui::SizeFlags::center());
  // Joins power, members and hubs held in one line. The 30 is fixed text, not read from the
  // alliance; with no data the line starts from a power of 420000 and 5 members.
  line(*column, "alliance_line",
       "⚔ " + UiStyle::fmt_compact(UiStyle::pick_real(alliance, {"power", "totalPower"}, 420000)) + "   •   👥 " +
           std::to_string(member_count(alliance)) + " / 30   •   🏛 " + held + " " +
           tr("HUD_RED_ZONE", "Kırmızı Bölge", "Red Zone"),
       21, UiStyle::TEXT_SECONDARY);

  auto* actions = _body_vbox->add<ui::HBox>({.name = "actions", .separation = 12});
  // The counter is baked into the text when the button is made, which is why help_all redraws the
  // panel after changing it.
  auto* help = button(*actions, "help_all",
                      "🤝 " + tr("ALLIANCE_HELP_ALL", "Herkese Yardım Et", "Help All") + " (" +
                          std::to_string(help_counter_) + ")",
                      UiStyle::ACCENT_GREEN, 64, true);
  help->keep(help->pressed.connect([this] { help_all(); }));
  auto* gift = button(*actions, "tech_donate", "◈ " + tr("ALLIANCE_TECH_DONATE", "Teknoloji Bağışı", "Tech Donate"),
                      UiStyle::ACCENT_PURPLE, 64, true);
  gift->keep(gift->pressed.connect([this] { donate(); }));

  _body_vbox->add<ui::Label>({.name = "territory_title",
                              .text = "🚨 " + tr("ALLIANCE_TERRITORY", "Kırmızı Bölge Kontrolü", "Red Zone Control"),
                              .font_size = 23,
                              .color = UiStyle::ACCENT_RED,
                              .wrap = true});
  // Comes last so that the hub cards follow the title in the column.
  draw_hubs();
}

// Collects the hubs among the map's nodes in the store's order. The panel's own rows are used only
// when not one hub was found, so the two sources never mix.
std::vector<AlliancePanel::Hub> AlliancePanel::hubs() const {
  std::vector<Hub> out;
  const std::string mine = own_tag();
  for (const auto& site : state_array("world_nodes").get_array()) {
    const std::string kind = UiStyle::pick_string(site, {"kind", "type"});
    // Both spellings of the kind count as a hub; other map nodes are passed over.
    if (kind != "hub" && kind != "red_zone_hub") continue;
    const std::string owner = UiStyle::pick_string(site, {"ownerAllianceTag", "alliance_tag"});
    // An unclaimed hub has an empty owner. The empty test keeps it from counting as ours should
    // the player's own tag be empty as well.
    out.push_back({UiStyle::pick_string(site, {"name"}, "Hub"), owner, UiStyle::pick_string(site, {"buffDesc"}),
                   !owner.empty() && owner == mine});
  }
  if (out.empty()) {
    for (const auto& row : DEMO_HUBS) {
      // Ownership is worked out for these rows too: a player whose tag is EGE gets the third hub
      // as their own, not the first.
      out.push_back({std::string(row.name), std::string(row.tag), std::string(row.buff), row.tag == mine});
    }
  }
  return out;
}

void AlliancePanel::draw_hubs() {
  int i = 0;
  for (const auto& hub : hubs()) {
    // This one colour drives the border and the owner badge. Unclaimed hubs are red like those of
    // other alliances; only the badge text tells them apart.
    const eng::Color colour = hub.ours ? UiStyle::ACCENT_GREEN : UiStyle::ACCENT_RED;
    auto* card = _body_vbox->add(UiStyle::make_card(UiStyle::BG_CARD, UiStyle::with_alpha(colour, 0.8f), 14, 16, 12));
    // Numbered from 1 by position, so the first card is "hub_1". The number belongs to the place
    // in the list, not to the hub.
    card->set_name("hub_" + std::to_string(++i));
    auto* row = card->add<ui::HBox>({.separation = 12});
    auto* texts = row->add<ui::VBox>({.separation = 2, .h_size = ui::SizeFlags::expand_fill(),
                                      .v_size = ui::SizeFlags::center()});
    line(*texts, "name", hub.name, 22, UiStyle::TEXT_PRIMARY);
    // Without a buff text no label is made, so the card has no blank line.
    if (!hub.buff.empty()) line(*texts, "buff", hub.buff, 19, UiStyle::ACCENT_GOLD);
    auto* owner = row->add(UiStyle::make_badge(
        hub.tag.empty() ? tr("MARCH_UNCLAIMED", "Serbest", "Unclaimed") : "[" + hub.tag + "]",
        UiStyle::darken(colour, 0.55f), colour, colour, 19));
    owner->set_name("owner");
    owner->set_v_size(ui::SizeFlags::center());
  }
}

// ---- members ----------------------------------------------------------------------------------

void AlliancePanel::draw_members() {
  // Store records and the panel's own rows are both turned into this shape, so one loop below
  // draws either.
  struct Member {
    std::string name, role;
    double power;
    bool online;
  };
  std::vector<Member> members;
  for (const auto& m : state_array("alliance_members").get_array()) {
    // Entries that are not objects are dropped. If nothing else is in the list, it counts as empty
    // and the panel's own rows appear.
    if (!m.is_object()) continue;
    // A missing role is taken as "member". The tests are case-sensitive, so a name already put in,
    // such as "Leader", cannot match a later one, and a role not listed here is shown as it came.
    std::string role = UiStyle::pick_string(m, {"role"}, "member");
    // The server's roles, named in the display language.
    if (role == "leader") role = localized("Lider", "Leader");
    if (role == "officer") role = localized("Subay", "Officer");
    if (role == "member") role = localized("Üye", "Member");
    // Missing power shows as 0 and missing presence as offline.
    members.push_back({UiStyle::pick_string(m, {"name", "displayName", "display_name"}, "Dr."), role,
                       UiStyle::pick_real(m, {"power", "powerScore"}, 0), UiStyle::pick_flag(m, {"online"}, false)});
  }
  if (members.empty()) {
    for (const auto& row : DEMO_MEMBERS) {
      // These rows carry the role in both languages, so they skip the mapping above.
      members.push_back({std::string(row.name), localized(row.role_tr, row.role_en), static_cast<double>(row.power),
                         row.online});
    }
  }
  int i = 0;
  for (const auto& m : members) {
    // Presence shows twice: in the border here and in the dot below, filled when online and hollow
    // when not.
    auto* card = _body_vbox->add(UiStyle::make_card(UiStyle::BG_CARD, m.online ? UiStyle::ACCENT_GREEN : UiStyle::BORDER_SUBTLE,
                                                    14, 16, 12));
    // The name follows the position in the list, so a member's card can have another number after
    // the next redraw.
    card->set_name("member_" + std::to_string(++i));
    auto* row = card->add<ui::HBox>({.separation = 14});
    row->add<ui::Label>({.name = "presence",
                         .text = m.online ? "●" : "○",
                         .font_size = 26,
                         .color = m.online ? UiStyle::ACCENT_GREEN : UiStyle::TEXT_MUTED,
                         .v_size = ui::SizeFlags::center()});
    auto* texts = row->add<ui::VBox>({.separation = 2, .h_size = ui::SizeFlags::expand_fill(),
                                      .v_size = ui::SizeFlags::center()});
    line(*texts, "name", m.name, 22, UiStyle::TEXT_PRIMARY);
    line(*texts, "role", m.role, 19, UiStyle::ACCENT_CYAN);
    auto* power = row->add(UiStyle::make_badge("⚔ " + UiStyle::fmt_compact(m.power), UiStyle::BG_NAVY,
                                               UiStyle::BORDER_GOLD, UiStyle::ACCENT_GOLD, 19));
    power->set_name("power");
    power->set_v_size(ui::SizeFlags::center());
  }
}

// ---- rallies ----------------------------------------------------------------------------------

void AlliancePanel::draw_rallies() {
  // Everything is kept as ready text, since the panel's own rows have their times and counts only
  // in that form.
  struct Rally {
    std::string id, target, leader, starts, joined, reward;
  };
  std::vector<Rally> rallies;
  for (const auto& r : state_array("rallies").get_array()) {
    if (!r.is_object()) continue;
    // A rally without counts is shown as "1 / 8".
    const std::int64_t joined = UiStyle::pick_int(r, {"participants"}, 1);
    const std::int64_t room = UiStyle::pick_int(r, {"maxParticipants"}, 8);
    // The target falls back from its name to its id and then to "?". The start is turned into time
    // left at the moment of drawing, so the text stands still until the next redraw.
    rallies.push_back({UiStyle::pick_string(r, {"id"}), UiStyle::pick_string(r, {"targetName", "targetId"}, "?"),
                       UiStyle::pick_string(r, {"leaderName"}, "—"),
                       UiStyle::fmt_time(seconds_left(UiStyle::pick(r, {"startsAt"}, 0))),
                       std::to_string(joined) + " / " + std::to_string(room),
                       UiStyle::pick_string(r, {"rewardSummary", "reward_summary"})});
  }
  if (rallies.empty()) {
    // These rows also get a join button, which passes on their own ids, such as "ral_1".
    for (const auto& row : DEMO_RALLIES) {
      rallies.push_back({std::string(row.id), std::string(row.target), std::string(row.leader),
                         std::string(row.starts_in), std::string(row.joined), std::string(row.reward)});
    }
  }
  for (const auto& r : rallies) {
    auto* card = _body_vbox->add(UiStyle::make_card({0.2f, 0.08f, 0.14f, 0.96f}, UiStyle::ACCENT_RED, 14, 16, 14));
    // Named by the rally's id, not by position, so the card keeps its name when the order changes.
    card->set_name("rally_" + r.id);
    auto* column = card->add<ui::VBox>({.separation = 6});
    line(*column, "target", "⚑ " + r.target, 23, UiStyle::TEXT_PRIMARY);
    line(*column, "facts",
         tr("ALLIANCE_LEADER", "Lider", "Leader") + ": " + r.leader + "  •  ⏱ " + r.starts + "  •  👥 " + r.joined, 19,
         UiStyle::TEXT_SECONDARY);
    // The reward is optional, and its line is left out when empty.
    if (!r.reward.empty()) line(*column, "reward", "🎁 " + r.reward, 19, UiStyle::ACCENT_GOLD);
    auto* go = button(*column, "join_rally_" + r.id, tr("BTN_JOIN", "Baskına Katıl", "Join Rally"), UiStyle::ACCENT_RED,
                      56, false);
    // The id is copied into the handler, because the local list is gone once drawing ends and the
    // press comes later.
    go->keep(go->pressed.connect([this, id = r.id] { join_rally(id); }));
  }
}

// ---- find / create ------------------------------------------------------------------------------

void AlliancePanel::draw_create_card() {
  auto* card = _body_vbox->add(UiStyle::make_card(UiStyle::BG_CARD, UiStyle::BORDER_TEAL, 16, 18, 16));
  card->set_name("create_card");
  auto* column = card->add<ui::VBox>({.separation = 12});
  line(*column, "create_title", "✚ " + tr("ALLIANCE_CREATE_HEAD", "Yeni Sağlık Ağı Kur", "Create Health Network"), 23,
       UiStyle::ACCENT_TEAL);
  // The inputs are made anew on each redraw, so they are filled from the typed fields and write
  // each change back. Without that, a redraw caused by a server answer would wipe what the player
  // was typing.
  auto* name = column->add(UiStyle::make_text_input(tr("ALLIANCE_NAME", "Ağ Adı", "Network Name")));
  name->set_name("alliance_name_input");
  // Set before the handler is connected, so putting the old text back does not count as typing.
  name->set_text(typed_name_);
  name->keep(name->text_changed.connect([this](const std::string& text) { typed_name_ = text; }));
  auto* tag = column->add(UiStyle::make_text_input(tr("ALLIANCE_TAG", "Etiket (3-5 Harf)", "Tag (3-5 chars)")));
  tag->set_name("alliance_tag_input");
  // Caps the tag at the 5 characters its label promises.
  tag->set_max_length(5);
  tag->set_text(typed_tag_);
  // Kept just as typed; create does the trimming and the capitals when the button is pressed.
  tag->keep(tag->text_changed.connect([this](const std::string& text) { typed_tag_ = text; }));
  auto* go = button(*column, "create_alliance", tr("BTN_CREATE", "Ağ Oluştur (500 ZodAzev)", "Create Network"),
                    UiStyle::ACCENT_TEAL, 64, true);
  // Takes no arguments, since create reads both typed fields itself.
  go->keep(go->pressed.connect([this] { create(); }));
}

void AlliancePanel::draw_find() {
  // The card for founding a network comes first, whether or not the player already has one.
  draw_create_card();
  struct Found {
    std::string id, tag, name, members;
    double power;
  };
  std::vector<Found> found;
  for (const auto& a : state_array("alliance_list").get_array()) {
    if (!a.is_object()) continue;
    // The member count becomes text at once, with a fixed room of 30: a missing count gives
    // "1/30". The panel's own rows hold theirs in the same form.
    found.push_back({UiStyle::pick_string(a, {"id"}), UiStyle::pick_string(a, {"tag"}, "?"),
                     UiStyle::pick_string(a, {"name"}), std::to_string(UiStyle::pick_int(a, {"memberCount"}, 1)) + "/30",
                     UiStyle::pick_real(a, {"totalPower", "power"}, 0)});
  }
  // As in the other tabs, the panel's own rows appear only when the store gave no usable entry.
  if (found.empty()) {
    for (const auto& row : DEMO_ALLIANCES) {
      found.push_back({std::string(row.id), std::string(row.tag), std::string(row.name), std::string(row.members),
                       static_cast<double>(row.power)});
    }
  }
  // own_tag gives TR112 even when there is no alliance, so the tag alone is not enough: without
  // this flag, a listed alliance with the tag TR112 would be marked as the player's.
  const bool has_alliance = !state_dict("alliance").get_object().empty();
  const std::string mine = own_tag();
  for (const auto& a : found) {
    auto* card = _body_vbox->add(UiStyle::make_card(UiStyle::BG_CARD, UiStyle::BORDER_SUBTLE, 14, 16, 12));
    card->set_name("alliance_" + a.id);
    auto* row = card->add<ui::HBox>({.separation = 14});
    auto* texts = row->add<ui::VBox>({.separation = 2, .h_size = ui::SizeFlags::expand_fill(),
                                      .v_size = ui::SizeFlags::center()});
    line(*texts, "name", "[" + a.tag + "] " + a.name, 22, UiStyle::TEXT_PRIMARY);
    line(*texts, "facts", "⚔ " + UiStyle::fmt_compact(a.power) + "  •  👥 " + a.members, 19, UiStyle::TEXT_SECONDARY);
    // The player's own alliance gets a badge in place of the join button, and the continue skips
    // the button code below.
    if (has_alliance && a.tag == mine) {
      auto* badge = row->add(UiStyle::make_badge("✓ " + tr("ALLIANCE_YOURS", "Ağınız", "Yours"),
                                                 UiStyle::darken(UiStyle::ACCENT_GREEN, 0.55f), UiStyle::ACCENT_GREEN,
                                                 UiStyle::ACCENT_GREEN, 19));
      badge->set_name("yours_" + a.id);
      badge->set_v_size(ui::SizeFlags::center());
      continue;
    }
    auto* go = button(*row, "join_" + a.id, tr("BTN_JOIN", "Katıl", "Join"), UiStyle::ACCENT_GREEN, 56, false);
    // Replaces the helper's minimum width of 0 with 140, so a short word such as "Join" still
    // gives a wide button.
    go->set_min_size({140, 56});
    // Copies id and tag, as the list does not outlive this method. join sends the id and shows the
    // tag in its message.
    go->keep(go->pressed.connect([this, id = a.id, tag = a.tag] { join(id, tag); }));
  }
}

}  // namespace game
