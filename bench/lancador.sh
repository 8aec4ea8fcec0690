#!/usr/bin/env bash
# The launcher's cost on a piped run: lancador.sh LAUNCHER PROGRAM INPUT. A typical
# calculation piped into the command `mandatos`, which replaces itself with the program,
# against the program started directly: the median wall time of VOLTAS (default 201) runs
# of each, taken in turn. Prints one Markdown table.
set -euo pipefail
lancador=$1
programa=$2
entrada=$3
voltas=${VOLTAS:-201}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

source "$(dirname "$0")/medidas.sh"

cmp -s <("$lancador" <"$entrada" 2>&1) <("$programa" <"$entrada" 2>&1) ||
    { echo "the launcher's output differs from the program's"; exit 1; }
for ((i = 0; i < voltas; i++)); do
    tempo "$entrada" "$lancador" >>"$tmp/lancador"
    tempo "$entrada" "$programa" >>"$tmp/programa"
done
l=$(mediana <"$tmp/lancador")
p=$(mediana <"$tmp/programa")
echo
echo "A typical calculation piped in, the median wall time of $voltas runs of each, taken in turn:"
echo
echo "| Through the launcher | The program directly | Ratio |"
echo "|---:|---:|---:|"
awk -v l="$l" -v p="$p" 'BEGIN { printf "| %d µs | %d µs | %.2f |\n", l, p, l / p }'
