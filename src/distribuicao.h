// Seat allocation by the D'Hondt method, and the rule for ties at the last seats.
#pragma once

#include "apuramento.h"

// Hands out the mandatos_a_eleger seats among the lists with votes above zero, each seat to
// the highest quotient votos / (seats + 1); lists with no votes above zero get none. When
// several lists share the quotient of the last seats, each gets one, so the seats handed
// out can pass the seats to elect: those lists are left marked in empatada (and every other
// list unmarked). Fills divisor_inicial, mandatos, quociente, atribuidos, empatada and
// passos for the lists entered, and maximo when a fill step runs (apuramento.h says what each
// holds then); no table is written past numero_listas.
void distribui_mandatos(apuramento& a);

// Which lists a tie at the last seats goes to: those with fewer votes, the program's rule
// (Portugal's law), or those with more (Spain's and Poland's). Lists with equal votes stay
// together under either.
enum class regra_de_desempate { menos_votos, mais_votos };

// The tie rule: a tie at the last seats goes to the lists that `regra` serves first, the
// lists with fewer votes unless it says otherwise. Takes back the seats handed out beyond
// mandatos_a_eleger from the marked lists, one each, those that the rule serves last first
// (the most votes, or with mais_votos the fewest) and lists with equal votes together.
// Afterwards atribuidos is at most mandatos_a_eleger, and below it exactly when lists with
// equal votes stay tied; then empatada marks exactly those lists, and atribuidos_antes -
// atribuidos is their number. Also leaves maximo as apuramento.h says; quociente and passos
// stay as they were. The rule is no field of the record: the console's calculations, which
// never choose another, leave the record as they always have.
void desempata(apuramento& a, regra_de_desempate regra = regra_de_desempate::menos_votos);

// Whether lists stay tied for seats that went to none of them.
bool ha_empate(const apuramento& a);

// The seats that went to none of the tied lists: mandatos_a_eleger - atribuidos when lists
// stay tied, else 0 (also when no list has votes above zero and seats go to none).
std::uint32_t mandatos_em_disputa(const apuramento& a);
