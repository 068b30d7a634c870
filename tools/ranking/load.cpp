// SPDX-License-Identifier: MIT
// quillmere-ranking-load: the steps of the ranking's load and fault run
// (scripts/ranking-load.sh); kAbout below says each.
#include <sys/wait.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "common/arguments.h"
#include "frontend/replay_file.h"
#include "http_client.h"
#include "store.h"
#include "submission.h"

namespace {

namespace fs = std::filesystem;
using ranking::Bytes;
using Clock = std::chrono::steady_clock;

constexpr const char* kAbout =
    "The steps of the ranking's load and fault run (scripts/ranking-load.sh runs them in "
    "order); every request goes to the server named, which the run starts on 127.0.0.1, and "
    "every loop is bounded in count and time.\n"
    "\n"
    "mix: copies the honest replays of SOURCE folders into --out, adds --forged copies with "
    "another score claimed, --damaged ones (half unreadable, half with input bytes changed), "
    "--renamed copies of a game under another name, and writes order.txt, the order of "
    "submission with --duplicates files sent twice.\n"
    "truth: plays every file of --dir with quillmere-replay (--replay-tool) and works out "
    "offline what the ranking must make of each, in the order of order.txt: refused (400), "
    "accepted or rejected, and the score; writes truth.tsv with quillmere-replay's speed.\n"
    "submit: sends the files in the order of order.txt at --rate a second, trying again while "
    "the server is away (60 s at most a file); writes submissions.tsv.\n"
    "check: waits (--wait seconds at most) until every submission has its verdict, then "
    "compares the database (--db) and the server's ranking with the truth: exactly one "
    "verdict each, accepted exactly the honest ones, the ranking as worked out offline. "
    "Prints the counts and the time from submission to verdict; exit code 1 on any "
    "difference.\n"
    "speed: verifications a second per worker from --since (milliseconds since 1970) to the "
    "last verdict, and their steps a second as a share of quillmere-replay's on the same "
    "replays.\n"
    "read: GET /api/ranking at --rate requests a second for --seconds over --connections "
    "connections; prints the latency's p50, p99 and worst.\n"
    "\n"
    "Exit codes: 0 done, 1 a difference or a failure, 2 bad arguments.";

// Added to the reached score only when the phase is 1000, once for each life in the result. For
// example, a clear with 3 lives and a reached score of 2,000,000 gives 2,000,000 + 3 × 1,500,000 =
// 6,500,000, which must equal the header's claim.
constexpr std::int64_t kBonusPerLife = 1500000;  // the clear's tally, for each life left

// Reads the whole file as raw bytes.
Bytes readBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Overwrites the file with the bytes, truncating anything longer that was there before.
void writeBytes(const fs::path& path, const Bytes& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

// Parses a tab-separated table like truth.tsv or submissions.tsv into rows of cells. Empty lines
// and lines starting with '#' are skipped, so the header line each writer emits never becomes a
// row. Cells keep their text, and callers convert numbers themselves.
std::vector<std::vector<std::string>> readTable(const std::string& path) {
  std::vector<std::vector<std::string>> rows;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> cells;
    std::stringstream split(line);
    for (std::string cell; std::getline(split, cell, '\t');) cells.push_back(cell);
    rows.push_back(cells);
  }
  return rows;
}

// The file names of order.txt in submission order, blank lines dropped. A name sent twice appears
// twice.
std::vector<std::string> readOrder(const std::string& dir) {
  std::vector<std::string> order;
  std::ifstream in(fs::path(dir) / "order.txt");
  for (std::string line; std::getline(in, line);) {
    if (!line.empty()) order.push_back(line);
  }
  return order;
}

// Nearest-rank percentile after sorting a copy: the index is share × (n − 1), rounded half up. For
// n = 10 and share 0.5, that is 4.5 + 0.5 = 5, the sixth value. A share of 1.0 always picks the
// largest. An empty list gives 0.
double percentile(std::vector<double> values, double share) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const auto at = static_cast<std::size_t>(share * static_cast<double>(values.size() - 1) + 0.5);
  return values[std::min(at, values.size() - 1)];
}

std::pair<std::string, unsigned short> hostAndPort(const std::string& server) {
  const auto colon = server.rfind(':');
  return {server.substr(0, colon),
          static_cast<unsigned short>(std::stoi(server.substr(colon + 1)))};
}

// ---- mix

