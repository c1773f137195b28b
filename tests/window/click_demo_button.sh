#!/usr/bin/env bash
# Opens the real window under a virtual X server, clicks the demo's button with a real X pointer
# event, and checks through the log that the click reached the game; then closes the app.
# Usage: click_demo_button.sh PATH_TO_PEBBLEFORT   (needs xvfb-run and xdotool)
set -euo pipefail
source "$(dirname "$0")/window_session.sh"
in_virtual_display "$@"

start_app "$1" --scene Demo --window 540x960 --prefs :memory:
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

quit_app
echo "window test passed"
