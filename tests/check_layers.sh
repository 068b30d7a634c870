#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Fails when a source under src/ includes a header of a higher layer, naming
# the file and line. The layers, lowest first; folders of one layer may
# include each other. The platform's implementations (sdl/, headless/, web/) sit
# beside the layers: only the program entries in app/ and the
# implementations themselves may include them.
set -euo pipefail
root="${1:-$(dirname "$0")/..}"
src="$root/src"

layers=(
  "platform"
  "assets"
  "core"
  "player enemies bosses"
  "session"
  "frontend"
  "scenes"
  "app"
)

# The layer index of a folder under src/ (platform/sdl, platform/headless
# and platform/web are reported as "impl").
layer_of() {
  local path="$1"
  case "$path" in
    platform/sdl/* | platform/headless/* | platform/web/*)
      echo impl
      return
      ;;
  esac
  local folder="${path%%/*}"
  local i
  for i in "${!layers[@]}"; do
    for name in ${layers[$i]}; do
      if [[ "$folder" == "$name" ]]; then
        echo "$i"
        return
      fi
    done
  done
  echo unknown
}

status=0
while IFS= read -r file; do
  rel="${file#"$src"/}"
  from=$(layer_of "$rel")
  if [[ "$from" == unknown ]]; then
    echo "$rel: folder is in no layer (add it to the list in $0)"
    status=1
    continue
  fi
  while IFS=: read -r line target; do
    to=$(layer_of "$target")
    if [[ "$to" == unknown ]]; then
      continue  # not a header of src/
    fi
    if [[ "$to" == impl ]]; then
      if [[ "$from" != impl && "${rel%%/*}" != app ]]; then
        echo "$rel:$line: includes \"$target\", a platform implementation (only app/ may)"
        status=1
      fi
      continue
    fi
    if [[ "$from" != impl && "$to" -gt "$from" ]]; then
      echo "$rel:$line: includes \"$target\" from a higher layer (${layers[$to]} above ${layers[$from]})"
      status=1
    elif [[ "$from" == impl && "$to" -gt 0 ]]; then
      echo "$rel:$line: includes \"$target\"; a platform implementation sees only the platform"
      status=1
    fi
  done < <(grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" |
    sed -E 's/^([0-9]+):[^"]*"([^"]+)".*/\1:\2/' || true)
done < <(find "$src" -type f \( -name '*.h' -o -name '*.cpp' \) | sort)

if [[ $status -eq 0 ]]; then
  echo "Every include runs down the layers: ${layers[*]}"
fi
exit $status
