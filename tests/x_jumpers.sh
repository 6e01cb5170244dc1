#!/usr/bin/env bash
# End to end through AT-SPI, as a screen reader meets the jumpers: the real
# program under Xvfb and openbox, on a private session bus, read and driven by
# tests/x_jumpers.py (see there for what it checks).
#   x_jumpers.sh SETTINGS LOCATE SOURCE_DIR
set -u
settings=$1 source_dir=$3
. "$source_dir/tools/xsession.sh"
. "$source_dir/tests/xcommon.sh"

bus_pid=
trap 'cleanup; [ -n "$bus_pid" ] && kill "$bus_pid" 2>/dev/null' EXIT

xsession_start 51 || fail "no X session"
# The accessibility bus is started on demand on the session bus, and ends with it.
bus=$(dbus-daemon --session --fork --print-address=1 --print-pid=1) || fail "no session bus"
export DBUS_SESSION_BUS_ADDRESS=$(sed -n 1p <<<"$bus")
bus_pid=$(sed -n 2p <<<"$bus")
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

start_app "$settings"
PYTHONPATH="$source_dir/tests" /usr/bin/python3 "$source_dir/tests/x_jumpers.py" ||
    fail "the check through AT-SPI failed"
main=$(xsession_wait_window '^Setup$' 5) || fail "the main window is gone"
end_app "$main"
