// Seat allocation by the D'Hondt method, and the rule for ties at the last seats.
//
// The result is the exact D'Hondt result on the votes as the doubles hold them: quotients
// are compared as the exact fractions votos / (seats + 1), never as rounded doubles, and
// seat counts are kept in 64 bits while they are worked out. A double quotient is only a
// shortcut: division rounds monotonically, so two quotients whose doubles differ are
// ordered as their doubles are; only equal doubles need the exact comparison.
//
// The work does not grow with the seats. An estimate first gives each list the number of
// its quotients strictly above a divisor d; as long as those quotients are no more than the
// seats to elect, every one of them is a seat the method gives in any case. With d at (or a
// hair above) total / (seats + 1) each list loses less than one seat to the estimate, so at
// most about one fill step per list is left to do.
#include "distribuicao.h"

#include <bit>
#include <cmath>
#include <cstdint>

namespace {

__extension__ typedef unsigned __int128 u128;

// A positive finite double as the exact number a x 2^p, with a in [2^52, 2^53).
struct exato {
    std::uint64_t a;
    int p;
};

exato decompoe(double x)
{
    int e = 0;
    double f = std::frexp(x, &e);
    return {static_cast<std::uint64_t>(std::ldexp(f, 53)), e - 53};
}

int bits(u128 x)
{
    auto alto = static_cast<std::uint64_t>(x >> 64);
    if (alto != 0)
        return 64 + static_cast<int>(std::bit_width(alto));
    return static_cast<int>(std::bit_width(static_cast<std::uint64_t>(x)));
}

// Compares x x 2^px with y x 2^py, both positive: below zero, zero or above zero.
int compara(u128 x, int px, u128 y, int py)
{
    int lx = bits(x) + px;
    int ly = bits(y) + py;
    if (lx != ly)
        return lx < ly ? -1 : 1;
    if (px > py)
        x <<= px - py;
    else
        y <<= py - px;
    return x < y ? -1 : (x > y ? 1 : 0);
}

// Compares the next quotients of lists i and j, votos / (mandatos + 1), exactly.
int compara_quocientes(const apuramento& a, int i, int j)
{
    if (a.quociente[i] != a.quociente[j])
        return a.quociente[i] < a.quociente[j] ? -1 : 1;
    exato vi = decompoe(a.votos[i]);
    exato vj = decompoe(a.votos[j]);
    u128 x = static_cast<u128>(vi.a) * (static_cast<std::uint64_t>(a.mandatos[j]) + 1);
    u128 y = static_cast<u128>(vj.a) * (static_cast<std::uint64_t>(a.mandatos[i]) + 1);
    return compara(x, vi.p, y, vj.p);
}

// The number of whole k >= 1 with v / k > d, which is ceil(v / d) - 1, for v, d > 0.
// Counts beyond 2^40 come out as 2^40: more than any number of seats.
std::uint64_t quocientes_acima(exato v, exato d)
{
    int r = v.p - d.p;
    if (r > 40)
        return std::uint64_t{1} << 40;
    if (r < -60)
        return 0;
    u128 num = v.a;
    u128 den = d.a;
    if (r >= 0)
        num <<= r;
    else
        den <<= -r;
    u128 teto = num / den + (num % den != 0 ? 1 : 0);
    u128 conta = teto - 1;
    return conta > (u128{1} << 40) ? std::uint64_t{1} << 40 : static_cast<std::uint64_t>(conta);
}

void atualiza_quociente(apuramento& a, int i)
{
    a.quociente[i] = a.votos[i] / (static_cast<double>(a.mandatos[i]) + 1.0);
}

// The estimate: every list gets its quotients strictly above a divisor close to
// total / (S + 1), raised until those quotients are no more than S. The votes are scaled by
// a power of two so that their sum neither overflows nor loses the small ones; the divisor
// is then the exact number D x 2^escala. Returns the seats handed out.
std::uint64_t estima(apuramento& a, std::uint64_t lugares)
{
    int n = a.numero_listas;
    double maior = 0;
    for (int i = 0; i < n; ++i)
        if (a.votos[i] > maior)
            maior = a.votos[i];
    int escala = 0;
    std::frexp(maior, &escala);
    double soma = 0;
    for (int i = 0; i < n; ++i)
        if (a.votos[i] > 0)
            soma += std::ldexp(a.votos[i], -escala);
    double divisor = soma / static_cast<double>(lugares + 1);

    // The rounded sum and division can leave the divisor a hair below the exact one, and
    // then a quotient equal to it would count; one small raise is enough in practice.
    for (double folga = 0x1p-40;; folga *= 2) {
        exato d = decompoe(divisor);
        d.p += escala;
        std::uint64_t dados = 0;
        for (int i = 0; i < n; ++i) {
            std::uint64_t m = a.votos[i] > 0 ? quocientes_acima(decompoe(a.votos[i]), d) : 0;
            a.mandatos[i] = static_cast<std::uint32_t>(m);
            dados += m;
        }
        if (dados <= lugares)
            return dados;
        divisor *= 1 + folga;
    }
}

// One fill step: a seat to every list whose next quotient is the highest of all.
// Returns the seats handed out, zero when no list has votes above zero.
std::uint64_t passo_de_enchimento(apuramento& a)
{
    int n = a.numero_listas;
    int melhor = -1;
    for (int i = 0; i < n; ++i)
        if (a.votos[i] > 0 && (melhor < 0 || compara_quocientes(a, i, melhor) > 0))
            melhor = i;
    if (melhor < 0)
        return 0;
    a.maximo = a.quociente[melhor];
    // Marks first, seats after: every quotient is compared before any of them changes.
    for (int i = 0; i < n; ++i)
        a.empatada[i] = a.votos[i] > 0 && compara_quocientes(a, i, melhor) == 0;
    std::uint64_t dados = 0;
    for (int i = 0; i < n; ++i) {
        if (a.empatada[i]) {
            ++a.mandatos[i];
            atualiza_quociente(a, i);
            ++dados;
        }
    }
    return dados;
}

} // namespace

