#!/usr/bin/env bash
# The source guards CI runs: every C++ file formatted as .clang-format says, and clang-tidy's
# checks of .clang-tidy clean over the sources and tools. Needs a configured build (for
# compile_commands.json); BUILD_DIR chooses it (default build/default).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build/default}
tools/install_packages.sh --lint

mapfile -t files < <(git ls-files '*.cpp' '*.h')
clang-format --dry-run -Werror "${files[@]}"
echo "format: ${#files[@]} files clean"

run-clang-tidy -p "$build" -quiet -j "$(nproc)" "$PWD/(src|tools|bench|assets)/" >/tmp/bittiler-tidy.log 2>&1 || {
  grep -E 'error:|warning:' /tmp/bittiler-tidy.log | sort -u | head -50
  echo "clang-tidy: found problems (full log in /tmp/bittiler-tidy.log)" >&2
  exit 1
}
echo "clang-tidy: clean"
