#!/usr/bin/env bash
# Installs what the build and the tests need on a Debian machine, then
# configures and builds the given preset. Sourced by run-editor.sh and run-tests.sh.
set -euo pipefail

TILEWRIGHT_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
TILEWRIGHT_PACKAGES=(build-essential cmake pkg-config libsdl2-dev libpng-dev libcli11-dev
    nlohmann-json3-dev libpugixml-dev libgtest-dev libbenchmark-dev xvfb xauth xdotool imagemagick
    clang libclang-rt-14-dev clang-format tiled)

tilewright_install_packages() {
    local missing=()
    for package in "${TILEWRIGHT_PACKAGES[@]}"; do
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
