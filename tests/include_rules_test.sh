#!/usr/bin/env bash
# Each folder's include rules: platform/ includes nothing of ours but
# platform/, common/ only common/ and platform/, a program (planner/,
# dbmanager/, setup/, tools/) only itself, common/ and platform/; and nothing
# outside tests/ but test code includes a test header. Test code (a
# *_test.cpp, a test header) may also include tests/ and tools/, whose data
# builder makes the fixtures.
#
# A test header is a header in tests/, one named for testing (test_folder.h,
# info_screen_testing.h), or one that includes a test header.
#
# Usage: include_rules_test.sh SOURCE_DIR   checks the tree, then proves on
# small trees of its own that each rule, broken once, is reported.
set -euo pipefail

# check TREE: prints each broken rule; fails when there is any.
check() {
  local tree=$1
  (
    cd "$tree"
    mapfile -t files < <(find platform common planner dbmanager setup tools bench fuzz tests \
      -name '*.cpp' -o -name '*.h' 2>/dev/null | sort)
    includes_of() { sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$1"; }
    declare -A test_header=()
    for f in "${files[@]}"; do
      case $f in
        tests/*.h | *test*.h) test_header[$f]=1 ;;
      esac
    done
    # A header that includes a test header is one too, however deep.
    local grew=1
    while [ $grew -eq 1 ]; do
      grew=0
      for f in "${files[@]}"; do
        [[ $f == *.h && -z ${test_header[$f]:-} ]] || continue
        while IFS= read -r inc; do
          if [ -n "${test_header[$inc]:-}" ]; then
            test_header[$f]=1
            grew=1
            break
          fi
        done < <(includes_of "$f")
      done
    done
    local faults=0
    for f in "${files[@]}"; do
      local folder=${f%%/*} allowed="" test_code=0
      [[ $folder == tests || $f == *_test.cpp || -n ${test_header[$f]:-} ]] && test_code=1
      case $folder in
        platform) allowed="platform" ;;
        common) allowed="common platform" ;;
        planner | dbmanager | setup | tools) allowed="$folder common platform" ;;
      esac
      [ $test_code -eq 1 ] && [ -n "$allowed" ] && allowed="$allowed tests tools"
      while IFS= read -r inc; do
        if [ $test_code -eq 0 ] && [ -n "${test_header[$inc]:-}" ]; then
          echo "$f includes the test header $inc"
          faults=$((faults + 1))
        fi
        [ -n "$allowed" ] || continue
        local top=${inc%%/*}
        [[ $inc == */* ]] || top=$folder
        if [[ " $allowed " != *" $top "* ]]; then
          echo "$f includes $inc: $folder/ may include only ${allowed// //, }/"
          faults=$((faults + 1))
        fi
      done < <(includes_of "$f")
    done
    [ $faults -eq 0 ]
  )
}

source_dir=$1
if ! check "$source_dir"; then
  echo "the include rules are broken"
  exit 1
fi

# Each rule broken once in a tree that otherwise keeps them all.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
breaks=(
  "platform/screen.cpp common/text.h"
  "common/text.cpp planner/menu.h"
  "planner/menu.cpp dbmanager/commit.h"
  "setup/main.cpp tools/data_check.h"
  "dbmanager/commit.cpp tests/fixture.h"
  "common/loading.cpp platform/test_folder.h"
  "planner/menu.cpp planner/screens_testing.h"
  "planner/menu.cpp planner/network.h"
)
for broken in "${breaks[@]}"; do
  read -r file inc <<<"$broken"
  tree="$work/tree"
  rm -rf "$tree"
  mkdir -p "$tree"/{platform,common,planner,dbmanager,setup,tools,tests}
  # What every rule allows, so that only the break below is a fault.
  printf '#include "platform/screen.h"\n' > "$tree/platform/screen.cpp"
  printf '#include "common/text.h"\n#include "platform/screen.h"\n' > "$tree/common/text.cpp"
  printf '#include "planner/menu.h"\n#include "common/text.h"\n' > "$tree/planner/menu.cpp"
  printf '#include "tests/fixture.h"\n#include "tools/data_check.h"\n' > "$tree/planner/menu_test.cpp"
  printf '#include "tests/fixture.h"\n' > "$tree/planner/network.h"
  printf '#include "tests/fixture.h"\n' > "$tree/planner/screens_testing.h"
  touch "$tree"/platform/{screen.h,test_folder.h} "$tree"/common/{text.h,loading.cpp} "$tree"/planner/menu.h \
    "$tree"/dbmanager/{commit.h,commit.cpp} "$tree"/setup/main.cpp "$tree"/tools/data_check.h "$tree"/tests/fixture.h
  check "$tree" >/dev/null || { echo "a tree that keeps every rule is reported"; check "$tree"; exit 1; }
  printf '#include "%s"\n' "$inc" >> "$tree/$file"
  if check "$tree" >/dev/null; then
    echo "not reported: $file including $inc"
    exit 1
  fi
done
echo "every folder keeps its include rules"
