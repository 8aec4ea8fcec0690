#!/usr/bin/env bash
# The cost of the program's fast paths, counted rather than timed:
#   custo.sh [--refaz] PROGRAM BUILD_TYPE
# The program runs under valgrind's callgrind on three fixed inputs, written here the same
# on every run, its output to /dev/null:
#   mil_listas  20 calculations of 1000 lists of whole votes (230, 4294967294, 1000000
#               and 1000 seats in turn);
#   decimais    20 calculations of 1000 lists of votes with two decimals, one vote in ten
#               written with 24 significant digits;
#   tipica      the usual run, one calculation of 20 lists and one of 5 (230 seats).
# Of each run it counts:
#   instrucoes  the instructions executed inside main (the loader and the C library's start
#               left out, which depend on the machine more than on the program);
#   escritas    the calls into stdio's write functions (fwrite, fputs, fputc, putc,
#               printf and their kin): the console gathers a line and hands it over once;
#   descargas   the calls to fflush: once per line end and before each read;
#   strtod      the calls into the C library's decimal conversion, which the exact fast
#               path of src/decimal.cpp spares every vote of up to 19 digits.
# Each count is compared with its figure in bench/custo.txt, and more than 10% above it
# fails (above 0, for a figure of 0). A count more than 10% below its figure passes, with a
# note that the figure is worth remaking. The calls are the same in every build; the
# instructions depend on the build type (the optimizer) and on the compiler and C library,
# so bench/custo.txt keeps them for each build type measured, with the toolchain they were
# measured with: the compiler that the program's .comment section names and the C
# library's version. With another toolchain, or a build type with no figures, the
# instructions are shown and not compared, and the calls still are.
# With --refaz the counts of this build replace its figures in bench/custo.txt (those of
# the other build types are kept while the toolchain is the same, dropped otherwise).
# Exits 77 (a skipped test) when valgrind is not installed.
set -euo pipefail
refaz=0
if [ "${1:-}" = --refaz ]; then
    refaz=1
    shift
fi
if [ $# -ne 2 ]; then
    echo "usage: custo.sh [--refaz] PROGRAM BUILD_TYPE" >&2
    exit 2
fi
programa=$1
tipo=$2
figuras=$(cd "$(dirname "$0")" && pwd)/custo.txt
# The tolerance, in percent above the kept figure.
tolerancia=10

# The valgrind to run: $VALGRIND (the one that CMake found), else valgrind on the PATH.
valgrind=${VALGRIND:-valgrind}
if ! command -v "$valgrind" >/dev/null; then
    echo "valgrind is not installed: the cost of the fast paths is not counted"
    exit 77
fi

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# The inputs. Integer arithmetic well below 2^31, printed with %d: every awk writes the
# same bytes.
awk 'BEGIN {
    split("230 4294967294 1000000 1000", lugares, " ")
    for (c = 0; c < 20; ++c) {
        print lugares[c % 4 + 1]
        for (i = 1; i <= 1000; ++i)
            printf "%d\n", int(5000000 / i) + (i * 7919 + c * 104729) % 1000
        print 0
        print (c == 19) ? 1 : 0
    }
}' >"$tmp/mil_listas.entrada"
awk 'BEGIN {
    split("230 4294967294 1000000 1000", lugares, " ")
    for (c = 0; c < 20; ++c) {
        print lugares[c % 4 + 1]
        for (i = 1; i <= 1000; ++i) {
            if (i % 10 == 0)
                printf "%d.%09d%09d\n", int(5000000 / i), (i * 7919 + c) % 1000000000, i * 104729 + c
            else
                printf "%d.%02d\n", int(5000000 / i), (i * 7919 + c * 104729) % 100
        }
        print 0
        print (c == 19) ? 1 : 0
    }
}' >"$tmp/decimais.entrada"
awk 'BEGIN {
    print 230
    for (i = 1; i <= 20; ++i)
        printf "%d\n", int(2500000 / i) + i * 7919 % 1000
    print 0
    print 0
    print 230
    for (i = 1; i <= 5; ++i)
        printf "%d\n", int(2500000 / i) + i * 7919 % 1000
    print 0
    print 1
}' >"$tmp/tipica.entrada"
entradas=(mil_listas decimais tipica)
medidas=(instrucoes escritas descargas strtod)

