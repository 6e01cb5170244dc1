#!/usr/bin/env bash
# What a screen reader hears of the example board's base-address switches,
# under a real X server with a window manager and through AT-SPI: the pop-up
# opens with the focus on the address list, Tab reaches switch 1, Right moves
# to switch 2, Space and a click flip a switch, each heard as the check box
# "switch N, LABEL" and its state.
#   x_dipswitch.sh SETTINGS LOCATE SOURCE_DIR DEMOBOARD DRIVER_DIR
set -u
source_dir=$3 demoboard=$4
. "$source_dir/tools/xsession.sh"
. "$source_dir/tests/xcommon.sh"

xsession_start 94 || fail "no X session"
# A private session bus; the accessibility bus starts on it when first asked for.
bus=$(dbus-daemon --session --fork --print-address=1 --print-pid=1) || fail "no session bus"
export DBUS_SESSION_BUS_ADDRESS=$(echo "$bus" | sed -n 1p)
bus_pid=$(echo "$bus" | sed -n 2p)
listener=
trap '[ -n "$listener" ] && kill "$listener" 2>/dev/null; cleanup; kill "$bus_pid" 2>/dev/null' EXIT

events="$work/events"
# heard PATTERN [SECONDS]: waits until an event line after the mark matches.
mark=0
heard() {
    local i
    for i in $(seq 1 $((${2:-10} * 10))); do
        tail -n +$((mark + 1)) "$events" | grep -q -- "$1" && return 0
        sleep 0.1
    done
    echo "events heard:" >&2
    cat "$events" "$work/listener.log" >&2
    return 1
}
set_mark() { mark=$(wc -l <"$events"); }

# The listener first: the program learns which events are listened to when
# it starts.
touch "$events"
/usr/bin/python3 "$source_dir/tests/x_atspi_listen.py" >"$events" 2>"$work/listener.log" &
listener=$!
heard '^READY$' 20 || fail "the AT-SPI listener did not start"

# The pointer away from the rings, so that no pop-up opens under it.
xdotool mousemove 1270 1010
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 start_app "$demoboard"
main=$(xsession_wait_window '^Setup$' 20) || fail "the main window did not appear"
xsession_wait_window '^Instructions for Settings utility$' 10 >/dev/null ||
    fail "the instructions window did not appear"
wmctrl -c 'Instructions for Settings utility'
wait_gone '^Instructions for Settings utility$' 5 || fail "the instructions window stayed"
xsession_wait_window '^AX-1608E Cards installed$' 10 >/dev/null &&
    wmctrl -c 'AX-1608E Cards installed'
wait_gone '^AX-1608E Cards installed$' 5 || fail "the installed-boards window stayed"

# Settings > Base Address, pressed through AT-SPI as a screen reader
# activates an entry (the menus from the keyboard are tst_demokeyboard's). The
# program registers on the accessibility bus a little after its window shows.
set_mark
for i in $(seq 1 100); do
    /usr/bin/python3 "$source_dir/tests/x_atspi_press.py" DemoBoard 'Base Address' \
        2>"$work/press.log" && break
    sleep 0.1
done
popup=$(xsession_wait_window '^Base Address$' 10) ||
    fail "Settings > Base Address opened no pop-up: $(cat "$work/press.log")"
heard '^focus:|combo box|300h|' || fail "the pop-up did not give the focus to the address list"
step "Settings > Base Address: the focus on the list, \"300h\""

set_mark
xdotool key Tab
heard "^focus:|check box|switch 1, A4|0|not checked$" || fail "Tab did not reach switch 1"
step "Tab: \"switch 1, A4\", check box, not checked"

set_mark
xdotool key Right
heard "^focus:|check box|switch 2, A5|0|not checked$" || fail "Right did not reach switch 2"
step "Right: \"switch 2, A5\""

set_mark
xdotool key space
heard "^object:state-changed:checked|check box|switch 2, A5|1|checked$" ||
    fail "Space did not turn switch 2 on"
step "Space: \"switch 2, A5\" checked"

# A click on switch 5's lever: the bank sits at 98, 20 (100 x 46) in the
# option group, at the top left of the pop-up's client area.
eval "$(geometry "$popup" p)"
set_mark
xdotool mousemove $((px + 98 + 90)) $((py + 20 + 15)) click 1
heard "^object:state-changed:checked|check box|switch 5, A8|0|not checked$" ||
    fail "a click did not turn switch 5 off"
step "a click: \"switch 5, A8\" not checked"

end_app "$main"
echo "1 passed, 0 failed"
