#!/usr/bin/env bash
# Checks the program as linked: ligacao.sh PROGRAM.
# - a position-independent executable (so loaded at a random address), bound whole at
#   start with its relocations read-only afterwards (full RELRO), with the stack protector;
# - no shared library loaded but the C library: not the C++ library, the maths library or
#   the compiler's runtime library, whose loading and binding would be most of the cost of
#   a usual run.
# Exits 77 (a skipped test) when readelf is not installed.
set -u
programa=$1

if ! command -v readelf >/dev/null; then
    echo "readelf is not installed: the program cannot be checked"
    exit 77
fi

falhou=0
falha() {
    echo "$*"
    falhou=1
}

readelf -hW "$programa" | grep -q 'Type: *DYN' || falha "the program is not position-independent"
dinamica=$(readelf -dW "$programa")
grep -q 'FLAGS_1.*PIE' <<<"$dinamica" || falha "the program is not marked a position-independent executable"
grep -q 'FLAGS.*BIND_NOW\|FLAGS_1.*NOW' <<<"$dinamica" || falha "the program does not bind at start"
readelf -lW "$programa" | grep -q GNU_RELRO || falha "the program has no read-only relocations"
readelf --dyn-syms -W "$programa" | grep -q __stack_chk_fail || falha "the program has no stack protector"

bibliotecas=$(sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' <<<"$dinamica" | tr '\n' ' ')
for biblioteca in $bibliotecas; do
    case $biblioteca in
    libc.so.*) ;;
    *) falha "the program loads $biblioteca; it should need the C library alone ($bibliotecas)" ;;
    esac
done
[ -n "$bibliotecas" ] || falha "the program names no shared library: not the dynamic build expected"

exit $falhou
