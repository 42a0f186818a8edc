/*
 * Opens the listening socket and turns accepted connections into HttpSessions. open() comes first,
 * then run() starts a chain in which each completed accept queues the next, until stop() closes
 * the acceptor. The pending accept holds a shared pointer to the listener.
 */
#include "server/net/Listener.hpp"

#include "server/net/Endpoints.hpp"
#include "server/net/HttpSession.hpp"


namespace srv {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;

Listener::Listener(asio::io_context& ioc, Endpoints& env) : ioc_(ioc), acceptor_(ioc), env_(env) {}

std::string Listener::open(const std::string& host, std::uint16_t port) {
  boost::system::error_code ec;
  auto address = asio::ip::make_address(host, ec);
  if (ec) return "invalid listen address " + host;
  tcp::endpoint endpoint(address, port);
  acceptor_.open(endpoint.protocol(), ec);
  // Each step runs only if the ones before it succeeded, so ec keeps the first error. Address
  // reuse must be set before bind to have an effect.
  if (!ec) acceptor_.set_option(asio::socket_base::reuse_address(true), ec);
  if (!ec) acceptor_.bind(endpoint, ec);
  if (!ec) acceptor_.listen(asio::socket_base::max_listen_connections, ec);
  if (ec) {
    acceptor_.close();
    return "cannot listen on " + host + ":" + std::to_string(port) + ": " + ec.message();
  }
  return {};
}

// Asks the socket, so after opening with port 0 it gives the port the system chose; 0 if there is
// no local endpoint.
std::uint16_t Listener::port() const {
  boost::system::error_code ec;
  auto ep = acceptor_.local_endpoint(ec);
  return ec ? 0 : ep.port();
}

void Listener::run() { accept(); }

void Listener::stop() {
  boost::system::error_code ec;
  acceptor_.close(ec);
}

void Listener::accept() {
  acceptor_.async_accept(ioc_, [self = shared_from_this()](boost::system::error_code ec,
                                                           tcp::socket socket) {
    // Closing the acceptor aborts the pending accept; the second test catches an accept that had
    // completed before stop() ran.
    if (ec == asio::error::operation_aborted || !self->acceptor_.is_open()) return;
    if (!ec) {
      boost::system::error_code pec;
      auto peer = socket.remote_endpoint(pec);
      // The peer address can't be read if the client has already left; such a socket is closed
      // like a refused one.
      if (pec || !self->env_.gate.admits(peer.address())) {
        boost::system::error_code cec;
        socket.close(cec);
      } else {
        boost::system::error_code nec;
        socket.set_option(tcp::no_delay(true), nec);
        // Taken before the next accept is queued, so that admits() already counts this connection.
        ConnectionGate::Slot slot(self->env_.gate, peer.address());
        std::make_shared<HttpSession>(std::move(socket), self->env_, std::move(slot))->run();
      }
    }
    self->accept();
  });
}

}  // namespace srv
