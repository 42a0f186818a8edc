// Load on the reference game server over loopback: 50 clients, each on its own keep-alive
// connection, send the state request and an action (a building move: a write transaction
// with a full sync) as fast as the answers come. Reports requests per second and the
// median and 99th percentile latency. Bounded: 40 requests per client and 30 s per phase.

#include "engine/core/Clock.hpp"
#include "engine/core/Json.hpp"
#include "server/GameServer.hpp"

#include <benchmark/benchmark.h>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;

constexpr int CLIENTS = 50;
constexpr int REQUESTS_PER_CLIENT = 40;
constexpr auto PHASE_LIMIT = std::chrono::seconds(30);

// One blocking HTTP client with its own io_context, so each thread can drive its connection
// without sharing any Asio state.
class Connection {
 public:
  explicit Connection(std::uint16_t port) : stream_(ioc_) {
    stream_.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), port));
  }
  // Status and body of one request on the kept-alive connection.
  std::pair<unsigned, std::string> send(http::verb method, const std::string& target, const std::string& body,
                                        const std::string& token) {
    http::request<http::string_body> req{method, target, 11};
    req.set(http::field::host, "127.0.0.1");
    req.set(http::field::content_type, "application/json");
    if (!token.empty()) req.set(http::field::authorization, "Bearer " + token);
    req.keep_alive(true);
    req.body() = body;
    // Sets Content-Length from the body, so it has to follow the assignment above.
    req.prepare_payload();
    http::write(stream_, req);
    http::response<http::string_body> res;
    buffer_.clear();
    http::read(stream_, buffer_, res);
    return {res.result_int(), res.body()};
  }

 private:
  // Declared before the stream, which is constructed on it and must be destroyed first.
  asio::io_context ioc_;
  beast::tcp_stream stream_;
  beast::flat_buffer buffer_;
};

// `building` is the id that the move request puts in its path; it stays empty when the player's
// state lists no emergency room.
struct Client {
  std::string token;
  std::string building;
};

struct Phase {
  std::vector<double> latencies_ms;
  double seconds = 0;
  std::size_t failures = 0;
};

// Runs one thread per client and gathers their results. `request` is called as (connection,
// client, index) from many threads at once and returns the HTTP status; anything but 200 counts as
// a failure.
template <typename Request>
Phase run_phase(std::uint16_t port, std::vector<Client>& clients, Request request) {
  Phase out;
  std::mutex m;
  std::atomic<bool> ready{false};
  // Set before the threads exist, so creating them and connecting use up part of the limit.
  auto deadline = Clock::now() + PHASE_LIMIT;
  std::vector<std::thread> threads;
  auto start = Clock::now();
  for (auto& c : clients) {
    threads.emplace_back([&, client = &c] {
      Connection conn(port);
      std::vector<double> mine;
      std::size_t failed = 0;
      while (!ready) std::this_thread::yield();
      // The limit is checked between requests only: one already sent is waited for, and a phase
      // can end with fewer than 50 × 40 = 2,000 samples.
      for (int i = 0; i < REQUESTS_PER_CLIENT && Clock::now() < deadline; ++i) {
        auto t0 = Clock::now();
        auto status = request(conn, *client, i);
        // Failed requests are timed too, so they count in the percentiles and the request rate.
        mine.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        if (status != 200) ++failed;
      }
      // Each thread merges once, after its last request, so waiting for the lock never enters a
      // latency.
      std::lock_guard lock(m);
      out.latencies_ms.insert(out.latencies_ms.end(), mine.begin(), mine.end());
      out.failures += failed;
    });
  }
  // Taken just before the release, which keeps thread creation out of the phase's seconds.
  start = Clock::now();
  ready = true;
  for (auto& t : threads) t.join();
  out.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  return out;
}

// Takes a copy because it sorts. The index is rounded down without interpolation: with 2,000
// samples, p = 0.99 gives 0.99 × 1999 = 1979.01, so element 1979.
double percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  auto i = static_cast<std::size_t>(p * static_cast<double>(v.size() - 1));
  return v[i];
}

