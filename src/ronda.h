// The main loop of the program: the banner, then one calculation after another.
#pragma once

#include "apuramento.h"

// Told of each finished calculation, once its report and tie sentence are written and
// before the restart question, with the record and the `dados` handed to programa(): the
// page draws its result from it, the dialogue's fuzz target checks it.
using apos_calculo = void (*)(const apuramento& a, void* dados);

// Writes the banner and the description, then runs one calculation after another on the
// console until the operator answers 1 to the restart question or the input ends.
// Calls `observador` (when given) after each calculation, with `dados`. Returns the exit
// status: 0, or 1 when writing the output or reading the input failed.
int programa(apos_calculo observador = nullptr, void* dados = nullptr);
