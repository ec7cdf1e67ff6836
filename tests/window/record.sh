# A session recorded in the window and played back headless on a copy of the
# file it started on gives the same texture file and the same screen; a
# recording whose editor was killed is a script of every frame it showed; a
# recording is refused on another file.
demo="$(dirname "$exe")/data/demo.tex"
mkdir live replay killed killed-replay
cp "$demo" live/house.tex
cp "$demo" replay/house.tex
cp "$demo" killed/house.tex
cp "$demo" killed-replay/house.tex

cd live
start_editor --record ../session.script house.tex
click 1 1            # off the toolbar's buttons: the editor has the pointer
drag 100 100 150 120
click 305 85         # Save: the untitled tile is named first
typed roof
keys Return
point 200 60
sleep 2              # "Saved" is gone and the screen rests
screenshot ../live.png
keys q               # the mark, a key that does nothing: the screen shot is the one shown before it
keys Escape
sleep 0.3
keys n
wait_end || fail "the recorded run ended with status $?"
cd ..
grep -q '^# texture house.tex fnv1a64 [0-9a-f]\{16\}$' session.script ||
    fail "the recording does not name the texture file with its hash"
grep -q '^type roof$\|^key r$' session.script || fail "the typed name is not in the recording"

# The shot goes in before the mark; everything else is played as recorded.
awk '!done && $0 == "key q" { print "shot ../replay.png"; done = 1 } { print }' \
    session.script >replay.script
grep -q '^shot' replay.script || fail "the mark is not in the recording"
(cd replay && timeout 60 "$exe" --headless --script ../replay.script house.tex) 2>stderr.txt ||
    fail "the replay ended with status $?"
cmp -s live/house.tex replay/house.tex || fail "the replay's texture file differs from the session's"
cmp -s live/tile.ini replay/tile.ini || fail "the replay's tile.ini differs from the session's"
convert live.png -sample 50% live-screen.png
differing=$(compare -metric AE live-screen.png replay.png null: 2>&1)
[ "$differing" = "0" ] || fail "the replay's screen differs from the window's in $differing pixels"

# On another file (the session's result) the replay is refused, nothing written.
cp live/house.tex other.tex
cp other.tex other-before.tex
timeout 30 "$exe" --headless --script session.script other.tex 2>stderr.txt
status=$?
[ "$status" -eq 2 ] || fail "a replay on another file ended with status $status"
grep -q "play it on a copy of the files it started on" stderr.txt ||
    fail "the refusal does not say why"
cmp -s other.tex other-before.tex || fail "the refused replay changed the file"

# Killed: the recording holds whole lines up to the last frame, and plays back.
cd killed
start_editor --record ../killed.script house.tex
click 1 1
drag 60 60 120 90
click 305 85
typed wall
keys Return
sleep 0.5
drag 130 130 170 150   # drawn, not saved
sleep 0.5
kill -KILL "$pid"
wait "$pid" 2>/dev/null
pid=""
cd ..
[ "$(tail -c 1 killed.script | od -An -c | tr -d ' ')" = '\n' ] ||
    fail "the killed recording ends inside a line"
[ "$(tail -n 1 killed.script)" = "frames 1" ] || fail "the killed recording does not end on a frame"
(cd killed-replay && timeout 60 "$exe" --headless --script ../killed.script house.tex) \
    2>stderr.txt || fail "the killed recording does not play back (status $?)"
cmp -s killed/house.tex killed-replay/house.tex ||
    fail "the killed recording's replay saved another file than the session did"
echo "record: passed"
