// The HUD over an empty 3D view (sky and ground), rendered headless at phone size and
// written to <temp>/shots/hud_*.png to be looked at: in Turkish, in English, with the
// code blue banner in the world view, and with a panel open over the backdrop.

#include "engine/render/Renderer.hpp"
#include "engine/scene/Camera.hpp"
#include "engine/scene/DirectionalLight.hpp"
#include "engine/scene/Environment.hpp"
#include "engine/scene/MeshCache.hpp"
#include "engine/scene/MeshInstance.hpp"
#include "engine/text/TextEngine.hpp"
#include "engine/ui/UiRoot.hpp"
#include "engine/ui/CardGrid.hpp"
#include "engine/ui/ImageRect.hpp"
#include "game/ui/HudOverlay.hpp"
#include "game/ui/hud/HudCodeBlueBanner.hpp"
#include "game/ui/hud/HudTopBar.hpp"
#include "tests/game/ui/HudServices.hpp"
#include "tests/game/ui/TestPanel.hpp"
#include "tests/support/UiShot.hpp"

#include <gtest/gtest.h>

namespace {

// At 960 pixels high the 1920 design units of the layout take half a pixel each, so this window is
// 1080 units wide. The sky and horizon sampling positions in the first test derive from these two
// constants.
constexpr int kHudShotWidth = 540;
constexpr int kHudShotHeight = 960;
const eng::DisplayInfo kDesktop{.width = kHudShotWidth, .height = kHudShotHeight};

// Window with the canvas, the 3D renderer, the services and a HUD with a test panel
// packaged as the quests panel.
struct HudShot : testing_support::HudServices {
  // Declaration order matters for teardown: members go in reverse, so the UI tree is destroyed
  // before the text engine it points to, the renderer before the window, and the services in the
  // base class last of all.
  eng::DisplayInfo display;
  testing_support::UiShot gl;
  eng::Renderer scene_renderer;
  eng::TextEngine text;
  eng::Node world;
  eng::MeshCache meshes;
  // Owned by the world node, as hud below is owned by the UI root; both are plain pointers for the
  // tests to use.
  eng::Camera* camera = nullptr;
  std::unique_ptr<eng::ui::UiRoot> ui;
  game::HudOverlay* hud = nullptr;

  // Builds from the bottom up: renderer and scene, then translations and language, then the UI.
  // The HUD comes last so that its first texts are already made in the requested locale. The
  // configuration and the text engine keep the language separately, so both have to be told.
  explicit HudShot(std::string_view locale, const eng::DisplayInfo& shown = kDesktop)
      : display(shown), gl(shown.width, shown.height) {
    std::string error;
    // A fatal gtest assertion cannot be used in a constructor, so a failed start is only recorded
    // here and each test asserts on gl.ok() before going on.
    EXPECT_TRUE(scene_renderer.init({.shadow_map_size = 512, .msaa_samples = 0}, &error)) << error;
    auto* env = world.emplace_child<eng::EnvironmentNode>();
    env->environment.sky.top = {0.16f, 0.34f, 0.62f};
    env->environment.sky.horizon = {0.62f, 0.74f, 0.86f};
    auto* sun = world.emplace_child<eng::DirectionalLight>();
    sun->set_rotation_degrees({-50, 30, 0});
    auto* ground = world.emplace_child<eng::MeshInstance>(
        meshes.box({400, 1, 400}), eng::Material::lit({.albedo = {0.34f, 0.42f, 0.36f}, .roughness = 0.95f}));
    // The slab is 1 unit thick, so lowering its centre by half a unit puts the upper face at y =
    // 0.
    ground->set_position({0, -0.5f, 0});
    camera = world.emplace_child<eng::Camera>();
    camera->set_position({0, 24, 40});
    camera->set_rotation_degrees({-16, 0, 0});
    camera->fov_degrees = 55;

    EXPECT_TRUE(load_packaged_translations());
    config.set_locale(locale);
    text.set_language(locale);
    panels.add_type<testing_support::TestPanel>("scenes/ui/panels/QuestsShopLeaderboardPanel");

    ui = std::make_unique<eng::ui::UiRoot>(display);
    ui->set_text_engine(&text);
    hud = ui->root().add(std::make_unique<game::HudOverlay>(&services, &panels));
  }

