#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Debian package from a build folder, checks it with lintian and
# its desktop entry and AppStream metadata with their validators, installs
# it with apt-get, runs the installed game for a few seconds on the
# offscreen video driver with dummy audio, and removes it again, checking
# that:
#   - lintian finds no error and no warning (informational tags are shown);
#   - the packaged desktop entry and metadata validate without a warning;
#   - `quillmere --version` names the build's version;
#   - the game finds its data, reaches the title and quits cleanly;
#   - it writes nothing but below a temporary $XDG_DATA_HOME;
#   - removing the package leaves none of its files behind.
# Usage: package-test.sh [BUILD_DIR] (default build). Uses sudo only when
# not root, as install-deps.sh does.
set -euo pipefail
cd "$(dirname "$0")/.."
build="$(cd "${1:-build}" && pwd)"

as_root=()
if [[ $(id -u) -ne 0 ]]; then
  as_root=(sudo)
fi
apt_get() {
  # Another apt run on the machine holds the lock for a while at most.
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get -o DPkg::Lock::Timeout=300 -y -q "$@"
}

work=$(mktemp -d)
installed=0
cleanup() {
  if ((installed)); then apt_get remove quillmere >/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

echo "== building the package"
rm -f "$build"/quillmere_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/quillmere_*.deb)
version=$(dpkg-deb --field "$deb" Version)
echo "$(basename "$deb"): $(du -k "$deb" | cut -f1) KiB"
echo "Depends: $(dpkg-deb --field "$deb" Depends)"

echo "== lintian"
# Its complaint about running as root says nothing of the package.
lintian --fail-on error,warning --display-info "$deb" 2> >(grep -v "root privileges" >&2)
echo "no error, no warning"

echo "== its desktop entry and AppStream metadata"
dpkg-deb --extract "$deb" "$work/unpacked"
bash tests/check_desktop_files.sh "$work/unpacked/usr/share/applications/quillmere.desktop" \
  "$(ls "$work"/unpacked/usr/share/metainfo/*.metainfo.xml)"

echo "== installing it"
cp "$deb" "$work/"
apt_get install "$work/$(basename "$deb")" >/dev/null
installed=1
mapfile -t files < <(dpkg -L quillmere)
program=/usr/games/quillmere

said=$("$program" --version)
echo "installed: $said"
if [[ "$said" != "quillmere $version" ]]; then
  echo "package-test: --version said '$said', the package is $version" >&2
  exit 1
fi

echo "== running it for 300 frames"
mkdir -p "$work/home" "$work/xdg" "$work/cache" "$work/runtime" "$work/cwd"
chmod 700 "$work/runtime"
touch "$work/before"
# A private HOME, data folder, cache and runtime folder: afterwards
# everything but the data folder must be as empty as it started (the cache
# is the video drivers' own).
output=$(cd "$work/cwd" && env -i PATH="$PATH" HOME="$work/home" XDG_DATA_HOME="$work/xdg" \
  XDG_CACHE_HOME="$work/cache" XDG_RUNTIME_DIR="$work/runtime" \
  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
  timeout 60 "$program" --frames 300 2>"$work/errors") || {
  echo "package-test: the installed game failed:" >&2
  cat "$work/errors" >&2
  exit 1
}
echo "$output"
if [[ "$output" != "quillmere: quit after 300 frames on the title scene" ]]; then
  echo "package-test: the installed game did not show the title" >&2
  cat "$work/errors" >&2
  exit 1
fi
if [[ -s "$work/errors" ]]; then
  echo "package-test: the installed game complained:" >&2
  cat "$work/errors" >&2
  exit 1
fi
strays=$(find "$work/home" "$work/cwd" -mindepth 1)
strays+=$(find /usr/share/games/quillmere /usr/games -newer "$work/before")
if [[ -n "$strays" ]]; then
  echo "package-test: the game wrote outside its XDG data folder:" >&2
  echo "$strays" >&2
  exit 1
fi
dpkg --verify quillmere
echo "the player's folder: $(cd "$work/xdg" && find . -mindepth 1 | sort | tr '\n' ' ')"

echo "== removing it"
apt_get remove quillmere >/dev/null
installed=0
left=()
for file in "${files[@]}"; do
  # Shared folders such as /usr/share/applications stay.
  if [[ -f "$file" || -L "$file" ]]; then left+=("$file"); fi
done
if [[ -d /usr/share/games/quillmere ]]; then left+=(/usr/share/games/quillmere); fi
if dpkg-query -W -f='${Status}\n' quillmere 2>/dev/null | grep -qv "not-installed"; then
  left+=("dpkg still knows quillmere: $(dpkg-query -W -f='${Status}' quillmere)")
fi
if ((${#left[@]})); then
  echo "package-test: left behind after removal:" >&2
  printf '%s\n' "${left[@]}" >&2
  exit 1
fi
echo "removed cleanly: none of its ${#files[@]} paths left"
