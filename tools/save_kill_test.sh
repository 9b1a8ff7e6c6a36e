#!/usr/bin/env bash
# tools/save_kill_test.sh [COUNT] [BITTILER] [BITTILER_GRA]: COUNT times (default 200), starts the
# editor saving pictures over and over in one folder and kills it with SIGKILL at a random moment;
# then starts the editor once in that folder. Every picture must be whole (the old one or the new
# one, never part of one) and no temporary file may be left. Prints how many kills left a
# temporary file behind (each is cleared by the next start, or replaced by the next save).
set -euo pipefail
cd "$(dirname "$0")/.."
count="${1:-200}"
bittiler="${2:-build/default/src/bittiler}"
gra="${3:-build/default/tools/gra/bittiler-gra}"
folder=$(mktemp -d "${TMPDIR:-/tmp}/bittiler-kill-XXXXXX")
trap 'rm -rf "$folder"' EXIT

# Rounds of: paint a cell, save under one of three names (the save box, the name, Return).
script="$folder.txt"
trap 'rm -rf "$folder" "$script"' EXIT
for round in $(seq 0 59); do
  # shellcheck disable=SC2017  # whole rows of 16 cells on purpose
  echo "click $((20 + round % 16 * 8)) $((20 + round / 16 * 8))"
  echo "click 535 279"
  echo "type $(printf 'cat\ndog\nant' | sed -n "$((round % 3 + 1))p")"
  echo "key RETURN"
done >"$script"

temporaries() { find "$folder" -name '.*.bittiler-save' | wc -l; }
left=0
for _ in $(seq "$count"); do
  (cd "$folder" && exec "$OLDPWD/$bittiler" --headless --size 16 --script "$script" >/dev/null 2>&1) &
  pid=$!
  sleep "0.$(printf '%03d' $((RANDOM % 1000)))"  # 60 saves take about a second
  kill -9 "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  (($(temporaries) == 0)) || left=$((left + 1))
done

# One start of the editor in that folder: it clears what the kills left.
printf 'expect running\n' >"$script"
(cd "$folder" && "$OLDPWD/$bittiler" --headless --size 16 --script "$script" >/dev/null)
after=$(temporaries)

broken=0
pictures=0
for picture in "$folder"/*.GRA; do
  [[ -e "$picture" ]] || continue
  pictures=$((pictures + 1))
  if [[ $(stat -c %s "$picture") -ne 139 ]] || ! "$gra" info "$picture" >/dev/null 2>&1; then
    echo "broken: $(basename "$picture")"
    broken=$((broken + 1))
  fi
done
echo "$count saves killed: $left kills left a temporary file, $after left after one start;" \
  "$pictures pictures, $broken broken"
((after == 0 && broken == 0 && pictures > 0))
