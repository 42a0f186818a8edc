/*
 * Shows a shared image in the control's rectangle, leaving the proportions and cropping to
 * fit_image. The minimum size comes from the image's pixels, so changing the image or the ignore
 * flag invalidates it; stretch, tint and corner radius are read only when placing or drawing.
 */
#include "engine/ui/ImageRect.hpp"

#include "engine/ui/DrawList.hpp"

#include <algorithm>

namespace eng::ui {

namespace {
ImageFit fit_of(Stretch s) {
  switch (s) {
    case Stretch::Scale: return ImageFit::Stretch;
    case Stretch::KeepAspectCentered: return ImageFit::Contain;
    case Stretch::KeepAspectCovered: return ImageFit::Cover;
  }
  return ImageFit::Stretch;
}
}  // namespace

ImageRect::ImageRect(std::shared_ptr<const Image> image) : image_(std::move(image)) {
  set_press_mode(PressMode::Ignore);
}

ImageRect::ImageRect(const Settings& s) : ImageRect(s.image) {
  apply_settings(s);
  stretch_ = s.stretch;
  ignore_size_ = s.ignore_image_size;
  radius_ = s.corner_radius;
}

void ImageRect::set_image(std::shared_ptr<const Image> image) {
  image_ = std::move(image);
  invalidate_min();
}

void ImageRect::set_ignore_image_size(bool ignore) {
  if (ignore_size_ == ignore) return;
  ignore_size_ = ignore;
  invalidate_min();
}

Vec2 ImageRect::compute_min_size() const {
  if (ignore_size_ || !image_ || image_->empty()) return {0, 0};
  return {static_cast<float>(image_->width), static_cast<float>(image_->height)};
}

void ImageRect::placement(Rect& dest, Rect& source) const {
  const Rect whole = image_ ? Rect{0, 0, static_cast<float>(image_->width), static_cast<float>(image_->height)}
                            : Rect{};
  fit_image(Rect{0, 0, size().x, size().y}, whole, fit_of(stretch_), dest, source);
}

void ImageRect::draw(DrawList& list, const Xform& x) const {
  if (!image_ || image_->empty()) return;
  Rect dest, source;
  placement(dest, source);
  // The fit is already settled in dest and source, so the list is told simply to stretch one onto
  // the other. The radius takes the smaller axis scale: under a scale of 2 by 1, a radius of 8
  // stays 8.
  list.add_image(x.apply(dest), image_, ImageFit::Stretch, modulate_, source,
                 radius_.scaled(std::min(x.scale.x, x.scale.y)));
}

}  // namespace eng::ui
