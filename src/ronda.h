// The main loop of the program: the banner, then one calculation after another.
#pragma once

#include "apuramento.h"
#include "observador.h"
#include "texto.h"

// Writes the banner and the description, then runs one calculation after another on the
// console until the operator answers 1 to the restart question or the input ends, telling
// `o` of each read and each finished calculation. Returns the exit status: 0, or 1 when
// writing the output or reading the input failed.
int programa(const observador& o = {});

// The reads of the seat question and of the restart question, as the dialogue makes them:
// each reads its value (into a.mandatos_a_eleger, into `sair`) and gives the warning of a
// value it refuses, or nullptr once it has taken one.
const texto* le_mandatos(apuramento& a);
const texto* le_sair(bool& sair);