void report(benchmark::State& state, const Phase& phase) {
  state.counters["requests"] = static_cast<double>(phase.latencies_ms.size());
  state.counters["req_per_s"] = static_cast<double>(phase.latencies_ms.size()) / phase.seconds;
  state.counters["p50_ms"] = percentile(phase.latencies_ms, 0.50);
  state.counters["p99_ms"] = percentile(phase.latencies_ms, 0.99);
  state.counters["failures"] = static_cast<double>(phase.failures);
}

// One server and fifty signed-in players, shared by both benchmarks.
struct Fixture {
  Fixture() {
    dir = std::filesystem::temp_directory_path() / ("quorvane_bench_" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dir);
    srv::ServerOptions o;
    // Port 0 lets the system choose a free one; clients ask the server for the actual number.
    o.port = 0;
    o.db_path = dir / "bench.db";
    server = std::make_unique<srv::GameServer>(o, clock);
    // Leaves `thread` unstarted, which is how ok() and the destructor recognise a failed start.
    if (!server->start().empty()) return;
    thread = std::thread([this] { server->run(); });
    for (int i = 0; i < CLIENTS; ++i) {
      Connection conn(server->port());
      auto [status, body] = conn.send(http::verb::post, "/api/v1/auth/guest",
                                      "{\"deviceId\":\"bench_" + std::to_string(i) + "\"}", {});
      auto answer = eng::parse_json(body).value_or(eng::Json());
      Client c{eng::js::get_text(answer, "token"), {}};
      auto [s2, state] = conn.send(http::verb::get, "/api/v1/state", {}, c.token);
      auto snapshot = eng::parse_json(state).value_or(eng::Json());
      if (const auto* list = eng::js::find_array(snapshot, "buildings")) {
        for (const auto& b : *list) {
          if (eng::js::get_text(b, "type") == "emergency_room") c.building = eng::js::get_text(b, "id");
        }
      }
      clients.push_back(c);
    }
  }
  // The server is stopped before the join, since run() occupies the thread, and destroyed only
  // once that thread has ended. The directory holding its database goes last.
  ~Fixture() {
    if (thread.joinable()) {
      server->stop();
      thread.join();
    }
    server.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  bool ok() const { return thread.joinable() && clients.size() == CLIENTS; }

  eng::Clock clock;
  std::filesystem::path dir;
  std::unique_ptr<srv::GameServer> server;
  std::thread thread;
  std::vector<Client> clients;
};

Fixture& fixture() {
  // Built on the first call, before that benchmark's timed loop, and kept until the program exits,
  // so the second benchmark meets the same players and database.
  static Fixture f;
  return f;
}

void BM_ServerStateUnderLoad(benchmark::State& state) {
  auto& f = fixture();
  if (!f.ok()) {
    state.SkipWithError("server did not start");
    return;
  }
  for (auto _ : state) {
    auto phase = run_phase(f.server->port(), f.clients, [](Connection& c, const Client& who, int) {
      return c.send(http::verb::get, "/api/v1/state", {}, who.token).first;
    });
    report(state, phase);
  }
}

void BM_ServerActionUnderLoad(benchmark::State& state) {
  auto& f = fixture();
  if (!f.ok()) {
    state.SkipWithError("server did not start");
    return;
  }
  for (auto _ : state) {
    auto phase = run_phase(f.server->port(), f.clients, [](Connection& c, const Client& who, int i) {
      // Alternates between two cells, so a client's consecutive moves always name different
      // positions: even indices x = -9, odd ones x = -5.
      auto body = i % 2 == 0 ? R"({"gridX":-9,"gridZ":1})" : R"({"gridX":-5,"gridZ":1})";
      return c.send(http::verb::post, "/api/v1/buildings/" + who.building + "/move", body, who.token).first;
    });
    report(state, phase);
  }
}

// One iteration is a whole phase, and report() overwrites the counters each time. Real time is
// used because the work happens in other threads while this one waits in join.
BENCHMARK(BM_ServerStateUnderLoad)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ServerActionUnderLoad)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
