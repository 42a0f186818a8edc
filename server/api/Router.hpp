#pragma once
// The REST routes under "/api/v1": method and path pattern (":name" matches one segment,
// percent-decoded, that must be an id) to a handler. Plain handlers run inside one
// transaction of the backend and return the answer object or a refusal; asynchronous ones
// (sign-in, whose password hashing runs off the network thread) answer through the done
// callback themselves.

#include "server/api/Request.hpp"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace srv {

class Backend;
class Ctx;

class Router {
 public:
  using Handler = std::function<Outcome<eng::Json>(Ctx&, const Request&)>;
  using Done = std::function<void(Reply)>;
  using AsyncHandler = std::function<void(std::shared_ptr<const Request>, Done)>;

  explicit Router(Backend& backend) : backend_(backend) {}

  // Routes that need a signed-in player (401 without a valid token).
  void get(std::string_view pattern, Handler h) { add("GET", pattern, std::move(h), true); }
  void post(std::string_view pattern, Handler h) { add("POST", pattern, std::move(h), true); }
  // Routes open to anyone.
  void get_open(std::string_view pattern, Handler h) { add("GET", pattern, std::move(h), false); }
  void post_open(std::string_view pattern, Handler h) { add("POST", pattern, std::move(h), false); }
  void post_async(std::string_view pattern, AsyncHandler h);

  // `target` is the request target below "/api/v1" (path and query); `body` the raw body.
  void handle(std::string_view method, std::string_view target, std::string_view body,
              std::string_view authorization, const Done& done);

  static constexpr std::size_t BODY_DEPTH_LIMIT = 32;

 private:
  struct Route {
    std::string method;
    std::vector<std::string> pattern;
    Handler handler;
    AsyncHandler async;
    bool auth = true;
  };

  void add(std::string_view method, std::string_view pattern, Handler h, bool auth);
  static bool match(const Route& r, const std::vector<std::string>& segs,
                    std::vector<std::string>& params);

  Backend& backend_;
  std::vector<Route> routes_;
};

}  // namespace srv
