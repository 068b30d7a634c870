#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs the whole program through tests/scripts/full_path.keys (title, a game
# through the first dialogue, pause, continue menu, name entry, options,
# quit) once with every file of the game folder present, then once per file
# with that one file removed: every run must end by itself where the full
# run ends (the program quits from the title), without a crash or a hang.
#
#   scripts/missing-assets.sh [--sample] [BUILD]
#
# BUILD is the build folder (default build). --sample, for CI, removes a
# fixed sample of 20 files and every text and data file instead of all.
set -euo pipefail
cd "$(dirname "$0")/.."
sample=0
if [[ "${1:-}" == --sample ]]; then
  sample=1
  shift
fi
build="${1:-build}"
game="$build/game"
tool="$game/quillmere-script"
keys="$PWD/tests/scripts/full_path.keys"
[[ -x "$tool" ]] || { echo "missing-assets: build $tool first" >&2; exit 2; }

# Every file the build put in the game folder except the programs and what
# a local game wrote there.
mapfile -t files < <(cd "$game" && find . -type f ! -perm -u+x \
  ! -name cfm.txt ! -name score.dat ! -path './replay/*' | sed 's|^\./||' | LC_ALL=C sort)
if ((sample)); then
  mapfile -t texts < <(printf '%s\n' "${files[@]}" | grep -E '^data/' || true)
  mapfile -t others < <(printf '%s\n' "${files[@]}" | grep -vE '^data/' || true)
  step=$(((${#others[@]} + 19) / 20))
  picked=()
  for ((i = 0; i < ${#others[@]}; i += step)); do picked+=("${others[i]}"); done
  files=("${texts[@]}" "${picked[@]}")
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# One run in a linked copy of the game folder without `removed`; prints the
# result line, or what went wrong.
run() {
  local removed="$1" copy="$scratch/game"
  rm -rf "$copy"
  cp -al "$game" "$copy"
  rm -rf "$copy/cfm.txt" "$copy/score.dat" "$copy/replay"
  [[ -z "$removed" ]] || rm -f "$copy/$removed"
  local status=0
  timeout 300 "$tool" "$keys" --dir "$copy" --time 2026-12-24T18:00:00 >"$scratch/out" \
    2>"$scratch/err" || status=$?
  if ((status == 124)); then
    echo "hang"
  elif ((status != 0)); then
    echo "exit $status: $(tail -n 3 "$scratch/err" | tr '\n' ' ')"
  else
    # Where the run ended: its scene and whether the program quit.
    tail -n 1 "$scratch/out" | grep -oE '"scene":[0-9]+,"quit":(true|false)' || echo "no result"
  fi
}

start=$SECONDS
expected=$(run "")
if [[ "$expected" != *'"quit":true' ]]; then
  echo "missing-assets: with every file present the run ends with $expected" >&2
  exit 1
fi
echo "every file present: $expected"
failed=0
for file in "${files[@]}"; do
  got=$(run "$file")
  if [[ "$got" != "$expected" ]]; then
    echo "without $file: $got"
    failed=$((failed + 1))
  fi
done
echo "${#files[@]} files removed one at a time, $failed runs did not end as the full one," \
  "$((SECONDS - start)) s"
((failed == 0))
