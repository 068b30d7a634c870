#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Makes the whole-program scripts of a cleared game, played live from the
# title to the staff roll and back to the title:
#   tests/scripts/clear_ending_a.keys  the golden full game (bot-boss.rpy),
#                                      no continue: ending A
#   tests/scripts/clear_ending_b.keys  a bot game that idles until its last
#                                      life is lost, continues and clears:
#                                      ending B
# Each is the game's replay bytes as keys (quillmere-replay --keys), then the
# clear tally, the ending's pages, the staff roll and the name entry, with
# the checks of every screen. Usage: make-ending-scripts.sh [BUILD_DIR]
# (default build); the bot's game takes about ten minutes. A change to the
# game's logic that makes the golden replays change makes these change too.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
cmake --build "$build" -j2 --target quillmere-bot quillmere-replay quillmere-script qm_sounds \
  qm_pictures qm_game_font
game="$build/game"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The clear bonus and its count, as the game's clear tally has them.
bonus_per_life=1500000
points_per_frame=1110

padded() { printf '%010d' "$1"; }

# A field of one frame of a trace (numbers and strings).
field() {
  sed -n "$2p" "$1" | sed -E "s/.*\"$3\":\"?([^\",]*)\"?[,}].*/\1/"
}

# Line N of a page file of the ending, as the game draws it (UTF-8, no CR).
page_line() {
  iconv -f CP932 -t UTF-8 "$game/data/$1" | tr -d '\r' | sed -n "$2p"
}

