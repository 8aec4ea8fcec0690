// The quotients of a finished calculation: the exact comparison against the reference's, the
// order of the seats, the last seat and the next quotient worked by hand, and the votes a
// list could lose and keep its seats checked on the allocation itself.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "apoio.h"
#include "distribuicao.h"
#include "quocientes.h"
#include "referencia.h"

namespace {

std::unique_ptr<apuramento> calcula(std::uint32_t lugares, const std::vector<double>& votos)
{
    auto a = std::make_unique<apuramento>();
    apuramento_com(*a, lugares, votos);
    distribui_mandatos(*a);
    desempata(*a);
    return a;
}

// Every pair of a set of awkward vote counts and divisors: the ends of the doubles'
// range, neighbours one unit apart, and divisors up to 2^33.
TEST(quocientes, comparacao_exata_como_a_da_referencia)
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

struct caso {
    const char* nome;
    std::uint32_t lugares;
    std::vector<double> votos;
    std::vector<std::int32_t> ordem; // the list of each seat, in the order won
    int ultima;                      // lista_do_ultimo_mandato
    int seguinte;                    // lista_seguinte
};

// Worked by hand. 100 80 30 for 5 seats: 100, 80, 50, 40, 33.3 won; 30 came next. At equal
// quotients the list with fewer votes first: 200 100 for 2 seats gives 200, then 100 before
// 200/2. Lists tied for a seat in dispute: the next quotient is theirs.
TEST(quocientes, ordem_dos_mandatos_ultimo_e_seguinte)
{
    const caso casos[] = {
        {"five seats", 5, {100, 80, 30}, {0, 1, 0, 1, 0}, 0, 2},
        {"equal quotients, fewer votes first", 2, {200, 100}, {0, 1}, 1, 0},
        {"equal votes, the first entered first", 4, {100, 100, 10}, {0, 1, 0, 1}, 1, 0},
        {"a tie left in dispute", 3, {300, 120, 300}, {0, 2}, 2, 0},
        {"one list, every seat", 3, {5, -1, 0}, {0, 0, 0}, 0, 0},
        {"no list above zero", 2, {-5, 0}, {}, -1, -1},
        {"no seats", 0, {10, 20}, {}, -1, 1},
    };
    for (const caso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto a = calcula(c.lugares, c.votos);
        std::vector<std::int32_t> ordem(64, -2);
        std::uint32_t n = ordena_mandatos(*a, ordem.data(), 64);
        ordem.resize(n);
        EXPECT_EQ(ordem, c.ordem);
        EXPECT_EQ(lista_do_ultimo_mandato(*a), c.ultima);
        EXPECT_EQ(lista_seguinte(*a), c.seguinte);
    }
    auto a = calcula(5, {100, 80, 30});
    std::int32_t nada[4] = {-2, -2, -2, -2};
    EXPECT_EQ(ordena_mandatos(*a, nada, 4), 0u);
    EXPECT_EQ(nada[0], -2);
}

// Random calculations: the seats come in the order of their quotients, each no higher than
// the one before (by the reference's comparison), and the last of them is the last seat.
TEST(quocientes, ordem_decrescente_em_calculos_ao_acaso)
{
    std::mt19937_64 gerador(20261215);
    for (int k = 0; k < 300; ++k) {
        std::uint32_t lugares = std::uniform_int_distribution<std::uint32_t>(1, 50)(gerador);
        std::vector<double> votos(std::uniform_int_distribution<std::size_t>(1, 12)(gerador));
        for (double& v : votos)
            v = static_cast<double>(std::uniform_int_distribution<int>(1, 60)(gerador));
        auto a = calcula(lugares, votos);
        std::vector<std::int32_t> ordem(64);
        std::uint32_t n = ordena_mandatos(*a, ordem.data(), 64);
        ASSERT_EQ(n, a->atribuidos);
        std::vector<std::uint32_t> tidos(votos.size(), 0);
        double votos_antes = 0;
        std::uint64_t divisor_antes = 0;
        for (std::uint32_t s = 0; s < n; ++s) {
            auto i = static_cast<std::size_t>(ordem[s]);
            std::uint64_t d = ++tidos[i];
            if (s > 0) {
                int c = compara_quocientes(exato(votos_antes), divisor_antes, exato(votos[i]), d);
                ASSERT_TRUE(c > 0 || (c == 0 && votos_antes <= votos[i])) << "seat " << s + 1;
            }
            votos_antes = votos[i];
            divisor_antes = d;
        }
        for (std::size_t i = 0; i < votos.size(); ++i)
            ASSERT_EQ(tidos[i], a->mandatos[i]);
        if (n > 0) {
            ASSERT_EQ(lista_do_ultimo_mandato(*a), ordem[n - 1]);
        }
    }
}

// The margin, checked by recalculating: with that many votes fewer the list keeps every
// seat, with one more fewer it holds fewer. Worked by hand first: 100 80 30 for 5 seats, A
// holds its third seat at 100/3 against C's 30/1; with 90 votes A ties C at 30 and the
// seat goes to C, with fewer votes; with 91 A keeps it: 9 to lose.
TEST(quocientes, votos_que_pode_perder)
{
    auto a = calcula(5, {100, 80, 30});
    EXPECT_EQ(votos_que_pode_perder(*a, 0), 9u);
    EXPECT_EQ(votos_que_pode_perder(*a, 2), sem_margem); // no seat
    EXPECT_EQ(votos_que_pode_perder(*calcula(3, {300, 120, 300}), 0), sem_margem); // tied
    EXPECT_EQ(votos_que_pode_perder(*calcula(3, {300.5, 120}), 0), sem_margem); // a fraction
    EXPECT_EQ(votos_que_pode_perder(*calcula(3, {5}), 0), 4u); // alone: down to 1 vote

    std::mt19937_64 gerador(8);
    for (int k = 0; k < 400; ++k) {
        std::uint32_t lugares = std::uniform_int_distribution<std::uint32_t>(1, 20)(gerador);
        std::vector<double> votos(std::uniform_int_distribution<std::size_t>(1, 6)(gerador));
        for (double& v : votos)
            v = static_cast<double>(std::uniform_int_distribution<int>(1, 200)(gerador));
        auto feito = calcula(lugares, votos);
        for (std::size_t i = 0; i < votos.size(); ++i) {
            std::uint64_t x = votos_que_pode_perder(*feito, static_cast<int>(i));
            if (x == sem_margem) {
                ASSERT_TRUE(feito->mandatos[i] == 0 || ha_empate(*feito));
                continue;
            }
            SCOPED_TRACE(::testing::Message() << "list " << i << " of " << votos.size() << ", "
                                              << lugares << " seats, margin " << x);
            std::vector<double> menos = votos;
            menos[i] = votos[i] - static_cast<double>(x);
            ASSERT_EQ(calcula(lugares, menos)->mandatos[i], feito->mandatos[i]);
            menos[i] -= 1;
            if (menos[i] > 0) {
                auto b = calcula(lugares, menos);
                ASSERT_LT(b->mandatos[i], feito->mandatos[i]);
            }
        }
    }
}

} // namespace
