#pragma once
// The medical technology tree: three branches (clinical, operations, research and
// development), one tab each, every branch a chain of three nodes each needing the one
// above it. A node shows its level out of five, its effect, its price and time, and a
// button to start it, to speed up the research that runs, or the mark that it is done.
//
// Levels, prices and the running research come from the store's research record when it
// has them (the server's word), else from the panel's own tree. A node whose
// prerequisite has no level yet is locked; a start the store cannot pay for, or one
// while another research runs on the server, is refused with a toast and sends nothing.

#include "game/ui/UiBasePanel.hpp"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class ResearchPanel : public UiBasePanel {
 public:
  struct Price {
    std::string_view resource;
    double amount = 0;
  };
  struct TechNode {
    std::string_view id, name_key;
    std::int64_t lvl;             // shown while the store has no level for it
    std::string_view req;         // empty: none
    std::string_view buff_tr, buff_en;
    std::array<Price, 2> cost;    // in the order shown
    std::int64_t time_s;
  };
  struct Branch {
    std::string_view id;
    std::array<TechNode, 3> nodes;  // in chain order
  };
  static const std::array<Branch, 3> TECH_TREE;
  static constexpr std::int64_t MAX_LEVEL = 5;
  static eng::Color branch_color(std::string_view branch);

  // One node as drawn.
  struct NodeView {
    std::int64_t level = 0;
    bool met = true;
    bool running = false;
    bool server_running = false;  // the store's running research, with its end stamp
    eng::Json ends_at;
    eng::Json cost;
    std::int64_t seconds = 0;
  };
  NodeView view_of(const TechNode& node) const;
  // The store's level for a research id, else the fallback.
  std::int64_t level_of(std::string_view id, std::int64_t fallback) const;
  // The research the store says is running (empty id: none) with its end stamp.
  struct Active {
    std::string id;
    eng::Json ends_at;
  };
  Active server_active() const;
  // The store's running research while it is not yet past its end; empty when none.
  std::string server_running() const;
  const std::string& running_id() const { return _running_id; }

  explicit ResearchPanel(const Services* services);
  std::string_view kind() const override { return "ResearchPanel"; }

 protected:
  void _on_panel_ready() override;
  void refresh_panel() override;

 private:
  void draw_node(const TechNode& node, const NodeView& v, eng::Color colour);
  void start(const TechNode& node, const eng::Json& cost);
  void speed_up(const TechNode& node, bool on_server);
  std::string node_name(const TechNode& node) const;
  const eng::Json* store_item(std::string_view id) const;

  std::string _running_id;
  // Server research past its end, for which a fresh state was asked once.
  std::vector<std::string> _asked;
};

}  // namespace game