  // Advances the UI by simulated time in steps of a thirtieth of a second, about 15 steps for the
  // default, so animations do not depend on the speed of the machine. The 3D scene is drawn once
  // afterwards and the UI goes on top of it. A second call carries on from where the first one
  // stopped.
  eng::Image frame(double seconds = 0.5) {
    for (double t = 0; t < seconds; t += 1.0 / 30) {
      ui->update(1.0 / 30);
      ui->update_layout();
      ui->end_frame();
    }
    scene_renderer.render(world, *camera, {display.width, display.height, 0});
    return gl.overlay(*ui, text);
  }

  // The pixel under the centre of an element.
  const std::uint8_t* at(const eng::Image& img, const eng::ui::Control* c) {
    // The rectangle is in design units and the image in pixels, hence the conversion: at 540 by
    // 960 a centre at (540, 100) is read at pixel (270, 50). The element must exist, since it is
    // used without a null check, and the returned pointer is good only as long as the image is.
    const eng::Rect r = c->global_rect();
    const eng::Vec2 px = ui->to_window({r.x + r.w * 0.5f, r.y + r.h * 0.5f});
    return img.pixel(static_cast<int>(px.x), static_cast<int>(px.y));
  }
};

}  // namespace

TEST(HudScreenshot, TurkishAndEnglish) {
  for (const char* locale : {"tr", "en"}) {
    HudShot shot(locale);
    ASSERT_TRUE(shot.gl.ok());
    // The locale is a C string here, so one side is made a std::string to compare the characters
    // and not the addresses.
    shot.hud->show_toast(locale == std::string("tr") ? "Bina yükseltmesi başladı" : "Building upgrade started",
                         "success");
    const eng::Image img = shot.frame();
    testing_support::UiShot::save(img, locale == std::string("tr") ? "hud_tr.png" : "hud_en.png");
    // The 3D view shows between the rails: sky above the horizon line.
    const std::uint8_t* sky = img.pixel(kHudShotWidth / 2, kHudShotHeight / 2 - 60);
    EXPECT_GT(sky[2], sky[0]);
    // The top bar is dark navy.
    const std::uint8_t* bar = shot.at(img, shot.hud->find_named("info"));
    EXPECT_LT(bar[0], 60);
  }
}

TEST(HudScreenshot, CodeBlueBannerInTheWorldView) {
  HudShot shot("tr");
  ASSERT_TRUE(shot.gl.ok());
  shot.hud->set_active_view("world");
  // The change goes through the store and not to the banner directly, so the picture also depends
  // on the HUD following the state it was given.
  shot.state.set_code_blue(true, "drill");
  const eng::Image img = shot.frame(1.0);
  testing_support::UiShot::save(img, "hud_code_blue.png");
  const std::uint8_t* banner = shot.at(img, shot.hud->code_blue_banner());
  // Much red and little green together tell the banner from the navy bar and from the scene behind
  // it.
  EXPECT_GT(banner[0], 100);
  EXPECT_LT(banner[1], 60);
}

TEST(HudScreenshot, PanelOverTheBackdrop) {
  for (const std::string locale : {"tr", "en"}) {
    HudShot shot(locale);
    ASSERT_TRUE(shot.gl.ok());
    // Taken before the click, as the undimmed reference for the comparison at the end.
    const eng::Image before = shot.frame();
    shot.hud->top_bar()->avatar()->click();
    ASSERT_TRUE(shot.hud->active_panel());
    const eng::Image img = shot.frame(0.5);
    testing_support::UiShot::save(img, "hud_panel_" + locale + ".png");
    // Dimmed: the bottom navigation lies under the backdrop.
    const eng::Rect nav = shot.hud->find_named("nav_heroes")->global_rect();
    // Four units in from the left edge is two pixels at this size, which stays away from whatever
    // is drawn in the middle of the button. The same pixel is read in both pictures, and the
    // channel sums are compared because the exact strength of the dimming does not matter.
    const eng::Vec2 p = shot.ui->to_window({nav.x + 4, nav.y + nav.h * 0.5f});
    const std::uint8_t* lit = before.pixel(static_cast<int>(p.x), static_cast<int>(p.y));
    const std::uint8_t* dim = img.pixel(static_cast<int>(p.x), static_cast<int>(p.y));
    EXPECT_LT(dim[0] + dim[1] + dim[2], lit[0] + lit[1] + lit[2]);
  }
}

