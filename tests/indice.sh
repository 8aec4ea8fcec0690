#!/usr/bin/env bash
# Every transcript says what it pins: each tests/transcricoes/NAME.entrada has its line
# "NAME: ..." in tests/transcricoes/INDICE, and each line there names a transcript.
# indice.sh TRANSCRIPTS_DIR
set -u
pasta=$1
falhou=0
listados=$(sed -e '/^#/d' -e '/^$/d' -e 's/:.*//' "$pasta/INDICE" | sort)
presentes=$(cd "$pasta" && ls *.entrada | sed 's/\.entrada$//' | sort)
for nome in $(comm -13 <(echo "$listados") <(echo "$presentes")); do
    echo "$nome.entrada is not described in INDICE"
    falhou=1
done
for nome in $(comm -23 <(echo "$listados") <(echo "$presentes")); do
    echo "INDICE describes $nome, which is no transcript"
    falhou=1
done
if grep -v '^#' "$pasta/INDICE" | grep -q -v '^[a-z0-9_]*: .'; then
    echo "INDICE has lines other than \"NAME: what it pins\":"
    grep -v '^#' "$pasta/INDICE" | grep -v '^[a-z0-9_]*: .'
    falhou=1
fi
[ $falhou -eq 0 ] && echo "$(echo "$presentes" | wc -l) transcripts, each described"
exit $falhou
