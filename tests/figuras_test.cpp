// The figures beside the seats: which votes count as whole, the votes a list needs for one
// more seat in a table worked by hand and checked on the allocation itself for random
// calculations; and the figures of the D'Hondt table. Under either tie rule, each figure
// checked on calculations under the same rule.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "apoio.h"
#include "distribuicao.h"
#include "figuras.h"
#include "referencia.h"

namespace {

using figuras = std::vector<std::uint64_t>;

constexpr auto menos = regra_de_desempate::menos_votos;
constexpr auto mais = regra_de_desempate::mais_votos;
constexpr regra_de_desempate as_duas_regras[] = {menos, mais};

const char* nome_da_regra(regra_de_desempate regra)
{
    return regra == mais ? "tie to more votes" : "tie to fewer votes";
}

// The seats of every list after the whole calculation on these votes, its tie settled under
// `regra`.
std::vector<std::uint32_t> calcula(apuramento& a, std::uint32_t lugares, const std::vector<double>& votos,
                                   regra_de_desempate regra = menos)
{
    apuramento_com(a, lugares, votos);
    distribui_mandatos(a);
    desempata(a, regra);
    return std::vector<std::uint32_t>(a.mandatos, a.mandatos + a.numero_listas);
}

figuras de_cada_lista(const apuramento& a, regra_de_desempate regra)
{
    figuras f;
    for (int i = 0; i < a.numero_listas; ++i)
        f.push_back(votos_para_mais_um_mandato(a, i, regra));
    return f;
}

// Whole votes run from 1 to 2^53, where every whole number is a double: one list off the
// range, or with a fraction, leaves the calculation without whole votes.
TEST(votos_inteiros, de_1_a_2_53)
{
    const struct {
        const char* nome;
        std::vector<double> votos;
        bool inteiros;
    } casos[] = {
        {"um", {1}, true},
        {"2_53", {0x1p53}, true},
        {"2_53_e_um", {5, 0x1p53 + 2}, false},
        {"abaixo_de_um", {5, 0.5}, false},
        {"negativo", {-3, 5}, false},
        {"fracao_na_ultima", {5, 7, 7.25}, false},
        {"muito_grande", {1e308, 5}, false},
        {"nenhuma_lista", {}, true},
    };
    auto a = std::make_unique<apuramento>();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        apuramento_com(*a, 3, c.votos);
        EXPECT_EQ(votos_inteiros(*a), c.inteiros);
    }
}

struct caso {
    const char* nome;
    std::uint32_t lugares;
    std::vector<double> votos;
    figuras esperadas; // 0: no figure
    regra_de_desempate regra = menos;
};

TEST(mais_um_mandato, casos_feitos_a_mao)
{
    const double d53 = 9007199254740992.0; // 2^53
    const caso casos[] = {
        // A 3, B 2, C 0. A at 160: its fourth quotient 40 ties B's second, and the seat goes
        // to B, with fewer votes. B at 100: its third quotient ties A's with equal votes, an
        // unsettled tie. C at 34 passes A's third quotient, 33.3.
        {"cem_oitenta_trinta", 5, {100, 80, 30}, {61, 21, 4}},
        // A 1, B 0, C 1, A and C tied for the third seat. One vote more settles the tie for
        // A or C; B at 150 ties them at 150 and wins with fewer votes.
        {"empate_por_resolver", 3, {300, 120, 300}, {1, 30, 1}},
        // A 1 and B 1: B's first quotient ties A's second and wins it. A at 201 passes B's
        // 100; B at 400 ties A's 200 with more votes, and needs 401.
        {"empate_resolvido", 2, {200, 100}, {1, 301}},
        {"uma_lista_com_todos", 5, {100}, {0}},
        {"nenhum_mandato", 0, {100, 50}, {0, 0}},
        {"votos_com_fracao", 3, {100, 50.5}, {0, 0}},
        {"votos_negativos", 3, {100, -5}, {0, 0}},
        {"votos_alem_de_2_53", 3, {d53 * 2, 5}, {0, 0}},
        // B would need 2^53 + 1 votes to pass A: beyond the whole votes a double holds.
        {"precisaria_de_mais_de_2_53", 1, {d53, 5}, {0, 0}},
        // B at 2^53 - 1 ties A with equal votes; at 2^53 it passes A.
        {"chega_a_2_53", 1, {d53 - 1, 5}, {0, (1ull << 53) - 5}},
        // At the largest seat count, A's last quotient 1 ties B's first, and B wins it.
        {"todos_os_lugares", 4294967295u, {4294967295.0, 1}, {1, 2}},
        // The tie to more votes. A at 160 ties B's 40 and wins it, with more votes; B and C
        // as above.
        {"mais_votos_cem_oitenta_trinta", 5, {100, 80, 30}, {60, 21, 4}, mais},
        // A 2, B 0. B at 100 ties A's 100 and loses, with fewer votes: 101.
        {"mais_votos_empate_resolvido", 2, {200, 100}, {0, 1}, mais},
        // B at 150 ties A and C at 150, with fewer votes: 151.
        {"mais_votos_empate_por_resolver", 3, {300, 120, 300}, {1, 31, 1}, mais},
        // A 3, B 1, C 0, A's third quotient 100 having won the tie with B's 100 / 2 and C's
        // 100. A at 800 ties B's 200 and wins; B at 200 ties A's and C's 100 and loses to A;
        // C at 100 ties A's and B's and loses to both.
        {"mais_votos_tres_listas", 4, {300, 200, 100}, {500, 1, 1}, mais},
        // At the largest seat count A holds every seat: its last quotient 1 wins the tie
        // with B's first, and B at 2 passes it.
        {"mais_votos_todos_os_lugares", 4294967295u, {4294967295.0, 1}, {0, 1}, mais},
    };
    auto a = std::make_unique<apuramento>();
    for (const caso& c : casos) {
        SCOPED_TRACE(c.nome);
        calcula(*a, c.lugares, c.votos, c.regra);
        EXPECT_EQ(de_cada_lista(*a, c.regra), c.esperadas);
    }
}

