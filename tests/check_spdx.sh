#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Fails when a source file of ours lacks the licence line at its top, naming
# each such file: "// SPDX-License-Identifier: MIT" as the first line of C++
# sources and headers, "# SPDX-License-Identifier: MIT" as the first line of
# CMake files and the line after the "#!" of shell scripts (which must stay
# first). With --add, writes the line into every file that lacks it and
# changes nothing else.
#   check_spdx.sh [ROOT] [--add]
set -euo pipefail
root="${1:-$(dirname "$0")/..}"
add=0
if [[ "${2:-}" == "--add" ]]; then add=1; fi
licence="SPDX-License-Identifier: MIT"

# The comment of a file's language, or nothing when it is not a source of
# ours.
comment_of() {
  local file="$1"
  case "$file" in
    *.cpp | *.cc | *.c | *.h | *.hpp) echo "//" ;;
    */CMakeLists.txt | *.cmake | *.sh) echo "#" ;;
    *) if head -n 1 "$file" | grep -qE '^#!(/usr/bin/env (ba)?sh|/bin/(ba)?sh)'; then echo "#"; fi ;;
  esac
}

missing=()
# Build folders, the version control's, the caches and the npm packages the
# page's tests install are not ours to check.
while IFS= read -r -d '' file; do
  comment=$(comment_of "$file")
  if [[ -z "$comment" ]]; then continue; fi
  line=1
  if head -n 1 "$file" | grep -q '^#!'; then line=2; fi
  if [[ "$(sed -n "${line}p" "$file")" == "$comment $licence" ]]; then continue; fi
  missing+=("${file#"$root"/}")
  if ((add)); then
    if ((line == 1)); then
      sed -i "1i $comment $licence" "$file"
    else
      sed -i "1a $comment $licence" "$file"
    fi
  fi
done < <(find "$root" \( -path "$root/build*" -o -path "$root/out" -o -path "$root/.git" \
  -o -name .cache -o -name node_modules \) -prune -o -type f -print0 | sort -z)

if ((${#missing[@]} == 0)); then
  echo "every source file starts with its licence line"
  exit 0
fi
if ((add)); then
  echo "added the licence line to ${#missing[@]} files"
  exit 0
fi
echo "without the line '$licence' at the top (tests/check_spdx.sh ROOT --add writes it):"
printf '  %s\n' "${missing[@]}"
exit 1
