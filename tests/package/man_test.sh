#!/usr/bin/env bash
# The manual pages render without a warning from man or groff, and the page of
# ohmweave-cli describes every option the program lists in its --help.
# Usage: man_test.sh BUILT_MAN_DIR OHMWEAVE_CLI
set -u
dir=$1 cli=$2
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

for page in ohmweave ohmweave-cli; do
    [[ -f $dir/$page.1.gz ]] || { fail "$dir/$page.1.gz was not built"; continue; }
    text=$(MANWIDTH=80 LC_ALL=C.UTF-8 man -l --warnings -E UTF-8 "$dir/$page.1.gz" 2>"$dir/$page.warnings")
    [[ -s $dir/$page.warnings ]] && fail "$page(1) warns: $(cat "$dir/$page.warnings")"
    grep -q '^NAME' <<<"$text" || fail "$page(1) has no NAME section"
done

# The options a run lists (each subcommand's too, once the program has it)
# must each appear in the page as an option heading or in running text.
page=$(MANWIDTH=200 LC_ALL=C.UTF-8 man -l "$dir/ohmweave-cli.1.gz" 2>/dev/null)
for sub in "" find divide share; do
    help=$("$cli" $sub --help 2>/dev/null) || { [[ -z $sub ]] && fail "ohmweave-cli --help failed"; continue; }
    # A program without the subcommand takes its name for a TARGET.
    [[ -n $sub ]] && ! grep -q "ohmweave-cli $sub" <<<"$help" && continue
    for option in $(grep -o -- '--[a-z][a-z-]*' <<<"$help" | sort -u); do
        grep -q -- "$option" <<<"$page" || fail "ohmweave-cli(1) does not describe ${sub:+$sub }$option"
    done
done

[[ $failures -eq 0 ]] && echo "manual pages render cleanly and cover every option"
exit $((failures > 0))
