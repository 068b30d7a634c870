// SPDX-License-Identifier: MIT
// The HTTP interface apart from sockets, on an SQLite file: its routes and
// answers, every error as JSON with the status that names it, the limit
// per address, CORS for the browser build's origin alone, and the HTML
// page with its names escaped.
#include "api.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ranking_fixtures.h"
#include "store.h"
#include "submission.h"

namespace {

using nlohmann::json;
using ranking::ApiRequest;
using ranking::ApiResponse;

// The browser build's page. Only its origin, kPageOrigin, gets CORS headers, and the HTML ranking
// links replays to this address.
constexpr const char* kPage = "http://page.example:8000/play/index.html";
constexpr const char* kPageOrigin = "http://page.example:8000";

// Finds the first header with exactly this name. An empty string means the header is absent, which
// the CORS tests rely on.
std::string header(const ApiResponse& response, const std::string& name) {
  for (const auto& [key, value] : response.headers) {
    if (key == name) return value;
  }
  return "";
}

class ApiTest : public ::testing::Test {
 protected:
  // Each test gets a fresh SQLite database and a limiter of 3. The callback counts announced
  // submissions, so tests can tell a new replay from a repeated one.
  ApiTest()
      : store(ranking::openStore(rankingtest::newSqliteDatabase())),
        limiter(3),
        api(*store, limiter, {kPage, ""}, [this] { announced += 1; }) {}

  ApiResponse call(const std::string& method, const std::string& target,
                   const std::string& body = "", const std::string& origin = "") {
    return api.handle(ApiRequest{method, target, body, origin, "ranking.example:1234", "10.0.0.1"});
  }

  static std::string text(const ranking::Bytes& bytes) { return {bytes.begin(), bytes.end()}; }

  // Claims and decides the oldest waiting replay as a verifier would.
  void decide(bool accepted, std::int64_t score) {
    // An ASSERT inside this void helper ends only the helper, not the calling test.
    const auto job = store->claim("test", 60);
    ASSERT_TRUE(job);
    ranking::Verdict verdict;
    verdict.accepted = accepted;
    verdict.reason = accepted ? "" : "the replay does not end its game";
    verdict.score = score;
    // These frames and this hash are the values the replay state and ranking are later expected to
    // echo.
    verdict.frames = 648;
    verdict.hash = "2bc0f540a1d67bfa";
    ASSERT_TRUE(store->finish(*job, verdict, "test", 5));
  }