// For every list of a calculation: with the figure's votes added it wins one more seat at
// least (all its quotients rise, so more than one can pass others at once), and with one
// vote fewer it keeps the seats it had; no figure only when it holds
// every seat or would need more than 2^53 votes. With `minimo`, every smaller addition is
// tried too. Every calculation under `regra`.
void confere_figuras(apuramento& a, std::uint32_t lugares, const std::vector<double>& votos,
                     bool minimo, regra_de_desempate regra)
{
    std::vector<std::uint32_t> antes = calcula(a, lugares, votos, regra);
    figuras f = de_cada_lista(a, regra);
    for (std::size_t i = 0; i < votos.size(); ++i) {
        SCOPED_TRACE(::testing::Message() << "list " << i << ", figure " << f[i]);
        auto outros = votos;
        if (f[i] == 0) {
            if (antes[i] < lugares) {
                outros[i] = 0x1p53;
                ASSERT_EQ(calcula(a, lugares, outros, regra)[i], antes[i]) << "at 2^53 votes";
            }
            continue;
        }
        outros[i] = votos[i] + static_cast<double>(f[i]);
        ASSERT_GT(calcula(a, lugares, outros, regra)[i], antes[i]);
        for (std::uint64_t tirados = 1; tirados <= (minimo ? f[i] - 1 : 1) && tirados < f[i]; ++tirados) {
            outros[i] = votos[i] + static_cast<double>(f[i] - tirados);
            ASSERT_EQ(calcula(a, lugares, outros, regra)[i], antes[i]) << tirados << " fewer";
        }
    }
}

// Votes drawn from a few values and their multiples, so that quotients tie often; each
// calculation under both rules.
TEST(mais_um_mandato, figuras_ao_acaso)
{
    std::mt19937_64 gerador(20261215);
    auto a = std::make_unique<apuramento>();
    const std::int64_t bases[] = {1, 2, 3, 5, 7, 12, 100};
    auto ao_acaso = [&](std::int64_t de, std::int64_t ate) {
        return std::uniform_int_distribution<std::int64_t>(de, ate)(gerador);
    };
    for (int volta = 0; volta < 3000; ++volta) {
        auto n = static_cast<std::size_t>(ao_acaso(1, 7));
        auto lugares = static_cast<std::uint32_t>(ao_acaso(0, 25));
        std::vector<double> votos(n);
        for (auto& v : votos)
            v = static_cast<double>(bases[ao_acaso(0, 6)] * ao_acaso(1, 6));
        SCOPED_TRACE(::testing::Message() << "round " << volta << ", " << lugares << " seats, votes "
                                          << ::testing::PrintToString(votos));
        for (regra_de_desempate regra : as_duas_regras) {
            SCOPED_TRACE(nome_da_regra(regra));
            confere_figuras(*a, lugares, votos, true, regra);
            if (HasFatalFailure())
                return;
        }
    }
    // Large votes and seat counts, where the figures run to millions: each drawn up to a power
    // of two drawn first, so that every size up to 2^31 comes up as often.
    for (int volta = 0; volta < 300; ++volta) {
        auto n = static_cast<std::size_t>(ao_acaso(1, 40));
        auto lugares = static_cast<std::uint32_t>(ao_acaso(1, std::int64_t{1} << ao_acaso(0, 31)));
        std::vector<double> votos(n);
        for (auto& v : votos)
            v = static_cast<double>(ao_acaso(1, std::int64_t{1} << ao_acaso(0, 30)) * ao_acaso(1, 9));
        SCOPED_TRACE(::testing::Message() << "large round " << volta << ", " << lugares << " seats");
        for (regra_de_desempate regra : as_duas_regras) {
            SCOPED_TRACE(nome_da_regra(regra));
            confere_figuras(*a, lugares, votos, false, regra);
            if (HasFatalFailure())
                return;
        }
    }
}

