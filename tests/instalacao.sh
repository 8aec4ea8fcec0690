#!/usr/bin/env bash
# Checks what is installed: instalacao.sh arvore BUILD installs the build into a scratch
# prefix, instalacao.sh pacote BUILD unpacks the Debian package that `make package` left
# in BUILD. Either way the tree must hold exactly the command `mandatos` (the launcher), the
# program it starts and its manual page, and no guide of the Windows download; the command
# must answer a pipe as the built program does, a UTF-8 terminal in UTF-8, and --version
# with the version of the manual page, and man must render the page without warnings. The
# installed tree holds the licence; the package holds Debian's copyright file, with the
# licence, and changelog, its compressed files must carry no name or date, its files must
# carry the changelog's date, and its programs must be hardened as Debian builds programs.
# The installed tree's programs must be stripped.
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
    ficheiros=(bin/mandatos libexec/mandatos/mandatos share/man/man1/mandatos.1
               share/doc/mandatos/LICENSE)
    pagina=$raiz/share/man/man1/mandatos.1
    documentos=$raiz/share/doc/mandatos
    cmp -s "$fonte/LICENSE" "$documentos/LICENSE" || falha "the installed licence is not LICENSE"
    # Installed stripped: no symbol table, no debugging sections.
    for programa in "$raiz"/bin/mandatos "$raiz"/libexec/mandatos/mandatos; do
        secoes=$(readelf -SW "$programa" | grep -o ' \.symtab \| \.debug_[a-z_]* ' | tr -d '\n')
        [ -z "$secoes" ] || falha "${programa#"$raiz"/} is installed with the sections$secoes"
    done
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
    documentos=$raiz/usr/share/doc/mandatos
    ficheiros=(usr/bin/mandatos usr/libexec/mandatos/mandatos usr/share/man/man1/mandatos.1.gz
               usr/share/doc/mandatos/copyright usr/share/doc/mandatos/changelog.Debian.gz
               usr/share/lintian/overrides/mandatos)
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

    # gzip -9n: no file name (flag byte 0), no date (bytes 4 to 7), best compression
    # (extra flags 2).
    for comprimido in "$raiz"/usr/share/man/man1/mandatos.1.gz "$documentos"/*.gz; do
        cabecalho=$(od -An -tx1 -N9 "$comprimido" | tr -d ' \n')
        [ "${cabecalho:6:12}" = 000000000002 ] ||
            falha "${comprimido#"$raiz"/} has a name, a date or not the best compression in its header: $cabecalho"
    done

    # Debian's machine-readable copyright file, as debian/copyright gives it.
    cmp -s "$fonte/debian/copyright" "$documentos/copyright" ||
        falha "the copyright file is not debian/copyright"

    # The changelog: this version, by the package's maintainer; every file of the package
    # carries its date.
    zcat "$documentos/changelog.Debian.gz" >"$tmp/changelog"
    cmp -s "$fonte/debian/changelog" "$tmp/changelog" || falha "the changelog is not debian/changelog"
    for campo in Version Maintainer; do
        valor=$(dpkg-parsechangelog -l "$tmp/changelog" -S "$campo")
        [ "$valor" = "$(dpkg-deb -f "$deb" "$campo")" ] ||
            falha "the changelog's $campo is '$valor', the package's '$(dpkg-deb -f "$deb" "$campo")'"
    done
    data=$(dpkg-parsechangelog -l "$tmp/changelog" -S Timestamp)
    datas=$(dpkg-deb --fsys-tarfile "$deb" | tar -tv --full-time | awk '{print $4 "T" $5}' | sort -u)
    [ "$datas" = "$(date -u -d "@$data" +%Y-%m-%dT%H:%M:%S)" ] ||
        falha "the package's files are dated otherwise than the changelog ($data): $datas"

    # Hardening: position-independent executables, their relocations read-only after an
    # immediate binding, the stack protector; no compiler notes left in them.
    for programa in "$raiz"/usr/bin/mandatos "$raiz"/usr/libexec/mandatos/mandatos; do
        nome=${programa#"$raiz"}
        readelf -h "$programa" | grep -q 'Type: *DYN' || falha "$nome is not position-independent"
        readelf -d "$programa" | grep -q 'FLAGS.*BIND_NOW\|FLAGS_1.*NOW' || falha "$nome does not bind at start"
        readelf -lW "$programa" | grep -q GNU_RELRO || falha "$nome has no read-only relocations"
        readelf --dyn-syms -W "$programa" | grep -q __stack_chk_fail || falha "$nome has no stack protector"
        secoes=$(readelf -SW "$programa" | grep -o ' \.comment \| \.note ')
        [ -z "$secoes" ] || falha "$nome keeps the sections $secoes"
    done
    ;;
*)
    echo "usage: instalacao.sh arvore|pacote BUILD"
    exit 2
    ;;
esac

# Exactly these files, and no others. The guide of the Windows download speaks of
# mandatos.exe and the Windows console: under any name, compressed or not, it has no place
# here.
(cd "$raiz" && find . -type f | sed 's|^\./||' | LC_ALL=C sort) >"$tmp/tem"
printf '%s\n' "${ficheiros[@]}" | LC_ALL=C sort >"$tmp/esperado"
if ! cmp -s "$tmp/esperado" "$tmp/tem"; then
    falha "installed files differ (left: expected, right: installed):"
    diff "$tmp/esperado" "$tmp/tem"
fi
while IFS= read -r ficheiro; do
    if zcat -f "$raiz/$ficheiro" | cmp -s - "$fonte/windows/LEIAME.txt" || [[ $ficheiro == *LEIAME* ]]; then
        falha "$ficheiro is the guide of the Windows download"
    fi
done <"$tmp/tem"

# The installed command answers whole calculations through a pipe byte for byte as the
# transcripts say, and a UTF-8 terminal (script gives it one) in UTF-8.
programa=$raiz/${ficheiros[0]}
if [ ! -x "$programa" ]; then
    falha "$programa is not an executable file"
else
    for caso in varias_rondas valores_recusados; do
        bash "$fonte/tests/transcricao.sh" "$fonte/tests/transcricoes/$caso" "$programa" ||
            falha "the installed command fails the transcript $caso"
    done
    versao=$(sed -n 's/^\.TH .* "\(mandatos [0-9.]*\)".*/\1/p' "$fonte/man/mandatos.1")
    [ "$("$programa" --version)" = "$versao" ] ||
        falha "the installed command answers --version with '$("$programa" --version)', expected '$versao'"
    if command -v script >/dev/null; then
        printf '1\n' | LC_ALL=C.UTF-8 script -qec "$programa" /dev/null >"$tmp/terminal" 2>&1
        grep -q 'Número de mandatos a eleger:' "$tmp/terminal" ||
            falha "the installed command does not answer a UTF-8 terminal in UTF-8:" \
                "$(head -c 300 "$tmp/terminal" | cat -v)"
    fi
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
