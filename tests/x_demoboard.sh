#!/usr/bin/env bash
# End to end for the example board under a real X server with a window manager:
# once with a stand-in driver reporting two boards on LD_LIBRARY_PATH, once with
# no driver. Both show the installed-boards window; calibration from the red
# ring's pop-up runs quietly with a board and reports a total failure without one.
#   x_demoboard.sh SETTINGS LOCATE SOURCE_DIR DEMOBOARD DRIVER_DIR
set -u
source_dir=$3 demoboard=$4 driver_dir=$5
. "$source_dir/tools/xsession.sh"
. "$source_dir/tests/xcommon.sh"

xsession_start 96 || fail "no X session"
empty="$work/empty"
mkdir -p "$empty"

# run LIBRARY_PATH EXPECT_FAILURE_BOX
run() {
    LD_LIBRARY_PATH=$1 PELLDRV_TEST_CARDS=2 start_app "$demoboard"
    local main pci help cal
    main=$(xsession_wait_window '^Setup$' 20) || fail "the main window did not appear"
    pci=$(xsession_wait_window '^AX-1608E Cards installed$' 10) ||
        fail "the installed-boards window did not appear"
    help=$(xsession_wait_window '^Instructions for Settings utility$' 10) ||
        fail "the instructions window did not appear"
    step "main window, installed boards and instructions"
    wmctrl -c 'Instructions for Settings utility'
    wmctrl -c 'AX-1608E Cards installed'
    wait_gone '^AX-1608E Cards installed$' 5 || fail "Close did not hide the installed-boards window"

    # Calibration > Calibrate Inputs opens the red ring's pop-up pinned.
    cal=$(menu_choose "$main" c c '^Calibrate Inputs$') || fail "the Calibration menu opened no pop-up"
    eval "$(geometry "$cal" c)"
    # Start sits at 160, 11 (62 x 25) in the panel at the top left of the window.
    xdotool mousemove --sync $((cx + 191)) $((cy + 23))
    xdotool click 1
    if [ "$2" = yes ]; then
        xsession_wait_window '^Total A/D failure$' 5 >/dev/null ||
            fail "without a board calibration did not report a total failure"
        step "no board: \"Total A/D failure\""
        xdotool key Escape
        wait_gone '^Total A/D failure$' 5 || fail "Esc did not answer the failure box"
    else
        sleep 1.5
        xdotool search --onlyvisible --name '^Total A/D failure$' >/dev/null 2>&1 &&
            fail "with a board calibration reported a total failure"
        step "with a board: passes run without failure"
    fi
    end_app "$main"
}

run "$driver_dir" no
run "$empty" yes
echo "1 passed, 0 failed"