namespace {

// A panel built only from the shared pieces the feature panels use: a capitalised
// heading, a two-column card grid with portraits clipped to rounded frames, cost lines,
// wrapping buttons, a slider row, a text field and a line too long for the width.
class KitPanel : public game::UiBasePanel {
 public:
  using UiBasePanel::UiBasePanel;

 protected:
  void _on_panel_ready() override {
    configure_header(tr("", "Kahraman Doktorlar", "Hero Doctors"), tr("", "Ortak parçalar", "Shared pieces"),
                     game::UiStyle::ACCENT_GOLD);
    // The ids stay the same in both languages and only the captions change. The body below does
    // not ask which tab is active, so both tabs show the same content.
    set_tabs({{"roster", "★ " + tr("", "Kadro ve Nöbet Çizelgesi", "Roster and Duty Rota")},
              {"gacha", "✦ " + tr("", "İstihdam", "Recruit")}});
  }
  void refresh_panel() override {
    namespace ui = eng::ui;
    using S = game::UiStyle;
    // The body and footer boxes are filled below, so a refresh that comes before the panel is
    // built has to do nothing.
    if (!_is_built) return;
    // Every refresh builds the content anew; without clearing first, a second one would add
    // another grid and another footer button.
    clear_body();
    clear_footer();
    // Capitals depend on the language: Turkish writes KRİTİK with dotted capitals, English
    // CRITICAL without, so the helper is handed the translations.
    _body_vbox->add<ui::Label>({.text = S::upper(services()->translations, tr("", "kritik vakalar", "critical cases")),
                                .font_size = 24,
                                .color = S::ACCENT_RED});
    auto* grid = _body_vbox->add<ui::CardGrid>({.name = "heroes", .columns = 2});
    // One name per card, so the array and the loop count must agree. The names mix Turkish letters
    // and lengths, from one far too long for half the width down to three letters.
    const char* names[] = {"Dr. İlkay Şahin", "Başhekim Ilgaz Öztürk", "Op. Dr. Çağla Yıldırım-Karaağaçlı", "Ece"};
    for (int i = 0; i < 4; ++i) {
      auto* card = grid->add(S::make_card(S::BG_CARD, i == 0 ? S::ACCENT_GOLD : S::BORDER_SUBTLE, 16, 10, 10));
      auto* column = card->add<ui::VBox>({.separation = 6});
      auto* frame = column->add<ui::PanelContainer>(
          {.style = S::box(S::BG_NAVY, S::rarity_color(i == 0 ? "SSR" : "SR"), 16, 2, 0, 0), .clip_to_shape = true});
      // The image's own 64 by 80 size is ignored, so only the 170 unit minimum height counts.
      // Covering keeps the proportions and crops the rest: in a frame 320 wide the portrait grows
      // five times to 320 by 400 and the surplus height is cut off.
      frame->add<ui::ImageRect>({.image = portrait(i), .stretch = ui::Stretch::KeepAspectCovered,
                                 .ignore_image_size = true, .min_size = {0, 170}});
      column->add<ui::Label>({.text = names[i], .font_size = 24, .color = S::WHITE});
      // The budget differs per card, 12000, 16850, 21700 and 26550, so the cost lines do not all
      // read alike.
      column->add<ui::Label>({.text = S::format_cost_line(eng::JsonObject{{"budget", 12000 + 4850 * i}, {"medicine", 4000}}),
                              .font_size = 19,
                              .color = S::ACCENT_GOLD});
      auto* up = column->add<ui::Button>(
          {.text = tr("", "Seviye atlat, yıldız yükselt ve teçhizatı güçlendir", "Level up, raise a star and upgrade the gear"), .wrap = true, .min_size = {0, 56}});
      S::style_button(*up, S::darken(S::ACCENT_GOLD, 0.6f), S::ACCENT_GOLD, S::ACCENT_GOLD, 12, 20);
    }
    auto* row = _body_vbox->add<ui::HBox>({.separation = 12});
    row->add(S::make_slider(1, 100, 1, 20, S::ACCENT_BLUE));
    // Fixed text that matches the slider's starting value of 20; nothing here connects the two, so
    // moving the slider leaves it as it is.
    row->add<ui::Label>({.text = "x20", .font_size = 24, .color = S::ACCENT_BLUE, .align = ui::HAlign::Right, .min_size = {72, 0}});
    _body_vbox->add(S::make_text_input(tr("", "İttifaka mesaj yaz…", "Message your alliance…")));
    _body_vbox->add<ui::Label>({.text = tr("", "Acil serviste bekleyen hasta sayısı her saat artıyor; ek ekip ve yatak gerekiyor",
                                           "Patients waiting in the emergency room grow every hour; more teams and beds needed"),
                                .font_size = 22,
                                .color = S::TEXT_SECONDARY});
    auto* go = _footer_vbox->add<ui::Button>(
        {.name = "go", .text = tr("", "Tüm kahramanları göreve gönder ve nöbeti başlat", "Send every hero on duty and start the shift"),
         .wrap = true, .min_size = {0, 64}});
    S::style_button(*go, S::darken(S::ACCENT_TEAL, 0.25f), S::ACCENT_CYAN, S::WHITE, 14, 24);
  }

