#!/usr/bin/env bash
# Installs what the build needs from Debian's packages (only what is missing), then configures
# and builds. "editor" builds only the editor, the quick way to a window; a preset name
# (default: "default") builds everything of that preset, tests and benchmarks included.
# --dry-run prints the commands instead of running them.
#
#   tools/bootstrap.sh [--dry-run] [editor | PRESET]
set -euo pipefail
cd "$(dirname "$0")/.."

dry_run=false
if [[ "${1:-}" == "--dry-run" ]]; then
  dry_run=true
  shift
fi
run() {  # COMMAND...: runs it, or says it
  if $dry_run; then
    echo "$*"
  else
    "$@"
  fi
}
preset="${1:-default}"
target=()
if [[ "$preset" == "editor" ]]; then
  preset=default
  target=(--target bittiler)
fi

if [[ "$preset" == "fuzz" ]]; then
  run tools/install_packages.sh --fuzz
else
  run tools/install_packages.sh
fi
if $dry_run; then
  echo "cmake --preset $preset"
else
  cmake --preset "$preset" >/dev/null
fi
run cmake --build --preset "$preset" -j "$(nproc)" "${target[@]}"
