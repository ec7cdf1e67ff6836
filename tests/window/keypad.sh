# The keypad's arrows without Num Lock scroll as the arrow keys do: a line drawn,
# the view stepped five pixels right with the keypad, the same line drawn again
# is recorded five tile pixels further left.
start_editor keypad.tex
drag 100 100 150 100
keys F5 KP_Right KP_Right KP_Right KP_Right KP_Right
drag 100 100 150 100
keys Escape
sleep 0.3
keys y
sleep 0.3
typed lines
keys Return
wait_end || fail "the run ended with status $?"
grep -q "^ 0  0  50  0  15  0 " keypad.tex || fail "no first line at the tile's corner"
grep -q "^ 5  0  55  0  15  0 " keypad.tex || fail "the keypad did not step the view"
echo "keypad: passed"
