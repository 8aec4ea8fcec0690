#!/usr/bin/env bash
# An input that comes in two writes: escritas_partidas.sh MODE PROGRAM SPLITTER [TOOL]. A
# calculation whose numbers stop at a "," or a "." is cut in two at each of its bytes, and
# written into the program's pipe in two writes, the second once the program has taken the
# first (SPLITTER, entrada_partida): every cut must write what the whole input writes, and
# make as many heap allocations. The reads give back to the stream one byte at a time, the
# last it gave: a second byte given back, when the first came with the second write, lies
# outside glibc's buffer, and glibc takes it by allocating memory (another C library may
# lose it). MODE and TOOL say how the allocations are counted (alocacoes.sh).
set -euo pipefail
modo=$1
programa=$2
partidor=$3
ferramenta=${4:-}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
source "$(dirname "$0")/alocacoes.sh"
conta_com "$modo" "$ferramenta"

# The seats "5," and the votes "100," stop at a comma, which the next read refuses with its
# line; "1.234.567" stops at its second point, whose rest the next read takes.
printf '5,\n100,\n1.234.567\n0\n1\n' >"$tmp/entrada"
tamanho=$(wc -c <"$tmp/entrada")

# Runs the program with the input cut after CUT bytes, its standard output in $tmp/saida.N
# and its allocations in $tmp/alocacoes.N; ends the test when the program fails.
corre() { # corre CUT
    local estado=0
    "$partidor" "$1" "$tmp/entrada" "${contagem[@]}" "$programa" >"$tmp/saida.$1" 2>"$tmp/erros" ||
        estado=$?
    if [ "$estado" -ne 0 ]; then
        echo "the input cut after $1 bytes: the program ended with status $estado; its standard error:"
        head -c 2000 "$tmp/erros"
        exit 1
    fi
    alocacoes "$tmp/erros" >"$tmp/alocacoes.$1"
}

corre "$tamanho"
falhou=0
for ((corte = 0; corte < tamanho; corte++)); do
    corre "$corte"
    if ! cmp -s "$tmp/saida.$tamanho" "$tmp/saida.$corte"; then
        echo "the input cut after $corte bytes: standard output differs from the whole input's"
        falhou=1
    fi
    if [ "$(cat "$tmp/alocacoes.$corte")" != "$(cat "$tmp/alocacoes.$tamanho")" ]; then
        echo "the input cut after $corte bytes: $(cat "$tmp/alocacoes.$corte") heap allocations," \
            "$(cat "$tmp/alocacoes.$tamanho") for the whole input"
        falhou=1
    fi
done
if [ "$falhou" -eq 0 ]; then
    echo "$tamanho cuts, each with $(cat "$tmp/alocacoes.$tamanho") heap allocations, as the whole input"
fi
exit $falhou
