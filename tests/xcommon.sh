# Shared by the end-to-end scripts: failure reports, steps, waiting for windows
# to go, and window geometry. Expects xsession.sh to be sourced first.
work=$(mktemp -d)
app=
cleanup() {
    [ -n "$app" ] && kill "$app" 2>/dev/null
    xsession_stop
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    local shot="${TMPDIR:-/tmp}/$(basename "$0" .sh)-failure.png"
    echo "FAIL: $*" >&2
    if [ -s "$work/app.log" ]; then
        echo "the program's output:" >&2
        tail -n 40 "$work/app.log" >&2
    fi
    import -window root "$shot" 2>/dev/null && echo "screenshot: $shot" >&2
    exit 1
}
step() { echo "ok: $*"; }

# Waits up to $2 seconds until no visible window matches $1.
wait_gone() {
    local i
    for i in $(seq 1 $(($2 * 10))); do
        xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 || return 0
        sleep 0.1
    done
    return 1
}

# Prints PREFIXx=… PREFIXy=… PREFIXw=… PREFIXh=… for the client area of window $1.
geometry() {
    local i now last=
    # A window manager may still move a window it has just mapped (and a
    # pop-up moves itself once its frame is known): wait for two equal reads.
    for i in $(seq 1 30); do
        now=$(xwininfo -id "$1" | awk -F: -v p="$2" '
            /Absolute upper-left X/ {print p "x=" $2+0}
            /Absolute upper-left Y/ {print p "y=" $2+0}
            /^  Width/ {print p "w=" $2+0}
            /^  Height/ {print p "h=" $2+0}')
        [ -n "$now" ] && [ "$now" = "$last" ] && break
        last=$now
        sleep 0.1
    done
    echo "$now"
}

# start_app PROGRAM [ARG…]: starts the program in the background; its output
# is kept for end_app and for a failure's report.
start_app() {
    "$@" >"$work/app.log" 2>&1 &
    app=$!
}

# stop_app: ends the program started by start_app, as a kill does.
stop_app() {
    kill "$app" 2>/dev/null
    wait "$app" 2>/dev/null
    app=
}

# end_app MAIN_WINDOW: closes the main window as its close box does. The
# program must then end by itself with status 0, and print no sanitizer report
# (a sanitizer build reports leaks only at a normal end).
end_app() {
    local status i
    kill -0 "$app" 2>/dev/null || fail "the program ended before its main window was closed"
    wmctrl -i -c "$1"
    for i in $(seq 1 300); do
        kill -0 "$app" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$app" 2>/dev/null && fail "the program did not end when its main window was closed"
    wait "$app"
    status=$?
    app=
    grep -E -q 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$work/app.log" &&
        fail "the program's run gave a sanitizer report"
    [ "$status" -eq 0 ] || fail "the program ended with status $status"
    step "closing the main window ended the program cleanly"
}

# Prints "left top right bottom" of window $1's outer frame, right and bottom
# exclusive.
outer_frame() {
    local cx cy cw ch l r t b
    eval "$(geometry "$1" c)"
    read -r l r t b < <(xprop -id "$1" _NET_FRAME_EXTENTS | grep = | sed "s/.*= //; s/,//g")
    echo "$((cx - ${l:-0})) $((cy - ${t:-0})) $((cx + cw + ${r:-0})) $((cy + ch + ${b:-0}))"
}

# centred_over WINDOW OVER: waits up to three seconds until WINDOW's frame is
# centred over OVER's frame to within a pixel. Sets dx and dy to twice the
# offset of the centres, and l t r b and ml mt mr mb to the two frames.
centred_over() {
    local i
    for i in $(seq 1 30); do
        read -r l t r b < <(outer_frame "$1")
        read -r ml mt mr mb < <(outer_frame "$2")
        dx=$(((l + r) - (ml + mr))) dy=$(((t + b) - (mt + mb)))
        [ "${dx#-}" -le 2 ] && [ "${dy#-}" -le 2 ] && return 0
        sleep 0.1
    done
    return 1
}

# Waits up to $2 seconds until window $1 is the active window and has the
# keyboard. A window manager can name the window active while the keyboard
# still follows the pointer for a moment, and a key pressed then goes astray.
wait_active() {
    local i
    for i in $(seq 1 $(($2 * 10))); do
        [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ] &&
            [ "$(xdotool getwindowfocus -f 2>/dev/null)" = "$1" ] && return 0
        sleep 0.1
    done
    return 1
}

# Prints the window ids of the root's stacking list, bottom first.
stacking() {
    xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g' |
        xargs -n1 printf '%d\n' 2>/dev/null
}

# board_origin LOCATE WORK SOURCE_DIR: prints "x y", where the VX-7310 photograph
# lies on the screen, found by a patch of it no ring or pop-up covers; fails when
# it has not shown within ten seconds.
board_origin() {
    local locate=$1 work=$2 source_dir=$3 i
    for i in $(seq 1 50); do
        import -window root "$work/shot.png" 2>/dev/null
        "$locate" "$work/shot.png" "$source_dir/assets/board.jpg" 400 300 16 16 2>/dev/null && return 0
        sleep 0.2
    done
    return 1
}
