// The reference: the D'Hondt method one seat at a time, a checker of its rules, the labels.
#include "referencia.h"

#include <algorithm>
#include <cmath>

#include "u128.h"

namespace {

// x.mantissa 2^x.expoente / dx against y.mantissa 2^y.expoente / dy: multiplied by dx dy and
// divided by the smaller power of two, the sides are whole numbers, each a product of a
// mantissa and a divisor (below 2^53 x 2^64 = 2^117), the one with the larger exponent
// shifted left by the exponents' difference. Both are above zero, so a side that the shift
// would take to 2^128 or beyond is the larger: the other is below 2^117. A shift by up to
// 11 bits keeps a product below 2^128; and with equal exponents, mantissas up to 2^64 do.
int compara(voto_exato x, std::uint64_t dx, voto_exato y, std::uint64_t dy)
{
    u128 lado_x = static_cast<u128>(x.mantissa) * dy;
    u128 lado_y = static_cast<u128>(y.mantissa) * dx;
    int diferenca = x.expoente - y.expoente;
    if (diferenca > 0) {
        if (diferenca > 11 && (diferenca >= 128 || lado_x >> (128 - diferenca) != 0))
            return 1;
        lado_x <<= diferenca;
    } else if (diferenca < 0) {
        if (-diferenca > 11 && (-diferenca >= 128 || lado_y >> (128 + diferenca) != 0))
            return -1;
        lado_y <<= -diferenca;
    }
    return lado_x < lado_y ? -1 : (lado_x > lado_y ? 1 : 0);
}

// A list that takes part in the method: its votes split, and its next divisor, seats + 1.
struct concorrente {
    std::size_t lista;
    voto_exato votos;
    std::uint64_t divisor;
};

// Votes whose exponents lie within 11 of each other are all put at the smallest exponent,
// their mantissas shifted up by the difference (so below 2^64): their quotients then compare
// without any shift. Most calculations are of this kind, and it makes the method fast enough
// to time beside the program.
void expoente_comum(std::vector<concorrente>& c)
{
    if (c.empty())
        return;
    auto [menor, maior] = std::minmax_element(
        c.begin(), c.end(), [](const concorrente& x, const concorrente& y) {
            return x.votos.expoente < y.votos.expoente;
        });
    int base = menor->votos.expoente;
    if (maior->votos.expoente - base > 11)
        return;
    for (concorrente& k : c) {
        k.votos.mantissa <<= k.votos.expoente - base;
        k.votos.expoente = base;
    }
}

} // namespace

voto_exato exato(double votos)
{
    int e = 0;
    double fracao = std::frexp(votos, &e); // votos = fracao x 2^e, fracao in [1/2, 1)
    return {static_cast<std::uint64_t>(std::ldexp(fracao, 53)), e - 53};
}

int compara_quocientes(voto_exato x, std::uint64_t dx, voto_exato y, std::uint64_t dy)
{
    return compara(x, dx, y, dy);
}

int compara_quocientes(double x, std::uint64_t dx, double y, std::uint64_t dy)
{
    return compara(exato(x), dx, exato(y), dy);
}

resultado_dhondt dhondt(std::uint64_t lugares, const std::vector<double>& votos,
                        regra_referencia regra)
{
    std::size_t n = votos.size();
    resultado_dhondt r{std::vector<std::uint64_t>(n, 0), std::vector<bool>(n, false)};
    std::vector<concorrente> c;
    for (std::size_t i = 0; i < n; ++i)
        if (votos[i] > 0)
            c.push_back({i, exato(votos[i]), 1});
    expoente_comum(c);
    std::uint64_t livres = lugares;
    while (livres > 0 && !c.empty()) {
        // The highest next quotient, and how many lists share it.
        std::size_t melhor = 0;
        voto_exato votos_melhor = c[0].votos;
        std::uint64_t divisor_melhor = c[0].divisor;
        std::uint64_t iguais = 1;
        for (std::size_t k = 1; k < c.size(); ++k) {
            int comparacao =
                compara(c[k].votos, c[k].divisor, votos_melhor, divisor_melhor);
            if (comparacao > 0) {
                melhor = k;
                votos_melhor = c[k].votos;
                divisor_melhor = c[k].divisor;
                iguais = 1;
            } else if (comparacao == 0) {
                ++iguais;
            }
        }
        if (iguais <= livres) {
            // Every list that shares it gets its seat, this one now and the others next.
            ++c[melhor].divisor;
            ++r.mandatos[c[melhor].lista];
            --livres;
            continue;
        }
        // More lists share it than seats are left: fewer votes first (or more), equal votes
        // together.
        std::vector<std::size_t> grupo;
        for (std::size_t k = 0; k < c.size(); ++k)
            if (compara(c[k].votos, c[k].divisor, votos_melhor, divisor_melhor) == 0)
                grupo.push_back(c[k].lista);
        bool mais = regra == regra_referencia::mais_votos;
        std::stable_sort(grupo.begin(), grupo.end(), [&votos, mais](std::size_t i, std::size_t j) {
            return mais ? votos[i] > votos[j] : votos[i] < votos[j];
        });
        for (std::size_t k = 0; k < grupo.size() && livres > 0;) {
            std::size_t fim = k;
            while (fim < grupo.size() && votos[grupo[fim]] == votos[grupo[k]])
                ++fim;
            if (fim - k > livres) {
                for (std::size_t j = k; j < fim; ++j)
                    r.empatada[grupo[j]] = true;
                break;
            }
            for (std::size_t j = k; j < fim; ++j)
                ++r.mandatos[grupo[j]];
            livres -= fim - k;
            k = fim;
        }
        break;
    }
    return r;
}

