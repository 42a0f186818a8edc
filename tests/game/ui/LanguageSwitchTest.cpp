// A change of the display language re-texts what is already on screen, at once: the
// HUD, an open panel (on the tab and scroll it had) and the boot screen with its status
// line and the dialog's message. No visible text stays in the other language.

#include "engine/ui/BoxContainer.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/ScrollArea.hpp"
#include "engine/ui/TextInput.hpp"
#include "game/boot/BootScene.hpp"
#include "game/core/GameConfig.hpp"
#include "game/main/Main.hpp"
#include "game/ui/HudOverlay.hpp"
#include "game/ui/UiBasePanel.hpp"
#include "game/ui/panels/FeaturePanels.hpp"
#include "tests/support/GameHarness.hpp"
#include "tests/support/HttpTestServer.hpp"
#include "tests/support/LanguageCheck.hpp"
#include "tests/support/StubViews.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using testing_support::texts_in_other_language;
using V = std::vector<std::string>;

namespace {

eng::ui::ScrollArea* body_scroll(game::UiBasePanel& panel) {
  return dynamic_cast<eng::ui::ScrollArea*>(panel.find_named("body_scroll"));
}

}  // namespace

TEST(LanguageSwitch, TheHudAndTheOpenPanelAreReTextedAndThePanelKeepsItsTabAndScroll) {
  testing_support::HttpTestServer server;
  testing_support::GameHarness h(server.base_url(), server.base_url() + "/ota/manifest.json", "tr");
  h.host().config().offline_mode = true;
  // A timer's label is the server's own short text, shown as sent in whatever language the
  // server speaks; what must follow the switch is every text the client writes itself.
  for (auto& timer : h.host().state().timers.as_array()) timer.as_object()["label"] = eng::js::get_text(timer, "id");
  game::PanelRegistry panels;
  game::register_feature_panels(panels);
  game::ModelRegistry models;
  models.add_type<testing_support::StubCampus>(std::string(game::CAMPUS_SCENE_PATH));
  game::Main main(game::MainSceneParts{.panels = &panels});
  game::ScreenContext ctx = h.context(nullptr);
  ctx.models = &models;
  main.open(ctx);
  h.frame();
  game::HudOverlay& hud = *main.hud();

  // The buildings panel scrolled down its list of buildings.
  hud.open_panel("build_room");
  h.run_until([] { return false; }, 0.3);  // the opening animation ends
  game::UiBasePanel* panel = hud.active_panel();
  ASSERT_TRUE(panel);
  ASSERT_GE(panel->tabs().size(), 2u);
  const std::string tab = panel->tabs()[0].id;
  panel->select_tab(tab);
  h.frame();
  body_scroll(*panel)->set_scroll(160);
  h.frame();
  const float scrolled = body_scroll(*panel)->scroll();
  ASSERT_GT(scrolled, 0.0f);
  EXPECT_EQ(texts_in_other_language(hud, "tr"), V{});

  for (const char* language : {"en", "tr"}) {
    SCOPED_TRACE(language);
    h.host().config().set_locale(language);
    h.frame();
    EXPECT_EQ(texts_in_other_language(hud, language), V{});
    game::UiBasePanel* again = hud.active_panel();
    ASSERT_TRUE(again);
    EXPECT_EQ(hud.active_panel_name(), "build_room");
    EXPECT_EQ(again->active_tab_id(), tab);
    EXPECT_FLOAT_EQ(body_scroll(*again)->scroll(), scrolled);
  }
  // Another tab stays the one shown too.
  const std::string other = hud.active_panel()->tabs()[1].id;
  hud.active_panel()->select_tab(other);
  h.frame();
  h.host().config().set_locale("en");
  h.frame();
  ASSERT_TRUE(hud.active_panel());
  EXPECT_EQ(hud.active_panel()->active_tab_id(), other);
  EXPECT_EQ(texts_in_other_language(hud, "en"), V{});
}

TEST(LanguageSwitch, TheBootScreenSaysItsStatusAndTheDialogsMessageInTheNewLanguage) {
  testing_support::HttpTestServer server;
  server.set_handler([](const httplib::Request& req, httplib::Response& res) {
    if (req.path == "/ota/manifest.json") res.set_content(R"({"pck_version":"1.0.0"})", "application/json");
  });
  testing_support::GameHarness h(server.base_url(), server.base_url() + "/ota/manifest.json", "tr");
  std::vector<std::string> changes;
  game::BootScene boot;
  game::ScreenContext ctx = h.context(&changes);
  boot.open(ctx);
  ASSERT_TRUE(h.run_until([&] { return boot.check_ended(); }));
  ASSERT_TRUE(h.tap("LoginOpenButton"));
  ASSERT_TRUE(h.tap("SubmitButton"));  // empty fields: the validation message
  const auto* status = dynamic_cast<const eng::ui::Label*>(h.ui().find_named("StatusLabel"));
  const auto* error = dynamic_cast<const eng::ui::Label*>(h.ui().find_named("ErrorLabel"));
  ASSERT_TRUE(status && error);
  EXPECT_EQ(status->text(), "Oyun güncel, hazır!");
  EXPECT_EQ(texts_in_other_language(*ctx.layer, "tr"), V{});

  ASSERT_TRUE(h.tap("LocaleButton"));
  EXPECT_EQ(status->text(), "Up to date, ready!");
  EXPECT_EQ(error->text(), "Username >=3 chars, password >=6 chars.");
  EXPECT_EQ(texts_in_other_language(*ctx.layer, "en"), V{});
}
