#!/usr/bin/env bash
# Opens the real window under a virtual X server, clicks the demo's button with a real X pointer
# event, and checks through the log that the click reached the game; then closes the app.
# Usage: click_demo_button.sh PATH_TO_PEBBLEFORT   (needs xvfb-run and xdotool)
set -euo pipefail

app="$1"
if [ -z "${DISPLAY_READY:-}" ]; then
    # Start again inside a private virtual display.
    exec env DISPLAY_READY=1 xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" "$0" "$@"
fi

# Leaks inside system libraries are not ours to fix (sanitizer builds only).
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$(dirname "$0")/lsan.supp"
# A virtual display has no graphics card: its OpenGL is Mesa's software rasteriser, which leaks a
# few bytes that LeakSanitizer reports after the driver was unloaded, where no suppression can
# name it. SDL's own software renderer, drawing straight into the X window, draws the same frame
# through the same window loop, and starts faster.
export SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0

work="$(mktemp -d)"
log="$work/stderr.log"
app_pid=""
cleanup() {
    if [ -n "$app_pid" ] && kill -0 "$app_pid" 2>/dev/null; then kill -KILL "$app_pid"; fi
    rm -rf "$work"
}
trap cleanup EXIT

# Waits up to $2 seconds for a line containing $1 in the app's log.
wait_for_line() {
    local text="$1" seconds="$2" i
    for ((i = 0; i < seconds * 20; i++)); do
        if grep -qF "$text" "$log"; then return 0; fi
        if ! kill -0 "$app_pid" 2>/dev/null; then break; fi
        sleep 0.05
    done
    echo "FAIL: no line '$text' in the app's log:" >&2
    cat "$log" >&2
    return 1
}

"$app" --scene Demo --window 540x960 --prefs :memory: 2>"$log" &
app_pid=$!
wait_for_line "first frame drawn after" 20

window="$(xdotool search --sync --onlyvisible --name '^Pebble Fort$' | head -n 1)"
eval "$(xdotool getwindowgeometry --shell "$window")"  # sets WIDTH and HEIGHT
if [ "$WIDTH" != 540 ] || [ "$HEIGHT" != 960 ]; then
    echo "FAIL: the window is ${WIDTH}x${HEIGHT}, not 540x960" >&2
    exit 1
fi

# The button lies at world (0, -6) under an orthographic camera of size 9.6 centred at 0:
# half-way across, and (9.6 + 6) / 19.2 = 81.25 % of the height from the top.
x=$((WIDTH / 2))
y=$((HEIGHT * 8125 / 10000))
xdotool mousemove --window "$window" "$x" "$y"
sleep 0.1
xdotool click 1
wait_for_line "demo button clicked 1" 10

# A click beside the button must not count.
xdotool mousemove --window "$window" 20 20 click 1
sleep 0.3
if grep -qF "demo button clicked 2" "$log"; then
    echo "FAIL: a click outside the button counted" >&2
    exit 1
fi

# After a resize the button is found where the new size puts it: half-way across, 81.25 % down.
# With the old size still in use this point would miss it by far.
xdotool windowsize --sync "$window" 400 600
sleep 0.5
xdotool mousemove --window "$window" 200 487 click 1
wait_for_line "demo button clicked 2" 10

# SIGTERM reaches the app as the window system's quit: it must end cleanly and at once.
kill -TERM "$app_pid"
for ((i = 0; i < 100; i++)); do
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.05
done
if kill -0 "$app_pid" 2>/dev/null; then
    echo "FAIL: the app did not quit" >&2
    exit 1
fi
status=0
wait "$app_pid" || status=$?
app_pid=""
if [ "$status" != 0 ]; then
    echo "FAIL: the app exited with status $status" >&2
    cat "$log" >&2
    exit 1
fi
echo "window test passed"
