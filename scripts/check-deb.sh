#!/usr/bin/env bash
# Builds the Debian package in a built tree and checks it: lintian finds no
# error, every program finds its libraries, ohmweave-cli runs from the
# unpacked package, the web page (when given) is in it, and (as root)
# installing, running and purging it with apt leaves no file behind.
# Usage: scripts/check-deb.sh BUILD_DIR [PAGE]   (OHMWEAVE_SKIP_INSTALL_TEST=1 skips the real install)
#   PAGE: the built web page (build-web/ohmweave-finder.html); the build is
#   configured to install it as /usr/share/ohmweave/web/index.html.
set -euo pipefail
build=$(cd "$1" && pwd)
page=""
if [[ -n ${2:-} ]]; then
    page=$(realpath "$2")
    [[ -f $page ]] || { echo "no web page $2" >&2; exit 1; }
fi
installed_page=/usr/share/ohmweave/web/index.html
cd "$build"
if [[ -n $page ]]; then cmake -DOHMWEAVE_WEB_PAGE="$page" . >/dev/null; fi

rm -f ohmweave_*.deb
cpack -G DEB >/dev/null
deb=$(echo ohmweave_*_"$(dpkg --print-architecture)".deb)
[[ -f $deb ]] || { echo "no package built" >&2; exit 1; }
echo "== $deb"
dpkg-deb --info "$deb" | sed -n '/Depends/p;/Section/p;/Maintainer/p'

# Errors fail; warnings are printed for the reader.
lintian --fail-on error --tag-display-limit 0 "$deb"

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"
for program in "$root"/usr/bin/*; do
    if env -u LD_LIBRARY_PATH ldd "$program" | grep 'not found'; then
        echo "${program#"$root"} misses a library" >&2
        exit 1
    fi
done
expected="Parallel: 150 Ohms // 820 Ohms = 126.8 Ohms, error 1.4 %"
# grep reads everything (no -q) so the program never meets a closed pipe.
env -u LD_LIBRARY_PATH "$root/usr/bin/ohmweave-cli" 125 | grep -xF "$expected" >/dev/null
echo "unpacked: every program finds its libraries; ohmweave-cli 125 runs"
if [[ -n $page ]]; then
    cmp "$page" "$root$installed_page"
    echo "unpacked: $installed_page is the page ($(stat -c %s "$page") bytes)"
fi

if [[ $(id -u) -ne 0 || -n ${OHMWEAVE_SKIP_INSTALL_TEST:-} ]]; then
    echo "real install skipped (needs root; OHMWEAVE_SKIP_INSTALL_TEST unset)"
    exit 0
fi
# Two checks on one machine must not install and purge under each other.
exec 9>/tmp/ohmweave-check-deb.lock
flock 9
if dpkg-query -W -f='${Status}' ohmweave 2>/dev/null | grep 'ok installed' >/dev/null; then
    echo "real install skipped: an ohmweave package is installed already and stays as it is"
    exit 0
fi
apt_get() { DEBIAN_FRONTEND=noninteractive apt-get -q -y -o DPkg::Lock::Timeout=300 "$@" >/dev/null; }
apt_get install --no-install-recommends "./$deb"
status=0
/usr/bin/ohmweave-cli 125 | grep -xF "$expected" >/dev/null || status=1
# The window starts and keeps running until it is stopped (124: timed out).
timeout 3 env QT_QPA_PLATFORM=offscreen /usr/bin/ohmweave >/dev/null 2>&1 || [[ $? -eq 124 ]] || status=1
if [[ -n $page ]]; then cmp "$page" "$installed_page" || status=1; fi
apt_get remove --purge ohmweave
left=$(dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | sed 's|^\.||' | while read -r f; do
    if [[ -e $f || -L $f ]]; then echo "$f"; fi
done)
if [[ -n $left ]]; then
    echo "left behind after purge:" $left >&2
    status=1
fi
if dpkg-query -W -f='${Status}' ohmweave 2>/dev/null | grep -v not-installed >/dev/null; then
    echo "dpkg still lists ohmweave" >&2
    status=1
fi
[[ $status -eq 0 ]] && echo "installed with apt, ran both programs, purged: nothing left"
exit $status
