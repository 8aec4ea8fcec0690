#!/usr/bin/env bash
# Cuts an input at every byte: cortes.sh INPUT MOST PROGRAM [ARGS...] runs the program on
# each prefix of INPUT, from the empty one to the whole. Each run must end by itself with
# exit status 0, its standard output must end with a line end, and so must its standard
# error when it holds anything. MOST 0 takes every prefix; a slow run (under valgrind)
# gives the most prefixes to take, spread evenly, and the whole input is always one of them.
set -u
entrada=$1
maximo=$2
shift 2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

tamanho=$(wc -c <"$entrada")
passo=1
if [ "$maximo" -gt 0 ] && [ "$tamanho" -ge "$maximo" ]; then
    passo=$(((tamanho + maximo - 1) / maximo))
fi

termina_linha() { # whether the file is empty or its last byte is a line end
    [ ! -s "$1" ] || [ -z "$(tail -c 1 "$1")" ] # $(...) drops a final line end
}

falhas=0
cortes=0
k=0
while :; do
    head -c "$k" "$entrada" >"$tmp/entrada"
    timeout 60 "$@" <"$tmp/entrada" >"$tmp/saida" 2>"$tmp/erros"
    estado=$?
    cortes=$((cortes + 1))
    problema=
    if [ "$estado" -ne 0 ]; then
        problema="exit status $estado"
    elif [ ! -s "$tmp/saida" ] || ! termina_linha "$tmp/saida"; then
        problema="standard output does not end with a line end"
    elif ! termina_linha "$tmp/erros"; then
        problema="standard error does not end with a line end"
    fi
    if [ -n "$problema" ]; then
        falhas=$((falhas + 1))
        if [ "$falhas" -le 5 ]; then
            echo "input cut after $k bytes: $problema; the input ends with (cat -v):"
            tail -c 40 "$tmp/entrada" | cat -v
            echo
            head -c 2000 "$tmp/erros"
        fi
    fi
    [ "$k" -ge "$tamanho" ] && break
    k=$((k + passo))
    [ "$k" -gt "$tamanho" ] && k=$tamanho
done

echo "$cortes cuts of $tamanho bytes (every $passo), $falhas failed"
[ "$falhas" -eq 0 ]
