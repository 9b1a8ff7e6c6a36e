#!/usr/bin/env bash
# tools/kept_seeds.sh [BUILD]: runs every seed of tools/random_run/kept_seeds.txt for its steps
# with the random-input run of BUILD (default build/default), all at once, and fails when any
# of them breaks an invariant; its report is printed.
set -euo pipefail
cd "$(dirname "$0")/.."
run="${1:-build/default}/tools/random_run/bittiler-random-run"
[[ -x "$run" ]] || { echo "no $run: build it first" >&2; exit 2; }
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
pids=()
seeds=()
while read -r seed steps _; do
  [[ "$seed" =~ ^[0-9]+$ ]] || continue
  "$run" --seed "$seed" --steps "$steps" >"$out/$seed" 2>/dev/null &
  pids+=($!)
  seeds+=("$seed")
done <tools/random_run/kept_seeds.txt
failed=0
for i in "${!pids[@]}"; do
  if wait "${pids[$i]}"; then
    head -n 1 "$out/${seeds[$i]}"
  else
    echo "seed ${seeds[$i]} FAILED:" >&2
    cat "$out/${seeds[$i]}" >&2
    failed=1
  fi
done
exit "$failed"
