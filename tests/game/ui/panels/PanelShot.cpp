/*
 * Composes pictures of a rig's interface over a rendered town. The constructor draws the town once
 * into a framebuffer of its own; save() copies its colour to the default framebuffer, lays the
 * interface over it and writes the image. on_every_phone() repeats a test body over two widths and
 * two languages. A PanelShot keeps a reference to its rig, so the rig must be built first and
 * outlive it.
 */
#include "tests/game/ui/panels/PanelShot.hpp"

#include <GLES3/gl3.h>
#include <gtest/gtest.h>

namespace testing_support {

PanelShot::PanelShot(PanelRig& rig, int width, int height)
    : rig_(rig), width_(width), height_(height), gl_(width, height) {
  std::string error;
  ok_ = renderer_.init({.shadow_map_size = 1024, .msaa_samples = 0}, &error);
  EXPECT_TRUE(ok_) << error;
  renderer_.set_text_engine(&rig_.text);
  town_ = build_demo_scene(world_, meshes_);
  // An early return leaves the buffer names 0, which the glDelete calls in the destructor ignore.
  if (!ok()) return;
  // The town stands still behind the panels: it is drawn once and copied under each picture.
  glGenRenderbuffers(2, town_buffers_);
  glBindRenderbuffer(GL_RENDERBUFFER, town_buffers_[0]);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width_, height_);
  glBindRenderbuffer(GL_RENDERBUFFER, town_buffers_[1]);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width_, height_);
  glGenFramebuffers(1, &town_fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, town_fbo_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, town_buffers_[0]);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, town_buffers_[1]);
  ok_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  EXPECT_TRUE(ok_) << "no framebuffer for the town";
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (ok_) renderer_.render(world_, *town_.camera, {width_, height_, town_fbo_});
}

PanelShot::~PanelShot() {
  if (!gl_.ok()) return;
  glDeleteFramebuffers(1, &town_fbo_);
  glDeleteRenderbuffers(2, town_buffers_);
}

eng::Image PanelShot::save(const std::string& name) {
  rig_.frame();
  // The scissor test clips blits as well, so one left on would cut the copied town.
  glDisable(GL_SCISSOR_TEST);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, town_fbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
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
      // A failure here ends the remaining cases too, while an ASSERT inside `shoot` leaves just
      // that callback.
      ASSERT_TRUE(shot.ok());
      shoot(rig, shot, tail);
    }
  }
}

}  // namespace testing_support
