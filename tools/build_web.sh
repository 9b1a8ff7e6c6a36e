#!/usr/bin/env bash
# Builds the editor for the browser into build/web/ (index.html, page.js, bittiler.js,
# bittiler.wasm) with Debian's emscripten. Nothing is downloaded: the build-time generators come
# from a native build in build/web-tools, and the browser host is the project's own.
# Serve it with any static server, e.g. python3 -m http.server -d build/web
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install_packages.sh --web

# Debian's emscripten finds its acorn module through NODE_PATH.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
# Emscripten keeps its library cache beside the compiler; a user without write access there
# gets a cache of their own.
if [[ ! -w /usr/share/emscripten/cache ]]; then
  export EM_CACHE="${XDG_CACHE_HOME:-$HOME/.cache}/bittiler-emscripten"
fi

jobs="$(nproc)"
cmake -S . -B build/web-tools -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBITTILER_TESTS=OFF \
  -DBITTILER_BENCH=OFF >/dev/null
cmake --build build/web-tools -j "$jobs" --target bittiler-fontgen bittiler-assetgen bittiler-cataloguegen \
  bittiler-icongen

emcmake cmake -S . -B build/web-wasm -DCMAKE_BUILD_TYPE=Release -DBITTILER_WERROR=ON \
  -DBITTILER_HOST_TOOLS="$PWD/build/web-tools" -DBITTILER_WEB_OUTPUT="$PWD/build/web" >/dev/null
cmake --build build/web-wasm -j "$jobs"

stat -c '%s %n' build/web/bittiler.js build/web/bittiler.wasm
