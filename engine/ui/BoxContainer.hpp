#pragma once
// A row (HBox) or column (VBox) of children with a fixed separation. Along the main axis
// each child gets its minimum size, expanding children share the free space; when none
// expands, the alignment places the group at the start, middle or end. Across, children
// follow their size flags. Nothing gets more width than the box has: a row narrower than
// its children's minimums squeezes them (expanding ones first), a column squeezes
// children wider than itself.

#include "engine/ui/Control.hpp"
#include "engine/ui/Distribute.hpp"

namespace eng::ui {

enum class BoxAlign : std::uint8_t { Begin, Center, End };

class BoxContainer : public Control {
 public:
  struct Settings {
    std::string name{};
    float separation = 4;
    BoxAlign alignment = BoxAlign::Begin;
    Vec2 min_size{0, 0};
    SizeFlags h_size{};
    SizeFlags v_size{};
    std::optional<PressMode> press{};
    bool visible = true;
  };

  explicit BoxContainer(bool vertical);
  BoxContainer(bool vertical, const Settings& settings);
  std::string_view kind() const override { return vertical_ ? "VBox" : "HBox"; }

  void set_separation(float separation);
  float separation() const { return separation_; }
  void set_alignment(BoxAlign align);
  BoxAlign alignment() const { return align_; }
  bool vertical() const { return vertical_; }

 protected:
  Vec2 compute_min_size() const override;
  float compute_height_for(float width) const override;
  void arrange() override;

 private:
  // Working arrays kept between layouts, so that a relayout allocates nothing once they
  // have grown: one set for measuring, one for arranging.
  struct Scratch {
    std::vector<Control*> kids;
    std::vector<Slot> slots;
    std::vector<float> sizes;
    std::vector<char> flags;
  };
  void shown(std::vector<Control*>& out) const;
  // Widths of the children of a row `width` wide; returns the leading offset.
  float row_widths(const std::vector<Control*>& kids, float width, Scratch& scratch,
                   std::vector<float>& out) const;

  bool vertical_;
  float separation_ = 4;
  BoxAlign align_ = BoxAlign::Begin;
  mutable Scratch measure_;
  Scratch arrange_;
};

class VBox : public BoxContainer {
 public:
  VBox() : BoxContainer(true) {}
  explicit VBox(const Settings& settings) : BoxContainer(true, settings) {}
};

class HBox : public BoxContainer {
 public:
  HBox() : BoxContainer(false) {}
  explicit HBox(const Settings& settings) : BoxContainer(false, settings) {}
};

}  // namespace eng::ui
