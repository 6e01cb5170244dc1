#!/usr/bin/env bash
# The keyboard path while a screen reader listens to every key, under openbox
# on a private session bus: tests/keystrokes.py registers the listeners a
# screen reader does, so every key reaches the program only after the
# accessibility registry has seen it, while menu shortcuts act at once.
#  - Alt+S then an entry's letter opens that entry's pop-up, active, on the
#    first press: after Done and with a ring focused. So do Alt alone, then
#    the menu's letter, then the entry's.
#  - Esc closes Technical Support after the tour ran again from Help.
#   x_keystrokes.sh SETTINGS LOCATE SOURCE_DIR
set -u
settings=$1 source_dir=$3
. "$source_dir/tools/xsession.sh"
. "$source_dir/tests/xcommon.sh"

bus_pid='' listener=''
stop_listening() {
    [ -n "$listener" ] && kill "$listener" 2>/dev/null && wait "$listener" 2>/dev/null
    listener=
}
trap 'stop_listening; cleanup; [ -n "$bus_pid" ] && kill "$bus_pid" 2>/dev/null' EXIT

xsession_start "${X_DISPLAY_FROM:-41}" || fail "no X session"
bus=$(dbus-daemon --session --fork --print-address=1 --print-pid=1) || fail "no session bus"
DBUS_SESSION_BUS_ADDRESS=$(sed -n 1p <<<"$bus")
export DBUS_SESSION_BUS_ADDRESS
bus_pid=$(sed -n 2p <<<"$bus")
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

/usr/bin/python3 "$source_dir/tests/keystrokes.py" >"$work/listener.log" 2>&1 &
listener=$!
for i in $(seq 1 100); do
    grep -q READY "$work/listener.log" && break
    kill -0 "$listener" 2>/dev/null || break
    sleep 0.1
done
grep -q READY "$work/listener.log" || fail "the keystroke listener did not start: $(cat "$work/listener.log")"
step "a keystroke listener is registered"

start_app "$settings"
main=$(xsession_wait_window '^Setup$' 20) || fail "the main window \"Setup\" did not appear"
help=$(xsession_wait_window '^Instructions for Settings utility$' 10) ||
    fail "the instructions window did not open"
wait_active "$help" 5 || fail "the instructions are not the active window"

# Enter on the instructions starts the tour.
xdotool key Return
popup=$(xsession_wait_window '^Buffer Enabling$' 5) || fail "Enter did not start the tour"
wait_active "$popup" 5 || fail "the tour's pop-up is not the active window"
step "the tour opened Buffer Enabling, active"

# Alt+MENU then ENTRY, typed as a person types them, with no wait between:
# the entry's window NAME must open, active.
alt_then() {
    xdotool key "alt+$1" "$2"
    popup=$(xsession_wait_window "$3" 5) ||
        fail "Alt+$1, $2 opened no \"$3\""
    wait_active "$popup" 5 || fail "\"$3\" opened from the menu is not the active window"
    step "Alt+$1, $2 opened \"$3\", active"
}

# Done from the keyboard gives the focus to the ring, in the main window.
xdotool key shift+Tab space
wait_gone '^Buffer Enabling$' 5 || fail "Done from the keyboard did not close the pop-up"
wait_active "$main" 5 || fail "after Done the main window is not active"
alt_then s i '^Interrupt Source$'
wmctrl -c 'Interrupt Source'
wait_gone '^Interrupt Source$' 5 || fail "the window manager's close did not close Interrupt Source"
wait_active "$main" 5 || fail "the main window is not active after Interrupt Source closed"
alt_then s t '^Timer Interrupt$'
xdotool key shift+Tab space
wait_gone '^Timer Interrupt$' 5 || fail "Done did not close Timer Interrupt"
wait_active "$main" 5 || fail "after Done the main window is not active"

# Alt alone takes the keyboard to the menu bar, and keeps it there once the
# listener has seen the key and Qt has handed it on; a menu's letter opens the
# menu there.
released() { grep -c '^released ' "$work/listener.log"; }
seen=$(released)
xdotool key alt
for i in $(seq 1 50); do
    [ "$(released)" -gt "$seen" ] && break
    sleep 0.1
done
[ "$(released)" -gt "$seen" ] || fail "the listener was not asked about Alt"
keyboard_on=$(PYTHONPATH="$source_dir/tests" /usr/bin/python3 -c '
import atspi
print(atspi.describe(atspi.focused(atspi.wait_for_application("Settings"))))')
[ "$keyboard_on" = 'menu item "File"' ] || fail "after Alt alone the keyboard is on $keyboard_on, not the menu bar"
xdotool key s d
popup=$(xsession_wait_window '^Digital Interrupt$' 5) || fail "Alt, S, D opened no \"Digital Interrupt\""
wait_active "$popup" 5 || fail "\"Digital Interrupt\" opened from the menu bar is not the active window"
step "Alt, S, D opened \"Digital Interrupt\", active"
xdotool key shift+Tab space
wait_gone '^Digital Interrupt$' 5 || fail "Done did not close Digital Interrupt"
wait_active "$main" 5 || fail "after Done the main window is not active"

# The tour from Help, then Esc on Technical Support.
alt_then h o '^Instructions for Settings utility$'
xdotool key Escape
popup=$(xsession_wait_window '^Buffer Enabling$' 5) || fail "Esc on the instructions did not start the tour"
wait_active "$popup" 5 || fail "the tour's pop-up is not the active window"
step "Esc on the instructions started the tour"
xdotool windowactivate --sync "$main" 2>/dev/null
wait_active "$main" 5 || fail "the main window did not become active"
alt_then h t '^Technical Support$'
xdotool key Escape
wait_gone '^Technical Support$' 5 || fail "Esc did not close Technical Support after the tour"
step "Esc closed Technical Support after the tour"

wait_active "$main" 5 || fail "the main window is not active after Technical Support closed"
end_app "$main"
echo "1 passed, 0 failed"
