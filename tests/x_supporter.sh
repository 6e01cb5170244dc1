#!/usr/bin/env bash
# End to end under a real X server with a window manager: the instructions window
# opens by itself shortly after start, centred over the main window and scaled to
# the screen; Enter starts the tour; the Help menu shows both help windows and
# Close hides the support window.
#   x_supporter.sh SETTINGS LOCATE SOURCE_DIR
set -u
settings=$1 source_dir=$3
. "$source_dir/tools/xsession.sh"
. "$source_dir/tests/xcommon.sh"

xsession_start 95 || fail "no X session"
start_app "$settings"
main=$(xsession_wait_window '^Setup$' 20) || fail "the main window \"Setup\" did not appear"
step "main window $main"

help=$(xsession_wait_window '^Instructions for Settings utility$' 10) ||
    fail "the instructions window did not open by itself"
step "the instructions window opened by itself"

# Scaled by f = min(1024 / 450, 1280 / 800) = 1.6 on this 1280 x 1024 screen: the
# client area of 305 x 138 becomes 488 x 221.
eval "$(geometry "$help" h)"
[ "$hw" -eq 488 ] && [ "$hh" -eq 221 ] || fail "instructions client area ${hw}x$hh, expected 488x221"
step "client area ${hw}x$hh"

# Centred over the main window by the frames, to within a pixel.
centred_over "$help" "$main" ||
    fail "instructions off centre by $((dx / 2)),$((dy / 2)) px (frame $l,$t-$r,$b, main $ml,$mt-$mr,$mb)"
step "centred over the main window ($dx/2, $dy/2 px)"

xdotool windowactivate --sync "$help" 2>/dev/null || xdotool windowfocus "$help"
wait_active "$help" 5 || fail "the instructions window does not take the keyboard"
xdotool key Return
xsession_wait_window '^Buffer Enabling$' 5 >/dev/null || fail "Enter did not start the tour"
wait_gone '^Instructions for Settings utility$' 5 || fail "Enter did not hide the instructions window"
step "Enter started the tour"
wmctrl -c 'Buffer Enabling'
wait_gone '^Buffer Enabling$' 5 || fail "the tour's pop-up did not close"

menu_choose "$main" h o '^Instructions for Settings utility$' >/dev/null ||
    fail "Help > How to use this program did not show the instructions"
step "the Help menu shows the instructions"
wmctrl -c 'Instructions for Settings utility'
wait_gone '^Instructions for Settings utility$' 5 || fail "the instructions window did not close"

tech=$(menu_choose "$main" h t '^Technical Support$') || fail "Help > Technical Support showed nothing"
step "the Help menu shows the support window"
eval "$(geometry "$tech" t)"
# Close is centred at the bottom of the client area: 73 x 25, 0 from the bottom.
xdotool mousemove --sync $((tx + tw / 2)) $((ty + th - 12))
xdotool click 1
wait_gone '^Technical Support$' 5 || fail "Close did not hide the support window"
step "Close hid the support window"
end_app "$main"
echo "1 passed, 0 failed"
