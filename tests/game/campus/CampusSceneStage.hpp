#pragma once
// The campus view built as a screen builds it: from the packaged-model registry, in a
// scene tree, with its overlay layer in a phone-sized interface that hands the input it
// does not take to the view, the store (optional), silent sounds that remember their
// cues and a campus kit. Frames run the tree and the interface without a GPU.

#include "engine/core/Args.hpp"
#include "engine/core/Clock.hpp"
#include "engine/core/DeferredFree.hpp"
#include "engine/core/Viewport.hpp"
#include "engine/scene/Camera.hpp"
#include "engine/scene/SceneTree.hpp"
#include "engine/text/TextEngine.hpp"
#include "engine/ui/UiRoot.hpp"
#include "game/campus/CampusKit.hpp"
#include "game/campus/CampusModels.hpp"
#include "game/campus/HospitalCampus3D.hpp"
#include "game/core/AudioManager.hpp"
#include "game/core/GameState.hpp"
#include "tests/support/InputEvents.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace testing_support {

// A landscape window where the campus's stated camera views hold everything as they are.
inline constexpr eng::Vec2 kRoomyWindow{1920.f, 1080.f};

struct CampusSceneSettings {
  std::vector<std::string> args{};
  eng::Vec2 window{540.f, 960.f};  // the interface's display and the 3D picture
  bool with_state = true;
  // Changes the registry before the campus is made (leave a prefab out, ...).
  std::function<void(game::ModelRegistry&)> packaged{};
  // Fills the store before the campus is made.
  std::function<void(game::GameState&)> store{};
};

class CampusSceneStage {
 public:
  explicit CampusSceneStage(const CampusSceneSettings& s = {}) : args_(s.args) {
    eng::DisplayInfo display;
    display.width = static_cast<int>(s.window.x);
    display.height = static_cast<int>(s.window.y);
    ui_.set_display(display);
    viewport_.set_size(s.window);
    if (s.with_state) state_ = std::make_unique<game::GameState>(clock_);
    if (state_ && s.store) s.store(*state_);
    game::register_campus_models(models_);
    if (s.packaged) s.packaged(models_);
    ui_.set_text_engine(&text_);
    auto layer = std::make_unique<eng::ui::Control>();
    layer->set_name("ViewOverlay");
    layer->set_preset(eng::ui::Preset::FullRect);
    layer->set_press_mode(eng::ui::PressMode::Ignore);
    overlay_ = ui_.add_layer(std::move(layer), 0);
    ui_.set_view_input([this](const eng::InputEvent& e) {
      ++view_events;
      if (campus_) campus_->handle_input(e);
    });
    game::ViewContext ctx;
    ctx.services.state = state_.get();
    ctx.services.audio = &audio_;
    ctx.services.campus_kit = &kit_;
    ctx.services.deferred = &bin_;
    ctx.models = &models_;
    ctx.overlay = overlay_;
    ctx.ui = &ui_;
    ctx.text = &text_;
    ctx.viewport = &viewport_;
    ctx.args = &args_;
    ctx.capture_frame = [this](const std::string& path) { captures.push_back(path); };
    ctx.quit = [this] { ++quits; };
    campus_ = tree_.root().add_child(game::instantiate_model<game::HospitalCampus3D>(ctx, game::CAMPUS_SCENE_PATH));
    ui_.update_layout();
  }
  ~CampusSceneStage() {
    tree_.root().free_children();
    bin_.flush();
  }
  CampusSceneStage(const CampusSceneStage&) = delete;
  CampusSceneStage& operator=(const CampusSceneStage&) = delete;

  game::HospitalCampus3D& campus() { return *campus_; }
  game::GameState& state() { return *state_; }
  game::AudioManager& audio() { return audio_; }
  game::CampusKit& kit() { return kit_; }
  eng::ui::UiRoot& ui() { return ui_; }
  eng::TextEngine& text() { return text_; }
  eng::SceneTree& tree() { return tree_; }
  eng::DeferredFree& bin() { return bin_; }
  eng::Vec2 viewport() const { return viewport_.size(); }
  eng::Viewport& picture() { return viewport_; }

  // One frame: the view's update, then the interface's layout; what was retired goes.
  void frame(double dt = 1.0 / 60.0) {
    tree_.update(dt);
    ui_.update(dt);
    ui_.update_layout();
    ui_.end_frame();
    bin_.flush();
  }
  // Frames until the camera has glided to its targets.
  void settle() {
    for (int i = 0; i < 240; ++i) frame();
  }

  // Where a world point appears, in window pixels, through the campus camera.
  eng::Vec2 screen_of(const eng::Vec3& world) const { return campus_->view_camera()->project(world, viewport()); }

  // Input in window pixels, as the platform delivers it to the interface.
  void send(const eng::InputEvent& e) { ui_.handle_input(e); }
  // A left press at `at` that travels `travel` pixels to the right in steps and is released there.
  void mouse_press_travel(eng::Vec2 at, float travel) {
    send(mouse_button(at.x, at.y, true));
    const eng::Vec2 end = walk(at, travel, [this](eng::Vec2 p) { send(mouse_move(p.x, p.y, true)); });
    send(mouse_button(end.x, end.y, false));
  }
  // The same with one finger.
  void touch_press_travel(eng::Vec2 at, float travel, int finger = 0) {
    send(touch(eng::InputType::TouchDown, finger, at.x, at.y));
    const eng::Vec2 end = walk(at, travel, [&](eng::Vec2 p) { send(touch(eng::InputType::TouchDrag, finger, p.x, p.y)); });
    send(touch(eng::InputType::TouchUp, finger, end.x, end.y));
  }
  void mouse_tap(eng::Vec2 at) { mouse_press_travel(at, 0.f); }

  int view_events = 0;  // events the interface passed on to the view
  std::vector<std::string> captures;
  int quits = 0;

 private:
  // Moves right from `at` by `travel` pixels in steps of at most 4, calling `move` at each.
  template <class Move>
  static eng::Vec2 walk(eng::Vec2 at, float travel, Move move) {
    eng::Vec2 p = at;
    float left = travel;
    while (left > 0.f) {
      const float step = left < 4.f ? left : 4.f;
      p.x += step;
      left -= step;
      move(p);
    }
    return p;
  }

  eng::Args args_;
  eng::ManualClock clock_;
  std::unique_ptr<game::GameState> state_;
  game::AudioManager audio_{nullptr};
  game::CampusKit kit_;
  game::ModelRegistry models_;
  eng::TextEngine text_;
  eng::ui::UiRoot ui_{eng::DisplayInfo{}};
  eng::Viewport viewport_{{540.f, 960.f}};
  eng::DeferredFree bin_;
  eng::SceneTree tree_{bin_};
  eng::ui::Control* overlay_ = nullptr;
  game::HospitalCampus3D* campus_ = nullptr;
};

}  // namespace testing_support
