// List labels: list k of a calculation is named by the bijective base-26 numeral of k
// (A to Z, then AA, AB, ..., ZZ, AAA, ...).
//
// No label is stored per list: each pass that names lists resets the label once and
// advances it once per list, so the same list bears the same label in every pass.
#pragma once

#include <cstdint>

struct rotulo {
    char letras[3];               // the letters, leftmost first
    std::int32_t comprimento = 1; // letters in use, 1 to 3
};

// Starts the label afresh: the next advance gives "A".
void reinicia_rotulo(rotulo& r);

// Turns the label into the next one: "A" to "B", "Z" to "AA", "AZ" to "BA", "ZZ" to "AAA".
void avanca_rotulo(rotulo& r);

// Writes the letters of the label to standard output, nothing before or after them.
void escreve_rotulo(const rotulo& r);

// Writes "Lista ", the label and " --> ": the start of a list's prompt and of its line in
// the report.
void escreve_inicio_da_lista(const rotulo& r);
