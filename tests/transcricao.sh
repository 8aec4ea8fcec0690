#!/usr/bin/env bash
# Runs one transcript: transcricao.sh CASE PROGRAM [ARGS...] feeds CASE.entrada to the
# program and compares, byte for byte, its standard output with CASE.saida, its standard
# error with CASE.erros when that file exists, and its exit status with 0.
# With MANDATOS_CRLF=1 every line end expected is a carriage return and a line feed.
set -u
caso=$1
shift
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

timeout 120 "$@" <"$caso.entrada" >"$tmp/saida" 2>"$tmp/erros"
estado=$?

esperado() {
    if [ -n "${MANDATOS_CRLF:-}" ]; then
        LC_ALL=C sed "s/$/\r/" "$1"
    else
        cat "$1"
    fi
}

falhou=0
if [ "$estado" -ne 0 ]; then
    # Whatever standard error holds says why: the program's own message, or the words of
    # what runs it (Wine that did not start, a loader that failed).
    echo "exit status $estado, expected 0; standard error (shown with cat -v):"
    head -c 4000 "$tmp/erros" | cat -v
    falhou=1
    # Nothing written at all: the program did not start, or stopped before its first line,
    # and a comparison with the whole expected output would tell nothing more.
    if [ ! -s "$tmp/saida" ]; then
        echo "nothing on standard output from: $*"
        exit 1
    fi
fi
compara() {
    esperado "$1" >"$tmp/esperado"
    if ! cmp -s "$tmp/esperado" "$2"; then
        echo "$3 differs from $1 (left: expected, right: got; bytes shown with cat -v):"
        diff <(cat -v "$tmp/esperado") <(cat -v "$2") | head -40
        falhou=1
    fi
}
compara "$caso.saida" "$tmp/saida" "standard output"
if [ -f "$caso.erros" ]; then
    compara "$caso.erros" "$tmp/erros" "standard error"
fi
exit $falhou