  std::unique_ptr<ranking::Store> store;
  ranking::RateLimiter limiter;
  ranking::Api api;
  int announced = 0;
};

TEST_F(ApiTest, TakesAReplayOnceAndTellsItsState) {
  const std::string bytes = text(rankingtest::goldenReplay("bot-lose.rpy"));
  // A new replay is answered 202 with its id, state "queued" and a Location header pointing at its
  // state.
  const ApiResponse first = call("POST", "/api/replays", bytes);
  ASSERT_EQ(first.status, 202) << first.body;
  const json answer = json::parse(first.body);
  const std::string id = answer.at("id");
  EXPECT_EQ(answer, json({{"id", id}, {"state", "queued"}}));
  EXPECT_EQ(header(first, "Location"), "/api/replays/" + id);
  EXPECT_EQ(announced, 1);

  // The same bytes again give 200 with the existing state, and no second announcement.
  const ApiResponse again = call("POST", "/api/replays", bytes);
  EXPECT_EQ(again.status, 200);
  EXPECT_EQ(json::parse(again.body).at("state"), "queued");
  EXPECT_EQ(announced, 1) << "the same file is one submission";

  decide(true, 38002);
  const json state = json::parse(call("GET", "/api/replays/" + id).body);
  EXPECT_EQ(state.at("state"), "accepted");
  EXPECT_EQ(state.at("reason"), nullptr);
  EXPECT_EQ(state.at("name"), "QMBOT___");
  EXPECT_EQ(state.at("board"), "game");
  EXPECT_EQ(state.at("score"), 38002);
  EXPECT_EQ(state.at("frames"), 648);
  EXPECT_EQ(state.at("hash"), "2bc0f540a1d67bfa");
  // Only the length of the submission time is pinned, since its value depends on the clock.
  EXPECT_EQ(state.at("submitted").get<std::string>().size(), 24u);
  EXPECT_TRUE(state.at("verified").is_string());
  EXPECT_EQ(state.at("rank"), 1);
  EXPECT_EQ(state.at("ranked"), 1);

  const ApiResponse file = call("GET", "/api/replays/" + id + ".rpy");
  EXPECT_EQ(file.status, 200);
  EXPECT_EQ(file.contentType, "application/octet-stream");
  EXPECT_EQ(file.body, bytes);

  // The verified time is taken from the state read above, so the comparison does not depend on the
  // clock.
  const json ranking = json::parse(call("GET", "/api/ranking?board=game&limit=5").body);
  EXPECT_EQ(ranking, json({{"board", "game"},
                           {"total", 1},
                           {"entries",
                            {{{"rank", 1},
                              {"name", "QMBOT___"},
                              {"score", 38002},
                              {"frames", 648},
                              {"id", id},
                              {"verified", state.at("verified")}}}}}));
}

TEST_F(ApiTest, AnswersEveryMistakeWithItsStatusAndWhy) {
  struct Case {
    std::string method;
    std::string target;
    std::string body;
    int status;
    std::string error;
  };
  const std::vector<Case> cases = {
      {"POST", "/api/replays", "hello", 400,
       "not a replay file: the file is shorter than the 22-byte replay header"},
      {"POST", "/api/replays", std::string(ranking::kMaxReplayBytes + 1, 'x'), 413,
       "a replay file is at most 256 KiB"},
      {"GET", "/api/replays/0123456789abcdef0123456789abcdef", "", 404,
       "no replay has the id 0123456789abcdef0123456789abcdef"},
      {"GET", "/api/replays/../../etc/passwd", "", 404, "no replay has the id ../../etc/passwd"},
      {"GET", "/api/ranking?board=hard", "", 400,
       "no board is named \"hard\" (the boards: game, practice-first, practice-toys, "
       "practice-midboss, practice-second, practice-boss)"},
      {"GET", "/api/ranking?limit=0", "", 400, "limit is a whole number from 1 to 100"},
      {"GET", "/api/ranking?limit=101", "", 400, "limit is a whole number from 1 to 100"},
      {"GET", "/api/ranking?offset=-1", "", 400, "offset is a whole number from 0 to 1000000000"},
      {"GET", "/api/ranking?board=%zz", "", 400, "the query has a broken %-escape"},
      {"DELETE", "/api/replays", "", 405, "use POST here, not DELETE"},
      {"POST", "/api/ranking", "", 405, "use GET here, not POST"},
      {"GET", "/admin", "", 404, "nothing here: /admin"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.method + " " + c.target);
    const ApiResponse response = call(c.method, c.target, c.body);
    EXPECT_EQ(response.status, c.status);
    EXPECT_EQ(response.contentType, "application/json");
    EXPECT_EQ(json::parse(response.body), json({{"error", c.error}}));
  }
  // A valid board with no entries is not an error: total is 0 and entries is an empty array.
  EXPECT_EQ(json::parse(call("GET", "/api/ranking?board=practice-boss").body),
            json({{"board", "practice-boss"}, {"total", 0}, {"entries", json::array()}}));
  EXPECT_EQ(call("GET", "/healthz").status, 200);
}

TEST_F(ApiTest, LimitsSubmissionsPerAddress) {
  // Three a minute: the fourth waits 20 s for its token.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(call("POST", "/api/replays", "x").status, 400);
  const ApiResponse refused = call("POST", "/api/replays", "x");
  EXPECT_EQ(refused.status, 429);
  // Three tokens a minute refill one every 60 / 3 = 20 seconds, the wait reported here.
  EXPECT_EQ(header(refused, "Retry-After"), "20");
  EXPECT_EQ(json::parse(refused.body).at("error"),
            "too many replays from your address: wait 20 s before the next");
  // Calls handle directly to send a request from a different address.
  EXPECT_EQ(api.handle(ApiRequest{"POST", "/api/replays", "x", "", "", "10.0.0.2"}).status, 400)
      << "another address has its own";
}

TEST_F(ApiTest, LetsOnlyThePagesOriginRead) {
  const ApiResponse page = call("GET", "/api/ranking", "", kPageOrigin);
  EXPECT_EQ(header(page, "Access-Control-Allow-Origin"), kPageOrigin);
  EXPECT_EQ(header(page, "Vary"), "Origin");
  // A foreign origin gets no Access-Control-Allow-Origin header at all.
  EXPECT_EQ(header(call("GET", "/api/ranking", "", "http://elsewhere.example"),
                   "Access-Control-Allow-Origin"),
            "");

  // A preflight from the page's origin gets 204 with no body, plus the allowed methods and
  // headers.
  const ApiResponse preflight = call("OPTIONS", "/api/replays", "", kPageOrigin);
  EXPECT_EQ(preflight.status, 204);
  EXPECT_EQ(header(preflight, "Access-Control-Allow-Methods"), "GET, POST, OPTIONS");
  EXPECT_EQ(header(preflight, "Access-Control-Allow-Headers"), "Content-Type");
  EXPECT_EQ(header(call("OPTIONS", "/api/replays", "", "http://elsewhere.example"),
                   "Access-Control-Allow-Methods"),
            "");
}

TEST_F(ApiTest, ShowsTheRankingAsAPageWithNamesEscaped) {
  // The name holds every HTML-special character; withName writes it into the replay bytes before
  // submission.
  auto bytes = rankingtest::withName(rankingtest::goldenReplay("bot-lose.rpy"), "<i>&\"'__");
  const std::string id = json::parse(call("POST", "/api/replays", text(bytes)).body).at("id");
  decide(true, 38002);
  const ApiResponse page = call("GET", "/");
  EXPECT_EQ(page.status, 200);
  EXPECT_EQ(page.contentType, "text/html; charset=utf-8");
  EXPECT_NE(page.body.find("<td>&lt;i&gt;&amp;&quot;&#39;__</td>"), std::string::npos) << page.body;
  EXPECT_EQ(page.body.find("<i>"), std::string::npos);
  // Scores are shown with thousands separators.
  EXPECT_NE(page.body.find("<td class=\"n\">38,002</td>"), std::string::npos);
  // The Watch link carries the replay file's URL, built from the request's host and
  // percent-encoded as a query value.
  EXPECT_NE(page.body.find("<a href=\"http://page.example:8000/play/index.html?replay="
                           "http%3A%2F%2Franking.example%3A1234%2Fapi%2Freplays%2F" +
                           id + ".rpy\">Watch</a>"),
            std::string::npos)
      << page.body;
  EXPECT_NE(page.body.find("<h2>Practice: Toy boxes</h2>"), std::string::npos);
  // The page forbids loading anything by default through its Content-Security-Policy.
  EXPECT_NE(header(page, "Content-Security-Policy").find("default-src 'none'"), std::string::npos);
}

}  // namespace
