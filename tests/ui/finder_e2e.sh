#!/usr/bin/env bash
# End to end: starts the installed program on a virtual X display, opens
# Tools > Finder from the keyboard, types 4k7, chooses E96, and checks on a
# screenshot that the first row's resistors carry the bands ohmweave-cli find
# gives for the same options; then closes both windows and checks exit code 0.
#
# usage: finder_e2e.sh <build-dir>
set -euo pipefail
build=${1:?usage: finder_e2e.sh <build-dir>}
work=$(mktemp -d)
xvfb_pid=""
app_pid=""
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "finder e2e: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$work/prefix" >/dev/null
[ -x "$work/prefix/bin/ohmweave" ] || fail "ohmweave was not installed"

Xvfb -displayfd 3 -screen 0 1280x900x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(head -n1 "$work/display")"
export LC_ALL=C LANG=C
# Settings of our own: the user's kept Finder inputs must not leak in.
export XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/config"
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM

"$work/prefix/bin/ohmweave" &
app_pid=$!
main=$(timeout 20 xdotool search --sync --onlyvisible --name '^Ohmweave$' | head -n1) ||
    fail "the main window did not appear"
sleep 1
xdotool windowfocus --sync "$main"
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
# The focus starts in Target; Alt+S moves it to the series, where typing picks one.
xdotool key ctrl+a
xdotool type --delay 50 "4k7"
xdotool key alt+s
xdotool type --delay 50 "E96"

# The bands the command line gives for the first network.
mapfile -t expected < <("$work/prefix/bin/ohmweave-cli" find 4k7 --series E96 --json |
    jq -r '.results[0].resistors[] | .bands | join(" ")')
[ "${#expected[@]}" -ge 1 ] || fail "ohmweave-cli gave no network"
declare -A rgb=([black]=000000 [brown]=8B4513 [red]=DC0000 [orange]=FF8C00 [yellow]=FFD700 [green]=00A000
    [blue]=0046DC [violet]=8C00C8 [grey]=808080 [white]=FFFFFF [gold]=CFA528 [silver]=C0C0C0 [pink]=FF96BE)
want=""
for line in "${expected[@]}"; do
    hex=""
    for b in $line; do hex="$hex${hex:+ }${rgb[$b]}"; done
    want="$want${want:+$'\n'}$hex"
done

pixels() {
    convert "$work/shot.png" ${1:+-crop "$1"} txt:- |
        awk -F'[,: ]+' 'NR > 1 { print $1, $2, substr($0, index($0, "#") + 1, 6) }'
}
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
    got=$(pixels "${WIDTH}x1+0+$((top + 7))" | awk -v body=$body '
        { colour[$1] = $3; if ($3 == body) xs[++n] = $1 }
        function show(from, to,   x, c, run, out) {
            # Bands are runs of one colour at least 3 pixels wide inside a body.
            for (x = from; x <= to + 1; x++) {
                c = colour[x]
                if (x > from && c == colour[x - 1]) { run++; continue }
                if (x > from && run >= 3 && colour[x - 1] != body) out = out (out == "" ? "" : " ") colour[x - 1]
                run = 1
            }
            print out
        }
        END {
            if (!n) exit
            from = xs[1]
            for (i = 2; i <= n; i++)
                if (xs[i] - xs[i - 1] > 12) { show(from, xs[i - 1]); from = xs[i] }
            show(from, xs[n])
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
xdotool windowfocus --sync "$main"
xdotool key alt
sleep 0.3
xdotool key Down Return
status=0
timeout 10 tail --pid="$app_pid" -f /dev/null || fail "the program did not end when its windows were closed"
wait "$app_pid" || status=$?
app_pid=""
[ "$status" -eq 0 ] || fail "exit code $status, expected 0"
echo "finder e2e: first row's bands as ohmweave-cli gives them, exit code 0"
