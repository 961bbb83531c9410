#!/usr/bin/env bash
# Fails when an #include in a C++ source or header crosses a layer boundary:
#   - Qt (<Q...>, <qt...>, <q....h>) only in ui/, tests/ui/ and the bench
#     programs that start the window (a bench/ file that includes ui/);
#   - engine/       nothing of presentation/, finder/, finder_view/, cli/, ui/;
#   - presentation/ nothing of finder/, finder_view/, cli/, ui/;
#   - finder/       nothing of engine/, presentation/, finder_view/, cli/, ui/;
#   - finder_view/  nothing of engine/, presentation/, cli/, ui/;
#   - web/          nothing of engine/, presentation/, cli/, ui/ (the page is
#                   one more face on the Finder's floor).
# Each violation is printed as file:line: rule. Needs no build; checks the
# tracked files and the new ones git does not ignore.
#   bash scripts/check-layers.sh
set -euo pipefail
cd "$(dirname "$0")/.."

declare -A forbidden=(
    [engine]="presentation finder finder_view cli ui"
    [presentation]="finder finder_view cli ui"
    [finder]="engine presentation finder_view cli ui"
    [finder_view]="engine presentation cli ui"
    [web]="engine presentation cli ui"
)

# The path an include names, as seen from the repository root: next to the
# including file when it exists there (as the compiler looks first), else
# from the root (the include directory every target uses). Sets resolved.
resolve() {
    local dir=$1 name=$2 path part
    if [[ -e $dir/$name ]]; then path=$dir/$name; else path=$name; fi
    local -a parts=() out=()
    IFS=/ read -ra parts <<<"$path"
    for part in "${parts[@]}"; do
        case $part in
        '' | .) ;;
        ..) ((${#out[@]})) && unset 'out[-1]' ;;
        *) out+=("$part") ;;
        esac
    done
    local IFS=/
    resolved="${out[*]}"
}

mapfile -t files < <(git ls-files --cached --others --exclude-standard -- \
    '*.cpp' '*.hpp' '*.h' '*.cc' '*.hh' '*.cxx' '*.ipp' | sort -u)
violations=0
report() {
    echo "$1:$2: $3" >&2
    violations=$((violations + 1))
}
include_re='^[[:space:]]*#[[:space:]]*include[[:space:]]*([<"])([^>"]+)[>"]'
for file in "${files[@]}"; do
    [[ -f $file ]] || continue
    layer=${file%%/*}
    [[ $layer == "$file" ]] && layer=""
    qt_allowed=0
    case $file in
    ui/* | tests/ui/*) qt_allowed=1 ;;
    bench/*) grep -Eq '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]ui/' "$file" && qt_allowed=1 ;;
    esac
    line_no=0
    while IFS= read -r line; do
        line_no=$((line_no + 1))
        [[ $line =~ $include_re ]] || continue
        name=${BASH_REMATCH[2]}
        if ((!qt_allowed)) && [[ $name =~ ^(Q|qt)|^q[a-z0-9_]*\.h$ ]]; then
            report "$file" "$line_no" "Qt (<$name>) outside ui/: only ui/, tests/ui/ and the bench programs that start the window use Qt"
        fi
        [[ -n ${forbidden[$layer]:-} ]] || continue
        resolve "${file%/*}" "$name"
        to=${resolved%%/*}
        for bad in ${forbidden[$layer]}; do
            if [[ $to == "$bad" ]]; then
                report "$file" "$line_no" "$layer/ includes $bad/ (\"$name\"): $layer/ includes nothing of $(sed 's|\([a-z_]*\)|\1/|g; s| |, |g' <<<"${forbidden[$layer]}")"
            fi
        done
    done <"$file"
done
if ((violations)); then
    echo "check-layers: $violations include(s) above cross a layer boundary" >&2
    exit 1
fi
echo "check-layers: ${#files[@]} files, every include within its layer's rules"
