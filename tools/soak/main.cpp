// SPDX-License-Identifier: MIT
// quillmere-soak: many games with random keys, each replayed from its
// recording with every frame's state hash compared; kAbout below says how.
#include <unistd.h>

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/replay_runner.h"
#include "assets/digit_string.h"
#include "common/arguments.h"
#include "core/input.h"
#include "core/random.h"
#include "core/session_globals.h"
#include "frontend/clear_tally.h"
#include "frontend/replay_file.h"
#include "platform/headless/headless_platform.h"
#include "scenes/sc_game.h"

namespace {

// For each game number a seed is derived, and playLive drives a headless game with Keys. After
// every frame that appended a byte to the global replayTape, it stores the state hash and a
// describe() line. The bytes are encoded into a replay file, parsed back and run through runReplay
// with a trace. compare() then matches each trace line's hash against the live hashes up to
// Recording::comparable. One headless platform serves every game, and the first divergence stops
// the whole run.
constexpr const char* kAbout =
    "Plays GAMES games live on the headless platform with random keys (from a generator "
    "seeded with SEED and the game's number; at most --frames frames of them per game), "
    "recording them as the game records any live play, then plays each recording back with "
    "the replay runner in the same process and compares the state hash of every frame that "
    "recorded a byte with the playback frame that used it. A divergence prints the first "
    "differing frame as both runs saw it, saves the recording as soak-SEED-GAME.rpy in the "
    "working directory and exits with 1.\n"
    "\n"
    "The random keys pause the game now and then (Escape) and resume it a little later, by "
    "Escape or by Z on the pause menu's first item; frames in which no byte was recorded "
    "(pause, menus, the frame that resumes play) have no counterpart in playback. After the "
    "last life a game takes up to two continues (a choice by its seed: none, one or two) and "
    "plays on live; playback ends at the first continue menu, as a replay does, so only the "
    "frames before it are compared, and those after it are there for the sanitizers.\n"
    "Runs from the game folder this program lives in. Exit codes: 0 every game replayed the "
    "same, 1 a divergence, 2 bad arguments, a file that is no replay or no game data.";

struct Recording {
  // Every byte the live game appended to replayTape, continues included.
  std::vector<std::uint8_t> inputs;
  // After each frame that kept a recorded byte, in the order of the bytes.
  std::vector<std::uint64_t> hashes;
  // A describe() line for each entry of hashes, at the same index, printed when that frame
  // diverges.
  std::vector<std::string> states;
  // Recorded frames before the first continue menu: what playback shows.
  std::size_t comparable = 0;
  long liveFrames = 0;
  long pauses = 0;
  long continues = 0;
  long dialogues = 0;
  // Where the game's saved replay would end (the first continue menu or
  // the clear) and the score it would claim; an unfinished game claims the
  // score it had.
  bool ended = false;
  // The score a saved replay would claim: taken at the first continue menu, as the tallied score
  // at a clear, or else as the score at the end.
  std::string claim;
};

// Chooses the keys for each frame of a live game from an xorshift generator: first a random-length
// prefix of a recorded replay's bytes, then random holds with occasional pauses. Its counters
// carry across frames, so one object serves one whole game.
class Keys {
 public:
  // The seed is spread by a multiply and add. followed_ is a random prefix length from 0 to
  // size-1, so random keys start before the recording's end; with no recording it stays 0.
  // recorded_ is a reference, so the vector must outlive this object.
  Keys(std::uint64_t seed, const std::vector<std::uint8_t>& recorded)
      : state_(seed * 0x9E3779B97F4A7C15ULL + 0x2545F4914F6CDD1DULL), recorded_(recorded) {
    if (!recorded_.empty()) followed_ = static_cast<long>(next() % recorded_.size());
  }

  long followed() const { return followed_; }

