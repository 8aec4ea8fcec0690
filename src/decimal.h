// Decimal numbers: their digits in, as a scan meets them, and out the nearest double, or a
// refusal when the number lies outside the doubles' range.
//
// Only the first `digitos_guardados` significant digits are kept, with a note of whether
// any later digit is not zero: a decimal number and its first 800 digits followed by one
// more non-zero digit round to the same double, since no rounding boundary between doubles
// needs more than 767 significant digits to be told apart. So a number of any length is
// converted exactly in fixed memory. The exponent is counted with saturation; far outside
// the range of a double the result is decided without converting.
#pragma once

#include <cstdint>

// The significant digits kept of a number.
inline constexpr int digitos_guardados = 800;
// Where the counts of digits and of an exponent stop growing: far beyond any exponent that
// a double can be written with.
inline constexpr long long limite_contagem = 1000000000000000000LL;

// Up to this many digits, the whole number they write is below 10^19, within 64 bits.
inline constexpr int digitos_inteiro = 19;

// The digits of a decimal number as scanned: value = 0.d1 d2 ... dn x 10^expoente, plus
// `resto` when a non-zero digit was dropped after the ones kept. `inteiro` is the whole
// number d1 d2 ... written by the first `digitos_inteiro` of them, taken as they come.
// A new number starts from a mantissa_decimal{}.
struct mantissa_decimal {
    // One more than the digits kept: room for the "1" that converte puts after them to
    // stand for the dropped digits.
    char digitos[digitos_guardados + 1];
    int quantos = 0;
    bool resto = false;
    long long expoente = 0;
    std::uint64_t inteiro = 0;
    long long zeros = 0; // the zeros before the first other digit of the whole part
};

// A count one up, or one down, that stops at limite_contagem either way.
inline void conta_mais(long long& n)
{
    if (n < limite_contagem)
        ++n;
}

inline void conta_menos(long long& n)
{
    if (n > -limite_contagem)
        --n;
}

// Adds the digit `c` ('0' to '9') that the scan met, of the whole part or, with `fracao`,
// of the fraction; the whole part's digits must all come before the fraction's. Inline: the
// scan calls it for every digit.
inline void junta_digito(mantissa_decimal& m, int c, bool fracao)
{
    if (m.quantos == 0 && c == '0') {
        if (fracao)
            conta_menos(m.expoente);
        else
            conta_mais(m.zeros);
        return;
    }
    if (m.quantos < digitos_guardados) {
        // The digits of the whole part all come before any of the fraction, so while
        // digits are kept the exponent is at most digitos_guardados: no saturation yet.
        if (!fracao)
            ++m.expoente;
        if (m.quantos < digitos_inteiro)
            m.inteiro = m.inteiro * 10 + static_cast<unsigned>(c - '0');
        m.digitos[m.quantos++] = static_cast<char>(c);
        return;
    }
    if (!fracao)
        conta_mais(m.expoente);
    if (c != '0')
        m.resto = true;
}

// The number m x 10^expoente, negative with `negativo`, as the nearest double: true and
// `valor` set; or false, `valor` left as it was, when it overflows or rounds to zero while
// some digit is not zero. No digits at all are zero (negative zero with `negativo`).
// Spends `m`: it may add a digit to it.
bool converte(mantissa_decimal& m, long long expoente, bool negativo, double& valor);
