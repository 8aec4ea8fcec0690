// The state of a calculation, kept by the main loop for the whole run, and the vote entry.
#pragma once

#include <cstdint>

#include "observador.h"
#include "rotulo.h"
#include "texto.h"

// The capacity of every per-list table: the most lists a calculation holds.
inline constexpr int max_listas = 1000;

struct apuramento {
    std::uint32_t mandatos_a_eleger;    // seats to elect
    double voto;                        // value read at the latest list prompt
    std::int32_t numero_listas;         // lists entered
    double votos[max_listas];           // votes of each list, list A at index 0
    double total_votos;                 // sum of the votes, in entry order
    // Values other than zero refused at the list prompts because the tables were full:
    // values the operator meant as lists, left out of the calculation.
    std::int32_t alem_do_limite;
    // total_votos / (mandatos_a_eleger + 1), the sum taken without wrapping: the record's
    // divisor, which the allocation writes and does not read (its estimate works with an
    // exact divisor of its own, scaled to the votes).
    double divisor_inicial;
    std::uint32_t mandatos[max_listas]; // seats of each list
    // Each list's next quotient, votos / (mandatos + 1), for the seats the allocation gave;
    // the tie rule leaves it as it was when it takes seats back.
    double quociente[max_listas];
    std::uint32_t atribuidos;           // seats handed out
    bool empatada[max_listas];          // lists of the last fill step; then the tied lists
    // After the allocation, the quotient at which its last fill step gave its seats (left as
    // it was when no fill step ran); after the tie rule, the votes of the lists of its last
    // removal step, or 0 when it took no seat back.
    double maximo;
    std::uint32_t atribuidos_antes;     // atribuidos at the start of the last removal step
    std::int32_t listas_empatadas;      // tied lists not yet named in the tie sentence

    // Working tables of the seat allocation, written afresh by every calculation.
    std::uint64_t mantissa[max_listas]; // votes above zero as mantissa x 2^expoente, the
    std::int32_t expoente[max_listas];  //   mantissa a whole number in [2^52, 2^53)
    std::int32_t ordem[max_listas];     // lists by next quotient (a heap); then tied lists by votes
    std::int32_t grupo[max_listas];     // lists of the latest fill step
    std::uint32_t passos;               // fill steps of the latest allocation, 0 without one
};

// Prompts "Lista A --> ", "Lista B --> ", ... and stores each value read until a zero
// (0, -0, 0.0, ...) comes; any other number, negative or fractional, is a list's votes.
// Leaves numero_listas, votos, total_votos and alem_do_limite; expects voto = 1 and
// numero_listas = 1. Tells `o` of each read, after its prompt.
// Past max_listas only a zero is taken. Returns false when the input ends or fails, or the
// output fails, first; when the input ends after at least one list, it says on standard
// error that nothing was calculated.
bool le_votos(apuramento& a, rotulo& r, const observador& o = {});

// The read at the prompt of list a.numero_listas, as the vote entry makes it: reads a value
// into `voto` and gives the warning of a value it refuses, or nullptr once it has taken one.
// Past max_listas it refuses any value but zero, and counts it in alem_do_limite.
const texto* le_voto(apuramento& a);
