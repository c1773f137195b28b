#!/usr/bin/env bash
# Plays the merge game in the real window with real X pointer and key events: from the launcher
# into the game, the back key closes the settings panel (and only then the game starts itself)
# and the tutorial, a game is played by dragging pieces onto the board until the board is full
# (the coins panel, then the result panel), the back key takes the result panel to the menu, and
# the back key on the menu leaves for the launcher.
# Usage: merge_game_back_key.sh PATH_TO_PEBBLEFORT   (needs xvfb-run and xdotool)
set -euo pipefail
source "$(dirname "$0")/window_session.sh"
source "$(dirname "$0")/board_drags.sh"
in_virtual_display "$@"

# Seed 1 deals the pieces the drops below were chosen for (one 540 x 960 headless run of the same
# path): no three equal dice ever touch, so 17 drops fill the board and end the game.
start_app "$1" --scene Launcher --window 540x960 --prefs :memory: --seed 1
wait_for_line "scene loaded: Launcher" 1
xdotool windowfocus --sync "$window"

# Where the layout puts things at 540 x 960, in window pixels from the top-left corner (the
# headless `locate` and `dump` of the same scenes give them with y upwards from the bottom).
click_at() {
    xdotool mousemove --window "$window" "$1" "$2"
    sleep 0.05
    xdotool click 1
}
click_at 270 330  # the launcher's MergeDiceButton
wait_for_line "scene loaded: Game" 10

# The settings panel opened before the automatic start holds the game back until it closes.
sleep 0.3
click_at 270 740  # Canvas/MainMenu/SettingsButton
wait_for_line "merge: the automatic start waits for the open panel to close" 10
expect_at_most "merge: game 1 started" 0
xdotool key --window "$window" Escape
wait_for_line "merge: game 1 started" 10

# The first game opens the tutorial over the board; the back key closes it, or no drop below
# would reach the board.
sleep 0.3
xdotool key --window "$window" Escape
sleep 0.3

# The first drop is made twice: the game's first frames may be slow enough that the Escape and
# the first press fall in one frame, where the press still belongs to the closing tutorial. Made
# again, it puts the first die on its tile if the first try missed, and otherwise offers the next
# single die to that tile, now taken, which the game refuses.
# row column dice
while read -r row column dice; do
    drop "$row" "$column" "$dice"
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
wait_for_line "merge: result panel shown" 20

# The back key takes the result panel to the menu, not out of the game ...
xdotool key --window "$window" Escape
sleep 1
expect_at_most "scene loaded: Launcher" 1
# ... and on the menu it returns to the launcher.
xdotool key --window "$window" Escape
wait_for_lines "scene loaded: Launcher" 2 10

quit_app
echo "window test passed"
