#!/usr/bin/env bash
# Mini-game 1 in the real window with real X pointer events, followed through what the window
# shows: a first start through its app-open advertisement and welcome bonus to the hub; the
# carousel dragged one page left to mini-game 1, a tap on it opens the guide, its play button the
# board with the marked cell, the marked cell's tap merges, and taps on the bottom-left cell spend
# the lives one by one (its number goes up a colour at a time) until none is left and the finish
# dialog opens. Its video refills the five lives; the player leaves the game for the game list and
# the daily tasks, whose bars show the game's counts, and comes back to the same board. With the
# guide's board and seed 1 the game replays exactly.
# Usage: journey_game1.sh PATH_TO_PEBBLEFORT SCREENSHOT_FOLDER
# (needs xvfb-run, xdotool and xwd)
set -euo pipefail
source "$(dirname "$0")/window_session.sh"
source "$(dirname "$0")/screen_check.sh"
in_virtual_display "$@"
use_screenshot_folder "$2"

# Advertising on, from the built-in row (nothing answers at the settings server's address): the
# finish dialog's video needs the advertising manager the start scene makes.
app_settings "$work/settings.json" 1
start_app "$1" --window 540x960 --prefs :memory: --seed 1 --settings "$work/settings.json" \
    --ad-seconds 1
wait_for_line "scene loaded: Start" 1
xdotool windowfocus --sync "$window"

# The colours are those of a headless run at --screen 540x960 at the same steps; places are in
# window pixels from the top-left corner (the headless `locate` and the `game1` section's
# `cellScreen` and `lifeScreen` give them with y upwards).
# The app-open advertisement covers the start; its close button shows once it has played.
wait_for_line "AppOpenAd presented." 10
expect_screen app-open-ad-played 6 "430 40 60 30 94 159 244" 5
click_at 465 60  # AdOverlay/Close
wait_for_line "AppOpenAd dismissed." 5
expect_screen welcome 6 "150 600 60 20 242 179 61" 5
click_at 270 625  # AdManager/Welcomepopup/welcomeclaim
wait_for_line "scene loaded: MainScene" 10

card="120 200 20 20"
expect_screen hub 6 "$card 224 121 90" 10  # mini-game 2's card first

# The carousel follows the finger; a drag of half its width moves it one page on.
xdotool mousemove --window "$window" 400 300 mousedown 1
for x in 350 300 250 200 150; do
    sleep 0.05
    xdotool mousemove --window "$window" "$x" 300
done
sleep 0.1
xdotool mouseup 1
expect_screen mini-game-1 6 "$card 79 179 96" 5

# The first time, the card opens the guide: its card, "Play" and "Back".
click_at 270 300  # Canvas/panel_cotent/gamelist/games/gameview
expect_screen guide 6 "70 450 20 20 255 244 224
150 540 40 15 79 179 96
150 615 40 15 61 139 242" 5
click_at 270 545  # Canvas/panel_cotent/G00103/Card/btn_play

# The five lives' slots below the board, each red while it holds a life.
life_region() { echo "$((97 + 84 * $1)) 674 10 8"; }
lives_shown() {
    local slot lines=""
    for ((slot = 0; slot < 5; slot++)); do
        if ((slot < $1)); then
            lines+="$(life_region "$slot") 234 97 107"$'\n'
        else
            lines+="$(life_region "$slot") 44 63 99"$'\n'
        fi
    done
    echo "$lines"
}
# The guide marks the middle cell with a gold outline.
outline="226 395 4 10"
expect_screen board 6 "$outline 242 179 61
$(lives_shown 5)" 5

# The marked cell's 1 becomes a 2 beside three 2s: they merge, and the merge draws a life again.
click_at 270 400  # the middle cell, index 12
expect_screen guide-move 6 "$outline 29 43 71
$(lives_shown 5)" 5
sleep 0.5  # the board settles before the next tap is taken

# The bottom-left cell (index 0) holds a 4 with no 5 beside it: every tap adds a life of 1 and
# merges nothing, so each spends a life.
bottom_left_cell="72 540 10 10"
while read -r taps colour; do
    click_at 102 568
    expect_screen "tap-$taps" 6 "$bottom_left_cell $colour
$(lives_shown $((5 - taps)))" 5
    sleep 0.3
done <<'TAPS'
1 242 179 61
2 43 181 168
3 210 85 127
4 138 107 79
TAPS

# The last life spent: the finish dialog's card covers the board.
click_at 102 568
expect_screen finish-dialog 6 "80 650 30 30 255 244 224
$bottom_left_cell 255 244 224" 5

# The dialog's video plays to its close button and pays the refill: five lives in empty slots.
click_at 270 535  # Canvas/dialogs/mask(Clone)/finish/Card/m_btn_continue
expect_screen refill-video 6 "430 40 60 30 94 159 244" 5
click_at 465 60  # AdOverlay/Close
# The lives' slots read at their left edge, clear of the numbers drawn on them.
full_slots="$(for ((slot = 0; slot < 5; slot++)); do echo "$((74 + 84 * slot)) 689 6 8 232 80 91"; done)"
# The board's two bottom rows by the corner of each cell, clear of its number.
board_rows="$(i=0
while read -r r g b; do
    echo "$((72 + 84 * (i % 5))) $((538 - 84 * (i / 5))) 8 8 $r $g $b"
    i=$((i + 1))
done <<'CELLS'
79 179 96
79 179 96
79 179 96
242 179 61
242 179 61
79 179 96
107 91 210
107 91 210
232 80 91
61 139 242
CELLS
)"
expect_screen refilled 6 "$full_slots
$board_rows" 5

# "Games" leaves the board for the game list (the game stays in the saved-game slot).
click_at 337 905  # Canvas/m_btn_start
expect_screen game-list 6 "$card 79 179 96" 5
sleep 0.7  # the bottom bar slides back in from the left, for half a second
# The tasks button, above the banner that covers its lower half.
click_at 45 870  # Canvas/m_img_buttons/m_btn_task
# The bars, as far as the counts fill them: 6 of 30 lives placed, a 3 of 7 best number, 1 of 3
# videos (the refill's); the unfilled parts of each bar are beige.
expect_screen tasks 6 "120 377 20 6 143 209 79
190 377 20 6 217 205 184
180 480 20 6 143 209 79
290 480 20 6 217 205 184
160 686 20 6 143 209 79
290 686 20 6 217 205 184
120 583 20 6 217 205 184" 5

# Back to the game list, and the carousel's page opens the same board with its lives.
click_at 145 777  # Canvas/panel_cotent/task/btn_return
expect_screen game-list-again 6 "$card 79 179 96" 5
click_at 270 300  # Canvas/panel_cotent/gamelist/games/gameview
expect_screen same-board 6 "$full_slots
$board_rows" 5

quit_app
echo "window test passed"
