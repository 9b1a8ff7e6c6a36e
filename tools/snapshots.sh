#!/usr/bin/env bash
# Writes the screens shown in the README (title, size selection, main screens, the tiled view, a
# question, the save prompt, the size change, farewell) as PNGs, in Japanese and, named
# NAME-en.png, in English, by driving the built binary headless on its virtual clock. Builds
# nothing.
#
#   tools/snapshots.sh path/to/bittiler [OUT_DIR, default docs]
set -euo pipefail

if [[ $# -lt 1 || ! -x $1 ]]; then
  echo "usage: $0 BITTILER_BINARY [OUT_DIR]" >&2
  exit 2
fi
binary=$(realpath "$1")
out=$(realpath "${2:-docs}")
mkdir -p "$out"
# An empty folder, so the built-in pictures are shown and nothing is left behind.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

shoot() {  # NAME STEPS...: the screen in each language
  local name=$1
  shift
  printf '%s\n' "$@" >"$work/steps.txt"
  for lang in ja en; do
    local file=$name.png
    [[ $lang == ja ]] || file=$name-$lang.png
    (cd "$work" && "$binary" --lang $lang --headless --script steps.txt --snapshot "$out/$file" \
      >/dev/null)
  done
}

shoot title "expect running"
shoot size-16 "move 450 176" "expect running"
shoot size-32 "move 450 208" "expect running"
shoot size-64 "move 450 240" "expect running"
shoot main-16 "click 450 176" "move 520 60"
shoot main-32 "click 450 208" "move 520 60"
shoot main-64 "click 450 240" "move 520 60"
shoot quit-question "click 450 208" "click 30 30" "click 454 375" "expect running"
shoot save-prompt "click 450 208" "click 535 279" "expect running"
shoot size-change "click 450 208" "click 454 359" "expect running"
# The tiled view (T) of a brick: red mortar along row 0 and column 0, and from row 8 down in
# column 8, one click a cell.
brick=("click 450 176" "click 620 130")
for cell in $(seq 0 15); do
  brick+=("click $((22 + 24 * cell)) 22" "click 22 $((22 + 24 * cell))")
  brick+=("click $((22 + 24 * cell)) 214")
  ((cell < 8)) || brick+=("click 214 $((22 + 24 * cell))")
done
shoot main-16-tiled "${brick[@]}" "key T" "move 520 60"
shoot farewell "click 450 208 both" "expect ended 0"
screens="title,size-16,size-32,size-64,main-16,main-32,main-64,main-16-tiled"
screens+=",quit-question,save-prompt"
echo "wrote $out/{$screens,size-change,farewell}{,-en}.png"
