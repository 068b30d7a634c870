#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Fails when game code calls the C library's sin, cos, atan2, hypot, pow,
# exp... instead of the game's own (core/game_math.h), naming the file and
# line: their last bits differ from one machine to another, and a replay
# with them would play another game elsewhere. Game code is every folder of
# src/ but the platform's (whose drawing may use them) and the bot, which
# chooses what a recorded game presses. fabs, floor and the like are exact
# everywhere and stay allowed.
set -euo pipefail
root="${1:-$(dirname "$0")/..}"
cd "$root"

functions='sin|cos|tan|asin|acos|atan|atan2|sinh|cosh|tanh|asinh|acosh|atanh|exp|exp2|expm1|log|log2|log10|log1p|logb|pow|hypot|cbrt|sqrt|erf|erfc|tgamma|lgamma'
# A call: the name (float and long double forms too), alone or after std::
# or ::, and not a member or another namespace's function.
pattern="(^|[^A-Za-z0-9_:.>])(std::|::)?(${functions})[fl]?[[:space:]]*\\("

found=0
while IFS= read -r file; do
  case "$file" in
    src/core/game_math.h | src/core/game_math.cpp) continue ;;
  esac
  # Comments are left out: only code counts.
  if hits=$(sed -E 's://.*$::' "$file" | grep -nE "$pattern"); then
    while IFS= read -r hit; do
      echo "$file:${hit%%:*}: calls the C library's math; use core/game_math.h (gmath::):"
      echo "    ${hit#*:}"
    done <<<"$hits"
    found=1
  fi
done < <(find src tools/bot -name '*.cpp' -o -name '*.h' | grep -v '^src/platform/' | sort)

if ((found)); then
  exit 1
fi
echo "game code uses only the game's own math"
