#!/usr/bin/env bash
# A puzzle level played by its hints in the real window with real X pointer events, followed
# through what the window shows and the log: the hub's Sliding Blocks card, Easy, on to level 13
# with the Next button, the hint button shows where the first block goes, each hinted block is
# slid onto its ghost and the next ghost shows, "LEVEL CLEAR", and the home button goes home (the
# start scene, build index 0).
# Usage: journey_puzzle_hints.sh PATH_TO_PEBBLEFORT SCREENSHOT_FOLDER
# (needs xvfb-run, xdotool and xwd)
set -euo pipefail
source "$(dirname "$0")/window_session.sh"
source "$(dirname "$0")/board_drags.sh"
source "$(dirname "$0")/screen_check.sh"
in_virtual_display "$@"
use_screenshot_folder "$2"

app_settings "$work/settings.json" 0
start_app "$1" --scene MainScene --window 540x960 --prefs :memory: --seed 1 \
    --settings "$work/settings.json"
wait_for_line "scene loaded: MainScene" 1
xdotool windowfocus --sync "$window"

# The colours are those of a headless run at --screen 540x960 at the same steps; places are in
# window pixels from the top-left corner (the headless `locate` and `dump` give them with y
# upwards).
expect_screen hub 6 "290 730 30 30 61 139 242" 10
click_at 395 780  # Canvas/panel_cotent/gamelist/games/SlidingBlocksButton
wait_for_line "scene loaded: PuzzleHome" 10
click_at 270 370  # Easy
wait_for_line "puzzle: Easy level 1" 10
for ((level = 2; level <= 13; level++)); do
    click_at 430 755  # Next
    wait_for_line "puzzle: Easy level $level" 5
done

# The board's cells are 76 pixels; the top-left one has its centre at (80, 260). A ghost shows
# where the hint moves a block: the region at the centre of a cell it covers.
cell_region() { echo "$(($(cell_x "$2") - 10)) $(($(cell_y "$1") - 10)) 20 20"; }
empty_cell="58 47 35"
ghost="112 87 45"
expect_screen level-13 6 "$(cell_region 3 1) $empty_cell" 5

# Hint mode: only the hinted block moves, and it must end on its ghost for the next hint.
click_at 270 870  # Hint
# Level 13's hints are each a block's whole free run.
# Each hint: the hinted block's top-left cell, the direction, and the cell of its ghost that is
# free before the move.
move=0
while read -r row column direction ghost_row ghost_column; do
    move=$((move + 1))
    expect_screen "hint-$move" 6 "$(cell_region "$ghost_row" "$ghost_column") $ghost" 10
    slide "$row" "$column" "$direction"
    if ((move < 8)); then
        # A hinted move that does not solve the level is logged; the ghost has moved on.
        wait_for_lines "HERE " "$move" 5
        expect_screen "moved-$move" 6 "!$(cell_region "$ghost_row" "$ghost_column") $ghost" 5
    fi
done <<'HINTS'
4 1 up 3 1
0 1 left 0 0
0 3 left 0 2
2 4 up 0 4
4 3 right 4 5
5 2 left 5 0
1 3 down 5 3
2 1 right 2 5
HINTS
wait_for_line "LEVEL CLEAR" 5
expect_screen level-clear 6 "60 420 40 20 63 174 90" 5
wait_for_line "puzzle: Easy level 14" 10

click_at 110 870  # Home
wait_for_line "scene loaded: Start" 10
expect_screen home 6 "20 20 60 60 29 43 69" 5  # the start scene's splash cover

quit_app
echo "window test passed"
