// The checks of the fuzz targets: a rule that does not hold aborts the run, which libFuzzer
// reports as a finding (and a replay of the seeds as a failed test).
#pragma once

#include <cstdio>
#include <cstdlib>

// Aborts with the rule broken, named by the target that checks it, when `condicao` is false.
inline void exige(bool condicao, const char* alvo, const char* o_que)
{
    if (condicao)
        return;
    std::fprintf(stderr, "%s: %s\n", alvo, o_que);
    std::abort();
}
