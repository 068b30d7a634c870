// SPDX-License-Identifier: MIT
#include "api.h"

#include <ctime>
#include <nlohmann/json.hpp>

#include "frontend/practice_labels.h"
#include "submission.h"

namespace ranking {
namespace {

using nlohmann::json;

// Turns socket-free requests into JSON, raw replay bytes or an HTML page. handle wraps route in a
// catch for StoreError, then adds shared headers, and adds CORS headers only for the configured
// page origin. route splits the target into path and query and dispatches on path and method to
// submit, replay, rankingOf or page, each of which reads or writes through the Store. The free
// helpers parse query strings, derive origins, escape HTML and query values, and format
// millisecond timestamps as UTC ISO text, for both the JSON answers and the page.
constexpr int kDefaultLimit = 10;
constexpr int kMostLimit = 100;
constexpr std::int64_t kMostOffset = 1000000000;
// Entries of each board on the HTML page.
constexpr int kPageEntries = 20;

// Compact output (indent -1); error_handler_t::replace makes invalid UTF-8 in stored text come out
// as U+FFFD instead of throwing during serialization.
std::string dump(const json& value) {
  return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

ApiResponse jsonResponse(int status, const json& body) {
  ApiResponse response;
  response.status = status;
  response.contentType = "application/json";
  response.body = dump(body);
  return response;
}

// A missing value becomes JSON null rather than 0, so clients can tell it apart from a real zero.
json orNull(const std::optional<std::int64_t>& value) {
  return value ? json(*value) : json(nullptr);
}

// Empty text counts as absent: the field is null, never "".
json textOrNull(const std::string& text) { return text.empty() ? json(nullptr) : json(text); }

// One replay's JSON view. rank and ranked come from the optional standing and are both null when
// there is none; an empty claimed string reads as 0; verified is formatted only when set.
json recordJson(const ReplayRecord& record, const std::optional<Standing>& standing) {
  return {{"id", record.id},
          {"state", record.state},
          {"reason", textOrNull(record.reason)},
          {"name", record.name},
          {"board", record.board},
          {"claimed", std::stoll(record.claimed.empty() ? "0" : record.claimed)},
          {"score", orNull(record.score)},
          {"frames", orNull(record.frames)},
          {"hash", textOrNull(record.hash)},
          {"submitted", isoTime(record.submitted)},
          {"verified", record.verified ? json(isoTime(*record.verified)) : json(nullptr)},
          {"removed", textOrNull(record.removed)},
          {"rank", standing ? json(standing->rank) : json(nullptr)},
          {"ranked", standing ? json(standing->total) : json(nullptr)}};
}

// Value of one hex digit in either case; -1 for any other character, which queryValue takes as a
// broken escape.
int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Uses the label of the practice section whose board name matches; a board that no section maps to
// is titled "Whole game".
std::string boardTitle(const std::string& board) {
  for (int index = 0; index < kPracticeSections; ++index) {
    const auto section = practiceSectionOfIndex(index);
    if (boardOf(section) == board) return practiceListLabel(*section);
  }
  return "Whole game";
}

// A Host header fit to build a link from: a name or address and a port.
bool plainHost(const std::string& host) {
  // At most 255 characters of letters, digits, dots, hyphens, colons and brackets (for ports and
  // IPv6 literals), so the value cannot carry a slash, quote or space into a built link.
  if (host.empty() || host.size() > 255) return false;
  for (char c : host) {
    const bool fits = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == '.' || c == '-' || c == ':' || c == '[' || c == ']';
    if (!fits) return false;
  }
  return true;
}

}  // namespace

// Every error body has the shape {"error": message}.
ApiResponse errorResponse(int status, const std::string& message) {
  return jsonResponse(status, {{"error", message}});
}

// Walks '&'-separated pairs left to right and decodes the first whose raw key equals name; later
// duplicates are ignored, and a pair without '=' gives "". Example: query "a=1&board=p%41rt+x"
// with name "board" gives "pArt x".
std::optional<std::string> queryValue(const std::string& query, const std::string& name,
                                      bool& malformed) {
  std::size_t at = 0;
  // <= so an empty query, or an empty pair after a trailing '&', is still examined.
  while (at <= query.size()) {
    const std::size_t end = std::min(query.find('&', at), query.size());
    const std::string pair = query.substr(at, end - at);
    const std::size_t equals = pair.find('=');
    if (pair.substr(0, equals) == name) {
      const std::string raw = equals == std::string::npos ? "" : pair.substr(equals + 1);
      std::string value;
      for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == '+') {
          value.push_back(' ');
        } else if (raw[i] == '%') {
          // Both digits must exist: for "%4" at the end, i + 2 equals the size, so both are -1 and
          // the value is reported malformed with an empty result.
          const int high = i + 2 < raw.size() ? hexValue(raw[i + 1]) : -1;
          const int low = i + 2 < raw.size() ? hexValue(raw[i + 2]) : -1;
          if (high < 0 || low < 0) {
            malformed = true;
            return std::string();
          }
          value.push_back(static_cast<char>(high * 16 + low));
          // Skips the two hex digits just consumed.
          i += 2;
        } else {
          value.push_back(raw[i]);
        }
      }
      return value;
    }
    // Jumps past the '&'; after the last pair, end is clamped to the size, so this becomes size +
    // 1 and ends the loop.
    at = end + 1;
  }
  return std::nullopt;
}

