#pragma once
// The pending emergency cases: each with its severity, story and two or three courses of
// action (chance, reward, risk, and the price when the case names one). "Decide" rolls
// the outcome at once and shows it as a stamp at the top; the decision goes to the
// server, whose own outcome replaces the local one when it comes back. Without cases in
// the store the panel shows two demonstration cases of its own.

#include "engine/core/Random.hpp"
#include "game/ui/UiBasePanel.hpp"

#include <cstdint>
#include <string>
#include <string_view>

namespace game {

class TriageDecisionPanel : public UiBasePanel {
 public:
  explicit TriageDecisionPanel(const Services* services);
  std::string_view kind() const override { return "TriageDecisionPanel"; }

  static eng::Json demo_cases();
  // The success chance of an option as a whole percentage: a fraction up to 1, else
  // already a percentage.
  static std::int64_t percent_of(const eng::Json& option);
  const eng::Json& last_outcome() const { return last_outcome_; }
  const eng::Json& demo() const { return demo_; }

 protected:
  void _on_panel_ready() override;
  void refresh_panel() override;

 private:
  struct Choice {
    std::string case_id, option_id, label, reward;
    std::int64_t percent = 0;
    eng::Json cost;  // empty: the case names no price
  };

  // ---- drawing (TriageDecisionPanelCases.cpp) ------------------------------------------
  void draw_stamp();
  void draw_case(const eng::Json& record);
  void draw_option(eng::ui::Control& parent, const std::string& case_id, const eng::Json& option, bool resolved);

  // ---- deciding ------------------------------------------------------------------------
  void decide(const Choice& choice);
  void apply_outcome(bool success, const std::string& summary);
  void mark_demo_resolved(const std::string& case_id, bool resolved);

  eng::Json demo_;
  eng::Json last_outcome_ = eng::JsonObject{};
  eng::Random own_random_;
};

}  // namespace game
