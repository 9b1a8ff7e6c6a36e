#!/usr/bin/env bash
# The browser build tested in a real browser: builds build/web, serves it on 127.0.0.1 with
# python3's static server, and drives Debian's headless Chromium with puppeteer-core (from npm,
# installed into build/web-test). The frames and the file the page must match come from the
# desktop editor's headless host, run on the same input.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/build_web.sh
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)" --target bittiler >/dev/null
desktop="$PWD/build/default/src/bittiler"

runner="$PWD/build/web-test"
mkdir -p "$runner"
cp tools/web_test/package.json tools/web_test/web_test.mjs "$runner"/
if [[ ! -d "$runner/node_modules/puppeteer-core" ]]; then
  (cd "$runner" && npm install --no-audit --no-fund --loglevel=error >/dev/null)
fi

work=$(mktemp -d)
server=""
cleanup() {
  [[ -n "$server" ]] && kill "$server" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# What the desktop editor shows, with drive A: an empty folder as in a fresh browser.
expected="$work/expected"
mkdir -p "$expected/drive"
shoot() {  # NAME STEPS...
  local name=$1
  shift
  printf '%s\n' "$@" >"$work/steps.txt"
  (cd "$expected/drive" && "$desktop" --headless --script "$work/steps.txt" --drive "A=$expected/drive" \
    --snapshot "$expected/$name.png" >/dev/null)
}
paint=("click 450 176" "click 30 30" "move 520 60")
shoot title "expect running"
shoot main-16 "click 450 176" "move 520 60"
shoot painted "${paint[@]}"
shoot saved "${paint[@]}" "click 530 279" "type web" "key RETURN" "move 520 60" "expect file web16.GRA 139"
cp "$expected/drive/web16.GRA" "$expected/"
# By then the page has imported the same picture as round16.GRA and drop16.GRA, and saved it
# again as one16.GRA and two16.GRA.
for name in round16 drop16 one16 two16; do
  cp "$expected/web16.GRA" "$expected/drive/$name.GRA"
done
load=("click 450 176" "click 450 279" "key RETURN")
shoot loaded "${load[@]}" "move 520 60" "expect pixel 469 131 7"
# Past the right edge the driver holds the pointer at the last column.
shoot edge "${load[@]}" "move 650 60"

port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
python3 -m http.server --bind 127.0.0.1 --directory build/web "$port" >"$work/server.log" 2>&1 &
server=$!
for _ in $(seq 50); do
  python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/')" 2>/dev/null && break
  sleep 0.1
done

CHROMIUM="$(command -v chromium)" WEB_DIR="$PWD/build/web" \
  node "$runner/web_test.mjs" "http://127.0.0.1:$port/" "$expected" "$work" "$runner"
