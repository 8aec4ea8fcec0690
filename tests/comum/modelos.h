// Models of what the program must do, written from its rules alone, that the fuzz targets
// hold the program against: what each read takes and delivers from given bytes, the
// warnings it writes, and the report and tie sentence of a finished calculation.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "apuramento.h"

// The input as the rules see it: the bytes, how far the reads have taken them, and whether
// a read has met the end.
struct modelo {
    const unsigned char* bytes = nullptr;
    std::size_t tamanho = 0;
    std::size_t pos = 0;
    bool terminada = false;
    bool no_inicio = true;

    int olha() const { return pos < tamanho ? bytes[pos] : EOF; }
};

// What one read should do: the bytes of its value and whether it delivers.
struct previsao {
    std::size_t inicio = 0; // first byte of the value, after the white space
    std::size_t fim = 0;    // the byte after the value
    bool entrega = false;
    bool valor = false; // whether the read met a value, taken or not, before the end
};

// What each read should do with the bytes from m.pos, moving m.pos past what it takes:
// le_inteiro_sem_sinal's (an optional "+", then digits, a value up to 4294967295),
// le_numero's (a sign, digits, one ".", digits, and an exponent mark only after a digit;
// the value is strtod's, delivered unless out of the range of a double or a number other
// than zero that rounds to zero) and le_resposta's (0 or 1, a minus before 0 only). The
// value is written only when the read delivers.
previsao preve_inteiro(modelo& m, std::uint32_t& valor);
previsao preve_numero(modelo& m, double& valor);
previsao preve_resposta(modelo& m, bool& valor);

// The warning that a read of `tipo` (0 the seats, 1 the votes, 2 the answer) should write
// after delivering the value p: one for a number that stopped at a "." or "," with a digit
// after it, or, for votes, one written as one to three digits, a point and three digits;
// none otherwise.
std::string aviso_previsto(const modelo& m, const previsao& p, int tipo);

// The report that escreve_relatorio should write for the record: two line ends, the
// header, an empty line and a line per list.
std::string relatorio_esperado(const apuramento& a);

// The tie sentence that anuncia_empate should write for the record's marked lists and
// `em_disputa` seats in dispute.
std::string frase_esperada(const apuramento& a, std::uint64_t em_disputa);