std::string originOf(const std::string& url) {
  const std::size_t scheme = url.find("://");
  if (scheme == std::string::npos || scheme == 0) return "";
  const std::size_t path = url.find_first_of("/?#", scheme + 3);
  const std::string origin = url.substr(0, path);
  return origin.size() > scheme + 3 ? origin : "";
}

// Replaces the five characters that can end text or a quoted attribute; every other byte,
// non-ASCII included, is copied as is.
std::string escapeHtml(const std::string& text) {
  std::string escaped;
  for (char c : text) {
    switch (c) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      case '"':
        escaped += "&quot;";
        break;
      case '\'':
        escaped += "&#39;";
        break;
      default:
        escaped.push_back(c);
    }
  }
  return escaped;
}

// Reads bytes as unsigned, so a UTF-8 byte such as 0xC3 becomes %C3 through the two nibble
// lookups; '/' and ':' become %2F and %3A, so a whole URL fits in one value.
std::string escapeQueryValue(const std::string& text) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string escaped;
  for (unsigned char c : text) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '_' || c == '.' || c == '~';
    if (plain) {
      escaped.push_back(static_cast<char>(c));
    } else {
      escaped.push_back('%');
      escaped.push_back(kHex[c >> 4]);
      escaped.push_back(kHex[c & 15]);
    }
  }
  return escaped;
}

// Whole seconds go to gmtime_r and the remainder becomes the three-digit fraction; for example,
// 1500 gives 1970-01-01T00:00:01.500Z.
std::string isoTime(std::int64_t milliseconds) {
  const std::time_t seconds = static_cast<std::time_t>(milliseconds / 1000);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[96];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec,
                static_cast<int>(milliseconds % 1000));
  return text;
}

// options_ is declared before pageOrigin_, so it has already been moved in when originOf reads
// pageUrl; the origin is computed once, not per request.
Api::Api(Store& store, RateLimiter& limiter, ApiOptions options, std::function<void()> submitted)
    : store_(store),
      limiter_(limiter),
      options_(std::move(options)),
      pageOrigin_(originOf(options_.pageUrl)),
      submitted_(std::move(submitted)) {}

// A StoreError from routing is logged and becomes a 503 with Retry-After 5; other exceptions pass
// through. Headers are appended after routing, so they appear on errors and on 204 preflight
// answers alike.
ApiResponse Api::handle(const ApiRequest& request) {
  ApiResponse response;
  try {
    response = route(request);
  } catch (const StoreError& error) {
    std::fprintf(stderr, "quillmere-ranking: %s\n", error.what());
    response = errorResponse(503, "the ranking's database is not answering");
    response.headers.emplace_back("Retry-After", "5");
  }
  response.headers.emplace_back("X-Content-Type-Options", "nosniff");
  // The browser build's origin alone may read the answers.
  response.headers.emplace_back("Vary", "Origin");
  // With no pageUrl, pageOrigin_ is empty and no request gets CORS headers; otherwise Origin must
  // match exactly. The preflight extras go only on OPTIONS.
  if (!pageOrigin_.empty() && request.origin == pageOrigin_) {
    response.headers.emplace_back("Access-Control-Allow-Origin", pageOrigin_);
    response.headers.emplace_back("Access-Control-Expose-Headers", "Retry-After, Location");
    if (request.method == "OPTIONS") {
      response.headers.emplace_back("Access-Control-Allow-Methods", "GET, POST, OPTIONS");
      response.headers.emplace_back("Access-Control-Allow-Headers", "Content-Type");
      response.headers.emplace_back("Access-Control-Max-Age", "600");
    }
  }
  return response;
}

