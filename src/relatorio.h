// The result of a calculation: the seats of every list, and the sentence on a remaining tie.
#pragma once

#include "apuramento.h"

// Writes two line ends, "Distribuicao de mandatos", an empty line, and one line
// "Lista <label> --> <seats>" per list in entry order.
void escreve_relatorio(const apuramento& a, rotulo& r);

// When lists stay tied, writes the one line that names them and the seats in dispute:
// "As listas A, C e D estão empatadas para os 2 últimos mandatos."; otherwise nothing.
void anuncia_empate(apuramento& a, rotulo& r);
