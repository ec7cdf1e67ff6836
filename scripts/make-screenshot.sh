#!/usr/bin/env bash
# Remakes docs/screenshot.png: the editor plays docs/screenshot.script headless
# on a copy of the demo texture file and takes the picture itself.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
tilewright_install_packages
tilewright_build release

work=$(mktemp -d "${TMPDIR:-/tmp}/tilewright-shot.XXXXXX")
trap 'rm -rf "$work"' EXIT
cp "$TILEWRIGHT_ROOT/data/demo.tex" "$work/demo.tex"
(cd "$work" && "$TILEWRIGHT_ROOT/build/release/tilewright" --headless \
    --script "$TILEWRIGHT_ROOT/docs/screenshot.script" demo.tex)
cp "$work/screenshot.png" "$TILEWRIGHT_ROOT/docs/screenshot.png"
echo "Written: $TILEWRIGHT_ROOT/docs/screenshot.png"
