// Seat allocation by the D'Hondt method, and the rule for ties at the last seats.
//
// The result is the exact D'Hondt result on the votes as the doubles hold them: quotients
// are compared as the exact fractions votos / (seats + 1), never as rounded doubles; each
// list's seats are kept in 32 bits, as the record holds them, and the sums of seats over
// the lists in 64 bits while they are worked out, since near 2^32 seats a sum can pass
// 2^32. A double quotient is only a shortcut: division rounds monotonically, so two
// quotients whose doubles differ are ordered as their doubles are; only equal doubles
// need the exact comparison.
//
// The work does not grow with the seats. An estimate first gives each list the number of
// its quotients strictly above a divisor d; as long as those quotients are no more than the
// seats to elect, every one of them is a seat the method gives in any case. With d at (or a
// hair above) total / (seats + 1) each list loses less than one seat to the estimate, so at
// most about one fill step per list is left to do.
//
// Nor does it grow with the square of the lists. The fill loop keeps the lists in a binary
// heap on their next quotient, so a step costs a few comparisons per seat it hands out
// rather than passes over all the lists, and the tie rule sorts the tied lists by votes
// once, in the order its rule takes their seats back, rather than looking over all the
// lists for each vote count. The votes are split
// into their exact mantissa and exponent once per calculation, for the exact comparisons.
#include "distribuicao.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "quocientes.h"
#include "u128.h"