Bytes withClaim(Bytes bytes, std::int64_t claim) {
  // Writes the claim into header bytes 8 to 17 as ten zero-padded decimal digits, each shifted by
  // kScoreByteOffset. The claim is taken modulo 10^10 to fit. For example, 12345 becomes
  // "0000012345". claimOf reads it back the same way.
  char digits[16];
  std::snprintf(digits, sizeof digits, "%010lld", static_cast<long long>(claim % 10000000000LL));
  for (int i = 0; i < 10; ++i)
    bytes[8 + i] = static_cast<std::uint8_t>(digits[i] + kScoreByteOffset);
  return bytes;
}

// The inverse of withClaim: ten shifted digits from byte 8, most significant first. truth() checks
// separately that every one is a digit.
std::int64_t claimOf(const Bytes& bytes) {
  std::int64_t claim = 0;
  for (int i = 0; i < 10; ++i) claim = claim * 10 + (bytes[8 + i] - kScoreByteOffset - '0');
  return claim;
}

// Copies the honest replays and builds order.txt from them. The forged, damaged and renamed copies
// are all derived from those honest copies chosen at random. One seeded generator drives every
// choice, so the same sources and the same --seed give the same files and order.
int mix(const std::vector<std::string>& sources, const std::string& out, long forged, long damaged,
        long renamed, long duplicates, long seed) {
  // The seed makes every pick, lie, damage and shuffle below reproducible.
  std::mt19937_64 random(static_cast<std::uint64_t>(seed));
  fs::create_directories(out);
  std::vector<std::string> honest;
  for (const auto& source : sources) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(source)) {
      if (entry.path().extension() == ".rpy") files.push_back(entry.path());
    }
    // Sorted so the copy order, and therefore the random picks, do not depend on the directory
    // listing order.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
      // Prefixing the source folder name keeps equal file names from different sources from
      // overwriting each other.
      const std::string name =
          fs::path(source).filename().string() + "-" + file.filename().string();
      fs::copy_file(file, fs::path(out) / name, fs::copy_options::overwrite_existing);
      honest.push_back(name);
    }
  }
  if (honest.empty()) {
    std::fprintf(stderr, "quillmere-ranking-load: no replays in the sources\n");
    return 1;
  }
  // Picks only among the honest copies, so no forged or damaged file is ever made from another
  // made one.
  auto pick = [&] { return honest[random() % honest.size()]; };
  std::vector<std::string> all = honest;
  for (long i = 0; i < forged; ++i) {
    const Bytes bytes = readBytes(fs::path(out) / pick());
    const std::int64_t claim = claimOf(bytes);
    // Even-numbered forgeries claim 10 to 50,000 more, in steps of 10. Odd ones claim double plus
    // 1000. Either way the claim differs from what the replay reaches, so truth() expects a
    // rejection.
    const std::int64_t lie = i % 2 == 0
                                 ? claim + 10 * (1 + static_cast<std::int64_t>(random() % 5000))
                                 : claim * 2 + 1000;
    const std::string name = "forged-" + std::to_string(i) + ".rpy";
    writeBytes(fs::path(out) / name, withClaim(bytes, lie));
    all.push_back(name);
  }
  for (long i = 0; i < damaged; ++i) {
    Bytes bytes = readBytes(fs::path(out) / pick());
    // Cases 0, 1 and 2 each take one sixth of the damaged files and make the header unreadable.
    // Cases 3, 4 and 5 take the other half and change input bytes while keeping the claim.
    switch (i % 6) {
      case 0:
        bytes.resize(static_cast<std::size_t>(random() % 22));  // no whole header
        break;
      case 1:
        bytes[20] = static_cast<std::uint8_t>(random() % 250);  // no separator
        break;
      case 2:
        bytes[8 + random() % 10] = 'z';  // a claim that is no number
        break;
      default:
        // Input bytes changed: another game, claiming the first one's score.
        for (int k = 0; k < 8 && bytes.size() > 30; ++k) {
          // The position falls between 22 and size − 2. For a 100-byte file, that is 22 + (0..76),
          // giving 22..98. The header bytes before 22 and the last byte are never touched. At most
          // 8 bytes change, and files of 30 bytes or fewer are left as they are.
          const std::size_t at = 22 + random() % (bytes.size() - 23);
          bytes[at] = static_cast<std::uint8_t>(random() % 0x40);
        }
    }
    const std::string name = "damaged-" + std::to_string(i) + ".rpy";
    writeBytes(fs::path(out) / name, bytes);
    all.push_back(name);
  }
  for (long i = 0; i < renamed; ++i) {
    Bytes bytes = readBytes(fs::path(out) / pick());
    // Always exactly 8 characters, such as "COPYA___" for i = 0 and "COPYB___" for i = 1, wrapping
    // after Z. They replace the first 8 bytes of the copy while its claim and inputs stay the
    // same.
    const std::string newName = "COPY" + std::string(1, static_cast<char>('A' + i % 26)) + "___";
    std::copy(newName.begin(), newName.begin() + 8, bytes.begin());
    const std::string name = "renamed-" + std::to_string(i) + ".rpy";
    writeBytes(fs::path(out) / name, bytes);
    all.push_back(name);
  }
  // Shuffled before the duplicates are inserted, so each duplicate is placed relative to the final
  // order of the first sendings.
  std::shuffle(all.begin(), all.end(), random);
  // A file sent again comes after its first sending.
  for (long i = 0; i < duplicates; ++i) {
    // The duplicate lands at a position from first + 1 to the end of the list. With 10 names and
    // first = 7, at is 8, 9 or 10, so the copy always comes after the original. Inserting shifts
    // the list, and later duplicates draw from the grown list, so one name can be sent more than
    // twice.
    const std::size_t first = random() % all.size();
    const std::size_t at = first + 1 + random() % (all.size() - first);
    all.insert(all.begin() + static_cast<std::ptrdiff_t>(at), all[first]);
  }
  std::ofstream order(fs::path(out) / "order.txt");
  for (const auto& name : all) order << name << '\n';
  std::printf(
      "mix: %zu honest, %ld forged, %ld damaged, %ld renamed, %ld sent twice: %zu "
      "submissions\n",
      honest.size(), forged, damaged, renamed, duplicates, all.size());
  return 0;
}

