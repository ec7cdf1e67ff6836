# A whole session without a terminal: start in an empty folder, make a new file
# from the start menu, draw, name the tile as Save asks, Next (which reopens the
# one stored tile at its corner), Load, choose the file again from the list,
# scroll to the tile's corner and see it.
start_editor
click 200 117        # New texture file
typed castle
keys Return
sleep 0.5
[ -f castle.tex ] || fail "the menu made no castle.tex"
drag 100 100 150 120
click 305 85         # Save: the untitled tile is named first
typed roof
keys Return
sleep 0.3
grep -q $'^roof\r$' castle.tex || fail "Save did not store the named tile"
click 305 37         # Next
sleep 0.3
click 305 110        # Load: the file is written, the start menu comes
sleep 0.5
grep -q $'^ 0  0  50  20  15  0 \r$' castle.tex || fail "Load did not write the tile first"
click 200 133        # Load from the list
sleep 0.3
click 60 119         # its first row: castle.tex
sleep 0.5
keys Right Down      # each glides 42 pixels
sleep 3
point 250 150
sleep 0.3
screenshot shot.png
keys Escape
sleep 0.3
keys n
wait_end || fail "the run ended with status $?"
# The stored line runs from tile (0,0) to (50,20): through the origin (43,43) on
# the screen, from (43,43) to (93,63).
white=$(count_colour shot.png 43 43 93 63 FFFFFF)
[ "$white" -ge 40 ] || fail "the reopened tile's line is not seen ($white white pixels)"
[ "$(cat tile.ini)" = $'castle.tex\r' ] || fail "tile.ini does not name castle.tex"
echo "workflow: passed"