// Votes near 2^53 over tens of thousands of seats, where the figure's division runs past 64
// bits: B's figure is checked by recalculating, with it and with one vote fewer.
TEST(mais_um_mandato, divisao_alem_de_64_bits)
{
    const std::vector<double> votos = {3832520120729818, 4296729999745418, 1610776648106286,
                                       8179981871291010};
    auto a = std::make_unique<apuramento>();
    calcula(*a, 29471, votos);
    EXPECT_EQ(votos_para_mais_um_mandato(*a, 1, menos), 299055811972u);
    confere_figuras(*a, 29471, votos, false, menos);
}

// The D'Hondt table: the exact comparison against the reference's, the order of the seats,
// the last seat and the next quotient worked by hand, and the votes a list could lose and
// keep its seats checked on the allocation itself.


std::unique_ptr<apuramento> calculado(std::uint32_t lugares, const std::vector<double>& votos,
                                      regra_de_desempate regra = menos)
{
    auto a = std::make_unique<apuramento>();
    apuramento_com(*a, lugares, votos);
    distribui_mandatos(*a);
    desempata(*a, regra);
    return a;
}

// Every pair of a set of awkward vote counts and divisors: the ends of the doubles'
// range, neighbours one unit apart, and divisors up to 2^33.
TEST(figuras_quocientes, comparacao_exata_como_a_da_referencia)
{
    const double votos[] = {1, 2, 3, 0.1, 0.3, 1e-300, DBL_TRUE_MIN, DBL_MIN, DBL_MAX,
                            9007199254740992.0, 9007199254740993.0 - 1, std::nextafter(1.0, 2.0),
                            std::nextafter(3.0, 0.0), 4294967295.0, 1e300};
    const std::uint64_t divisores[] = {1, 2, 3, 7, 4294967295, 4294967296, 8589934592};
    for (double x : votos)
        for (std::uint64_t dx : divisores)
            for (double y : votos)
                for (std::uint64_t dy : divisores) {
                    int esperado = compara_quocientes(exato(x), dx, exato(y), dy);
                    esperado = esperado < 0 ? -1 : (esperado > 0 ? 1 : 0);
                    ASSERT_EQ(compara_quocientes_de_votos(x, dx, y, dy), esperado)
                        << x << " / " << dx << " against " << y << " / " << dy;
                }
}

struct caso_da_ordem {
    const char* nome;
    std::uint32_t lugares;
    std::vector<double> votos;
    std::vector<std::int32_t> ordem; // the list of each seat, in the order won
    int ultima;                      // lista_do_ultimo_mandato
    int seguinte;                    // lista_seguinte
    regra_de_desempate regra = menos;
};

