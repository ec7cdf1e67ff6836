#!/usr/bin/env bash
# The browser build's tests: the number reader's tests under node, then the
# page in Debian's chromium, headless, compared with the desktop build (the
# debug build, made first when it is missing).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh
tilewright_install_web_tools
tilewright_build web
ctest --preset web
[ -x build/debug/tilewright ] || tilewright_build debug
node tests/web/browser_test.mjs build/web/site build/debug/tilewright
