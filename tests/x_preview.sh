#!/usr/bin/env bash
# End to end for the live preview under a real X server with a window manager:
# F12 reaches the overlay, each save shows the window again where the user put
# it, and a broken save keeps the last good window.
#   x_preview.sh SETTINGS LOCATE SOURCE_DIR DEMOBOARD DRIVER_DIR PREVIEW
set -u
source_dir=$3 preview=$6
. "$source_dir/tools/xsession.sh"
. "$source_dir/tests/xcommon.sh"

xsession_start 93 || fail "no X session"
board="$work/board"
mkdir -p "$board"
cp "$source_dir/assets/board.jpg" "$board/board.jpg"
cat >"$board/preview.qrc" <<'QRC'
<RCC><qresource prefix="/preview"><file>board.jpg</file></qresource></RCC>
QRC
# design CAPTION [WIDTH_OF_THE_RING]
design() {
    cat >"$board/design.json.new" <<JSON
{"class": "TPreviewForm", "name": "PreviewForm",
 "properties": {"Caption": "$1", "Left": 40, "Top": 40, "ClientWidth": 560, "ClientHeight": 520},
 "components": [
  {"name": "BoardImage1", "class": "TBoardImage",
   "properties": {"Left": 10, "Top": 10, "Width": 517, "Height": 480, "AutoSize": false,
                  "Picture": ":/preview/board.jpg"}},
  {"name": "JumperRing", "class": "TBoardHighlight", "parent": "BoardImage1",
   "properties": {"Left": 100, "Top": 100, "Width": ${2:-30}, "Height": 20, "Title": "&Jumper",
                  "HighlightType": "htOptions", "Hint": "A ring."}}
 ]}
JSON
    # As an editor that keeps a backup saves: a new file renamed over the old.
    mv "$board/design.json.new" "$board/design.json"
}
# wait_log TEXT: until the preview printed TEXT, for at most ten seconds.
wait_log() {
    local i
    for i in $(seq 1 100); do
        grep -q "$1" "$work/app.log" && return 0
        sleep 0.1
    done
    return 1
}

design First
start_app "$preview" "$board/design.json"
main=$(xsession_wait_window '^First$' 20) || fail "the preview showed no window"
xdotool windowmove "$main" 300 200
for i in $(seq 1 50); do
    eval "$(geometry "$main" m)"
    [ "$mx" -ne 40 ] && break
    sleep 0.1
done
[ "$mx" -ne 40 ] || fail "the window manager did not move the window"
step "window up at $mx,$my"

xdotool windowactivate --sync "$main" key F12
wait_log "Overlay shown" || fail "F12 did not show the overlay"
step "F12 shows the overlay"

design Second 40
second=$(xsession_wait_window '^Second$' 10) || fail "the preview did not show the saved design"
eval "$(geometry "$second" s)"
[ "$sx,$sy" = "$mx,$my" ] || fail "the window moved from $mx,$my to $sx,$sy on reloading"
step "saved design shown at the same place"

echo '{"class": "TPreviewForm", "name": ' >"$board/design.json"
wait_log 'Not loaded' || fail "the broken design's message was not shown"
xsession_wait_window '^Second$' 1 >/dev/null || fail "the last good window went"
step "broken design: message, last good window kept"
stop_app