// Splits the target at the first '?' and matches the path exactly. Each path has a fixed method
// set, HEAD counting as GET; any other method goes to only, which answers OPTIONS with 204 and
// anything else with 405, both carrying Allow.
ApiResponse Api::route(const ApiRequest& request) {
  const std::size_t question = request.target.find('?');
  const std::string path = request.target.substr(0, question);
  const std::string query =
      question == std::string::npos ? "" : request.target.substr(question + 1);
  const bool get = request.method == "GET" || request.method == "HEAD";

  auto only = [&](const char* allowed) {
    ApiResponse response;
    if (request.method == "OPTIONS") {
      response.status = 204;
    } else {
      response = errorResponse(405, "use " + std::string(allowed) + " here, not " +
                                        (request.method.empty() ? "nothing" : request.method));
    }
    response.headers.emplace_back("Allow", allowed);
    return response;
  };

  if (path == "/api/replays") return request.method == "POST" ? submit(request) : only("POST");
  const std::string prefix = "/api/replays/";
  // A trailing .rpy asks for the stored bytes and is stripped before isReplayId; ".rpy" alone is
  // only four characters, so it stays the id. An invalid id gets 404 before the method is checked.
  if (path.rfind(prefix, 0) == 0) {
    std::string id = path.substr(prefix.size());
    const bool bytes = id.size() > 4 && id.compare(id.size() - 4, 4, ".rpy") == 0;
    if (bytes) id.resize(id.size() - 4);
    if (!isReplayId(id)) return errorResponse(404, "no replay has the id " + id);
    return get ? replay(id, bytes) : only("GET");
  }
  if (path == "/api/ranking") return get ? rankingOf(query) : only("GET");
  if (path == "/healthz") {
    if (!get) return only("GET");
    return store_.healthy() ? jsonResponse(200, {{"ok", true}})
                            : errorResponse(503, "the ranking's database is not answering");
  }
  if (path == "/") return get ? page(request) : only("GET");
  return errorResponse(404, "nothing here: " + path);
}

// The limiter is asked before the size or content is looked at; a value from it is the wait in
// seconds. Then the size limit and parsing apply, and the store says whether the replay is new. A
// new replay wakes the callback and gets 202 with id and state; a known one gets 200 with its full
// record. Both carry Location.
ApiResponse Api::submit(const ApiRequest& request) {
  if (const auto wait = limiter_.take(request.address)) {
    ApiResponse response = errorResponse(429, "too many replays from your address: wait " +
                                                  std::to_string(*wait) + " s before the next");
    response.headers.emplace_back("Retry-After", std::to_string(*wait));
    return response;
  }
  if (request.body.size() > kMaxReplayBytes) {
    return errorResponse(413, "a replay file is at most 256 KiB");
  }
  const Reading reading = readSubmission(Bytes(request.body.begin(), request.body.end()));
  if (!reading.replay) return errorResponse(400, reading.error);
  const auto [created, record] = store_.submit(*reading.replay);
  ApiResponse response;
  if (created) {
    if (submitted_) submitted_();
    response = jsonResponse(202, {{"id", record.id}, {"state", record.state}});
  } else {
    response = jsonResponse(200, recordJson(record, store_.standing(record.id)));
  }
  response.headers.emplace_back("Location", "/api/replays/" + record.id);
  return response;
}

// With bytes, serves the stored file as a download named after the id, cacheable for a year;
// otherwise, the JSON record with its current standing. Either gives 404 when the store has
// nothing for the id.
ApiResponse Api::replay(const std::string& id, bool bytes) {
  if (bytes) {
    const auto kept = store_.replayBytes(id);
    if (!kept) return errorResponse(404, "no replay has the id " + id);
    ApiResponse response;
    response.contentType = "application/octet-stream";
    response.body.assign(kept->begin(), kept->end());
    response.headers.emplace_back("Content-Disposition", "attachment; filename=\"" + id + ".rpy\"");
    // The bytes of an id never change.
    response.headers.emplace_back("Cache-Control", "public, max-age=31536000, immutable");
    return response;
  }
  const auto record = store_.replay(id);
  if (!record) return errorResponse(404, "no replay has the id " + id);
  return jsonResponse(200, recordJson(*record, store_.standing(id)));
}

