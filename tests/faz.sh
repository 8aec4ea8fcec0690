#!/usr/bin/env bash
# What ./faz installs before its job, and how: faz.sh SOURCE_DIR runs a copy of ./faz with
# .ci/pacotes.txt on a PATH that holds only stand-ins for dpkg-query, id, apt-get, sudo,
# npm and make (each stand-in notes its arguments) and the few tools ./faz uses, so that
# nothing is installed or built. Each row says which packages are installed, whether the
# user is root, whether sudo and an npm command exist, and then what must have been run
# and printed, and the exit status.
set -u
raiz=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

mkdir -p "$tmp/arvore/.ci" "$tmp/bin"
cp "$raiz/faz" "$tmp/arvore/faz"
cat >"$tmp/arvore/.ci/pacotes.txt" <<'EOF'
# a table of the same shape as the real one
make run: cmake g++ make
make test: cmake g++ make libgtest-dev
make test-sanitizers: cmake g++ make libgtest-dev
make fuzz: cmake clang
make test-valgrind: cmake valgrind
make test-package: cmake lintian
make test-windows: cmake wine
make test-web: cmake npm
EOF
for ferramenta in bash basename dirname sed sort; do
    ln -s "$(command -v "$ferramenta")" "$tmp/bin/$ferramenta"
done
# The stand-ins. Each notes its name and arguments in $FAZ_REGISTO, one line a call.
nota='printf "%s\n" "$(basename "$0") $*" >>"$FAZ_REGISTO"'
cat >"$tmp/bin/dpkg-query" <<EOF
#!$(command -v bash)
# dpkg-query -W -f='\${Status}' PACKAGE: installed when named in FAZ_INSTALADOS.
for p in \$FAZ_INSTALADOS; do
    [ "\$p" = "\$3" ] && { printf 'install ok installed'; exit 0; }
done
echo "dpkg-query: no packages found matching \$3" >&2
exit 1
EOF
cat >"$tmp/bin/id" <<EOF
#!$(command -v bash)
echo "\$FAZ_UID"
EOF
for comando in apt-get sudo npm make; do
    cat >"$tmp/bin/$comando" <<EOF
#!$(command -v bash)
$nota
EOF
done
chmod +x "$tmp/bin/"*

falhas=0
# caso NAME JOB INSTALLED UID SUDO NPM STATUS CALLS MESSAGE: CALLS is every call noted, one
# a line; MESSAGE a line that standard error must hold ("" for none at all). SUDO and NPM
# are 1 when the command exists.
caso() {
    local nome=$1 trabalho=$2 instalados=$3 uid=$4 sudo=$5 npm=$6 estado_esperado=$7
    local chamadas=$8 mensagem=$9 estado
    rm -f "$tmp/bin/sudo.fora" "$tmp/bin/npm.fora"
    [ "$sudo" = 1 ] || mv "$tmp/bin/sudo" "$tmp/bin/sudo.fora"
    [ "$npm" = 1 ] || mv "$tmp/bin/npm" "$tmp/bin/npm.fora"
    : >"$tmp/registo"
    FAZ_REGISTO=$tmp/registo FAZ_INSTALADOS=$instalados FAZ_UID=$uid PATH=$tmp/bin \
        "$tmp/bin/bash" "$tmp/arvore/faz" "$trabalho" >"$tmp/saida" 2>"$tmp/erros" </dev/null
    estado=$?
    [ -e "$tmp/bin/sudo.fora" ] && mv "$tmp/bin/sudo.fora" "$tmp/bin/sudo"
    [ -e "$tmp/bin/npm.fora" ] && mv "$tmp/bin/npm.fora" "$tmp/bin/npm"
    local problema=
    if [ "$estado" -ne "$estado_esperado" ]; then
        problema="exit status $estado, expected $estado_esperado"
    elif [ "$(cat "$tmp/registo")" != "$chamadas" ]; then
        problema="the calls differ (left: expected, right: made):
$(diff <(echo "$chamadas") "$tmp/registo")"
    elif [ -s "$tmp/saida" ]; then
        problema="standard output is not empty: $(cat "$tmp/saida")"
    elif [ -z "$mensagem" ] && [ -s "$tmp/erros" ]; then
        problema="standard error is not empty: $(cat "$tmp/erros")"
    elif [ -n "$mensagem" ] && ! grep -qxF -- "$mensagem" "$tmp/erros"; then
        problema="standard error lacks the line: $mensagem
it holds: $(cat "$tmp/erros")"
    fi
    if [ -n "$problema" ]; then
        echo "$nome: $problema"
        falhas=$((falhas + 1))
    fi
}

tudo="cmake g++ make libgtest-dev clang valgrind lintian wine"
# name                   job  installed     uid  sudo npm status calls / message
caso tudo_presente       run  "$tudo"       1000 0 0 0 "make run" ""
caso falta_como_root     run  "cmake make"  0    1 0 0 "apt-get update -q
apt-get install -y -q --no-install-recommends g++
make run" "./faz run needs these Debian packages, which are missing here: g++"
caso falta_com_sudo      run  "make"        1000 1 0 0 "sudo apt-get update -q
sudo apt-get install -y -q --no-install-recommends cmake g++
make run" "Installing them with sudo apt-get (sudo may ask for your password)."
caso falta_sem_sudo      run  "cmake"       1000 0 0 1 "" \
    "apt-get update && apt-get install -y --no-install-recommends g++ make"
caso root_ignora_o_sudo  run  ""            0    1 0 0 "apt-get update -q
apt-get install -y -q --no-install-recommends cmake g++ make
make run" "Installing them with apt-get."
# Every suite, each package asked once, in one install; npm counts as present when any npm
# command is there, whatever dpkg says.
caso todas_as_suites     test "cmake make"  0    0 1 0 "apt-get update -q
apt-get install -y -q --no-install-recommends clang g++ libgtest-dev lintian valgrind wine
make test
make test-sanitizers
make fuzz
make test-valgrind
make test-package
make test-windows
make test-web" "./faz test: every suite passed"
caso npm_em_falta        test-web "cmake" 0  0 0 0 "apt-get update -q
apt-get install -y -q --no-install-recommends npm
make test-web" "./faz test-web needs these Debian packages, which are missing here: npm"
caso npm_presente        test-web "cmake" 1000 0 1 0 "make test-web" ""
caso alvo_desconhecido   nada "$tudo"      0    0 0 2 "" \
    "./faz: .ci/pacotes.txt names no target 'nada'"
caso sem_alvo            ""   "$tudo"       0    0 0 2 "" \
    "./faz: .ci/pacotes.txt names no target ''"

if [ "$falhas" -gt 0 ]; then
    echo "$falhas rows failed"
    exit 1
fi
echo "every row of ./faz's installs passed"
