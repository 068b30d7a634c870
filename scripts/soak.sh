#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The long soak: scripts/soak.sh [GAMES] [SEED] (defaults 10000 and 7).
#
# Builds quillmere-soak with AddressSanitizer and UBSan (optimised, in
# build-soak/, so ten thousand games take hours rather than a day) and plays
# GAMES random-input games, split over one process per core: each game
# starts from a stretch of the recorded boss replay, then random keys with
# pauses, dialogues and up to two continues; each is replayed from its
# recorded bytes and every recorded frame's state hash compared. Fails on
# any sanitizer report or divergence; the logs stay in build-soak/soak-seed*.log.
# The processes play the seeds SEED, SEED + 1, and so on: soaks started
# with seeds at least the number of processes apart never repeat a game.
#
# QM_SOAK_JOBS sets the number of processes, QM_SOAK_FRAMES the random
# frames a game plays at most after its recorded stretch (default 6000).
set -euo pipefail
cd "$(dirname "$0")/.."

games="${1:-10000}"
seed="${2:-7}"
jobs="${QM_SOAK_JOBS:-$(nproc)}"
frames="${QM_SOAK_FRAMES:-6000}"
dir=build-soak

cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQM_SANITIZE=ON \
  -DQM_BUILD_TESTS=OFF -DQM_BUILD_BENCH=OFF >/dev/null
cmake --build "$dir" -j"$(nproc)" --target quillmere-soak

export ASAN_OPTIONS=abort_on_error=1
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

echo "soak: $games games in $jobs processes from seed $seed, up to $frames random frames each"
start=$SECONDS
pids=()
logs=()
for ((job = 0; job < jobs; job++)); do
  share=$((games / jobs + (job < games % jobs ? 1 : 0)))
  # Each process its own seed: the games' seeds (seed * 100003 + game) never meet.
  (cd "$dir" && exec game/quillmere-soak --games "$share" --frames "$frames" \
    --seed $((seed + job)) --from ../tests/data/replays/bot-boss.rpy) \
    >"$dir/soak-seed$((seed + job)).log" 2>&1 &
  pids+=($!)
  logs+=("$dir/soak-seed$((seed + job)).log")
done

failed=0
for ((job = 0; job < jobs; job++)); do
  if ! wait "${pids[job]}"; then
    failed=1
    echo "soak: process $job failed; the end of ${logs[job]}:"
    tail -n 40 "${logs[job]}"
  fi
done

# The last line of each log holds that process's totals.
tail -q -n 1 "${logs[@]}" | awk -v seconds=$((SECONDS - start)) '
  / games, / {
    games += $1; frames += $3; pauses += $5; dialogues += $7; continues += $9; compared += $11
  }
  END {
    printf "soak: %d games, %d frames live, %d pauses, %d dialogues, %d continues; " \
           "%d recorded frames compared; %d s\n",
           games, frames, pauses, dialogues, continues, compared, seconds
  }'
exit "$failed"
