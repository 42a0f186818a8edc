// The shop tab: the VIP card, the shop's items with their prices, and the bag.
#include "game/ui/panels/QuestsShopLeaderboardPanel.hpp"

#include <algorithm>

namespace game {

namespace ui = eng::ui;
namespace js = eng::js;

namespace {

// Maps a record's category to an emoji, with the gift for an empty or unknown one. The views
// returned are of string literals, so they stay valid after the temporary category string a caller
// passes in is gone.
std::string_view icon_of(std::string_view category) {
  if (category == "speedup") return "⏩";
  if (category == "gacha") return "🎟";
  if (category == "shield") return "🛡";
  if (category == "resource") return "📦";
  return "🎁";
}

// Puts value in place of the first "%s" only: "%s used!" with "Bag" gives "Bag used!". A text
// without the placeholder gets the value appended after a space, so a translation that lacks it
// still names the item.
std::string filled(std::string text, std::string_view value) {
  const auto at = text.find("%s");
  return at == std::string::npos ? text + " " + std::string(value) : text.replace(at, 2, value);
}

}  // namespace

// ---- values -----------------------------------------------------------------------------------

std::vector<QuestsShopLeaderboardPanel::ShopItem> QuestsShopLeaderboardPanel::shop_items() const {
  // Two ids are kept apart below: id names the shop's entry and is what buy() sends, while item_id
  // names the item being sold and selects its translated name and description.
  const eng::JsonArray& stored = state_array("shop_items").get_array();
  std::vector<ShopItem> out;
  for (const auto& record : stored) {
    if (!record.is_object()) continue;
    ShopItem item;
    item.id = UiStyle::pick_string(record, {"id", "shopItemId"});
    // A record that names no separate item uses its own id for the text lookups as well.
    item.item_id = UiStyle::pick_string(record, {"itemId", "item_id"}, item.id);
    item.icon = std::string(icon_of(UiStyle::pick_string(record, {"category"})));
    item.name = item_name(item.item_id, UiStyle::pick_string(record, {"name"}, item.id));
    const std::string about = UiStyle::pick_string(record, {"description"});
    // The record's description is passed for both languages, so it is shown whichever one is
    // active when the table has no text under the item's key.
    item.description = tr(item_key("SHOP_DESC_", item.item_id), about, about);
    item.price_resource = UiStyle::pick_string(record, {"priceType", "price_type"}, "zodazev");
    // A record without an amount is priced at 0, in the resource chosen above.
    item.price = UiStyle::pick_real(record, {"priceAmount", "price"}, 0);
    // An entry without an id is dropped, since buy() would have nothing to name in its request.
    // The test runs before the move, while item still holds its strings.
    if (!item.id.empty()) out.push_back(std::move(item));
  }
  // The built-in items appear whenever no usable record was found, even if a game state exists.
  // bag_items() is stricter and shows its own rows only without a game state.
  if (!out.empty()) return out;
  return {
      {"shop_speedup_5m", "speedup_5m", "⏩", "5 dk Hızlandırıcı", "İnşaat veya araştırma süresini 5 dakika kısaltır.",
       "zodazev", 30},
      {"shop_speedup_1h", "speedup_1h", "⏱", "1 Saat Hızlandırıcı", "İnşaat veya eğitim süresini 1 saat kısaltır.",
       "zodazev", 120},
      {"shop_gacha_1", "gacha_ticket", "🎟", "Elit İstihdam Bileti", "Bir doktor için tek istihdam çekilişi.", "zodazev",
       150},
      {"shop_shield_8h", "shield_8h", "🛡", "8s Kampüs Kalkanı", "Hastaneyi 8 saat boyunca saldırılara karşı korur.",
       "zodazev", 200},
      {"shop_res_pack", "pack_budget", "📦", "Acil Bütçe Paketi", "Anında 25.000 bütçe ve 8.000 ilaç verir.", "zodazev",
       180},
  };
}

// Reads the store's bag into rows that can be drawn and used. The item's id is preferred over the
// record's plain "id", because the name lookup and use() both work with it.
std::vector<QuestsShopLeaderboardPanel::BagItem> QuestsShopLeaderboardPanel::bag_items() const {
  std::vector<BagItem> out;
  for (const auto& record : state_array("bag").get_array()) {
    if (!record.is_object()) continue;
    BagItem item;
    item.id = UiStyle::pick_string(record, {"itemId", "item_id", "id"});
    item.category = UiStyle::pick_string(record, {"category"});
    item.icon = std::string(icon_of(item.category));
    item.name = item_name(item.id, UiStyle::pick_string(record, {"name"}, item.id));
    item.quantity = UiStyle::pick_int(record, {"quantity", "qty"}, 0);
    // Used-up stacks are left out: a quantity that is missing, 0 or negative gives no row.
    if (!item.id.empty() && item.quantity > 0) out.push_back(std::move(item));
  }
  // With a game state, an empty result means the bag really is empty, and draw_shop() says so in a
  // note. The rows below are only for a panel that runs without one.
  if (!out.empty() || get_game_state()) return out;
  return {{"speedup_5m", "⏩", "5 dk Hızlandırıcı", "speedup", 12},
          {"gacha_ticket", "🎟", "İstihdam Bileti", "gacha", 5},
          {"shield_8h", "🛡", "8s Kampüs Kalkanı", "shield", 2}};
}

// ---- drawing ----------------------------------------------------------------------------------

void QuestsShopLeaderboardPanel::draw_shop() {
  // Cards are appended to the body in call order, so this sequence is the layout from top to
  // bottom: VIP card, shop, bag.
  draw_vip();
  add_heading("heading_store", "🛒 " + tr("SHOP_STORE", "Komuta Dükkanı", "Command Store"), UiStyle::ACCENT_CYAN);
  for (const ShopItem& item : shop_items()) draw_shop_item(item);
  add_heading("heading_bag", "🎒 " + tr("SHOP_BAG", "Çanta", "Bag"), UiStyle::ACCENT_GREEN);
  // The list is built once and kept, because it is needed both for the empty check and for the
  // loop.
  const std::vector<BagItem> bag = bag_items();
  if (bag.empty()) {
    _body_vbox->add(UiStyle::make_empty_note(tr("SHOP_BAG_EMPTY", "Çanta boş.", "The bag is empty.")))
        ->set_name("bag_empty");
  }
  for (const BagItem& item : bag) draw_bag_item(item);
}

void QuestsShopLeaderboardPanel::draw_vip() {
  auto* card = _body_vbox->add(UiStyle::make_card({0.2f, 0.14f, 0.04f, 0.96f}, UiStyle::ACCENT_GOLD, 16, 16, 14));
  card->set_name("vip");
  auto* column = card->add<ui::VBox>({.name = "column", .separation = 8});
  // The store's VIP record when it has one; else the panel's own card.
  const eng::Json& vip = state_dict("vip_info");
  // These three values belong together: 120 of 300 points is a ratio of 0.4. They stay in place as
  // a set unless the store's record has a numeric level.
  std::string label = "👑 " + tr("SHOP_VIP", "VIP Seviyesi 2", "VIP Level 2");
  std::string value = "120 / 300";
  double ratio = 0.4;
  // The level decides whether the record is used at all. Points without a numeric level are
  // ignored, so real points are never mixed with the built-in label.
  if (const eng::Json* level = UiStyle::pick(vip, {"vipLevel", "vip_level"}); level && level->is_number()) {
    // Negative points are raised to 0, which keeps the bar's ratio from going below zero.
    const std::int64_t points = std::max<std::int64_t>(UiStyle::pick_int(vip, {"vipPoints", "vip_points"}, 0), 0);
    const std::int64_t next = UiStyle::pick_int(vip, {"nextLevelPoints", "next_level_points"}, 0);
    label = "👑 " + tr("SHOP_VIP_LEVEL", "VIP Seviyesi", "VIP Level") + " " + std::to_string(js::to_int(*level));
    value = next > 0 ? UiStyle::fmt_whole(static_cast<double>(points)) + " / " + UiStyle::fmt_whole(static_cast<double>(next))
                     : UiStyle::fmt_whole(static_cast<double>(points));
    // With 150 points and 600 for the next level the ratio is 0.25. A next value that is missing
    // or 0 would mean dividing by zero, so then the text shows the points alone and the bar is
    // full.
    ratio = next > 0 ? static_cast<double>(points) / static_cast<double>(next) : 1.0;
  }
  auto* bar = column->add(UiStyle::make_kv_bar(label, value, ratio, UiStyle::ACCENT_GOLD));
  bar->set_name("vip_bar");
  column->add<ui::Label>({.name = "vip_perks",
                          .text = localized("+%10 İnşaat Hızı  •  +%10 Bütçe Geliri  •  Günlük Hediye",
                                            "+10% Build Speed  •  +10% Budget Income  •  Daily Gift"),
                          .font_size = 19,
                          .color = UiStyle::TEXT_SECONDARY,
                          .wrap = true});
}

void QuestsShopLeaderboardPanel::draw_shop_item(const ShopItem& item) {
  // The price becomes a one-entry object of resource and amount, the same form buy() passes to
  // afford(). Here missing() is asked for the shortfall, and an empty answer means the item can be
  // paid for.
  const eng::Json price = eng::JsonObject{{item.price_resource, item.price}};
  const bool payable = missing(price).get_object().empty();
  auto* card = _body_vbox->add(UiStyle::make_card(UiStyle::BG_CARD, UiStyle::BORDER_SUBTLE, 16, 14, 12));
  card->set_name("shop_" + item.id);
  auto* row = card->add<ui::HBox>({.name = "row", .separation = 14});
  auto* icon = row->add(UiStyle::make_badge(item.icon, UiStyle::BG_NAVY, UiStyle::BORDER_TEAL, UiStyle::WHITE, 30));
  icon->set_name("icon");
  icon->set_min_size({72, 72});
  icon->set_v_size(ui::SizeFlags::center());
  auto* info = row->add<ui::VBox>({.name = "info", .separation = 4, .h_size = ui::SizeFlags::expand_fill()});
  info->add<ui::Label>({.name = "item_name", .text = item.name, .font_size = 23, .wrap = true});
  // The label is left out when there is no description, so that no blank line takes up room in the
  // column.
  if (!item.description.empty()) {
    info->add<ui::Label>(
        {.name = "item_about", .text = item.description, .font_size = 18, .color = UiStyle::TEXT_SECONDARY, .wrap = true});
  }
  auto* b = row->add<ui::Button>({.name = "buy_" + item.id,
                                  .text = std::string(UiStyle::res_emoji(item.price_resource)) + " " +
                                          UiStyle::fmt_compact(item.price),
                                  .min_size = {150, 60},
                                  .v_size = ui::SizeFlags::center()});
  // A price the store cannot pay shows in red; pressing it explains what is missing.
  UiStyle::style_button(*b, UiStyle::darken(UiStyle::ACCENT_GOLD, 0.55f), payable ? UiStyle::ACCENT_GOLD : UiStyle::ACCENT_RED,
                        payable ? UiStyle::TEXT_PRIMARY : UiStyle::ACCENT_RED, 12, 22);
  // The handler holds a copy of the item, because the list draw_shop() loops over is a temporary
  // that ends with the drawing. The button is left enabled at every price, since buy() does the
  // refusing.
  b->keep(b->pressed.connect([this, item] { buy(item); }));
}

void QuestsShopLeaderboardPanel::draw_bag_item(const BagItem& item) {
  auto* card = _body_vbox->add(UiStyle::make_card(UiStyle::BG_CARD_ALT, UiStyle::BORDER_SUBTLE, 16, 14, 10));
  card->set_name("bag_" + item.id);
  auto* row = card->add<ui::HBox>({.name = "row", .separation = 12});
  row->add<ui::Label>({.name = "bag_label",
                       .text = item.icon + "  " + item.name + "  (x" + std::to_string(item.quantity) + ")",
                       .font_size = 21,
                       .wrap = true,
                       .h_size = ui::SizeFlags::expand_fill()});
  // Tickets are spent by recruiting, not used from the bag.
  const bool ticket = item.category == "gacha";
  // Disabling the button is what keeps tickets from being used here; use() itself does not look at
  // the category.
  auto* b = row->add<ui::Button>({.name = "use_" + item.id,
                                  .text = ticket ? tr("SHOP_TICKET_HINT", "İstihdamda", "For recruiting")
                                                 : tr("BTN_USE", "Kullan", "Use"),
                                  .disabled = ticket,
                                  .min_size = {150, 52},
                                  .v_size = ui::SizeFlags::center()});
  UiStyle::style_button(*b, UiStyle::darken(UiStyle::ACCENT_GREEN, 0.6f), UiStyle::ACCENT_GREEN, UiStyle::TEXT_PRIMARY, 12,
                        20);
  // The item is copied for the same reason as in draw_shop_item(): the bag list is local to
  // draw_shop().
  b->keep(b->pressed.connect([this, item] { use(item); }));
}

// ---- actions ----------------------------------------------------------------------------------

void QuestsShopLeaderboardPanel::buy(const ShopItem& item) {
  // Affordability is checked again at the press, since the store may have changed after the button
  // was coloured. On refusal the method ends before the sound and the request.
  if (!afford(eng::JsonObject{{item.price_resource, item.price}})) return;
  play_sfx("collect");
  // Each press asks for one unit, by the shop entry's id and not by item_id.
  act([&](ApiClient& api, ApiCallback answer) { api.buy_shop_item(item.id, 1, std::move(answer)); },
      filled(tr("SHOP_BOUGHT", "%s satın alındı!", "%s purchased!"), item.name));
}

void QuestsShopLeaderboardPanel::use(const BagItem& item) {
  play_sfx("click");
  // One unit is used per press. The empty braces fill the slot for a follow-up callback, which is
  // not needed here, so that the toast kind "info" can be given after it.
  act([&](ApiClient& api, ApiCallback answer) { api.use_bag_item(item.id, 1, std::move(answer)); },
      filled(tr("SHOP_USED", "%s kullanıldı!", "%s used!"), item.name), {}, "info");
}

}  // namespace game
