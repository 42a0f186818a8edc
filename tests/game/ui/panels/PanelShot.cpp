#include "tests/game/ui/panels/PanelShot.hpp"

#include <gtest/gtest.h>

namespace testing_support {

PanelShot::PanelShot(PanelRig& rig, int width, int height)
    : rig_(rig), width_(width), height_(height), gl_(width, height) {
  std::string error;
  ok_ = renderer_.init({.shadow_map_size = 1024, .msaa_samples = 0}, &error);
  EXPECT_TRUE(ok_) << error;
  renderer_.set_text_engine(&rig_.text);
  town_ = build_demo_scene(world_, meshes_);
}

eng::Image PanelShot::save(const std::string& name) {
  rig_.frame();
  renderer_.render(world_, *town_.camera, {width_, height_, 0});
  eng::Image image = gl_.overlay(*rig_.ui, rig_.text);
  UiShot::save(image, name);
  return image;
}

void on_every_phone(const std::function<void(PanelRig& rig, PanelShot& shot, const std::string& tail)>& shoot) {
  for (const int width : {1080, 864}) {
    for (const char* locale : {"tr", "en"}) {
      const std::string tail = std::string("_") + locale + "_" + std::to_string(width) + ".png";
      SCOPED_TRACE(tail);
      PanelRig rig({.locale = locale, .width = width, .with_api = false});
      PanelShot shot(rig, width, 1920);
      ASSERT_TRUE(shot.ok());
      shoot(rig, shot, tail);
    }
  }
}

}  // namespace testing_support
