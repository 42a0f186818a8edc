/*
 * Builds level pills and collect bubbles as interface controls and moves them each frame over
 * points projected from the 3D scene. A rebuild discards the old controls and creates new ones
 * from the building records; place() then positions them, and remove_bubble() can drop one bubble
 * between rebuilds. The entries hold plain pointers to controls that live in the container, which
 * in turn lives in the overlay, so the methods that change or move badges check the container's
 * reference first. Building nodes are borrowed too and must outlive the entries that place()
 * walks.
 */
#include "game/campus/CampusBadges.hpp"

#include "engine/scene/Camera.hpp"
#include "engine/text/TextCase.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/PanelContainer.hpp"
#include "engine/ui/UiRoot.hpp"
#include "game/campus/CampusSlots.hpp"

#include <cmath>
#include <cstdio>
#include <limits>

namespace game {

namespace {

constexpr float kPx = CampusBadges::UNITS_PER_PIXEL;
constexpr float kFontSize = 11.f * kPx;
constexpr float kBubbleLift = 18.f * kPx;  // bottom edge above the anchor
constexpr float kBobAmplitude = 5.f * kPx;
// Radians per second: one full bob takes 2π / 3.8, about 1.65 seconds.
constexpr double kBobRate = 3.8;

const eng::Color kPillText{0.95f, 0.98f, 1.0f};
const eng::Color kBubbleText{0.06f, 0.09f, 0.14f};

eng::BoxStyle pill_style(std::string_view type) {
  const bool quarantine = type == "quarantine";
  const eng::Color border = quarantine ? eng::Color{0.98f, 0.76f, 0.18f, 0.95f} : eng::Color{0.18f, 0.82f, 0.86f, 0.9f};
  return eng::BoxStyle::flat({0.06f, 0.11f, 0.2f, 0.84f}, border, 8.f * kPx, 2.f * kPx,
                             eng::Sides::symmetric(7.f * kPx, 2.f * kPx));
}

eng::BoxStyle bubble_style(const eng::Color& colour) {
  return eng::BoxStyle::flat(colour, {1.f, 1.f, 1.f, 0.92f}, 14.f * kPx, 2.f * kPx,
                             eng::Sides::symmetric(8.f * kPx, 4.f * kPx));
}

// A count as shown: the amount cut toward zero, kept within the 64-bit range.
long long whole(double amount) {
  constexpr double kMax = 9.2e18;
  // The cap sits just below the largest 64-bit value, about 9.223e18, so the cast stays defined.
  // Written as a negated "less than", the test also catches NaN, which would pass a plain "greater
  // or equal" check and reach the cast.
  if (!(amount < kMax)) return static_cast<long long>(kMax);
  return static_cast<long long>(amount);
}

std::string pill_text(std::string_view label, long long level) {
  // The longest 64-bit number takes 20 characters with its sign, so with " Lv." and the terminator
  // 25 of the 32 bytes are used.
  char buf[32];
  std::snprintf(buf, sizeof buf, " Lv.%lld", level);
  return std::string(label) + buf;
}

// Puts the whole amount on a second line: 12.9 reads "+12".
std::string bubble_text(const std::string& label, double amount) {
  return label + "\n+" + std::to_string(whole(amount));
}

// Keeps a control's top-left at `at` in design units (a move after layout, no relayout).
void move_to(eng::ui::Control& c, eng::Vec2 at) { c.set_translation(at); }

// Accepts null because a building without a ready resource has no bubble.
void show(eng::ui::Control* c, bool on) {
  if (c) c->set_visible(on);
}

}  // namespace

CampusBadges::CampusBadges(eng::ui::Control* overlay, CollectHandler on_collect)
    : on_collect_(std::move(on_collect)) {
  // The container reference stays empty here, and the later calls test it before doing any work.
  if (!overlay) return;
  auto box = std::make_unique<eng::ui::Control>();
  box->set_name("CampusBadges");
  box->set_preset(eng::ui::Preset::FullRect);
  box->set_press_mode(eng::ui::PressMode::Ignore);
  container_ = overlay->add(std::move(box))->ref();
}

CampusBadges::~CampusBadges() {
  if (eng::ui::Control* c = container_.get()) c->queue_free();
}

int CampusBadges::bob_phase(std::string_view id) {
  // FNV-1a: the same phase for an id on every run and platform.
  std::uint32_t h = 2166136261u;
  // The 32-bit wraparound is part of the hash, and reading unsigned bytes keeps letters outside
  // ASCII from being sign-extended. The id "a" hashes to 3826002220, which gives phase 0.
  for (unsigned char c : id) h = (h ^ c) * 16777619u;
  return static_cast<int>(h % 10u);
}

void CampusBadges::clear() {
  // Badges whose interface went first are gone already.
  if (!container_) {
    // The entries' pointers dangle once the container is gone, so they are dropped without being
    // followed.
    entries_.clear();
    return;
  }
  for (Entry& e : entries_) {
    if (e.pill) e.pill->queue_free();
    if (e.bubble) e.bubble->queue_free();
  }
  entries_.clear();
}

void CampusBadges::rebuild(std::span<const Building> buildings) {
  clear();
  eng::ui::Control* box = container_.get();
  if (!box) return;
  for (const Building& b : buildings) {
    // Both branches yield a temporary, a copy of the record or an empty value, which the reference
    // keeps alive for this pass of the loop. A building without a record thus falls back to the
    // defaults below.
    const eng::Json& record = b.record ? *b.record : eng::Json();
    const std::string type = eng::js::get_text(record, "type", "hq");
    const BuildingSlot* slot = building_slot(type);
    // A type without a slot shows its own name in Turkish capitals, where "i" becomes "İ".
    const std::string label = slot ? std::string(slot->label) : eng::upper_case(type, "tr");
    Entry e{.node = b.node, .id = b.id, .badge_height = b.badge_height, .phase = bob_phase(b.id)};

    auto* pill = box->add<eng::ui::PanelContainer>(
        {.name = "LevelPill_" + b.id, .style = pill_style(type), .press = eng::ui::PressMode::Ignore});
    pill->add<eng::ui::Label>({.name = "LevelText",
                               .text = pill_text(label, eng::js::get_int(record, "level", 1)),
                               .font_size = kFontSize,
                               .color = kPillText,
                               .align = eng::ui::HAlign::Center,
                               .press = eng::ui::PressMode::Ignore});
    e.pill = pill;

    const std::string key = eng::js::get_text(record, "ready_resource");
    const double amount = eng::js::get_real(record, "ready_amount", 0.0);
    // A bubble needs both a resource key and an amount above zero; otherwise the entry's bubble
    // pointer stays null.
    if (!key.empty() && amount > 0.0) {
      const ResourceLook look = resource_look(key);
      auto* bubble = box->add<eng::ui::Button>({.name = "CollectBubble_" + b.id,
                                                       .text = bubble_text(look.label, amount),
                                                       .font_size = kFontSize,
                                                       .focusable = false});
      const eng::BoxStyle style = bubble_style(look.color);
      for (auto state : {eng::ui::ButtonState::Normal, eng::ui::ButtonState::Hover, eng::ui::ButtonState::Pressed}) {
        bubble->set_style(state, style);
        bubble->set_text_color(state, kBubbleText);
      }
      bubble->set_cursor(eng::ui::Cursor::PointingHand);
      // The id, key and amount are captured by value, since the buildings and records belong to
      // the caller and need not outlast this call. The handler gets the uncut amount, 12.9 where
      // the bubble shows "+12". It must not be an empty function, as calling one throws.
      bubble->keep(bubble->pressed.connect([this, id = b.id, key, amount] { on_collect_(id, key, amount); }));
      e.bubble = bubble;
    }
    entries_.push_back(std::move(e));
  }
}

void CampusBadges::remove_bubble(std::string_view id) {
  if (!container_) return;
  for (Entry& e : entries_) {
    if (e.id != id || !e.bubble) continue;
    e.bubble->queue_free();
    // Without this, place() would go on moving a control queued for destruction, and
    // bubble_count() would still count it.
    e.bubble = nullptr;
    return;
  }
}

void CampusBadges::place(const eng::Camera& camera, eng::Vec2 viewport, const eng::ui::UiRoot* ui, double t) {
  if (!container_) return;
  for (Entry& e : entries_) {
    const eng::Vec3 anchor = e.node->global_position() + eng::Vec3(0.f, e.badge_height, 0.f);
    const bool seen = !camera.is_position_behind(anchor);
    show(e.pill, seen);
    show(e.bubble, seen);
    if (!seen) continue;
    const eng::Vec2 px = camera.project(anchor, viewport);
    // Without a UiRoot the projected pixels are taken as design units unchanged.
    const eng::Vec2 p = ui ? ui->to_design(px) : px;
    const eng::Vec2 pill = e.pill->size();
    // Centres the pill on the anchor: a 100 by 30 pill at (400, 300) gets its top-left at (350,
    // 285).
    move_to(*e.pill, p - pill * 0.5f);
    if (e.bubble) {
      const eng::Vec2 size = e.bubble->size();
      // The phase is added as radians, so ids with different phases bob out of step; the offset
      // runs from -10 to 10 design units.
      const float bob = static_cast<float>(std::sin(kBobRate * t + e.phase)) * kBobAmplitude;
      // Screen y grows downward, so the lift and the bubble's height are subtracted. With the
      // anchor at y 600 and a height of 50, the top rests at 514 and the bottom at 564, which is
      // 36 units above the anchor.
      move_to(*e.bubble, {p.x - size.x * 0.5f, p.y - kBubbleLift - size.y + bob});
    }
  }
}

// Switches only the container, leaving alone the flags place() sets on each badge.
void CampusBadges::set_visible(bool visible) {
  if (eng::ui::Control* c = container_.get()) c->set_visible(visible);
}

// Returns the first match; the pointer holds only until the entries are next rebuilt or cleared.
const CampusBadges::Entry* CampusBadges::find(std::string_view id) const {
  for (const Entry& e : entries_) {
    if (e.id == id) return &e;
  }
  return nullptr;
}

eng::ui::Control* CampusBadges::pill(std::string_view id) const {
  const Entry* e = find(id);
  return e ? e->pill : nullptr;
}

eng::ui::Button* CampusBadges::bubble(std::string_view id) const {
  const Entry* e = find(id);
  return e ? e->bubble : nullptr;
}

std::size_t CampusBadges::bubble_count() const {
  std::size_t n = 0;
  for (const Entry& e : entries_) n += e.bubble != nullptr;
  return n;
}

}  // namespace game