# write_script OUT KIND GAME_KEYS DESCRIPTION [CONTINUE_FRAME]
write_script() {
  local out=$1 kind=$2 keys=$3 description=$4 continued=${5:-}
  # The game's last frame closes the final dialogue into the clear.
  local last
  last=$(awk '!/^#/ && NF { n += $1 } END { print n }' "$keys")
  "$game/quillmere-script" "$keys" --dir "$work/folder" --trace >"$work/trace"
  if [[ $(field "$work/trace" "$last" phase) != 1000 ]]; then
    echo "make-ending-scripts: $out: the game played from keys is not at the clear" \
      "in its frame $last" >&2
    exit 1
  fi
  local base lives
  base=$(field "$work/trace" "$last" score)
  lives=$(field "$work/trace" "$last" lives)
  if ((lives < 1)); then
    echo "make-ending-scripts: $out: the game clears with no life left (no count to skip)" >&2
    exit 1
  fi
  local final=$((10#$base + lives * bonus_per_life))
  local f=$last

  {
    echo "# $description"
    echo "# Made by scripts/make-ending-scripts.sh; do not edit by hand."
    echo "#"
    echo "# The clear tally counts $bonus_per_life a life left up $points_per_frame a frame;"
    echo "# SHOT shows the whole bonus, the next SHOT starts the ending with its music."
    echo "# SHOT turns the pages, the staff roll follows the last; SHOT hurries"
    echo "# it to its end and ends it. The name entry takes the default name"
    echo "# (START to the end key, SHOT, SHOT), the replay is not kept, and the"
    echo "# title shows the name on top."
    echo "#! frame 4 scene=1 phase=0 lives=2 score=\"0000000000\""
    if [[ -n $continued ]]; then
      local g=$continued
      echo "#! sequence phase 0 200 201 0 10 0 11 0 46 1000 5000 5001 1001 1002"
      echo "#! frame $g phase=200 lives=0 cursor=0"
      echo "#! frame $g text \"Continue?\" at 165,100 color 255,255,255"
      echo "#! frame $g text \"Continue\" at 165,200 color 0,0,255"
      echo "#! frame $((g + 1)) phase=200"
      echo "#! frame $((g + 2)) phase=201"
      echo "#! frame $((g + 3)) phase=0 lives=2 score=\"0000000000\""
    else
      echo "#! sequence phase 0 10 0 11 0 46 1000 5000 5001 1001 1002"
    fi
    echo "#! frame $f phase=1000 score=\"$base\" lives=$lives"
    echo "#! frame $f text \"Congratulations!\" at 200,50 color 255,255,255"
    echo "#! frame $f text \"Score: \" at 130,150"
    echo "#! frame $f text \"$base\" at 260,150"
    echo "#! frame $f text \"Miss:\" at 130,180"
    echo "#! frame $((f + 1)) score=\"$(padded $((10#$base + points_per_frame)))\""
    echo "#! frame $((f + 60)) score=\"$(padded $((10#$base + 60 * points_per_frame)))\""
    echo "#! frame $((f + 60)) text \"$(padded $((10#$base + 60 * points_per_frame)))\" at 260,150"
    echo "#! frame $((f + 61))-$((f + 90)) phase=1000 score=\"$(padded $final)\""
    echo "#! frame $((f + 61)) text \"$(padded $final)\" at 260,150"
    echo "#! frame $((f + 91))-$((f + 330)) phase=5000 music=[\"bgmEnding\"]"
    local page
    for page in 1 2 3 4; do
      local at=$((f + 91 + 60 * (page - 1)))
      local line
      for line in 1 2 3 4; do
        echo "#! frame $at text \"$(page_line "END$kind-$page.dat" "$line")\"" \
          "at 20,$((280 + 20 * line)) color 245,245,245"
      done
      if ((page > 1)); then
        echo "#! frame $at no-text \"$(page_line "END$kind-$((page - 1)).dat" 1)\""
      fi
    done
    echo "#! frame $((f + 331))-$((f + 480)) phase=5001 music=[\"bgmEnding\"]"
    echo "#! frame $((f + 331)) no-text \"$(page_line "END$kind-4.dat" 1)\""
    echo "#! frame $((f + 481))-$((f + 514)) phase=1001 music=[]"
    echo "#! frame $((f + 481)) text \"A\" at 200,240 color 255,0,0"
    echo "#! frame $((f + 511)) text \"@\" at 380,330 color 255,0,0"
    echo "#! frame $((f + 511)) text \"A\" at 200,240 color 255,255,255"
    echo "#! frame $((f + 513)) text \"K\" at 245,160 color 255,255,255"
    echo "#! frame $((f + 513)) text \"_\" at 260,160 color 255,0,0"
    echo "#! frame $((f + 515))-$((f + 518)) phase=1002"
    if [[ -n $continued ]]; then
      echo "#! frame $((f + 516)) text \"コンテニューしているので、\" at 165,90"
      echo "#! frame $((f + 516)) text \"リプレイは保存出来ません。\" at 165,110"
    else
      echo "#! frame $((f + 516)) cursor=0"
      echo "#! frame $((f + 516)) text \"リプレイを保存しますか？\" at 165,90"
      echo "#! frame $((f + 516)) text \"保存する\" at 165,150 color 255,0,0"
      echo "#! frame $((f + 517)) cursor=1"
      echo "#! frame $((f + 517)) text \"保存しない\" at 165,180 color 255,0,0"
    fi
    echo "#! frame $((f + 519)) exit=3"
    echo "#! frame $((f + 520))-$((f + 550)) scene=0 music=[\"bgmTitle\"]"
    echo "#! frame $((f + 520)) text \"K_TESSOR $(padded $final)\" at 20,300"
    echo "#! result frames=$((f + 550)) scene=0 quit=false"
    echo
    cat "$keys"
    echo "# frame $((f + 1)): the clear tally counts"
    echo "60 -"
    echo "1 Z       # $((f + 61)): the whole bonus at once"
    echo "29 -"
    echo "1 Z       # $((f + 91)): the ending's first page"
    for page in 2 3 4; do
      echo "59 -"
      echo "1 Z       # $((f + 91 + 60 * (page - 1))): page $page"
    done
    echo "59 -"
    echo "1 Z       # $((f + 331)): the staff roll"
    echo "119 -"
    echo "1 Z       # $((f + 451)): hurried to its end"
    echo "29 -"
    echo "1 Z       # $((f + 481)): the name entry"
    echo "29 -"
    echo "1 ESC     # $((f + 511)): START, the cursor to the end key"
    echo "1 -"
    echo "1 Z       # $((f + 513)): the default name"
    echo "1 -"
    echo "1 Z       # $((f + 515)): entered; whether to keep the replay"
    echo "1 -"
    echo "1 DOWN    # $((f + 517)): \"保存しない\" (after a continue it cannot be kept)"
    echo "1 -"
    echo "1 Z       # $((f + 519)): the title"
    echo "30 -"
  } >"$out"
}

# A copy of the game folder without the settings, ranking and replays a
# local game left there, as the script test runs in.
cp -r "$game" "$work/folder"
rm -f "$work/folder"/cfm.txt "$work/folder"/score.dat "$work/folder"/replay*.rpy

"$game/quillmere-replay" tests/data/replays/bot-boss.rpy --keys >"$work/a.keys"
write_script tests/scripts/clear_ending_a.keys A "$work/a.keys" \
  "The golden full game (bot-boss.rpy) played live: the clear, ending A, the staff roll, the title."

result=$("$game/quillmere-bot" --out "$work/b.rpy" --goal boss --continue-first --step 10 \
  2>/dev/null | head -n 1)
echo "$result"
continue_at=$(sed -E 's/.*"continue_at":([0-9]+).*/\1/' <<<"$result")
if [[ ! $continue_at =~ ^[0-9]+$ ]]; then
  echo "make-ending-scripts: the bot did not continue: $result" >&2
  exit 1
fi
"$game/quillmere-replay" "$work/b.rpy" --keys --continue-at "$continue_at" >"$work/b.keys"
# The frame that lost the last life: after the title's 3 and the bytes before.
write_script tests/scripts/clear_ending_b.keys B "$work/b.keys" \
  "A bot game that idles until its last life is lost, continues and clears: ending B, the staff roll, the title." \
  $((3 + continue_at + 1))
echo "made tests/scripts/clear_ending_a.keys and clear_ending_b.keys"
