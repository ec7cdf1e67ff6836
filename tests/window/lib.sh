# Shared by the real-window tests: each scenario runs inside its own Xvfb
# (run_in_xvfb), starts the editor in a window, and drives it with xdotool as a
# user's hands would. Sourced; $exe is the program under test.

# Under the sanitizers, X11, D-Bus and the GL driver keep allocations past
# SDL_Quit that are not ours; the unit and headless tests check our own leaks.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
export SDL_VIDEODRIVER=x11

SCALE=2
pid=""
window=""

fail() {
    echo "FAIL: $*" >&2
    [ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null
    [ -f stderr.txt ] && sed 's/^/  tilewright: /' stderr.txt >&2
    exit 1
}

# Starts the editor with the arguments in the current folder and waits for its window.
start_editor() {
    "$exe" --scale "$SCALE" "$@" >stdout.txt 2>stderr.txt &
    pid=$!
    window=$(timeout 15 xdotool search --sync --onlyvisible --name '^tilewright$' | head -n 1)
    [ -n "$window" ] || fail "no tilewright window appeared"
    # No window manager runs here: give the window the keyboard directly.
    xdotool windowfocus --sync "$window" 2>/dev/null || true
    sleep 0.5
}

# The pointer onto editor pixel (x, y), the middle of that pixel in the window.
point() {
    xdotool mousemove --window "$window" $(($1 * SCALE + SCALE / 2)) $(($2 * SCALE + SCALE / 2))
    sleep 0.1
}
click() {
    point "$1" "$2"
    xdotool click 1
    sleep 0.2
}
# A press at one pixel, a drag to another, a release.
drag() {
    point "$1" "$2"
    xdotool mousedown 1
    sleep 0.1
    point "$(( ($1 + $3) / 2 ))" "$(( ($2 + $4) / 2 ))"
    point "$3" "$4"
    xdotool mouseup 1
    sleep 0.2
}
keys() {
    for k in "$@"; do
        xdotool key "$k"
        sleep 0.15
    done
}
typed() {
    xdotool type --delay 60 "$1"
    sleep 0.2
}

# The X screen's picture of the editor's window, taken by X (not by the program).
screenshot() {
    import -window "$window" "$1" 2>/dev/null || fail "no screenshot of the X screen"
}

# Waits for the editor to end; its exit status.
wait_end() {
    for _ in $(seq 1 200); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$pid" 2>/dev/null && fail "tilewright did not end within 20 s"
    wait "$pid"
    local status=$?
    pid=""
    return "$status"
}

# The colour of editor pixel (x, y) in a screenshot, as hexadecimal "RRGGBB".
colour_at() {
    convert "$1" -format "%[hex:p{$(($2 * SCALE)),$(($3 * SCALE))}]" info: 2>/dev/null | cut -c1-6
}
# How many pixels of the colour ("RRGGBB") lie in the editor rectangle
# (x1, y1)-(x2, y2) of a screenshot.
count_colour() {
    local file=$1 x1=$2 y1=$3 x2=$4 y2=$5 colour=$6
    convert "$file" -crop "$(((x2 - x1 + 1) * SCALE))x$(((y2 - y1 + 1) * SCALE))+$((x1 * SCALE))+$((y1 * SCALE))" \
        +repage -format %c histogram:info:- 2>/dev/null |
        awk -v want="#$colour" '$3 == want || substr($3, 1, 7) == want { n = $1; sub(":", "", n); total += n }
                               END { print int(total / '"$((SCALE * SCALE))"') }'
}
