#!/usr/bin/env bash
# End to end under one real window manager (openbox, mutter, kwin or xfwm4) on
# its own X server and session bus: what a person meets with the mouse and the
# keyboard, measured with the window manager's own view of the windows.
#  - The main window opens maximised, and stays so.
#  - The instructions window is centred over the main window by its frame.
#  - A pop-up is a tool window with a close box only (KWin also offers
#    maximise on any window that can be resized), its caption uncut.
#  - A pop-up shown again by hovering its ring is the active window, as the
#    first time.
#  - Done gives the keyboard back to the ring, in the main window, which shows
#    it; Enter then opens the ring's pop-up again, and Alt+S opens the
#    Settings menu on the first press.
#  - The first Tab from start-up reaches the first ring and shows it.
#  - Esc closes Technical Support after the tour has run twice.
#  - A warning box at start-up stays in front of every window of the program
#    and has the keyboard, and the instructions wait for it.
#   x_desktop.sh WINDOW_MANAGER SETTINGS LOCATE SOURCE_DIR DEMOBOARD PARTIAL_DRIVER_DIR
set -u
wm=$1 settings=$2 locate=$3 source_dir=$4 demoboard=$5 partial_driver_dir=$6
. "$source_dir/tools/xsession.sh"
. "$source_dir/tests/xcommon.sh"

XSESSION_WM=$wm xsession_start "${X_DISPLAY_FROM:-101}" || fail "no X session with $wm"
step "$wm on $DISPLAY"
start_app "$settings"
main=$(xsession_wait_window '^Setup$' 20) || fail "the main window \"Setup\" did not appear"
help=$(xsession_wait_window '^Instructions for Settings utility$' 10) ||
    fail "the instructions window did not open"

centred_over "$help" "$main" ||
    fail "instructions off centre by $((dx / 2)),$((dy / 2)) px (frame $l,$t-$r,$b, main $ml,$mt-$mr,$mb)"
step "the instructions are centred over the main window ($dx/2, $dy/2 px)"

# Window $1, designed maximised, is so: its frame fills the work area. (It
# was not, often, when centring it by its frame for when it is restored moved
# it and so restored it.)
maximised() {
    local i
    for i in $(seq 1 30); do
        # The first desktop's work area; KWin names none: the whole desktop.
        read -r wx wy ww wh _ < <(xprop -root _NET_WORKAREA | grep '=' | sed 's/.*= //; s/,//g')
        if [ -z "${wh:-}" ]; then
            wx=0 wy=0
            read -r ww wh < <(xprop -root _NET_DESKTOP_GEOMETRY | sed 's/.*= //; s/,//g')
        fi
        read -r l t r b < <(outer_frame "$1")
        state=$(xprop -id "$1" _NET_WM_STATE)
        echo "$state" | grep -q _NET_WM_STATE_MAXIMIZED_VERT &&
            echo "$state" | grep -q _NET_WM_STATE_MAXIMIZED_HORZ &&
            [ "$l $t $r $b" = "$wx $wy $((wx + ww)) $((wy + wh))" ] && return 0
        sleep 0.1
    done
    return 1
}
maximised "$main" ||
    fail "the main window is not maximised: frame $l,$t-$r,$b, work area $wx,$wy ${ww}x$wh, state ${state#*= }"
step "the main window is maximised, its frame $l,$t-$r,$b"

# Enter on the instructions starts the tour: the pop-up opens active. The key
# goes as a person's would, to the window that has the keyboard: xdotool's
# --window sends the press through the X server while the window has the
# focus and the release straight to the window once it has lost it, which
# leaves the key down for the server, and the next press of it is dropped.
xdotool windowactivate --sync "$help" 2>/dev/null || xdotool windowfocus "$help"
wait_active "$help" 5 || fail "the instructions window does not take the keyboard"
xdotool key Return
popup=$(xsession_wait_window '^Buffer Enabling$' 5) || fail "Enter did not start the tour"
wait_active "$popup" 5 || fail "the tour's pop-up is not the active window"
step "the tour opened the pop-up, active"

actions=$(xprop -id "$popup" _NET_WM_ALLOWED_ACTIONS)
echo "$actions" | grep -q _NET_WM_ACTION_CLOSE || fail "the pop-up cannot be closed: $actions"
echo "$actions" | grep -q _NET_WM_ACTION_MINIMIZE && fail "the pop-up can be minimised: $actions"
if [ "$wm" != kwin ]; then
    echo "$actions" | grep -q _NET_WM_ACTION_MAXIMIZE && fail "the pop-up can be maximised: $actions"
