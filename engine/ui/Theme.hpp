#pragma once
// Default looks per element kind ("Button", "Label", ...): box styles, colours and font
// sizes by name, plus one default font size. Elements look a value up in their own
// overrides first, then in the nearest theme up the tree, then in the interface's base
// theme (Theme::standard() unless replaced).

#include "engine/core/Color.hpp"
#include "engine/ui/BoxStyle.hpp"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace eng::ui {

class Theme {
 public:
  void set_box(std::string_view kind, std::string_view name, const BoxStyle& style);
  void set_color(std::string_view kind, std::string_view name, Color color);
  void set_font_size(std::string_view kind, float size);
  void set_default_font_size(float size) { default_font_size_ = size; }

  const BoxStyle* box(std::string_view kind, std::string_view name) const;
  std::optional<Color> color(std::string_view kind, std::string_view name) const;
  std::optional<float> font_size(std::string_view kind) const;
  std::optional<float> default_font_size() const { return default_font_size_; }

  // The engine's own look: dark cards with teal accents, font size 24.
  static std::shared_ptr<Theme> standard();

 private:
  struct Kind {
    std::map<std::string, BoxStyle, std::less<>> boxes;
    std::map<std::string, Color, std::less<>> colors;
    std::optional<float> font_size;
  };
  Kind& kind(std::string_view name);
  const Kind* find(std::string_view name) const;

  std::map<std::string, Kind, std::less<>> kinds_;
  std::optional<float> default_font_size_;
};

}  // namespace eng::ui
