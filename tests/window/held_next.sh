# The freeform tool held on Next in a file of three tiles: the window goes on
# drawing (the tile under the status line changes while the button is held)
# and answering (Escape brings the save prompt during the hold; n ends the run).
printf '0.2\nwall\n1,2,30,4,15,0\n0.1,1,2,30,4\n0.2\ndoor\n5,5,9,9,12,1\n0.1,5,5,9,9\n0.2\nfloor\n0,0,10,10,14,0\n0.1,0,0,10,10\n0.7\n0,0,0,0\n0.2\n' >tiles.tex
cp tiles.tex before.tex
start_editor tiles.tex
point 12 60          # the freeform tool, pressed long enough to be seen under load
xdotool mousedown 1
sleep 0.3
xdotool mouseup 1
sleep 0.3
point 150 100
point 305 35         # Next
xdotool mousedown 1
sleep 0.5
shots=()
# Unequal waits, so that the shots cannot all fall on the same tile of the cycle.
for wait in 0.1 0.17 0.23 0.31 0.12 0.2 0.27 0.15; do
    screenshot "held$wait.png"
    shots+=("$(convert "held$wait.png" -crop $((320 * SCALE))x$((16 * SCALE))+0+0 +repage rgb:- | md5sum)")
    sleep "$wait"
done
distinct=$(printf '%s\n' "${shots[@]}" | sort -u | wc -l)
[ "$distinct" -ge 2 ] || fail "the status line did not change during the hold: the window stopped drawing"
keys Escape
sleep 0.5
screenshot prompt.png
xdotool mouseup 1
sleep 0.2
keys n
wait_end || fail "the run ended with status $? after Escape and n during the hold"
cmp -s tiles.tex before.tex || fail "tiles.tex changed though nothing was saved"
echo "held_next: passed"