  // The recorded bytes first, then a new random set of keys now and then;
  // the barrier key only for single frames, Escape now and then to pause.
  // While paused: nothing held, then Escape or Z to resume.
  void press(platform::headless::HeadlessPlatform& headless, GamePhase phase) {
    // Every frame starts from no keys, so a key stays down only if it is set again here.
    headless.releaseAll();
    if (phase == GamePhase::ContinueMenu) {
      // A few frames of thought, then Z on "Continue" (the cursor starts there).
      if (pauseLeft_-- > 0) return;
      headless.setKey(KEY_Z, true);
      pauseLeft_ = static_cast<int>(next() % 20);
      return;
    }
    if (phase == GamePhase::Pause) {
      if (pauseLeft_-- > 0) return;
      headless.setKey(next() % 2 == 0 ? KEY_ESCAPE : KEY_Z, true);
      // The resume may not take on this frame; if the game stays paused, another try comes after 0
      // to 3 idle frames.
      pauseLeft_ = static_cast<int>(next() % 4);  // not taken yet: try again
      return;
    }
    // Recorded bytes are used only in frames outside the pause and continue menus, one per call,
    // each set bit pressing its key through kKeyOfBit.
    if (frame_ < followed_) {
      const std::uint8_t byte = recorded_[static_cast<std::size_t>(frame_++)];
      for (const auto& [bit, key] : kKeyOfBit) {
        if ((byte & bit) != 0) headless.setKey(key, true);
      }
      return;
    }
    // When the hold runs out, a new set is drawn and kept for holdLeft_+1 frames: next()%40+3
    // gives 3 to 42, so a set lasts 4 to 43 frames. For example, 3 means this frame plus three
    // more.
    if (holdLeft_-- <= 0) {
      holdLeft_ = static_cast<int>(next() % 40) + 3;
      const std::uint64_t bits = next();
      held_.clear();
      if (bits & 1) held_.push_back(KEY_UP);
      if (bits & 2) held_.push_back(KEY_DOWN);
      if (bits & 4) held_.push_back(KEY_LEFT);
      if (bits & 8) held_.push_back(KEY_RIGHT);
      // Z is held unless bits 4 and 5 are both clear, in three sets out of four; Shift is held
      // when bits 6 and up are a multiple of 3.
      if ((bits >> 4) % 4 != 0) held_.push_back(KEY_Z);
      if ((bits >> 6) % 3 == 0) held_.push_back(KEY_LSHIFT);
    }
    for (int key : held_) headless.setKey(key, true);
    // X is pressed for single frames only, about one frame in 97, since it never joins held_.
    if (next() % 97 == 0) headless.setKey(KEY_X, true);
    // About one Play frame in 251 pauses; pauseLeft_ then idles 0 to 29 frames before the resume
    // key.
    if (phase == GamePhase::Play && next() % 251 == 0) {
      // Escape alone: a direction pressed with it would move the pause
      // menu's cursor off Continue.
      headless.releaseAll();
      headless.setKey(KEY_ESCAPE, true);
      pauseLeft_ = static_cast<int>(next() % 30);
    }
  }

 private:
  std::uint64_t next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 7;
    state_ ^= state_ << 17;
    return state_;
  }

  // The replay byte bits and the keys they stand for, used to press the keys a recorded byte
  // holds.
  static constexpr std::pair<std::uint8_t, int> kKeyOfBit[] = {
      {REPLAY_UP, KEY_UP},       {REPLAY_DOWN, KEY_DOWN}, {REPLAY_LEFT, KEY_LEFT},
      {REPLAY_RIGHT, KEY_RIGHT}, {REPLAY_SHOT, KEY_Z},    {REPLAY_BARRIER, KEY_X},
      {REPLAY_SLOW, KEY_LSHIFT}};

  std::uint64_t state_;
  const std::vector<std::uint8_t>& recorded_;
  long followed_ = 0;
  long frame_ = 0;
  int holdLeft_ = 0;
  int pauseLeft_ = 0;
  std::vector<int> held_;
};

// The fields of a --trace line, for the report of a divergence.
std::string describe(long frame, GameRun& game) {
  // Reads session frame, score, multiplier and random state from globals, so it describes the game
  // only as it is right after that game's last step.
  const Gamemain& session = game.session();
  const Player& player = session.player;
  char line[512];
  std::snprintf(line, sizeof line,
                "frame %ld session %d phase %d stage %d x %.17g y %.17g lives %d gauge %.17g score "
                "%s mult %d enemies %zu bullets %zu shots %zu rng %" PRIu32,
                frame, sessionState.sessionFrame, phaseCode(game.phase()),
                session.stage ? session.stage->count : 0, player.x, player.y, player.lives,
                player.gauge, sessionState.scoreDigits.digits, sessionState.killMultiplier,
                session.enemyList.size(), session.enemyBulletList.size(), session.shotList.size(),
                randomState());
  return line;
}

