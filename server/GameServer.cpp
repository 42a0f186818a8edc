/*
 * Wires the server's parts together and runs them on one io_context, with a thread pool beside it
 * for work that would hold up the loop. start must succeed before run, which blocks its caller
 * while it serves requests and ticks. stop and the signal handler both end by stopping that loop,
 * which lets run return.
 */
#include "server/GameServer.hpp"

#include "engine/core/Clock.hpp"
#include "server/api/Backend.hpp"
#include "server/api/Ctx.hpp"
#include "server/api/Realtime.hpp"
#include "server/api/Router.hpp"
#include "server/auth/PasswordHasher.hpp"
#include "server/net/Listener.hpp"
#include "server/net/WsHub.hpp"
#include "server/ota/UpdateHost.hpp"
#include "server/routes/ApiRoutes.hpp"
#include "server/rules/Catalog.hpp"
#include "server/rules/World.hpp"
#include "server/store/Database.hpp"
#include "server/store/Schema.hpp"

#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/signal_set.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/thread_pool.hpp>

#include <optional>

namespace srv {

namespace asio = boost::asio;

// Declared in the order they depend on each other: everything a session touches outlives
// the io_context, whose destruction frees the sessions still queued in it.
struct GameServer::Parts {
  // Members are built in declaration order, so the timer and the signal set can take ioc here only
  // because it is declared before them. A thread count of 0 or less becomes 1.
  Parts(const ServerOptions& o, const eng::Clock& server_clock)
      : hasher(o.scrypt_log2_n), hub(o.limits.ws_per_player), gate(o.limits.max_connections, o.limits.max_per_address),
        ota(o.ota_dir), clock(server_clock),
        pool(static_cast<std::size_t>(std::max(1, o.hash_threads))), tick(ioc), signals(ioc) {}

  std::unique_ptr<Database> db;
  Catalog catalog;
  PasswordHasher hasher;
  WsHub hub;
  ConnectionGate gate;
  UpdateHost ota;
  const eng::Clock& clock;
  std::unique_ptr<Backend> backend;
  std::unique_ptr<Router> router;
  std::unique_ptr<Realtime> realtime;
  std::unique_ptr<Endpoints> endpoints;
  asio::io_context ioc;
  asio::thread_pool pool;
  std::shared_ptr<Listener> listener;
  asio::steady_timer tick;
  asio::signal_set signals;
};

// Parts is built from options_, as the parameter has already been moved from.
GameServer::GameServer(ServerOptions options, const eng::Clock& clock)
    : options_(std::move(options)), clock_(clock), parts_(std::make_unique<Parts>(options_, clock)) {}

GameServer::~GameServer() {
  // Queued jobs are dropped and a running one is waited for while all parts still exist, because a
  // job posts its result to ioc.
  parts_->pool.stop();
  parts_->pool.join();
}

// Returns an empty string on success, otherwise the reason for the failure.
std::string GameServer::start() {
  auto& p = *parts_;
  std::string error;
  p.db = Database::open(options_.db_path, error);
  if (!p.db) return "cannot open database " + options_.db_path.string() + ": " + error;
  if (!Schema::migrate(*p.db, error)) return "cannot prepare database: " + error;

  p.backend = std::make_unique<Backend>(*p.db, p.catalog, clock_, p.hub, p.hasher, options_.seed);
  p.backend->set_offload([&p](std::function<void()> work, std::function<void()> then) {
    // The work runs on a pool thread and its continuation is posted back to the loop, so the
    // continuation runs where the handlers run.
    asio::post(p.pool, [&p, work = std::move(work), then = std::move(then)]() mutable {
      work();
      asio::post(p.ioc, std::move(then));
    });
  });
  // Seeding comes before the listener opens, so no request can meet a map without its sites.
  auto seeded = p.backend->transact({}, false, [](Ctx& ctx) -> Outcome<eng::Json> {
    World::seed(ctx);
    return eng::JsonObject{};
  });
  if (seeded.status != 200) return "cannot seed the world map";

  p.router = std::make_unique<Router>(*p.backend);
  ApiRoutes::add_all(*p.router, *p.backend);
  p.realtime = std::make_unique<Realtime>(*p.backend);
  p.endpoints = std::make_unique<Endpoints>(Endpoints{*p.router, p.ota, *p.realtime, p.hub, p.gate, options_.limits});
  p.listener = std::make_shared<Listener>(p.ioc, *p.endpoints);
  error = p.listener->open(options_.host, options_.port);
  if (!error.empty()) return error;
  // The port is asked of the listener and not of the options, so this has to follow open. The
  // address is handed on before run starts accepting.
  public_url_ = options_.public_url.empty()
                    ? "http://" + options_.host + ":" + std::to_string(p.listener->port())
                    : options_.public_url;
  p.ota.set_public_url(public_url_);
  p.listener->run();
  schedule_tick();
  return {};
}

std::uint16_t GameServer::port() const { return parts_->listener ? parts_->listener->port() : 0; }

void GameServer::schedule_tick() {
  auto& p = *parts_;
  p.tick.expires_after(options_.tick);
  p.tick.async_wait([this](boost::system::error_code ec) {
    // A cancelled wait ends the chain here. Otherwise the timer is armed again only after the tick
    // has finished, so ticks never overlap and a slow one delays the next.
    if (ec) return;
    parts_->backend->tick();
    schedule_tick();
  });
}

void GameServer::run() { parts_->ioc.run(); }

void GameServer::stop() {
  auto& p = *parts_;
  // Posted so that the shutdown happens on the loop and not in the calling thread. ioc.stop comes
  // last, since handlers still queued after it are not run.
  asio::post(p.ioc, [&p] {
    if (p.listener) p.listener->stop();
    p.tick.cancel();
    p.hub.close_all();
    p.ioc.stop();
  });
}

void GameServer::stop_on_signals() {
  auto& p = *parts_;
  p.signals.add(SIGINT);
  p.signals.add(SIGTERM);
  // Only one wait is armed, so the first signal alone calls stop, and only while run is driving
  // the loop.
  p.signals.async_wait([this](boost::system::error_code ec, int) {
    if (!ec) stop();
  });
}

}  // namespace srv
