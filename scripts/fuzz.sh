#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the libFuzzer targets of tests/fuzz with clang (in build-fuzz) and
# runs each for SECONDS (default 60) from its seeds in tests/fuzz/corpus/,
# as many side by side as there are cores.
# Fails on any crash, leak or input slower than 3 seconds; the input that
# did it is kept as build-fuzz/findings/TARGET-*. New inputs the fuzzer
# finds go into build-fuzz/corpus/, never into the seeds.
#
#   scripts/fuzz.sh [SECONDS] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
shift || true
targets=("$@")
if ((${#targets[@]} == 0)); then
  targets=(replay_file ranking_file config_file keyboard_file dialogue_file ending_page image_header game_path
    ranking_request ranking_verifier)
fi

build=build-fuzz
CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQM_FUZZ=ON >/dev/null
cmake --build "$build" -j"$(nproc)" >/dev/null

export ASAN_OPTIONS=abort_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
mkdir -p "$build/findings"

# One reader for SECONDS; its status goes to fuzz_TARGET.status.
fuzz_one() {
  local target="$1" corpus="$build/corpus/$1" log="$build/fuzz_$1.log"
  mkdir -p "$corpus"
  if "$build/tests/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=3 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$build/findings/$target-" \
    "$corpus" "tests/fuzz/corpus/$target" >"$log" 2>&1; then
    echo ok >"$build/fuzz_$target.status"
  else
    echo FAILED >"$build/fuzz_$target.status"
  fi
}

# A fuzzer keeps one core busy: as many run side by side as there are cores.
running=0
for target in "${targets[@]}"; do
  if ((running >= $(nproc))); then
    wait -n
    running=$((running - 1))
  fi
  fuzz_one "$target" &
  running=$((running + 1))
done
wait

failed=()
for target in "${targets[@]}"; do
  log="$build/fuzz_$target.log"
  status=$(cat "$build/fuzz_$target.status")
  [[ $status == ok ]] || failed+=("$target")
  echo "fuzz_$target: ${seconds} s"
  # The last progress line holds the coverage; the final statistics the runs.
  progress=$(grep -E '^#[0-9]+' "$log" | tail -n 1 || true)
  runs=$(grep -E '^stat::number_of_executed_units' "$log" | awk '{print $2}' || true)
  echo "  $status: runs ${runs:-?}; last: ${progress:-none}"
  if [[ $status == FAILED ]]; then tail -n 40 "$log"; fi
done

if ((${#failed[@]} > 0)); then
  echo "fuzzing found faults in: ${failed[*]} (inputs in $build/findings/)" >&2
  exit 1
fi