// ---- truth

struct Played {
  // The player's process exit code. It is -1 when the process could not be started or did not exit
  // normally. truth() treats 2 as a refusal.
  int exitCode = 0;
  nlohmann::json result;
  double stepsPerSecond = 0;
};

// Runs the replay tool through the shell, with stderr merged into stdout, and scans each output
// line for a JSON object. The last "result" and "steps_per_second" seen win. Lines that are not
// JSON objects are ignored.
Played runReplayTool(const std::string& tool, const fs::path& file) {
  const std::string command = "'" + tool + "' '" + file.string() + "' 2>&1";
  Played played;
  FILE* pipe = popen(command.c_str(), "r");
  std::string output;
  char buffer[4096];
  while (pipe != nullptr && std::fgets(buffer, sizeof buffer, pipe) != nullptr) output += buffer;
  // pclose gives the wait status, so WIFEXITED and WEXITSTATUS extract the exit code from it.
  const int status = pipe != nullptr ? pclose(pipe) : -1;
  played.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::stringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    const auto json = nlohmann::json::parse(line, nullptr, false);
    if (!json.is_object()) continue;
    if (json.contains("result")) played.result = json["result"];
    if (json.contains("steps_per_second"))
      played.stepsPerSecond = json["steps_per_second"].get<double>();
  }
  return played;
}

