// SPDX-License-Identifier: MIT
// quillmere-ranking as a real program on a free loopback port, on SQLite
// and on a real PostgreSQL 15: a score proved from submission to ranking
// and moderation; a player that hangs and a verifier killed mid-replay,
// neither losing the replay nor deciding it twice; requests too big or too
// slow cut off.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "http_client.h"
#include "ranking_fixtures.h"
#include "store.h"
#include "support/command.h"

namespace {

using nlohmann::json;
using rankingtest::RankingProcess;

std::string text(const ranking::Bytes& bytes) { return {bytes.begin(), bytes.end()}; }

// The state of a replay once it is decided (or as it stands after `wait`).
json waitForVerdict(ranking::HttpClient& client, const std::string& id,
                    std::chrono::seconds wait = std::chrono::seconds(60)) {
  const auto deadline = std::chrono::steady_clock::now() + wait;
  json state;
  do {
    const auto reply = client.get("/api/replays/" + id);
    if (reply.status == 200) state = json::parse(reply.body);
    if (state.value("state", "") == "accepted" || state.value("state", "") == "rejected") break;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  } while (std::chrono::steady_clock::now() < deadline);
  return state;
}

std::string waitForState(ranking::HttpClient& client, const std::string& id,
                         const std::string& wanted) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  std::string state;
  while (state != wanted && std::chrono::steady_clock::now() < deadline) {
    const auto reply = client.get("/api/replays/" + id);
    if (reply.status == 200) state = json::parse(reply.body).value("state", "");
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return state;
}

// The verifiers' players: the children of `pid`.
std::vector<pid_t> childrenOf(pid_t pid) {
  std::vector<pid_t> children;
  for (const auto& task :
       std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task")) {
    std::ifstream in(task.path() / "children");
    for (pid_t child = 0; in >> child;) children.push_back(child);
  }
  return children;
}

std::string submit(ranking::HttpClient& client, const ranking::Bytes& bytes, int expected = 202) {
  const auto reply = client.post("/api/replays", text(bytes));
  EXPECT_EQ(reply.status, expected) << reply.body;
  return json::parse(reply.body).value("id", "");
}

class ServerTest : public ::testing::TestWithParam<std::string> {
 protected:
  ServerTest()
      : url(rankingtest::newDatabase(GetParam())), folder(rankingtest::temporaryFolder()) {}

  bool postgres() const { return GetParam() == "postgresql"; }

  // The server, and on PostgreSQL a worker apart: `verifying` is the
  // process whose verifier plays the replays.
  void start(const std::vector<std::string>& verifierOptions = {}) {
    std::vector<std::string> serve{"serve",
                                   "--db",
                                   url,
                                   "--listen",
                                   "127.0.0.1:0",
                                   "--page-url",
                                   "http://127.0.0.1:9/index.html"};
    std::vector<std::string> work{"work", "--db", url};
    (postgres() ? work : serve)
        .insert((postgres() ? work : serve).end(), verifierOptions.begin(), verifierOptions.end());
    if (!postgres()) serve.insert(serve.end(), {"--verifiers", "1"});
    server = std::make_unique<RankingProcess>(serve, folder);
    client = std::make_unique<ranking::HttpClient>("127.0.0.1", server->port());
    if (postgres()) worker = std::make_unique<RankingProcess>(work, folder);
  }

  RankingProcess& verifying() { return postgres() ? *worker : *server; }

