#!/usr/bin/env bash
# Whole-program comparison with the I/O floor: compara_piso.sh PROGRAM FLOOR BENCH.
# For each of the calculations realistas, pior_passos and pior_exato with 1000 lists and
# 4294967294 seats, and for the usual run, one calculation of 5 and one of 20 lists (inputs
# written by `BENCH --entradas`), the floor (bench/piso.c) gets the script of the program's
# own output; it must then write the same bytes as the program, and, when strace is
# present, in the same write calls with the same reads. Then the two are measured: with
# valgrind's callgrind when valgrind is present, the instructions inside main for the
# 1000-list calculations, and those of the whole process, the loader and the C library's
# start included, for the usual run, where the start is most of the cost; and the median
# wall time of VOLTAS (default 31) runs of each with 1000 lists, VOLTAS_TIPICAS (default
# 201) of the usual run, the program and the floor in turn. Prints two Markdown tables.
set -euo pipefail
programa=$1
piso=$2
bench=$3
voltas=${VOLTAS:-31}
voltas_tipicas=${VOLTAS_TIPICAS:-201}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

"$bench" --entradas "$tmp"

# The results of the write calls on standard output and of the read calls on standard
# input, in order, into FILE: the flushes, and how the input was taken.
chamadas() { # chamadas FILE INPUT COMMAND...
    local destino=$1 entrada=$2
    shift 2
    strace -o "$tmp/strace" -e trace=read,write -e signal=none "$@" <"$entrada" >/dev/null
    grep -E '^(write\(1|read\(0),' "$tmp/strace" | sed -E 's/^(write|read)\(([01]),.*= /\1 \2 /' >"$destino"
}

# The instructions executed inside main (the loader and the C library's start left out),
# or with "todo" those of the whole process.
instrucoes() { # instrucoes main|todo INPUT COMMAND...
    local alcance=$1 entrada=$2
    shift 2
    local so_main=(--toggle-collect=main)
    [ "$alcance" = main ] || so_main=()
    valgrind --tool=callgrind "${so_main[@]}" --callgrind-out-file="$tmp/callgrind" \
        "$@" <"$entrada" >/dev/null 2>"$tmp/valgrind"
    sed -n 's/^totals: *//p' "$tmp/callgrind"
}

source "$(dirname "$0")/medidas.sh"

com_valgrind=0
if command -v valgrind >/dev/null; then
    com_valgrind=1
fi

# One row: compara CALCULATION INSTRUCTIONS(main|todo) RUNS.
compara() {
    local conjunto=$1 alcance=$2 voltas_conjunto=$3
    local entrada=$tmp/$conjunto.entrada
    "$programa" <"$entrada" >"$tmp/saida"
    "$piso" --roteiro <"$tmp/saida" >"$tmp/roteiro"
    "$piso" "$tmp/roteiro" <"$entrada" >"$tmp/saida_piso"
    if ! cmp -s "$tmp/saida" "$tmp/saida_piso"; then
        echo "$conjunto: the floor does not write what the program writes" >&2
        exit 1
    fi
    if command -v strace >/dev/null; then
        chamadas "$tmp/chamadas_programa" "$entrada" "$programa"
        chamadas "$tmp/chamadas_piso" "$entrada" "$piso" "$tmp/roteiro"
        if ! cmp -s "$tmp/chamadas_programa" "$tmp/chamadas_piso"; then
            echo "$conjunto: the floor does not flush or read as the program does" >&2
            exit 1
        fi
    fi

    local instrucoes_programa=- instrucoes_piso=- razao_instrucoes=-
    if [ $com_valgrind = 1 ]; then
        instrucoes_programa=$(instrucoes "$alcance" "$entrada" "$programa")
        instrucoes_piso=$(instrucoes "$alcance" "$entrada" "$piso" "$tmp/roteiro")
        razao_instrucoes=$(awk -v p="$instrucoes_programa" -v f="$instrucoes_piso" 'BEGIN { printf "%.2f x", p / f }')
    fi

    : >"$tmp/tempos_programa"
    : >"$tmp/tempos_piso"
    for ((volta = 0; volta < voltas_conjunto; ++volta)); do
        tempo "$entrada" "$programa" >>"$tmp/tempos_programa"
        tempo "$entrada" "$piso" "$tmp/roteiro" >>"$tmp/tempos_piso"
    done
    local tempo_programa tempo_piso
    tempo_programa=$(mediana <"$tmp/tempos_programa")
    tempo_piso=$(mediana <"$tmp/tempos_piso")
    awk -v c="$conjunto" -v ip="$instrucoes_programa" -v if_="$instrucoes_piso" -v ri="$razao_instrucoes" \
        -v tp="$tempo_programa" -v tf="$tempo_piso" 'BEGIN {
        printf "| %s | %s | %s | %s | %.2f ms | %.2f ms | %.2f x |\n", c, ip, if_, ri, tp / 1000, tf / 1000, tp / tf
    }'
}

sem_valgrind=$([ $com_valgrind = 1 ] || echo ' (not measured: no valgrind)')
echo
echo "Whole program against the I/O floor, one calculation with 1000 lists and 4294967294 seats:"
echo "instructions inside main$sem_valgrind,"
echo "and the median wall time of $voltas runs of each, taken in turn."
echo
echo "| Votes | Program, instructions | Floor, instructions | Ratio | Program, wall | Floor, wall | Ratio |"
echo "|---|---:|---:|---:|---:|---:|---:|"
for conjunto in realistas pior_passos pior_exato; do
    compara "$conjunto" main "$voltas"
done

echo
echo "The usual run, one calculation of 5 and one of 20 lists (realistas, 230 seats), against"
echo "the floor: instructions of the whole process, start-up included$sem_valgrind,"
echo "and the median wall time of $voltas_tipicas runs of each, taken in turn."
echo
echo "| Run | Program, instructions | Floor, instructions | Ratio | Program, wall | Floor, wall | Ratio |"
echo "|---|---:|---:|---:|---:|---:|---:|"
for conjunto in tipica_5 tipica_20; do
    compara "$conjunto" todo "$voltas_tipicas"
done
