// The figures of a finished calculation that the page shows beside the seats.
//
// The votes a list needs for one more seat.
//
// With the other lists' votes as they are, list i with m seats wins seat m + 1 at V votes
// when its quotient V / (m + 1) ranks among the seats to elect S: its own first m quotients
// lie above it, so it must have fewer than K = S - m of the other lists' quotients above it.
// Let Q be the K-th largest quotient of the other lists. Above Q the list wins the seat,
// below Q it does not, and at Q exactly it ties with the other lists whose quotient is Q,
// for the seats that the quotients above Q leave; the tie goes as the rule says, to the
// fewer votes or to the more, lists with equal votes together. So the answer is the least
// whole V with V / (m + 1) >= Q, or the next one when at that V the tie goes against the
// list. Q itself is the same under either rule: the rule decides which lists hold the seats
// at the quotient of a tie, not that quotient.
//
// Q is read off the calculation, since the other lists' seats are their largest quotients.
// When every seat went out they hold K seats, and Q is the smallest quotient that won one
// of them, votos / mandatos. When lists stayed tied, seats went to none of them and the
// other lists hold fewer than K; the quotient of the tie is then Q, the next quotient of
// more tied lists other than i than there are seats left.
//
// The order of the seats and the margin of a seat.
//
// A quotient votos / divisor is compared with another by cross-multiplying, exactly, as the
// allocation compares them (quocientes.h: decompoe and compara_com_expoentes).
#include "figuras.h"

#include <algorithm>
#include <cstdint>

#include "distribuicao.h"
#include "quocientes.h"
#include "u128.h"

namespace {

constexpr std::uint64_t votos_inteiros_maximos = std::uint64_t{1} << 53;

// A quotient of whole votes, num / den: num from 1 to 2^53, den from 1 to 2^32.
struct fracao {
    std::uint64_t num;
    std::uint64_t den;
};

// Compares two quotients of whole votes, as every quotient is compared.
int compara_fracoes(fracao x, fracao y)
{
    return compara_com_expoentes(static_cast<u128>(x.num) * y.den, 0, static_cast<u128>(y.num) * x.den, 0);
}

// How many quotients of list j lie above q, and whether one equals it. Held quotients lie
// at or above Q and next ones at or below it, so the count is mandatos - 1 or mandatos; a
// record that says otherwise is counted by a division.
std::uint64_t quocientes_acima_de(const apuramento& a, int j, fracao q, bool& igual)
{
    auto v = static_cast<std::uint64_t>(a.votos[j]);
    std::uint64_t m = a.mandatos[j];
    int ultimo = m > 0 ? compara_fracoes({v, m}, q) : 1;
    int seguinte = compara_fracoes({v, m + 1}, q);
    if (ultimo >= 0 && seguinte <= 0) {
        igual = ultimo == 0 || seguinte == 0;
        return ultimo > 0 ? m : m - 1;
    }
    return quocientes_acima(static_cast<u128>(v) * q.den, q.num, igual);
}

// Whether the tie rule serves a list with votos_j votes at a quotient no later than one with
// `votos`: the lists with equal votes together, and those with fewer (menos_votos) or more
// (mais_votos) votes before them.
bool servida_antes(regra_de_desempate regra, std::uint64_t votos_j, std::uint64_t votos)
{
    return regra == regra_de_desempate::menos_votos ? votos_j <= votos : votos_j >= votos;
}

// Whether list i, with `votos` votes that put its next quotient exactly at q, wins the seat:
// the other lists' quotients above q and its own seats leave room for it and for the lists
// at q that the tie rule serves no later than it.
bool ganha_em_q(const apuramento& a, int i, fracao q, std::uint64_t votos, regra_de_desempate regra)
{
    std::uint64_t antes = 0;
    for (int j = 0; j < a.numero_listas; ++j) {
        if (j == i)
            continue;
        bool igual = false;
        antes += quocientes_acima_de(a, j, q, igual);
        if (igual && servida_antes(regra, static_cast<std::uint64_t>(a.votos[j]), votos))
            ++antes;
    }
    return antes + a.mandatos[i] + 1 <= a.mandatos_a_eleger;
}

// Q, the quotient that list i must reach; false on a record with no such quotient.
bool quociente_a_alcancar(const apuramento& a, int i, fracao& q)
{
    std::uint64_t dos_outros = a.atribuidos - a.mandatos[i];
    bool achou = false;
    for (int j = 0; j < a.numero_listas; ++j) {
        if (dos_outros == a.mandatos_a_eleger - a.mandatos[i]) {
            fracao menor{static_cast<std::uint64_t>(a.votos[j]), a.mandatos[j]};
            if (j != i && a.mandatos[j] > 0 && (!achou || compara_fracoes(menor, q) < 0)) {
                q = menor;
                achou = true;
            }
        } else if (a.empatada[j]) {
            q = {static_cast<std::uint64_t>(a.votos[j]), std::uint64_t{a.mandatos[j]} + 1};
            return true;
        }
    }
    return achou;
}

} // namespace

