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
