#!/usr/bin/env bash
# Long runs: rondas_longas.sh MODE PROGRAM PEAK [TOOL]. A hundred thousand calculations typed
# ahead in one input (up to 1000 lists each, refused values, ties, the largest seat count,
# votes with digit grouping or a decimal comma and their warnings) must all run, in the
# same peak memory as one calculation of one list and with the same number of heap
# allocations: nothing is allocated while a calculation runs, so nothing grows with the
# calculations or the lists. PEAK is the program that measures the peak memory
# (pico_memoria). MODE and TOOL say how the allocations are counted (alocacoes.sh); under
# valgrind, whose own memory hides the program's peak, the bytes allocated stand in for it.
set -euo pipefail
modo=$1
programa=$2
medidor=$3
ferramenta=${4:-}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
source "$(dirname "$0")/alocacoes.sh"
conta_com "$modo" "$ferramenta"

rondas=100000
printf '1\n5\n0\n1\n' >"$tmp/uma.entrada"
awk -v rondas="$rondas" 'BEGIN {
    for (i = 0; i < rondas; i++) {
        fim = (i % 2) ? "\r\n" : "\n"
        if (i % 97 == 5) printf "x%s", fim                    # a refused seat count
        printf "%d%s", (i % 1000 == 7) ? 4294967295 : i % 41, fim
        if (i % 19 == 7) printf "7,5%s", fim                  # warned, then ",5" refused
        if (i % 1000 == 500) {                                # the most lists, and one more
            for (j = 0; j < 1000; j++) printf "%d ", j % 17 + 1
            printf "5%s", fim
        } else if (i % 13 == 0) {                             # lists with equal votes
            for (j = 0; j <= i % 5 + 1; j++) printf "10 "
        } else {
            for (j = 0; j <= i % 7; j++) printf "%d ", (j * 37 + i) % 50 + 1
            if (i % 11 == 0) printf "2.5 -3 "
            if (i % 17 == 3) printf "1.234.567 45.000 "       # warned, read in part or as 45
        }
        printf "0%s", fim
        if (i % 89 == 3) printf "2%s", fim                    # a refused answer
        printf "%d%s", (i == rondas - 1) ? 1 : 0, fim
    }
}' >"$tmp/longa.entrada"

# Runs the program on an input, with the commands given before it, and checks that it ends
# with status 0 after the given number of calculations (reports written).
corre() { # corre INPUT CALCULATIONS PREFIX...
    local entrada=$1 esperadas=$2
    shift 2
    set +e
    "$@" "$programa" <"$entrada" 2>"$tmp/erros" |
        LC_ALL=C grep -c '^Distribuicao de mandatos$' >"$tmp/rondas"
    local estado=${PIPESTATUS[0]}
    set -e
    if [ "$estado" -ne 0 ]; then
        echo "the program ended with status $estado on $(basename "$entrada")"
        echo "its standard error begins:"
        head -c 2000 "$tmp/erros"
        exit 1
    fi
    if [ "$(cat "$tmp/rondas")" -ne "$esperadas" ]; then
        echo "$(cat "$tmp/rondas") calculations ended, $esperadas expected"
        exit 1
    fi
}

# Runs as corre does and leaves the peak memory in KiB in $tmp/pico, with address space
# randomisation off where the system allows it, so that where the loader places things
# does not blur the figure.
sem_acaso=()
if setarch -R true 2>/dev/null; then
    sem_acaso=(setarch -R)
fi
pico() { # pico INPUT CALCULATIONS PREFIX...
    local entrada=$1 esperadas=$2
    shift 2
    corre "$entrada" "$esperadas" "${sem_acaso[@]}" "$medidor" "$tmp/pico" "$@"
}

falhou=0
compara() { # compara WHAT ONE LONG TOLERANCE
    echo "$1: one calculation $2, $rondas calculations $3"
    if [ "$3" -gt $(($2 + $4)) ]; then
        echo "  the long run takes more than the tolerance of $4"
        falhou=1
    fi
}

case "$modo" in
contador | asan)
    pico "$tmp/uma.entrada" 1 "${contagem[@]}"
    uma_pico=$(cat "$tmp/pico")
    uma_alocacoes=$(alocacoes "$tmp/erros")
    pico "$tmp/longa.entrada" "$rondas" "${contagem[@]}"
    longa_pico=$(cat "$tmp/pico")
    longa_alocacoes=$(alocacoes "$tmp/erros")
    compara "peak memory (KiB)" "$uma_pico" "$longa_pico" 256
    compara "heap allocations" "$uma_alocacoes" "$longa_alocacoes" 0
    ;;
valgrind)
    bytes() { # the bytes allocated, from memcheck's heap summary
        sed -nE 's/.*total heap usage: [0-9,]+ allocs, [0-9,]+ frees, ([0-9,]+) bytes.*/\1/p' \
            "$tmp/valgrind" | tr -d ,
    }
    corre "$tmp/uma.entrada" 1 "${contagem[@]}"
    uma_alocacoes=$(alocacoes "$tmp/erros")
    uma_bytes=$(bytes)
    corre "$tmp/longa.entrada" "$rondas" "${contagem[@]}"
    longa_alocacoes=$(alocacoes "$tmp/erros")
    longa_bytes=$(bytes)
    compara "heap allocations" "$uma_alocacoes" "$longa_alocacoes" 0
    compara "heap bytes allocated" "$uma_bytes" "$longa_bytes" 0
    ;;
esac
exit $falhou
