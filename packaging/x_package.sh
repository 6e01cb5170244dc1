#!/usr/bin/env bash
# Unpacks the Debian package (built by the package_build test) into a scratch
# root with dpkg -x, checks what it holds, reads its manual pages with man and
# starts both installed programs under Xvfb until their main windows show, with
# nothing from the build tree on the library path.
#   x_package.sh PACKAGE_DIR SOURCE_DIR
set -u
package_dir=$1 source_dir=$2
. "$source_dir/tools/xsession.sh"
. "$source_dir/tests/xcommon.sh"

id=com.brenmar.VX7310Settings
debs=("$package_dir"/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no single .deb: ${debs[*]}"
deb=${debs[0]}
step "unpacking $(basename "$deb")"

depends=$(dpkg-deb -f "$deb" Depends)
names=$(sed 's/ ([^)]*)//g; s/, /\n/g' <<<"$depends")
for lib in libqt6core6 libqt6gui6 libqt6widgets6 libc6 libstdc++6; do
    grep -qxF "$lib" <<<"$names" || fail "Depends lacks $lib: $depends"
done
step "Depends: $depends"

root=$work/root
dpkg -x "$deb" "$root" || fail "dpkg -x failed"
expected="usr/bin/ax1608-demoboard
usr/bin/vx7310-settings
usr/share/applications/$id.desktop
usr/share/doc/vx7310-settings/changelog.Debian.gz
usr/share/doc/vx7310-settings/copyright
usr/share/man/man1/ax1608-demoboard.1.gz
usr/share/man/man1/vx7310-settings.1.gz"
for size in 16 24 32 48 64 128 256; do
    expected+=$'\n'"usr/share/icons/hicolor/${size}x${size}/apps/$id.png"
done
expected+=$'\n'"usr/share/icons/hicolor/scalable/apps/$id.svg
usr/share/lintian/overrides/vx7310-settings
usr/share/metainfo/$id.metainfo.xml"
actual=$(cd "$root" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort)
expected=$(LC_ALL=C sort <<<"$expected")
[ "$actual" = "$expected" ] || fail "the package holds other files than expected:
$(diff <(echo "$expected") <(echo "$actual"))"
step "the package holds exactly the expected files"

for program in vx7310-settings ax1608-demoboard; do
    bin=$root/usr/bin/$program
    [ -x "$bin" ] || fail "$program is not executable"
    readelf -S "$bin" | grep -Eq '\.(symtab|debug_info)' && fail "$program is not stripped"
    readelf -d "$bin" | grep -Eq 'R(UN)?PATH' && fail "$program carries a library search path"
done
for size in 16 24 32 48 64 128 256; do
    got=$(identify -format '%m %wx%h' "$root/usr/share/icons/hicolor/${size}x${size}/apps/$id.png")
    [ "$got" = "PNG ${size}x${size}" ] || fail "the ${size}x${size} icon is $got"
done
desktop=$root/usr/share/applications/$id.desktop
exec_line=$(sed -n 's/^Exec=//p' "$desktop")
[ -x "$root/usr/bin/${exec_line%% *}" ] || fail "the desktop entry starts \"$exec_line\", which the package lacks"
grep -qx "Icon=$id" "$desktop" || fail "the desktop entry names another icon"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$root/usr/share/metainfo/$id.metainfo.xml" ||
    fail "the metainfo file does not launch the desktop entry"
step "binaries stripped; icons, desktop entry and metainfo in place"

version=$(dpkg-deb -f "$deb" Version)
zcat "$root/usr/share/doc/vx7310-settings/changelog.Debian.gz" >"$work/changelog"
logged=$(dpkg-parsechangelog -l "$work/changelog" -S Version)
[ "$logged" = "$version" ] || fail "the package is $version, its changelog's latest entry $logged"
step "the changelog's latest entry is the package's version, $version"

# man finds each program's page in the unpacked tree as it would under /usr
# (a width no paragraph reaches: no word is broken).
for program in vx7310-settings ax1608-demoboard; do
    page=$(MANPATH=$root/usr/share/man MANWIDTH=1000 man -P cat 1 "$program" 2>"$work/man.err") ||
        fail "man shows no page for $program: $(cat "$work/man.err")"
    for section in NAME SYNOPSIS DESCRIPTION OPTIONS ENVIRONMENT FILES "REPORTING BUGS"; do
        grep -qx "$section" <<<"$page" || fail "the $program page lacks $section"
    done
    for word in "$program - " QT_QPA_PLATFORM LD_LIBRARY_PATH libPELLDRV.so "reads no command line" \
                "/usr/bin/$program" support@brenmar.example; do
        grep -qF -- "$word" <<<"$page" || fail "the $program page never says \"$word\""
    done
done
step "man shows both manual pages"

xsession_start 95 || fail "no X session"
cd "$work" # nothing found relative to the build tree
for program in vx7310-settings ax1608-demoboard; do
    env -u LD_LIBRARY_PATH "$root/usr/bin/$program" >"$work/$program.log" 2>&1 &
    app=$!
    wid=$(xsession_wait_window '^Setup$' 30) ||
        { cat "$work/$program.log"; fail "the installed $program showed no \"Setup\" window"; }
    [ "$(xdotool getwindowpid "$wid")" = "$app" ] || fail "the \"Setup\" window is not the installed $program's"
    step "the installed $program shows its main window $wid"
    stop_app
    wait_gone '^Setup$' 10 || fail "the $program window stayed after the program ended"
done
echo "1 passed, 0 failed"
