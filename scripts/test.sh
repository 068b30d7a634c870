#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, builds the game, and runs every test twice: in
# the normal build (then the golden replays and demos compared frame by
# frame across machines, the game without each of a sample of its files,
# the page of the browser build in headless Chromium, the ranking server
# under load and faults, and the Debian package built and tried out), and
# in a build with AddressSanitizer and UndefinedBehaviorSanitizer; then the
# tests of the game's threads under ThreadSanitizer, and every reader of
# outside data under libFuzzer. At the end one line per stage gives its
# time.
set -euo pipefail
cd "$(dirname "$0")/.."

# The time of each stage, printed at the end (a failed stage too), so a
# slow one is seen at once.
stage_times=()
current_stage=""
stage_started=0
print_stage_times() {
  local status=$?
  if [[ -n "$current_stage" ]]; then
    stage_times+=("$(printf '%-36s %5d s  FAILED' "$current_stage" $((SECONDS - stage_started)))")
  fi
  echo "== time of each stage"
  printf '%s\n' "${stage_times[@]}"
  printf '%-36s %5d s\n' "everything" "$SECONDS"
  exit "$status"
}
trap print_stage_times EXIT
stage() {
  current_stage="$1"
  shift
  stage_started=$SECONDS
  "$@"
  stage_times+=("$(printf '%-36s %5d s' "$current_stage" $((SECONDS - stage_started)))")
  current_stage=""
}

stage "packages" bash scripts/install-deps.sh

# SDL's tests run on the offscreen video driver and dummy audio; a private
# runtime folder keeps SDL from complaining about Wayland.
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
chmod 700 "$XDG_RUNTIME_DIR"

stage "build" bash scripts/build.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQM_WERROR=ON
stage "tests" ctest --test-dir build --output-on-failure -j"$(nproc)"
# Every golden replay and demo played on other kinds of machine (clang,
# a processor without FMA, aarch64 under qemu, WebAssembly under Node.js),
# compared frame by frame with this one.
stage "replays alike on other machines" bash scripts/portable-replays.sh build
# The game without one file: a fixed sample of the pictures and sounds and
# every text and data file (scripts/missing-assets.sh alone removes each).
stage "the game without each of a sample" bash scripts/missing-assets.sh --sample build

# The page of the browser build in headless Chromium.
stage "the page in Chromium" bash scripts/web-test.sh build

# The world ranking's load and fault run, short: on a PostgreSQL 15 of its
# own, workers killed and the server restarted while replays arrive.
stage "the ranking under load and faults" bash scripts/ranking-load.sh --short build

# The Debian package of the normal build, installed, started and removed.
stage "Debian package" bash scripts/package-test.sh build

# SDL, fontconfig and the video drivers keep a few allocations until exit;
# those are suppressed, any leak of ours still fails.
export ASAN_OPTIONS=abort_on_error=1
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
stage "build with ASan and UBSan" bash scripts/build.sh build-sanitize -DCMAKE_BUILD_TYPE=Debug \
  -DQM_SANITIZE=ON -DQM_BUILD_BENCH=OFF -DQM_WERROR=ON
stage "tests with ASan and UBSan" ctest --test-dir build-sanitize --output-on-failure -j"$(nproc)"

# The threads the game starts (the pictures decoded ahead, the music mixed
# for the audio device) under ThreadSanitizer: the SDL platform's tests and
# the whole program on SDL, with the game folder they need. SDL and its
# companions are not instrumented: what they allocate and free among
# themselves is left out (their own locks are invisible), every access of
# our code still counts, and the first report fails the run.
export TSAN_OPTIONS="halt_on_error=1 ignore_noninstrumented_modules=1"
build_threads() {
  cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQM_SANITIZE_THREADS=ON \
    -DQM_BUILD_BENCH=OFF -DQM_WERROR=ON
  cmake --build build-tsan -j"$(nproc)" --target qm_tests_sdl qm_tests_sdl_program qm_game_folder
}
stage "build with TSan" build_threads
stage "thread tests with TSan" ctest --test-dir build-tsan -L sdl --output-on-failure -j"$(nproc)"

# Every reader of outside data under libFuzzer (clang) for 20 s each.
stage "fuzzing (build, 20 s a reader)" bash scripts/fuzz.sh 20
