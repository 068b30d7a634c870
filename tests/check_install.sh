#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# `cmake --install` into a temporary prefix lays the game out as a Linux
# game, and the installed program finds its data there and names the
# player's folder below XDG_DATA_HOME (or ~/.local/share).
# check_install.sh BUILD_DIR VERSION APP_ID
set -euo pipefail
build="$1"
version="$2"
app_id="$3"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null

failed=0
expect_file() {
  if [[ ! -f "$prefix/$1" ]]; then
    echo "missing after install: $1"
    failed=1
  fi
}
for file in games/quillmere share/games/quillmere/icon.png \
  share/games/quillmere/graphic/sys/pict_title.png share/games/quillmere/data/demo1.rpy \
  share/applications/quillmere.desktop share/man/man6/quillmere.6.gz \
  "share/metainfo/$app_id.metainfo.xml" share/doc/quillmere/copyright \
  share/doc/quillmere/changelog.gz; do
  expect_file "$file"
done
for size in 64 128 256; do
  icon="share/icons/hicolor/${size}x${size}/apps/quillmere.png"
  expect_file "$icon"
  if [[ -f "$prefix/$icon" ]] && ! file "$prefix/$icon" | grep -q "$size x $size"; then
    echo "$icon is not $size x $size: $(file -b "$prefix/$icon")"
    failed=1
  fi
done
# Tools and a build's player files never reach the install.
leftovers=$(find "$prefix" \( -name 'quillmere-*' -o -name cfm.txt -o -name score.dat \
  -o -name replay -o -name '*.tmp*' \) -print)
if [[ -n "$leftovers" ]]; then
  echo "installed but not part of the game: $leftovers"
  failed=1
fi
if ! zgrep -q "release version=\"$version\"" \
  "$prefix/share/metainfo/$app_id.metainfo.xml"; then
  echo "the AppStream release is not $version"
  failed=1
fi

said=$("$prefix/games/quillmere" --version)
if [[ "$said" != "quillmere $version" ]]; then
  echo "--version said '$said', not 'quillmere $version'"
  failed=1
fi
# Run from elsewhere: the installed program reads the install's data and
# keeps the player's files in the XDG folder, which it does not create
# before it writes there.
cd "$work"
help=$(XDG_DATA_HOME="$work/xdg" "$prefix/games/quillmere" --help)
for line in "Game data: $prefix/share/games/quillmere" \
  "Your files (cfm.txt settings, score.dat ranking, replay/): $work/xdg/quillmere"; do
  if ! grep -qxF "$line" <<<"$help"; then
    echo "--help does not say: $line"
    echo "$help" | tail -n 3
    failed=1
  fi
done
if [[ -e "$work/xdg" ]]; then
  echo "--help created $work/xdg"
  failed=1
fi
exit "$failed"
