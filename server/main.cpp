// quorvane-server: the reference game server. Prints one line with its address once it
// listens, then serves until SIGINT or SIGTERM.

#include "engine/core/Args.hpp"
#include "engine/core/Clock.hpp"
#include "server/GameServer.hpp"

#include <cstdio>
#include <string>

namespace {

// Goes to stdout with exit code 0 for --help, and to stderr with exit code 2 for a port out of
// range.
constexpr const char* USAGE =
    "usage: quorvane-server [--port=3001] [--db=quorvane-server.db] [--ota-dir=DIR]\n"
    "                       [--host=127.0.0.1] [--public-url=URL] [--seed=N]\n";

}  // namespace

int main(int argc, char** argv) {
  eng::Args args(argc, argv);
  if (args.has("help")) {
    std::fputs(USAGE, stdout);
    return 0;
  }
  srv::ServerOptions options;
  options.host = args.value_or("host", options.host);
  auto port = args.int_value("port").value_or(options.port);
  // Checked before the narrowing below, where 70000 would turn into 4464. Port 0 passes.
  if (port < 0 || port > 65535) {
    std::fputs(USAGE, stderr);
    return 2;
  }
  options.port = static_cast<std::uint16_t>(port);
  options.db_path = args.value_or("db", options.db_path.string());
  options.ota_dir = args.value_or("ota-dir", "");
  options.public_url = args.value_or("public-url", "");
  options.seed = static_cast<std::uint64_t>(args.int_value("seed").value_or(0));

  eng::Clock clock;
  srv::GameServer server(options, clock);
  auto error = server.start();
  // start() reports failure as text; an empty string means the server is up.
  if (!error.empty()) {
    std::fprintf(stderr, "quorvane-server: %s\n", error.c_str());
    return 1;
  }
  std::printf("quorvane-server listening on %s\n", server.public_url().c_str());
  // Stdout to a pipe is usually block-buffered, so without the flush a parent process waiting for
  // this line might not see it while the server runs.
  std::fflush(stdout);
  server.stop_on_signals();
  server.run();
  return 0;
}
