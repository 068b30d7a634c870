#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Configures and builds one build folder: build.sh DIR [cmake options...]
set -euo pipefail
dir="$1"
shift
cmake -S . -B "$dir" "$@"
cmake --build "$dir" -j"$(nproc)"
