/*
 * Draws a level badge whose first text show_record later replaces with the record's level, doing
 * nothing while add_badge has not yet made the label.
 */
#include "game/world/MapLevelMarker.hpp"

#include "game/world/MapRecord.hpp"

namespace game {

void MapLevelMarker::add_badge(int level, float height, eng::Color color, int font_size) {
  badge_ = add_label("Badge", badge_text(level), height, color, font_size);
}

void MapLevelMarker::show_record(const eng::Json& record) {
  if (badge_) badge_->text = badge_text(MapRecord::level(record, 1));
}

std::string MapLevelMarker::badge_text(int level) const {
  return prefix_ + " LV " + std::to_string(level);
}

}  // namespace game
