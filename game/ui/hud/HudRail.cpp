/*
 * Builds a column of shortcut slots from a list of items and keeps each slot's badge up to date.
 * The two static lists supply ready items, and the constructor turns each into a slot holding a
 * button and, if it has text, a badge. Later calls reach these controls again by node path, so the
 * names built from the item id are what ties the methods together. A press leaves through the
 * item_pressed signal carrying that id.
 */
#include "game/ui/hud/HudRail.hpp"

#include "engine/ui/PanelContainer.hpp"
#include "game/ui/UiStyle.hpp"

namespace game {

namespace ui = eng::ui;

// The badge strings are fixed starting texts, such as "2" for quests; they stay until set_badge
// replaces them.
std::vector<HudRailItem> HudRail::left_items(const eng::Translations* t) {
  return {
      {"quests", "✓", UiStyle::tr_text(t, "TAB_QUESTS", "Görev", "Quests"), UiStyle::ACCENT_GOLD, "2"},
      {"build", "🏗", UiStyle::tr_text(t, "HUD_BUILD_QUEUE", "İnşaat", "Build"), UiStyle::ACCENT_TEAL, ""},
      {"fleet", "🚑", UiStyle::tr_text(t, "PANEL_SHORT_FLEET", "Filo", "Fleet"), UiStyle::ACCENT_BLUE, ""},
      {"research", "◈", UiStyle::tr_text(t, "HUD_RESEARCH_QUEUE", "AR-GE", "Tech"), UiStyle::ACCENT_PURPLE, ""},
  };
}

std::vector<HudRailItem> HudRail::right_items(const eng::Translations* t) {
  return {
      // In the player's language like the rest of the HUD, so no English screen carries them.
      {"triage", "🩺", UiStyle::tr_text(t, "HUD_RAIL_TRIAGE", "Triyaj", "Triage"), UiStyle::ACCENT_ORANGE, "2"},
      {"quarantine", "☣", UiStyle::tr_text(t, "HUD_RAIL_QUARANTINE", "Karantina", "Quarantine"), UiStyle::ACCENT_RED, "!"},
      {"interior", "⊞", UiStyle::tr_text(t, "HUD_RAIL_INTERIOR", "İç Mekan", "Interior"), UiStyle::ACCENT_CYAN, ""},
      {"help", "🤝", UiStyle::tr_text(t, "HUD_ALLIANCE_HELP", "Yardım", "Help"), UiStyle::ACCENT_GREEN, "3"},
  };
}

HudRail::HudRail(std::string name, const std::vector<HudRailItem>& items, const Services* services)
    : services_(services) {
  set_name(std::move(name));
  set_separation(12);
  set_press_mode(ui::PressMode::Ignore);
  for (const auto& item : items) {
    // The slot reserves the item's size in the column, while button and badge lie inside it as
    // siblings, so the badge can overhang the button. Its name is the key that set_badge,
    // badge_text and button search for, hence ids must be unique within a rail.
    auto* slot = add<ui::Control>({.name = "slot_" + item.id,
                                   .min_size = ITEM_SIZE,
                                   .h_size = ui::SizeFlags::begin(),
                                   .press = ui::PressMode::Ignore});
    auto* b = slot->add<ui::Button>({.name = "rail_" + item.id, .focusable = false});
    b->set_preset(ui::Preset::FullRect);
    UiStyle::style_button(*b, UiStyle::with_alpha(UiStyle::darken(item.accent, 0.78f), 0.94f),
                          UiStyle::with_alpha(item.accent, 0.85f), UiStyle::WHITE, 18, 16);

    // The face covers the whole button, so it ignores presses to let them reach the button
    // beneath.
    auto* column = b->add<ui::VBox>(
        {.name = "face", .separation = 0, .alignment = ui::BoxAlign::Center, .press = ui::PressMode::Ignore});
    column->set_preset(ui::Preset::FullRect);
    column->add<ui::Label>(
        {.name = "icon", .text = item.icon, .font_size = 36, .color = item.accent, .align = ui::HAlign::Center});
    column->add<ui::Label>(
        {.name = "caption", .text = item.caption, .font_size = 17, .color = UiStyle::WHITE, .align = ui::HAlign::Center});

    // Runs after the button is added, which makes the badge a later child of the slot.
    set_badge(item.id, item.badge);
    // The handler outlives this loop and the caller's item list, so it captures its own copy of
    // the id.
    const std::string id = item.id;
    b->keep(b->pressed.connect([this, id] {
      UiStyle::play_sfx(services_, "click");
      item_pressed.emit(id);
    }));
  }
}

// Creates the badge on the first non-empty text and reuses it afterwards. An empty text only hides
// it, and an unknown id does nothing.
void HudRail::set_badge(const std::string& id, const std::string& text) {
  ui::Control* slot = find("slot_" + id);
  if (!slot) return;
  auto* badge = dynamic_cast<ui::PanelContainer*>(slot->find("badge"));
  if (!badge && !text.empty()) {
    badge = slot->add(UiStyle::make_badge(text, UiStyle::ACCENT_RED, UiStyle::WHITE.with_alpha(0.9f), UiStyle::WHITE, 17));
    badge->set_name("badge");
    // Places the badge 56 units into the 88 wide slot and 4 above its top edge.
    badge->set_offsets({56, -4, 56, -4});
    badge->set_press_mode(ui::PressMode::Ignore);
  }
  if (!badge) return;
  badge->set_visible(!text.empty());
  // An empty text leaves the label's old string in place; badge_text therefore checks visibility
  // before it reads the label.
  if (auto* label = dynamic_cast<ui::Label*>(badge->find("text")); label && !text.empty()) label->set_text(text);
}

std::string HudRail::badge_text(const std::string& id) const {
  const ui::Control* badge = find("slot_" + id + "/badge");
  if (!badge || !badge->visible()) return {};
  const auto* label = dynamic_cast<const ui::Label*>(badge->find("text"));
  return label ? label->text() : std::string();
}

ui::Button* HudRail::button(const std::string& id) const {
  // Yields null for an unknown id, because the cast of a null search result is null.
  return dynamic_cast<ui::Button*>(find("slot_" + id + "/rail_" + id));
}

}  // namespace game