// Worked by hand. 100 80 30 for 5 seats: 100, 80, 50, 40, 33.3 won; 30 came next. At equal
// quotients the list with fewer votes first: 200 100 for 2 seats gives 200, then 100 before
// 200/2. Lists tied for a seat in dispute: the next quotient is theirs. With the tie to more
// votes, the list with more votes first at equal quotients.
TEST(figuras_quocientes, ordem_dos_mandatos_ultimo_e_seguinte)
{
    const caso_da_ordem casos[] = {
        {"five seats", 5, {100, 80, 30}, {0, 1, 0, 1, 0}, 0, 2},
        {"equal quotients, fewer votes first", 2, {200, 100}, {0, 1}, 1, 0},
        {"equal votes, the first entered first", 4, {100, 100, 10}, {0, 1, 0, 1}, 1, 0},
        {"a tie left in dispute", 3, {300, 120, 300}, {0, 2}, 2, 0},
        {"one list, every seat", 3, {5, -1, 0}, {0, 0, 0}, 0, 0},
        {"no list above zero", 2, {-5, 0}, {}, -1, -1},
        {"no seats", 0, {10, 20}, {}, -1, 1},
        // A list below zero takes no part, the first too: 20, then 10 before 20/2.
        {"a first list below zero", 3, {-5, 10, 20}, {2, 1, 2}, 2, 2},
        // B's 2 wins; then A's 1 ties B's 2/2 and comes first, with fewer votes.
        {"one vote comes next", 1, {1, 2}, {1}, 1, 0},
        // A 2, B 0: A's 200/2 ties B's 100 and wins it; B's 100 comes next.
        {"equal quotients, more votes first", 2, {200, 100}, {0, 0}, 0, 1, mais},
        // 300, 200, 150 and A's 100/3, before B's 100/2 and C's 100, and B's before C's.
        {"three at the last seat, more votes first", 4, {300, 200, 100}, {0, 1, 0, 0}, 0, 1, mais},
        {"one vote comes next after more votes", 1, {1, 2}, {1}, 1, 1, mais},
        {"a tie left in dispute, more votes first", 3, {300, 120, 300}, {0, 2}, 2, 0, mais},
        {"equal votes, the first entered first, more votes first", 4, {100, 100, 10}, {0, 1, 0, 1}, 1, 0,
         mais},
    };
    for (const caso_da_ordem& c : casos) {
        SCOPED_TRACE(c.nome);
        auto a = calculado(c.lugares, c.votos, c.regra);
        std::vector<std::int32_t> ordem(64, -2);
        std::uint32_t n = ordena_mandatos(*a, ordem.data(), 64, c.regra);
        ordem.resize(n);
        EXPECT_EQ(ordem, c.ordem);
        EXPECT_EQ(lista_do_ultimo_mandato(*a, c.regra), c.ultima);
        EXPECT_EQ(lista_seguinte(*a, c.regra), c.seguinte);
    }
    auto a = calculado(5, {100, 80, 30});
    std::int32_t nada[4] = {-2, -2, -2, -2};
    EXPECT_EQ(ordena_mandatos(*a, nada, 4, menos), 0u);
    EXPECT_EQ(nada[0], -2);
    // At the limit given: as many seats as it, and one more, which give no order.
    for (std::uint32_t lugares : {63u, 64u, 65u}) {
        SCOPED_TRACE(::testing::Message() << lugares << " seats, limit 64");
        auto b = calculado(lugares, {100, 80, 30});
        std::vector<std::int32_t> ordem(64, -2);
        std::uint32_t n = ordena_mandatos(*b, ordem.data(), 64, menos);
        EXPECT_EQ(n, lugares <= 64 ? lugares : 0u);
        EXPECT_EQ(ordem[0], n > 0 ? 0 : -2);
        EXPECT_EQ(ordem[63], n == 64 ? 0 : -2); // the 64th seat, A's 100/31
    }
}

// Random calculations under each rule: the seats come in the order of their quotients, each
// no higher than the one before (by the reference's comparison; at equal quotients in the
// rule's order of votes), and the last of them is the last seat.
TEST(figuras_quocientes, ordem_decrescente_em_calculos_ao_acaso)
{
    std::mt19937_64 gerador(20261215);
    for (int k = 0; k < 600; ++k) {
        regra_de_desempate regra = as_duas_regras[k % 2];
        SCOPED_TRACE(nome_da_regra(regra));
        std::uint32_t lugares = std::uniform_int_distribution<std::uint32_t>(1, 50)(gerador);
        std::vector<double> votos(std::uniform_int_distribution<std::size_t>(1, 12)(gerador));
        for (double& v : votos)
            v = static_cast<double>(std::uniform_int_distribution<int>(1, 60)(gerador));
        auto a = calculado(lugares, votos, regra);
        std::vector<std::int32_t> ordem(64);
        std::uint32_t n = ordena_mandatos(*a, ordem.data(), 64, regra);
        ASSERT_EQ(n, a->atribuidos);
        std::vector<std::uint32_t> tidos(votos.size(), 0);
        double votos_antes = 0;
        std::uint64_t divisor_antes = 0;
        for (std::uint32_t s = 0; s < n; ++s) {
            auto i = static_cast<std::size_t>(ordem[s]);
            std::uint64_t d = ++tidos[i];
            if (s > 0) {
                int c = compara_quocientes(exato(votos_antes), divisor_antes, exato(votos[i]), d);
                bool pela_regra = regra == menos ? votos_antes <= votos[i] : votos_antes >= votos[i];
                ASSERT_TRUE(c > 0 || (c == 0 && pela_regra)) << "seat " << s + 1;
            }
            votos_antes = votos[i];
            divisor_antes = d;
        }
        for (std::size_t i = 0; i < votos.size(); ++i)
            ASSERT_EQ(tidos[i], a->mandatos[i]);
        if (n > 0) {
            ASSERT_EQ(lista_do_ultimo_mandato(*a, regra), ordem[n - 1]);
        }
    }
}

