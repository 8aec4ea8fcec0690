// Whoever watches the dialogue from outside the console: the page, which learns from it what
// the program waits for and draws each result, and the tests and fuzz targets that check them.
#pragma once

#include <cstdint>

struct apuramento;
struct rotulo;

// What a prompt asks the operator for: the seats to elect, a list's votes, or the answer to
// the restart question.
enum class pedido : std::uint8_t { mandatos, votos, resposta };

struct observador {
    // Told of each finished calculation, once its report and tie sentence are written and
    // before the restart question, with the record: the page draws its result from it.
    void (*apos_calculo)(const apuramento& a, void* dados) = nullptr;
    // Told at each prompt, once its text is written and before its read takes input: what
    // the read is to take. For a list's votes, a.numero_listas is the list's place, from 1,
    // and `r` its label; elsewhere `r` means nothing. A prompt written again after a refused
    // value is told again.
    void (*antes_de_ler)(pedido p, const apuramento& a, const rotulo& r, void* dados) = nullptr;
    void* dados = nullptr;
};

// Tells `o`, when it watches the reads, of the read about to be made.
inline void anuncia_leitura(const observador& o, pedido p, const apuramento& a, const rotulo& r)
{
    if (o.antes_de_ler != nullptr)
        o.antes_de_ler(p, a, r, o.dados);
}
