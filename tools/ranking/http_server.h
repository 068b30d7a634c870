// SPDX-License-Identifier: MIT
// The HTTP side of `serve`: Boost.Beast reads each request with a deadline
// for the whole of it (a client that sends slowly or never finishes is cut
// off), refuses a body over 256 KiB before reading it (413), and hands the
// request to the interface (api.h). Connections are served asynchronously
// on a few threads, so slow clients hold no thread.
#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

#include "api.h"

namespace ranking {

struct ServerOptions {
  std::string host = "127.0.0.1";
  unsigned short port = 8080;
  int threads = 4;
  // A whole request, from its first byte (or the end of the one before on
  // the same connection) to its last.
  std::chrono::milliseconds requestTime{10000};
  std::chrono::milliseconds writeTime{10000};
  std::size_t maxConnections = 1000;
  // Take the client's address from the last X-Forwarded-For entry (only
  // behind a proxy that sets it).
  bool trustForwarded = false;
};

class HttpServer {
 public:
  // Binds at once; throws std::runtime_error when the address is taken.
  HttpServer(Api& api, const ServerOptions& options);
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  // The port bound (the one chosen when 0 was asked).
  unsigned short port() const;
  // Serves until stop() or SIGINT / SIGTERM.
  void run();
  void stop();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace ranking