// The margin, checked by recalculating: with that many votes fewer, or any fewer than that,
// the list keeps every seat, with one more fewer it holds fewer. Worked by hand first: 100 80 30 for 5 seats, A
// holds its third seat at 100/3 against C's 30/1; with 90 votes A ties C at 30 and the
// seat goes to C, with fewer votes; with 91 A keeps it: 9 to lose.
// B holds its second seat at 80/2 against C's 30/1: down to 61. A list of 1 vote is a rival
// like any other: B's sixth seat at 35/6 stands against A's 1 down to 7 votes (at 6 the
// quotients tie, and A has fewer votes); B's only seat at 2/1 falls at 1 vote, tied with A.
// With the tie to more votes, A at 90 wins its tie with C and falls at 89, below B's 80/3
// too; B at 60 wins its tie with C; B's sixth seat at 6 votes wins its tie with A.
TEST(figuras_quocientes, votos_que_pode_perder)
{
    const struct {
        const char* nome;
        std::uint32_t lugares;
        std::vector<double> votos;
        std::vector<std::uint64_t> margens;
        regra_de_desempate regra = menos;
    } casos[] = {
        {"worked by hand", 5, {100, 80, 30}, {9, 19, sem_margem}},
        {"tied", 3, {300, 120, 300}, {sem_margem, sem_margem, sem_margem}},
        {"a fraction", 3, {300.5, 120}, {sem_margem, sem_margem}},
        {"alone: down to 1 vote", 3, {5}, {4}},
        {"beside a list of 1 vote", 6, {1, 35}, {sem_margem, 28}},
        {"1 vote at the next quotient", 1, {1, 2}, {sem_margem, 0}},
        {"worked by hand, more votes first", 5, {100, 80, 30}, {10, 20, sem_margem}, mais},
        {"tied, more votes first", 3, {300, 120, 300}, {sem_margem, sem_margem, sem_margem}, mais},
        {"beside a list of 1 vote, more votes first", 6, {1, 35}, {sem_margem, 29}, mais},
        {"1 vote at the next quotient, more votes first", 1, {1, 2}, {sem_margem, 0}, mais},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        auto feito = calculado(c.lugares, c.votos, c.regra);
        std::vector<std::uint64_t> margens;
        for (int i = 0; i < feito->numero_listas; ++i)
            margens.push_back(votos_que_pode_perder(*feito, i, c.regra));
        EXPECT_EQ(margens, c.margens);
    }

    // Random calculations under each rule, each margin checked by recalculating under it.
    std::mt19937_64 gerador(8);
    for (int k = 0; k < 800; ++k) {
        regra_de_desempate regra = as_duas_regras[k % 2];
        SCOPED_TRACE(nome_da_regra(regra));
        std::uint32_t lugares = std::uniform_int_distribution<std::uint32_t>(1, 20)(gerador);
        std::vector<double> votos(std::uniform_int_distribution<std::size_t>(1, 6)(gerador));
        for (double& v : votos)
            v = static_cast<double>(std::uniform_int_distribution<int>(1, 200)(gerador));
        auto feito = calculado(lugares, votos, regra);
        for (std::size_t i = 0; i < votos.size(); ++i) {
            std::uint64_t x = votos_que_pode_perder(*feito, static_cast<int>(i), regra);
            if (x == sem_margem) {
                ASSERT_TRUE(feito->mandatos[i] == 0 || ha_empate(*feito));
                continue;
            }
            SCOPED_TRACE(::testing::Message() << "list " << i << " of " << votos.size() << ", "
                                              << lugares << " seats, margin " << x);
            // Every loss up to the margin, one vote at a time, and one vote more.
            std::vector<double> com_menos = votos;
            for (std::uint64_t tirados = 1; tirados <= x; ++tirados) {
                com_menos[i] = votos[i] - static_cast<double>(tirados);
                ASSERT_EQ(calculado(lugares, com_menos, regra)->mandatos[i], feito->mandatos[i])
                    << tirados << " votes fewer";
            }
            com_menos[i] = votos[i] - static_cast<double>(x) - 1;
            if (com_menos[i] > 0) {
                auto b = calculado(lugares, com_menos, regra);
                ASSERT_LT(b->mandatos[i], feito->mandatos[i]);
            }
        }
    }
}

