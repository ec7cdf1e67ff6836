#!/usr/bin/env bash
# Runs one real-window scenario in a fresh folder under its own Xvfb:
#   run_scenario.sh /path/to/tilewright scenario.sh
set -u
if [ $# -ne 2 ] || [ ! -x "$1" ]; then
    echo "usage: $0 /path/to/tilewright scenario.sh" >&2
    exit 2
fi
for tool in xvfb-run xdotool timeout; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed" >&2; exit 2; }
done
here=$(cd "$(dirname "$0")" && pwd)
exe=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
scenario="$here/$2"
work=$(mktemp -d "${TMPDIR:-/tmp}/tw_window.XXXXXX")
[ -n "${KEEP_WORK:-}" ] || trap 'rm -rf "$work"' EXIT; echo "work: $work" >&2
cd "$work" || exit 2
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c \
    'exe="$1"; source "$2"; source "$3"' _ "$exe" "$here/lib.sh" "$scenario"