namespace {

// 2^k as a double, for k from -1074 to 1023: a normal double from -1022 up, below it a
// subnormal one with the single bit k + 1074 set.
double potencia_de_dois(int k)
{
    std::uint64_t codigo = k >= -1022 ? static_cast<std::uint64_t>(k + 1023) << 52
                                      : std::uint64_t{1} << (k + 1074);
    double x = 0;
    std::memcpy(&x, &codigo, sizeof x);
    return x;
}

// x x 2^k, rounded once as a product of doubles rounds, for x > 0 and k from -1024 to 1073
// with x x 2^k below 1. Up to 2^1023 the factor is one exact double; beyond it x is below
// 2^-1022, and two factors scale it up with nothing to round.
double escalona(double x, int k)
{
    if (k > 1023)
        return x * potencia_de_dois(k - 1023) * potencia_de_dois(1023);
    return x * potencia_de_dois(k);
}

// Compares the next quotients of lists i and j, votos / (mandatos + 1), exactly; both lists
// have votes above zero, split by decompoe_votos.
int compara_quocientes(const apuramento& a, int i, int j)
{
    if (a.quociente[i] != a.quociente[j])
        return a.quociente[i] < a.quociente[j] ? -1 : 1;
    u128 x = static_cast<u128>(a.mantissa[i]) * (static_cast<std::uint64_t>(a.mandatos[j]) + 1);
    u128 y = static_cast<u128>(a.mantissa[j]) * (static_cast<std::uint64_t>(a.mandatos[i]) + 1);
    if (a.expoente[i] == a.expoente[j]) // votes in the same binade: the common case
        return x < y ? -1 : (x > y ? 1 : 0);
    return compara_com_expoentes(x, a.expoente[i], y, a.expoente[j]);
}

bool acima(const apuramento& a, int i, int j) { return compara_quocientes(a, i, j) > 0; }

void decompoe_votos(apuramento& a)
{
    for (int i = 0; i < a.numero_listas; ++i) {
        if (a.votos[i] > 0) {
            decomposto v = decompoe(a.votos[i]);
            a.mantissa[i] = v.a;
            a.expoente[i] = v.p;
        }
    }
}

// List i's quotients above the divisor d, a number above zero split by decompoe. With
// r the list's exponent less the divisor's, votos / d = (mantissa x 2^r) / d.a, a mantissa
// in [2^52, 2^53) over another: below r = 0 that is below 1 and no quotient counts; beyond
// r = 40 the count is above 2^40 in any case.
std::uint64_t quocientes_da_lista(const apuramento& a, int i, decomposto d)
{
    int r = a.expoente[i] - d.p;
    if (r > 40)
        return std::uint64_t{1} << 40;
    if (r < 0)
        return 0;
    bool igual = false;
    return quocientes_acima(static_cast<u128>(a.mantissa[i]) << r, d.a, igual);
}

void atualiza_quociente(apuramento& a, int i)
{
    a.quociente[i] = a.votos[i] / (static_cast<double>(a.mandatos[i]) + 1.0);
}

// The estimate: every list gets its quotients strictly above a divisor close to
// total / (S + 1), raised until those quotients are no more than S. The votes are scaled by
// a power of two so that their sum neither overflows nor loses the small ones; the divisor
// is then the exact number D x 2^escala. Returns the seats handed out.
std::uint64_t estima(apuramento& a, std::uint64_t mandatos_a_eleger)
{
    int n = a.numero_listas;
    double maior = 0;
    for (int i = 0; i < n; ++i)
        if (a.votos[i] > maior)
            maior = a.votos[i];
    // maior = f x 2^escala with f in [1/2, 1), escala from -1073 to 1024.
    int escala = maior > 0 ? decompoe(maior).p + 53 : 0;
    double soma = 0;
    for (int i = 0; i < n; ++i)
        if (a.votos[i] > 0)
            soma += escalona(a.votos[i], -escala);
    double divisor = soma / static_cast<double>(mandatos_a_eleger + 1);

    // The rounded sum and division can leave the divisor a hair below the exact one, and
    // then a quotient equal to it would count; one small raise is enough in practice.
    // The loop ends in any case. Scaled, the largest vote lies in [1/2, 1), so the divisor
    // starts at 2^-33 or more, and no quotient lies above a divisor of 1. The raise passes
    // 1 after 41 rounds and from then on at least doubles the divisor each time, so within
    // some 75 rounds the divisor reaches 1, no seat is counted, and the test passes; the
    // raise is then below 2^35 and the divisor far from overflowing. (With no votes above
    // zero nothing is counted at all.)
    for (double folga = 0x1p-40;; folga *= 2) {
        decomposto d = decompoe(divisor);
        d.p += escala;
        std::uint64_t atribuidos = 0;
        for (int i = 0; i < n; ++i) {
            std::uint64_t m = a.votos[i] > 0 ? quocientes_da_lista(a, i, d) : 0;
            a.mandatos[i] = static_cast<std::uint32_t>(m);
            atribuidos += m;
        }
        if (atribuidos <= mandatos_a_eleger)
            return atribuidos;
        divisor *= 1 + folga;
    }
}

// The fill loop's heap: a.ordem[0 .. tamanho) holds the lists with votes above zero, and no
// list's next quotient is above its parent's (the parent of position p is (p - 1) / 2).
// Moves the list at position p down until neither child's quotient is above its own.
void desce(apuramento& a, int tamanho, int p)
{
    int lista = a.ordem[p];
    for (;;) {
        int filho = 2 * p + 1;
        if (filho >= tamanho)
            break;
        if (filho + 1 < tamanho && acima(a, a.ordem[filho + 1], a.ordem[filho]))
            ++filho;
        if (!acima(a, a.ordem[filho], lista))
            break;
        a.ordem[p] = a.ordem[filho];
        p = filho;
    }
    a.ordem[p] = lista;
}

// One fill step gives a seat to every list whose next quotient equals the top's. A parent's
// quotient is never below its child's, so those lists fill a subtree at the top of the
// heap, and a walk from the top finds them without looking past its edge. Each gets its
// seat and is moved down, children before parents, as a heap is built from the bottom: a
// step of k lists costs O(k log n), and no more than O(n) when every list ties at once.
// Notes each list in a.grupo from position k; returns the position after the last.
int da_lugares(apuramento& a, int tamanho, int p, int topo, int k)
{
    if (p >= tamanho || compara_quocientes(a, a.ordem[p], topo) != 0)
        return k;
    // The top's quotient stays as it is until the walk comes back to it, last.
    k = da_lugares(a, tamanho, 2 * p + 1, topo, k);
    k = da_lugares(a, tamanho, 2 * p + 2, topo, k);
    int i = a.ordem[p];
    ++a.mandatos[i];
    atualiza_quociente(a, i);
    a.grupo[k] = i;
    desce(a, tamanho, p);
    return k + 1;
}

} // namespace

