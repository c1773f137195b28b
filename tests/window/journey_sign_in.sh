#!/usr/bin/env bash
# The day's sign-in claimed in the real window with real X pointer events, followed through what
# the window shows: a first start in the hub on one day, then a start on the next day opens the
# sign-in week as a dialog with day 1 waiting; its claim button marks the day taken, the dialog's
# own claim closes it, and the hub's counter shows the 10 diamonds of day 1.
# Usage: journey_sign_in.sh PATH_TO_PEBBLEFORT SCREENSHOT_FOLDER
# (needs xvfb-run, xdotool and xwd)
set -euo pipefail
source "$(dirname "$0")/window_session.sh"
source "$(dirname "$0")/screen_check.sh"
in_virtual_display "$@"
use_screenshot_folder "$2"

app_settings "$work/settings.json" 0
run_hub() {
    start_app "$1" --scene MainScene --window 540x960 --prefs "$work/prefs.db" --seed 1 \
        --settings "$work/settings.json" --now "$2"
    wait_for_line "scene loaded: MainScene" 1
}

# The colours are those of a headless run at --screen 540x960 at the same steps; places are in
# window pixels from the top-left corner (the headless `locate` gives them with y upwards).
# The first start: a new player is not offered the week; the hub shows 0 diamonds.
run_hub "$1" 2026-12-22T10:00:00
expect_screen first-day 6 "40 730 30 30 242 179 61
334 36 40 28 52 63 84 3" 10
quit_app

# The next day: the week opens over the hub, every day's tile on its card colour, with the
# dialog's "Claim" and "Claim + video" below.
run_hub "$1" 2026-12-23T10:00:00
expect_screen week-dialog 6 "35 140 10 10 255 244 224
60 228 20 10 79 179 96
60 790 40 20 79 179 96
300 790 40 20 112 97 211" 10

# Day 1's claim button: the tile turns to the taken colour and shows its mark.
click_at 105 235  # Canvas/dialogs/mask(Clone)/activity/item1/btn_get
expect_screen day-1-taken 6 "35 140 10 10 217 210 197
200 140 10 10 255 244 224" 5

# The dialog's claim closes it (day 1 is taken already, so it pays nothing more).
click_at 145 802  # Canvas/dialogs/mask(Clone)/activity/dialog_buttons/btn_no
expect_screen hub-with-day-1 6 "40 730 30 30 242 179 61
334 36 40 28 69 78 98 3" 10
quit_app

# The claim is stored: a later start the same day offers nothing and keeps the 10 diamonds.
run_hub "$1" 2026-12-23T18:00:00
sleep 1
expect_screen same-day-again 6 "40 730 30 30 242 179 61
334 36 40 28 69 78 98 3" 10
quit_app
echo "window test passed"
