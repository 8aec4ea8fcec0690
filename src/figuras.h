// The figures of a finished calculation that the page shows beside the seats: whether the
// votes are whole, the votes each list needs for one more seat, and for the D'Hondt table
// the order in which the seats were won, the last seat and the quotient that came next, and
// the votes the holder of a seat could lose and keep it. Every comparison is exact. Each
// figure that a tie at the last seats can decide takes the tie rule that desempata settled
// the calculation by, `regra`, with no default: a figure of one rule beside seats of the
// other would be wrong without showing it.
#pragma once

#include <cstdint>

#include "apuramento.h"
#include "distribuicao.h"

// Whether every list's votes are a whole number from 1 to 2^53, each held exactly: where
// votos_para_mais_um_mandato can give its figure.
bool votos_inteiros(const apuramento& a);

// The fewest whole votes that list i would need, the other lists' votes as they are, to win
// one more seat than the calculation gave it: with that many more votes it wins one more
// seat, with one vote fewer it does not (a tie at the last seats settled as desempata
// settles it under `regra`). 0 when there is no such figure: the list holds every seat, the
// votes are not whole (votos_inteiros), or the list would need more than 2^53 votes in all.
// Reads mandatos_a_eleger, numero_listas, votos, mandatos, atribuidos and empatada as
// distribui_mandatos and desempata (under `regra`) leave them; changes nothing.
std::uint64_t votos_para_mais_um_mandato(const apuramento& a, int i, regra_de_desempate regra);

// Compares votos_a / divisor_a with votos_b / divisor_b exactly, for votes that are finite
// doubles above zero and divisors from 1 to 2^33: -1, 0 or 1 as the first is below, equal
// to or above the second.
int compara_quocientes_de_votos(double votos_a, std::uint64_t divisor_a, double votos_b, std::uint64_t divisor_b);

// Whether seat quotient a (votos[lista_a] / divisor_a) is won before seat quotient b: the
// higher quotient first; at equal quotients the list that the tie rule serves first (with
// fewer votes, or with mais_votos more), and at equal votes too, the list entered first.
bool ganho_antes(const apuramento& a, int lista_a, std::uint64_t divisor_a, int lista_b,
                 std::uint64_t divisor_b, regra_de_desempate regra);

// The seats that the calculation gave, in the order they were won: lista_do_mandato[k] is
// the list of seat k + 1, and that seat is the list's quotient votos / (its seats before
// it + 1). Fills atribuidos entries and returns atribuidos when that is at most `maximo`;
// otherwise writes nothing and returns 0. Reads the record as desempata (under `regra`)
// leaves it.
std::uint32_t ordena_mandatos(const apuramento& a, std::int32_t lista_do_mandato[], std::uint32_t maximo,
                              regra_de_desempate regra);

// The list whose quotient won the last seat handed out (the lowest winning quotient, won
// last): -1 when no seat was handed out.
int lista_do_ultimo_mandato(const apuramento& a, regra_de_desempate regra);

// The list whose quotient came next, the highest that won no seat (votos / (mandatos + 1),
// among the lists with votes above zero), as ganho_antes orders them: -1 when there is none.
// When lists stay tied, it is one of them.
int lista_seguinte(const apuramento& a, regra_de_desempate regra);

// Returned by votos_que_pode_perder where there is no such figure.
inline constexpr std::uint64_t sem_margem = UINT64_MAX;

// The most whole votes that list i could lose, the others' votes as they are, and keep
// every seat the calculation gave it: with that many fewer it keeps them, with one more
// fewer it does not (a tie at its last seat settled as `regra` settles it). sem_margem
// when there is no such figure: the list has no seat, lists stay tied, or some list's
// votes are not a whole number from 1 to 2^53 (votos_inteiros). Changes nothing.
std::uint64_t votos_que_pode_perder(const apuramento& a, int i, regra_de_desempate regra);
