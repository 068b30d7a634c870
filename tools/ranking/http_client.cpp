// SPDX-License-Identifier: MIT
#include "http_client.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <cctype>
#include <optional>

namespace ranking {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

// Keeps one HTTP/1.1 connection to a host given as an address literal and port, and drives each
// step by running a private io_context until the started asynchronous operations finish, so
// request acts as a blocking call bounded by the stream's deadline. State holds the host, port,
// timeout, the optional stream and the read buffer across requests. connect creates the stream;
// request reuses it while the server keeps it alive and drops it on an error or a closing reply.
struct HttpClient::State {
  std::string host;
  unsigned short port;
  std::chrono::milliseconds timeout;
  asio::io_context io;
  std::optional<beast::tcp_stream> stream;
  beast::flat_buffer buffer;

  // Runs the operations started until they end; the stream's deadline
  // bounds each.
  void runAll() {
    // restart is needed because the previous run left the context stopped once it ran out of work.
    io.restart();
    io.run();
  }

  bool connect(std::string& error) {
    stream.emplace(io);
    beast::error_code result;
    stream->expires_after(timeout);
    stream->async_connect(tcp::endpoint(asio::ip::make_address(host), port),
                          [&](beast::error_code code) { result = code; });
    runAll();
    if (result) {
      error = "cannot connect: " + result.message();
      stream.reset();
      return false;
    }
    // A new connection starts with an empty buffer, so no bytes left from the old one are parsed.
    buffer.clear();
    return true;
  }
};

HttpClient::HttpClient(std::string host, unsigned short port, std::chrono::milliseconds timeout)
    : state_(std::make_unique<State>()) {
  state_->host = std::move(host);
  state_->port = port;
  state_->timeout = timeout;
}

HttpClient::~HttpClient() = default;

HttpReply HttpClient::request(const std::string& method, const std::string& target,
                              const std::string& body, const HttpHeaders& headers) {
  HttpReply reply;
  // A kept connection the server has closed since: once more on a new one.
  for (int attempt = 0; attempt < 2; ++attempt) {
    const bool fresh = !state_->stream;
    if (fresh && !state_->connect(reply.error)) return reply;
    http::request<http::string_body> request(http::string_to_verb(method), target, 11);
    // A method Beast does not know is sent by its text.
    if (request.method() == http::verb::unknown) request.method_string(method);
    request.set(http::field::host, state_->host + ":" + std::to_string(state_->port));
    for (const auto& [name, value] : headers) request.set(name, value);
    request.body() = body;
    request.prepare_payload();
    request.keep_alive(true);

    beast::error_code error;
    http::response_parser<http::string_body> parser;
    // Replies up to 64 MiB are accepted; a larger body ends the read with an error.
    parser.body_limit(64 * 1024 * 1024);
    state_->stream->expires_after(state_->timeout);
    http::async_write(*state_->stream, request, [&](beast::error_code code, std::size_t) {
      error = code;
      if (code) return;
      http::async_read(*state_->stream, state_->buffer, parser,
                       [&](beast::error_code readCode, std::size_t) { error = readCode; });
    });
    state_->runAll();
    if (error) {
      state_->stream.reset();
      reply.error = error.message();
      // A failure on a reused connection is retried once on a new one; a failure on a fresh one is
      // returned with status 0.
      if (!fresh) continue;
      return reply;
    }
    const auto& response = parser.get();
    reply.status = static_cast<int>(response.result_int());
    reply.body = response.body();
    for (const auto& field : response) {
      std::string name(field.name_string());
      // Lower-cases names so that header() lookups match; for a repeated name, the last value
      // wins.
      for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      reply.headers[name] = std::string(field.value());
    }
    // When the server closes the connection, the next request connects anew.
    if (!response.keep_alive()) state_->stream.reset();
    reply.error.clear();
    return reply;
  }
  return reply;
}

}  // namespace ranking
