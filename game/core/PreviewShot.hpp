#pragma once
// The "--shot=PATH" preview of a 3D view opened on its own: the view waits FRAMES frames
// for its picture to settle, then saves that frame as a PNG at PATH and ends the run
// (whether or not the capture worked). With an empty path the count runs out and nothing
// happens; without the option nothing ever does.

#include <string>

namespace game {

struct ViewContext;

class PreviewShot {
 public:
  static constexpr int FRAMES = 26;

  // Takes the path from the context's "--shot=" argument; a later one wins.
  void arm(const ViewContext& context);
  // One frame of the count; asks the context for the capture and the quit on the last.
  void step(const ViewContext& context);

  // Frames left before the capture; -1 for none.
  int frames_left() const { return frames_left_; }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  int frames_left_ = -1;
};

}  // namespace game
