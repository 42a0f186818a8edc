#pragma once
// The isolation ward: whether code blue is on (suppress it, or start a drill when it is
// off), the ward's hygiene and power with two maintenance actions, the ministry grant,
// and the isolation patients by risk tier with an admission. Without a ward in the store
// it runs on a demonstration ward of its own, which its actions change.

#include "game/ui/UiBasePanel.hpp"

#include <cstdint>
#include <string>
#include <string_view>

namespace game {

class QuarantineCrisisPanel : public UiBasePanel {
 public:
  explicit QuarantineCrisisPanel(const Services* services);
  std::string_view kind() const override { return "QuarantineCrisisPanel"; }

  // The panel's own ward; every opening starts from the same one.
  static eng::Json demo_ward();
  // The ward shown: the store's when it holds one, else the demonstration ward.
  const eng::Json& shown_ward() const;
  const eng::Json& demo() const { return demo_; }

 protected:
  void _on_panel_ready() override;
  void refresh_panel() override;

 private:
  // ---- cards (QuarantineCrisisPanelCards.cpp) ----------------------------------------
  void draw_status(const eng::Json& ward);
  void draw_stability(const eng::Json& ward);
  void draw_grant(const eng::Json& ward);
  void draw_patients(const eng::Json& ward);

  // ---- actions ------------------------------------------------------------------------
  void suppress();
  void drill();
  void maintain(const std::string& action);
  void claim_grant();
  void admit();
  // Sets code blue in the store (and the demonstration ward) at once.
  void set_code_blue(bool active);
  // The callback of a request: a refusal leaves the ward as the server has it.
  ApiCallback answer();

  eng::Json demo_;
};

}  // namespace game
