// The main loop of the program: the banner, then one calculation after another.
#pragma once

#include "apuramento.h"
#include "nome_lista.h"

// Writes the banner and the description, once at the start of a run.
void escreve_apresentacao();

// One calculation, from the seat question to the restart question, on the record and the
// label kept for the whole run; the answer goes to `sair`. Returns false when the input
// ended or failed, or the output failed, before the calculation was done.
bool ronda(apuramento& a, rotulo& r, bool& sair);

// Runs one calculation after another on the record and the label until the operator
// answers 1 to the restart question, the input ends or a stream fails; after each
// calculation that reaches the restart answer it calls `apos_ronda(a)`.
template <class acao>
void repete_rondas(apuramento& a, rotulo& r, acao apos_ronda)
{
    bool sair = false;
    while (!sair) {
        if (!ronda(a, r, sair))
            return;
        apos_ronda(static_cast<const apuramento&>(a));
    }
}

// Writes the banner and the description, then runs one calculation after another on the
// console until the operator answers 1 to the restart question or the input ends.
// Returns the exit status: 0, or 1 when writing the output or reading the input failed.
int programa();
