# Shared by the window tests (sourced): a private virtual display, the app started in it with its
# log in a file, waiting for log lines, finding the window, and quitting the app cleanly.
# A test script starts with:  source "$(dirname "$0")/window_session.sh"; in_virtual_display "$@"

# Starts the calling script again inside a private virtual display (once).
in_virtual_display() {
    if [ -z "${DISPLAY_READY:-}" ]; then
        rm -rf "$work"  # the script starts again and makes its own; exec skips the exit trap
        exec env DISPLAY_READY=1 xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" "$0" "$@"
    fi
}

# Leaks inside system libraries are not ours to fix (sanitizer builds only).
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$(dirname "${BASH_SOURCE[0]}")/lsan.supp"
# A virtual display has no graphics card: its OpenGL is Mesa's software rasteriser, which leaks a
# few bytes that LeakSanitizer reports after the driver was unloaded, where no suppression can
# name it. SDL's own software renderer, drawing straight into the X window, draws the same frame
# through the same window loop, and starts faster.
export SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0

work="$(mktemp -d)"
log="$work/stderr.log"
app_pid=""
cleanup() {
    if [ -n "$app_pid" ] && kill -0 "$app_pid" 2>/dev/null; then kill -KILL "$app_pid"; fi
    rm -rf "$work"
}
trap cleanup EXIT

# Waits up to $3 seconds for the log to hold $2 lines containing $1.
wait_for_lines() {
    local text="$1" count="$2" seconds="$3" i
    for ((i = 0; i < seconds * 20; i++)); do
        if [ "$(grep -cF "$text" "$log")" -ge "$count" ]; then return 0; fi
        if ! kill -0 "$app_pid" 2>/dev/null; then break; fi
        sleep 0.05
    done
    echo "FAIL: fewer than $count lines '$text' in the app's log:" >&2
    cat "$log" >&2
    return 1
}

# Waits up to $2 seconds for a line containing $1 in the app's log.
wait_for_line() {
    wait_for_lines "$1" 1 "$2"
}

# Fails when the log holds more than $2 lines containing $1.
expect_at_most() {
    if [ "$(grep -cF "$1" "$log")" -gt "$2" ]; then
        echo "FAIL: more than $2 lines '$1' in the app's log:" >&2
        cat "$log" >&2
        return 1
    fi
}

# Starts the app with the given arguments and waits for its first frame; sets `window` to the
# X window's id.
start_app() {
    "$@" 2>"$log" &
    app_pid=$!
    wait_for_line "first frame drawn after" 20
    window="$(xdotool search --sync --onlyvisible --name '^Pebble Fort$' | head -n 1)"
}

# SIGTERM reaches the app as the window system's quit: it must end cleanly and at once.
quit_app() {
    local i status=0
    kill -TERM "$app_pid"
    for ((i = 0; i < 100; i++)); do
        kill -0 "$app_pid" 2>/dev/null || break
        sleep 0.05
    done
    if kill -0 "$app_pid" 2>/dev/null; then
        echo "FAIL: the app did not quit" >&2
        exit 1
    fi
    wait "$app_pid" || status=$?
    app_pid=""
    if [ "$status" != 0 ]; then
        echo "FAIL: the app exited with status $status" >&2
        cat "$log" >&2
        exit 1
    fi
}
