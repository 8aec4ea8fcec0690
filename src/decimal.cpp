// Decimal numbers: digits in, the nearest double or a refusal out.
#include "decimal.h"

#include <cfloat>
#include <charconv>
#include <cstdlib>
#include <system_error>

namespace {

// Beyond these decimal exponents a number is certainly too large for a double, or so
// small that it rounds to zero; the counters saturate well beyond them.
constexpr long long expoente_maximo = 400;

// The usual number, w x 10^k with w a whole number up to 2^53 and k from -22 to 22,
// converted without text: both w and 10^k are doubles exactly, and a product or a quotient
// of two doubles is rounded once, to the nearest, as the whole conversion must be. That
// needs arithmetic done in double precision itself (as SSE2 does), not in a wider format
// rounded twice. False when the number is not of that kind.
bool converte_ja(const mantissa_decimal& m, long long expoente, double& v)
{
    static_assert(FLT_EVAL_METHOD == 0, "double arithmetic must round to double directly");
    static constexpr double potencias[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                           1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                           1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    long long k = expoente - m.quantos; // the value is w x 10^k, w the digits kept
    if (m.quantos > digitos_inteiro || m.resto || k > 22 || k < -22)
        return false;
    std::uint64_t w = m.inteiro;
    if (w > std::uint64_t{1} << 53)
        return false;
    auto d = static_cast<double>(w);
    v = k >= 0 ? d * potencias[k] : d / potencias[-k];
    return true;
}

} // namespace

bool converte(mantissa_decimal& m, long long expoente, bool negativo, double& valor)
{
    if (m.quantos == 0) {
        valor = negativo ? -0.0 : 0.0;
        return true;
    }
    if (expoente > expoente_maximo || expoente < -expoente_maximo)
        return false;
    if (double v = 0; converte_ja(m, expoente, v)) {
        valor = negativo ? -v : v;
        return true;
    }
    if (m.resto)
        m.digitos[m.quantos++] = '1';

    // "0.", at most digitos_guardados + 1 digits, "e", an exponent of at most four
    // characters (its magnitude is at most expoente_maximo) and the terminating zero.
    char texto[digitos_guardados + 16];
    char* p = texto;
    *p++ = '0';
    *p++ = '.';
    for (int i = 0; i < m.quantos; ++i)
        *p++ = m.digitos[i];
    *p++ = 'e';
    auto escrito = std::to_chars(p, texto + sizeof texto - 1, expoente);
    if (escrito.ec != std::errc())
        return false; // not reached: the exponent was bounded above
    *escrito.ptr = '\0';
    // The C library's conversion, correctly rounded wherever the program is built (glibc,
    // mingw-w64's own, musl). It reads the decimal point of the locale, which is the "C"
    // locale's "." since the program never sets one. A value that overflows comes back
    // infinite and one that rounds to zero comes back zero, although some digit is not:
    // both are out of range.
    char* fim = nullptr;
    double v = std::strtod(texto, &fim);
    if (fim != escrito.ptr || v == 0 || !(v <= DBL_MAX))
        return false;
    valor = negativo ? -v : v;
    return true;
}

