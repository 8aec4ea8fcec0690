#!/usr/bin/env bash
# Checks what is installed: instalacao.sh arvore BUILD installs the build into a scratch
# prefix, instalacao.sh pacote BUILD unpacks the Debian package that `make package` left
# in BUILD. Either way the tree must hold exactly the program and its manual page, the
# program must answer as the built one does, and man must render the page without warnings.
# Exits 77 (a skipped test) when man is not installed.
set -u
modo=$1
build=$(cd "$2" && pwd)
fonte=$(cd "$(dirname "$0")/.." && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

falhou=0
falha() {
    echo "$*"
    falhou=1
}

if ! command -v man >/dev/null; then
    echo "man is not installed: the manual page cannot be checked"
    exit 77
fi

case $modo in
arvore)
    raiz=$tmp/prefixo
    cmake --install "$build" --prefix "$raiz" >"$tmp/install.log" 2>&1 ||
        { cat "$tmp/install.log"; exit 1; }
    ficheiros=(bin/mandatos share/man/man1/mandatos.1)
    pagina=$raiz/share/man/man1/mandatos.1
    ;;
pacote)
    debs=("$build"/mandatos_*.deb)
    if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
        echo "expected one mandatos_*.deb in $build, found: ${debs[*]}"
        exit 1
    fi
    deb=${debs[0]}
    raiz=$tmp/raiz
    dpkg-deb -x "$deb" "$raiz" || exit 1
    ficheiros=(usr/bin/mandatos usr/share/man/man1/mandatos.1.gz)
    pagina=$raiz/usr/share/man/man1/mandatos.1.gz
    for campo in Package:mandatos Section:math Architecture:"$(dpkg --print-architecture)"; do
        valor=$(dpkg-deb -f "$deb" "${campo%%:*}")
        [ "$valor" = "${campo#*:}" ] || falha "field ${campo%%:*} is '$valor', expected '${campo#*:}'"
    done
    for campo in Version Maintainer Description; do
        [ -n "$(dpkg-deb -f "$deb" "$campo")" ] || falha "field $campo is empty"
    done
    if ! zcat "$pagina" | cmp -s - "$fonte/man/mandatos.1"; then
        falha "the compressed manual page is not man/mandatos.1"
    fi
    ;;
*)
    echo "usage: instalacao.sh arvore|pacote BUILD"
    exit 2
    ;;
esac

# Exactly these files, and no others.
(cd "$raiz" && find . -type f | sed 's|^\./||' | LC_ALL=C sort) >"$tmp/tem"
printf '%s\n' "${ficheiros[@]}" | LC_ALL=C sort >"$tmp/esperado"
if ! cmp -s "$tmp/esperado" "$tmp/tem"; then
    falha "installed files differ (left: expected, right: installed):"
    diff "$tmp/esperado" "$tmp/tem"
fi

# The installed program answers a whole calculation byte for byte as the built one.
programa=$raiz/${ficheiros[0]}
if [ ! -x "$programa" ]; then
    falha "$programa is not an executable file"
else
    printf '5\n100\n80\n30\n0\n0\n3 300 120 300 0 1\n' >"$tmp/entrada"
    "$build/mandatos" <"$tmp/entrada" >"$tmp/saida.build" 2>&1
    "$programa" <"$tmp/entrada" >"$tmp/saida.instalado" 2>&1
    estado=$?
    [ "$estado" -eq 0 ] || falha "the installed program ended with status $estado"
    cmp -s "$tmp/saida.build" "$tmp/saida.instalado" ||
        falha "the installed program answers otherwise than $build/mandatos"
fi

# The manual page renders without a single warning, in UTF-8 and in plain ASCII, and
# man's index reads its name line.
for local in C.UTF-8 C; do
    if ! LC_ALL=$local MANWIDTH=80 man --warnings -l "$pagina" >"$tmp/man.txt" 2>"$tmp/man.err"; then
        falha "man -l $pagina failed under LC_ALL=$local"
    fi
    if [ -s "$tmp/man.err" ] || [ ! -s "$tmp/man.txt" ]; then
        falha "man -l $pagina under LC_ALL=$local gave warnings or no text:"
        cat "$tmp/man.err"
    fi
done
if command -v lexgrog >/dev/null; then
    nome=$(LC_ALL=C.UTF-8 lexgrog "$pagina" | sed 's/^[^:]*: //')
    esperado="\"mandatos - distribuição de mandatos pelo método d'Hondt\""
    [ "$nome" = "$esperado" ] || falha "lexgrog reads the name line as $nome, expected $esperado"
fi

exit $falhou
