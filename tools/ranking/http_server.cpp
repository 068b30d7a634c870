// SPDX-License-Identifier: MIT
#include "http_server.h"

#include <array>
#include <atomic>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/signal_set.hpp>
#include <boost/asio/strand.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

#include "submission.h"

namespace ranking {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

// Headers beyond this are no request of ours.
constexpr std::uint32_t kHeaderLimit = 16 * 1024;

// Serves the Api over Boost.Beast. HttpServer::State accepts connections on per-connection strands
// and, below maxConnections, hands each to a Session that stays alive through the shared_ptr
// captured by every pending handler. A Session reads the header, answers Expect: 100-continue,
// reads the body within limits, and turns parse errors into 400, 413 or 431. It copies the request
// into an ApiRequest for Api::handle, writes the reply, then reads the next request or, without
// keep-alive, stops sending and drains briefly before closing. The open counter is shared by the
// acceptor and the sessions; run drives one io_context on the calling thread plus threads - 1
// more, and stop posts the shutdown onto it.
std::string trim(std::string text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.pop_back();
  std::size_t first = 0;
  while (first < text.size() && (text[first] == ' ' || text[first] == '\t')) ++first;
  return text.substr(first);
}

class Session : public std::enable_shared_from_this<Session> {
 public:
  Session(tcp::socket socket, Api& api, const ServerOptions& options,
          std::atomic<std::size_t>& open)
      : stream_(std::move(socket)), api_(api), options_(options), open_(open) {}

  // Lowers the count that accept raised, once no handler holds the session.
  ~Session() { open_ -= 1; }

  void start() { read(); }

 private:
  void read() {
    // A fresh parser per request, since a Beast parser takes one message; the limits end an
    // oversized read with body_limit or header_limit.
    parser_.emplace();
    parser_->body_limit(kMaxReplayBytes);
    parser_->header_limit(kHeaderLimit);
    // requestTime also bounds how long a kept-alive connection may sit idle before its next
    // request.
    stream_.expires_after(options_.requestTime);
    http::async_read_header(stream_, buffer_, *parser_,
                            [self = shared_from_this()](beast::error_code error, std::size_t) {
                              self->onHeader(error);
                            });
  }

  // A client that asks before sending its body (curl and libcurl do, for a
  // replay) is told to go on; the deadline stays the whole request's.
  void onHeader(beast::error_code error) {
    if (error) {
      onRead(error);
      return;
    }
    if (beast::iequals(parser_->get()[http::field::expect], "100-continue")) {
      auto goOn = std::make_shared<http::response<http::empty_body>>(http::status::continue_, 11);
      http::async_write(stream_, *goOn,
                        [self = shared_from_this(), goOn](beast::error_code written, std::size_t) {
                          if (written) {
                            self->close();
                            return;
                          }
                          self->readBody();
                        });
      return;
    }
    readBody();
  }

  void readBody() {
    http::async_read(
        stream_, buffer_, *parser_,
        [self = shared_from_this()](beast::error_code error, std::size_t) { self->onRead(error); });
  }

  void onRead(beast::error_code error) {
    // Ordinary ends, such as the client leaving, a timeout or a cancel, close silently with no
    // answer.
    if (error == http::error::end_of_stream || error == beast::error::timeout ||
        error == asio::error::operation_aborted || error == asio::error::connection_reset ||
        error == asio::error::eof) {
      close();
      return;
    }
    // Error answers pass keepAlive false, so the connection closes after them.
    if (error == http::error::body_limit) {
      answer(errorResponse(413, "a replay file is at most 256 KiB"), false, false);
      return;
    }
    if (error == http::error::header_limit) {
      answer(errorResponse(431, "the request's headers are too large"), false, false);
      return;
    }
    if (error) {
      answer(errorResponse(400, "not an HTTP request: " + error.message()), false, false);
      return;
    }
    const auto& request = parser_->get();
    ApiRequest call;
    call.method = std::string(request.method_string());
    call.target = std::string(request.target());
    call.body = request.body();
    call.origin = std::string(request[http::field::origin]);
    call.host = std::string(request[http::field::host]);
    beast::error_code ignored;
    // The error-code form keeps a peer that is already gone from throwing here.
    call.address = stream_.socket().remote_endpoint(ignored).address().to_string();
    if (options_.trustForwarded) {
      const std::string forwarded(request["X-Forwarded-For"]);
      // Takes the last X-Forwarded-For entry, trimmed; with no comma, rfind gives npos and npos +
      // 1 wraps to 0, so the whole value is used.
      if (!forwarded.empty()) call.address = trim(forwarded.substr(forwarded.rfind(',') + 1));
    }
    answer(api_.handle(call), request.keep_alive(), request.method() == http::verb::head);
  }

