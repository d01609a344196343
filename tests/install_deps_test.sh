#!/usr/bin/env bash
# .ci/install-deps on a machine that has none of the packages: it installs
# everything `make test`, `make run` and `make bench` need. dpkg-query and
# apt-get are stand-ins that record what they are asked; the stand-in for
# id makes the script believe it runs as root, so that no sudo is involved.
set -euo pipefail
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"
printf '#!/bin/sh\nexit 1\n' > "$work/bin/dpkg-query"
printf '#!/bin/sh\necho "$@" >> "%s/asked"\n' "$work" > "$work/bin/apt-get"
printf '#!/bin/sh\necho 0\n' > "$work/bin/id"
chmod +x "$work/bin/"*
# Each way of calling it, and what it must install: everything for `make
# test`, `make run` and `make bench`, and clang as well for CI's second build.
base="cmake ninja-build g++ libgtest-dev libncurses-dev libbenchmark-dev tmux groff-base strace jq"
for mode in "" clang; do
  rm -f "$work/asked"
  PATH="$work/bin:$PATH" bash "$source_dir/.ci/install-deps" $mode 2> "$work/said"
  grep -q '^update' "$work/asked" || { echo "no apt-get update (${mode:-default})"; exit 1; }
  wanted=$base
  [ "$mode" = clang ] && wanted="$base clang"
  for pkg in $wanted; do
    grep '^install' "$work/asked" | grep -qw -- "$pkg" || { echo "${mode:-default}: not installed: $pkg"; cat "$work/asked"; exit 1; }
  done
done
echo "installs every package"
