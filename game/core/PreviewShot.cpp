/*
 * Counts down view frames once armed, then requests the capture before the quit, skipping either
 * callback when unset.
 */
#include "game/core/PreviewShot.hpp"

#include "engine/core/Args.hpp"
#include "game/core/ViewContext.hpp"

namespace game {

void PreviewShot::arm(const ViewContext& context) {
  if (!context.args) return;
  if (auto shot = context.args->value("shot")) {
    path_ = *shot;
    frames_left_ = FRAMES;
  }
}

void PreviewShot::step(const ViewContext& context) {
  // Armed at 26, the first 25 steps return here.
  if (frames_left_ <= 0 || --frames_left_ > 0) return;
  frames_left_ = -1;
  if (path_.empty()) return;
  if (context.capture_frame) context.capture_frame(path_);
  if (context.quit) context.quit();
}

}  // namespace game