void distribui_mandatos(apuramento& a)
{
    std::uint64_t lugares = a.mandatos_a_eleger;
    int n = a.numero_listas;
    a.divisor_inicial = a.total_votos / static_cast<double>(lugares + 1);
    for (int i = 0; i < n; ++i)
        a.empatada[i] = false;

    std::uint64_t dados = estima(a, lugares);
    for (int i = 0; i < n; ++i)
        atualiza_quociente(a, i);
    while (dados < lugares) {
        std::uint64_t passo = passo_de_enchimento(a);
        if (passo == 0)
            break;
        dados += passo;
    }
    a.atribuidos = static_cast<std::uint32_t>(dados);
}

// A tie at the last seats goes to the lists with fewer votes: the seats of the last fill
// step are taken back from the lists with the most votes first.
void desempata(apuramento& a)
{
    std::uint64_t lugares = a.mandatos_a_eleger;
    int n = a.numero_listas;
    // Counted afresh in 64 bits: near 2^32 seats the last fill step can pass 2^32.
    std::uint64_t dados = 0;
    for (int i = 0; i < n; ++i)
        dados += a.mandatos[i];

    a.maximo = 0;
    while (dados > lugares) {
        a.atribuidos_antes = static_cast<std::uint32_t>(dados);
        for (int i = 0; i < n; ++i)
            if (a.empatada[i] && a.votos[i] == a.maximo)
                a.empatada[i] = false;
        a.maximo = 0;
        for (int i = 0; i < n; ++i)
            if (a.empatada[i] && a.votos[i] > a.maximo)
                a.maximo = a.votos[i];
        if (a.maximo == 0)
            break; // no marked list left to take a seat from
        for (int i = 0; i < n; ++i) {
            if (a.empatada[i] && a.votos[i] == a.maximo) {
                --a.mandatos[i];
                --dados;
            }
        }
    }
    for (int i = 0; i < n; ++i)
        if (a.empatada[i] && a.maximo > a.votos[i])
            a.empatada[i] = false;
    a.atribuidos = static_cast<std::uint32_t>(dados);
}

bool ha_empate(const apuramento& a)
{
    if (a.atribuidos >= a.mandatos_a_eleger)
        return false;
    // With no list above zero fewer seats are handed out too, but nothing is marked.
    for (int i = 0; i < a.numero_listas; ++i)
        if (a.empatada[i])
            return true;
    return false;
}
