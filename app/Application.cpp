/*
 * Brings up the window, services, text, interface and renderers in dependency order, then gives
 * the frame loop hooks that act on them. Screens are swapped in two steps: change_screen() only
 * stores the next one in pending_screen_, and open_pending_screen() installs it before the first
 * frame or at the end of a frame, so no screen is replaced while its own code runs. Captures and
 * quits asked for by a screen or the input script likewise wait until finish_frame_requests(). A
 * failure before the loop, or a failed capture, makes run() return 1.
 */
#include "app/Application.hpp"

#include "engine/platform/ImageCodec.hpp"
#include "engine/platform/ResourceFs.hpp"
#include "engine/platform/UserFiles.hpp"
#include "engine/render/FrameCapture.hpp"
#include "engine/render/FrameClear.hpp"
#include "engine/text/FontSet.hpp"
#include "game/boot/BootScene.hpp"
#include "game/campus/CampusMaterials.hpp"
#include "game/campus/CampusModels.hpp"
#include "game/core/GameConfig.hpp"
#include "game/core/GameState.hpp"
#include "game/main/Main.hpp"
#include "game/main/ViewScreen.hpp"
#include "game/ui/panels/FeaturePanels.hpp"
#include "game/world/WorldModels.hpp"

#include <algorithm>
#include <cstdio>

