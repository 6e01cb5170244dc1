#!/usr/bin/env bash
# Regenerates the screenshots in docs/ from the real programs under Xvfb with a
# window manager: `make screenshots` (or tools/screenshots.sh BUILD_DIR).
#   docs/instructions.png        the instructions window as it opens at start
#   docs/instructions-rings.png  the same further down: the three colours of rings
#   docs/screenshot.png          the main window once the instructions are closed
#   docs/popup.png               the "Buffer Enabling" pop-up, pinned
#   docs/menu.png                the Settings menu dropped down, one entry checked
#   docs/support.png             the technical-support window
#   docs/panels/*.png            each option group on its own, before and after a choice
#   docs/demoboard.png           the example board with its yellow, blue and red rings
#   docs/demoboard-boards.png    its installed-boards window, three boards found
#   docs/demoboard-calibration.png  the channel list during a calibration pass
#   docs/demoboard-failure.png   the failure box when no board answers
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
. tools/xsession.sh
trap xsession_stop EXIT
xsession_start 91

fail() {
    echo "$*" >&2
    exit 1
}

# Writes the window with id $1, its frame included, to $2, with $3 pixels of
# what lies around it (none unless given).
shot_window() {
    local x y w h l r t b m=${3:-0}
    eval "$(xwininfo -id "$1" | awk -F: '/Absolute upper-left X/{print "x="$2+0}
        /Absolute upper-left Y/{print "y="$2+0} /^  Width/{print "w="$2+0}
        /^  Height/{print "h="$2+0}')"
    read -r l r t b < <(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
    import -window root -crop "$((w + l + r + 2 * m))x$((h + t + b + 2 * m))+$((x - l - m))+$((y - t - m))" \
        +repage "$2"
    echo "wrote $2"
}

quit() {
    kill "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
}

"$build/Settings" >/dev/null 2>&1 &
app=$!
main=$(xsession_wait_window '^Setup$' 15) || fail "the main window did not appear"
help=$(xsession_wait_window '^Instructions for Settings utility$' 10) || fail "no instructions"
sleep 1
shot_window "$help" docs/instructions.png
# Further down the text, the three colours of rings.
eval "$(xwininfo -id "$help" | awk -F: '/Absolute upper-left X/{print "hx="$2+0}
    /Absolute upper-left Y/{print "hy="$2+0}')"
xdotool mousemove $((hx + 240)) $((hy + 100))
for i in 1 2; do
    xdotool click 5
    sleep 0.1
done
sleep 0.5
shot_window "$help" docs/instructions-rings.png
wmctrl -c 'Instructions for Settings utility'
sleep 1.5 # let the window settle maximised and paint
import -window root docs/screenshot.png
echo "wrote docs/screenshot.png"

# Aim at the Buffer Enabling ring (270, 16, 18 x 33 on the photograph).
shot=$(mktemp --suffix=.png)
import -window root "$shot"
read -r ox oy < <("$build/tools/locate" "$shot" assets/board.jpg 400 300 16 16)
rm -f "$shot"
xdotool mousemove $((ox + 450)) $((oy + 400))
sleep 0.3
xdotool mousemove $((ox + 279)) $((oy + 32))
sleep 0.3
# A click on the ring pins its pop-up.
xdotool click 1
xsession_wait_window '^Buffer Enabling$' 5 >/dev/null || fail "no pop-up"
xdotool mousemove $((ox + 450)) $((oy + 400))
sleep 1
import -window root docs/popup.png
echo "wrote docs/popup.png"

xdotool key --window "$main" alt+s
sleep 1
import -window root docs/menu.png
echo "wrote docs/menu.png"
xdotool key Escape
sleep 0.3

tech=$(menu_choose "$main" h t '^Technical Support$') || fail "no support window"
sleep 0.5
shot_window "$tech" docs/support.png
quit "$app"

"$build/tools/panelshots" docs/panels | tail -n 1
echo "wrote docs/panels/"

# The example board, with a stand-in driver that reports three boards.
drivers="$build/tests/drivers/full"
LD_LIBRARY_PATH="$drivers" PELLDRV_TEST_CARDS=3 "$build/DemoBoard" >/dev/null 2>&1 &
app=$!
main=$(xsession_wait_window '^Setup$' 15) || fail "DemoBoard did not start"
pci=$(xsession_wait_window '^AX-1608E Cards installed$' 10) || fail "no installed-boards window"
xsession_wait_window '^Instructions for Settings utility$' 10 >/dev/null || fail "no instructions"
wmctrl -c 'Instructions for Settings utility'
sleep 1
shot_window "$pci" docs/demoboard-boards.png
wmctrl -c 'AX-1608E Cards installed'
sleep 1
import -window root docs/demoboard.png
echo "wrote docs/demoboard.png"

cal=$(menu_choose "$main" c c '^Calibrate Inputs$') || fail "no calibration pop-up"
eval "$(xwininfo -id "$cal" | awk -F: '/Absolute upper-left X/{print "cx="$2+0}
    /Absolute upper-left Y/{print "cy="$2+0}')"
xdotool mousemove $((cx + 191)) $((cy + 23)) click 1 # Start
sleep 1
xdotool mousemove $((cx + 80)) $((cy + 23)) click 1 # drop the channel list down
sleep 0.8
shot_window "$cal" docs/demoboard-calibration.png 12
xdotool key Escape
quit "$app"

# Without a driver no channel reads, and the first pass reports a total failure.
empty=$(mktemp -d)
LD_LIBRARY_PATH="$empty" "$build/DemoBoard" >/dev/null 2>&1 &
app=$!
main=$(xsession_wait_window '^Setup$' 15) || fail "DemoBoard did not start"
xsession_wait_window '^Instructions for Settings utility$' 10 >/dev/null || fail "no instructions"
wmctrl -c 'Instructions for Settings utility'
wmctrl -c 'AX-1608E Cards installed'
sleep 0.5
cal=$(menu_choose "$main" c c '^Calibrate Inputs$') || fail "no calibration pop-up"
eval "$(xwininfo -id "$cal" | awk -F: '/Absolute upper-left X/{print "cx="$2+0}
    /Absolute upper-left Y/{print "cy="$2+0}')"
xdotool mousemove $((cx + 191)) $((cy + 23)) click 1
box=$(xsession_wait_window '^Total A/D failure$' 5) || fail "no failure box"
sleep 0.5
shot_window "$box" docs/demoboard-failure.png
xdotool key Escape
quit "$app"
rmdir "$empty"
