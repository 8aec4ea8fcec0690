#!/usr/bin/env bash
# Failures at the edges of the streams: falhas.sh FOLDER PROGRAM [ARGS...]. Each row of the
# table below runs the program with its standard input or output broken in one way, or with
# an input as a Windows editor or an old Mac saves it, and checks its exit status, its
# standard error (exactly: nothing, a warning, or the message of the failure) and, where the
# output can be read at all, its standard output against a file of FOLDER.
set -u
pasta=$1
shift
programa=("$@")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# The messages of the failed streams, kept once for the tests, the fuzz targets and this
# script (tests/apoio.h); read whole, line end included.
IFS= read -r -d '' erro_escrita <"$pasta/falhas/erro_escrita.erros"
IFS= read -r -d '' erro_leitura <"$pasta/falhas/erro_leitura.erros"
aviso_mandatos=$'Valor inv\xA0lido: escreva um n\xA3mero inteiro de 0 a 4294967295.\n'
aviso_votos=$'Valor inv\xA0lido: escreva o n\xA3mero de votos da lista, ou 0 para terminar.\n'
tipica=$'5 100 80 30 0\n1\n'

# Runs one row: NAME HOW INPUT STATUS ERRORS [OUTPUT]. OUTPUT is the file, under FOLDER,
# that standard output must equal. HOW says where the streams go:
#   normal           INPUT piped in, standard output read;
#   saida_cheia      standard output is /dev/full;
#   saida_fechada    standard output is closed;
#   entrada_fechada  standard input is closed;
#   entrada_pasta    standard input is a directory;
#   sem_fim_cheia    an endless input (yes 0), standard output /dev/full;
#   sem_fim_sem_leitor  an endless input, SIGPIPE ignored, and the reader of the output gone.
# Every run has 20 seconds; an endless input must end long before that.
falhas=0
caso() {
    local nome=$1 como=$2 entrada=$3 estado_esperado=$4 erros_esperados=$5 saida=${6:-}
    local estado
    printf '%s' "$entrada" >"$tmp/entrada"
    : >"$tmp/saida"
    case $como in
    normal) timeout 20 "${programa[@]}" <"$tmp/entrada" >"$tmp/saida" 2>"$tmp/erros" ;;
    saida_cheia) timeout 20 "${programa[@]}" <"$tmp/entrada" >/dev/full 2>"$tmp/erros" ;;
    saida_fechada) timeout 20 "${programa[@]}" <"$tmp/entrada" >&- 2>"$tmp/erros" ;;
    entrada_fechada) timeout 20 "${programa[@]}" <&- >"$tmp/saida" 2>"$tmp/erros" ;;
    entrada_pasta) timeout 20 "${programa[@]}" <"$tmp" >"$tmp/saida" 2>"$tmp/erros" ;;
    sem_fim_cheia) yes 0 | timeout 20 "${programa[@]}" >/dev/full 2>"$tmp/erros" ;;
    sem_fim_sem_leitor) (trap '' PIPE; yes 0 2>/dev/null | timeout 20 "${programa[@]}" 2>"$tmp/erros" | true
        echo "${PIPESTATUS[1]}" >"$tmp/estado") ;;
    esac
    estado=$?
    if [ "$como" = sem_fim_sem_leitor ]; then
        estado=$(cat "$tmp/estado")
    fi
    local problema=
    if [ "$estado" -ne "$estado_esperado" ]; then
        problema="exit status $estado, expected $estado_esperado"
    elif ! cmp -s "$tmp/erros" <(printf '%s' "$erros_esperados"); then
        problema="standard error differs (cat -v): $(cat -v "$tmp/erros")"
    elif [ -n "$saida" ] && ! cmp -s "$tmp/saida" "$pasta/$saida"; then
        problema="standard output differs from $saida (cat -v):
$(diff <(cat -v "$pasta/$saida") <(cat -v "$tmp/saida") | head -20)"
    fi
    if [ -n "$problema" ]; then
        echo "$nome: $problema"
        falhas=$((falhas + 1))
    else
        echo "$nome: ok"
    fi
}

#    name                how                 input                      status errors  output
caso saida_cheia         saida_cheia         "$tipica"                  1 "$erro_escrita"
caso saida_fechada       saida_fechada       "$tipica"                  1 "$erro_escrita"
caso sem_fim_cheia       sem_fim_cheia       ""                         1 "$erro_escrita"
caso sem_fim_sem_leitor  sem_fim_sem_leitor  ""                         1 "$erro_escrita"
caso entrada_fechada     entrada_fechada     ""                         1 "$erro_leitura" falhas/sem_entrada.saida
caso entrada_pasta       entrada_pasta       ""                         1 "$erro_leitura" falhas/sem_entrada.saida
# A byte order mark is skipped at the start of the input, and refused anywhere else.
caso marca_de_ordem      normal  $'\xEF\xBB\xBF'"$tipica"                  0 "" transcricoes/tipico.saida
caso marca_mais_adiante  normal  $'5\n\xEF\xBB\xBF100\n100 80 30 0\n1\n'     0 "$aviso_votos" falhas/marca_mais_adiante.saida
caso marca_cortada       normal  $'\xEF\xBB'                               0 "$aviso_mandatos" falhas/marca_cortada.saida
# A refused value loses its line and no more, whatever ends the lines.
caso so_cr               normal  $'abc\r5\r100\r80\r30\r0\r1\r'           0 "$aviso_mandatos" falhas/so_cr.saida
caso cr_lf               normal  $'abc\r\n5\r\n100\r\n80\r\n30\r\n0\r\n1\r\n' 0 "$aviso_mandatos" falhas/so_cr.saida
caso so_cr_no_fim        normal  $'abc\r'                             0 "$aviso_mandatos" falhas/so_cr_no_fim.saida

[ "$falhas" -eq 0 ]