namespace app {

namespace {
// What shows where neither the 3D view nor the interface draws.
constexpr eng::Color kBackground{0.035f, 0.06f, 0.11f, 1.0f};

eng::CursorShape to_window_cursor(eng::ui::Cursor c) {
  switch (c) {
    case eng::ui::Cursor::PointingHand: return eng::CursorShape::PointingHand;
    case eng::ui::Cursor::IBeam: return eng::CursorShape::IBeam;
    default: return eng::CursorShape::Arrow;
  }
}
}  // namespace

Application::Application(eng::Args args) : args_(std::move(args)) {
  game::register_campus_models(models_);
  game::register_world_models(models_);
  game::register_feature_panels(panels_);
}

Application::~Application() {
  // Screens and interface first: they hold connections to the services.
  screen_.reset();
  pending_screen_.reset();
  // After the screens, which were given a raw pointer to it in their ScreenContext.
  ui_.reset();
  canvas_.reset();
}

bool Application::start() {
  const ParsedDisplayOptions screen = parse_display_options(args_);
  if (!screen.error.empty()) {
    std::fprintf(stderr, "quorvane: %s\n", screen.error.c_str());
    return false;
  }
  display_options_ = screen.options;
  eng::WindowSettings ws;
  ws.headless = args_.has("headless");
  ws.width = display_options_.width;
  ws.height = display_options_.height;

  eng::FrameLoopSettings fs;
  // Without --frames this is -1, meaning no limit; finish_frame_requests() needs the same number
  // to recognise the last frame.
  max_frames_ = args_.int_value("frames").value_or(-1);
  fs.max_frames = max_frames_;
  // A fixed step makes headless runs repeatable: 60 frames are one second of game time however
  // long they take to render.
  if (ws.headless) fs.fixed_dt = 1.0 / 60.0;
  // Headless frames otherwise come as fast as they render; a window waits for vsync.
  fs.frame_cap_hz = static_cast<double>(std::max(0LL, args_.int_value("fps").value_or(0)));
  // Made before the services because they are given a pointer to its deferred queue.
  loop_ = std::make_unique<eng::FrameLoop>(fs);

  game::ServiceSettings ss;
  ss.deferred = &loop_->deferred();
  ss.user_dir = args_.value("user-dir").value_or(
      eng::UserFiles::default_root("harrowmellin", "quorvane").string());
  ss.assets_dir = args_.value("assets").value_or(eng::ResourceFs::locate_assets(args_.program()).string());
  ss.audio = !ws.headless;
  ui_style_.install_dir = ss.assets_dir.parent_path();
  ss.ui_style = &ui_style_;
  ss.campus_kit = &campus_kit_;
  ss.world_style = &world_style_;
  host_ = std::make_unique<game::ServiceHost>(ss);
  // Said once, instead of the audio libraries' own pages of complaints.
  if (const std::string why = host_->sound_off_reason(); !why.empty()) {
    std::fprintf(stderr, "quorvane: sound is off (%s)\n", why.c_str());
  }
  campus_kit_.palette.set_resources(host_->services().resources);
  // The map's "mat_" materials are the campus palette's packaged overrides of those keys.
  world_style_.packaged_material = [this](std::string_view key) -> eng::MaterialPtr {
    const eng::ResourceFs* resources = host_->services().resources;
    // Null says there is no packaged override for the key. Only the part after the four characters
    // of the prefix names the campus material, so "mat_floor" looks up "floor".
    if (!key.starts_with("mat_") || !resources) return nullptr;
    const std::string_view campus_key = key.substr(4);
    if (!resources->exists(game::CampusMaterials::resource_path(campus_key))) return nullptr;
    return campus_kit_.palette.get_mat(campus_key);
  };

  std::string error;
  window_ = eng::Window::create(ws, &error);
  if (!window_) {
    std::fprintf(stderr, "quorvane: %s\n", error.c_str());
    return false;
  }
  canvas_ = std::make_unique<eng::CanvasRenderer>();
  if (!canvas_->init(&error)) {
    std::fprintf(stderr, "quorvane: %s\n", error.c_str());
    return false;
  }
  eng::FontSettings fonts;
  fonts.preferred_files = eng::packaged_font_files(ss.assets_dir / "fonts");
  text_ = std::make_unique<eng::TextEngine>(fonts);
  // Shaping follows the display language (Turkish casing and letter forms).
  if (auto* config = host_->services().config) {
    // The signal tells only of later changes, so the current locale is applied by hand first.
    text_->set_language(config->locale);
    locale_changed_ = config->locale_changed.connect([this](const std::string& l) { text_->set_language(l); });
  }
  ui_ = std::make_unique<eng::ui::UiRoot>(display());
  viewport_.set_size({static_cast<float>(ui_->display().width), static_cast<float>(ui_->display().height)});
  ui_->set_text_engine(text_.get());
  ui_->set_view_input([this](const eng::InputEvent& e) {
    if (screen_) screen_->view_input(e);
  });

  // Toasts asked for while the current screen has no toast display wait for one that has.
  if (auto* state = host_->services().state) {
    toast_hold_ = state->toast_requested.connect([this](const std::string& text, const std::string& kind) {
      if (screen_ && screen_->shows_toasts()) return;
      // A full queue drops its oldest toast to make room for the new one.
      if (held_toasts_.size() >= game::MAX_HELD_TOASTS) held_toasts_.erase(held_toasts_.begin());
      held_toasts_.emplace_back(text, kind);
    });
  }

  renderer_ = std::make_unique<eng::Renderer>();
  if (!renderer_->init({}, &error)) {
    std::fprintf(stderr, "quorvane: %s\n", error.c_str());
    return false;
  }
  // Text in the 3D scene draws from the canvas's glyph texture, so canvas_ must exist whenever the
  // renderer draws text.
  renderer_->set_text_engine(text_.get(), [this](eng::TextEngine& t) { return canvas_->glyph_texture(t); });

  register_screens();
  return true;
}

// Asks the window afresh each time and lays the command line's insets over the answer, so they
// survive a resize.
eng::DisplayInfo Application::display() const {
  return with_display_options(window_->display_info(), display_options_);
}

// True when no script was asked for. An unreadable file stops the run, but parse errors are only
// reported and the commands that did parse still play.
bool Application::load_input_script() {
  auto path = args_.value("input-script");
  if (!path) return true;
  auto text = eng::read_file(*path);
  if (!text) {
    std::fprintf(stderr, "quorvane: cannot read input script %s\n", path->c_str());
    return false;
  }
  auto parsed = eng::ui::parse_input_script(*text);
  for (const auto& e : parsed.errors) std::fprintf(stderr, "quorvane: %s: %s\n", path->c_str(), e.c_str());
  script_ = std::make_unique<eng::ui::InputScriptPlayer>(std::move(parsed.commands));
  return true;
}

int Application::run() {
  if (!start() || !load_input_script()) return 1;
  if (auto scene = args_.value("scene")) {
    // A scene opened on its own plays on the demonstration state, talking to no server.
    if (!change_screen(*scene)) {
      std::fprintf(stderr, "quorvane: no packaged scene %s\n", scene->c_str());
      return 1;
    }
    // Set between choosing the screen and opening it, so open() already runs in offline mode.
    if (auto* config = host_->services().config) config->offline_mode = true;
  } else if (!change_screen(game::BOOT_SCENE_PATH)) {
    return 1;
  }
  // Opened by hand so the first frame already has a screen; later ones open in end_frame().
  open_pending_screen();

  eng::FrameHooks hooks;
  hooks.events = [this] { handle_events(); };
  hooks.poll = [this] { host_->poll(); };
  hooks.update = [this](double dt) { update(dt); };
  hooks.render = [this] { render(); };
  hooks.end_frame = [this] { end_frame(); };
  loop_->run(hooks);
  return capture_ok_ ? 0 : 1;
}

void Application::handle_events() {
  events_.clear();
  window_->poll_events(events_);
  for (const auto& e : events_) {
    if (e.type == eng::InputType::Quit) {
      loop_->request_quit();
    } else if (e.type == eng::InputType::Resize) {
      ui_->set_display(display());
      viewport_.set_size({static_cast<float>(ui_->display().width), static_cast<float>(ui_->display().height)});
    } else {
      ui_->handle_input(e);
    }
  }
  if (script_) {
    // Events run before update(), so last_dt_ is the previous frame's step, or 1/60 on the first
    // frame.
    eng::ui::ScriptFrame frame = script_->step(last_dt_, *ui_);
    for (const auto& e : frame.events) ui_->handle_input(e);
    if (frame.capture_path) frame_captures_.push_back(*frame.capture_path);
    quit_after_frame_ = quit_after_frame_ || frame.quit;
  }
}

void Application::update(double dt) {
  last_dt_ = dt;
  host_->update(dt);
  if (screen_) screen_->update(dt);
  ui_->update(dt);
}

// Paints back to front: background, 3D scene, interface. A screen without a camera or scene root
// shows only the interface over the background.
void Application::render() {
  ui_->update_layout();
  ui_->draw(draw_list_);

  const int w = window_->drawable_width();
  const int h = window_->drawable_height();
  eng::clear_frame({w, h, 0}, kBackground);
  if (screen_) {
    const eng::Camera* camera = screen_->camera();
    eng::Node* scene = screen_->scene_root();
    if (camera && scene) renderer_->render(*scene, *camera, {w, h, 0});
  }
  canvas_->render(draw_list_, *text_, eng::CanvasTarget::fit_height(w, h, eng::ui::UiRoot::kDesignHeight));
  // Drawn: letting its layouts go lets a label lay its next text out into the same one.
  draw_list_.clear();

  finish_frame_requests();
  window_->swap_buffers();
  window_->set_cursor(to_window_cursor(ui_->cursor()));
  window_->set_text_input(ui_->wants_text_input());
}

// Captures read the frame before the swap leaves the back buffer undefined.
void Application::finish_frame_requests() {
  for (const auto& path : frame_captures_) capture(path);
  frame_captures_.clear();
  // The frame before quitting, whatever ends the run: the frame count, the input script,
  // a view or the window's close.
  if (quit_after_frame_) loop_->request_quit();
  // frame_index() counts from 0: with --frames=3 the frame with index 2 is the last, as 2 + 1 >=
  // 3. The quit flag becomes a request just above so that this test sees it.
  const bool last = loop_->quit_requested() || (max_frames_ >= 0 && loop_->frame_index() + 1 >= max_frames_);
  if (last) {
    if (auto path = args_.value("capture")) capture(*path);
  }
}

// Listeners hear of the frame last, after any swap of screens.
void Application::end_frame() {
  ui_->end_frame();
  open_pending_screen();
  frame_shown.emit(loop_->frame_index());
}

void Application::register_screens() {
  screens_.add_type<game::BootScene>(std::string(game::BOOT_SCENE_PATH));
  screens_.add(std::string(game::MAIN_SCENE_PATH),
               [this] { return std::make_unique<game::Main>(game::MainSceneParts{.panels = &panels_}); });
}

// A screen, or a packaged 3D view shown on its own.
bool Application::change_screen(std::string_view path) {
  // A registered screen wins over a model with the same path. An unknown path returns false and
  // leaves an earlier request standing; a second successful request in the same frame replaces the
  // first.
  auto next = screens_.instantiate(path);
  if (!next && models_.exists(path)) next = std::make_unique<game::ViewScreen>(std::string(path));
  if (!next) return false;
  pending_screen_ = std::move(next);
  return true;
}

void Application::open_pending_screen() {
  if (!pending_screen_) return;
  if (screen_layer_) screen_layer_->queue_free();
  screen_ = std::move(pending_screen_);
  viewport_.set_free_area({});  // until the new screen's interface says what it covers
  auto layer = std::make_unique<eng::ui::Control>();
  layer->set_name("Screen");
  layer->set_preset(eng::ui::Preset::FullRect);
  // The layer covers the whole display, so it must let presses through or the 3D view would get
  // none.
  layer->set_press_mode(eng::ui::PressMode::Ignore);
  screen_layer_ = ui_->add_layer(std::move(layer), 0);

  // The callbacks for changing screen, capturing and quitting only leave a request, so a screen
  // may call them from open() or the middle of its update.
  game::ScreenContext ctx;
  ctx.services = host_->services();
  ctx.ui = ui_.get();
  ctx.layer = screen_layer_;
  ctx.text = text_.get();
  ctx.change_screen = [this](std::string_view p) { return change_screen(p); };
  ctx.held_toasts = &held_toasts_;
  ctx.models = &models_;
  ctx.viewport = &viewport_;
  ctx.args = &args_;
  ctx.capture_frame = [this](const std::string& path) { frame_captures_.push_back(path); };
  ctx.quit = [this] { quit_after_frame_ = true; };
  screen_->open(ctx);
}

// One failed write stays in capture_ok_ and turns the exit code to 1, even when later captures
// succeed. The line on stdout appears only after a successful write.
void Application::capture(const std::string& path) {
  const bool ok = eng::write_png(path, eng::read_frame(*window_));
  capture_ok_ = capture_ok_ && ok;
  if (ok) std::printf("SCREENSHOT_SAVED:%s\n", path.c_str());
}

}  // namespace app
