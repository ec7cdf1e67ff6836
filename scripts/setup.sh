#!/usr/bin/env bash
# Installs what the build and the tests need on a Debian machine, then
# configures and builds the given preset. Sourced by run-editor.sh and run-tests.sh.
set -euo pipefail

TILEWRIGHT_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
TILEWRIGHT_PACKAGES=(build-essential cmake pkg-config libsdl2-dev libpng-dev libgif-dev libcli11-dev
    nlohmann-json3-dev libstb-dev libpugixml-dev libgtest-dev libbenchmark-dev xvfb xauth xdotool
    imagemagick clang libclang-rt-14-dev clang-format tiled)

# The browser build and its tests: Debian's emscripten, and Debian's chromium
# driven by playwright-core from npm (package.json; no browser is downloaded).
# npm is Debian's package only where no other node brought its own.
TILEWRIGHT_WEB_PACKAGES=(emscripten chromium nodejs python3)

tilewright_install_packages() {
    local missing=()
    for package in "${TILEWRIGHT_PACKAGES[@]}" "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
            missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=""
    if [ "$(id -u)" -ne 0 ]; then
        if command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
            sudo="sudo"
        else
            echo "tilewright needs these packages; install them with:" >&2
            echo "  sudo apt-get install -y ${missing[*]}" >&2
            exit 1
        fi
    fi
    echo "Installing: ${missing[*]}"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
}

tilewright_build() {
    local preset="$1"
    cmake --preset "$preset" -S "$TILEWRIGHT_ROOT" >/dev/null
    cmake --build --preset "$preset" -j "$(nproc)"
}

# What the browser build and its tests need besides the desktop's packages:
# the web packages, and playwright-core into node_modules from package-lock.json.
tilewright_install_web_tools() {
    local web_packages=("${TILEWRIGHT_WEB_PACKAGES[@]}")
    command -v npm >/dev/null 2>&1 || web_packages+=(npm)
    tilewright_install_packages "${web_packages[@]}"
    if [ ! -d "$TILEWRIGHT_ROOT/node_modules/playwright-core" ]; then
        (cd "$TILEWRIGHT_ROOT" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund)
    fi
}