# The toolchain: the compiler as the program's .comment section names it (its version, not
# the distribution's revision of its package), and the C library.
compilador=$(readelf -p .comment "$programa" 2>/dev/null |
    sed -n -E 's/.*GCC: \(.*\) ([0-9][0-9.]*).*/GCC \1/p; s/.*clang version ([0-9][0-9.]*).*/clang \1/p' |
    sort -u | paste -sd ' ' -)
biblioteca=$(getconf GNU_LIBC_VERSION 2>/dev/null || true)
conjunto="${compilador:-an unknown compiler}, ${biblioteca:-an unknown C library}"

# One run: its counts, "MEASURE COUNT" a line. The calls are counted on every arc of the
# call graph that ends in one of the functions named, whatever calls it; callgrind names a
# function by one of its aliases, and fortified builds call the _chk variants.
conta() { # conta INPUT
    local entrada=$1 saida=$tmp/callgrind.$1
    local estado=0
    "$valgrind" --tool=callgrind --toggle-collect=main --compress-strings=no --compress-pos=no \
        --log-file="$tmp/valgrind" --callgrind-out-file="$saida" \
        "$programa" <"$tmp/$entrada.entrada" >/dev/null 2>"$tmp/erros" || estado=$?
    # Every input is read whole, without a warning: anything else would count another run.
    if [ $estado != 0 ] || [ -s "$tmp/erros" ] || ! grep -q '^totals:' "$saida"; then
        echo "$entrada: the program under callgrind ended with status $estado" >&2
        cat "$tmp/erros" "$tmp/valgrind" >&2
        exit 1
    fi
    awk '
        /^totals:/ { instrucoes = $2 }
        /^cfn=/ { f = substr($0, 5); sub(/'"'"'[0-9]+$/, "", f) }
        /^calls=/ {
            split(substr($0, 7), n, " ")
            if (f ~ /^(_IO_)?(fwrite|fputs|fputc|putc|putchar|puts|v?f?printf|v?dprintf)(_unlocked)?$/ ||
                f ~ /^__(v?f?printf|v?dprintf)_chk$/)
                escritas += n[1]
            else if (f ~ /^(_IO_)?fflush(_unlocked)?$/)
                descargas += n[1]
            else if (f ~ /^(__)?strto(d|f|ld)(_l|_internal)?$/)
                strtod += n[1]
        }
        END { printf "instrucoes %d\nescritas %d\ndescargas %d\nstrtod %d\n", instrucoes, escritas, descargas, strtod }
    ' "$saida"
}

# The kept figure of a measure, or nothing: figura INPUT MEASURE (instrucoes stands for
# this build type's row).
figura() {
    local chave=$2
    [ "$chave" = instrucoes ] && chave=instrucoes.$tipo
    [ -f "$figuras" ] || return 0
    awk -v e="$1" -v m="$chave" '$1 == e && $2 == m { print $3 }' "$figuras"
}
conjunto_guardado=
if [ -f "$figuras" ]; then
    conjunto_guardado=$(sed -n 's/^ferramentas //p' "$figuras")
fi

: >"$tmp/contagens"
for entrada in "${entradas[@]}"; do
    conta "$entrada" | sed "s/^/$entrada /" >>"$tmp/contagens"
done

if [ $refaz = 1 ]; then
    {
        echo "# The figures of bench/custo.sh, which describes the inputs and the measures and"
        echo "# fails where a count is more than $tolerancia% above its figure. INPUT MEASURE FIGURE; the"
        echo "# calls are the same in every build, the instructions are those of one build type"
        echo "# (instrucoes.TYPE), counted with the toolchain of the line ferramentas. Remade by"
        echo "# make figuras-custo (CONTRIBUTING.md, \"Speed\")."
        echo "ferramentas $conjunto"
        for entrada in "${entradas[@]}"; do
            for medida in "${medidas[@]}"; do
                valor=$(awk -v e="$entrada" -v m="$medida" '$1 == e && $2 == m { print $3 }' "$tmp/contagens")
                if [ "$medida" = instrucoes ]; then
                    # With the other build types' rows, while they were counted with this
                    # toolchain, in the order of their names.
                    {
                        if [ "$conjunto_guardado" = "$conjunto" ]; then
                            awk -v e="$entrada" -v t="instrucoes.$tipo" \
                                '$1 == e && $2 ~ /^instrucoes\./ && $2 != t' "$figuras"
                        fi
                        echo "$entrada instrucoes.$tipo $valor"
                    } | LC_ALL=C sort
                else
                    echo "$entrada $medida $valor"
                fi
            done
        done
    } >"$tmp/figuras"
    if [ -n "$conjunto_guardado" ] && [ "$conjunto_guardado" != "$conjunto" ]; then
        echo "The toolchain is now $conjunto, where the figures were of $conjunto_guardado:"
        echo "the instructions of the other build types are dropped; remake them too."
    fi
    mv "$tmp/figuras" "$figuras"
    echo "bench/custo.txt remade for $tipo ($conjunto):"
    sed -n "/^[a-z_]* \(instrucoes\.$tipo\|escritas\|descargas\|strtod\) /p" "$figuras"
    exit 0
fi

compara_instrucoes=1
motivo=
if [ "$conjunto_guardado" != "$conjunto" ]; then
    compara_instrucoes=0
    motivo="kept for ${conjunto_guardado:-no toolchain}, this is $conjunto"
elif [ -z "$(figura mil_listas instrucoes)" ]; then
    compara_instrucoes=0
    motivo="none kept for the build type $tipo"
fi

echo "The program under callgrind ($tipo; $conjunto), against bench/custo.txt;"
echo "a count more than $tolerancia% above its figure fails."
[ $compara_instrucoes = 1 ] || echo "Instructions not compared: $motivo."
echo
# The measures as the table names them.
declare -A nome_medida=([instrucoes]="instructions in main" [escritas]="calls, stdio writes"
    [descargas]="calls, fflush" [strtod]="calls, strtod")
echo "| Input | Measure | Figure | Count | Change | |"
echo "|---|---|---:|---:|---:|---|"
falhou=0
while read -r entrada medida valor; do
    guardado=$(figura "$entrada" "$medida")
    if [ "$medida" = instrucoes ] && [ $compara_instrucoes = 0 ]; then
        guardado=
    fi
    if [ -z "$guardado" ]; then
        if [ "$medida" = instrucoes ]; then
            echo "| $entrada | ${nome_medida[$medida]} | - | $valor | | not compared |"
        else
            echo "| $entrada | ${nome_medida[$medida]} | - | $valor | | NO FIGURE |"
            falhou=1
        fi
        continue
    fi
    # Whole numbers only: count x 100 against figure x (100 + tolerance).
    veredicto=ok
    if [ "$guardado" = 0 ]; then
        [ "$valor" = 0 ] || veredicto="MORE THAN ${tolerancia}% ABOVE"
        mudanca=$([ "$valor" = 0 ] && echo "0" || echo "from 0")
    else
        if ((valor * 100 > guardado * (100 + tolerancia))); then
            veredicto="MORE THAN ${tolerancia}% ABOVE"
        elif ((valor * 100 < guardado * (100 - tolerancia))); then
            veredicto="ok: far below, remake the figure"
        fi
        mudanca=$(awk -v v="$valor" -v g="$guardado" 'BEGIN { printf "%+.1f%%", (v - g) * 100 / g }')
    fi
    [ "$veredicto" = "MORE THAN ${tolerancia}% ABOVE" ] && falhou=1
    echo "| $entrada | ${nome_medida[$medida]} | $guardado | $valor | $mudanca | $veredicto |"
done <"$tmp/contagens"

if [ $falhou = 1 ]; then
    echo
    echo "A count grew past its figure, or has none: the program does work that its fast paths"
    echo "exist to save. After a deliberate change, remake the figures (make figuras-custo)."
    exit 1
fi
