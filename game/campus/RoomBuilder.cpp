/*
 * Lays out the shell and sign that the room designs share, and picks the design for a room type by
 * its name. A design calls shell first with its materials and wall height, then adds furniture
 * above the floor top and ends with sign, all in the same group.
 */
#include "game/campus/RoomDesigns.hpp"

namespace game {

void RoomBuilder::shell(const MatRef& floor, const MatRef& accent, float wall_height) const {
  const eng::Vec3 flat(0.f);
  constexpr float curb_h = 0.18f, curb_t = 0.08f, cap = 0.16f;
  kit.add_box(group, {w, FLOOR_TOP, d}, {0, FLOOR_TOP / 2, 0}, floor);
  const float curb_y = FLOOR_TOP + curb_h / 2;
  // The curbs run between the walls' inner faces and the open corner, so that no face of
  // theirs lies in a wall's outer face.
  kit.add_box(group, {w - WALL, curb_h, curb_t}, {WALL / 2, curb_y, d / 2 - curb_t / 2}, accent);
  // Shortened by the front curb's thickness too, so the curbs meet without overlapping: with d = 6
  // this one runs from z = -2.84 to 2.92, where the front curb begins.
  kit.add_box(group, {curb_t, curb_h, d - WALL - curb_t}, {w / 2 - curb_t / 2, curb_y, (WALL - curb_t) / 2}, accent);
  const float wall_y = FLOOR_TOP + wall_height / 2, cap_y = FLOOR_TOP + wall_height + cap / 2;
  kit.add_box(group, {w, wall_height, WALL}, {0, wall_y, -d / 2 + WALL / 2}, "wall_interior");
  // Starts at the back wall's inner face and runs to the front edge, so the two walls do not
  // overlap in the corner.
  kit.add_box(group, {WALL, wall_height, d - WALL}, {-w / 2 + WALL / 2, wall_y, WALL / 2}, "wall_interior");
  kit.add_box(group, {w, cap, WALL}, {0, cap_y, -d / 2 + WALL / 2}, accent, flat, false);
  kit.add_box(group, {WALL, cap, d - WALL}, {-w / 2 + WALL / 2, cap_y, WALL / 2}, accent, flat, false);
}

eng::Label3D* RoomBuilder::sign(std::string_view text, const eng::Color& color, float height,
                                float pixel_size, int font_size) const {
  return kit.make_label_3d(group, text, {0, height, back() + 0.14f}, color, pixel_size, font_size,
                           true);
}

void build_room_design(std::string_view type, const RoomBuilder& r) {
  struct Design {
    std::string_view type;
    void (*build)(const RoomBuilder&);
  };
  static constexpr Design kDesigns[] = {
      {"triage", build_triage_room},   {"er_bay", build_er_bay_room},
      {"or", build_or_room},           {"icu", build_icu_room},
      {"quarantine_cell", build_quarantine_cell_room}, {"pharmacy", build_pharmacy_room},
      {"lounge", build_lounge_room},   {"chief_office", build_chief_office_room}};
  for (const Design& d : kDesigns) {
    if (d.type == type) return d.build(r);
  }
  build_triage_room(r);
}

}  // namespace game