std::string confere_dhondt(std::uint64_t lugares, const std::vector<double>& votos,
                           const resultado_dhondt& r, regra_referencia regra)
{
    // Whether votes x come before votes y at a tie, under the rule.
    bool mais = regra == regra_referencia::mais_votos;
    auto antes = [mais](double x, double y) { return mais ? x > y : x < y; };
    std::size_t n = votos.size();
    if (r.mandatos.size() != n || r.empatada.size() != n)
        return "the result has not one entry per list";
    std::uint64_t dados = 0;
    std::size_t melhor = n; // a list with the highest next quotient, n while there is none
    std::vector<voto_exato> v(n);
    for (std::size_t i = 0; i < n; ++i) {
        if (r.mandatos[i] > lugares - dados)
            return "more seats handed out than seats to elect";
        dados += r.mandatos[i];
        if (!(votos[i] > 0)) {
            if (r.mandatos[i] != 0)
                return "a list with no votes above zero got seats";
            continue;
        }
        v[i] = exato(votos[i]);
        if (melhor == n ||
            compara(v[i], r.mandatos[i] + 1, v[melhor], r.mandatos[melhor] + 1) > 0)
            melhor = i;
    }
    bool empate = dados < lugares;
    if (melhor == n) {
        for (std::size_t i = 0; i < n; ++i)
            if (empate && r.empatada[i])
                return "a tie marked with no votes above zero";
        return "";
    }

    // The highest quotient left out is the limit: every seat lies at or above it, and the
    // votes that the rule serves first among the lists whose next quotient is the limit (the
    // fewest, or the most) bound those at the limit.
    voto_exato limite = v[melhor];
    std::uint64_t divisor_limite = r.mandatos[melhor] + 1;
    double primeiros_fora = votos[melhor];
    for (std::size_t i = 0; i < n; ++i)
        if (votos[i] > 0 && antes(votos[i], primeiros_fora) &&
            compara(v[i], r.mandatos[i] + 1, limite, divisor_limite) == 0)
            primeiros_fora = votos[i];
    for (std::size_t i = 0; i < n; ++i) {
        if (r.mandatos[i] == 0)
            continue;
        int ultimo = compara(v[i], r.mandatos[i], limite, divisor_limite);
        if (ultimo < 0)
            return "a seat went to a quotient below one left out";
        if (ultimo == 0 && !antes(votos[i], primeiros_fora))
            return mais ? "a tie at the last seats went to a list with no more votes"
                        : "a tie at the last seats went to a list with no fewer votes";
    }
    if (!empate)
        return "";

    std::uint64_t empatadas = 0;
    for (std::size_t i = 0; i < n; ++i) {
        bool no_empate = votos[i] > 0 && votos[i] == primeiros_fora &&
                         compara(v[i], r.mandatos[i] + 1, limite, divisor_limite) == 0;
        if (no_empate != r.empatada[i])
            return "the marks are not the lists tied for the seats left";
        empatadas += no_empate ? 1 : 0;
    }
    if (empatadas <= lugares - dados)
        return "seats left to no list, though the tied lists would fit";
    return "";
}

std::string rotulo_de(int k)
{
    std::string s;
    for (; k > 0; k = (k - 1) / 26)
        s.insert(s.begin(), static_cast<char>('A' + (k - 1) % 26));
    return s;
}
