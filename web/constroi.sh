#!/usr/bin/env bash
# The browser build: constroi.sh DIR [testes] builds, with Debian's emscripten,
#   DIR/mandatos.js    the program as WebAssembly, inlined in a JavaScript loader that
#                      runs in a page or under Node (tests/web/corre.cjs);
#   DIR/mandatos.html  the page: that loader, the console of web/terminal.js, the result
#                      view of web/vista.js, the licences.
# With "testes" it builds, for the tests, DIR/testes/mandatos.js, the same program with the
# runtime's own checks on (-sASSERTIONS=1), and DIR/testes/conversoes.js, the table of
# number conversions (tests/conversoes.cpp) built as the page's program is.
#
# Each read of standard input waits for the page under Asyncify; web/es.js gives the
# program its streams as raw bytes. Emscripten's prebuilt library cache is used as Debian
# ships it (EM_CACHE unset). The hardening flags of the Linux build do not apply here.
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
pasta=$1
modo=${2:-}
# Debian's emscripten runs its JavaScript tools with acorn from Debian's node-acorn, which a
# Node.js from elsewhere does not look for.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
unset EM_CACHE

opcoes=(-std=c++20 -O2
  -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion -finput-charset=UTF-8
  -sASYNCIFY '-sASYNCIFY_IMPORTS=["wasi_snapshot_preview1.fd_read"]'
  -sMODULARIZE -sEXPORT_NAME=criaMandatos -sENVIRONMENT=web,node
  -sEXIT_RUNTIME -sFILESYSTEM=0 -sSINGLE_FILE -sDYNAMIC_EXECUTION=0
  --js-library "$raiz/web/es.js" --js-library "$raiz/web/resultado.js")
# The core of the program, and the page's program: the core with the page's main, which
# hands the page each calculation's figures (web/principal.cpp, web/resultado.js).
nucleo=("$raiz"/src/{ronda,consola,nome_lista,apuramento,distribuicao,relatorio}.cpp)
fontes=("$raiz/web/principal.cpp" -I"$raiz/src" "${nucleo[@]}")

if [ "$modo" = testes ]; then
  mkdir -p "$pasta/testes"
  em++ "${opcoes[@]}" -sASSERTIONS=1 "${fontes[@]}" -o "$pasta/testes/mandatos.js"
  em++ "${opcoes[@]}" -I"$raiz/src" "$raiz/tests/conversoes.cpp" "${nucleo[@]}" \
    -o "$pasta/testes/conversoes.js"
  exit 0
fi

mkdir -p "$pasta"
em++ "${opcoes[@]}" "${fontes[@]}" -o "$pasta/mandatos.js"
node "$raiz/web/monta.cjs" "$raiz/web/pagina.html" "$pasta/mandatos.js" "$raiz/web/vista.js" \
  "$raiz/web/terminal.js" \
  "$raiz/lancador/cp850.cpp" "$raiz/LICENSE" "$raiz/web/LICENCA-emscripten.txt" \
  /usr/share/emscripten/system/lib/libc/musl/COPYRIGHT >"$pasta/mandatos.html.tmp"
mv "$pasta/mandatos.html.tmp" "$pasta/mandatos.html"
echo "$pasta/mandatos.html: $(wc -c <"$pasta/mandatos.html") bytes" >&2
