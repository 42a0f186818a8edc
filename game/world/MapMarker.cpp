/*
 * Runs the life of a marker: the first entry into the scene draws a phase, calls the kind's build,
 * shows a record that arrived earlier and sets the first pose. From then on apply_data shows new
 * records at once, and update poses the marker while it is visible.
 */
#include "game/world/MapMarker.hpp"

#include "engine/core/Random.hpp"
#include "game/world/WorldMapStyles.hpp"

#include <numbers>

namespace game {

MapMarker::MapMarker(const Services& services, std::string name)
    : eng::Node3D(std::move(name)), style_(services.world_style), random_(services.random) {
  if (!style_) {
    own_style_ = std::make_unique<WorldStyleContext>();
    style_ = own_style_.get();
  }
  slot_ = emplace_child<eng::Node3D>("ModelSlot");
}

void MapMarker::apply_data(const eng::Json& record) {
  record_ = record;
  if (built_) show_record(record_);
}

void MapMarker::update(double dt) {
  clock_ += dt;
  if (built_ && is_visible_in_tree()) animate(clock_);
}

void MapMarker::on_enter_tree() {
  if (entered_) return;
  entered_ = true;
  if (has_phase() && random_) phase_ = random_->range_real(0.0, 2.0 * std::numbers::pi);
  // built_ stays false for an authored model, so records are stored but not shown, and update only
  // advances the clock.
  if (keeps_authored_model() && slot_->child_count() > 0) return;
  build();
  built_ = true;
  // Its own parts have no updates: the marker poses them. (An authored model may.)
  set_update_children(false);
  if (!record_.is_null()) show_record(record_);
  animate(clock_);
}

eng::Label3D* MapMarker::add_label(std::string name, std::string text, float height,
                                   eng::Color color, int font_size, float offset) {
  eng::Label3D* label =
      WorldMapStyles::make_label3d(*this, std::move(text), {0.f, height, 0.f}, color, font_size);
  label->set_name(std::move(name));
  label->offset = {0.f, offset};
  labels_.push_back(label);
  return label;
}

void MapMarker::add_hit_area(float radius, float height) {
  hit_ = WorldMapStyles::make_hitbox(*this, radius, height);
  hit_->tag = WorldMapStyles::SITE_TAG;
  hit_->subject = this;
}

void MapMarker::rebuild() {
  slot_->free_children();
  // Labels and the pick area hang on the marker itself, outside the slot, so they are released
  // separately and their old pointers dropped before build adds new ones.
  for (eng::Label3D* label : labels_) label->queue_free();
  labels_.clear();
  if (hit_) hit_->queue_free();
  hit_ = nullptr;
  build();
}

}  // namespace game
