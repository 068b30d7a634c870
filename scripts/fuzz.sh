#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz with clang (in build-fuzz) and
# runs each for SECONDS (default 60) from its seeds in tests/fuzz/corpus/.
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
  targets=(replay_file ranking_file config_file dialogue_file ending_page image_header game_path)
fi

build=build-fuzz
CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQM_FUZZ=ON >/dev/null
cmake --build "$build" -j2 >/dev/null

export ASAN_OPTIONS=abort_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
mkdir -p "$build/findings"
failed=()
for target in "${targets[@]}"; do
  corpus="$build/corpus/$target"
  mkdir -p "$corpus"
  log="$build/fuzz_$target.log"
  echo "fuzz_$target: ${seconds} s"
  if "$build/tests/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=3 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$build/findings/$target-" \
    "$corpus" "tests/fuzz/corpus/$target" >"$log" 2>&1; then
    status=ok
  else
    status=FAILED
    failed+=("$target")
  fi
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
