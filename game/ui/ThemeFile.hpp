#pragma once
// The packaged interface theme as a JSON document:
//   { "default_font_size": 24,
//     "kinds": { "Button": { "font_size": 22,
//                            "boxes":  { "normal": { "background": [r,g,b,a], "border": [r,g,b,a],
//                                                    "border_width": 2 or [l,t,r,b],
//                                                    "corner_radius": 12 or [tl,tr,br,bl],
//                                                    "content_margin": 10 or [l,t,r,b],
//                                                    "shadow_color": [r,g,b,a], "shadow_size": 12,
//                                                    "shadow_offset": [x,y], "draw_center": true } },
//                            "colors": { "text": [r,g,b,a] } } } }
// Values of the wrong kind read as their defaults; a document without a "kinds" object
// is not a theme.

#include "engine/ui/Theme.hpp"

#include <memory>
#include <string_view>

namespace game {

class ThemeFile {
 public:
  ThemeFile() = delete;
  static std::shared_ptr<eng::ui::Theme> parse(std::string_view text);
};

}  // namespace game
