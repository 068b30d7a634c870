#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Records the title's four demos with the bot into data/demos/ and checks
# each: no life lost and at least 2400 frames (40 seconds) before its end
# marker. Usage: make-demos.sh [BUILD_DIR] (default build). A change to the
# game's logic can make a recorded demo play another game: the demo test
# fails then, and this script records the four again.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
cmake --build "$build" -j2 --target quillmere-bot
bot="$build/game/quillmere-bot"

# demo file, style, frames, seed: each ends before the mid-boss arrives
# (3380) and the first dialogue, which would end it anyway.
demos=(
  "demo1 volley 2700 1"
  "demo2 laser 3300 1"
  "demo3 barrier 3000 1"
  "demo4 bats 2600 1"
)

mkdir -p data/demos
for demo in "${demos[@]}"; do
  read -r name style frames seed <<<"$demo"
  echo "== $name: --style $style --max-frames $frames --seed $seed"
  result=$("$bot" --out "data/demos/$name.rpy" --style "$style" --max-frames "$frames" \
    --seed "$seed" --step 8 2>/dev/null | tail -n 1)
  echo "$result"
  if [[ "$result" != *'"misses":0,'* || "$result" != *"\"frames\":$((frames + 1)),"* ]]; then
    echo "make-demos: $name lost a life or stopped early; give it another seed" >&2
    exit 1
  fi
done
