/*
 * Runs the feature panels headless and lets a test drive them step by step. The constructor fills
 * one Services record with the rig's own objects, loads the demonstration state and adds the HUD
 * to a UiRoot; the lookups then search the HUD's active panel, and press() taps what they find.
 * Three kinds of time move apart here: frame() steps the interface, advance() moves the device
 * clock, and poll() takes in HTTP answers. Pressing a button therefore does not deliver its
 * answer; await_requests() has to follow.
 */
#include "tests/game/ui/panels/PanelRig.hpp"

#include "engine/ui/Button.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/PanelContainer.hpp"
#include "engine/ui/ScrollArea.hpp"
#include "game/ui/panels/FeaturePanels.hpp"
#include "tests/game/ui/UiTestTools.hpp"
#include "tests/support/NetTestTools.hpp"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace testing_support {

namespace {

std::string translation_table() {
  std::ifstream in(std::filesystem::path(QV_SOURCE_ASSETS_DIR) / "i18n/translations.json", std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

eng::Json json(std::string_view text) { return eng::parse_json(text).value_or(eng::Json()); }

// The static null outlives the call, so a miss can be returned by reference too. A hit refers into
// `list`, which must stay alive and unchanged while the result is used.
const eng::Json& by_id(const eng::Json& list, std::string_view id) {
  static const eng::Json none;
  if (const eng::JsonArray* records = list.if_array()) {
    for (const auto& r : *records) {
      if (eng::js::get_text(r, "id") == id) return r;
    }
  }
  return none;
}

// Order matters: the pointers in `services` are set before the clients and the HUD are built from
// it, and the panels are registered before the HUD receives their registry.
PanelRig::PanelRig(PanelRigOptions options) : clock(options.start_time) {
  EXPECT_TRUE(translations.load_json(translation_table()));
  config.set_locale(options.locale);
  text.set_language(options.locale);
  // Each rig is a device of its own (a guest start finds its account by the device).
  files.write_text(game::SESSION_PATH, R"({"token":"tok-panels","device_id":"dev_)" +
                                           dir.path().filename().string() + R"("})");
  config.set_api_base_url(options.server_base.empty() ? server.base_url() : options.server_base);
  services.clock = &clock;
  services.random = &random;
  services.translations = &translations;
  services.files = &files;
  services.config = &config;
  services.registry = &registry;
  services.state = &state;
  services.audio = &audio;
  services.ui_style = &style;
  if (options.with_ws) {
    ws = std::make_unique<game::WsClient>(services);
    services.ws = ws.get();
  }
  if (options.with_api) {
    api = std::make_unique<game::ApiClient>(services, &http);
    services.api = api.get();
  }
  state.load_offline_demo_state();
  game::register_feature_panels(panels);
  ui = std::make_unique<eng::ui::UiRoot>(eng::DisplayInfo{.width = options.width,
                                                          .height = options.height,
                                                          .safe_top = 60,
                                                          .safe_bottom = 40,
                                                          .mobile = true});
  ui->set_text_engine(&text);
  hud = ui->root().add(std::make_unique<game::HudOverlay>(&services, &panels));
  frame();
  // Drops what the setup itself logged, so a test reads its own notifications from an empty log.
  rec.clear();
}

PanelRig::~PanelRig() = default;

game::UiBasePanel* PanelRig::open(std::string_view name, const eng::Json& context) {
  hud->open_panel(name, context);
  frame(0.4);  // past the opening animation
  return hud->active_panel();
}

eng::ui::Control* PanelRig::find(std::string_view name) const {
  const game::UiBasePanel* p = panel();
  return p ? p->find_named(name) : nullptr;
}

// Tries a label, then a button, then a label named "text" inside the control. Otherwise it returns
// the name with a suffix, as "grant_title missing", so a failed comparison names the control.
std::string PanelRig::text_of(std::string_view name) const {
  const eng::ui::Control* c = find(name);
  if (const auto* label = dynamic_cast<const eng::ui::Label*>(c)) return label->text();
  if (const auto* button = dynamic_cast<const eng::ui::Button*>(c)) return button->text();
  if (c) {
    // A badge: its label.
    if (const auto* label = dynamic_cast<const eng::ui::Label*>(c->find("text"))) return label->text();
  }
  std::string missing(name);
  missing += " missing";
  return missing;
}

const eng::ui::Button* PanelRig::button(std::string_view name) const {
  return dynamic_cast<const eng::ui::Button*>(find(name));
}

eng::Color PanelRig::border(std::string_view name) const {
  const auto* card = dynamic_cast<const eng::ui::PanelContainer*>(find(name));
  return card ? card->style().border : eng::Color{0, 0, 0, 0};
}

void PanelRig::scroll_to_end() {
  if (auto* scroll = dynamic_cast<eng::ui::ScrollArea*>(find("body_scroll"))) scroll->set_scroll(scroll->max_scroll());
}

bool PanelRig::press(std::string_view name) {
  // Brings the layout up to date before the rectangles below are read.
  frame();
  eng::ui::Control* c = find(name);
  if (!c) return false;
  // Scroll the body until the control shows, as a finger would.
  if (auto* p = panel()) {
    if (auto* scroll = dynamic_cast<eng::ui::ScrollArea*>(p->find_named("body_scroll"))) {
      const eng::Rect area = scroll->global_rect();
      const eng::Rect r = c->global_rect();
      if (r.y < area.y || r.bottom() > area.bottom()) {
        // Puts the control's top 20 units below the top of the area. With scroll 100, area.y 300
        // and r.y 900 the new offset is 100 + 900 - 300 - 20 = 680, which moves the control up by
        // 580 to 320.
        scroll->set_scroll(scroll->scroll() + r.y - area.y - 20);
        frame();
      }
    }
  }
  const bool taken = tap(*ui, c);
  frame();
  return taken;
}

void PanelRig::poll() {
  http.poll();
  if (ws) ws->update(1.0 / 30);
}

void PanelRig::frame(double seconds) {
  // The bound is inclusive, so 0 still gives one frame and 0.05 gives two (t = 0 and 0.033). A
  // frame for 0 seconds steps the interface by 0: layout is renewed while animations stand still.
  for (double t = 0; t <= seconds; t += 1.0 / 30) {
    if (ws) ws->update(1.0 / 30);
    ui->update(seconds > 0 ? 1.0 / 30 : 0);
    ui->update_layout();
  }
  ui->end_frame();
}

void PanelRig::advance(double seconds) {
  clock.advance(seconds);
  // Two interface steps run here, t = 0 and t = 1/30, however far the clock moved.
  frame(1.0 / 30);
}

// `count` is the total since the rig was built: after waiting for 1, the next request is awaited
// with 2. The result tells whether that count was reached, not how the answers turned out.
bool PanelRig::await_requests(std::size_t count) {
  const bool done = pump_until([this] { poll(); }, [&] { return server.request_count() >= count; });
  // Let the answers of those requests arrive too (and what they asked for in turn).
  pump_for([this] { poll(); }, 0.05);
  pump_until([this] { poll(); }, [this] { return http.active_count() == 0; });
  frame();
  return done;
}

std::vector<std::string> PanelRig::calls() const {
  std::vector<std::string> out;
  for (const auto& r : server.requests()) {
    std::string target = r.target;
    // The 7 is the length of "/api/v1", so "/api/v1/quarantine/admit" becomes "/quarantine/admit".
    if (target.rfind("/api/v1", 0) == 0) target.erase(0, 7);
    out.push_back(r.method + " " + target + (r.body.empty() ? "" : " " + r.body));
  }
  return out;
}

std::vector<std::string> PanelRig::take_log() {
  std::vector<std::string> out = rec.flush();
  rec.clear();
  return out;
}

std::vector<std::string> PanelRig::toasts() {
  std::vector<std::string> out;
  for (const auto& line : rec.flush()) {
    // The 6 is the length of "toast:", so "toast:Not now:error" becomes "Not now:error".
    if (line.rfind("toast:", 0) == 0) out.push_back(line.substr(6));
  }
  return out;
}

}  // namespace testing_support
