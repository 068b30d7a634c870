#include "search_player.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <tuple>

#include "bot_game.h"
#include "core/input.h"
#include "core/session_globals.h"
#include "enemies/enemy.h"
#include "enemies/ienemy003.h"
#include "enemies/ienemy005.h"
#include "enemies/itoybox001.h"
#include "enemies/itoybox002.h"
#include "session/gamemain.h"

namespace {

struct Candidate {
  std::uint8_t held = 0;
  bool barrier = false;

  std::uint8_t byteAt(int frame) const {
    return static_cast<std::uint8_t>(held | (barrier && frame == 0 ? REPLAY_BARRIER : 0));
  }
};

struct Outcome {
  int misses = 0;
  // The first frame ahead with a death; the horizon when none.
  int deathFrame = 0;
  double value = 0.0;
};

constexpr std::uint8_t kWays[9] = {
    0,
    REPLAY_UP,
    REPLAY_DOWN,
    REPLAY_LEFT,
    REPLAY_RIGHT,
    REPLAY_UP | REPLAY_LEFT,
    REPLAY_UP | REPLAY_RIGHT,
    REPLAY_DOWN | REPLAY_LEFT,
    REPLAY_DOWN | REPLAY_RIGHT,
};

// Shot held in every candidate; slow with shot is the laser.
std::vector<Candidate> candidates(bool barrier) {
  std::vector<Candidate> list;
  for (std::uint8_t way : kWays) {
    list.push_back({static_cast<std::uint8_t>(way | REPLAY_SHOT), barrier});
    list.push_back({static_cast<std::uint8_t>(way | REPLAY_SHOT | REPLAY_SLOW), barrier});
  }
  return list;
}

bool isRobotBox(STGObject* object) {
  return dynamic_cast<IToyBox001*>(object) != nullptr ||
         dynamic_cast<IToyBox002*>(object) != nullptr;
}

bool isRobot(STGObject* object) {
  return dynamic_cast<IEnemy003*>(object) != nullptr || dynamic_cast<IEnemy005*>(object) != nullptr;
}

// The strongest enemy's x: under the boss, or under whatever is toughest.
// With `robotBoxes`, under the lowest robot toy box on screen first.
double targetX(Gamemain& session, bool robotBoxes) {
  double best = -1.0;
  double x = 320.0;
  if (robotBoxes) {
    for (STGObject* object : session.enemyList) {
      if (isRobotBox(object) && !object->dead && object->y > 0.0 && object->y > best) {
        best = object->y;
        x = object->x;
      }
    }
    if (best >= 0.0) return x;
  }
  for (STGObject* object : session.enemyList) {
    auto* enemy = dynamic_cast<Enemy*>(object);
    if (enemy != nullptr && enemy->hp > best && enemy->y > 0.0) {
      best = enemy->hp;
      x = enemy->x;
    }
  }
  return x;
}

// With `robotBoxes` the boxes weigh ten times and the robots they let out
// nothing: counted as usual, seven fresh robots make breaking a box a loss.
double enemyHitPoints(Gamemain& session, bool robotBoxes) {
  double total = 0.0;
  for (STGObject* object : session.enemyList) {
    auto* enemy = dynamic_cast<Enemy*>(object);
    if (enemy == nullptr) continue;
    double weight = 1.0;
    if (robotBoxes && isRobotBox(object)) weight = 10.0;
    if (robotBoxes && isRobot(object)) weight = 0.0;
    total += std::max(0.0, enemy->hp) * weight;
  }
  return total;
}

// Bullets close to where the look-ahead ends: a place about to be crowded.
double crowding(Gamemain& session) {
  const Player& player = session.player;
  double crowd = 0.0;
  for (STGObject* bullet : session.enemyBulletList) {
    const double distance = std::hypot(bullet->x - player.x, bullet->y - player.y);
    if (distance < 64.0) crowd += 64.0 - distance;
  }
  return crowd;
}

Outcome simulate(BotGame& game, const Candidate& candidate, const SearchOptions& options,
                 double preferredX) {
  const int horizon = options.horizon;
  const int missesBefore = missCount;
  const long long scoreBefore = scoreValue();
  Outcome outcome;
  outcome.deathFrame = horizon;
  for (int frame = 0; frame < horizon && !game.over(); ++frame) {
    game.step(candidate.byteAt(frame));
    if (missCount > missesBefore && outcome.deathFrame == horizon) outcome.deathFrame = frame;
  }
  outcome.misses = missCount - missesBefore;
  if (gamePhase == PHASE_CONTINUE_MENU) outcome.misses += 10;
  Gamemain& session = game.session();
  const Player& player = session.player;
  outcome.value = static_cast<double>(scoreValue() - scoreBefore) * 0.05 -
                  enemyHitPoints(session, options.breakRobotBoxes) * 2.0 -
                  std::abs(player.x - preferredX) * 0.5 - std::abs(player.y - 400.0) * 0.3 -
                  crowding(session) * 1.5;
  return outcome;
}

bool readWhole(int fd, void* data, std::size_t size) {
  auto* bytes = static_cast<char*>(data);
  while (size > 0) {
    const ssize_t got = read(fd, bytes, size);
    if (got <= 0) return false;
    bytes += got;
    size -= static_cast<std::size_t>(got);
  }
  return true;
}

// Every candidate played ahead in a forked copy of this process, so the
// game here never moves.
std::vector<Outcome> evaluate(BotGame& game, const std::vector<Candidate>& list,
                              const SearchOptions& options, double preferredX) {
  std::fflush(nullptr);
  struct Child {
    pid_t pid;
    int fd;
  };
  std::vector<Child> children;
  for (const Candidate& candidate : list) {
    int fds[2];
    if (pipe(fds) != 0) {
      std::perror("quillmere-bot: pipe");
      std::exit(1);
    }
    const pid_t pid = fork();
    if (pid < 0) {
      std::perror("quillmere-bot: fork");
      std::exit(1);
    }
    if (pid == 0) {
      close(fds[0]);
      const Outcome outcome = simulate(game, candidate, options, preferredX);
      const bool written = write(fds[1], &outcome, sizeof outcome) == sizeof outcome;
      _exit(written ? 0 : 1);
    }
    close(fds[1]);
    children.push_back({pid, fds[0]});
  }
  std::vector<Outcome> outcomes(list.size());
  bool complete = true;
  for (std::size_t i = 0; i < children.size(); ++i) {
    complete = readWhole(children[i].fd, &outcomes[i], sizeof(Outcome)) && complete;
    close(children[i].fd);
    int status = 0;
    waitpid(children[i].pid, &status, 0);
    complete = complete && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
  if (!complete) {
    std::fprintf(stderr, "quillmere-bot: a look-ahead process failed\n");
    std::exit(1);
  }
  return outcomes;
}

// Index of the best outcome; the first of equals, so the choice is repeatable.
std::size_t best(const std::vector<Outcome>& outcomes, bool lose) {
  auto rank = [lose](const Outcome& o) {
    return lose ? std::make_tuple(o.misses, -o.deathFrame, 0.0)
                : std::make_tuple(-o.misses, o.deathFrame, o.value);
  };
  std::size_t chosen = 0;
  for (std::size_t i = 1; i < outcomes.size(); ++i) {
    if (rank(outcomes[i]) > rank(outcomes[chosen])) chosen = i;
  }
  return chosen;
}

}  // namespace

SearchPlayer::SearchPlayer(const SearchOptions& options)
    : options_(options), randomState_(options.seed * 0x9E3779B97F4A7C15ULL + 1) {}

std::uint64_t SearchPlayer::nextRandom() {
  randomState_ ^= randomState_ << 13;
  randomState_ ^= randomState_ >> 7;
  randomState_ ^= randomState_ << 17;
  return randomState_;
}

namespace {

bool isDialogue(int phase) {
  return phase == PHASE_DIALOGUE_FIRST || phase == PHASE_DIALOGUE_SECOND ||
         phase == PHASE_DIALOGUE_FINAL;
}

constexpr int kReadingFrames = 75;
constexpr int kLinesBeforeSkip = 4;
// Dialogues longer than this are skipped after kLinesBeforeSkip lines.
constexpr int kLongDialogue = PHASE_DIALOGUE_SECOND;

}  // namespace

std::vector<std::uint8_t> SearchPlayer::read(int phase) {
  if (phase != dialoguePhase_) {
    dialoguePhase_ = phase;
    dialogueFrames_ = 0;
    linesTurned_ = 0;
  }
  std::vector<std::uint8_t> plan;
  for (int frame = 0; frame < options_.step; ++frame) {
    std::uint8_t byte = 0;
    if (++dialogueFrames_ % kReadingFrames == 0) {
      const bool skip = phase == kLongDialogue && linesTurned_ == kLinesBeforeSkip;
      byte = skip ? REPLAY_BARRIER : REPLAY_SHOT;
      linesTurned_ += 1;
    }
    plan.push_back(byte);
  }
  return plan;
}

std::vector<std::uint8_t> SearchPlayer::decide(BotGame& game) {
  if (isDialogue(gamePhase)) return read(gamePhase);
  const std::vector<std::uint8_t> idle(static_cast<std::size_t>(options_.step), REPLAY_SHOT);
  Player& player = game.session().player;
  // Nothing to choose while the game is not in play or she cannot be steered.
  if (gamePhase != PHASE_PLAY || !player.controllable) return idle;

  const double jitter = static_cast<double>(nextRandom() % 33) - 16.0;
  const double preferredX = targetX(game.session(), options_.breakRobotBoxes) + jitter;
  std::vector<Candidate> list = candidates(false);
  std::vector<Outcome> outcomes = evaluate(game, list, options_, preferredX);
  std::size_t chosen = best(outcomes, options_.lose);

  // In danger: try the same moves with the barrier (later presses boost,
  // then bomb) while the gauge can pay for it.
  if (!options_.lose && outcomes[chosen].misses > 0 && player.gauge >= 100.0) {
    const std::vector<Candidate> guarded = candidates(true);
    const std::vector<Outcome> guardedOutcomes = evaluate(game, guarded, options_, preferredX);
    const std::size_t guardedChoice = best(guardedOutcomes, false);
    if (guardedOutcomes[guardedChoice].misses < outcomes[chosen].misses) {
      list = guarded;
      outcomes = guardedOutcomes;
      chosen = guardedChoice;
    }
  }

  std::vector<std::uint8_t> plan;
  for (int frame = 0; frame < options_.step; ++frame) plan.push_back(list[chosen].byteAt(frame));
  return plan;
}
