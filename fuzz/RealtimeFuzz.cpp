// Server frames of the realtime channel, as the per-frame update hands them over: the
// input is a run of frames separated by 0xFF bytes (a byte no UTF-8 text holds). The
// re-fetches that events ask for answer offline at once; what reaches the store must
// keep the store's promises, and the toasts the frames ask for go to the HUD's column,
// which must stay within its cards and its waiting line however many come.

#include "engine/ui/UiRoot.hpp"
#include "fuzz/FuzzServices.hpp"
#include "game/ui/hud/HudToastColumn.hpp"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace {

using Column = game::HudToastColumn;

void check_column(const Column& column) {
  if (column.shown_count() > Column::MAX_SHOWN || column.child_count() > Column::MAX_SHOWN ||
      column.waiting_count() > Column::MAX_WAITING) {
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::FuzzServices& s = fuzz::FuzzServices::shared();
  s.reset();
  s.config.offline_mode = true;
  eng::ui::UiRoot ui{eng::DisplayInfo{.width = 540, .height = 960}};
  Column& column = *ui.root().add(std::make_unique<Column>());
  eng::Connection toasts = s.state.toast_requested.connect(
      [&](const std::string& text, const std::string& kind) { column.show(text, kind); });
  // One frame of the loop per server frame, a tenth of a second apart.
  auto frame = [&](double dt) {
    ui.update(dt);
    ui.update_layout();
    ui.end_frame();
    check_column(column);
  };
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  while (!rest.empty()) {
    const std::size_t cut = rest.find('\xff');
    s.ws.handle_frame(std::string(rest.substr(0, cut)));
    rest = cut == std::string_view::npos ? std::string_view{} : rest.substr(cut + 1);
    frame(0.1);
  }
  fuzz::check_store(s.state);
  // Once every card has had its time the column is empty again.
  for (std::size_t round = 0; round <= Column::MAX_WAITING / Column::MAX_SHOWN + 1; ++round) {
    frame(Column::HOLD_SECONDS + Column::FADE_SECONDS + 0.01);
    frame(0.0);
  }
  if (column.shown_count() != 0 || column.waiting_count() != 0) std::abort();
  return 0;
}
