#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The page of the browser build in Debian's headless Chromium: builds it
# (scripts/web.sh build), takes the desktop's title frame and its first
# start's how-to-play page with the script runner and frames of a lost game with quillmere-snapshots, both of
# BUILD_DIR (default build, built if need be), and runs
# tests/web/page_test.mjs, which ends with "N passed, N failed".
#
# Usage: web-test.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"

# Chromium and the rest of what the tests need, then the page.
bash scripts/install-deps.sh
bash scripts/web.sh build
# puppeteer-core, as package-lock.json pins it; it drives /usr/bin/chromium.
if ! command -v npm >/dev/null; then
  DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends npm
fi
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error)

cmake --build "$build" -j2 --target quillmere-script quillmere-snapshots >/dev/null
reference=build-web/test/desktop
rm -rf build-web/test
mkdir -p "$reference/save" "$reference/first-start/save"
printf '60 -\n' >build-web/test/title.keys
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$build/game/quillmere-script" \
  build-web/test/title.keys --pictures "$reference" --at 60 --save-dir "$reference/save" \
  --lang en >/dev/null
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$build/game/quillmere-script" \
  build-web/test/title.keys --pictures "$reference/first-start" --at 60 --first-start \
  --save-dir "$reference/first-start/save" --lang en >/dev/null
# Frames of a lost game, drawn by the desktop.
frames=100,300,500,640
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$build/game/quillmere-snapshots" \
  tests/data/replays/bot-lose.rpy "$reference" ${frames//,/ } >/dev/null

node tests/web/page_test.mjs --page build-web/page --replays tests/data/replays \
  --out build-web/test/page --reference "$reference" --pictures-of bot-lose.rpy \
  --frames "$frames" --golden idle.rpy,firing.rpy,laser.rpy,bot-lose.rpy,bot-first-half.rpy,bot-midboss.rpy
