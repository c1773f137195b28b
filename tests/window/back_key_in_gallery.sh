#!/usr/bin/env bash
# Opens the gallery in the real window under a virtual X server and presses Escape with a real X
# key event: the back key takes the gallery back to the first scene.
# Usage: back_key_in_gallery.sh PATH_TO_PEBBLEFORT   (needs xvfb-run and xdotool)
set -euo pipefail
source "$(dirname "$0")/window_session.sh"
in_virtual_display "$@"

start_app "$1" --scene Gallery --prefs :memory:
wait_for_line "scene loaded: Gallery" 1
# Key events go to the focused window; without a window manager nobody gives it the focus.
xdotool windowfocus --sync "$window"
xdotool key --window "$window" Escape
wait_for_line "scene loaded: Start" 10

quit_app
echo "window test passed"
