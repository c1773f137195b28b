#!/usr/bin/env bash
# A merge-dice round from the hub in the real window with real X pointer and key events, followed
# through what the window shows and the log: the hub's Merge Dice card opens the game, the back
# key closes the tutorial over the empty board, pieces dragged onto the board fill it (seed 1
# deals the pieces the drops below were chosen for), the result panel, its home button to the
# game's menu, and the back key on the menu returns to the hub.
# Usage: journey_merge_round.sh PATH_TO_PEBBLEFORT SCREENSHOT_FOLDER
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
# window pixels from the top-left corner (the headless `locate` gives them with y upwards).
hub_cards="40 730 30 30 242 179 61
290 730 30 30 61 139 242"
expect_screen hub 6 "$hub_cards" 10
click_at 145 780  # Canvas/panel_cotent/gamelist/games/MergeDiceButton
wait_for_line "scene loaded: Game" 10
wait_for_line "merge: game 1 started" 10

# The first game opens the tutorial over the dimmed board; the back key closes it.
expect_screen tutorial 6 "20 300 20 20 19 27 40
102 225 20 20 52 73 107" 5
xdotool key --window "$window" Escape
empty_tile="102 225 20 20 70 91 128"
expect_screen empty-board 6 "$empty_tile
420 845 20 20 52 73 107" 5

# The first drop is made twice: the Escape and the first press may fall in one frame, where the
# press still belongs to the closing tutorial; made again, it either lands or is refused by the
# taken tile. The pieces of seed 1 alternate so that no three equal dice ever touch.
while read -r row column dice; do
    drop "$row" "$column" "$dice"
    if [ "$row $column" = "0 3" ]; then
        # The first row is full: its first tile shows a die, no longer the empty tile.
        expect_screen first-row 6 "!$empty_tile" 5
    fi
done <<'DROPS'
0 0 1
0 0 1
0 1 1
0 2 1
0 3 2
1 0 1
1 1 2
1 3 2
2 0 1
2 1 2
2 3 1
3 0 2
3 2 2
4 1 2
4 3 2
2 4 1
4 0 1
3 4 1
DROPS
wait_for_line "merge: game over at score" 10
keep_screen coins-earned  # the full board under the coins panel
wait_for_line "merge: result panel shown" 20
expect_screen result 6 "150 620 40 20 92 207 107" 5  # "Play again"

# The result's home button shows the game's menu: its "Play" button and the dice on top.
click_at 120 760  # Canvas/Result/HomeButton
expect_screen menu 6 "150 580 40 20 92 207 107
300 95 30 20 144 211 255" 5

# The back key on the menu returns to the hub that opened the game.
xdotool key --window "$window" Escape
wait_for_lines "scene loaded: MainScene" 2 10
expect_screen hub-again 6 "$hub_cards" 10

quit_app
echo "window test passed"
