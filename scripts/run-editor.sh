#!/usr/bin/env bash
# Builds tilewright and opens it on a copy of the demo texture file in a
# scratch folder. Without a display it plays the demo script headless instead
# and says where the screenshot went.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
tilewright_install_packages
tilewright_build release

scratch="$TILEWRIGHT_ROOT/scratch"
mkdir -p "$scratch"
cp "$TILEWRIGHT_ROOT/data/demo.tex" "$scratch/demo.tex"
exe="$TILEWRIGHT_ROOT/build/release/tilewright"
cd "$scratch"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    exec "$exe" "$@" demo.tex
fi
echo "No display found: playing the demo script headless instead."
"$exe" --headless --script "$TILEWRIGHT_ROOT/data/demo.script" demo.tex
echo "Screenshot written: $scratch/demo.png"
