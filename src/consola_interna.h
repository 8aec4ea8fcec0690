// What the console's two halves share, and no other unit includes: the streams it is bound
// to, and what the writes (consola.cpp) and the reads (consola_leitura.cpp) ask of each
// other.
#pragma once

#include <cstdio>

// Standard input, output and error, or the streams that liga_consola bound in their place.
std::FILE* entrada();
std::FILE* saida();
std::FILE* avisos();

// Whether standard output has refused a write or a flush: nothing is written or read after.
bool saida_recusada();

// Ends the output line that a prompt left open, if one is: a run that ends at a prompt
// still closes its last line.
void fecha_linha_aberta();

// Whether reading the input failed with an error, rather than meeting its end.
bool leitura_falhou();

// Starts the input afresh, as liga_consola does: no byte held, nothing ended or failed, a
// byte order mark skipped at the start.
void reinicia_leituras();
