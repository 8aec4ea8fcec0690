#!/usr/bin/env bash
# Checks what is installed: instalacao.sh arvore BUILD installs the build into a scratch
# prefix, instalacao.sh pacote BUILD unpacks the Debian package that `make package` left
# in BUILD. Either way the tree must hold exactly the command `mandatos` (the launcher), the
# program it starts, its manual page, the licence and the guide; the command must answer a
# pipe as the built program does and a UTF-8 terminal in UTF-8, and man must render the
# page without warnings. The package must also hold Debian's copyright file and changelog,
# its compressed files must carry no name or date, its files must carry the date of the
# last commit, and its program must be hardened as Debian builds programs.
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
               share/doc/mandatos/LICENSE share/doc/mandatos/LEIAME.txt)
    pagina=$raiz/share/man/man1/mandatos.1
    documentos=$raiz/share/doc/mandatos
    cmp -s "$fonte/windows/LEIAME.txt" "$documentos/LEIAME.txt" ||
        falha "the installed guide is not windows/LEIAME.txt"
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
    # Debian compresses documentation over 4 kB, as the guide may be.
    leiame=usr/share/doc/mandatos/LEIAME.txt
    [ "$(stat -c %s "$fonte/windows/LEIAME.txt")" -gt 4096 ] && leiame=$leiame.gz
    ficheiros=(usr/bin/mandatos usr/libexec/mandatos/mandatos usr/share/man/man1/mandatos.1.gz
               usr/share/doc/mandatos/LICENSE "$leiame"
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
    if ! zcat -f "$raiz/$leiame" | cmp -s - "$fonte/windows/LEIAME.txt"; then
        falha "the packaged guide is not windows/LEIAME.txt"
    fi

    # gzip -9n: no file name (flag byte 0), no date (bytes 4 to 7), best compression
    # (extra flags 2).
    for comprimido in "$raiz"/usr/share/man/man1/mandatos.1.gz "$documentos"/*.gz; do
        cabecalho=$(od -An -tx1 -N9 "$comprimido" | tr -d ' \n')
        [ "${cabecalho:6:12}" = 000000000002 ] ||
            falha "${comprimido#"$raiz"/} has a name, a date or not the best compression in its header: $cabecalho"
    done

    # Debian's machine-readable copyright file, with LICENSE's text as the Expat licence.
    {
        printf 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n'
        printf 'Upstream-Name: mandatos\n\nFiles: *\n'
        printf 'Copyright: %s\n' "$(sed -n 's/^Copyright (c) //p' "$fonte/LICENSE")"
        printf 'License: Expat\n\nLicense: Expat\n'
        sed '1,/^Copyright (c) /d' "$fonte/LICENSE" | sed '/./,$!d' | sed 's/^$/./; s/^/ /'
    } >"$tmp/copyright"
    if ! cmp -s "$tmp/copyright" "$documentos/copyright"; then
        falha "the copyright file differs from the expected one (left: expected):"
        diff "$tmp/copyright" "$documentos/copyright"
    fi

    # The changelog: this version, by the package's maintainer, on the date of the last
    # commit, which every file of the package carries too.
    zcat "$documentos/changelog.Debian.gz" >"$tmp/changelog"
    for campo in Version Maintainer; do
        valor=$(dpkg-parsechangelog -l "$tmp/changelog" -S "$campo")
        [ "$valor" = "$(dpkg-deb -f "$deb" "$campo")" ] ||
            falha "the changelog's $campo is '$valor', the package's '$(dpkg-deb -f "$deb" "$campo")'"
    done
    data=$(git -C "$fonte" log -1 --format=%ct 2>/dev/null)
    if [ -n "$data" ]; then
        valor=$(dpkg-parsechangelog -l "$tmp/changelog" -S Timestamp)
        [ "$valor" = "$data" ] || falha "the changelog is dated $valor, the last commit $data"
        datas=$(dpkg-deb --fsys-tarfile "$deb" | tar -tv --full-time | awk '{print $4 "T" $5}' | sort -u)
        [ "$datas" = "$(date -u -d "@$data" +%Y-%m-%dT%H:%M:%S)" ] ||
            falha "the package's files are dated otherwise than the last commit ($data): $datas"
    fi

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

# Exactly these files, and no others.
(cd "$raiz" && find . -type f | sed 's|^\./||' | LC_ALL=C sort) >"$tmp/tem"
printf '%s\n' "${ficheiros[@]}" | LC_ALL=C sort >"$tmp/esperado"
if ! cmp -s "$tmp/esperado" "$tmp/tem"; then
    falha "installed files differ (left: expected, right: installed):"
    diff "$tmp/esperado" "$tmp/tem"
fi

cmp -s "$fonte/LICENSE" "$documentos/LICENSE" || falha "the installed licence is not LICENSE"

# The installed command answers a whole calculation through a pipe byte for byte as the
# built program, and a UTF-8 terminal (script gives it one) in UTF-8.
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
