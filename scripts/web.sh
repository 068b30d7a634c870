#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The game in a web browser. `web.sh build` installs what is missing,
# makes the game's data with the native tools (build/), cuts the font down
# to the characters the game's texts use and builds the page with
# Emscripten into build-web/page/; `web.sh` does the same, then serves the
# page on http://localhost:8000/ (PORT chooses another port).
set -euo pipefail
cd "$(dirname "$0")/.."
mode="${1:-serve}"
case "$mode" in
  build | serve) ;;
  *)
    echo "usage: scripts/web.sh [build]" >&2
    exit 2
    ;;
esac

bash scripts/install-deps.sh web

# The pictures, sounds, story and demos, made by the native tools, then
# copied as the page carries them (its JPEGs as PNGs).
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j2 --target qm_pictures qm_sounds qm_demos quillmere-web-data
mkdir -p build-web/page/font
build/tools/web_data/quillmere-web-data build/game build-web/data
cp build-web/data/icon.png build-web/page/icon.png
touch build-web/data/.made

# The face: Noto Sans Mono CJK JP (SIL Open Font License, which allows a
# subset), whose letters are half as wide as the size and whose kana and
# kanji as wide as it, as the desktop's IPA Gothic, so the screens line up
# alike; only the characters of the story, the screens' words and the
# ranking's and name entry's ASCII.
face=/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc
characters=build-web/characters.txt
{
  printf '%s' ' !"#$%&'"'"'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\]^_`abcdefghijklmnopqrstuvwxyz{|}~'
  for file in build/game/data/*.dat; do
    iconv -f CP932 -t UTF-8 "$file" 2>/dev/null || true
  done
  cat src/*/*.cpp src/*/*.h
} >"$characters"
if [[ ! -f build-web/page/font/game.otf || "$characters" -nt build-web/page/font/game.otf ]]; then
  # Face 5 of the collection is the Japanese monospaced one.
  /usr/bin/python3 -m fontTools.subset "$face" --font-number=5 --text-file="$characters" \
    --output-file=build-web/page/font/game.otf --no-hinting --desubroutinize \
    --layout-features='' --name-IDs='*' --name-legacy --name-languages='*'
  cp /usr/share/doc/fonts-noto-cjk/copyright build-web/page/font/LICENSE-game-font.txt
fi

# Emscripten 3.1.6 needs the JavaScript modules of Debian's Node.js folder.
export NODE_PATH=/usr/share/nodejs
emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release -DQM_WEB_DATA="$PWD/build-web/data" \
  >/dev/null
cmake --build build-web -j2 --target quillmere
echo "web.sh: the page is in build-web/page/ ($(du -sh build-web/page | cut -f1) in all)"

if [[ "$mode" == serve ]]; then
  port="${PORT:-8000}"
  echo "web.sh: serving the game on http://localhost:$port/ (Ctrl+C stops)"
  exec /usr/bin/python3 -m http.server "$port" --bind 127.0.0.1 --directory build-web/page
fi
