/*
 * Finds the route for a request, fills in a Request and hands it to the route's handler. Routes
 * are tried in the order they were added, and the first one matching both path and method wins.
 * Ordinary handlers run inside a backend transaction and are answered before handle returns;
 * asynchronous ones receive the Request and `done` and answer by themselves.
 */
#include "server/api/Router.hpp"

#include "server/api/Backend.hpp"
#include "server/api/Body.hpp"
#include "server/net/Url.hpp"

#include <algorithm>

namespace srv {

void Router::add(std::string_view method, std::string_view pattern, Handler h, bool auth) {
  Route r;
  r.method = method;
  // A pattern that cannot be split is stored as an empty list, which matches only a path without
  // segments.
  r.pattern = Url::segments(pattern).value_or(std::vector<std::string>{});
  r.handler = std::move(h);
  r.auth = auth;
  routes_.push_back(std::move(r));
}

void Router::post_async(std::string_view pattern, AsyncHandler h) {
  Route r;
  r.method = "POST";
  r.pattern = Url::segments(pattern).value_or(std::vector<std::string>{});
  r.async = std::move(h);
  // The router does no sign-in for these routes and opens no transaction; the handler gets the
  // bearer token in the Request.
  r.auth = false;
  routes_.push_back(std::move(r));
}

bool Router::match(const Route& r, const std::vector<std::string>& segs,
                   std::vector<std::string>& params) {
  if (r.pattern.size() != segs.size()) return false;
  // The same vector serves every route tried, so values left by an earlier match must go. Pattern
  // "/a/:id" against "/a/b7" leaves just "b7".
  params.clear();
  for (std::size_t i = 0; i < segs.size(); ++i) {
    const std::string& p = r.pattern[i];
    if (!p.empty() && p.front() == ':') {
      params.push_back(segs[i]);
    } else if (p != segs[i]) {
      return false;
    }
  }
  return true;
}

void Router::handle(std::string_view method, std::string_view target, std::string_view body,
                    std::string_view authorization, const Done& done) {
  std::string_view path, query;
  Url::split(target, path, query);
  auto segs = Url::segments(path);
  if (!segs) {
    done(error_reply(400, "Malformed request path"));
    return;
  }
  const Route* found = nullptr;
  bool path_known = false;
  // Shared ownership lets an asynchronous handler keep the request after handle has returned.
  auto req = std::make_shared<Request>();
  for (const Route& r : routes_) {
    if (!match(r, *segs, req->params)) continue;
    // Remembers a path that exists under another method, so the answer is 405 and not 404. The
    // search goes on, since a later route may accept this method.
    path_known = true;
    if (r.method == method) {
      found = &r;
      break;
    }
  }
  if (!found) {
    done(path_known ? error_reply(405, "Method not allowed") : error_reply(404, "Not found"));
    return;
  }
  req->method = method;
  req->path = path;
  auto decoded = Url::query(query);
  if (!decoded) {
    done(error_reply(400, "Malformed query: a parameter cannot be decoded"));
    return;
  }
  req->query = std::move(*decoded);
  // The prefix is seven characters long and case-sensitive. Any other scheme leaves the bearer
  // empty, which sign-in reports as "Sign-in required".
  if (authorization.starts_with("Bearer ")) req->bearer = authorization.substr(7);
  // An empty POST body, or a body sent with another method, leaves the default empty object in
  // place.
  if (method == "POST" && !body.empty()) {
    auto parsed = eng::parse_json(body, {.max_bytes = body.size(), .max_depth = BODY_DEPTH_LIMIT});
    if (!parsed) {
      done(error_reply(400, "Malformed JSON body"));
      return;
    }
    if (!parsed->is_object()) {
      done(error_reply(400, "The body must be a JSON object"));
      return;
    }
    req->body = std::move(*parsed);
  }
  if (found->async) {
    found->async(req, done);
    return;
  }
  const Handler& h = found->handler;
  // Checked after sign-in, so a request without a token is told to sign in first.
  bool ids_ok = std::all_of(req->params.begin(), req->params.end(), Body::is_id);
  // Capturing `h` by reference works because transact calls the lambda before it returns.
  done(backend_.transact(req->bearer, found->auth, [&h, &req, ids_ok](Ctx& ctx) -> Outcome<eng::Json> {
    if (!ids_ok) return Refusal::bad_request("Invalid id");
    return h(ctx, *req);
  }));
}

}  // namespace srv
