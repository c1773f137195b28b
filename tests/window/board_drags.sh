# Shared by the merge-game and puzzle play-throughs (sourced after window_session.sh): drags made
# with real X pointer events on the 540 x 960 window, in window pixels from the top-left corner.

# The merge game: `drop ROW COLUMN DICE` drags the waiting piece onto its tiles.
# A drag starts on the piece at its home, goes up far enough to lift the piece above the finger
# (a tenth of the window's height, 96 pixels), then goes to the finger point under the target:
# the tile's centre for a single die, the middle of the two tiles for a pair (laid across).
tile_x() { echo $(((112909 + 78545 * $1 / 2) / 1000)); }  # $1: twice the column
tile_y() { echo $(((235636 + 78545 * $1) / 1000)); }      # $1: the row
drop() {
    local row="$1" column="$2" dice="$3"
    local x y
    x="$(tile_x $((2 * column + dice - 1)))"
    y=$(($(tile_y "$row") + 96))
    xdotool mousemove --window "$window" 270 698 mousedown 1
    sleep 0.05
    xdotool mousemove --window "$window" 270 640
    sleep 0.05
    xdotool mousemove --window "$window" 270 420
    sleep 0.1
    xdotool mousemove --window "$window" "$x" "$y"
    sleep 0.2
    xdotool mouseup 1
    sleep 0.4  # the dice settle and the next piece comes
}

# The puzzle: cell_x COLUMN and cell_y ROW are a board cell's centre; `slide ROW COLUMN
# left|right|up|down` drags the block whose top-left cell that is.
cell_x() { echo $((80 + 76 * $1)); }
cell_y() { echo $((260 + 76 * $1)); }
# A drag that starts on the block's top-left cell and goes on far past the block's free run:
# the block follows the held finger up to the first block in its way, and the release's speed
# throws it no further than that: each slide is a block's whole free run.
slide() {
    local x y to_x to_y
    x="$(cell_x "$2")"
    y="$(cell_y "$1")"
    to_x="$x" to_y="$y"
    case "$3" in
        left) to_x=5 ;;
        right) to_x=535 ;;
        up) to_y=5 ;;
        down) to_y=955 ;;
    esac
    xdotool mousemove --window "$window" "$x" "$y" mousedown 1
    sleep 0.05
    xdotool mousemove --window "$window" $(((x * 9 + to_x) / 10)) $(((y * 9 + to_y) / 10))
    sleep 0.05
    xdotool mousemove --window "$window" "$to_x" "$to_y"
    sleep 0.8
    xdotool mouseup 1
    sleep 0.35  # the block glides to its cell in 0.2 s
}
