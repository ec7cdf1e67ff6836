#!/usr/bin/env bash
# The CPU an editor window uses at scale 4 under Xvfb (software rendering, as
# on a machine without a GPU driver), told as a share of one core over five
# seconds, after three to settle:
#   - idle: a new texture file, left alone;
#   - moving pointer: the same, with the pointer moved over the canvas without
#     a pause (xdotool), so that every frame shows something new;
#   - idle on a long tile: a stored tile of 10,000 actions (a quarter of them
#     fills) opened with the side panel's Next, then left alone.
#   bench/idle_cpu.sh [path/to/tilewright]
set -euo pipefail
exe=$(realpath "${1:-build/release/tilewright}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Lines, boxes, circles and fills in turn over the screen, one palette entry.
awk 'BEGIN {
    srand(12345); print "0.2"; print "long";
    for (i = 0; i < 10000; ++i) {
        k = i % 4; x = int(rand() * 320) - 20; y = int(rand() * 200) - 20;
        printf "%d,%d,%d,%d,%d,%d\n", x, y, (k == 2 ? int(rand() * 60) : int(rand() * 320)),
               (k == 2 ? 0 : int(rand() * 200)), int(rand() * 256), k;
    }
    print "0.1,-20,-20,319,199"; print "0.7"; print "0,0,0,0"; print "0.2";
}' >"$work/long.tex"
cat >"$work/measure.sh" <<'INNER'
#!/usr/bin/env bash
set -euo pipefail
exe=$1
cd "$2"
# The window's top-left corner on the screen.
window_corner() {
    local id
    for _ in $(seq 100); do
        id=$(xdotool search --name '^tilewright' 2>/dev/null | head -1) && [ -n "$id" ] && break
        sleep 0.1
    done
    xdotool getwindowgeometry --shell "$id" | awk -F= '/^X=/{x=$2} /^Y=/{y=$2} END{print x, y}'
}
# Share of one core the process used over five seconds.
share() {
    local t0 t1
    t0=$(awk '{print $14 + $15}' "/proc/$1/stat")
    sleep 5
    t1=$(awk '{print $14 + $15}' "/proc/$1/stat")
    echo $(( (t1 - t0) * 100 / $(getconf CLK_TCK) / 5 ))
}
run() {  # run WHAT FILE: prints the share of a core for WHAT
    LIBGL_ALWAYS_SOFTWARE=1 "$exe" --scale 4 "$2" 2>/dev/null &
    local pid=$! mover=""
    read -r wx wy < <(window_corner)
    if [ "$1" = long ]; then  # the side panel's Next opens the stored tile
        sleep 1
        xdotool mousemove $((wx + 305 * 4)) $((wy + 37 * 4)) click 1
        xdotool mousemove $((wx + 160 * 4)) $((wy + 100 * 4))
    fi
    if [ "$1" = moving ]; then
        ( i=0; while :; do
            xdotool mousemove $((wx + (60 + i % 200) * 4)) $((wy + (40 + (i * 7) % 120) * 4))
            i=$((i + 1))
          done ) &
        mover=$!
    fi
    sleep 3
    local used
    used=$(share "$pid")
    [ -n "$mover" ] && kill "$mover" && wait "$mover" 2>/dev/null || true
    kill -KILL "$pid"
    wait "$pid" 2>/dev/null || true
    echo "$used"
}
echo "idle window at scale 4: $(run idle idle.tex)% of one core"
echo "moving pointer at scale 4: $(run moving moving.tex)% of one core"
echo "idle window on a 10,000-action tile at scale 4: $(run long long.tex)% of one core"
INNER
chmod +x "$work/measure.sh"
xvfb-run -a -s "-screen 0 1920x1080x24" "$work/measure.sh" "$exe" "$work"