// A live game with random keys, recorded as live play records.
Recording playLive(platform::headless::HeadlessPlatform& headless, std::uint64_t seed,
                   const std::vector<std::uint8_t>& recorded, long randomFrames) {
  Keys keys(seed, recorded);
  Recording recording;
  // How many continues this game takes: seed 5 gives 2, while seed 6 gives 0, which ends the loop
  // at the first continue menu.
  const long allowedContinues = static_cast<long>(seed % 3);
  bool continued = false;
  // A live game appends the byte of each recorded frame to the global replayTape, which the loop
  // watches.
  GameRun game(GameTape{ReplayMode::Live, {}, {}});
  for (long frame = 0; frame < keys.followed() + randomFrames; ++frame) {
    const GamePhase phaseBefore = game.phase();
    // A frame recorded a byte exactly when the tape grew during its step. Only those frames get a
    // hash, since playback has no counterpart for the others.
    const std::size_t bytesBefore = replayTape.replayBytes.size();
    keys.press(headless, phaseBefore);
    game.step();
    const GamePhase phase = game.phase();
    recording.liveFrames += 1;
    if (phaseBefore != GamePhase::Pause && phase == GamePhase::Pause) recording.pauses += 1;
    if (!isDialoguePhase(phaseBefore) && isDialoguePhase(phase)) recording.dialogues += 1;
    if (phaseBefore == GamePhase::ContinueMenu && phase != GamePhase::ContinueMenu) {
      recording.continues += 1;
    }
    if (replayTape.replayBytes.size() > bytesBefore) {
      recording.hashes.push_back(game.stateHash());
      recording.states.push_back(describe(frame, game));
    }
    // Only the first entry into a continue menu fixes comparable and the claim, as playback stops
    // there. With allowedContinues 1, the first entry finds continues at 0 and plays on; Z leaves
    // the menu, making the count 1, and the next entry breaks.
    if (phase == GamePhase::ContinueMenu && phaseBefore != GamePhase::ContinueMenu) {
      if (!continued) {
        recording.comparable = recording.hashes.size();
        recording.ended = true;
        recording.claim = sessionState.scoreDigits.str();
      }
      continued = true;
      if (recording.continues >= allowedContinues) break;
    }
    // A clear before any continue claims the score tallied with the remaining lives.
    if (phase == GamePhase::Clear && !continued) {
      recording.ended = true;
      recording.claim = talliedScore(sessionState.scoreDigits, game.session().player.lives).str();
    }
    if (game.scene().finished || phase == GamePhase::Clear) break;
  }
  if (!continued) recording.comparable = recording.hashes.size();
  if (recording.claim.empty()) recording.claim = sessionState.scoreDigits.str();
  recording.inputs = replayTape.replayBytes;
  headless.releaseAll();
  return recording;
}

// Returns the 16 characters after the "hash":" field of a trace line. An empty result never
// matches a hash text, so it counts as a divergence.
std::string traceHash(const std::string& line) {
  const auto at = line.find("\"hash\":\"");
  return at == std::string::npos ? "" : line.substr(at + 8, 16);
}

// The first frame whose hash differs, or -1.
long compare(const Recording& recording, const std::string& trace, std::string& replayLine) {
  // Trace line i belongs to the i-th recorded hash; a trace that runs out early diverges at the
  // first missing line.
  std::istringstream lines(trace);
  std::string line;
  long frame = 0;
  for (; frame < static_cast<long>(recording.comparable); ++frame) {
    if (!std::getline(lines, line) || traceHash(line) != hashText(recording.hashes[frame])) {
      replayLine = line;
      return frame;
    }
  }
  return -1;
}

// The game's replay as a player would save it after the name entry: the
// bytes up to its end (none after a continue, which a replay cannot
// hold), named after the game.
void keepReplay(const std::filesystem::path& folder, long seed, long game,
                const Recording& recording) {
  // The name is SOAK plus the game number in four base-26 letters, lowest first: game 27 gives
  // SOAKBBAA.
  std::string name = "SOAK";
  for (long rest = game, i = 0; i < 4; ++i, rest /= 26) {
    name.push_back(static_cast<char>('A' + rest % 26));
  }
  // Only the first comparable bytes, those before the first continue menu.
  const std::vector<std::uint8_t> inputs(
      recording.inputs.begin(),
      recording.inputs.begin() + static_cast<std::ptrdiff_t>(recording.comparable));
  const auto bytes = encodeReplayFile(name, recording.claim, kDifficultyOfNewGame, inputs);
  // A game that reached neither a continue menu nor a clear is marked -unfinished.
  const auto path = folder / ("soak-" + std::to_string(seed) + "-" + std::to_string(game) +
                              (recording.ended ? "" : "-unfinished") + ".rpy");
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

std::filesystem::path programFolder() {
  std::error_code error;
  return std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
}

}  // namespace

