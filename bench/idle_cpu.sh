#!/usr/bin/env bash
# The CPU an idle editor window uses: the program opens a new texture file at
# scale 4 under Xvfb (software rendering, as on a machine without a GPU driver),
# is left alone for three seconds, and its CPU time over the next five is told
# as a share of one core.
#   bench/idle_cpu.sh [path/to/tilewright]
set -euo pipefail
exe=$(realpath "${1:-build/release/tilewright}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat >"$work/measure.sh" <<'INNER'
#!/usr/bin/env bash
cd "$2"
LIBGL_ALWAYS_SOFTWARE=1 "$1" --scale 4 idle.tex 2>/dev/null &
pid=$!
sleep 3
t0=$(awk '{print $14 + $15}' "/proc/$pid/stat")
sleep 5
t1=$(awk '{print $14 + $15}' "/proc/$pid/stat")
kill -KILL "$pid"
echo "idle window at scale 4: $(( (t1 - t0) * 100 / $(getconf CLK_TCK) / 5 ))% of one core"
INNER
chmod +x "$work/measure.sh"
xvfb-run -a -s "-screen 0 1920x1080x24" "$work/measure.sh" "$exe" "$work"
