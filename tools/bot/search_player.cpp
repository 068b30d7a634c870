// SPDX-License-Identifier: MIT
#include "search_player.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <tuple>

#include "bot_game.h"
#include "core/game_math.h"
#include "core/input.h"
#include "core/session_globals.h"
#include "enemies/enemy.h"
#include "enemies/ienemy003.h"
#include "enemies/ienemy004.h"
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

// How far below the lowest bat the bats' style stands, and how much more
// it cares for that place than for the usual one.
constexpr double kBelowTheBats = 50.0;
constexpr double kAmongTheBatsWeight = 3.0;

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
std::vector<Candidate> candidates(bool barrier, Style style) {
  std::vector<Candidate> list;
  for (std::uint8_t way : kWays) {
    if (style != Style::Laser) {
      list.push_back({static_cast<std::uint8_t>(way | REPLAY_SHOT), barrier});
    }
    if (style != Style::Volley) {
      list.push_back({static_cast<std::uint8_t>(way | REPLAY_SHOT | REPLAY_SLOW), barrier});
    }
  }
  return list;
}

// Where the player likes to stand; the look-ahead weighs the distance.
struct Place {
  double x = 320.0;
  double y = 400.0;
  // How much the distance from it counts against dodging and scoring.
  double weight = 1.0;
};

bool isRobotBox(STGObject* object) {
  return dynamic_cast<IToyBox001*>(object) != nullptr ||
         dynamic_cast<IToyBox002*>(object) != nullptr;
}

bool isRobot(STGObject* object) {
  return dynamic_cast<IEnemy003*>(object) != nullptr || dynamic_cast<IEnemy005*>(object) != nullptr;
}

// Among the bats: beside the lowest bat in view, a little below it, so
// their lines of bullets are dodged up close.
std::optional<Place> amongTheBats(Gamemain& session) {
  std::optional<Place> place;
  for (STGObject* object : session.enemyList) {
    if (dynamic_cast<IEnemy004*>(object) == nullptr || object->dead || object->y < 30.0 ||
        object->y > 380.0) {
      continue;
    }
    if (!place || object->y + kBelowTheBats > place->y) {
      place = Place{object->x, object->y + kBelowTheBats, kAmongTheBatsWeight};
    }
  }
  return place;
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
    const double distance = gmath::hypot(bullet->x - player.x, bullet->y - player.y);
    if (distance < 64.0) crowd += 64.0 - distance;
  }
  return crowd;
}

Outcome simulate(BotGame& game, const Candidate& candidate, const SearchOptions& options,
                 Place preferred) {
  const int horizon = options.horizon;
  const int missesBefore = sessionState.missCount;
  const long long scoreBefore = scoreValue();
  Outcome outcome;
  outcome.deathFrame = horizon;
  int barrierBroken = 0;
  for (int frame = 0; frame < horizon && !game.over(); ++frame) {
    const int barrierBefore = game.session().player.barrierState;
    game.step(candidate.byteAt(frame));
    if (sessionState.missCount > missesBefore && outcome.deathFrame == horizon)
      outcome.deathFrame = frame;
    // A hit on the barrier bombs at once, with no boost shown before it;
    // the bomb's aura tells it from a barrier that ran out.
    const Player& after = game.session().player;
    if (barrierBefore == 1 && after.barrierState == 0 && after.auraTimer > 0) ++barrierBroken;
  }
  outcome.misses = sessionState.missCount - missesBefore;
  if (options.style == Style::Barrier) outcome.misses += barrierBroken;
  if (sessionState.gamePhase == GamePhase::ContinueMenu) outcome.misses += 10;
  Gamemain& session = game.session();
  const Player& player = session.player;
  outcome.value = static_cast<double>(scoreValue() - scoreBefore) * 0.05 -
                  enemyHitPoints(session, options.breakRobotBoxes) * 2.0 -
                  std::abs(player.x - preferred.x) * 0.5 * preferred.weight -
                  std::abs(player.y - preferred.y) * 0.3 * preferred.weight -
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
                              const SearchOptions& options, Place preferred) {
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
      const Outcome outcome = simulate(game, candidate, options, preferred);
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

// The gauge a barrier press costs.
constexpr double kBarrierPrice = 100.0;
// Enemy bullets in the air that make the barrier's style start a show.
constexpr std::size_t kCrowdedAir = 20;
// Frames the barrier and the boost are each shown before the next press.
constexpr long kShownFrames = 150;

constexpr int kReadingFrames = 75;
constexpr int kLinesBeforeSkip = 4;
// Dialogues longer than this are skipped after kLinesBeforeSkip lines.
constexpr GamePhase kLongDialogue = GamePhase::DialogueSecond;

}  // namespace

std::vector<std::uint8_t> SearchPlayer::read(GamePhase phase) {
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

bool SearchPlayer::barrierDue(BotGame& game) {
  const Player& player = game.session().player;
  if (player.barrierState != barrierState_) {
    barrierState_ = player.barrierState;
    barrierSince_ = game.frames();
  }
  if (options_.style != Style::Barrier || player.gauge < kBarrierPrice) return false;
  if (player.barrierState == 0) {
    // Only with enough for the barrier, the boost and the bomb, and where
    // there are bullets for the bomb to clear.
    return player.gauge >= 3 * kBarrierPrice &&
           game.session().enemyBulletList.size() >= kCrowdedAir;
  }
  const bool shown = game.frames() - barrierSince_ >= kShownFrames;
  if (player.barrierState == 1) return shown;
  // The bomb where it clears the most, or before the boost runs out.
  return shown && (game.session().enemyBulletList.size() >= kCrowdedAir ||
                   player.barrierTimer <= 2 * options_.step);
}

std::vector<std::uint8_t> SearchPlayer::decide(BotGame& game) {
  if (isDialoguePhase(sessionState.gamePhase)) return read(sessionState.gamePhase);
  const std::uint8_t held =
      options_.style == Style::Laser ? REPLAY_SHOT | REPLAY_SLOW : REPLAY_SHOT;
  const std::vector<std::uint8_t> idle(static_cast<std::size_t>(options_.step), held);
  Player& player = game.session().player;
  // Nothing to choose while the game is not in play or she cannot be steered.
  if (sessionState.gamePhase != GamePhase::Play || !player.controllable) return idle;

  const double jitter = static_cast<double>(nextRandom() % 33) - 16.0;
  Place preferred{targetX(game.session(), options_.breakRobotBoxes) + jitter, 400.0};
  if (options_.style == Style::Bats) {
    if (const auto bats = amongTheBats(game.session())) {
      preferred = *bats;
      preferred.x += jitter;
    }
  }
  const bool press = barrierDue(game);
  std::vector<Candidate> list = candidates(press, options_.style);
  std::vector<Outcome> outcomes = evaluate(game, list, options_, preferred);
  std::size_t chosen = best(outcomes, options_.lose);

  // In danger: try the same moves with the barrier (later presses boost,
  // then bomb) while the gauge can pay for it.
  if (!options_.lose && !press && outcomes[chosen].misses > 0 && player.gauge >= kBarrierPrice) {
    const std::vector<Candidate> guarded = candidates(true, options_.style);
    const std::vector<Outcome> guardedOutcomes = evaluate(game, guarded, options_, preferred);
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
