#!/usr/bin/env bash
# End to end under a real X server with a window manager, driven by real pointer
# events: hovering the "Buffer Enabling" ring opens its pop-up, moving into the
# pop-up keeps it open after the pointer has left the ring, Done closes it, and
# the Settings menu entry opens it again.
#   x_popup.sh SETTINGS LOCATE SOURCE_DIR
set -u
settings=$1 locate=$2 source_dir=$3
. "$source_dir/tools/xsession.sh"
. "$source_dir/tests/xcommon.sh"

xsession_start 93 || fail "no X session"
start_app "$settings"
main=$(xsession_wait_window '^Setup$' 20) || fail "the main window \"Setup\" did not appear"
step "main window $main"

# The instructions window opens by itself over the board; Esc starts the tour,
# whose pop-up is closed again so the board is clear.
help=$(xsession_wait_window '^Instructions for Settings utility$' 10) ||
    fail "the instructions window did not open"
xdotool windowactivate --sync "$help" 2>/dev/null || xdotool windowfocus "$help"
wait_active "$help" 5 || fail "the instructions window does not have the keyboard"
xdotool key Escape
xsession_wait_window '^Buffer Enabling$' 5 >/dev/null || fail "Esc did not start the tour"
wmctrl -c 'Buffer Enabling'
wait_gone '^Buffer Enabling$' 5 || fail "the tour's pop-up did not close"
step "Esc in the instructions started the tour"

# Find the board photograph on the screen (a patch no ring covers), then aim at
# the Buffer Enabling ring: 270, 16, 18 x 33 on the picture.
origin=$(board_origin "$locate" "$work" "$source_dir") ||
    fail "the board photograph is not on the screen"
read -r ox oy <<<"$origin"
ring_x=$((ox + 270 + 9)) ring_y=$((oy + 16 + 16))
step "board at $ox,$oy; ring at $ring_x,$ring_y"

xdotool mousemove --sync $((ox + 450)) $((oy + 400))
xdotool mousemove "$ring_x" "$ring_y"
popup=$(xsession_wait_window '^Buffer Enabling$' 5) || fail "hovering the ring opened no \"Buffer Enabling\" window"
step "hover opened the pop-up $popup"

eval "$(geometry "$popup" p)"
# Move from the ring into the window, then wait: it must stay.
xdotool mousemove $((px + pw / 2)) $((py + 10))
sleep 1
xdotool search --onlyvisible --name '^Buffer Enabling$' >/dev/null || fail "the pop-up closed when the pointer moved into it"
step "the pop-up stays with the pointer inside it"

# Done sits at the bottom right: 58 x 25, 6 from the right, above the 19-pixel status bar.
xdotool mousemove --sync $((px + pw - 6 - 29)) $((py + ph - 19 - 13))
xdotool click 1
wait_gone '^Buffer Enabling$' 5 || fail "Done did not close the pop-up"
step "Done closed the pop-up"

# The Settings menu entry opens it again (Alt+S, then B for "&Buffer Enabling").
xdotool mousemove $((ox + 450)) $((oy + 400))
menu_choose "$main" s b '^Buffer Enabling$' >/dev/null || fail "the Settings menu entry did not open the pop-up"
step "the Settings menu entry opened it again"
end_app "$main"
echo "1 passed, 0 failed"
