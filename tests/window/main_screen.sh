# The main screen by hand: the rectangle tool from the toolbar, colour 40 from
# the strip, a rectangle drawn, Save (naming the tile), a screenshot of the X
# screen, then Escape and n. The file holds the box in tile coordinates with
# that colour, and the X screen showed it where it was drawn.
start_editor paint.tex
click 12 130         # the rectangle tool
click 228 177        # colour 40's swatch, (225,174)
point 150 150
drag 100 60 160 100  # tile points (99,59)-(159,99) through the origin (1,1)
click 305 85         # Save: the untitled tile is named first
typed door
keys Return
point 250 150        # the pointer's picture away from the rectangle
sleep 0.3
screenshot shot.png
keys Escape
sleep 0.3
keys n
wait_end || fail "the run ended with status $?"

grep -q $'^door\r$' paint.tex || fail "no tile named door"
grep -q $'^ 0  0  60  40  40  1 \r$' paint.tex || fail "no box of colour 40 at the tile's corner"
grep -q $'^ .1  99  59  159  99 \r$' paint.tex || fail "the box record is not the drawn rectangle"
red=$(colour_at shot.png 130 80)
[ "$red" = FF0000 ] || fail "the rectangle's inside shows $red, not colour 40"
inside=$(count_colour shot.png 100 60 160 100 FF0000)
[ "$inside" -ge 2400 ] || fail "only $inside pixels of colour 40 where the rectangle was drawn"
outside=$(count_colour shot.png 100 102 160 120 FF0000)
[ "$outside" -eq 0 ] || fail "$outside pixels of colour 40 below the rectangle"
echo "main_screen: passed"