 private:
  // A made-up portrait: a vertical gradient with a light disc, different per card.
  static std::shared_ptr<eng::Image> portrait(int seed) {
    auto img = std::make_shared<eng::Image>();
    img->width = 64;
    img->height = 80;
    // Pixels are appended row by row, four bytes each, and must come to 64 * 80 * 4 = 20480 bytes
    // to agree with the size set above.
    for (int y = 0; y < 80; ++y) {
      for (int x = 0; x < 64; ++x) {
        const float t = static_cast<float>(y) / 79.0f;
        const bool disc = (x - 32) * (x - 32) + (y - 30) * (y - 30) < 14 * 14;
        // Blends from a at the top to b at the bottom and cuts off the fraction: red on card 3
        // starts at 0.65 * 255, stored as 165. Inside the disc all three colours are 235. The
        // blend must stay within 0 to 1 to fit a byte, which holds for red up to seed 5.
        const auto c = [&](float a, float b) { return static_cast<std::uint8_t>(disc ? 235 : (a + (b - a) * t) * 255); };
        img->rgba.insert(img->rgba.end(), {c(0.2f + 0.15f * static_cast<float>(seed), 0.1f), c(0.35f, 0.15f),
                                           c(0.6f, 0.3f), 255});
      }
    }
    return img;
  }
};

}  // namespace

TEST(HudScreenshot, PanelBuiltFromTheSharedPiecesOnANarrowPhone) {
  for (const std::string locale : {"tr", "en"}) {
    // 20:9: 864 design units across.
    HudShot shot(locale, {.width = 540, .height = 1200, .safe_top = 40, .safe_bottom = 30, .mobile = true});
    ASSERT_TRUE(shot.gl.ok());
    // The HUD keeps a pointer to this registry, so a type added after the HUD was built still
    // counts, provided it is there before the panel is opened.
    shot.panels.add_type<KitPanel>("scenes/ui/panels/HeroesGachaPanel");
    shot.hud->open_panel("heroes");
    ASSERT_TRUE(shot.hud->active_panel());
    const eng::Image img = shot.frame(0.5);
    testing_support::UiShot::save(img, "panel_kit_" + locale + ".png");
    const eng::Rect frame = shot.hud->active_panel()->find_named("frame")->global_rect();
    // Guards against long texts pushing the frame wider than the screen.
    EXPECT_LE(frame.right(), 864.0f);
  }
}

TEST(HudScreenshot, PhoneWithNotchKeepsClearOfTheInsets) {
  // 19.5:9 phone: a camera notch over the top 47 pixels, a home bar over the bottom 34.
  HudShot shot("en", {.width = 540, .height = 1170, .safe_top = 47, .safe_bottom = 34, .mobile = true});
  ASSERT_TRUE(shot.gl.ok());
  shot.hud->show_toast("Alliance help sent!", "success");
  const eng::Image img = shot.frame();
  testing_support::UiShot::save(img, "hud_notch.png");
  // The scale is worked out by hand, about 0.609 pixels per unit, so the check does not lean on
  // the UI's own conversion.
  const float px_per_unit = 1170.0f / 1920.0f;
  const eng::Rect top = shot.hud->top_bar()->global_rect();
  const eng::Rect nav = shot.hud->find_named("bottom_nav")->global_rect();
  // One pixel of slack for rounding: the bar has to start at pixel 46 or lower, about 75.5 units
  // down, and the navigation has to end by pixel 1137.
  EXPECT_GE(top.y * px_per_unit, 47 - 1);
  EXPECT_LE((nav.y + nav.h) * px_per_unit, 1170 - 34 + 1);
}