void distribui_mandatos(apuramento& a)
{
    std::uint64_t mandatos_a_eleger = a.mandatos_a_eleger;
    int n = a.numero_listas;
    a.divisor_inicial = a.total_votos / static_cast<double>(mandatos_a_eleger + 1);
    a.passos = 0;
    for (int i = 0; i < n; ++i)
        a.empatada[i] = false;

    decompoe_votos(a);
    std::uint64_t atribuidos = estima(a, mandatos_a_eleger);
    for (int i = 0; i < n; ++i)
        atualiza_quociente(a, i);
    if (atribuidos < mandatos_a_eleger) {
        int tamanho = 0;
        for (int i = 0; i < n; ++i)
            if (a.votos[i] > 0)
                a.ordem[tamanho++] = i;
        for (int p = tamanho / 2 - 1; p >= 0; --p)
            desce(a, tamanho, p);
        // Each step leaves its lists in a.grupo; only the last step's stay marked. The
        // estimate leaves fewer seats than lists, so the steps, which a.passos counts, are
        // fewer than the lists.
        int no_passo = 0;
        while (atribuidos < mandatos_a_eleger && tamanho > 0) {
            a.maximo = a.quociente[a.ordem[0]];
            no_passo = da_lugares(a, tamanho, 0, a.ordem[0], 0);
            atribuidos += static_cast<std::uint64_t>(no_passo);
            ++a.passos;
        }
        for (int k = 0; k < no_passo; ++k)
            a.empatada[a.grupo[k]] = true;
    }
    a.atribuidos = static_cast<std::uint32_t>(atribuidos);
}

// The tie rule (distribuicao.h), one vote count per removal step: the marked lists are put
// in the order in which they give seats back, once, and each step takes the next run of
// equal votes in that order.
void desempata(apuramento& a, regra_de_desempate regra)
{
    std::uint64_t mandatos_a_eleger = a.mandatos_a_eleger;
    int n = a.numero_listas;
    // Counted afresh in 64 bits: near 2^32 seats the last fill step can pass 2^32.
    std::uint64_t atribuidos = 0;
    for (int i = 0; i < n; ++i)
        atribuidos += a.mandatos[i];

    a.maximo = 0;
    int marcadas = 0; // the marked lists with votes above zero, in a.ordem
    if (atribuidos > mandatos_a_eleger) {
        for (int i = 0; i < n; ++i) {
            if (!a.empatada[i])
                continue;
            // The fill marks no list without votes above zero; were one marked, it would
            // leave the tie here, before any step.
            if (a.votos[i] > 0)
                a.ordem[marcadas++] = i;
            else
                a.empatada[i] = false;
        }
        // The lists that the rule serves last give their seats back first.
        if (regra == regra_de_desempate::menos_votos)
            std::sort(a.ordem, a.ordem + marcadas,
                      [&a](int i, int j) { return a.votos[i] > a.votos[j]; });
        else
            std::sort(a.ordem, a.ordem + marcadas,
                      [&a](int i, int j) { return a.votos[i] < a.votos[j]; });
    }
    // One removal step takes one seat back from each list of the next run of equal votes in
    // a.ordem, the marked lists that the rule serves last among those not yet taken: the
    // seat of the last fill step, which each of them got at the quotient of the tie. Whether
    // the lists of a step leave the tie is known only when another step starts: if the step
    // just done brought the seats to or below those to elect it was the last, and its lists
    // keep their marks (tied, when fewer seats than those to elect are left); if not, they
    // keep one seat less, lose their marks, and the next step goes on to the next votes.
    int anteriores = 0; // a.ordem[anteriores .. seguinte) gave back a seat in the latest step
    int seguinte = 0;
    while (atribuidos > mandatos_a_eleger) {
        a.atribuidos_antes = static_cast<std::uint32_t>(atribuidos);
        for (int k = anteriores; k < seguinte; ++k)
            a.empatada[a.ordem[k]] = false;
        if (seguinte == marcadas) {
            a.maximo = 0;
            break; // no marked list left to take a seat from
        }
        a.maximo = a.votos[a.ordem[seguinte]];
        anteriores = seguinte;
        for (; seguinte < marcadas && a.votos[a.ordem[seguinte]] == a.maximo; ++seguinte) {
            --a.mandatos[a.ordem[seguinte]];
            --atribuidos;
        }
    }
    // The marked lists that no step reached keep the seat of the tie, and leave it.
    for (int k = seguinte; k < marcadas; ++k)
        a.empatada[a.ordem[k]] = false;
    a.atribuidos = static_cast<std::uint32_t>(atribuidos);
}

std::uint32_t mandatos_em_disputa(const apuramento& a)
{
    return ha_empate(a) ? a.mandatos_a_eleger - a.atribuidos : 0;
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
