#pragma once
// An image in a rectangle: stretched to it, kept in proportion and centred inside it,
// or kept in proportion and covering it with what overflows cropped. Its minimum size
// is the image's own unless told to ignore it. Rounded corners cut the image's corners
// (portraits).

#include "engine/core/Image.hpp"
#include "engine/ui/Control.hpp"

#include <memory>

namespace eng::ui {

enum class Stretch : std::uint8_t { Scale, KeepAspectCentered, KeepAspectCovered };

class ImageRect : public Control {
 public:
  struct Settings {
    std::string name{};
    std::shared_ptr<const Image> image{};
    Stretch stretch = Stretch::Scale;
    bool ignore_image_size = false;
    Corners corner_radius{};
    Vec2 min_size{0, 0};
    SizeFlags h_size{};
    SizeFlags v_size{};
    std::optional<PressMode> press{};
    bool visible = true;
  };

  explicit ImageRect(std::shared_ptr<const Image> image = nullptr);
  explicit ImageRect(const Settings& settings);
  std::string_view kind() const override { return "ImageRect"; }

  void set_image(std::shared_ptr<const Image> image);
  const std::shared_ptr<const Image>& image() const { return image_; }
  void set_stretch(Stretch stretch) { stretch_ = stretch; }
  Stretch stretch() const { return stretch_; }
  void set_ignore_image_size(bool ignore);
  void set_modulate(Color c) { modulate_ = c; }
  void set_corner_radius(Corners radius) { radius_ = radius; }
  const Corners& corner_radius() const { return radius_; }

  // Where the image lands and which pixels of it show, in local units and image pixels.
  void placement(Rect& dest, Rect& source) const;

 protected:
  Vec2 compute_min_size() const override;
  void draw(DrawList& list, const Xform& x) const override;

 private:
  std::shared_ptr<const Image> image_;
  Stretch stretch_ = Stretch::Scale;
  bool ignore_size_ = false;
  Color modulate_{1, 1, 1, 1};
  Corners radius_{};
};

}  // namespace eng::ui
