#pragma once
// Three reward features behind three tabs. "quests": chapter and daily quests with
// progress bars and a claim button; "shop": the VIP card, the shop's items with their
// prices and the bag's items with a use button; "ranks": players or alliances by power.
//
// The real lists are shown where the store or the server has them (the store's quests,
// bag and VIP record, the shop from fetch_shop, the rankings from fetch_leaderboards);
// the panel's own rows stand in when there are none. A quest claims once; a purchase the
// store cannot pay for is refused with a toast and sends nothing.

#include "game/ui/UiBasePanel.hpp"

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class QuestsShopLeaderboardPanel : public UiBasePanel {
 public:
  struct Quest {
    std::string id, category, title, rewards;
    std::int64_t progress = 0, target = 1;
    bool claimed = false;
    bool from_store = false;
    bool done() const { return progress >= target; }
  };
  struct ShopItem {
    std::string id, item_id, icon, name, description, price_resource;
    double price = 0;
  };
  struct BagItem {
    std::string id, icon, name, category;
    std::int64_t quantity = 0;
  };
  struct Rank {
    std::int64_t rank = 0;
    std::string name, tag;
    double power = 0;
    bool own = false;
  };

  explicit QuestsShopLeaderboardPanel(const Services* services);
  std::string_view kind() const override { return "QuestsShopLeaderboardPanel"; }

  std::vector<Quest> quests() const;
  std::vector<ShopItem> shop_items() const;
  std::vector<BagItem> bag_items() const;
  std::vector<Rank> ranks() const;
  const std::string& ranking_mode() const { return _mode; }
  static eng::Color rank_color(std::int64_t rank);
  // Item names and descriptions by item id ("speedup_5m"), in the display language when
  // the table knows the item, else as the record has them.
  std::string item_name(std::string_view item_id, std::string_view fallback) const;
  static std::string item_key(std::string_view prefix, std::string_view item_id);

 protected:
  void _on_panel_ready() override;
  void _on_tab_changed(const std::string& tab_id) override;
  void _on_context_set(const eng::Json& context) override;
  void refresh_panel() override;

 private:
  // ---- quests (QuestsShopLeaderboardPanel.cpp) -------------------------------------------
  void draw_quests();
  void draw_quest(const Quest& q);
  void claim(const Quest& q);
  // ---- shop and bag (QuestsShopLeaderboardPanelShop.cpp) --------------------------------
  void draw_shop();
  void draw_vip();
  void draw_shop_item(const ShopItem& item);
  void draw_bag_item(const BagItem& item);
  void buy(const ShopItem& item);
  void use(const BagItem& item);
  // ---- rankings (QuestsShopLeaderboardPanelRanks.cpp) -----------------------------------
  void draw_ranks();
  void set_mode(const std::string& mode);
  // The shown tab's list from the server.
  void fetch_shown();
  // A section's heading line in the body.
  void add_heading(const std::string& name, std::string text, eng::Color colour);

  std::vector<Quest> _quest_rows;
  // Store quests whose claim was sent: claimed once only.
  std::set<std::string, std::less<>> _claiming;
  std::string _mode = "players";
};

}  // namespace game
