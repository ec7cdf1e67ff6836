#!/usr/bin/env bash
# The real window: under Xvfb the editor opens on a new texture file, an X
# client presses Escape and then n, and the program must end with status 0
# having created the file. Without any display the program must refuse to
# start with one line naming the reason and status 1.
set -u

if [ $# -ne 1 ] || [ ! -x "$1" ]; then
    echo "usage: $0 /path/to/tilewright" >&2
    exit 2
fi
exe=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
for tool in xvfb-run xdotool timeout; do
    command -v "$tool" >/dev/null || { echo "window_test: $tool is not installed" >&2; exit 2; }
done

# Under the sanitizers, X11, D-Bus and the GL driver keep allocations past
# SDL_Quit that are not ours; the unit and headless tests check our own leaks.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

scratch=$(mktemp -d "${TMPDIR:-/tmp}/tw_window.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# --- Inside Xvfb: open the window, press keys with a real X client, see it end.
mkdir "$scratch/work"
cat >"$scratch/inner.sh" <<'INNER'
#!/usr/bin/env bash
set -u
exe=$1
work=$2
cd "$work" || exit 90
export SDL_VIDEODRIVER=x11
"$exe" --scale 2 new.tex >"$work/../out.txt" 2>"$work/../err.txt" &
pid=$!
# SDL turns SIGTERM into a close request, which a modal screen keeps: stop a
# stuck run for good.
stop() {
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
}

window=$(timeout 15 xdotool search --sync --onlyvisible --name '^tilewright$' | head -n 1)
if [ -z "$window" ]; then
    echo "no tilewright window appeared" >&2
    stop
    exit 91
fi
# No window manager runs here: give the window the keyboard directly.
xdotool windowfocus --sync "$window" 2>/dev/null || xdotool mousemove --window "$window" 20 20
sleep 0.5
xdotool key Escape
sleep 1
xdotool key n

for _ in $(seq 1 200); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
    echo "tilewright did not end within 20 s of the keys" >&2
    stop
    exit 92
fi
wait "$pid"
status=$?
echo "tilewright exited with status $status" >&2
[ "$status" -eq 0 ] || exit "$status"

# A scale larger than the screen is reduced to the largest that fits, with one
# line saying so; SIGTERM ends the windowed run within a second.
"$exe" --scale 16 big.tex >"$work/../big_out.txt" 2>"$work/../big_err.txt" &
pid=$!
window=$(timeout 15 xdotool search --sync --onlyvisible --name '^tilewright$' | head -n 1)
if [ -z "$window" ]; then
    echo "no window appeared for --scale 16" >&2
    stop
    exit 93
fi
size=$(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p')
if [ "$size" != "1280x800" ]; then
    echo "--scale 16 opened a window of $size (want 1280x800)" >&2
    stop
    exit 94
fi
kill -TERM "$pid"
for _ in $(seq 1 10); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
    echo "SIGTERM did not end the windowed run within a second" >&2
    stop
    exit 95
fi
wait "$pid"
grep -q "does not fit the screen; using 4" "$work/../big_err.txt" || {
    echo "no line about the reduced scale:" >&2
    cat "$work/../big_err.txt" >&2
    exit 96
}
exit 0
INNER
chmod +x "$scratch/inner.sh"

xvfb-run -a -s "-screen 0 1280x1024x24" "$scratch/inner.sh" "$exe" "$scratch/work"
status=$?
if [ "$status" -ne 0 ]; then
    fail "under Xvfb the run ended with status $status (want 0)"
    sed 's/^/  tilewright stderr: /' "$scratch/err.txt" >&2 2>/dev/null
fi
[ -f "$scratch/work/new.tex" ] || fail "new.tex was not created by start-up"

# --- No display at all: one line on stderr naming why, status 1.
mkdir "$scratch/bare"
(
    cd "$scratch/bare" &&
        env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 20 "$exe" --scale 2 \
            >"$scratch/bare_out.txt" 2>"$scratch/bare_err.txt"
)
status=$?
[ "$status" -eq 1 ] || fail "with no display the status was $status (want 1)"
lines=$(wc -l <"$scratch/bare_err.txt")
first=$(head -n 1 "$scratch/bare_err.txt")
if [ "$lines" -ne 1 ] || [[ "$first" != "No display available: "* ]]; then
    fail "with no display stderr was not one line starting 'No display available: ':"
    sed 's/^/  | /' "$scratch/bare_err.txt" >&2
fi

if [ "$failures" -ne 0 ]; then
    echo "window_test: $failures check(s) failed" >&2
    exit 1
fi
echo "window_test: passed"