  void answer(ApiResponse answer, bool keepAlive, bool head) {
    // Held by shared_ptr and captured in the handler, so the message outlives async_write.
    auto response = std::make_shared<http::response<http::string_body>>(
        static_cast<http::status>(answer.status), 11);
    response->set(http::field::server, "quillmere-ranking");
    if (!answer.contentType.empty()) response->set(http::field::content_type, answer.contentType);
    for (const auto& [name, value] : answer.headers) response->insert(name, value);
    response->body() = std::move(answer.body);
    response->keep_alive(keepAlive);
    response->prepare_payload();
    // prepare_payload has already set Content-Length from the full body, so a HEAD answer reports
    // the GET length but sends no body.
    if (head) response->body().clear();
    stream_.expires_after(options_.writeTime);
    http::async_write(
        stream_, *response,
        [self = shared_from_this(), response, keepAlive](beast::error_code error, std::size_t) {
          if (error) {
            self->close();
            return;
          }
          if (!keepAlive) {
            self->lingerClose();
            return;
          }
          self->read();
        });
  }

  // Says it is done sending, then reads what the client still sends for a
  // little while, so that it reads the answer before the connection goes
  // (closing with unread bytes would reset it first).
  void lingerClose() {
    beast::error_code ignored;
    stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
    // Bounds the drain at two seconds, whatever the client does.
    stream_.expires_after(std::chrono::seconds(2));
    drain();
  }

  void drain() {
    // Reads into scratch and discards it until EOF, an error or the deadline, then closes.
    stream_.async_read_some(asio::buffer(scratch_),
                            [self = shared_from_this()](beast::error_code error, std::size_t) {
                              if (error) {
                                self->close();
                                return;
                              }
                              self->drain();
                            });
  }

  void close() {
    beast::error_code ignored;
    stream_.socket().shutdown(tcp::socket::shutdown_both, ignored);
    stream_.close();
  }

  beast::tcp_stream stream_;
  beast::flat_buffer buffer_;
  std::array<char, 4096> scratch_{};
  std::optional<http::request_parser<http::string_body>> parser_;
  Api& api_;
  // Refers to HttpServer::State's copy, which lives as long as the io_context that runs the
  // sessions.
  const ServerOptions& options_;
  std::atomic<std::size_t>& open_;
};

}  // namespace

// The one io_context and its listening socket, the signal watch and the live-session count, shared
// by all threads in run.
struct HttpServer::State {
  State(Api& initialApi, const ServerOptions& initialOptions)
      : api(initialApi), options(initialOptions), acceptor(io), signals(io, SIGINT, SIGTERM) {}

  void accept() {
    acceptor.async_accept(
        asio::make_strand(io), [this](beast::error_code error, tcp::socket socket) {
          // operation_aborted comes after stop closes the acceptor and ends the loop; other errors
          // drop that connection and accepting goes on.
          if (error == asio::error::operation_aborted) return;
          if (!error) {
            // Too many open at once: the newest is closed unread.
            if (open.load() >= options.maxConnections) {
              beast::error_code ignored;
              socket.close(ignored);
            } else {
              // Counted before the session exists; its destructor undoes this.
              open += 1;
              std::make_shared<Session>(std::move(socket), api, options, open)->start();
            }
          }
          accept();
        });
  }

  Api& api;
  ServerOptions options;
  // Before the context: the sessions it still holds count down as it goes.
  std::atomic<std::size_t> open{0};
  asio::io_context io;
  tcp::acceptor acceptor;
  asio::signal_set signals;
};

HttpServer::HttpServer(Api& api, const ServerOptions& options)
    : state_(std::make_unique<State>(api, options)) {
  beast::error_code error;
  // The host must be an address literal; a name is rejected here.
  const auto address = asio::ip::make_address(options.host, error);
  if (error) throw std::runtime_error("not an address to listen on: " + options.host);
  const tcp::endpoint endpoint(address, options.port);
  auto& acceptor = state_->acceptor;
  acceptor.open(endpoint.protocol(), error);
  // reuse_address lets a restarted server bind while old connections linger in TIME_WAIT.
  if (!error) acceptor.set_option(asio::socket_base::reuse_address(true), error);
  if (!error) acceptor.bind(endpoint, error);
  if (!error) acceptor.listen(asio::socket_base::max_listen_connections, error);
  if (error) {
    throw std::runtime_error("cannot listen on " + options.host + ":" +
                             std::to_string(options.port) + ": " + error.message());
  }
}

HttpServer::~HttpServer() = default;

// With port 0 the system picks a free port, and this reports which.
unsigned short HttpServer::port() const { return state_->acceptor.local_endpoint().port(); }

void HttpServer::run() {
  // SIGINT or SIGTERM calls stop; the wait that stop cancels ends with an error and does nothing.
  state_->signals.async_wait([this](beast::error_code error, int) {
    if (!error) stop();
  });
  state_->accept();
  std::vector<std::thread> threads;
  for (int i = 1; i < state_->options.threads; ++i) {
    threads.emplace_back([this] { state_->io.run(); });
  }
  // Returns once stop calls io.stop, then waits for the other threads.
  state_->io.run();
  for (auto& thread : threads) thread.join();
}

void HttpServer::stop() {
  // Posted onto the context, so it may be called from any thread or from the signal handler;
  // io.stop makes every run return even with sessions still pending.
  asio::post(state_->io, [this] {
    beast::error_code ignored;
    state_->acceptor.close(ignored);
    state_->signals.cancel(ignored);
    state_->io.stop();
  });
}

}  // namespace ranking