fi
step "the pop-up's window actions: ${actions#*= }"

# Where the Buffer Enabling ring is: the board photograph found on the
# screen (a patch no ring or pop-up covers), and the ring at 270, 16 on it.
origin=$(board_origin "$locate" "$work" "$source_dir") ||
    fail "the board photograph is not on the screen"
read -r ox oy <<<"$origin"
ring_x=$((ox + 270 + 9)) ring_y=$((oy + 16 + 16))
away_x=$((ox + 450)) away_y=$((oy + 400))
# A ring shows the keyboard focus with a dotted square one pixel inside its
# bounds, black on white; the photograph there has neither colour. The
# ring's place on the board is given, by default the Buffer Enabling one.
ring_marked() {
    local px
    px=$(import -window root -crop "1x1+$((ox + ${1:-270} + 1))+$((oy + ${2:-16} + 1))" txt:- 2>/dev/null |
        tail -n 1 | grep -o '#[0-9A-F]\{6\}')
    [ "$px" = "#000000" ] || [ "$px" = "#FFFFFF" ]
}
wait_marked() {
    local i
    for i in $(seq 1 50); do
        ring_marked "$@" && return 0
        sleep 0.1
    done
    return 1
}

# Done from the keyboard: Shift+Tab from the list reaches it. The ring shows
# no focus before.
ring_marked && fail "the ring shows a focus before the keyboard reached it"
xdotool key shift+Tab space
wait_gone '^Buffer Enabling$' 5 || fail "Done from the keyboard did not close the pop-up"
wait_active "$main" 5 || fail "after Done the main window is not active"
wait_marked || fail "after Done the ring shows no focus"
step "Done gave the keyboard to the ring, in the main window"

# Enter right after Done opens the ring's pop-up again, pinned: it stays
# while the pointer crosses the ring, and Done closes it again.
xdotool key Return
popup=$(xsession_wait_window '^Buffer Enabling$' 5) || fail "Enter on the ring after Done opened no pop-up"
wait_active "$popup" 5 || fail "the pop-up opened by Enter on the ring is not the active window"
xdotool mousemove "$ring_x" "$ring_y" mousemove "$away_x" "$away_y"
xdotool key shift+Tab space
wait_gone '^Buffer Enabling$' 5 || fail "Done did not close the pop-up opened by Enter"
wait_active "$main" 5 || fail "after the second Done the main window is not active"
wait_marked || fail "after the second Done the ring shows no focus"
step "Enter after Done opened the pop-up again, and Done gave the keyboard back"

# Alt+S once: the menu must stay open for the entry's letter.
xdotool key alt+s
for i in $(seq 1 50); do
    [ -n "$(popup_menus)" ] && break
    sleep 0.1
done
[ -n "$(popup_menus)" ] || fail "Alt+S after Done opened no menu"
xdotool key i
popup=$(xsession_wait_window '^Interrupt Source$' 5) ||
    fail "Alt+S after Done: the menu did not stay open for its entry's letter"
wait_active "$popup" 5 || fail "the pop-up chosen from the menu is not the active window"
step "Alt+S, I after Done opened Interrupt Source"
wmctrl -c 'Interrupt Source'
wait_gone '^Interrupt Source$' 5 || fail "the window manager's close did not close the pop-up"

# Hovering a ring again after its pop-up closed shows the pop-up active.
for round in first second; do
    xdotool mousemove "$away_x" "$away_y"
    wait_gone '^Buffer Enabling$' 5 || fail "the pop-up did not close when the pointer left its ring"
    xdotool mousemove "$ring_x" "$ring_y"
    popup=$(xsession_wait_window '^Buffer Enabling$' 5) || fail "hovering the ring opened no pop-up"
    wait_active "$popup" 5 || fail "the pop-up shown by the $round hover is not the active window"
    step "the $round hover showed the pop-up active"
done
xdotool mousemove "$away_x" "$away_y"
wait_gone '^Buffer Enabling$' 5 || fail "the pop-up did not close when the pointer left its ring"

# After the tour has run again from the instructions, Esc still closes
# Technical Support.
help=$(menu_choose "$main" h o '^Instructions for Settings utility$') ||
    fail "Help > How to use this program showed nothing"
