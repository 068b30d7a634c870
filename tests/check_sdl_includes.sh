#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Fails when any source outside src/platform/sdl/ (and the SDL smoke tests)
# includes an SDL header: the game must build and run without SDL.
set -euo pipefail
root="$1"
offenders=$(grep -rlE '#[[:space:]]*include[[:space:]]*[<"]SDL' \
  "$root/src" "$root/tools" "$root/bench" "$root/tests" 2>/dev/null |
  grep -vE "^$root/src/platform/sdl/|^$root/tests/platform/sdl/" || true)
if [[ -n "$offenders" ]]; then
  echo "SDL headers included outside src/platform/sdl/:"
  echo "$offenders"
  exit 1
fi
echo "SDL headers stay inside src/platform/sdl/"
