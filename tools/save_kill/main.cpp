// SPDX-License-Identifier: MIT
// quillmere-save-kill: the saved files against a kill at any moment;
// kAbout below says how.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "assets/digit_string.h"
#include "common/arguments.h"
#include "core/game_setup.h"
#include "core/input.h"
#include "core/session_globals.h"
#include "frontend/config_file.h"
#include "frontend/ranking.h"
#include "frontend/replay_file.h"
#include "frontend/replay_slots.h"
#include "platform/headless/headless_platform.h"
#include "session/ranking.h"

namespace {

namespace fs = std::filesystem;

// This is the help text that tools::Arguments is given for the program's usage.
constexpr const char* kAbout =
    "Each trial forks a child that saves \"score.dat\", \"cfm.txt\" and replay slot 1 in a "
    "loop through the game's own save functions, switching each file between two contents, "
    "and kills it with SIGKILL after a random delay. After each kill every file must read "
    "back, through the game's readers too, as one of its two complete contents. Prints the "
    "figures, with the temporary files kills inside a write left behind.\n"
    "Exit codes: 0 every file whole after every kill, 1 a file found damaged (naming it and "
    "the trial), 2 bad arguments or a save that failed before the trials.";

// The two contents each file switches between.
struct Version {
  // Each name is copied into entryName as exactly 8 bytes, so it must be 8 characters long.
  const char* name;
  int score;
  int musicLevel;
  PadButtons buttons;
  std::size_t replayFrames;
};

// The two versions differ in name, score, buttons, music and replay length, so the two contents of
// each file differ.
constexpr std::array<Version, 2> kVersions = {{
    {"ALPHA___", 1234500, 80, {1, 2, 3, 4, 7}, 30000},
    {"OMEGA___", 99887700, 35, {7, 6, 5, 10, 9}, 45000},
}};

void saveVersion(const Version& version) {
  // The ranking is cleared before saving, so each saved ranking holds one entry. The read-back
  // check below expects exactly one.
  ranking.clear();
  std::memcpy(entryName, version.name, 8);
  setDigits(version.score, sessionState.scoreDigits);
  saveRanking();
  // The fourth argument is the music level rounded down to a multiple of 5; for 80 and 35 this is
  // the level itself.
  writeConfig(1, version.buttons, version.musicLevel, version.musicLevel / 5 * 5);
  // Every replay byte is the score modulo 63: 1234500 % 63 = 15 and 99887700 % 63 = 3.
  replayTape.replayBytes.assign(version.replayFrames,
                                static_cast<std::uint8_t>(version.score % 63));
  gameSetup.difficultyByte = 5;
  saveReplay(1, version.name);
}

std::optional<std::vector<std::uint8_t>> readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  // A file that cannot be opened gives nullopt, which the check below reports as missing.
  return std::vector<std::uint8_t>{std::istreambuf_iterator<char>(in),
                                   std::istreambuf_iterator<char>()};
}

struct Expected {
  std::string file;
  std::array<std::vector<std::uint8_t>, 2> contents;
};

}  // namespace

int main(int argc, char** argv) {
  long trials = 1000;
  long seed = 1;
  long maxDelay = 30000;
  tools::Arguments arguments("quillmere-save-kill", {"[--trials N] [--seed S] [--max-delay-us U]"},
                             kAbout);
  arguments.number({.name = "--trials", .value = "N", .help = "how many kills (1000)"}, trials, 0);
  arguments.number({.name = "--seed", .value = "S", .help = "the delays' seed (1)"}, seed, 0);
  arguments.number({.name = "--max-delay-us",
                    .value = "U",
                    .help = "each kill comes 0 to U microseconds after the child starts (30000)"},
                   maxDelay, 0);
  if (const auto code = arguments.parse(argc, argv)) return *code;

  char pattern[] = "/tmp/qm-save-kill-XXXXXX";
  if (::mkdtemp(pattern) == nullptr) {
    std::perror("quillmere-save-kill: mkdtemp");
    return 2;
  }
  const fs::path folder = pattern;
  platform::headless::HeadlessPlatform headless({.root = folder.string(), .recordLog = false});
  headless.install();

  // Each version once, to learn its bytes; the files start as version 0.
  std::vector<Expected> expected = {{"score.dat", {}}, {"cfm.txt", {}}, {"replay/replay1.rpy", {}}};
  // Version 1 is saved first and version 0 last, so both contents are learned and every file holds
  // version 0 when the trials start.
  for (int v : {1, 0}) {
    saveVersion(kVersions[static_cast<std::size_t>(v)]);
    for (Expected& file : expected) {
      const auto bytes = readFile(folder / file.file);
      if (!bytes) {
        std::fprintf(stderr, "quillmere-save-kill: %s was not written\n", file.file.c_str());
        return 2;
      }
      file.contents[static_cast<std::size_t>(v)] = *bytes;
    }
  }

  // A fixed seed gives the same delays on every run, so a failing trial can be repeated.
  std::srand(static_cast<unsigned>(seed));
  long killed = 0;
  std::array<long, 2> seen{};
  for (long trial = 0; trial < trials; ++trial) {
    const pid_t child = ::fork();
    if (child < 0) {
      std::perror("quillmere-save-kill: fork");
      return 2;
    }
    if (child == 0) {
      // The child alternates between the versions, starting with 1, and never leaves the loop;
      // only the kill ends it.
      for (std::size_t v = 1;; v ^= 1) saveVersion(kVersions[v]);
    }
    // The delay is 0 to maxDelay microseconds inclusive. With a maximum of 0, every kill comes at
    // once.
    const long delay = maxDelay == 0 ? 0 : std::rand() % (maxDelay + 1);
    ::usleep(static_cast<useconds_t>(delay));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    // Only children ended by the SIGKILL are counted as killed.
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) killed += 1;

    for (const Expected& file : expected) {
      const auto bytes = readFile(folder / file.file);
      // A file passes when it equals either complete content; anything else, including a missing
      // file, fails the trial.
      const bool first = bytes && *bytes == file.contents[0];
      const bool second = bytes && *bytes == file.contents[1];
      if (!first && !second) {
        std::printf("trial %ld (killed after %ld us): %s is %s\n", trial, delay, file.file.c_str(),
                    bytes ? "neither complete content" : "missing");
        return 1;
      }
      // One count per file per trial, so seen[0] + seen[1] is three times the number of trials.
      seen[second ? 1 : 0] += 1;
    }
    // The game's readers take what is there whole.
    loadRanking();
    const auto replay = readReplayFile(replaySlotPath(1));
    int music = -1;
    int effect = -1;
    readConfigLevels(music, effect);
    // music keeps -1 unless readConfigLevels set it, so a config the game could not read fails
    // here.
    if (ranking.size() != 1 || !replay || music < 0) {
      std::printf("trial %ld: the game could not read back what it saved\n", trial);
      return 1;
    }
  }

  long leftovers = 0;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    // Any file under the folder, replay subfolder included, counts when its name contains ".tmp".
    // The count covers the whole run, not one trial.
    if (entry.path().filename().string().find(".tmp") != std::string::npos) leftovers += 1;
  }
  std::printf(
      "%ld trials (%ld killed, delays 0-%ld us): every file whole, %ld reads of its first "
      "content, %ld of its second; %ld temporary files left by kills inside a write\n",
      trials, killed, maxDelay, seen[0], seen[1], leftovers);
  std::error_code ignored;
  // Only a run that passes removes the folder; the earlier returns leave it in /tmp.
  fs::remove_all(folder, ignored);
  return 0;
}
