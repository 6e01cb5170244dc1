#!/usr/bin/env bash
# End to end under a real X server with a window manager, on an 800 x 600 screen
# where pop-ups are pulled back from the screen's edges: the whole window, frame
# included, must lie on the screen. "Buffer Enabling" (opened by the tour, the
# first pop-up, whose frame is unknown until it is shown) meets the right edge;
# "Interrupt Source" (opened from the Settings menu afterwards) the bottom edge.
#   x_popupedge.sh SETTINGS LOCATE SOURCE_DIR
set -u
settings=$1 source_dir=$3
. "$source_dir/tools/xsession.sh"
. "$source_dir/tests/xcommon.sh"

screen_w=800 screen_h=600
xsession_start 97 "${screen_w}x$screen_h" || fail "no X session"
start_app "$settings"
main=$(xsession_wait_window '^Setup$' 20) || fail "the main window \"Setup\" did not appear"
step "main window $main on a ${screen_w}x$screen_h screen"

# Waits until window $1's frame lies on the screen and touches the edge $2
# (right or bottom), where the window was pulled back to; fails otherwise.
expect_at_edge() {
    local window=$1 edge=$2 name=$3 left top right bottom i
    for i in $(seq 1 50); do
        read -r left top right bottom < <(outer_frame "$window")
        if [ "$left" -ge 0 ] && [ "$top" -ge 0 ] && [ "$right" -le "$screen_w" ] &&
            [ "$bottom" -le "$screen_h" ]; then
            case $edge in
            right) [ "$right" -eq "$screen_w" ] && break ;;
            bottom) [ "$bottom" -eq "$screen_h" ] && break ;;
            esac
        fi
        sleep 0.1
    done
    step "\"$name\" frame from $left,$top to $right,$bottom"
    [ "$left" -ge 0 ] && [ "$top" -ge 0 ] && [ "$right" -le "$screen_w" ] &&
        [ "$bottom" -le "$screen_h" ] || fail "\"$name\" overhangs the screen"
    case $edge in
    right) [ "$right" -eq "$screen_w" ] || fail "\"$name\" is not at the right edge" ;;
    bottom) [ "$bottom" -eq "$screen_h" ] || fail "\"$name\" is not at the bottom edge" ;;
    esac
}

# The instructions window opens by itself; Esc starts the tour, which opens
# "Buffer Enabling" pinned.
help=$(xsession_wait_window '^Instructions for Settings utility$' 10) ||
    fail "the instructions window did not open"
xdotool windowactivate --sync "$help" 2>/dev/null || xdotool windowfocus "$help"
wait_active "$help" 5 || fail "the instructions window does not have the keyboard"
xdotool key Escape
ben=$(xsession_wait_window '^Buffer Enabling$' 5) || fail "Esc did not start the tour"
expect_at_edge "$ben" right "Buffer Enabling"
wmctrl -c 'Buffer Enabling'
wait_gone '^Buffer Enabling$' 5 || fail "\"Buffer Enabling\" did not close"

# The Settings menu entry "&Interrupt Source": Alt+S, then I.
xdotool mousemove 20 $((screen_h - 20))
int=$(menu_choose "$main" s i '^Interrupt Source$') || fail "the menu did not open \"Interrupt Source\""
expect_at_edge "$int" bottom "Interrupt Source"
end_app "$main"
echo "1 passed, 0 failed"