std::uint64_t votos_para_mais_um_mandato(const apuramento& a, int i, regra_de_desempate regra)
{
    std::uint64_t tem = a.mandatos[i];
    fracao q{};
    if (tem >= a.mandatos_a_eleger || !votos_inteiros(a) || !quociente_a_alcancar(a, i, q))
        return 0;
    // The least whole V with V / (tem + 1) >= q.
    std::uint64_t resto = 0;
    u128 votos = divide(static_cast<u128>(tem + 1) * q.num, q.den, resto);
    if (resto != 0 ||
        (votos <= votos_inteiros_maximos && !ganha_em_q(a, i, q, static_cast<std::uint64_t>(votos), regra)))
        ++votos;
    if (votos > votos_inteiros_maximos)
        return 0;
    return static_cast<std::uint64_t>(votos) - static_cast<std::uint64_t>(a.votos[i]);
}

bool votos_inteiros(const apuramento& a)
{
    for (int j = 0; j < a.numero_listas; ++j) {
        double v = a.votos[j];
        if (!(v >= 1 && v <= 0x1p53) || v != static_cast<double>(static_cast<std::uint64_t>(v)))
            return false;
    }
    return true;
}

namespace {

// The divisor of the seat after those a list holds (2^32 for the last of 4294967295).
std::uint64_t divisor_seguinte(std::uint32_t mandatos) { return std::uint64_t{mandatos} + 1; }

} // namespace

int compara_quocientes_de_votos(double votos_a, std::uint64_t divisor_a, double votos_b, std::uint64_t divisor_b)
{
    decomposto va = decompoe(votos_a);
    decomposto vb = decompoe(votos_b);
    // votos_a * divisor_b against votos_b * divisor_a.
    return compara_com_expoentes(static_cast<u128>(va.a) * divisor_b, va.p,
                                 static_cast<u128>(vb.a) * divisor_a, vb.p);
}

bool ganho_antes(const apuramento& a, int lista_a, std::uint64_t divisor_a, int lista_b,
                 std::uint64_t divisor_b, regra_de_desempate regra)
{
    int c = compara_quocientes_de_votos(a.votos[lista_a], divisor_a, a.votos[lista_b], divisor_b);
    if (c != 0)
        return c > 0;
    if (a.votos[lista_a] != a.votos[lista_b])
        return (a.votos[lista_a] < a.votos[lista_b]) == (regra == regra_de_desempate::menos_votos);
    return lista_a < lista_b;
}

// The seats one at a time: at each step the list whose next seat quotient is won first
// among those that still hold a seat not yet placed.
std::uint32_t ordena_mandatos(const apuramento& a, std::int32_t lista_do_mandato[], std::uint32_t maximo,
                              regra_de_desempate regra)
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
                                          std::uint64_t{colocados[melhor]} + 1, regra))
                melhor = i;
        }
        lista_do_mandato[k] = melhor;
        ++colocados[melhor];
    }
    return a.atribuidos;
}

int lista_do_ultimo_mandato(const apuramento& a, regra_de_desempate regra)
{
    int ultima = -1;
    for (int i = 0; i < a.numero_listas; ++i) {
        if (a.mandatos[i] == 0)
            continue;
        if (ultima < 0 || ganho_antes(a, ultima, a.mandatos[ultima], i, a.mandatos[i], regra))
            ultima = i;
    }
    return ultima;
}

int lista_seguinte(const apuramento& a, regra_de_desempate regra)
{
    int seguinte = -1;
    for (int i = 0; i < a.numero_listas; ++i) {
        if (!(a.votos[i] > 0))
            continue;
        if (seguinte < 0 || ganho_antes(a, i, divisor_seguinte(a.mandatos[i]), seguinte,
                                        divisor_seguinte(a.mandatos[seguinte]), regra))
            seguinte = i;
    }
    return seguinte;
}

namespace {

// The fewest whole votes with which list i, the others' as they are, still wins its last
// seat (its quotient v / mandatos) against each list j with votes that won no more: v / m
// above j's next quotient votos_j / d_j, or equal to it with votes that the tie rule serves
// before j's (fewer, or with mais_votos more; never equal ones). For whole votes that is
// v > votos_j x m / d_j, or v = votos_j x m / d_j exactly when that is below votos_j (above
// it, with mais_votos): the fewest such v for every j, and at least 1 (no votes win no
// seat). votos_j x m is below 2^85, so the division is exact.
std::uint64_t menos_votos_que_guardam(const apuramento& a, int i, regra_de_desempate regra)
{
    std::uint32_t m = a.mandatos[i];
    std::uint64_t menos = 1;
    for (int j = 0; j < a.numero_listas; ++j) {
        if (j == i || !(a.votos[j] > 0))
            continue;
        auto votos_j = static_cast<std::uint64_t>(a.votos[j]);
        std::uint64_t resto = 0;
        u128 k = divide(static_cast<u128>(votos_j) * m, divisor_seguinte(a.mandatos[j]), resto);
        bool empate_ganho = regra == regra_de_desempate::menos_votos ? k < votos_j : k > votos_j;
        u128 precisa = resto == 0 && empate_ganho ? k : k + 1;
        if (precisa > menos)
            menos = static_cast<std::uint64_t>(precisa);
    }
    return menos;
}

} // namespace

// The fewest votes with which the list keeps its seats, worked out list by list; with its
// own votes it keeps them, so the fewest are no more than its own.
std::uint64_t votos_que_pode_perder(const apuramento& a, int i, regra_de_desempate regra)
{
    if (a.mandatos[i] == 0 || ha_empate(a) || !votos_inteiros(a))
        return sem_margem;
    auto votos = static_cast<std::uint64_t>(a.votos[i]);
    return votos - std::min(menos_votos_que_guardam(a, i, regra), votos);
}
