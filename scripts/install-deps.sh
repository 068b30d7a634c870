#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the Debian 12 packages Quillmere needs, skipping any that are
# already there. Uses sudo only when not root.
#
#   scripts/install-deps.sh play   what building and playing the game needs
#   scripts/install-deps.sh web    that, and what building it for a web
#                                  browser needs (Emscripten, the page's
#                                  font and the tool that cuts it down)
#   scripts/install-deps.sh        all that, and what testing and packaging
#                                  need (MPFR for the math tests; clang, the
#                                  aarch64 cross compiler and qemu for the
#                                  replays played on other machines;
#                                  Chromium for the page's tests; lintian
#                                  and the validators; the ranking
#                                  server's libraries and PostgreSQL 15,
#                                  which its tests start)
set -euo pipefail

# Everything the build's configuration asks for, so that playing builds in
# the same folder the tests use.
packages=(
  cmake g++ make pkg-config ccache
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libmpg123-dev libvorbis-dev fonts-ipafont-gothic
  libcairo2-dev libfreetype-dev libjpeg-dev libmp3lame-dev
  libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev
  libxtst-dev libmpfr-dev
)
if [[ "${1:-}" != play ]]; then
  packages+=(emscripten fonts-noto-cjk python3-fonttools)
fi
if [[ "${1:-}" != play && "${1:-}" != web ]]; then
  packages+=(
    clang libclang-rt-14-dev
    g++-aarch64-linux-gnu qemu-user-static chromium
    xvfb xauth
    desktop-file-utils appstream dpkg-dev file lintian
    libboost-dev libsqlite3-dev libpq-dev libssl-dev postgresql-15
  )
fi

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  if [[ "$status" != "install ok installed" ]]; then
    missing+=("$package")
  fi
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

echo "Installing: ${missing[*]}"
as_root=()
if [[ $(id -u) -ne 0 ]]; then
  as_root=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -q
"${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
