#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Plays every golden replay and the title's four demos on several kinds of
# machine, each printing the state of the game after every frame
# (quillmere-replay --trace), and compares the traces byte for byte with
# those of g++'s Release build on this machine:
#   - clang's Release build;
#   - the g++ build again with the processor's FMA and AVX2 hidden from the
#     C library (a machine without them);
#   - the runner built for aarch64 by Debian's cross compiler and run under
#     qemu-user with the cross packages' C library;
#   - the runner built for WebAssembly by Debian's Emscripten (musl's C
#     library) and run under Node.js.
# One line a machine: frames compared and the first frame that differs.
# Fails on any difference, or when a runner cannot be built or run.
#
# Usage: portable-replays.sh [BUILD_DIR]  (default build). The games read
# the pictures, sounds and story of BUILD_DIR's game folder, built here if
# need be; the runners are built into build-portable/, the traces kept in
# build-portable/traces/.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
work=build-portable
mkdir -p "$work"

cmake --build "$build" -j2 --target qm_game_folder >/dev/null
game="$PWD/$build/game"
replays=(tests/data/replays/*.rpy data/demos/*.rpy)

# build_runner NAME [COMMAND...] -- [CMAKE OPTIONS...]: the runner alone,
# configured by COMMAND cmake (emcmake for WebAssembly).
build_runner() {
  local name="$1"
  shift
  local wrapper=()
  while [[ "$1" != "--" ]]; do
    wrapper+=("$1")
    shift
  done
  shift
  local log="$work/$name.log"
  if ! { "${wrapper[@]}" cmake -S . -B "$work/$name" -DQM_REPLAY_RUNNER_ONLY=ON \
    -DCMAKE_BUILD_TYPE=Release "$@" && cmake --build "$work/$name" -j2 --target quillmere-replay; } \
    >"$log" 2>&1; then
    echo "portable-replays: the $name runner did not build (all of it in $log):" >&2
    tail -n 20 "$log" >&2
    return 1
  fi
}

# Emscripten 3.1.6 needs the JavaScript modules of Debian's Node.js folder,
# and its loader breaks on Node's own fetch (Node 18 and later).
export NODE_PATH=/usr/share/nodejs
build_runner gcc -- -DCMAKE_C_COMPILER=gcc -DCMAKE_CXX_COMPILER=g++
build_runner clang -- -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
build_runner aarch64 -- -DCMAKE_SYSTEM_NAME=Linux -DCMAKE_SYSTEM_PROCESSOR=aarch64 \
  -DCMAKE_C_COMPILER=aarch64-linux-gnu-gcc -DCMAKE_CXX_COMPILER=aarch64-linux-gnu-g++
# The program sees the real file system (the game folder, the replays),
# grows its memory as it needs and returns its exit code.
build_runner wasm emcmake -- \
  "-DCMAKE_EXE_LINKER_FLAGS=-sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1"

qemu=$(command -v qemu-aarch64-static || command -v qemu-aarch64)
machines=(
  "g++ Release|$work/gcc/game/quillmere-replay"
  "clang Release|$work/clang/game/quillmere-replay"
  "g++ Release, no FMA/AVX2 (GLIBC_TUNABLES)|env GLIBC_TUNABLES=glibc.cpu.hwcaps=-FMA,-AVX2,-FMA4 $work/gcc/game/quillmere-replay"
  "aarch64 (g++ cross, qemu-user)|$qemu -L /usr/aarch64-linux-gnu $work/aarch64/game/quillmere-replay"
  "WebAssembly (Emscripten, Node.js)|node --no-experimental-fetch $work/wasm/game/quillmere-replay.js"
)

# The line of the first difference between two files (nothing if none).
first_difference() {
  awk 'NR == FNR { ref[FNR] = $0; n = FNR; next }
       { if (FNR > n || ref[FNR] != $0) { print FNR; found = 1; exit } m = FNR }
       END { if (!found && m < n) print m + 1 }' "$1" "$2"
}

failed=0
reference="$work/traces/0"
for index in "${!machines[@]}"; do
  IFS='|' read -r label command <<<"${machines[$index]}"
  traces="$work/traces/$index"
  rm -rf "$traces"
  mkdir -p "$traces"
  frames=0
  verdict="identical"
  started=$SECONDS
  for replay in "${replays[@]}"; do
    name=$(basename "$replay" .rpy)
    # shellcheck disable=SC2086 # the command is words on purpose
    if ! $command "$replay" --trace --game-folder "$game" >"$traces/$name.trace" 2>"$traces/$name.err"; then
      verdict="FAILED to play $name: $(tail -n 1 "$traces/$name.err")"
      break
    fi
    if ((index == 0)); then
      frames=$((frames + $(grep -c '"frame"' "$traces/$name.trace")))
      continue
    fi
    line=$(first_difference "$reference/$name.trace" "$traces/$name.trace")
    if [[ -z "$line" ]]; then
      frames=$((frames + $(grep -c '"frame"' "$traces/$name.trace")))
      continue
    fi
    frames=$((frames + line - 1))
    frame=$(sed -n "${line}p" "$reference/$name.trace" | grep -o '"frame":[0-9]*' | cut -d: -f2)
    verdict="DIFFERS from frame ${frame:-(the result line)} of $name (line $line)"
    break
  done
  if ((index == 0)) && [[ "$verdict" == identical ]]; then
    verdict="the reference"
  fi
  printf '%-44s %6d frames compared, %s (%d s)\n' "$label:" "$frames" "$verdict" $((SECONDS - started))
  [[ "$verdict" == identical || "$verdict" == "the reference" ]] || failed=1
done

if ((failed)); then
  echo "portable-replays: the machines do not play the replays alike" >&2
  exit 1
fi
echo "portable-replays: ${#replays[@]} replays play alike on every machine, frame by frame"
