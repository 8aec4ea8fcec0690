#!/usr/bin/env bash
# Runs each fuzz target for a while: corre.sh BUILD_DIR SECONDS. The corpus of each target
# grows in BUILD_DIR/corpus, kept between runs and out of git, from the seeds of
# fuzz/sementes and the transcript inputs. Any finding (a failed check, a sanitizer
# report, a leak, an input slower than 10 seconds, memory past the limit) is written to
# BUILD_DIR/achados and fails the run.
set -u
dir=$1
segundos=$2
raiz=$(cd "$(dirname "$0")/.." && pwd)

rm -rf "$dir/achados" "$dir/sementes_transcricoes"
mkdir -p "$dir/achados"
shopt -s nullglob
transcricoes=("$raiz"/tests/transcricoes/*.entrada)
shopt -u nullglob
if [ ${#transcricoes[@]} -gt 0 ]; then
    mkdir -p "$dir/sementes_transcricoes"
    cp "${transcricoes[@]}" "$dir/sementes_transcricoes/"
fi
falhou=0
for alvo in leituras dialogo; do
    corpus=$dir/corpus/$alvo
    mkdir -p "$corpus"
    sementes=("$raiz/fuzz/sementes/$alvo")
    if [ ${#transcricoes[@]} -gt 0 ]; then
        sementes+=("$dir/sementes_transcricoes")
    fi
    tamanho_maximo=4096
    if [ "$alvo" = dialogo ]; then
        tamanho_maximo=8192 # room for a calculation with more lists than the tables hold
    fi
    registo=$dir/registo_$alvo.txt
    echo "fuzzing $alvo for $segundos seconds (log in $registo)"
    "$dir/fuzz/fuzz_$alvo" -max_total_time="$segundos" -timeout=10 -rss_limit_mb=2048 \
        -max_len="$tamanho_maximo" -dict="$raiz/fuzz/numeros.dict" \
        -artifact_prefix="$dir/achados/$alvo-" -print_final_stats=1 \
        "$corpus" "${sementes[@]}" >"$registo" 2>&1
    estado=$?
    if [ "$estado" -ne 0 ] || [ -n "$(ls -A "$dir/achados")" ]; then
        echo "fuzz_$alvo found a fault (exit status $estado); the end of its log:"
        tail -n 60 "$registo"
        falhou=1
    else
        grep -E '^(Done|stat::number_of_executed_units|stat::peak_rss_mb)' "$registo"
    fi
done
if [ "$falhou" -ne 0 ]; then
    echo "findings, each an input that shows the fault:"
    ls -l "$dir/achados"
fi
exit $falhou
