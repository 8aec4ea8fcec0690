#!/usr/bin/env bash
# Checks the Windows download: zip.sh ZIP PROGRAMA FONTE VERSAO WINDRES ZIPPER OBJDUMP PAGINA.
# - it holds mandatos.exe (the built PROGRAMA), mandatos.html (the page PAGINA), LEIAME.txt
#   and LICENCA.txt, in that order, with no owner or extra time fields, each dated by the
#   last commit;
# - LEIAME.txt is FONTE/windows/LEIAME.txt in valid UTF-8 with a byte order mark and only
#   CR LF line ends; LICENCA.txt is LICENSE with CR LF line ends;
# - mandatos.exe holds its version resource, read back from the file by windres, and is
#   stripped: no debug sections, no symbol table (read by objdump);
# - making the zip again, seconds later, gives the same bytes.
# Exits 77 (a skipped test) when unzip is not installed.
set -u
zip=$1
programa=$2
fonte=$3
versao=$4
windres=$5
zipper=$6
objdump=$7
pagina=$8
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

falhou=0
falha() {
    echo "$*"
    falhou=1
}

if ! command -v unzip >/dev/null || ! command -v zipinfo >/dev/null; then
    echo "unzip is not installed: the download cannot be checked"
    exit 77
fi

nomes=$(zipinfo -1 "$zip" | tr '\n' ' ')
[ "$nomes" = "mandatos.exe mandatos.html LEIAME.txt LICENCA.txt " ] ||
    falha "the zip holds '$nomes', expected 'mandatos.exe mandatos.html LEIAME.txt LICENCA.txt '"
for nome in mandatos.exe mandatos.html LEIAME.txt LICENCA.txt; do
    unzip -p "$zip" "$nome" >"$tmp/$nome" || falha "cannot extract $nome"
done

cmp -s "$programa" "$tmp/mandatos.exe" || falha "mandatos.exe in the zip is not $programa"
cmp -s "$pagina" "$tmp/mandatos.html" || falha "mandatos.html in the zip is not $pagina"

# A Notepad text: only CR LF line ends, the last line ended too; as text, the source.
so_crlf() {
    local crlf lf cr
    crlf=$(grep -c $'\r$' "$1")
    lf=$(tr -cd '\n' <"$1" | wc -c)
    cr=$(tr -cd '\r' <"$1" | wc -c)
    [ "$crlf" -eq "$lf" ] && [ "$cr" -eq "$lf" ] && [ "$(tail -c 2 "$1" | od -An -c | tr -d ' ')" = '\r\n' ]
}
marca=$(head -c 3 "$tmp/LEIAME.txt" | od -An -tx1 | tr -d ' ')
[ "$marca" = efbbbf ] || falha "LEIAME.txt does not begin with the UTF-8 byte order mark: $marca"
iconv -f UTF-8 -t UTF-8 "$tmp/LEIAME.txt" >/dev/null 2>&1 || falha "LEIAME.txt is not valid UTF-8"
so_crlf "$tmp/LEIAME.txt" || falha "LEIAME.txt has line ends other than CR LF"
tail -c +4 "$tmp/LEIAME.txt" | tr -d '\r' | cmp -s - "$fonte/windows/LEIAME.txt" ||
    falha "LEIAME.txt is not windows/LEIAME.txt"
so_crlf "$tmp/LICENCA.txt" || falha "LICENCA.txt has line ends other than CR LF"
tr -d '\r' <"$tmp/LICENCA.txt" | cmp -s - "$fonte/LICENSE" || falha "LICENCA.txt is not LICENSE"

# No owner and no extra time fields, and every file dated by the last commit (a zip keeps
# times to two seconds, rounded up).
extras=$(zipinfo -v "$zip" | grep 'length of extra field' | grep -vc ' 0 bytes')
[ "$extras" -eq 0 ] || falha "$extras entries of the zip carry extra fields"
data=$(git -C "$fonte" log -1 --format=%ct 2>/dev/null)
if [ -n "$data" ]; then
    esperada=$(TZ=UTC date -d "@$((data + data % 2))" +%Y%m%d.%H%M%S)
    datas=$(TZ=UTC zipinfo -T "$zip" | awk '/^-/ {print $(NF-1)}' | sort -u)
    [ "$datas" = "$esperada" ] || falha "the zip's files are dated $datas, expected $esperada"
fi

# The version resource, as Windows shows it in the file's Properties.
"$windres" -i "$programa" -O rc >"$tmp/recurso.rc" 2>&1 || falha "windres cannot read $programa"
IFS=. read -r maior menor correcao <<<"$versao"
for linha in \
    "LANGUAGE 22, 2" \
    "FILEVERSION $maior, $menor, $correcao, 0" \
    "BLOCK \"081604B0\"" \
    "VALUE \"ProductName\", \"mandatos\"" \
    "VALUE \"ProductVersion\", \"$versao\"" \
    "VALUE \"FileVersion\", \"$versao\"" \
    "VALUE \"FileDescription\", L\"Distribui\\347\\343o de mandatos pelo m\\351todo d'Hondt\"" \
    "VALUE \"LegalCopyright\", L\"Copyright (c) 2026 The mandatos authors. Licen\\347a MIT (LICENCA.txt).\"" \
    "VALUE \"Translation\", 0x816, 1200"; do
    grep -qxF "$linha" <(sed 's/^ *//' "$tmp/recurso.rc") || falha "the version resource lacks: $linha"
done
[ $falhou -eq 0 ] || cat "$tmp/recurso.rc"

# Stripped: no section of debug information, and no symbol table.
secoes=$("$objdump" -h "$programa") || falha "objdump cannot read $programa"
depuracao=$(awk '$2 ~ /^\.debug/ {print $2}' <<<"$secoes" | tr '\n' ' ')
[ -z "$depuracao" ] || falha "mandatos.exe keeps debug sections: $depuracao"
simbolos=$("$objdump" -t "$programa" 2>&1)
grep -q 'no symbols' <<<"$simbolos" || falha "mandatos.exe keeps a symbol table: $(grep -c '^\[' <<<"$simbolos") symbols"

# The same zip again, two seconds later.
sleep 2
cmake -DFONTE="$fonte" -DPROGRAMA="$programa" -DPAGINA="$pagina" -DZIP="$zipper" -DSAIDA="$tmp/outra.zip" \
      -P "$fonte/cmake/zip_windows.cmake" || falha "cannot make the zip again"
cmp -s "$zip" "$tmp/outra.zip" || falha "the zip made again differs from $zip"

exit $falhou
