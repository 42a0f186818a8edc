// Server frames of the realtime channel, as the per-frame update hands them over: the
// input is a run of frames separated by 0xFF bytes (a byte no UTF-8 text holds). The
// re-fetches that events ask for answer offline at once; what reaches the store must
// keep the store's promises.

#include "fuzz/FuzzServices.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::FuzzServices& s = fuzz::FuzzServices::shared();
  s.reset();
  s.config.offline_mode = true;
  std::size_t toasts = 0;
  eng::Connection count = s.state.toast_requested.connect([&](const std::string& text, const std::string&) {
    toasts += text.size() > 0;
  });
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  while (!rest.empty()) {
    const std::size_t cut = rest.find('\xff');
    s.ws.handle_frame(std::string(rest.substr(0, cut)));
    rest = cut == std::string_view::npos ? std::string_view{} : rest.substr(cut + 1);
  }
  fuzz::check_store(s.state);
  return toasts == SIZE_MAX ? 1 : 0;
}
