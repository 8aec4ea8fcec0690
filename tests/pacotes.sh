#!/usr/bin/env bash
# The packages each command needs are listed once, in .ci/pacotes.txt, which ./faz
# installs (and .ci/run runs ./faz test); the table in CONTRIBUTING.md must show the same
# commands with the same packages, in the same order. pacotes.sh SOURCE_DIR
set -u
raiz=$1
lista=$(sed -e '/^#/d' -e '/^$/d' "$raiz/.ci/pacotes.txt" |
    awk -F': ' '{printf "%s:", $1; n = split($2, p, " "); for (i = 1; i <= n; i++) printf " %s", p[i]; print ""}')
tabela=$(awk '/^\| Command \| Debian packages \|$/ {dentro = 1; next}
    dentro && /^\|---/ {next}
    dentro && /^\|/ {print; next}
    dentro {exit}' "$raiz/CONTRIBUTING.md" |
    sed -e 's/^| `\([^`]*\)` | \(.*\) |$/\1: \2/' -e 's/`//g' -e 's/,//g')
if [ "$lista" != "$tabela" ]; then
    echo "CONTRIBUTING.md's table of packages differs from .ci/pacotes.txt:"
    diff <(echo "$lista") <(echo "$tabela")
    exit 1
fi
grep -q '\.ci/pacotes\.txt' "$raiz/faz" || { echo "./faz does not read .ci/pacotes.txt"; exit 1; }
grep -qx 'exec ./faz test' "$raiz/.ci/run" || { echo ".ci/run does not run ./faz test"; exit 1; }
echo "$(echo "$lista" | wc -l) commands: CONTRIBUTING.md and .ci/pacotes.txt agree"
