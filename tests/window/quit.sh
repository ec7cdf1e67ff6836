# The editor opens on a new texture file, Escape asks, n ends it with status 0
# having created the file and written nothing else.
start_editor new.tex
keys Escape
sleep 0.5
keys n
wait_end || fail "the run ended with status $?"
[ -f new.tex ] || fail "new.tex was not created by start-up"
echo "quit: passed"
