#!/usr/bin/env bash
# The transcripts against the browser build under Node: transcricoes.sh MODULE.js runs each
# tests/transcricoes/NAME.entrada through tests/transcricao.sh with the program of
# MODULE.js (tests/web/corre.cjs), standard output, standard error and exit status compared
# as for the native program.
set -u
raiz=$(cd "$(dirname "$0")/../.." && pwd)
modulo=$1
passou=0
falhou=0
for entrada in "$raiz"/tests/transcricoes/*.entrada; do
  caso=${entrada%.entrada}
  if resultado=$(bash "$raiz/tests/transcricao.sh" "$caso" node "$raiz/tests/web/corre.cjs" "$modulo" 2>&1); then
    passou=$((passou + 1))
  else
    falhou=$((falhou + 1))
    echo "FAILED: ${caso##*/} ($modulo)"
    echo "$resultado"
  fi
done
echo "transcripts ($modulo): $passou passed, $falhou failed"
[ "$falhou" -eq 0 ]
