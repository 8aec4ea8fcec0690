#!/usr/bin/env bash
# The transcripts' comparator itself, transcricao.sh, on stand-ins for the program: one
# that writes the expected bytes passes; one that writes others fails, saying so; one that
# does not start (writes a loader's words on standard error, nothing on standard output,
# and ends with status 1, as Wine does when it cannot start) fails with its status and its
# words, and no comparison with the expected output that would hide them.
set -u
transcricao=$(dirname "$0")/transcricao.sh
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
printf '5\n' >"$tmp/caso.entrada"
printf 'linha\n' >"$tmp/caso.saida"

falhou=0
# confere NAME EXPECTED-STATUS WORDS-EXPECTED WORDS-NOT-EXPECTED COMMAND...
confere() {
    local nome=$1 esperado=$2 com=$3 sem=$4
    shift 4
    local estado=0
    bash "$transcricao" "$tmp/caso" "$@" >"$tmp/relato" 2>&1 || estado=$?
    if [ "$estado" -ne "$esperado" ]; then
        echo "$nome: the comparator ended with status $estado, expected $esperado; it wrote:"
        cat "$tmp/relato"
        falhou=1
    fi
    if [ -n "$com" ] && ! grep -qF -- "$com" "$tmp/relato"; then
        echo "$nome: the comparator did not write '$com'; it wrote:"
        cat "$tmp/relato"
        falhou=1
    fi
    if [ -n "$sem" ] && grep -qF -- "$sem" "$tmp/relato"; then
        echo "$nome: the comparator wrote '$sem'; it wrote:"
        cat "$tmp/relato"
        falhou=1
    fi
}

confere "the expected bytes" 0 "" "differs" sh -c 'echo linha'
confere "other bytes" 1 "standard output differs" "exit status" sh -c 'echo outra'
confere "a program that does not start" 1 "wine: could not load kernel32.dll, status c0000135" \
    "differs" sh -c 'echo "wine: could not load kernel32.dll, status c0000135" >&2; exit 1'
confere "the status of one that does not start" 1 "exit status 1, expected 0" "" \
    sh -c 'echo "wine: could not load kernel32.dll, status c0000135" >&2; exit 1'
exit $falhou
