// SPDX-License-Identifier: MIT
// quillmere-ranking: the world ranking's server, its verifiers and its
// moderation; kAbout below says how.
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "api.h"
#include "common/arguments.h"
#include "http_server.h"
#include "platform/headless/headless_platform.h"
#include "platform/program_folder.h"
#include "player_process.h"
#include "rate_limiter.h"
#include "store.h"
#include "verifier.h"

namespace {

constexpr const char* kAbout =
    "The world ranking: it takes replay files over HTTP, proves each score by playing its "
    "replay on the game's own step (headless, as quillmere-replay does) and ranks the score "
    "the game reached, never a number a client sent.\n"
    "\n"
    "serve: the HTTP interface (POST /api/replays, GET /api/replays/ID and ID.rpy, GET "
    "/api/ranking?board=B&limit=N&offset=M, GET / as an HTML page, GET /healthz). With no "
    "--db everything stays in the SQLite file ranking.sqlite of the current folder and the "
    "server verifies with --verifiers players (the number of cores); with a PostgreSQL "
    "--db it verifies nothing itself unless --verifiers says so, and `work` processes do.\n"
    "work: a verifier alone: takes waiting replays from the database, plays them and writes "
    "the verdicts, until stopped (SIGINT or SIGTERM hand the replay in hand back). Run as "
    "many as you like, on any machines.\n"
    "remove: takes an entry off the ranking, keeping its replay and --reason in its record.\n"
    "play: the verifiers' player, started by them (replays on standard input, verdicts on "
    "standard output).\n"
    "\n"
    "Each verifier plays on a child process of its own, killed at --time-limit and started "
    "again, so a replay that crashes or hangs the game takes down neither server nor worker. "
    "Exit codes: 0 done, 1 the database or the address failed, 2 bad arguments.";

// Set by SIGINT and SIGTERM in work, and by serve once the HTTP server returns. Every verifier
// thread's run() is given this flag.
std::atomic<bool> stopping{false};

void stopOnSignal(int) { stopping = true; }

struct Settings {
  std::string command;
  std::optional<std::string> id;
  std::optional<std::string> db;
  std::string listen = "127.0.0.1:8080";
  std::optional<int> verifiers;
  std::string pageUrl;
  std::string publicUrl;
  int perMinute = 20;
  double timeLimit = 30.0;
  std::optional<int> lease;
  int threads = 4;
  double requestTime = 10.0;
  bool trustForwarded = false;
  std::string reason = "taken off the ranking by a moderator";
};

// The verifiers start this same program with "play" as their player. /proc/self/exe gives its real
// path whatever the working folder is, and argv[0] is used where that link cannot be read.
std::string selfProgram(const char* argv0) {
  std::error_code error;
  const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string(argv0) : self.string();
}

// The lease defaults to twice the time limit plus 10 seconds, cut to whole seconds: 30 s gives 70,
// and 0.1 s gives 0 + 10 = 10. Either way it stays longer than the limit. main() also rejects a
// --lease that does not exceed the limit.
ranking::VerifierOptions verifierOptions(const Settings& settings, const char* argv0, int index) {
  ranking::VerifierOptions options;
  options.name = ranking::verifierName(index);
  options.playerProgram = selfProgram(argv0);
  options.timeLimit = std::chrono::milliseconds(static_cast<long>(settings.timeLimit * 1000));
  options.leaseSeconds = settings.lease.value_or(static_cast<int>(settings.timeLimit * 2) + 10);
  return options;
}

// Verifier threads, each with its own connection and player.
std::vector<std::thread> startVerifiers(const Settings& settings, const std::string& url, int count,
                                        const char* argv0) {
  // Each verifier gets a store opened here, one per thread, moved into its lambda so the thread
  // owns it. With a count of 0, no threads are started.
  std::vector<std::thread> threads;
  for (int index = 0; index < count; ++index) {
    auto store = ranking::openStore(url, true);
    threads.emplace_back(
        [store = std::move(store), options = verifierOptions(settings, argv0, index)]() mutable {
          ranking::Verifier verifier(std::move(store), options);
          verifier.run(stopping);
        });
  }
  return threads;
}

int serve(const Settings& settings, const char* argv0) {
  // Without --db, the SQLite file in the current folder is used, the same default remove uses.
  const std::string url = settings.db.value_or("sqlite:ranking.sqlite");
  const std::size_t colon = settings.listen.rfind(':');
  // The port is what follows the last colon, so IPv6 hosts in brackets work. With no colon, or a
  // port outside 0 to 65535, the result is exit 2.
  const auto port = colon == std::string::npos
                        ? std::nullopt
                        : tools::readNumber(settings.listen.substr(colon + 1), 0, 65535);
  if (!port) {
    std::fprintf(stderr, "quillmere-ranking: --listen needs HOST:PORT, not %s\n",
                 settings.listen.c_str());
    return 2;
  }
  // hardware_concurrency can report 0, so SQLite gets at least one verifier. PostgreSQL gets none
  // by default, leaving the verification to work processes.
  const int verifiers = settings.verifiers.value_or(
      ranking::isPostgresUrl(url)
          ? 0
          : static_cast<int>(std::max(1u, std::thread::hardware_concurrency())));

  auto store = ranking::openStore(url);
  ranking::RateLimiter limiter(settings.perMinute);
  ranking::Api api(*store, limiter, {settings.pageUrl, settings.publicUrl},
                   [&store] { store->announceWork(); });
  ranking::ServerOptions options;
  options.host = settings.listen.substr(0, colon);
  // "[::1]" becomes "::1", since the brackets belong only to the HOST:PORT form.
  if (options.host.size() > 2 && options.host.front() == '[' && options.host.back() == ']') {
    options.host = options.host.substr(1, options.host.size() - 2);
  }
  options.port = static_cast<unsigned short>(*port);
  options.threads = settings.threads;
  options.requestTime = std::chrono::milliseconds(static_cast<long>(settings.requestTime * 1000));
  options.trustForwarded = settings.trustForwarded;
  // Binding happens here, before any verifier starts. An address already taken therefore ends the
  // run with exit 1 and no threads to stop.
  ranking::HttpServer server(api, options);
  auto threads = startVerifiers(settings, url, verifiers, argv0);
  std::printf("quillmere-ranking: listening on http://%s:%u with %d verifier%s\n",
              settings.listen.substr(0, colon).c_str(), server.port(), verifiers,
              verifiers == 1 ? "" : "s");
  // Flushed so a script reading standard output through a pipe sees the port at once.
  std::fflush(stdout);
  server.run();
  // run() returns on stop or a signal. The flag then tells the verifiers to finish, and they are
  // joined before the store is destroyed.
  stopping = true;
  for (auto& thread : threads) thread.join();
  return 0;
}

int work(const Settings& settings, const char* argv0) {
  // Only work installs these handlers. In serve, the HTTP server's run() handles the signals
  // itself.
  struct sigaction action {};
  action.sa_handler = stopOnSignal;
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
  // main() has already required --db for work, so it can be dereferenced here.
  auto threads = startVerifiers(settings, *settings.db, settings.verifiers.value_or(1), argv0);
  std::printf("quillmere-ranking: verifying with %zu verifier%s\n", threads.size(),
              threads.size() == 1 ? "" : "s");
  std::fflush(stdout);
  for (auto& thread : threads) thread.join();
  return 0;
}

int remove(const Settings& settings) {
  auto store = ranking::openStore(settings.db.value_or("sqlite:ranking.sqlite"));
  // A false return, where no replay has that id, gives exit 1.
  if (!store->remove(*settings.id, settings.reason)) {
    std::fprintf(stderr, "quillmere-ranking: no replay has the id %s\n", settings.id->c_str());
    return 1;
  }
  std::printf("quillmere-ranking: %s is off the ranking: %s\n", settings.id->c_str(),
              settings.reason.c_str());
  return 0;
}

int play(const char* argv0) {
  // The game's data is beside the program, whatever folder it runs from.
  std::error_code error;
  // An error in changing folder is ignored. Loading the game's data will fail later if it is not
  // there.
  std::filesystem::current_path(platform::programFolder(argv0), error);
  platform::headless::HeadlessPlatform headless({.root = ".", .recordLog = false});
  headless.install();
  // The player speaks over file descriptors 0 and 1, reading replays from standard input and
  // writing verdicts to standard output.
  return ranking::servePlayer(0, 1);
}

// Reads seconds from 0.1 to 3600 into `value`.
tools::Arguments::Take seconds(double& value) {
  // strtod must consume the whole text. Writing !(read >= 0.1) also rejects NaN, which would pass
  // a plain read < 0.1 test. The value is stored only when it is valid.
  return [&value](const std::string& text, std::string&) {
    char* end = nullptr;
    const double read = std::strtod(text.c_str(), &end);
    if (end == text.c_str() || *end != '\0' || !(read >= 0.1) || read > 3600) return false;
    value = read;
    return true;
  };
}

}  // namespace

