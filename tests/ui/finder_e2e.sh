#!/usr/bin/env bash
# End to end: starts the installed program on a virtual X display, opens
# Tools > Finder from the keyboard, types 4k7, chooses E96, and checks on a
# screenshot that the first row's resistors carry the bands ohmweave-cli find
# gives for the same options; then closes both windows and checks exit code 0.
#
# usage: finder_e2e.sh <build-dir>
set -euo pipefail
build=${1:?usage: finder_e2e.sh <build-dir>}
e2e_name="finder e2e"
# shellcheck source=tests/ui/xvfb_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/xvfb_session.sh"
start_session "$build" 1280x900x24
start_program
xdotool windowfocus --sync "$main_window"
# Alt opens the menu bar; Right moves from Options to Tools; Down opens it
# on its first entry, Finder...; Return chooses it.
xdotool key alt
sleep 0.3
xdotool key Right Down Return
finder=$(timeout 20 xdotool search --sync --onlyvisible --name '^Finder$' | head -n1) ||
    fail "the Finder window did not appear"
xdotool windowmove --sync "$finder" 0 0
xdotool windowfocus --sync "$finder"
sleep 0.5
# The focus starts in Target with its text selected, so typing replaces it;
# Alt+S moves the focus to the series, where typing picks one.
xdotool type --delay 50 "4k7"
xdotool key alt+s
xdotool type --delay 50 "E96"

# The bands the command line gives for the first network.
mapfile -t expected < <("$work/prefix/bin/ohmweave-cli" find 4k7 --series E96 --json |
    jq -r '.results[0].resistors[] | .bands | join(" ")')
[ "${#expected[@]}" -ge 1 ] || fail "ohmweave-cli gave no network"
# The painted colours of finder/bands.hpp.
declare -A rgb=([black]=000000 [brown]=884444 [red]=D90000 [orange]=F08040 [yellow]=F0F000 [green]=40CF30
    [blue]=5454EA [violet]=800080 [grey]=808080 [white]=FFFFFF [gold]=FFC848 [silver]=D9DFEC [pink]=E99593)
want=""
for line in "${expected[@]}"; do
    hex=""
    for b in $line; do hex="$hex${hex:+ }${rgb[$b]}"; done
    want="$want${want:+$'\n'}$hex"
done

body=E1C896
# The first screen row with a resistor body belongs to the table's first row
# (the colour-code tab is hidden); 8 rows lower runs through its bands.
eval "$(xdotool getwindowgeometry --shell "$finder")"
got=""
for _ in $(seq 8); do
    sleep 0.5
    import -window root "$work/shot.png"
    top=$(pixels "${WIDTH}x${HEIGHT}+0+0" | awk -v body=$body '$3 == body && (top == "" || $2 < top) { top = $2 } END { print top }')
    [ -n "$top" ] || continue
    got=$(pixels "${WIDTH}x1+0+$((top + 7))" | awk -v body=$body "$each_body_in_row"'
        function show(from, to,   x, c, run, out) {
            # Bands are runs of one colour at least 3 pixels wide inside a body.
            for (x = from; x <= to + 1; x++) {
                c = colour[x]
                if (x > from && c == colour[x - 1]) { run++; continue }
                if (x > from && run >= 3 && colour[x - 1] != body) out = out (out == "" ? "" : " ") colour[x - 1]
                run = 1
            }
            print out
        }')
    [ "${got^^}" = "$want" ] && break
done
if [ "${got^^}" != "$want" ]; then
    cp "$work/shot.png" "$build/finder-e2e-failure.png"
    fail "first row: expected bands [$want], got [$got]; screenshot kept as $build/finder-e2e-failure.png"
fi

# Close the Finder with Escape, then the main window by Options > Exit, all
# from the keyboard: the program ends normally.
xdotool key Escape
sleep 0.5
xdotool search --onlyvisible --name '^Finder$' >/dev/null && fail "the Finder window did not close"
xdotool windowfocus --sync "$main_window"
xdotool key alt
sleep 0.3
xdotool key Down Return
expect_clean_exit "when its windows were closed"
echo "finder e2e: first row's bands as ohmweave-cli gives them, exit code 0"