// Plays each distinct file once, in parallel, then walks order.txt in order to decide each file's
// expected outcome. Acceptance of a game depends on which of its replays came first, so that order
// matters.
int truth(const std::string& tool, const std::string& dir, const std::string& out, long jobs) {
  const auto order = readOrder(dir);
  // First-appearance order of the names. Duplicates are played only once.
  std::vector<std::string> distinct;
  for (const auto& name : order) {
    if (std::find(distinct.begin(), distinct.end(), name) == distinct.end())
      distinct.push_back(name);
  }
  std::map<std::string, Played> played;
  std::mutex mutex;
  std::atomic<std::size_t> next{0};
  std::vector<std::thread> threads;
  // Each of the --jobs threads claims the next unplayed index from the atomic counter until all
  // are taken. The mutex guards only the map insert, never the replay run itself.
  for (long j = 0; j < jobs; ++j) {
    threads.emplace_back([&] {
      for (std::size_t i; (i = next++) < distinct.size();) {
        Played result = runReplayTool(tool, fs::path(dir) / distinct[i]);
        const std::lock_guard lock(mutex);
        played[distinct[i]] = std::move(result);
      }
    });
  }
  for (auto& thread : threads) thread.join();

  // What the ranking must make of each, in the order sent: a replay counts
  // when it ends its game (no life left, or the continue menu, phase 200,
  // or the clear, 1000, with 1,500,000 for each life left) with the score
  // its header claims,
  // unless an earlier replay of the same inputs was accepted.
  std::set<std::string> acceptedGames;
  // Only a name's first sending is judged. A later sending of the same file expects the server's
  // 200 answer for a repeat, which check() counts without looking it up here.
  std::set<std::string> seen;
  std::ofstream table(out);
  table << "# file\texpected\tscore\tframes\tsteps_per_second\n";
  for (const auto& name : order) {
    if (!seen.insert(name).second) continue;
    const Played& play = played[name];
    const Bytes bytes = readBytes(fs::path(dir) / name);
    const auto reading = ranking::readSubmission(bytes);
    std::string expected;
    std::int64_t score = -1;
    std::int64_t frames = -1;
    // Mirrors what claimOf reads: all ten header bytes from 8 to 17, unshifted, must be digits.
    // Otherwise the file is refused regardless of how it plays.
    bool claimIsNumber = bytes.size() >= 18;
    for (std::size_t i = 8; claimIsNumber && i < 18; ++i) {
      const int digit = bytes[i] - kScoreByteOffset;
      claimIsNumber = digit >= '0' && digit <= '9';
    }
    if (play.exitCode == 2 || !claimIsNumber) {
      expected = "refused";
    } else if (play.exitCode != 0 || !play.result.is_object()) {
      std::fprintf(stderr, "quillmere-ranking-load: quillmere-replay failed on %s\n", name.c_str());
      return 1;
    } else {
      const int phase = play.result["phase"].get<int>();
      score = std::stoll(play.result["score"].get<std::string>());
      frames = play.result["frames"].get<std::int64_t>();
      if (phase == 1000) score += kBonusPerLife * play.result["lives"].get<int>();
      const bool ends = phase == 200 || phase == 1000 || play.result["lives"].get<int>() <= 0;
      // Two conditions are needed: the game must end, and the reached score (including the clear
      // bonus) must equal the claim. For a renamed copy, both hold just as for its original. It is
      // then told apart only by the same-game rule below.
      expected = ends && score == claimOf(bytes) ? "accepted" : "rejected";
      // The first accepted replay of a game claims it. Any later one with the same game, such as a
      // renamed copy sent after its original, is expected to be rejected.
      if (expected == "accepted" && !acceptedGames.insert(reading.replay->game).second) {
        expected = "rejected";
      }
    }
    // Refused files keep -1 for score and frames. check() and speed() rely on that value.
    table << name << '\t' << expected << '\t' << score << '\t' << frames << '\t'
          << play.stepsPerSecond << '\n';
  }
  std::printf("truth: %zu files played with quillmere-replay\n", distinct.size());
  return 0;
}

// ---- submit

