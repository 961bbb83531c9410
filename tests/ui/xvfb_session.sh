# shellcheck shell=bash
# Sourced by the end-to-end tests (bash, set -euo pipefail): installs a build
# into a temporary prefix and runs the installed program on a virtual X
# display of its own, with settings of its own; all of it goes on exit.
#
#   e2e_name=...                     prefix of failure messages
#   source xvfb_session.sh
#   start_session <build-dir> WxHxD  install, start Xvfb; sets work, DISPLAY
#   start_program                    start ohmweave; sets app_pid, main_window
#   pixels [WxH+X+Y]                 "$work/shot.png" as lines "x y RRGGBB"
#   each_body_in_row                 awk: show(from, to) for each resistor body
#   expect_clean_exit <what>         the program ends by itself with status 0

work=$(mktemp -d)
xvfb_pid=""
app_pid=""
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "$e2e_name: $*" >&2; exit 1; }

start_session() {  # start_session <build-dir> <screen WxHxD>
    cmake --install "$1" --prefix "$work/prefix" >/dev/null
    [ -x "$work/prefix/bin/ohmweave" ] || fail "ohmweave was not installed"

    # Xvfb picks a free display number and writes it to fd 3.
    Xvfb -displayfd 3 -screen 0 "$2" -nolisten tcp 3>"$work/display" 2>/dev/null &
    xvfb_pid=$!
    for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
    [ -s "$work/display" ] || fail "Xvfb did not start"
    export DISPLAY=":$(head -n1 "$work/display")"
    export LC_ALL=C LANG=C
    # Settings of our own: the user's kept inputs must not leak in.
    export XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/config"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    unset QT_QPA_PLATFORM
}

start_program() {
    "$work/prefix/bin/ohmweave" &
    app_pid=$!
    main_window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Ohmweave$' | head -n1) ||
        fail "the main window did not appear"
    sleep 1  # let the first activation fill the target field
}

pixels() {
    convert "$work/shot.png" ${1:+-crop "$1"} txt:- |
        awk -F'[,: ]+' 'NR > 1 { print $1, $2, substr($0, index($0, "#") + 1, 6) }'
}

# An awk program for the `pixels` of one screen row, with -v body=RRGGBB:
# calls show(from, to), which the test adds, for each resistor body in the
# row, left to right. A body is a stretch of body colour with no gap wider
# than a band.
# shellcheck disable=SC2016
each_body_in_row='
    { colour[$1] = $3; if ($3 == body) xs[++n] = $1 }
    END {
        if (!n) exit
        from = xs[1]
        for (i = 2; i <= n; i++)
            if (xs[i] - xs[i - 1] > 12) { show(from, xs[i - 1]); from = xs[i] }
        show(from, xs[n])
    }'

expect_clean_exit() {  # expect_clean_exit <what should have ended it>
    local status=0
    timeout 10 tail --pid="$app_pid" -f /dev/null || fail "the program did not end $1"
    wait "$app_pid" || status=$?
    app_pid=""
    [ "$status" -eq 0 ] || fail "exit code $status, expected 0"
}
