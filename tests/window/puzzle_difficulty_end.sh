#!/usr/bin/env bash
# Plays the puzzle's last Medium level to its end in the real window with real X pointer and key
# events: from the puzzle's home to Medium, on to its last level with the Next button, every
# block slid by a drag, then "LEVEL CLEAR", the difficulty-complete pop-up, and the back key
# goes home (build index 0, the start scene).
# Usage: puzzle_difficulty_end.sh PATH_TO_PEBBLEFORT   (needs xvfb-run and xdotool)
set -euo pipefail
source "$(dirname "$0")/window_session.sh"
source "$(dirname "$0")/board_drags.sh"
in_virtual_display "$@"

start_app "$1" --scene PuzzleHome --window 540x960 --prefs :memory:
wait_for_line "scene loaded: PuzzleHome" 1
xdotool windowfocus --sync "$window"

# Where the layout puts things at 540 x 960, in window pixels from the top-left corner (the
# headless `locate` and `dump` of the same scenes give them with y upwards from the bottom).
click_at() {
    xdotool mousemove --window "$window" "$1" "$2"
    sleep 0.05
    xdotool click 1
}
click_at 270 510  # Medium
wait_for_line "puzzle: Medium level 1" 10
click_at 430 755  # Next
wait_for_line "puzzle: Medium level 2" 5
click_at 430 755
wait_for_line "puzzle: Medium level 3" 5

# The board's cells are 76 pixels; the top-left one has its centre at (80, 260).
# The shortest solution of Medium 3 (`pebblefort solve --levels` finds 22 moves too), each move a
# block's whole free run: the top-left cell's row and column before the move, and the direction.
while read -r row column direction; do
    slide "$row" "$column" "$direction"
done <<'MOVES'
0 5 down
2 4 down
0 4 down
0 1 right
1 2 up
2 0 right
3 1 up
3 2 left
4 3 up
5 4 left
3 5 down
3 4 down
3 3 down
3 1 right
4 3 up
5 0 right
0 1 down
2 2 left
0 2 down
0 3 left
1 4 up
2 0 right
MOVES
wait_for_line "LEVEL CLEAR" 5
wait_for_line "puzzle: Medium complete" 10

# The back key on the pop-up goes home.
xdotool key --window "$window" Escape
wait_for_line "scene loaded: Start" 10

quit_app
echo "window test passed"
