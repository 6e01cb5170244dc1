# Shared by the end-to-end scripts: failure reports, steps, waiting for windows
# to go, and window geometry. Expects xsession.sh to be sourced first.
work=$(mktemp -d)
app=
cleanup() {
    [ -n "$app" ] && kill "$app" 2>/dev/null
    xsession_stop
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    local shot="${TMPDIR:-/tmp}/$(basename "$0" .sh)-failure.png"
    echo "FAIL: $*" >&2
    if [ -s "$work/app.log" ]; then
        echo "the program's output:" >&2
        tail -n 40 "$work/app.log" >&2
    fi
    import -window root "$shot" 2>/dev/null && echo "screenshot: $shot" >&2
    exit 1
}
step() { echo "ok: $*"; }

# Waits up to $2 seconds until no visible window matches $1.
wait_gone() {
    local i
    for i in $(seq 1 $(($2 * 10))); do
        xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 || return 0
        sleep 0.1
    done
    return 1
}

# Prints PREFIXx=… PREFIXy=… PREFIXw=… PREFIXh=… for the client area of window $1.
geometry() {
    xwininfo -id "$1" | awk -F: -v p="$2" '
        /Absolute upper-left X/ {print p "x=" $2+0}
        /Absolute upper-left Y/ {print p "y=" $2+0}
        /^  Width/ {print p "w=" $2+0}
        /^  Height/ {print p "h=" $2+0}'
}

# Ids of the program's visible pop-up menus: override-redirect windows of a
# program's own class (the window type Qt gives a menu is not reliable: a menu
# shown a second time can come as a plain window).
popup_menus() {
    local w
    for w in $(xdotool search --onlyvisible --name '' 2>/dev/null); do
        xwininfo -id "$w" 2>/dev/null | grep -q 'Override Redirect State: yes' || continue
        xprop -id "$w" WM_CLASS 2>/dev/null | grep -q '= ' || continue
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
        xdotool key --window "$main" "alt+$menu_key"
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

# start_app PROGRAM [ARG…]: starts the program in the background; its output
# is kept for end_app and for a failure's report.
start_app() {
    "$@" >"$work/app.log" 2>&1 &
    app=$!
}

# end_app MAIN_WINDOW: closes the main window as its close box does. The
# program must then end by itself with status 0, and print no sanitizer report
# (a sanitizer build reports leaks only at a normal end).
end_app() {
    local status i
    kill -0 "$app" 2>/dev/null || fail "the program ended before its main window was closed"
    wmctrl -i -c "$1"
    for i in $(seq 1 300); do
        kill -0 "$app" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$app" 2>/dev/null && fail "the program did not end when its main window was closed"
    wait "$app"
    status=$?
    app=
    grep -E -q 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$work/app.log" &&
        fail "the program's run gave a sanitizer report"
    [ "$status" -eq 0 ] || fail "the program ended with status $status"
    step "closing the main window ended the program cleanly"
}