// An election runs calculation after calculation on one record, which keeps past the lists
// of each the votes and seats of a longer one before it. Every figure of a calculation there
// must be that of the same calculation on a fresh record, and its order of seats must agree
// with the reference: each list's seats, each quotient no higher than the one before. The
// number of lists is drawn anew each time, so fewer follow more about half the time; the
// seats cross the order's limit; a few lists hold 1 vote, and some calculations a first list
// below zero. The tie rule is drawn too, as the page can change it from one calculation to
// the next.
TEST(figuras_quocientes, calculos_seguidos_no_mesmo_registo)
{
    std::mt19937_64 gerador(20261217);
    auto ao_acaso = [&](int de, int ate) { return std::uniform_int_distribution<int>(de, ate)(gerador); };
    auto a = std::make_unique<apuramento>();
    for (int volta = 0; volta < 2000; ++volta) {
        auto lugares = static_cast<std::uint32_t>(ao_acaso(0, 66));
        std::vector<double> votos(static_cast<std::size_t>(ao_acaso(1, 12)));
        for (double& v : votos)
            v = ao_acaso(0, 7) == 0 ? 1 : ao_acaso(1, 60);
        if (volta % 10 == 0)
            votos[0] = -ao_acaso(1, 60);
        regra_de_desempate regra = as_duas_regras[ao_acaso(0, 1)];
        SCOPED_TRACE(::testing::Message() << "round " << volta << ", " << lugares << " seats, votes "
                                          << ::testing::PrintToString(votos) << ", " << nome_da_regra(regra));
        calcula(*a, lugares, votos, regra);
        ASSERT_EQ(confere_calculo(*a, regra), "");
        auto novo = calculado(lugares, votos, regra);

        std::vector<std::int32_t> ordem(64, -2);
        std::vector<std::int32_t> ordem_nova(64, -2);
        ordem.resize(ordena_mandatos(*a, ordem.data(), 64, regra));
        ordem_nova.resize(ordena_mandatos(*novo, ordem_nova.data(), 64, regra));
        ASSERT_EQ(ordem, ordem_nova);
        ASSERT_EQ(lista_do_ultimo_mandato(*a, regra), lista_do_ultimo_mandato(*novo, regra));
        ASSERT_EQ(lista_seguinte(*a, regra), lista_seguinte(*novo, regra));
        ASSERT_EQ(votos_inteiros(*a), votos_inteiros(*novo));
        for (int i = 0; i < a->numero_listas; ++i) {
            SCOPED_TRACE(::testing::Message() << "list " << i);
            ASSERT_EQ(votos_que_pode_perder(*a, i, regra), votos_que_pode_perder(*novo, i, regra));
            ASSERT_EQ(votos_para_mais_um_mandato(*a, i, regra), votos_para_mais_um_mandato(*novo, i, regra));
        }

        std::vector<std::uint32_t> tidos(votos.size(), 0);
        for (std::size_t s = 0; s < ordem.size(); ++s) {
            ASSERT_GE(ordem[s], 0);
            auto i = static_cast<std::size_t>(ordem[s]);
            ASSERT_LT(i, votos.size()) << "seat " << s + 1;
            std::uint64_t d = ++tidos[i];
            if (s > 0) {
                auto antes = static_cast<std::size_t>(ordem[s - 1]);
                int c = compara_quocientes(votos[antes], tidos[antes] - (antes == i ? 1 : 0), votos[i], d);
                bool pela_regra = regra == menos ? votos[antes] <= votos[i] : votos[antes] >= votos[i];
                ASSERT_TRUE(c > 0 || (c == 0 && pela_regra)) << "seat " << s + 1;
            }
        }
        if (!ordem.empty()) {
            for (std::size_t i = 0; i < votos.size(); ++i)
                ASSERT_EQ(tidos[i], a->mandatos[i]) << "list " << i;
        }
    }
}

} // namespace