int main(int argc, char** argv) {
  // A player or client gone: its write fails, nothing else.
  signal(SIGPIPE, SIG_IGN);
  // The defaults here are the ones the help texts below announce.
  Settings settings;
  tools::Arguments arguments(
      "quillmere-ranking",
      {"serve [--db URL] [--listen HOST:PORT] [--verifiers N] [--page-url URL]\n"
       "[--public-url URL] [--submissions-per-minute N] [--time-limit S] [--lease S]\n"
       "[--threads N] [--request-time S] [--trust-forwarded]",
       "work --db URL [--verifiers N] [--time-limit S] [--lease S]",
       "remove ID [--db URL] [--reason TEXT]", "play"},
      kAbout);
  arguments.positional({.name = "COMMAND",
                        .needs = "command (serve, work, remove or play)",
                        .help = "serve, work, remove or play"},
                       settings.command);
  arguments.positional({.name = "ID", .needs = "replay id", .help = "remove: the replay's id"},
                       settings.id);
  arguments.text({.name = "--db",
                  .value = "URL",
                  .needs = "a database address",
                  .help = "postgresql://USER@HOST:PORT/NAME (any libpq address), or sqlite:FILE; "
                          "the default is sqlite:ranking.sqlite (serve and remove)"},
                 settings.db);
  arguments.text({.name = "--listen",
                  .value = "HOST:PORT",
                  .needs = "an address and port",
                  .help = "serve: where to listen (127.0.0.1:8080; port 0 takes a free one)"},
                 settings.listen);
  arguments.number({.name = "--verifiers",
                    .value = "N",
                    .help = "verifiers in this process (serve: the number of cores on SQLite, "
                            "none on PostgreSQL; work: 1)"},
                   settings.verifiers, 0, 256);
  arguments.text({.name = "--page-url",
                  .value = "URL",
                  .needs = "an address",
                  .help = "serve: where the browser build is served; its origin may call the "
                          "interface and the page's Watch links open it"},
                 settings.pageUrl);
  arguments.text({.name = "--public-url",
                  .value = "URL",
                  .needs = "an address",
                  .help = "serve: this server's address as the world reaches it, for the Watch "
                          "links (http:// and the request's Host by default)"},
                 settings.publicUrl);
  arguments.number({.name = "--submissions-per-minute",
                    .value = "N",
                    .help = "serve: replays one address may send a minute before 429 (20; 0 "
                            "for no limit)"},
                   settings.perMinute, 0, 1000000);
  arguments.custom({.name = "--time-limit",
                    .value = "S",
                    .needs = "seconds (0.1 to 3600)",
                    .help = "seconds a replay may play before its player is killed (30)"},
                   seconds(settings.timeLimit));
  arguments.custom({.name = "--request-time",
                    .value = "S",
                    .needs = "seconds (0.1 to 3600)",
                    .help = "serve: seconds a client has to send a whole request, headers and "
                            "body, before it is cut off (10)"},
                   seconds(settings.requestTime));
  arguments.number({.name = "--lease",
                    .value = "S",
                    .help = "seconds a claimed replay stays a verifier's before another may "
                            "take it (twice the time limit and 10)"},
                   settings.lease, 1, 86400);
  arguments.number({.name = "--threads", .value = "N", .help = "serve: HTTP threads (4)"},
                   settings.threads, 1, 256);
  arguments.flag({.name = "--trust-forwarded",
                  .help = "serve: count submissions by the last X-Forwarded-For address (only "
                          "behind a proxy that sets it)"},
                 settings.trustForwarded);
  arguments.text({.name = "--reason",
                  .value = "TEXT",
                  .needs = "a reason",
                  .help = "remove: why, kept in the replay's record"},
                 settings.reason);
  if (const auto code = arguments.parse(argc, argv)) return *code;
  if (settings.command != "serve" && settings.command != "work" && settings.command != "remove" &&
      settings.command != "play") {
    return arguments.fail("no command named " + settings.command + " (serve, work, remove, play)");
  }
  if (settings.command == "remove" && !settings.id) return arguments.fail("remove needs an ID");
  if (settings.command != "remove" && settings.id) {
    return arguments.fail("unexpected argument: " + *settings.id);
  }
  if (settings.command == "work" && !settings.db) return arguments.fail("work needs --db URL");
  // The comparison is against the time limit in seconds. A --lease of 30 with a 30 s limit is
  // refused, and 31 is accepted.
  if (settings.lease && *settings.lease <= settings.timeLimit) {
    return arguments.fail("--lease must be longer than --time-limit");
  }

  try {
    // The commands have been validated above, so anything other than play, remove or work is
    // serve.
    if (settings.command == "play") return play(argv[0]);
    if (settings.command == "remove") return remove(settings);
    if (settings.command == "work") return work(settings, argv[0]);
    return serve(settings, argv[0]);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "quillmere-ranking: %s\n", error.what());
    return 1;
  }
}
