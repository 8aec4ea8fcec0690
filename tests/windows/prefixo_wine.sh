#!/usr/bin/env bash
# Readies the throwaway Wine prefix in which the Windows tests run mandatos.exe, and stops
# it afterwards: prefixo_wine.sh prepara|termina WINE WINESERVER, with WINEPREFIX set.
#
# Wine creates (or, after an upgrade of Wine, updates) its prefix on the first run, and says
# so on standard error. Doing that here, with its output in a log, keeps it out of every
# test's output. The wineserver is then left running for a minute after its last client,
# so that each test does not start it afresh; `termina` stops it and the Windows processes
# it keeps. Every command's output goes to a file: nothing that Wine leaves running holds
# the test's pipes open.
set -u
modo=$1
wine=$2
wineserver=$3
: "${WINEPREFIX:?WINEPREFIX must be set}"
export WINEDEBUG=-all
# No .NET or HTML engine to offer to download on a machine with no display, and no menu
# entries or file associations written into the user's home.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"

case $modo in
prepara)
    mkdir -p "$(dirname "$WINEPREFIX")"
    registo=$WINEPREFIX.log
    : >"$registo"
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        echo "creating the Wine prefix $WINEPREFIX"
        if ! timeout 600 "$wine" wineboot --init </dev/null >>"$registo" 2>&1; then
            echo "wineboot failed or took over 10 minutes; its output:"
            cat "$registo"
            exit 1
        fi
        timeout 120 "$wineserver" --wait </dev/null >>"$registo" 2>&1
    fi
    "$wineserver" --persistent=60 </dev/null >>"$registo" 2>&1
    # Wine works, and a console program's line ends leave as CR LF.
    saida=$(mktemp)
    trap 'rm -f "$saida"' EXIT
    timeout 300 "$wine" cmd /c echo ok </dev/null >"$saida" 2>>"$registo"
    if ! printf 'ok\r\n' | cmp -s - "$saida"; then
        echo "Wine does not run a console program in $WINEPREFIX:"
        cat -v "$saida" "$registo"
        exit 1
    fi
    ;;
termina)
    if [ -f "$WINEPREFIX/system.reg" ]; then
        "$wineserver" --kill </dev/null >/dev/null 2>&1
    fi
    exit 0
    ;;
*)
    echo "usage: prefixo_wine.sh prepara|termina WINE WINESERVER"
    exit 2
    ;;
esac
