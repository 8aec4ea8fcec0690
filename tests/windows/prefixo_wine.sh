#!/usr/bin/env bash
# Readies the throwaway Wine prefix in which the Windows tests run mandatos.exe, and stops
# it afterwards: prefixo_wine.sh prepara|termina WINE WINESERVER, with WINEPREFIX set.
#
# Wine creates (or, after an upgrade of Wine, updates) its prefix on the first run, and says
# so on standard error. Doing that here, with its output in a log, keeps it out of every
# test's output. Then one wineserver is started for all the tests, left running for a
# minute after its last client, so that no test starts one afresh or meets one that is
# ending: a server that a test's Wine starts by itself ends as soon as no program of its own
# runs, between one test and the next. So any server of the prefix still running first
# ends (the one that made the prefix, or one an earlier run left), the persistent one must
# start, and it must still be there once a console program has run on it. `termina` stops
# it and the Windows processes it keeps, and waits until it has ended. Every command's
# output goes to a file: nothing that Wine leaves running holds the test's pipes open.
set -u
modo=$1
wine=$2
wineserver=$3
: "${WINEPREFIX:?WINEPREFIX must be set}"
export WINEDEBUG=-all
# No .NET or HTML engine to offer to download on a machine with no display, and no menu
# entries or file associations written into the user's home.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
registo=$WINEPREFIX.log

# Ends the set-up with what went wrong and Wine's own words.
falha() {
    echo "$1; what Wine wrote ($registo):"
    cat -v "$registo"
    exit 1
}

case $modo in
prepara)
    mkdir -p "$(dirname "$WINEPREFIX")"
    : >"$registo"
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        echo "creating the Wine prefix $WINEPREFIX"
        timeout 600 "$wine" wineboot --init </dev/null >>"$registo" 2>&1 ||
            falha "wineboot failed or took over 10 minutes"
    fi
    # A server still running ends by itself once its last client has gone (a minute at
    # most for one an earlier run left persistent); it writes the registry as it ends.
    timeout 120 "$wineserver" --wait </dev/null >>"$registo" 2>&1 ||
        falha "a wineserver of the prefix did not end within two minutes"
    "$wineserver" --persistent=60 </dev/null >>"$registo" 2>&1 ||
        falha "the persistent wineserver did not start (status $?)"
    # Wine works, and a console program's line ends leave as CR LF.
    saida=$(mktemp)
    trap 'rm -f "$saida"' EXIT
    timeout 300 "$wine" cmd /c echo ok </dev/null >"$saida" 2>>"$registo"
    estado=$?
    if [ "$estado" -ne 0 ] || ! printf 'ok\r\n' | cmp -s - "$saida"; then
        echo "Wine does not run a console program in $WINEPREFIX (status $estado); it wrote:"
        cat -v "$saida"
        falha "no console program"
    fi
    # Signal 0 asks only whether the server is there.
    "$wineserver" --kill=0 </dev/null >>"$registo" 2>&1 ||
        falha "the persistent wineserver ended under the first console program"
    ;;
termina)
    if [ -f "$WINEPREFIX/system.reg" ]; then
        "$wineserver" --kill </dev/null >/dev/null 2>&1
        timeout 120 "$wineserver" --wait </dev/null >/dev/null 2>&1
    fi
    exit 0
    ;;
*)
    echo "usage: prefixo_wine.sh prepara|termina WINE WINESERVER"
    exit 2
    ;;
esac
