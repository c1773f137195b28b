#!/usr/bin/env bash
# A first start in the real window, driven by real X pointer events and followed through what the
# window shows: the splash cover, the big in-house advertisement and its close button, the
# app-open advertisement and its close button once it has played, the welcome pop-up under it,
# its claim, the logo scene and the hub with the 50 diamonds. The settings server stand-in serves
# its demo (a row with advertising on and the big picture) on a free port of this machine.
# Usage: journey_first_start.sh PATH_TO_PEBBLEFORT SCREENSHOT_FOLDER PATH_TO_SETTINGS_SERVER
# (needs xvfb-run, xdotool and xwd)
set -euo pipefail
source "$(dirname "$0")/window_session.sh"
source "$(dirname "$0")/screen_check.sh"
in_virtual_display "$@"
use_screenshot_folder "$2"

server_pid=""
stop_server() {
    if [ -n "$server_pid" ]; then
        kill "$server_pid" 2>/dev/null || true
        wait "$server_pid" 2>/dev/null || true
    fi
    cleanup
}
trap stop_server EXIT
"$3" demo --db "$work/server.db" --pictures "$work/pictures" >/dev/null
"$3" serve --db "$work/server.db" --pictures "$work/pictures" --port 0 >"$work/server.out" \
    2>"$work/server.log" &
server_pid=$!
port=""
for ((i = 0; i < 100; i++)); do
    port="$(sed -n 's#^listening on http://127.0.0.1:\([0-9]*\).*#\1#p' "$work/server.out")"
    if [ -n "$port" ]; then break; fi
    sleep 0.05
done
if [ -z "$port" ]; then
    echo "FAIL: the settings server did not start:" >&2
    cat "$work/server.log" >&2
    exit 1
fi
app_settings "$work/settings.json" 1 "http://127.0.0.1:$port/"
start_app "$1" --window 540x960 --prefs :memory: --seed 1 --settings "$work/settings.json" \
    --ad-seconds 2
wait_for_line "scene loaded: Start" 1

# The colours are those of a headless run at --screen 540x960 at the same steps; places are in
# window pixels from the top-left corner (the headless `locate` gives them with y upwards).
expect_screen splash 6 "20 20 60 60 29 43 69
130 395 280 50 82 93 113" 5  # the cover and the app's name on it

# Three seconds in, the big in-house picture (the demo's drawn "TILES") on its card, with
# "Download" and the close button.
expect_screen big-ad 10 "30 500 20 40 253 246 232
70 100 30 30 237 106 221
150 870 40 20 76 175 80" 10
click_at 483 57  # OrbUI/BigAdPortrait/Card/ButtonCloseBigAd

# Then the app-open advertisement covers everything; its close button shows only
# once it has played its two seconds.
wait_for_line "AppOpenAd presented." 10
expect_screen app-open-ad 6 "20 20 60 60 16 24 32
!430 40 60 30 94 159 244" 1  # the first look, well within the two seconds
expect_screen app-open-ad-played 6 "430 40 60 30 94 159 244" 5
click_at 465 60  # AdOverlay/Close
wait_for_line "AppOpenAd dismissed." 5

# The greeting: the card, "Double it with a video" and "Claim".
expect_screen welcome 6 "70 300 40 100 255 244 224
150 510 40 20 83 181 100
150 600 60 20 242 179 61" 5
click_at 270 625  # AdManager/Welcomepopup/welcomeclaim
wait_for_line "scene loaded: Splash" 10
keep_screen logos

# The hub: the merge and puzzle cards, and the counter showing the 50 diamonds of the claim.
wait_for_line "scene loaded: MainScene" 10
expect_screen hub 6 "40 730 30 30 242 179 61
290 730 30 30 61 139 242
334 36 40 28 78 88 106 3" 10

quit_app
echo "window test passed"
