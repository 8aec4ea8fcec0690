// The quotients of a finished calculation: the order of the seats, the last seat and the
// quotient that came next, and the votes the holder of a seat could lose and keep it.
//
// A quotient votos / divisor is compared with another by cross-multiplying, exactly: each
// vote count is its 53-bit mantissa times a power of two, and a mantissa times a divisor of
// at most 2^33 fits 86 bits; the two products are compared first by their magnitudes (bit
// length plus exponent) and, when those agree, after shifting one onto the other's scale,
// which then also fits 128 bits.
#include "quocientes.h"

#include <bit>
#include <cmath>

#include "distribuicao.h"
#include "u128.h"

namespace {

int comprimento(u128 x)
{
    auto alto = static_cast<std::uint64_t>(x >> 64);
    return alto != 0 ? 128 - std::countl_zero(alto) : 64 - std::countl_zero(static_cast<std::uint64_t>(x));
}

// v = mantissa * 2^expoente, the mantissa a whole number below 2^53.
void separa(double v, std::uint64_t& mantissa, int& expoente)
{
    int e = 0;
    double f = std::frexp(v, &e); // v = f * 2^e, f in [0.5, 1)
    mantissa = static_cast<std::uint64_t>(std::ldexp(f, 53));
    expoente = e - 53;
}

// The divisor of the seat after those a list holds (2^32 for the last of 4294967295).
std::uint64_t divisor_seguinte(std::uint32_t mandatos) { return std::uint64_t{mandatos} + 1; }

} // namespace

int compara_quocientes_de_votos(double votos_a, std::uint64_t divisor_a, double votos_b, std::uint64_t divisor_b)
{
    std::uint64_t ma = 0, mb = 0;
    int ea = 0, eb = 0;
    separa(votos_a, ma, ea);
    separa(votos_b, mb, eb);
    // votos_a * divisor_b against votos_b * divisor_a.
    u128 x = static_cast<u128>(ma) * divisor_b;
    u128 y = static_cast<u128>(mb) * divisor_a;
    int grandeza_x = comprimento(x) + ea;
    int grandeza_y = comprimento(y) + eb;
    if (grandeza_x != grandeza_y)
        return grandeza_x < grandeza_y ? -1 : 1;
    // Equal magnitudes: the one with the larger exponent, shifted onto the other's scale,
    // has the other's bit length.
    if (ea > eb)
        x <<= ea - eb;
    else
        y <<= eb - ea;
    return x < y ? -1 : (x > y ? 1 : 0);
}

bool ganho_antes(const apuramento& a, int lista_a, std::uint64_t divisor_a, int lista_b,
                 std::uint64_t divisor_b)
{
    int c = compara_quocientes_de_votos(a.votos[lista_a], divisor_a, a.votos[lista_b], divisor_b);
    if (c != 0)
        return c > 0;
    if (a.votos[lista_a] != a.votos[lista_b])
        return a.votos[lista_a] < a.votos[lista_b];
    return lista_a < lista_b;
}

// The seats one at a time: at each step the list whose next seat quotient is won first
// among those that still hold a seat not yet placed.
std::uint32_t ordena_mandatos(const apuramento& a, std::int32_t lista_do_mandato[], std::uint32_t maximo)
{
    if (a.atribuidos > maximo)
        return 0;
    std::uint32_t colocados[max_listas] = {};
    for (std::uint32_t k = 0; k < a.atribuidos; ++k) {
        int melhor = -1;
        for (int i = 0; i < a.numero_listas; ++i) {
            if (colocados[i] == a.mandatos[i])
                continue;
            if (melhor < 0 || ganho_antes(a, i, std::uint64_t{colocados[i]} + 1, melhor,
                                          std::uint64_t{colocados[melhor]} + 1))
                melhor = i;
        }
        lista_do_mandato[k] = melhor;
        ++colocados[melhor];
    }
    return a.atribuidos;
}

int lista_do_ultimo_mandato(const apuramento& a)
{
    int ultima = -1;
    for (int i = 0; i < a.numero_listas; ++i) {
        if (a.mandatos[i] == 0)
            continue;
        if (ultima < 0 || ganho_antes(a, ultima, a.mandatos[ultima], i, a.mandatos[i]))
            ultima = i;
    }
    return ultima;
}

int lista_seguinte(const apuramento& a)
{
    int seguinte = -1;
    for (int i = 0; i < a.numero_listas; ++i) {
        if (!(a.votos[i] > 0))
            continue;
        if (seguinte < 0 || ganho_antes(a, i, divisor_seguinte(a.mandatos[i]), seguinte,
                                        divisor_seguinte(a.mandatos[seguinte])))
            seguinte = i;
    }
    return seguinte;
}

namespace {

// Whether list i, with `votos` instead of its own and the others' as they are, still wins
// its last seat (its quotient votos / mandatos) against the best quotient of the others
// that won no seat: above it, or equal to it with fewer votes than every list there.
bool guarda_o_mandato(const apuramento& a, int i, double votos)
{
    std::uint32_t m = a.mandatos[i];
    for (int j = 0; j < a.numero_listas; ++j) {
        if (j == i || !(a.votos[j] > 0))
            continue;
        int c = compara_quocientes_de_votos(votos, m, a.votos[j], divisor_seguinte(a.mandatos[j]));
        if (c < 0 || (c == 0 && !(votos < a.votos[j])))
            return false;
    }
    return true;
}

} // namespace

// The fewest votes with which the list keeps its seats, found by halving: keeping them is
// the more likely the more votes it has, and with its own votes it keeps them.
std::uint64_t votos_que_pode_perder(const apuramento& a, int i)
{
    if (a.mandatos[i] == 0 || ha_empate(a) || !votos_inteiros(a))
        return sem_margem;
    auto votos = static_cast<std::uint64_t>(a.votos[i]);
    std::uint64_t baixo = 0; // loses them (no votes at all win no seat)
    std::uint64_t alto = votos; // keeps them
    while (alto - baixo > 1) {
        std::uint64_t meio = baixo + (alto - baixo) / 2;
        if (guarda_o_mandato(a, i, static_cast<double>(meio)))
            alto = meio;
        else
            baixo = meio;
    }
    return votos - alto;
}
