#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need (Xvfb, xdotool, xprop and evilwm for
# the tests that drive a real window), only those that are missing, through sudo unless run as root.
# With --fuzz, also Debian's default clang and its fuzzer runtime; with --lint, clang-format,
# clang-tidy and shellcheck; with --web, emscripten (which needs node-acorn) and, for the
# browser test, Chromium and npm (unless an npm is already there).
set -euo pipefail

packages=(cmake make g++ pkg-config libsdl2-dev libpng-dev zlib1g-dev libgtest-dev
          # the X11 host: xcb with shared-memory images, XKB keymaps through xkbcommon, XIM
          libxcb1-dev libxcb-shm0-dev libxcb-xkb-dev libxkbcommon-dev libxkbcommon-x11-dev
          libxcb-imdkit-dev
          # the click-to-pixel measurement clicks through XTEST
          libxcb-xtest0-dev
          libbenchmark-dev libfreetype-dev xfonts-shinonome gettext xvfb xdotool x11-utils
          # a small window manager, for full screen asked of one
          evilwm
          # the desktop files' checks and the Debian package: validators, cpack's helpers
          desktop-file-utils appstream libxml2-utils shared-mime-info groff lintian dpkg-dev
          file)
[[ "${1:-}" == "--fuzz" ]] && packages+=(clang libclang-rt-dev)
[[ "${1:-}" == "--lint" ]] && packages+=(clang-format clang-tidy shellcheck)
if [[ "${1:-}" == "--web" ]]; then
  packages+=(emscripten node-acorn chromium)
  # A Node.js from elsewhere brings its own npm, which Debian's package would clash with.
  command -v npm >/dev/null || packages+=(npm)
fi

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
    missing+=("$package")
done
((${#missing[@]})) || exit 0
echo "bittiler set-up: installing the missing Debian packages: ${missing[*]}" >&2
echo "  (apt-get may also install or upgrade the packages these depend on)" >&2
sudo=""
[[ $(id -u) -eq 0 ]] || sudo="sudo"
$sudo apt-get update
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
