// The main loop of the program: the banner, then one calculation after another.
#pragma once

#include "apuramento.h"
#include "nome_lista.h"

// Writes the banner and the description, once at the start of a run.
void escreve_apresentacao();

// Called with the record once a calculation's report and tie sentence are written, before
// the restart question: where the program runs in a page, the page draws the result from it.
using apos_relatorio = void (*)(const apuramento& a);

// One calculation, from the seat question to the restart question, on the record and the
// label kept for the whole run; the answer goes to `sair`. Calls `mostra` (when given) once
// the report is written. Returns false when the input ended or failed, or the output
// failed, before the calculation was done.
bool ronda(apuramento& a, rotulo& r, bool& sair, apos_relatorio mostra = nullptr);

// Runs one calculation after another on the record and the label until the operator
// answers 1 to the restart question, the input ends or a stream fails; after each
// calculation that reaches the restart answer it calls `apos_ronda(a)`; `mostra` is handed
// to each calculation.
template <class acao>
void repete_rondas(apuramento& a, rotulo& r, acao apos_ronda, apos_relatorio mostra = nullptr)
{
    bool sair = false;
    while (!sair) {
        if (!ronda(a, r, sair, mostra))
            return;
        apos_ronda(static_cast<const apuramento&>(a));
    }
}

// Writes the banner and the description, then runs one calculation after another on the
// console until the operator answers 1 to the restart question or the input ends.
// Calls `mostra` (when given) after each calculation's report. Returns the exit status: 0,
// or 1 when writing the output or reading the input failed.
int programa(apos_relatorio mostra = nullptr);