  std::string url;
  std::string folder;
  std::unique_ptr<RankingProcess> server;
  std::unique_ptr<RankingProcess> worker;
  std::unique_ptr<ranking::HttpClient> client;
};

TEST_P(ServerTest, ProvesScoresFromSubmissionToRankingAndModeration) {
  start();
  const auto honest = rankingtest::goldenReplay("bot-lose.rpy");
  const std::string id = submit(*client, honest);
  const std::string forged = submit(*client, rankingtest::withClaim(honest, "0000099999"));
  submit(*client, honest, 200);

  const json verdict = waitForVerdict(*client, id);
  EXPECT_EQ(verdict.at("state"), "accepted") << verdict;
  EXPECT_EQ(verdict.at("score"), 38002);
  EXPECT_EQ(verdict.at("frames"), 648);
  EXPECT_EQ(verdict.at("hash"), "2bc0f540a1d67bfa");
  const json refused = waitForVerdict(*client, forged);
  EXPECT_EQ(refused.at("state"), "rejected");
  EXPECT_EQ(refused.at("reason"), "the replay reaches 38,002, not the 99,999 it claims");

  EXPECT_EQ(client->get("/api/replays/" + id + ".rpy").body, text(honest));
  const json ranking = json::parse(client->get("/api/ranking?board=game").body);
  ASSERT_EQ(ranking.at("entries").size(), 1u) << ranking;
  EXPECT_EQ(ranking.at("entries")[0].at("id"), id);
  EXPECT_EQ(ranking.at("entries")[0].at("score"), 38002);
  EXPECT_NE(client->get("/").body.find("QMBOT___"), std::string::npos);
  EXPECT_EQ(client->get("/healthz").status, 200);

  const auto removed = qmtest::runCommand(std::string(QM_RANKING_TOOL) + " remove " + id +
                                          " --db '" + url + "' --reason 'a tool-assisted run'");
  EXPECT_EQ(removed.exitCode, 0) << removed.output;
  EXPECT_TRUE(json::parse(client->get("/api/ranking").body).at("entries").empty());
  EXPECT_EQ(json::parse(client->get("/api/replays/" + id).body).at("removed"),
            "a tool-assisted run");
  EXPECT_EQ(qmtest::runCommand(std::string(QM_RANKING_TOOL) + " remove " + std::string(32, 'a') +
                               " --db '" + url + "' 2>/dev/null")
                .exitCode,
            1);
}

TEST_P(ServerTest, LosesNothingToAHungPlayerOrAKilledVerifier) {
  start({"--time-limit", "4", "--lease", "5"});
  // A first replay starts the verifier's player.
  EXPECT_EQ(waitForVerdict(*client, submit(*client, rankingtest::goldenReplay("bot-lose.rpy")))
                .at("state"),
            "accepted");
  auto players = childrenOf(verifying().pid());
  ASSERT_EQ(players.size(), 1u);

  // The player hangs: killed at the time limit, started again, and the
  // replay played once more to its verdict.
  kill(players[0], SIGSTOP);
  const std::string hung = submit(*client, rankingtest::goldenReplay("idle.rpy"));
  const json afterHang = waitForVerdict(*client, hung);
  EXPECT_EQ(afterHang.at("reason"), "the replay does not end its game") << afterHang;

  // The verifier is killed while its player holds a replay: another takes
  // it over when the lease runs out, and decides it once.
  players = childrenOf(verifying().pid());
  ASSERT_EQ(players.size(), 1u);
  kill(players[0], SIGSTOP);
  const std::string killed = submit(
      *client, rankingtest::withClaim(rankingtest::goldenReplay("bot-boss.rpy"), "0018296660"));
  EXPECT_EQ(waitForState(*client, killed, "verifying"), "verifying");
  verifying().stop(SIGKILL);
  if (postgres()) {
    worker = std::make_unique<RankingProcess>(
        std::vector<std::string>{"work", "--db", url, "--time-limit", "20"}, folder);
  } else {
    server = std::make_unique<RankingProcess>(
        std::vector<std::string>{"serve", "--db", url, "--listen", "127.0.0.1:0", "--verifiers",
                                 "1", "--time-limit", "20"},
        folder);
    client = std::make_unique<ranking::HttpClient>("127.0.0.1", server->port());
  }
  EXPECT_EQ(waitForVerdict(*client, killed).at("state"), "accepted");

  for (const auto& row : ranking::openStore(url)->audit()) {
    EXPECT_EQ(row.verdicts, 1) << row.id;
    EXPECT_EQ(row.attempts, row.id == hung || row.id == killed ? 2 : 1) << row.id;
  }
}

INSTANTIATE_TEST_SUITE_P(Both, ServerTest, ::testing::Values("sqlite", "postgresql"),
                         rankingtest::databaseKind);

// A raw connection to the server, for requests no client would send.
int connectTo(unsigned short port) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(port);
  connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  timeval wait{10, 0};
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
  return fd;
}

void sendText(int fd, const std::string& text) {
  ASSERT_EQ(send(fd, text.data(), text.size(), MSG_NOSIGNAL), static_cast<ssize_t>(text.size()));
}

// Everything the server sends until it closes (or 10 s pass).
std::string readToEnd(int fd) {
  std::string all;
  char chunk[4096];
  for (ssize_t got; (got = recv(fd, chunk, sizeof chunk, 0)) > 0;) all.append(chunk, got);
  return all;
}

TEST(ServerLimits, CutsOffWhatIsTooBigOrTooSlow) {
  RankingProcess server({"serve", "--db", rankingtest::newSqliteDatabase(), "--listen",
                         "127.0.0.1:0", "--verifiers", "0", "--request-time", "1"},
                        rankingtest::temporaryFolder());

  const int big = connectTo(server.port());
  sendText(big, "POST /api/replays HTTP/1.1\r\nHost: x\r\nContent-Length: 300000\r\n\r\n");
  const std::string refused = readToEnd(big);
  close(big);
  EXPECT_EQ(refused.rfind("HTTP/1.1 413 ", 0), 0u) << refused;
  EXPECT_NE(refused.find("{\"error\":\"a replay file is at most 256 KiB\"}"), std::string::npos);

  // Headers that never end, and a body sent a byte at a time: both cut off
  // after the second a whole request may take.
  const int silent = connectTo(server.port());
  sendText(silent, "GET /api/ranking HTTP/1.1\r\nHost: x\r\n");
  const auto started = std::chrono::steady_clock::now();
  EXPECT_EQ(readToEnd(silent), "");
  close(silent);
  const int slow = connectTo(server.port());
  sendText(slow, "POST /api/replays HTTP/1.1\r\nHost: x\r\nContent-Length: 1000\r\n\r\n");
  bool cut = false;
  for (int i = 0; i < 40 && !cut; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    cut = send(slow, "x", 1, MSG_NOSIGNAL) != 1;
  }
  close(slow);
  EXPECT_TRUE(cut) << "a drip of one byte every 100 ms went on for 4 s";
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(8));

  // A client that asks before sending its body (as curl does) is told to
  // go on.
  const int asks = connectTo(server.port());
  sendText(asks,
           "POST /api/replays HTTP/1.1\r\nHost: x\r\nExpect: 100-continue\r\n"
           "Content-Length: 5\r\nConnection: close\r\n\r\n");
  std::string interim;
  for (char c = 0; interim.find("\r\n\r\n") == std::string::npos && recv(asks, &c, 1, 0) == 1;) {
    interim.push_back(c);
  }
  EXPECT_EQ(interim, "HTTP/1.1 100 Continue\r\n\r\n");
  sendText(asks, "hello");
  EXPECT_EQ(readToEnd(asks).rfind("HTTP/1.1 400 ", 0), 0u);
  close(asks);

  ranking::HttpClient client("127.0.0.1", server.port());
  EXPECT_EQ(client.get("/healthz").status, 200) << "the server serves on";
}

}  // namespace