wait_active "$help" 5 || fail "the instructions shown from the menu are not active"
centred_over "$help" "$main" || fail "instructions shown again off centre by $((dx / 2)),$((dy / 2)) px"
xdotool key Escape
xsession_wait_window '^Buffer Enabling$' 5 >/dev/null || fail "Esc on the instructions did not start the tour"
tech=$(menu_choose "$main" h t '^Technical Support$') || fail "Help > Technical Support showed nothing"
wait_active "$tech" 5 || fail "Technical Support is not the active window"
xdotool key Escape
wait_gone '^Technical Support$' 5 || fail "Esc did not close Technical Support after the tour"
step "Esc closed Technical Support after the tour"
end_app "$main"

# From a fresh start, with the instructions closed by the window manager, the
# first Tab reaches the first ring of the Settings menu, Digital Interrupt at
# 196, 7, and shows it; no ring shows a focus before. Enter opens its pop-up.
start_app "$settings"
main=$(xsession_wait_window '^Setup$' 20) || fail "the main window did not appear again"
xsession_wait_window '^Instructions for Settings utility$' 10 >/dev/null ||
    fail "the instructions window did not open again"
maximised "$main" || fail "started again, the main window is not maximised: frame $l,$t-$r,$b"
wmctrl -c 'Instructions for Settings utility'
wait_gone '^Instructions for Settings utility$' 5 || fail "the window manager's close did not close the instructions"
wait_active "$main" 2 || xdotool windowactivate --sync "$main" 2>/dev/null
wait_active "$main" 5 || fail "the main window did not take the keyboard"
origin=$(board_origin "$locate" "$work" "$source_dir") || fail "the board photograph is not on the screen"
read -r ox oy <<<"$origin"
ring_marked 196 7 && fail "the first ring shows a focus before the keyboard reached it"
ring_marked && fail "the Buffer Enabling ring shows a focus before the keyboard reached it"
xdotool key Tab
wait_marked 196 7 || fail "the first Tab from start-up did not reach the first ring"
ring_marked && fail "the first Tab from start-up marked the Buffer Enabling ring as well"
xdotool key Return
popup=$(xsession_wait_window '^Digital Interrupt$' 5) || fail "Enter on the first ring opened no pop-up"
wait_active "$popup" 5 || fail "the pop-up opened by Enter on the first ring is not the active window"
step "the first Tab from start-up reached the first ring, and Enter opened its pop-up"
end_app "$main"

# A driver without one of its entry points: the warning comes first, in front
# of everything and with the keyboard; the instructions wait for it.
LD_LIBRARY_PATH=$partial_driver_dir start_app "$demoboard"
# The program's visible windows, by id.
program_windows() { xdotool search --onlyvisible --pid "$app" --name '' 2>/dev/null; }
warning=
for i in $(seq 1 200); do
    for w in $(program_windows); do
        xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q DIALOG && warning=$w
    done
    [ -n "$warning" ] && break
    sleep 0.1
done
[ -n "$warning" ] || fail "no warning box about the driver"
wait_active "$warning" 5 || fail "the warning box does not have the keyboard"
# The instructions are due 100 ms after start. While the box waits they must
# not open; for a second and a half the box must stay the top window of the
# program, and the active one.
for i in $(seq 1 15); do
    xdotool search --onlyvisible --name '^Instructions for Settings utility$' >/dev/null 2>&1 &&
        fail "the instructions opened while the warning box waits for an answer"
    top=$(stacking | grep -Fx -f <(program_windows) | tail -n 1)
    [ "$top" = "$warning" ] ||
        fail "the warning box is not the top window of the program (top: $(xdotool getwindowname "$top"))"
    [ "$(xdotool getactivewindow 2>/dev/null)" = "$warning" ] || fail "the warning box lost the keyboard"
    sleep 0.1
done
step "the warning box is in front and active, and the instructions wait"
# Answered from the keyboard, which the box has.
xdotool key Return
help=$(xsession_wait_window '^Instructions for Settings utility$' 10) ||
    fail "the instructions did not open once the warning was answered"
wait_active "$help" 5 || fail "the instructions opened after the warning are not active"
step "the instructions opened after the warning"
main=$(xdotool search --onlyvisible --pid "$app" --name '^Setup$' | head -n 1)
maximised "$main" ||
    fail "DemoBoard's main window is not maximised: frame $l,$t-$r,$b, work area $wx,$wy ${ww}x$wh, state ${state#*= }"
step "DemoBoard's main window is maximised as well"
end_app "$main"
echo "1 passed, 0 failed"
