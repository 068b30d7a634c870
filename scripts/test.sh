#!/usr/bin/env bash
# Installs what is missing, builds the game, and runs every test twice: in
# the normal build (then builds its Debian package and tries it out), and in
# a build with AddressSanitizer and UndefinedBehaviorSanitizer; then the
# tests of the game's threads under ThreadSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

# SDL's tests run on the offscreen video driver and dummy audio; a private
# runtime folder keeps SDL from complaining about Wayland.
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
chmod 700 "$XDG_RUNTIME_DIR"

bash scripts/build.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo
ctest --test-dir build --output-on-failure -j"$(nproc)"
# The game without one file: a fixed sample of the pictures and sounds and
# every text and data file (scripts/missing-assets.sh alone removes each).
bash scripts/missing-assets.sh --sample build

# The Debian package of the normal build, installed, started and removed.
bash scripts/package-test.sh build

# SDL, fontconfig and the video drivers keep a few allocations until exit;
# those are suppressed, any leak of ours still fails.
export ASAN_OPTIONS=abort_on_error=1
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
bash scripts/build.sh build-sanitize -DCMAKE_BUILD_TYPE=Debug -DQM_SANITIZE=ON -DQM_BUILD_BENCH=OFF
ctest --test-dir build-sanitize --output-on-failure -j"$(nproc)"

# The threads the game starts (the pictures decoded ahead, the music mixed
# for the audio device) under ThreadSanitizer: the SDL platform's tests and
# the whole program on SDL, with the game folder they need. SDL and its
# companions are not instrumented: what they allocate and free among
# themselves is left out (their own locks are invisible), every access of
# our code still counts, and the first report fails the run.
export TSAN_OPTIONS="halt_on_error=1 ignore_noninstrumented_modules=1"
cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQM_SANITIZE_THREADS=ON \
  -DQM_BUILD_BENCH=OFF
cmake --build build-tsan -j"$(nproc)" --target qm_tests_sdl qm_tests_sdl_program qm_pictures \
  qm_sounds qm_game_font
ctest --test-dir build-tsan -L sdl --output-on-failure -j"$(nproc)"

# Every reader of outside data under libFuzzer (clang) for 20 s each.
bash scripts/fuzz.sh 20