// All three values are decoded before the malformed flag is checked, so a broken escape in any of
// them gives 400. board defaults to "game"; an unknown board gets a 400 that lists every board
// name.
ApiResponse Api::rankingOf(const std::string& query) {
  bool malformed = false;
  const std::string board = queryValue(query, "board", malformed).value_or("game");
  const auto limitText = queryValue(query, "limit", malformed);
  const auto offsetText = queryValue(query, "offset", malformed);
  if (malformed) return errorResponse(400, "the query has a broken %-escape");
  if (!isBoard(board)) {
    std::string names;
    for (const auto& name : boardNames()) names += (names.empty() ? "" : ", ") + name;
    return errorResponse(400, "no board is named \"" + board + "\" (the boards: " + names + ")");
  }
  // Parses an optional decimal. Absent gives the fallback; empty, over 12 characters, containing
  // any non-digit (signs included) or outside [least, most] gives nullopt. Twelve digits keep the
  // value far below int64 overflow. Example: "0100" is 100, while "101" is out of range for limit.
  auto whole = [](const std::optional<std::string>& text, std::int64_t least, std::int64_t most,
                  std::int64_t fallback) -> std::optional<std::int64_t> {
    if (!text) return fallback;
    if (text->empty() || text->size() > 12) return std::nullopt;
    std::int64_t value = 0;
    for (char c : *text) {
      if (c < '0' || c > '9') return std::nullopt;
      value = value * 10 + (c - '0');
    }
    if (value < least || value > most) return std::nullopt;
    return value;
  };
  // limit ends up in 1..100, so the later cast to int is exact.
  const auto limit = whole(limitText, 1, kMostLimit, kDefaultLimit);
  if (!limit) return errorResponse(400, "limit is a whole number from 1 to 100");
  const auto offset = whole(offsetText, 0, kMostOffset, 0);
  if (!offset) return errorResponse(400, "offset is a whole number from 0 to 1000000000");
  // total comes from rankedOn for the whole board, apart from the entries on this page, so clients
  // can page with offset.
  json entries = json::array();
  for (const auto& entry : store_.ranking(board, static_cast<int>(*limit), *offset)) {
    entries.push_back({{"rank", entry.rank},
                       {"name", entry.name},
                       {"score", entry.score},
                       {"frames", entry.frames},
                       {"id", entry.id},
                       {"verified", isoTime(entry.verified)}});
  }
  return jsonResponse(200,
                      {{"board", board}, {"total", store_.rankedOn(board)}, {"entries", entries}});
}

ApiResponse Api::page(const ApiRequest& request) {
  std::string base = options_.publicUrl;
  if (base.empty() && plainHost(request.host)) base = "http://" + request.host;
  while (!base.empty() && base.back() == '/') base.pop_back();
  std::string html =
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
      "<title>Quillmere: world ranking</title>\n<style>\n"
      "body{font-family:sans-serif;margin:2em auto;max-width:46em;padding:0 1em}\n"
      "table{border-collapse:collapse;width:100%;margin-bottom:2em}\n"
      "th,td{padding:.25em .6em;text-align:left}td.n{text-align:right;font-variant-numeric:"
      "tabular-nums}\ntr:nth-child(even){background:#f2f2f2}\n</style>\n</head>\n<body>\n"
      "<h1>Quillmere: world ranking</h1>\n"
      "<p>Every score here was reached by playing its replay on the game itself. Watch any "
      "of them to see how.</p>\n";
  for (const std::string& board : boardNames()) {
    html += "<h2>" + escapeHtml(boardTitle(board)) + "</h2>\n";
    const auto entries = store_.ranking(board, kPageEntries, 0);
    if (entries.empty()) {
      html += "<p>No entries yet.</p>\n";
      continue;
    }
    html += "<table>\n<tr><th>#</th><th>Name</th><th>Score</th><th>Date</th><th></th></tr>\n";
    for (const auto& entry : entries) {
      const std::string replayPath = "/api/replays/" + entry.id + ".rpy";
      std::string link;
      if (!options_.pageUrl.empty() && !base.empty()) {
        const char joiner = options_.pageUrl.find('?') == std::string::npos ? '?' : '&';
        link = options_.pageUrl + joiner + "replay=" + escapeQueryValue(base + replayPath);
        // escapeHtml over the whole link turns '&' into &amp; for the attribute.
        link = "<a href=\"" + escapeHtml(link) + "\">Watch</a>";
      } else {
        link = "<a href=\"" + escapeHtml(replayPath) + "\">Replay</a>";
      }
      // The date column is the first 10 characters of the ISO time, the UTC YYYY-MM-DD for
      // four-digit years.
      html += "<tr><td class=\"n\">" + std::to_string(entry.rank) + "</td><td>" +
              escapeHtml(entry.name) + "</td><td class=\"n\">" + groupedScore(entry.score) +
              "</td><td>" + isoTime(entry.verified).substr(0, 10) + "</td><td>" + link +
              "</td></tr>\n";
    }
    html += "</table>\n";
  }
  html += "</body>\n</html>\n";
  ApiResponse response;
  response.contentType = "text/html; charset=utf-8";
  response.body = std::move(html);
  // The page loads no scripts or outside resources; the policy allows inline styles only.
  response.headers.emplace_back("Content-Security-Policy",
                                "default-src 'none'; style-src 'unsafe-inline'");
  return response;
}

}  // namespace ranking
