#!/usr/bin/env bash
# End to end: installs a build into a temporary prefix, starts the installed
# program on a virtual X display, types a target and presses Enter as a user
# would, checks the colour bands of the resistor pictures on a screenshot,
# then ends the program through its Exit menu entry and checks exit code 0.
#
# usage: e2e.sh <build-dir>
set -euo pipefail
build=${1:?usage: e2e.sh <build-dir>}
work=$(mktemp -d)
xvfb_pid=""
app_pid=""
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "e2e: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$work/prefix" >/dev/null
[ -x "$work/prefix/bin/ohmweave" ] || fail "ohmweave was not installed"

# A display of its own; Xvfb picks a free number and writes it to fd 3.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(head -n1 "$work/display")"
export LC_ALL=C LANG=C
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM

"$work/prefix/bin/ohmweave" &
app_pid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Ohmweave$' | head -n1) ||
    fail "the main window did not appear"
sleep 1  # let the first activation fill the target field

# The focus starts in the target field with its text selected: typing
# replaces it.
xdotool windowfocus --sync "$window"
xdotool type --delay 50 "125"
xdotool key Return

# The colour of one screen pixel as RRGGBB.
pixel() { convert "$work/shot.png" -format "%[hex:u.p{$1,$2}]" info: | cut -c1-6; }

# Waits for the pictures, then finds Image1 by its drawn content: the top-left
# corner of the area covered by body colour (0x41ACCF on screen) is the upper
# resistor body's pixel (25, 10) of Image1, whatever the fonts make of the menu
# bar's height.
origin=""
for _ in $(seq 30); do
    import -window root "$work/shot.png"
    origin=$(convert "$work/shot.png" txt:- | awk -F'[,: ]+' '/#41ACCF/ {
        if (minx == "" || $1 < minx) minx = $1; if (miny == "" || $2 < miny) miny = $2 }
        END { if (minx != "") print minx - 25, miny - 10 }')
    [ -n "$origin" ] && break
    sleep 0.5
done
[ -n "$origin" ] || fail "no resistor was drawn"
read -r ix iy <<<"$origin"
# Image2 lies 4 pixels right of and 174 below Image1 in the fixed layout.
jx=$((ix + 4))
jy=$((iy + 174))

failures=0
expect() {  # expect <what> <x> <y> <RRGGBB>
    local got
    got=$(pixel "$2" "$3")
    if [ "${got^^}" != "$4" ]; then
        echo "e2e: $1 at ($2, $3): expected $4, got $got" >&2
        failures=$((failures + 1))
    fi
}
brown=884444 red=D90000 green=40CF30 grey=808080 yellow=F0F000 violet=800080 gold=FFC848
body=41ACCF white=FFFFFF
# bands <what> <body x> <body y> <colour>...: the 4-band code's bands start
# 6, 20, 34 and 60 pixels right of the body and are 10 wide; row 20 of a
# body lies below their highlight strips.
bands() {
    local what=$1 x=$2 y=$3 offsets=(6 20 34 60) i=0
    shift 3
    for c in "$@"; do
        expect "$what band $((i + 1))" $((x + offsets[i] + 5)) $((y + 20)) "$c"
        i=$((i + 1))
    done
}
bands "150 ohm (Image1, upper)" $((ix + 25)) $((iy + 10)) $brown $green $brown $red
bands "820 ohm (Image1, lower)" $((ix + 25)) $((iy + 50)) $grey $red $brown $red
bands "4.7 ohm (Image2, left)" $((jx + 25)) $((jy + 10)) $yellow $violet $gold $red
bands "120 ohm (Image2, right)" $((jx + 140)) $((jy + 10)) $brown $red $brown $red
expect "body between bands" $((ix + 25 + 18)) $((iy + 30)) "$body"
expect "Image1 background" $((ix + 1)) $((iy + 1)) "$white"
expect "Image2 background" $((jx + 1)) $((jy + 1)) "$white"
if [ "$failures" -ne 0 ]; then
    cp "$work/shot.png" "$build/e2e-failure.png"
    fail "$failures pixel(s) differ; screenshot kept as $build/e2e-failure.png"
fi

# Exit through the menu: click the first menu of the bar (just above the
# client area, whose top is 235 pixels above Image1), then its only entry.
eval "$(xdotool getwindowgeometry --shell "$window")"
client_top=$((iy - 235))
xdotool mousemove $((X + 20)) $(((Y + client_top) / 2)) click 1
sleep 0.5
xdotool key Down Return
status=0
timeout 10 tail --pid="$app_pid" -f /dev/null || fail "the program did not end after Exit"
wait "$app_pid" || status=$?
app_pid=""
[ "$status" -eq 0 ] || fail "exit code $status, expected 0"
echo "e2e: bands, background and exit code as expected"
