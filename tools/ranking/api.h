// SPDX-License-Identifier: MIT
// The ranking's HTTP interface, apart from any socket: a request (method,
// target, body, a few headers, the client's address) in, a response out.
// The server (http_server.h) reads requests with Boost.Beast and hands them
// here; the tests and the fuzz target call it directly.
//
//   POST /api/replays               the replay file as the body
//   GET  /api/replays/ID            its state and verdict
//   GET  /api/replays/ID.rpy        the bytes as sent
//   GET  /api/ranking?board=B&limit=N&offset=M
//   GET  /                          the ranking as a plain HTML page
//   GET  /healthz                   200 while the database answers
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "rate_limiter.h"
#include "store.h"

namespace ranking {

struct ApiRequest {
  std::string method;
  std::string target;
  std::string body;
  std::string origin;   // the Origin header
  std::string host;     // the Host header
  std::string address;  // the client's address
};

struct ApiResponse {
  int status = 200;
  std::string contentType;
  std::string body;
  std::vector<std::pair<std::string, std::string>> headers;
};

struct ApiOptions {
  // Where the browser build is served: its origin may call the interface,
  // and the page's "Watch" links open it with ?replay=.
  std::string pageUrl;
  // The address the world reaches this server at (behind a proxy); by
  // default http:// and the request's Host.
  std::string publicUrl;
};

class Api {
 public:
  // `submitted` is called after a new replay is kept (to wake verifiers).
  Api(Store& store, RateLimiter& limiter, ApiOptions options, std::function<void()> submitted);

  ApiResponse handle(const ApiRequest& request);

 private:
  ApiResponse route(const ApiRequest& request);
  ApiResponse submit(const ApiRequest& request);
  ApiResponse replay(const std::string& id, bool bytes);
  ApiResponse rankingOf(const std::string& query);
  ApiResponse page(const ApiRequest& request);

  Store& store_;
  RateLimiter& limiter_;
  ApiOptions options_;
  std::string pageOrigin_;
  std::function<void()> submitted_;
};

// A JSON error response.
ApiResponse errorResponse(int status, const std::string& message);

// The value of `name` in a query string, percent-decoded; nullopt when
// absent, "" with `malformed` set for a broken escape.
std::optional<std::string> queryValue(const std::string& query, const std::string& name,
                                      bool& malformed);
// scheme://host[:port] of a URL; "" when it has none.
std::string originOf(const std::string& url);
// Text made safe inside HTML, attributes included.
std::string escapeHtml(const std::string& text);
// A URL's query value: everything but unreserved characters %-escaped.
std::string escapeQueryValue(const std::string& text);
// "2026-12-13T10:00:00.000Z".
std::string isoTime(std::int64_t milliseconds);

}  // namespace ranking