int submit(const std::string& server, const std::string& dir, double rate, const std::string& out) {
  // Submits one file at a time on a single client, keeping one row per file with the last status
  // and id received. The --rate schedule is measured from the start, so a slow answer delays later
  // files only until the schedule catches up.
  const auto [host, port] = hostAndPort(server);
  ranking::HttpClient client(host, port, std::chrono::seconds(10));
  const auto order = readOrder(dir);
  std::ofstream table(out);
  table << "# file\tstatus\tid\n";
  const auto started = Clock::now();
  long retried = 0;
  for (std::size_t i = 0; i < order.size(); ++i) {
    // File i is due i / rate seconds after the start. At rate 20, file 7 is due at 350 ms.
    std::this_thread::sleep_until(started + std::chrono::microseconds(static_cast<long>(
                                                1e6 * static_cast<double>(i) / rate)));
    const Bytes bytes = readBytes(fs::path(dir) / order[i]);
    const std::string body(bytes.begin(), bytes.end());
    ranking::HttpReply reply;
    const auto giveUp = Clock::now() + std::chrono::seconds(60);
    for (;;) {
      reply = client.post("/api/replays", body);
      // Status 0 (no answer) and 5xx mean the server is away, so the file is retried every 100 ms.
      // Any 2xx or 4xx is final. After 60 s, the last reply is kept whatever it is.
      if ((reply.status != 0 && reply.status < 500) || Clock::now() > giveUp) break;
      ++retried;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    std::string id;
    const auto answer = nlohmann::json::parse(reply.body, nullptr, false);
    // The id is empty when the answer carries none, as for 400.
    if (answer.is_object() && answer.contains("id")) id = answer["id"].get<std::string>();
    table << order[i] << '\t' << reply.status << '\t' << id << '\n';
  }
  std::printf("submit: %zu sent in %.1f s (%ld tries again while the server was away)\n",
              order.size(), std::chrono::duration<double>(Clock::now() - started).count(), retried);
  return 0;
}

// ---- check

// A reason without its numbers and ids, for counting.
std::string reasonKind(const std::string& reason) {
  // Messages with other prefixes are counted under their own full text.
  if (reason.rfind("the replay reaches ", 0) == 0)
    return "the replay reaches another score than it claims";
  if (reason.rfind("the same game as replay ", 0) == 0) return "the same game as an earlier replay";
  return reason;
}

// Waits for the queue to drain, then checks each submission's status and record against the truth.
// It then checks the server's ranking pages against one rebuilt offline. Up to 20 differences are
// printed, but all are counted, and any difference gives exit 1.
int check(const std::string& db, const std::string& server, const std::string& truthFile,
          const std::string& submissionsFile, long wait) {
  std::map<std::string, std::vector<std::string>> expected;
  // Keyed by file name, so a file missing from the truth gives an empty row, which the loop below
  // reports.
  for (auto& row : readTable(truthFile)) expected[row[0]] = row;
  const auto submissions = readTable(submissionsFile);
  auto store = ranking::openStore(db);

  // Every submission decided, or the wait over.
  std::vector<ranking::AuditRow> audit;
  // Polls the audit every 200 ms until no record is queued or verifying, or --wait seconds have
  // passed. Whatever is still open then is judged as it stands.
  const auto deadline = Clock::now() + std::chrono::seconds(wait);
  for (;;) {
    audit = store->audit();
    const bool open = std::any_of(audit.begin(), audit.end(), [](const auto& row) {
      return row.state == ranking::kQueued || row.state == ranking::kVerifying;
    });
    if (!open || Clock::now() > deadline) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  std::map<std::string, const ranking::AuditRow*> byId;
  // The pointers point into audit, which is not changed again, so they stay valid for the rest of
  // the function.
  for (const auto& row : audit) byId[row.id] = &row;

  long problems = 0;
  auto problem = [&](const std::string& text) {
    if (++problems <= 20) std::printf("  DIFFERENCE: %s\n", text.c_str());
  };
  std::map<std::string, long> counts;
  std::map<std::string, long> reasons;
  std::set<std::string> ids;
  for (const auto& sent : submissions) {
    const std::string& file = sent[0];
    const int status = std::stoi(sent[1]);
    const std::string id = sent.size() > 2 ? sent[2] : "";
    const auto& truth = expected[file];
    counts["submitted"] += 1;
    if (truth.empty()) {
      problem(file + ": not in the truth");
      continue;
    }
    if (truth[1] == "refused") {
      counts["refused (400)"] += 1;
      if (status != 400) problem(file + ": answered " + std::to_string(status) + ", not 400");
      continue;
    }
    if (status != 202 && status != 200) {
      problem(file + ": answered " + std::to_string(status));
      continue;
    }
    // A second sending answered with an id already seen is the server recognizing the same file.
    // It is counted but not judged a second time.
    if (!ids.insert(id).second) {
      counts["sent again (200)"] += 1;
      continue;
    }
    const auto found = byId.find(id);
    if (found == byId.end()) {
      problem(file + ": lost (no record)");
      counts["lost"] += 1;
      continue;
    }
    const auto& row = *found->second;
    // Each record must have exactly one verdict. Zero means it was never decided within the wait,
    // and more than one means it was decided twice.
    if (row.verdicts != 1) {
      problem(file + ": " + std::to_string(row.verdicts) + " verdicts");
      counts[row.verdicts == 0 ? "lost" : "counted twice"] += 1;
      continue;
    }
    // The record's state text is the count key, so the summary's "accepted" and "rejected" counts
    // come straight from the database.
    counts[row.state] += 1;
    if (row.state == ranking::kRejected) reasons[reasonKind(row.reason)] += 1;
    if (row.state != truth[1])
      problem(file + ": " + row.state + " (" + row.reason + "), truth " + truth[1]);
    // Scores are compared only when the truth has one (not -1) and the record has one.
    if (truth[2] != "-1" && row.score && std::to_string(*row.score) != truth[2]) {
      problem(file + ": score " + std::to_string(*row.score) + ", truth " + truth[2]);
    }
  }
  for (const auto& row : audit) {
    // Catches records in the database that no submission returned, such as entries left over from
    // an earlier run.
    if (ids.count(row.id) == 0) problem(row.id + ": a record nobody sent");
  }

  // The server's ranking against the offline one: accepted in order of
  // score, ties to the earlier submission.
  std::vector<std::pair<std::int64_t, std::string>> offline;
  // The same id can come from several sendings of one file. It is placed only once.
  std::set<std::string> placed;
  for (std::size_t i = 0; i < submissions.size(); ++i) {
    const auto& truth = expected[submissions[i][0]];
    if (!truth.empty() && truth[1] == "accepted" && placed.insert(submissions[i][2]).second) {
      offline.emplace_back(std::stoll(truth[2]), submissions[i][2]);
    }
  }
  // A stable sort by descending score keeps equal scores in submission order, the tie rule the
  // server's ranking must match.
  std::stable_sort(offline.begin(), offline.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  const auto [host, port] = hostAndPort(server);
  ranking::HttpClient client(host, port);
  std::vector<std::pair<std::int64_t, std::string>> served;
  // Pages of 100 are read until a short page arrives. With exactly 200 entries, a third, empty
  // page ends the loop.
  for (std::size_t offset = 0;; offset += 100) {
    const auto reply =
        client.get("/api/ranking?board=game&limit=100&offset=" + std::to_string(offset));
    const auto page = nlohmann::json::parse(reply.body, nullptr, false);
    if (reply.status != 200 || !page.is_object()) {
      problem("GET /api/ranking answered " + std::to_string(reply.status));
      break;
    }
    for (const auto& entry : page["entries"]) {
      served.emplace_back(entry["score"].get<std::int64_t>(), entry["id"].get<std::string>());
    }
    if (page["entries"].size() < 100) break;
  }
  // Scores and ids are compared in order, so a swapped tie counts as a difference.
  if (served != offline) {
    problem("the ranking (" + std::to_string(served.size()) + " entries) differs from the one " +
            "worked out offline (" + std::to_string(offline.size()) + ")");
  }

  std::vector<double> latencies;
  for (const auto& row : audit) {
    // The difference between the verdict and submission times, divided by 1000 and reported in
    // seconds. Records without a verdict are left out.
    if (row.verified)
      latencies.push_back(static_cast<double>(*row.verified - row.submitted) / 1000.0);
  }
  std::printf(
      "check: %ld submitted, %ld accepted, %ld rejected, %ld refused (400), %ld sent again "
      "(200), %ld lost, %ld counted twice; ranking of %zu entries %s\n",
      counts["submitted"], counts["accepted"], counts["rejected"], counts["refused (400)"],
      counts["sent again (200)"], counts["lost"], counts["counted twice"], served.size(),
      served == offline ? "as worked out offline" : "DIFFERENT");
  for (const auto& [reason, count] : reasons)
    std::printf("  rejected: %-44s %5ld\n", reason.c_str(), count);
  std::printf("  submission to verdict: p50 %.3f s, p99 %.3f s, worst %.3f s (%zu verdicts)\n",
              percentile(latencies, 0.5), percentile(latencies, 0.99), percentile(latencies, 1.0),
              latencies.size());
  if (problems > 0) std::printf("check: %ld differences\n", problems);
  return problems == 0 ? 0 : 1;
}

// ---- speed

int speed(const std::string& db, const std::string& truthFile, std::int64_t since) {
  // The replay tool's rate is frame-weighted: total frames divided by the total of each file's
  // frames divided by its steps per second. For example, 1000 frames at 500/s and 3000 at 1000/s
  // give 4000 / 5 s = 800. Refused files, with -1 frames, are skipped.
  std::map<std::string, std::vector<std::string>> expected;
  for (auto& row : readTable(truthFile)) expected[row[0]] = row;
  double runnerFrames = 0;
  double runnerSeconds = 0;
  for (const auto& [file, row] : expected) {
    const double frames = std::stod(row[3]);
    const double perSecond = std::stod(row[4]);
    if (frames > 0 && perSecond > 0) {
      runnerFrames += frames;
      runnerSeconds += frames / perSecond;
    }
  }
  auto store = ranking::openStore(db);
  std::map<std::string, std::pair<long, double>> workers;  // verifications, frames
  // The window runs from --since to the latest verdict. All workers share it, so a worker that
  // started late shows a lower rate.
  std::int64_t last = since;
  for (const auto& row : store->audit()) {
    if (!row.verified) continue;
    last = std::max(last, *row.verified);
    // Grouped by the verifier name recorded in each row. A row without a frame count adds a
    // verification but no steps.
    auto& [count, frames] = workers[row.verifier];
    count += 1;
    frames += static_cast<double>(row.frames.value_or(0));
  }
  const double seconds = static_cast<double>(last - since) / 1000.0;
  const double runner = runnerSeconds > 0 ? runnerFrames / runnerSeconds : 0;
  std::printf("speed: quillmere-replay plays these replays at %.0f steps a second\n", runner);
  for (const auto& [name, work] : workers) {
    const double steps = work.second / seconds;
    std::printf(
        "  worker %s: %ld verifications in %.2f s: %.1f a second, %.0f steps a second, "
        "%.0f %% of quillmere-replay's\n",
        name.c_str(), work.first, seconds, static_cast<double>(work.first) / seconds, steps,
        runner > 0 ? 100.0 * steps / runner : 0.0);
  }
  return 0;
}

// ---- read

int read(const std::string& server, double rate, double seconds, long connections) {
  // Open-loop read load. The connections share one counter of request indices, so rate × seconds
  // requests in total (600 for 20 and 30) are spread over whichever connection is free.
  const auto [host, port] = hostAndPort(server);
  const long total = static_cast<long>(rate * seconds);
  std::atomic<long> next{0};
  std::mutex mutex;
  std::vector<double> latencies;
  long failures = 0;
  // Starting 100 ms ahead gives every thread time to be created before request 0 is due.
  const auto started = Clock::now() + std::chrono::milliseconds(100);
  std::vector<std::thread> threads;
  for (long c = 0; c < connections; ++c) {
    threads.emplace_back([&, host = host, port = port] {
      ranking::HttpClient client(host, port, std::chrono::seconds(5));
      for (long i; (i = next++) < total;) {
        // Open loop: each request at its time, measured from that time, so
        // a slow answer counts the wait of the ones queued behind it.
        const auto due = started + std::chrono::microseconds(
                                       static_cast<long>(1e6 * static_cast<double>(i) / rate));
        std::this_thread::sleep_until(due);
        // Offsets cycle from 0 to 49, so the server is asked for several different pages rather
        // than one.
        const auto reply =
            client.get("/api/ranking?board=game&limit=10&offset=" + std::to_string(i % 50));
        const double latency = std::chrono::duration<double>(Clock::now() - due).count();
        const std::lock_guard lock(mutex);
        if (reply.status == 200) {
          latencies.push_back(latency);
        } else {
          ++failures;
        }
      }
    });
  }
  for (auto& thread : threads) thread.join();
  std::printf(
      "read: GET /api/ranking at %.0f a second for %.0f s: %zu answered, %ld failed; "
      "p50 %.2f ms, p99 %.2f ms, worst %.2f ms\n",
      rate, seconds, latencies.size(), failures, 1000 * percentile(latencies, 0.5),
      1000 * percentile(latencies, 0.99), 1000 * percentile(latencies, 1.0));
  // Any answer other than 200 makes the run fail, even though its latency is left out of the
  // percentiles.
  return failures == 0 ? 0 : 1;
}

}  // namespace

// Every option is declared for all commands. Each command reads only its own, and the unused ones
// keep the defaults set here.
int main(int argc, char** argv) {
  std::string command;
  std::vector<std::string> sources;
  std::string out = ".";
  std::string dir = ".";
  std::string replayTool;
  std::string server;
  std::string db;
  std::string truthFile = "truth.tsv";
  std::string submissions = "submissions.tsv";
  long forged = 0, damaged = 0, renamed = 0, duplicates = 0, seed = 1, jobs = 2, wait = 300;
  long connections = 8;
  long since = 0;
  double rate = 20;
  double seconds = 30;
  tools::Arguments arguments(
      "quillmere-ranking-load",
      {"mix SOURCE... --out DIR [--forged N] [--damaged N] [--renamed N] [--duplicates N] "
       "[--seed S]",
       "truth --dir DIR --replay-tool PATH [--out FILE] [--jobs N]",
       "submit --dir DIR --server HOST:PORT [--rate R] [--out FILE]",
       "check --db URL --server HOST:PORT [--truth FILE] [--submissions FILE] [--wait S]",
       "speed --db URL --since MS [--truth FILE]",
       "read --server HOST:PORT [--rate R] [--seconds S] [--connections N]"},
      kAbout);
  arguments.positional(
      {.name = "COMMAND", .needs = "command", .help = "mix, truth, submit, check, speed or read"},
      command);
  arguments.rest({.name = "SOURCE", .needs = "folder", .help = "mix: folders of honest replays"},
                 sources, 0);
  arguments.text({.name = "--out",
                  .value = "PATH",
                  .needs = "a path",
                  .help = "mix: the folder to write; truth, submit: the table to write"},
                 out);
  arguments.text({.name = "--dir",
                  .value = "DIR",
                  .needs = "a folder",
                  .help = "the mixed replays and their order.txt"},
                 dir);
  arguments.text({.name = "--replay-tool",
                  .value = "PATH",
                  .needs = "a program",
                  .help = "truth: quillmere-replay"},
                 replayTool);
  arguments.text({.name = "--server",
                  .value = "HOST:PORT",
                  .needs = "an address",
                  .help = "the ranking server (127.0.0.1)"},
                 server);
  arguments.text({.name = "--db",
                  .value = "URL",
                  .needs = "a database address",
                  .help = "check, speed: the ranking's database"},
                 db);
  arguments.text({.name = "--truth", .value = "FILE", .needs = "a file", .help = "truth.tsv"},
                 truthFile);
  arguments.text(
      {.name = "--submissions", .value = "FILE", .needs = "a file", .help = "submissions.tsv"},
      submissions);
  arguments.number(
      {.name = "--forged", .value = "N", .help = "mix: replays claiming another score"}, forged, 0,
      1000000);
  arguments.number({.name = "--damaged", .value = "N", .help = "mix: damaged replays"}, damaged, 0,
                   1000000);
  arguments.number({.name = "--renamed", .value = "N", .help = "mix: copies under another name"},
                   renamed, 0, 1000000);
  arguments.number({.name = "--duplicates", .value = "N", .help = "mix: files sent twice"},
                   duplicates, 0, 1000000);
  arguments.number({.name = "--seed", .value = "S", .help = "mix: the choices' seed (1)"}, seed, 0);
  arguments.number(
      {.name = "--jobs", .value = "N", .help = "truth: replays played side by side (2)"}, jobs, 1,
      64);
  arguments.number({.name = "--wait",
                    .value = "S",
                    .help = "check: seconds to wait for the last verdicts (300)"},
                   wait, 1, 86400);
  arguments.number({.name = "--since",
                    .value = "MS",
                    .help = "speed: when the workers started, in milliseconds since 1970"},
                   since, 0);
  arguments.number({.name = "--connections", .value = "N", .help = "read: connections (8)"},
                   connections, 1, 256);
  arguments.custom({.name = "--rate",
                    .value = "R",
                    .needs = "requests a second (0.1 to 10000)",
                    .help = "submit: files a second (20); read: requests a second"},
                   [&](const std::string& text, std::string&) {
                     // atof gives 0 for text that is not a number, so such text fails the range
                     // check just as an out-of-range value does.
                     rate = std::atof(text.c_str());
                     return rate >= 0.1 && rate <= 10000;
                   });
  arguments.custom({.name = "--seconds",
                    .value = "S",
                    .needs = "seconds (1 to 3600)",
                    .help = "read: how long (30)"},
                   [&](const std::string& text, std::string&) {
                     seconds = std::atof(text.c_str());
                     return seconds >= 1 && seconds <= 3600;
                   });
  if (const auto code = arguments.parse(argc, argv)) return *code;
  // Only this machine's loopback: the run never sends anywhere else.
  if (!server.empty() && server.rfind("127.0.0.1:", 0) != 0) {
    return arguments.fail("--server must be 127.0.0.1:PORT");
  }
  // Exceptions from the filesystem, number parsing, JSON access or the store end the run with exit
  // 1 and the exception's message.
  try {
    if (command == "mix") return mix(sources, out, forged, damaged, renamed, duplicates, seed);
    // "--out" is shared with mix, where "." is a folder. So "." here means the option was not
    // given, and the default table name is used instead.
    if (command == "truth") return truth(replayTool, dir, out == "." ? truthFile : out, jobs);
    if (command == "submit") return submit(server, dir, rate, out == "." ? submissions : out);
    if (command == "check") return check(db, server, truthFile, submissions, wait);
    if (command == "speed") return speed(db, truthFile, since);
    if (command == "read") return read(server, rate, seconds, connections);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "quillmere-ranking-load: %s\n", error.what());
    return 1;
  }
  return arguments.fail("no command named " + command);
}
