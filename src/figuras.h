// The figures of a finished calculation that the page shows beside the seats: whether the
// votes are whole, and the votes each list needs for one more seat.
#pragma once

#include <cstdint>

#include "apuramento.h"

// Whether every list's votes are a whole number from 1 to 2^53, each held exactly: where
// votos_para_mais_um_mandato can give its figure.
bool votos_inteiros(const apuramento& a);

// The fewest whole votes that list i would need, the other lists' votes as they are, to win
// one more seat than the calculation gave it: with that many more votes it wins one more
// seat, with one vote fewer it does not (a tie at the last seats settled as desempata
// settles it). 0 when there is no such figure: the list holds every seat, the votes are not
// whole (votos_inteiros), or the list would need more than 2^53 votes in all.
// Reads mandatos_a_eleger, numero_listas, votos, mandatos, atribuidos and empatada as
// distribui_mandatos and desempata leave them; changes nothing.
std::uint64_t votos_para_mais_um_mandato(const apuramento& a, int i);
