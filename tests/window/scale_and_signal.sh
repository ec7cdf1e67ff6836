# A scale larger than the screen is reduced to the largest that fits, with one
# line saying so; SIGTERM ends the windowed run within a second.
SCALE=16
"$exe" --scale 16 big.tex >stdout.txt 2>stderr.txt &
pid=$!
window=$(timeout 15 xdotool search --sync --onlyvisible --name '^tilewright$' | head -n 1)
[ -n "$window" ] || fail "no window appeared for --scale 16"
size=$(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p')
[ "$size" = "1280x800" ] || fail "--scale 16 opened a window of $size (want 1280x800)"
kill -TERM "$pid"
for _ in $(seq 1 10); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "SIGTERM did not end the windowed run within a second"
wait "$pid"
pid=""
grep -q "does not fit the screen; using 4" stderr.txt || fail "no line about the reduced scale"
echo "scale_and_signal: passed"
