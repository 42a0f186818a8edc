#pragma once
// The three site kinds that show only a level badge ("KAZA LV 2", "BIO LV 3",
// "TEDARİK LV 2"): accident sites, outbreak zones and supply depots.

#include "game/world/MapMarker.hpp"

#include <string>

namespace game {

class MapLevelMarker : public MapMarker {
 public:
  eng::Label3D* badge() const { return badge_; }

 protected:
  MapLevelMarker(const Services& services, std::string name, std::string badge_prefix)
      : MapMarker(services, std::move(name)), prefix_(std::move(badge_prefix)) {}

  // The badge before any record, reading `level`.
  void add_badge(int level, float height, eng::Color color, int font_size);
  void show_record(const eng::Json& record) override;

 private:
  std::string badge_text(int level) const;

  std::string prefix_;
  eng::Label3D* badge_ = nullptr;
};

}  // namespace game
