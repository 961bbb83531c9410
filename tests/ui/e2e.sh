#!/usr/bin/env bash
# End to end: installs a build into a temporary prefix, starts the installed
# program on a virtual X display, types a target and presses Enter as a user
# would, checks the colour bands of the resistor pictures on a screenshot,
# then ends the program through its Exit menu entry and checks exit code 0.
#
# usage: e2e.sh <build-dir>
set -euo pipefail
build=${1:?usage: e2e.sh <build-dir>}
e2e_name=e2e
# shellcheck source=tests/ui/xvfb_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/xvfb_session.sh"
start_session "$build" 1024x768x24
start_program

# The focus starts in the target field with its text selected: typing
# replaces it.
xdotool windowfocus --sync "$main_window"
xdotool type --delay 50 "125"
xdotool key Return

# The colour of one screen pixel as RRGGBB.
pixel() { convert "$work/shot.png" -format "%[hex:u.p{$1,$2}]" info: | cut -c1-6; }

body=41ACCF
# Waits for the pictures. Nothing else on the screen has the body colour, so
# the rows that show it are the bodies: the first run of rows is the upper
# resistor of Image1, the second its lower one, the third the two of Image2.
runs=""
for _ in $(seq 30); do
    import -window root "$work/shot.png"
    runs=$(pixels | awk -v body=$body '$3 == body { rows[$2] = 1 }
        END { for (y in rows) print y }' | sort -n | awk '
        NR == 1 || $1 != last + 1 { if (NR > 1) print start; start = $1 }
        { last = $1 } END { if (NR) print start }')
    [ "$(wc -l <<<"$runs")" -eq 3 ] && break
    sleep 0.5
done
[ "$(wc -l <<<"$runs")" -eq 3 ] || fail "expected three rows of resistor bodies, found: $(echo $runs)"
read -r upper lower series <<<"$(echo $runs)"

# The bands of each resistor in a row of the screen, left to right: its bands
# are the colours that interrupt its body. Row 18 of a body lies below the
# bands' highlight strips and above its rounded corners.
bands_in_row() {
    pixels "10000x1+0+$1" | awk -v body=$body "$each_body_in_row"'
        function show(from, to,   x, c, prev, out) {
            for (x = from; x <= to; x++) {
                c = colour[x]
                if (c != prev && c != body) out = out (out == "" ? "" : " ") c
                prev = c
            }
            print out
        }'
}

brown=884444 red=D90000 green=40CF30 grey=808080 yellow=F0F000 violet=800080 gold=FFC848 white=FFFFFF
failures=0
expect_bands() {  # expect_bands <what> <row> <expected lines>
    local got
    got=$(bands_in_row "$2")
    if [ "${got^^}" != "$3" ]; then
        echo "e2e: $1: expected bands [$3], got [$got]" >&2
        failures=$((failures + 1))
    fi
}
expect_bands "Image1: 150 ohm" $((upper + 18)) "$brown $green $brown $red"
expect_bands "Image1: 820 ohm" $((lower + 18)) "$grey $red $brown $red"
expect_bands "Image2: 4.7 ohm, 120 ohm" $((series + 18)) "$yellow $violet $gold $red
$brown $red $brown $red"

# The pictures are white around the resistors: each body's left edge is
# 25 pixels right of its picture's, its top 10 below.
left_of() { pixels "10000x1+0+$1" | awk -v body=$body '$3 == body && !x { x = $1 } END { print x }'; }
expect() {  # expect <what> <x> <y> <RRGGBB>
    local got
    got=$(pixel "$2" "$3")
    if [ "${got^^}" != "$4" ]; then
        echo "e2e: $1 at ($2, $3): expected $4, got $got" >&2
        failures=$((failures + 1))
    fi
}
x1=$(left_of $((upper + 12)))
x2=$(left_of $((series + 12)))
expect "Image1 background" $((x1 - 25 + 1)) $((upper - 10 + 1)) "$white"
expect "Image2 background" $((x2 - 25 + 1)) $((series - 10 + 1)) "$white"
if [ "$failures" -ne 0 ]; then
    cp "$work/shot.png" "$build/e2e-failure.png"
    fail "$failures check(s) failed; screenshot kept as $build/e2e-failure.png"
fi

# Exit through the menu: click the first menu of the bar, where its title's
# first dark pixel is near the window's top-left corner, then its only entry.
eval "$(xdotool getwindowgeometry --shell "$main_window")"
menu=$(pixels "40x40+$X+$Y" | sort -k2,2n -k1,1n | awk '!found &&
    substr($3, 1, 1) < "6" && substr($3, 3, 1) < "6" && substr($3, 5, 1) < "6" { found = $1 " " $2 }
    END { print found }')
[ -n "$menu" ] || fail "no menu title found at the window's top-left corner"
read -r mx my <<<"$menu"
xdotool mousemove $((X + mx)) $((Y + my + 1)) click 1
sleep 0.5
xdotool key Down Return
expect_clean_exit "after Exit"
echo "e2e: bands, background and exit code as expected"
