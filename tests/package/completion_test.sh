#!/usr/bin/env bash
# The bash completion of ohmweave-cli, driven the way bash drives it: the
# words of a command line in COMP_WORDS, then the completion function.
# Usage: completion_test.sh COMPLETION_SCRIPT OHMWEAVE_CLI
set -u
. /usr/share/bash-completion/bash_completion
. "$1"
# Outside a real completion, compopt (display hints only) has nothing to act on.
compopt() { :; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/parts"
touch "$work/drawer.txt" "$work/reel.csv"
cd "$work" || exit 1

failures=0
# complete LINE: COMPREPLY for LINE, the cursor at its end (a trailing blank
# starts a new, empty word).
complete_line()
{
    local line=$1
    COMP_LINE=$line
    COMP_POINT=${#line}
    read -r -a COMP_WORDS <<<"$line"
    [[ $line == *' ' ]] && COMP_WORDS+=("")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    _ohmweave_cli ohmweave-cli "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' ' | sed 's/ $//'
}

expect()
{
    local got
    got=$(complete_line "$1")
    if [[ $got != "$2" ]]; then
        echo "FAIL: '$1' completes to '$got', expected '$2'"
        failures=$((failures + 1))
    fi
}

expect 'ohmweave-cli ' 'divide find share'
expect 'ohmweave-cli d' 'divide'
expect 'ohmweave-cli share ' 'drawer.txt parts reel.csv'
expect 'ohmweave-cli share board.txt --pa' '--parts-per-leg= --parts='
expect 'ohmweave-cli share board.txt --parts ' '1 2 3'
expect 'ohmweave-cli share board.txt --t' '--time-limit= --tolerance='
expect 'ohmweave-cli share board.txt --max' '--max-error= --max-total= --max='
expect 'ohmweave-cli 125 ' ''
expect 'ohmweave-cli find --series ' 'E12 E192 E24 E3 E48 E6 E96'
expect 'ohmweave-cli find --series E1' 'E12 E192'
expect 'ohmweave-cli divide --series e9' 'e96'
expect 'ohmweave-cli find --series=E4' 'E48'
expect 'ohmweave-cli --series ' 'e12 e24'
expect 'ohmweave-cli find --stock ' 'drawer.txt parts reel.csv'
expect 'ohmweave-cli divide --stock=dr' 'drawer.txt'
expect 'ohmweave-cli find --pa' '--package= --parts='
expect 'ohmweave-cli divide --pa' '--package= --parts-per-leg='
expect 'ohmweave-cli divide --v' '--vin-tol= --vin= --vout-max= --vout-min= --vout= --vref-tol= --vref='
expect 'ohmweave-cli divide --m' '--matched --max-power= --max-total= --max-volts= --max= --min-total= --min= --must-fit'
expect 'ohmweave-cli find --a' '--across='
expect 'ohmweave-cli find --package ' '0402 0603 0805 1206 2010 2512'
expect 'ohmweave-cli divide --package=08' '0805'
expect 'ohmweave-cli divide --load ' ''
expect 'ohmweave-cli find --distribution ' 'normal uniform'
expect 'ohmweave-cli divide --rank=' 'error margin yield'
expect 'ohmweave-cli find --rank ' 'error yield'
expect 'ohmweave-cli find --plot ' 'parts'
expect 'ohmweave-cli --m' '--mode='
expect 'ohmweave-cli --color=' 'always auto never'
expect 'ohmweave-cli find --tolerance 0.' '0.05 0.1 0.25 0.5'
expect 'ohmweave-cli --unit k' 'kilohms'
expect 'ohmweave-cli find --top ' ''

# Every option a run lists in its --help is offered (each subcommand's too,
# once the program has it).
for sub in "" find divide share; do
    help=$("$2" $sub --help 2>/dev/null) || continue
    if [[ -n $sub ]]; then
        # A program without the subcommand takes its name for a TARGET.
        grep -q "ohmweave-cli $sub" <<<"$help" || continue
        offered=" $(complete_line "ohmweave-cli $sub --") "
    else
        # The main --help may list the subcommands' options as well.
        offered=" $(complete_line 'ohmweave-cli --') $(complete_line 'ohmweave-cli find --') $(complete_line 'ohmweave-cli divide --') $(complete_line 'ohmweave-cli share x --') "
    fi
    for option in $(grep -o -- '--[a-z][a-z-]*' <<<"$help" | sort -u); do
        [[ $offered == *" $option "* || $offered == *" $option= "* ]] && continue
        echo "FAIL: ohmweave-cli ${sub:+$sub }$option is not offered"
        failures=$((failures + 1))
    done
done

[[ $failures -eq 0 ]] && echo "all completions as expected"
exit $((failures > 0))
