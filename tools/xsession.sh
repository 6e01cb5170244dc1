# Shared by the screenshot tool and the end-to-end tests: a private X server
# with a window manager. Source it, then call xsession_start / xsession_stop.

# xsession_start [DISPLAY_NUMBER [WIDTHxHEIGHT]]: the screen is 1280x1024 unless given.
# The window manager is openbox unless XSESSION_WM names another: mutter, kwin
# or xfwm4. Those three talk over a session bus, so they get a private one,
# shared with the programs started in the session.
# Takes the first display from DISPLAY_NUMBER on that no other X server holds;
# when another server takes it first, or the window manager does not come up,
# it goes on to the next one.
xsession_start() {
    local display_num=${1:-91} size=${2:-1280x1024} try
    export QT_QPA_PLATFORM=xcb # a real window, even when the caller runs the rest offscreen
    export DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent
    export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
    for try in 1 2 3 4 5; do
        while [ -e "/tmp/.X${display_num}-lock" ] || [ -e "/tmp/.X11-unix/X${display_num}" ]; do
            display_num=$((display_num + 1))
        done
        export DISPLAY=":$display_num"
        xsession_try "$size" && return 0
        xsession_stop
        display_num=$((display_num + 1))
    done
    return 1
}

# Starts the window manager XSESSION_WM names on $DISPLAY.
xsession_wm() {
    case "${XSESSION_WM:-openbox}" in
    openbox) openbox --sm-disable >/dev/null 2>&1 & ;;
    mutter) mutter --x11 --replace --sm-disable >/dev/null 2>&1 & ;;
    kwin) kwin_x11 --replace >/dev/null 2>&1 & ;;
    xfwm4) xfwm4 --replace --sm-client-disable --compositor=off >/dev/null 2>&1 & ;;
    *)
        echo "unknown window manager ${XSESSION_WM}" >&2
        return 1
        ;;
    esac
    XSESSION_WM_PID=$!
}

# One try on $DISPLAY: Xvfb, then the window manager.
xsession_try() {
    local i stable=0
    Xvfb "$DISPLAY" -screen 0 "${1}x24" -nolisten tcp >/dev/null 2>&1 &
    XSESSION_XVFB=$!
    for i in $(seq 1 100); do
        xdpyinfo >/dev/null 2>&1 && break
        kill -0 "$XSESSION_XVFB" 2>/dev/null || break
        sleep 0.1
    done
    xdpyinfo >/dev/null 2>&1 || {
        echo "Xvfb did not start on $DISPLAY" >&2
        return 1
    }
    if [ "${XSESSION_WM:-openbox}" != openbox ]; then
        eval "$(dbus-daemon --session --fork --print-address=1 --print-pid=1 |
            { read -r a; read -r p; echo "DBUS_SESSION_BUS_ADDRESS='$a' XSESSION_DBUS=$p"; })"
        export DBUS_SESSION_BUS_ADDRESS
    fi
    xsession_wm || return 1
    # The window manager is ready once its check window has stayed set for a moment.
    for i in $(seq 1 200); do
        if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
            stable=$((stable + 1))
            [ "$stable" -ge 5 ] && return 0
        else
            stable=0
        fi
        sleep 0.1
    done
    echo "${XSESSION_WM:-openbox} did not start on $DISPLAY" >&2
    return 1
}

xsession_stop() {
    [ -n "${XSESSION_WM_PID:-}" ] && kill "$XSESSION_WM_PID" 2>/dev/null
    [ -n "${XSESSION_XVFB:-}" ] && kill "$XSESSION_XVFB" 2>/dev/null
    [ -n "${XSESSION_DBUS:-}" ] && kill "$XSESSION_DBUS" 2>/dev/null
    wait 2>/dev/null
    XSESSION_WM_PID= XSESSION_XVFB= XSESSION_DBUS=
    return 0
}

# Waits up to $2 seconds (default 10) for a visible window whose name matches $1
# and prints its id.
xsession_wait_window() {
    local name=$1 timeout=${2:-10} id i
    for i in $(seq 1 $((timeout * 10))); do
        id=$(xdotool search --onlyvisible --name "$name" 2>/dev/null | head -n 1)
        if [ -n "$id" ]; then
            echo "$id"
            return 0
        fi
        sleep 0.1
    done
    return 1
}

# Ids of the program's visible pop-up menus: override-redirect windows of a
# program's own class (the window type Qt gives a menu is not reliable: a menu
# shown a second time can come as a plain window).
popup_menus() {
    local w
    for w in $(xdotool search --onlyvisible --name '' 2>/dev/null); do
        xwininfo -id "$w" 2>/dev/null | grep -q 'Override Redirect State: yes' || continue
        # openbox keeps a 1x1 window of its own, with an empty class, mapped off screen.
        xprop -id "$w" WM_CLASS 2>/dev/null | grep -q '= "' || continue
        xprop -id "$w" WM_CLASS | grep -qi openbox || echo "$w"
    done
}

# menu_choose MAIN MENU_KEY ENTRY_KEY NAME: opens a menu of window MAIN by its
# mnemonic (Alt+MENU_KEY), waits until it shows, chooses the entry by its
# mnemonic and waits for a visible window whose name matches NAME; prints its id.
# A key pressed before the menu is up is lost, so it never races the menu, and a
# try that opened nothing is taken back with Esc and made again.
menu_choose() {
    local main=$1 menu_key=$2 entry_key=$3 name=$4 attempt i id
    for attempt in 1 2 3; do
        xdotool windowactivate --sync "$main" 2>/dev/null || xdotool windowfocus "$main"
        # Typed once the window has the keyboard, through XTEST: a key sent to
        # a window that has not can leave the key held down in the server.
        for i in $(seq 1 50); do
            [ "$(xdotool getwindowfocus -f 2>/dev/null)" = "$main" ] && break
            sleep 0.1
        done
        xdotool key "alt+$menu_key"
        for i in $(seq 1 50); do
            [ -n "$(popup_menus)" ] && break
            sleep 0.1
        done
        if [ -n "$(popup_menus)" ]; then
            xdotool key "$entry_key"
            id=$(xsession_wait_window "$name" 5) && {
                echo "$id"
                return 0
            }
        fi
        echo "menu_choose: try $attempt of Alt+$menu_key, $entry_key opened no \"$name\"" >&2
        for i in 1 2; do
            [ -n "$(popup_menus)" ] && xdotool key Escape
            sleep 0.2
        done
    done
    return 1
}