int main(int argc, char** argv) {
  long games = 20;
  long frames = 20000;
  long seed = 1;
  std::optional<std::string> from;
  tools::Arguments arguments(
      "quillmere-soak", {"[--games N] [--frames N] [--seed S] [--from FILE] [--keep DIR]"}, kAbout);
  arguments.number({.name = "--games", .value = "N", .help = "how many games (20)"}, games, 0);
  arguments.number(
      {.name = "--frames", .value = "N", .help = "frames of random keys per game at most (20000)"},
      frames, 0);
  arguments.number({.name = "--seed", .value = "S", .help = "the keys' seed (1)"}, seed, 0);
  arguments.text({.name = "--from",
                  .value = "FILE",
                  .needs = "a replay file",
                  .help = "first play a recorded replay file's inputs as keys for a random "
                          "number of frames, then random keys: the way to soak the bosses, which "
                          "random keys alone never reach"},
                 from);
  std::optional<std::string> keep;
  arguments.text({.name = "--keep",
                  .value = "DIR",
                  .needs = "a folder",
                  .help = "also write each game as the replay a player would save after it "
                          "(to its game over or clear, claiming the score the game shows "
                          "then; a game still going at the end of its frames as "
                          "...-unfinished.rpy)"},
                 keep);
  if (const auto code = arguments.parse(argc, argv)) return *code;
  // The bytes of --from without the end marker; empty when no file is given, so Keys starts random
  // at once.
  std::vector<std::uint8_t> recorded;
  if (from) {
    std::ifstream in(*from, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
    const auto replay = parseReplayFile(bytes);
    if (!replay) {
      std::fprintf(stderr, "quillmere-soak: %s is not a replay file\n", from->c_str());
      return 2;
    }
    // Without the end marker.
    recorded.assign(replay->inputs.begin(),
                    std::find(replay->inputs.begin(), replay->inputs.end(), REPLAY_END));
  }

  // Both folders are taken before moving into the program folder, so the divergence file and
  // --keep stay relative to where the tool was started.
  const std::filesystem::path startFolder = std::filesystem::current_path();
  const std::filesystem::path keptFolder =
      keep ? std::filesystem::absolute(*keep) : std::filesystem::path();
  std::error_code folderError;
  std::filesystem::current_path(programFolder(), folderError);
  // Without the story files the games would be other games: no dialogue.
  if (!std::filesystem::exists("data/1-1.dat")) {
    std::fprintf(stderr, "quillmere-soak: no game data beside the program in %s\n",
                 programFolder().c_str());
    return 2;
  }
  // One headless platform serves every game, one after another.
  platform::headless::HeadlessPlatform headless({.root = ".", .recordLog = false});
  headless.install();

  long totalFrames = 0;
  long totalPauses = 0;
  long totalDialogues = 0;
  long totalContinues = 0;
  long totalCompared = 0;
  for (long game = 0; game < games; ++game) {
    // Each game gets its own seed: seed 1 and game 2 give 100005.
    const std::uint64_t gameSeed =
        static_cast<std::uint64_t>(seed) * 100003ULL + static_cast<std::uint64_t>(game);
    const Recording recording = playLive(headless, gameSeed, recorded, frames);
    // The whole live tape, continues included, goes into a replay file and is parsed back, so
    // playback reads it the same way a saved replay would be read.
    const std::vector<std::uint8_t> bytes =
        encodeReplayFile("SOAK____", "0000000000", 5, recording.inputs);
    const auto replay = parseReplayFile(bytes);
    std::ostringstream trace;
    ReplayRunOptions options;
    options.trace = &trace;
    const ReplayRunResult result = runReplay(*replay, options);
    std::string replayLine;
    const long diverged = compare(recording, trace.str(), replayLine);
    std::printf(
        "game %ld: %ld frames live, %ld pauses, %ld dialogues, %ld continues, %zu inputs (%zu "
        "compared), replay %s\n",
        game, recording.liveFrames, recording.pauses, recording.dialogues, recording.continues,
        recording.inputs.size(), recording.comparable, formatResult(result, false).c_str());
    // Kept before the divergence check, so a diverging game is written too.
    if (keep) keepReplay(keptFolder, seed, game, recording);
    totalFrames += recording.liveFrames;
    totalPauses += recording.pauses;
    totalDialogues += recording.dialogues;
    totalContinues += recording.continues;
    totalCompared += static_cast<long>(recording.comparable);
    if (diverged >= 0) {
      // This file holds the full tape, not the cut that keepReplay writes, and goes in the folder
      // the tool started from.
      const auto saved =
          startFolder / ("soak-" + std::to_string(seed) + "-" + std::to_string(game) + ".rpy");
      std::ofstream(saved, std::ios::binary)
          .write(reinterpret_cast<const char*>(bytes.data()),
                 static_cast<std::streamsize>(bytes.size()));
      std::printf("DIVERGED at frame %ld\n  live:   %s\n  replay: %s\n  saved %s\n", diverged,
                  recording.states[static_cast<std::size_t>(diverged)].c_str(), replayLine.c_str(),
                  saved.c_str());
      return 1;
    }
  }
  std::printf(
      "%ld games, %ld frames, %ld pauses, %ld dialogues, %ld continues; %ld recorded frames "
      "compared, every one replayed the same\n",
      games, totalFrames, totalPauses, totalDialogues, totalContinues, totalCompared);
  return 0;
}
