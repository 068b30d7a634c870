// SPDX-License-Identifier: MIT
// The ranking's request handling: the input as an HTTP request read by
// Boost.Beast as the server reads it, and as a method, target and body
// handed to the interface directly, on an in-memory database. Every answer
// has a status that names a result and, when it says JSON, is JSON.
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>

#include "api.h"
#include "fuzz_folder.h"
#include "store.h"
#include "submission.h"

namespace {

namespace beast = boost::beast;
namespace http = beast::http;

struct Server {
  Server()
      : store(ranking::openStore("sqlite::memory:")),
        limiter(1000000),
        api(*store, limiter, {"http://page.example/index.html", ""}, nullptr) {}
  std::unique_ptr<ranking::Store> store;
  ranking::RateLimiter limiter;
  ranking::Api api;
};

void check(const ranking::ApiResponse& response) {
  if (response.status < 200 || response.status > 599) std::abort();
  if (response.contentType == "application/json" && !nlohmann::json::accept(response.body)) {
    std::abort();
  }
  if (response.status >= 400 && response.contentType != "application/json") std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  qmfuzz::headless();
  static Server server;
  const std::string input(reinterpret_cast<const char*>(data), size);

  http::request_parser<http::string_body> parser;
  parser.body_limit(ranking::kMaxReplayBytes);
  parser.header_limit(16 * 1024);
  parser.eager(true);
  beast::error_code error;
  parser.put(boost::asio::buffer(input), error);
  if (!error && parser.is_done()) {
    const auto& request = parser.get();
    check(server.api.handle({std::string(request.method_string()), std::string(request.target()),
                             request.body(), std::string(request[http::field::origin]),
                             std::string(request[http::field::host]), "127.0.0.1"}));
  }

  // "METHOD TARGET\n" and the body, straight to the interface.
  const std::size_t line = input.find('\n');
  const std::string head = input.substr(0, line);
  const std::size_t space = head.find(' ');
  const std::string body = line == std::string::npos ? "" : input.substr(line + 1);
  check(server.api.handle({head.substr(0, space),
                           space == std::string::npos ? "/" : head.substr(space + 1), body,
                           "http://page.example", "ranking.example", "127.0.0.2"}));
  return 0;
}
