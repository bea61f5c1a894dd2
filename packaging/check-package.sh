#!/bin/sh
# Checks the Debian package as a user would meet it.
#   check-package.sh CPACK BUILD_DIR     builds the package from BUILD_DIR (as `--target package` does, into a
#                                        folder of its own) and checks it
# With lintian installed, lintian must find no error and no warning. As root, with apt-get, the package is
# installed, its programs, man page, desktop entry and completion are tried (no display needed), and it is
# removed again. A machine that already has qrxconf installed keeps it: the installing part is skipped then.
# Exits 77 when neither part could run.
set -eu
cpack="$1"
build="$2"
work="$(mktemp -d)"
installed=""
cleanup() {
    [ -n "$installed" ] && apt-get remove -y -q qrxconf >/dev/null 2>&1
    rm -rf "$work"
}
trap cleanup EXIT

"$cpack" --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 || {
    cat "$work/cpack.log"
    exit 1
}
deb="$(ls "$work"/qrxconf_*.deb)"
echo "package: $deb"
ran=0

if command -v lintian >/dev/null; then
    ran=1
    echo "lintian:"
    # --fail-on: errors and warnings fail; the informational tags are printed, not failed on.
    lintian --info --fail-on error,warning "$deb"
    echo "lintian: no errors or warnings"
fi

if [ "$(id -u)" -eq 0 ] && command -v apt-get >/dev/null; then
    if dpkg -s qrxconf >/dev/null 2>&1; then
        echo "qrxconf is installed on this machine already: not installing the package over it"
    else
        ran=1
        installed=1
        DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "$deb" >"$work/apt.log" 2>&1 || {
            cat "$work/apt.log"
            exit 1
        }
        version="$(dpkg-deb -f "$deb" Version)"
        shown="$(qrxconf --version)"
        [ "$shown" = "qrxconf $version" ] || { echo "qrxconf --version says '$shown', not 'qrxconf $version'"; exit 1; }
        qrxctl --help | grep -q '^Commands:' || { echo "qrxctl --help shows no commands"; exit 1; }
        for page in qrxconf qrxctl qrx-sim; do
            man -P cat "$page" 2>/dev/null | grep -q 'EXIT STATUS' || { echo "man $page shows no page"; exit 1; }
        done
        [ -f /usr/share/applications/qrxconf.desktop ] || { echo "no desktop entry"; exit 1; }
        [ -f /usr/share/bash-completion/completions/qrxctl ] || { echo "no bash completion"; exit 1; }
        apt-get remove -y -q qrxconf >"$work/apt.log" 2>&1 || {
            cat "$work/apt.log"
            exit 1
        }
        installed=""
        if [ -e /usr/bin/qrxctl ] || dpkg -s qrxconf >/dev/null 2>&1; then
            echo "qrxconf is still there after apt-get remove"
            exit 1
        fi
        echo "installed, tried and removed: qrxconf --version, qrxctl --help, man, desktop entry, completion"
    fi
fi
[ "$ran" -eq 1 ] || exit 77
