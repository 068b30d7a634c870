#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The desktop entry and the AppStream metadata pass their validators.
# check_desktop_files.sh DESKTOP_FILE METAINFO_FILE; exits 77 (skipped) when
# the validators are not installed (scripts/install-deps.sh installs them).
set -euo pipefail
desktop="$1"
metainfo="$2"
for tool in desktop-file-validate appstreamcli; do
  if ! command -v "$tool" >/dev/null; then
    echo "$tool is not installed: skipped"
    exit 77
  fi
done
# It reports a warning but still succeeds: a warning fails here too.
said=$(desktop-file-validate "$desktop")
if [[ -n "$said" ]]; then echo "$said"; fi
if grep -q "warning:" <<<"$said"; then exit 1; fi
# --no-net: nothing is fetched from the network. A warning fails it.
appstreamcli validate --no-net --explain "$metainfo"
echo "$desktop and $metainfo are valid"
