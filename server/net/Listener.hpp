#pragma once
// The listening socket: accepts connections while the gate has room for the server and for
// the peer's address; a connection past either limit is closed at once.

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

#include <cstdint>
#include <memory>
#include <string>

namespace srv {

struct Endpoints;

class Listener : public std::enable_shared_from_this<Listener> {
 public:
  Listener(boost::asio::io_context& ioc, Endpoints& env);
  // Binds and listens; an error text on failure, empty on success.
  std::string open(const std::string& host, std::uint16_t port);
  std::uint16_t port() const;
  void run();
  void stop();

 private:
  void accept();

  boost::asio::io_context& ioc_;
  boost::asio::ip::tcp::acceptor acceptor_;
  Endpoints& env_;
};

}  // namespace srv
