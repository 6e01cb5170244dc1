#!/usr/bin/env bash
# End to end on a Wayland desktop: Weston's headless backend with Xwayland.
# - The user chose no platform and an X server is reachable: the program runs
#   through Xwayland (X11), its windows are X windows, the tour opens "Buffer
#   Enabling" there, and the program asks for that window's place itself.
# - The user chose Wayland: the program is a Wayland client, not an X one.
# - No X server is reachable: it falls back to Wayland.
# Weston's debug stream tells which kind of client each window is.
#   x_wayland.sh SETTINGS LOCATE SOURCE_DIR
set -u
settings=$1 source_dir=$3
. "$source_dir/tools/xsession.sh"
. "$source_dir/tests/xcommon.sh"

runtime=$(mktemp -d)
chmod 700 "$runtime"
socket=settings-test-$$
weston_pid=
stop_weston() {
    [ -n "$weston_pid" ] && kill "$weston_pid" 2>/dev/null
    rm -rf "$runtime"
    cleanup
}
trap stop_weston EXIT

export XDG_RUNTIME_DIR=$runtime XDG_SESSION_TYPE=wayland
unset QT_QPA_PLATFORM DISPLAY
weston --backend=headless-backend.so --xwayland --debug --socket="$socket" \
    --width=1280 --height=1024 --idle-time=0 >"$work/weston.log" 2>&1 &
weston_pid=$!
xdisplay=
for i in $(seq 1 100); do
    xdisplay=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$work/weston.log")
    [ -n "$xdisplay" ] && [ -S "$runtime/$socket" ] && break
    kill -0 "$weston_pid" 2>/dev/null || break
    sleep 0.1
done
[ -n "$xdisplay" ] || {
    cat "$work/weston.log" >&2
    fail "Weston with Xwayland did not start"
}
export WAYLAND_DISPLAY=$socket
step "Weston on $socket, Xwayland on $xdisplay"

# Prints the Wayland top-level windows of process $1 that Weston shows.
wayland_toplevels() {
    timeout 5 weston-debug scene-graph 2>/dev/null |
        sed -n "s/.*role xdg_toplevel, PID $1,.*top-level window '\([^']*\)'.*/\1/p"
}
# Waits up to $3 seconds for process $1 to show a Wayland top-level titled $2.
wait_wayland_window() {
    local i
    for i in $(seq 1 $(($3 * 2))); do
        wayland_toplevels "$1" | grep -qx "$2" && return 0
        kill -0 "$1" 2>/dev/null || return 1
        sleep 0.5
    done
    return 1
}

# 1. No choice, X server reachable: X11.
DISPLAY=$xdisplay start_app "$settings"
export DISPLAY=$xdisplay
main=$(xsession_wait_window '^Setup$' 20) || fail "no \"Setup\" window on Xwayland: the program did not choose X11"
[ "$(xdotool getwindowpid "$main")" = "$app" ] || fail "the \"Setup\" X window is not the program's"
[ -z "$(wayland_toplevels "$app")" ] || fail "the program also shows Wayland windows of its own"
step "no platform chosen: X11 through Xwayland"

# Weston activates no window without input; focus the main window as a click would.
xdotool windowfocus "$main"
help=$(xsession_wait_window '^Instructions for Settings utility$' 10) ||
    fail "the instructions window did not open"
xdotool key --window "$help" Escape
popup=$(xsession_wait_window '^Buffer Enabling$' 5) || fail "Esc did not start the tour"
# The program places the window itself, as it does under any X window manager.
xprop -id "$popup" WM_NORMAL_HINTS | grep -q 'user specified location' ||
    fail "the pop-up does not ask for its place"
step "the tour opened \"Buffer Enabling\" on Xwayland at a place of the program's"
stop_app
unset DISPLAY

# 2. The user's choice wins, although an X server is reachable.
DISPLAY=$xdisplay QT_QPA_PLATFORM=wayland start_app "$settings"
wait_wayland_window "$app" Setup 20 || fail "with QT_QPA_PLATFORM=wayland the program showed no Wayland window"
DISPLAY=$xdisplay xdotool search --onlyvisible --name '^Setup$' >/dev/null 2>&1 &&
    fail "with QT_QPA_PLATFORM=wayland the program showed an X window"
step "the user's choice of Wayland wins"
stop_app

# 3. No X server reachable: Wayland.
start_app "$settings"
wait_wayland_window "$app" Setup 20 || fail "without an X server the program showed no Wayland window"
step "no X server: Wayland"
stop_app
echo "1 passed, 0 failed"
