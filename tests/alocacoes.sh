# The heap allocations of one run of the program, counted as the build allows; sourced by
# the tests that compare them (rondas_longas.sh, escritas_partidas.sh), once they have made
# `tmp`, a folder of their own. The ways to count them, MODE:
#   contador  TOOL is a library preloaded into the program that counts them;
#   asan      the program is built with AddressSanitizer, whose exit statistics count them;
#   valgrind  TOOL is valgrind: memcheck counts them and finds any memory error, its log in
#             $tmp/valgrind.

# conta_com MODE TOOL: sets `contagem`, the words that go before the program so that its
# allocations are counted (an environment, or memcheck).
conta_com() {
    modo_de_contagem=$1
    case $1 in
    contador) contagem=(env LD_PRELOAD="$2" CONTA_ALOCACOES="$tmp/conta") ;;
    asan) contagem=(env ASAN_OPTIONS=atexit=1:print_stats=1) ;;
    valgrind) contagem=("$2" --error-exitcode=99 --leak-check=full --log-file="$tmp/valgrind") ;;
    *)
        echo "unknown mode $1"
        exit 2
        ;;
    esac
}

# alocacoes ERRORS: the heap allocations of the last run started after `contagem`, ERRORS
# the file that took its standard error (where AddressSanitizer writes its statistics).
alocacoes() {
    case $modo_de_contagem in
    contador) cat "$tmp/conta" ;;
    asan)
        awk '/^Stats: .*(malloced|realloced) .* by [0-9]+ calls/ { n += $(NF - 1) }
             END { print n + 0 }' "$1"
        ;;
    valgrind)
        sed -nE 's/.*total heap usage: ([0-9,]+) allocs, .*/\1/p' "$tmp/valgrind" | tr -d ,
        ;;
    esac
}
