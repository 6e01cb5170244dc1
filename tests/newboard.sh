#!/bin/bash
# The generator, run as a newcomer runs it: tools/newboard NAME PHOTO.jpg in a
# copy of the source tree makes a board whose design checks clean, whose CMake
# call configures, and whose form class compiles.
# Arguments: the source folder, build/tools/checkdesign, cmake.
set -eu
source_dir=$1
checkdesign=$2
cmake=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mkdir "$work/src"
tar -C "$source_dir" --exclude=./build --exclude=./.git --exclude='./build-*' -cf - . |
    tar -C "$work/src" -xf -
"$work/src/tools/newboard" TestBoard "$source_dir/assets/board.jpg"

board="$work/src/examples/TestBoard"
for file in TestBoardForm.json TTestBoardForm.h TTestBoardForm.cpp testboard.qrc board.jpg \
            CMakeLists.txt; do
    test -f "$board/$file" || { echo "newboard made no $file"; exit 1; }
done
grep -qx 'add_subdirectory(TestBoard)' "$work/src/examples/CMakeLists.txt" ||
    { echo "newboard did not add the board to examples/CMakeLists.txt"; exit 1; }

# Clean: exit status 0.
"$checkdesign" "$board/TestBoardForm.json"

# Every handler the design names is a public slot of the form class. (The
# checker here does not know the new form class; the board's own build does.)
python3 - "$board/TestBoardForm.json" "$board/TTestBoardForm.h" <<'PY'
import json, re, sys
design = json.load(open(sys.argv[1]))
slots = open(sys.argv[2]).read().split("public slots:")[1].split("private:")[0]
handlers = [v for c in [design] + design["components"]
            for k, v in c.get("properties", {}).items() if k.startswith("On")]
missing = [h for h in handlers if not re.search(r"\b%s\(QObject \*Sender\)" % h, slots)]
if missing:
    sys.exit("handlers the form class lacks: " + ", ".join(missing))
PY

"$cmake" -S "$work/src" -B "$work/build" >"$work/configure.log" ||
    { cat "$work/configure.log"; exit 1; }
# The form class against the components' headers; the rest is the project's own.
make -C "$work/build/examples/TestBoard" TTestBoardForm.cpp.o >"$work/compile.log" 2>&1 ||
    { cat "$work/compile.log"; exit 1; }
# A photograph the .qrc does not list stops the configuration and says so.
sed -i '/<file>board.jpg<\/file>/d' "$board/testboard.qrc"
if "$cmake" -S "$work/src" -B "$work/build" >"$work/configure.log" 2>&1; then
    echo "settings_add_board took a photograph the .qrc does not list"; exit 1
fi
grep -q 'testboard.qrc does not list board.jpg' "$work/configure.log" ||
    { cat "$work/configure.log"; exit 1; }
echo "newboard: the board checks clean, configures and compiles"
