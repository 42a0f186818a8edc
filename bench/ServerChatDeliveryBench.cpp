// A chat message from one player to another through the reference server on loopback:
// the wall time from the sender's send to the message in the receiver's store, whose open
// chat panel redraws on it. Both clients run their frames as the game does (network poll,
// services, interface), the receiver over its realtime channel. Reports the median, the
// 99th percentile and the slowest delivery in milliseconds.

#include "engine/core/Json.hpp"
#include "game/core/ApiClient.hpp"
#include "game/core/GameState.hpp"
#include "game/core/WsClient.hpp"
#include "tests/server/support/ServerHarness.hpp"
#include "tests/support/GameHarness.hpp"
#include "tests/support/TempDir.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kGiveUp = std::chrono::seconds(5);

bool sign_in(testing_support::GameHarness& client, const std::string& name) {
  bool done = false;
  bool ok = false;
  client.host().api().guest_login(name, [&](bool good, const eng::Json&, const std::string&) {
    done = true;
    ok = good;
  });
  return client.run_until([&] { return done; }) && ok;
}

bool realtime(testing_support::GameHarness& client) {
  const game::WsClient* ws = client.host().services().ws;
  return ws && ws->is_ws_connected();
}

// Looks from the newest message back, where a fresh one lands.
bool holds(const game::GameState& state, const std::string& text) {
  const eng::JsonArray* list = eng::js::find_array(state.chat_messages, "global");
  if (!list) return false;
  return std::any_of(list->rbegin(), list->rend(),
                     [&](const eng::Json& m) { return eng::js::get_text(m, "text") == text; });
}

double percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[static_cast<std::size_t>(p * static_cast<double>(v.size() - 1))];
}

void BM_ChatMessageReachesTheOtherClient(benchmark::State& state) {
  testing_support::TempDir dir;
  testing_support::TestClock clock(
      std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count());
  testing_support::TestServer server(dir / "chat.db", clock);
  if (!server.error().empty()) {
    state.SkipWithError("the server did not start");
    return;
  }
  const std::string base = "http://127.0.0.1:" + std::to_string(server.port());
  testing_support::GameHarness sender(base, {});
  testing_support::GameHarness receiver(base, {});
  const auto both = [&](const std::function<bool()>& done) {
    const auto end = Clock::now() + kGiveUp;
    while (Clock::now() < end) {
      sender.frame();
      receiver.frame();
      if (done()) return true;
    }
    return false;
  };
  if (!sign_in(sender, "Dr. Gönderen") || !sign_in(receiver, "Dr. Alıcı") ||
      !both([&] { return realtime(sender) && realtime(receiver); })) {
    state.SkipWithError("the clients did not sign in with a realtime channel");
    return;
  }
  std::vector<double> ms;
  int n = 0;
  for (auto _ : state) {
    const std::string text = "Konvoy " + std::to_string(++n) + " yolda 🚑";
    const auto start = Clock::now();
    sender.host().api().send_chat("global", text);
    if (!both([&] { return holds(receiver.host().state(), text); })) {
      state.SkipWithError("a message did not arrive");
      return;
    }
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  state.counters["p50_ms"] = percentile(ms, 0.5);
  state.counters["p99_ms"] = percentile(ms, 0.99);
  state.counters["max_ms"] = percentile(ms, 1.0);
}

}  // namespace

BENCHMARK(BM_ChatMessageReachesTheOtherClient)->Iterations(200)->Unit(benchmark::kMillisecond);
