# Shell functions that the whole-program measurements share; sourced, not run.

# The median of numbers, one a line.
mediana() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# Wall time of one run in microseconds, its output thrown away.
tempo() { # tempo INPUT COMMAND...
    local entrada=$1
    shift
    local antes=$EPOCHREALTIME
    "$@" <"$entrada" >/dev/null 2>&1
    local depois=$EPOCHREALTIME
    echo $((${depois/./} - ${antes/./}))
}
