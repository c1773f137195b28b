# Shared by the journeys (sourced after window_session.sh): what the window shows, read from
# screenshots of the X window taken with xwd, each step's kept as a file so that a failed run can
# be looked at (`xwud -in FILE`, or any viewer that reads XWD).
# A journey starts with:  use_screenshot_folder DIR   (emptied first)

shot_folder=""
shot_count=0
last_shot=""

use_screenshot_folder() {
    shot_folder="$1"
    rm -rf "$shot_folder"
    mkdir -p "$shot_folder"
}

# Keeps a screenshot of the window as NN-$1.xwd, for a step the log shows.
keep_screen() {
    capture_window
    shot_count=$((shot_count + 1))
    last_shot="$shot_folder/$(printf '%02d' "$shot_count")-$1.xwd"
    mv "$work/current.xwd" "$last_shot"
}

# Writes to $1 the app's settings file with the advertising switch of its built-in row set to $2
# and its settings and image server at $3; by default port 9 of this machine, where nothing
# answers, so the fetch fails at once and the built-in row is in force.
app_settings() {
    local shipped server="${3:-http://127.0.0.1:9/}"
    shipped="$(dirname "${BASH_SOURCE[0]}")/../../assets/settings.json"
    sed -e 's#"\(settings\|image\)Server": "[^"]*"#"\1Server": "'"$server"'"#' \
        -e "s#\"adsVisibility\": [0-9]*#\"adsVisibility\": $2#" \
        -e 's#"delayInAds": [0-9]*#"delayInAds": 0#' "$shipped" >"$1"
    if [ "$(grep -c "\"$server\"\\|\"adsVisibility\": $2\\|\"delayInAds\": 0" "$1")" != 4 ]; then
        echo "FAIL: $shipped no longer has the settings this test changes" >&2
        return 1
    fi
}

# Clicks at a point of the window, in window pixels from the top-left corner.
click_at() {
    xdotool mousemove --window "$window" "$1" "$2"
    sleep 0.05
    xdotool click 1
}

# Takes a screenshot of the window into $work/current.xwd.
capture_window() {
    xwd -silent -id "$window" -out "$work/current.xwd"
}

# Prints the mean colour "R G B" of the rectangle (x, y, w, h) of an XWD file (y down).
# XWD: a header of big-endian 32-bit fields, the colour map, then the rows of pixels.
region_colour() {
    local file="$1" x="$2" y="$3" w="$4" h="$5"
    local -a head
    read -r -a head <<<"$(od -An -v -tu1 -N100 "$file" | tr -s ' \n' '  ')"
    field() {
        local at=$(($1 * 4))
        echo $(((head[at] << 24) | (head[at + 1] << 16) | (head[at + 2] << 8) | head[at + 3]))
    }
    local header width height order bits line colours
    header="$(field 0)" width="$(field 4)" height="$(field 5)" order="$(field 7)"
    bits="$(field 11)" line="$(field 12)" colours="$(field 19)"
    if [ "$bits" != 32 ] || ((x < 0 || y < 0 || x + w > width || y + h > height)); then
        echo "FAIL: cannot read ${w}x${h} at ($x, $y) of a ${width}x${height} picture of" \
            "$bits bits a pixel" >&2
        return 1
    fi
    local start=$((header + colours * 12)) row
    for ((row = y; row < y + h; row++)); do
        od -An -v -tu1 -w4 -j $((start + row * line + x * 4)) -N $((w * 4)) "$file"
    done | awk -v msb="$order" '
        # Least significant byte first: blue, green, red, unused.
        { if (msb == 1) { r += $2; g += $3; b += $4 } else { r += $3; g += $2; b += $1 } n++ }
        END { printf "%d %d %d\n", r / n + 0.5, g / n + 0.5, b / n + 0.5 }'
}

# Whether the colour "R G B" ($1) is within $3 of the expected "R G B" ($2) in every channel.
colour_near() {
    local -a seen want
    read -r -a seen <<<"$1"
    read -r -a want <<<"$2"
    local i d
    for i in 0 1 2; do
        d=$((seen[i] - want[i]))
        if ((d < -$3 || d > $3)); then return 1; fi
    done
}

# Waits up to $4 seconds until every region of the list $3 shows its colour, then keeps the
# screenshot as NN-$1.xwd. A region is a line "x y w h R G B [tolerance]" in window pixels from
# the top-left corner: the mean colour of the rectangle is within the tolerance (else $2) of
# R G B in every channel. A line that starts with "!" names a colour that must not be shown.
expect_screen() {
    local step="$1" tolerance="$2" regions="$3" seconds="$4" i
    local reasons=""
    for ((i = 0; i < seconds * 5 + 1; i++)); do
        capture_window
        reasons="$(screen_mismatches "$tolerance" "$regions")" || return 1
        if [ -z "$reasons" ]; then break; fi
        sleep 0.2
    done
    shot_count=$((shot_count + 1))
    last_shot="$shot_folder/$(printf '%02d' "$shot_count")-$step.xwd"
    mv "$work/current.xwd" "$last_shot"
    if [ -n "$reasons" ]; then
        echo "FAIL: step '$step' (kept as $last_shot):" >&2
        echo "$reasons" >&2
        echo "the app's log:" >&2
        cat "$log" >&2
        return 1
    fi
}

# The regions of $2 that do not show their colour in $work/current.xwd, one line each.
screen_mismatches() {
    local x y w h r g b tolerance seen negate
    while read -r x y w h r g b tolerance; do
        [ -n "$x" ] || continue
        tolerance="${tolerance:-$1}"
        negate=""
        if [ "${x:0:1}" = "!" ]; then negate=1 x="${x:1}"; fi
        seen="$(region_colour "$work/current.xwd" "$x" "$y" "$w" "$h")" || return 1
        if colour_near "$seen" "$r $g $b" "$tolerance"; then
            if [ -n "$negate" ]; then echo "  ${w}x${h} at ($x, $y) still shows $r $g $b"; fi
        elif [ -z "$negate" ]; then
            echo "  ${w}x${h} at ($x, $y) shows $seen, not $r $g $b"
        fi
    done <<<"$2"
}
