# No display at all: one line on standard error naming why, status 1.
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 20 "$exe" --scale 2 \
    >stdout.txt 2>stderr.txt
status=$?
[ "$status" -eq 1 ] || fail "with no display the status was $status (want 1)"
[ "$(wc -l <stderr.txt)" -eq 1 ] || fail "stderr was not one line"
[[ "$(head -n 1 stderr.txt)" == "No display available: "* ]] || fail "stderr did not name the reason"
echo "no_display: passed"
