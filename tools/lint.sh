#!/usr/bin/env bash
# The source guards CI runs: every C++ file formatted as .clang-format says, clang-tidy's checks
# of .clang-tidy clean over the sources, tools, tests and benchmarks, and shellcheck clean over
# the shell scripts. Needs a configured build (for compile_commands.json); BUILD_DIR chooses it
# (default build/default), and clang-tidy's full log is left there.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build/default}
tools/install_packages.sh --lint

mapfile -t files < <(git ls-files '*.cpp' '*.h')
clang-format --dry-run -Werror "${files[@]}"
echo "format: ${#files[@]} files clean"

mapfile -t scripts < <(git ls-files 'tools/*.sh' .ci/run)
shellcheck "${scripts[@]}"
echo "shellcheck: ${#scripts[@]} scripts clean"

log=$build/clang-tidy.log
run-clang-tidy -p "$build" -quiet -j "$(nproc)" "$PWD/(src|tools|tests|bench|assets)/" >"$log" 2>&1 || {
  grep -E 'error:|warning:' "$log" | sort -u | head -50
  echo "clang-tidy: found problems (full log in $log)" >&2
  exit 1
}
echo "clang-tidy: clean"
