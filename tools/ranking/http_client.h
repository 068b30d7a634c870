// SPDX-License-Identifier: MIT
// A small HTTP/1.1 client on Boost.Beast for the ranking's tests and its
// load run: one connection kept alive, every request bounded in time.
#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace ranking {

struct HttpReply {
  int status = 0;  // 0 when no answer came
  std::string body;
  std::map<std::string, std::string> headers;  // names in lower case
  std::string error;                           // why no answer came
  std::string header(const std::string& lowerName) const {
    const auto found = headers.find(lowerName);
    return found == headers.end() ? "" : found->second;
  }
};

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

class HttpClient {
 public:
  HttpClient(std::string host, unsigned short port,
             std::chrono::milliseconds timeout = std::chrono::seconds(10));
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  HttpReply request(const std::string& method, const std::string& target,
                    const std::string& body = "", const HttpHeaders& headers = {});
  HttpReply get(const std::string& target, const HttpHeaders& headers = {}) {
    return request("GET", target, "", headers);
  }
  HttpReply post(const std::string& target, const std::string& body) {
    return request("POST", target, body, {{"Content-Type", "application/octet-stream"}});
  }

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace ranking
