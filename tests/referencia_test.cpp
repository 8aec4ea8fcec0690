// The reference that the other tests trust: its exact comparison, its method on known
// results, and its checker, which must refuse every result but the method's.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "referencia.h"

namespace {

using seats = std::vector<std::uint64_t>;

TEST(referencia, compara_quocientes_exatamente)
{
    const double subnormal = 4.9406564584124654e-324;
    const struct {
        double x;
        std::uint64_t dx;
        double y;
        std::uint64_t dy;
        int sinal;
    } casos[] = {
        {200, 2, 100, 1, 0},
        {300, 3, 100, 1, 0},
        {7.5, 3, 2.5, 1, 0},
        {100, 3, 30, 1, 1},
        // Equal as doubles: 1 / 6 rounds to 0.16666666666666666, which lies below it.
        {1, 6, 0.16666666666666666, 1, 1},
        {3.0, 4091, 0.0007333170373991689, 1, 1},
        {1 + 0x1p-52, 1, 3 + 0x1p-50, 3, -1},
        // Products of a mantissa and a divisor at and above 2^64.
        {1, 4294967296, 1, 4294967297, 1},
        {0x1p53 - 1, 0xFFFFFFFFFFFFFFFF, 0x1p53 - 2, 0xFFFFFFFFFFFFFFFE, 1},
        {0x1p53 - 1, 0xFFFFFFFFFFFFFFFF, 0x1p52 - 0.5, 0x7FFFFFFFFFFFFFFF, -1},
        {3, 0x8000000000000000, 1.5, 0x4000000000000000, 0},
        // Exponents far apart, and shifts that take a side to 2^128 or only near it.
        {DBL_MAX, 0xFFFFFFFFFFFFFFFF, subnormal, 1, 1},
        {0x1p13 - 0x1p-40, 1, 1, 0xFFFFFFFFFFFFFFFF, 1},
        {0x1p12 + 0x1p-40, 0x40000000, 1, 0xFFFFFFFFFFFFFFFF, 1},
        {subnormal, 1, 2 * subnormal, 2, 0},
        {subnormal, 1, 3 * subnormal, 4, 1},
        {0x1p11, 0xFFFFFFFFFFFFFFFF, 1, 1, -1},
        {0x1p64, 0xFFFFFFFFFFFFFFFF, 1, 1, 1},
        {0x1p75, 0xFFFFFFFFFFFFFFFF, 0x1p11, 1, 1},
        {0x1p75, 0xFFFFFFFFFFFFFFFF, 0x1p11 + 0x1p-41, 1, -1},
        {0x1p75 - 0x1p22, 0xFFFFFFFFFFFFFFFF, 0x1p11, 1, -1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(::testing::Message() << c.x << " / " << c.dx << " against " << c.y << " / "
                                          << c.dy);
        int sinal = compara_quocientes(c.x, c.dx, c.y, c.dy);
        EXPECT_EQ((sinal > 0) - (sinal < 0), c.sinal);
        int ao_contrario = compara_quocientes(c.y, c.dy, c.x, c.dx);
        EXPECT_EQ((ao_contrario > 0) - (ao_contrario < 0), -c.sinal);
    }
}

constexpr auto menos = regra_referencia::menos_votos;
constexpr auto mais = regra_referencia::mais_votos;

TEST(referencia, metodo_em_resultados_conhecidos)
{
    const struct {
        std::uint64_t lugares;
        std::vector<double> votos;
        seats mandatos;
        std::vector<bool> empatada;
        regra_referencia regra = menos;
    } casos[] = {
        {5, {100, 80, 30}, {3, 2, 0}, {false, false, false}},
        {4, {640, 350, 280, 260, 230}, {2, 1, 1, 0, 0}, std::vector<bool>(5)},
        {0, {100, 80, 30}, {0, 0, 0}, std::vector<bool>(3)},
        {2, {200, 100}, {1, 1}, {false, false}},
        {3, {100, 100}, {1, 1}, {true, true}},
        {5, {100, 100, 100}, {1, 1, 1}, {true, true, true}},
        {4, {300, 200, 100}, {2, 1, 1}, {false, false, false}},
        {3, {300, 100, 100}, {2, 0, 0}, {false, true, true}},
        {6, {300, 300, 100}, {2, 2, 1}, {true, true, false}},
        {3, {7.5, 2.5}, {2, 1}, {false, false}},
        {3, {2.1, 0.7}, {3, 0}, {false, false}},
        {34, {82, 205}, {10, 24}, {false, false}},
        {2, {5, -3, 0}, {2, 0, 0}, {false, false, false}},
        {3, {-5, -2}, {0, 0}, {false, false}},
        {5, {}, {}, {}},
        // Quotients equal as doubles and different exactly.
        {6, {1, 0.16666666666666666}, {6, 0}, {false, false}},
        {4091, {3.0, 0.0007333170373991689}, {4091, 0}, {false, false}},
        {3, {1e308, 1e308, 1e308, DBL_MAX}, {0, 0, 0, 1}, {true, true, true, false}},
        {2, {4.9406564584124654e-324, 1e-323}, {1, 1}, {false, false}},
        // The tie to the lists with more votes.
        {2, {200, 100}, {2, 0}, {false, false}, mais},
        {3, {100, 100}, {1, 1}, {true, true}, mais},
        {4, {300, 200, 100}, {3, 1, 0}, {false, false, false}, mais},
        {3, {300, 100, 100}, {3, 0, 0}, {false, false, false}, mais},
        {5, {300, 300, 100}, {2, 2, 0}, {true, true, false}, mais},
        {2, {4.9406564584124654e-324, 1e-323}, {0, 2}, {false, false}, mais},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(::testing::Message() << c.lugares << " seats, " << c.votos.size() << " lists"
                                          << (c.regra == mais ? ", more votes first" : ""));
        resultado_dhondt r = dhondt(c.lugares, c.votos, c.regra);
        EXPECT_EQ(r.mandatos, c.mandatos);
        EXPECT_EQ(r.empatada, c.empatada);
        EXPECT_EQ(confere_dhondt(c.lugares, c.votos, r, c.regra), "");
    }
}

// Each rule of the checker, broken alone.
TEST(referencia, verificador_nomeia_a_regra_quebrada)
{
    const struct {
        std::uint64_t lugares;
        std::vector<double> votos;
        resultado_dhondt resultado;
        const char* erro;
        regra_referencia regra = menos;
    } casos[] = {
        {1, {5}, {{1, 0}, {false}}, "the result has not one entry per list"},
        {1, {5, 3}, {{2, 0}, {false, false}}, "more seats handed out than seats to elect"},
        {1, {5, -3}, {{0, 1}, {false, false}}, "a list with no votes above zero got seats"},
        {1, {-5, 0}, {{0, 0}, {true, false}}, "a tie marked with no votes above zero"},
        {2, {100, 30}, {{1, 1}, {false, false}}, "a seat went to a quotient below one left out"},
        {2, {200, 100}, {{2, 0}, {false, false}},
         "a tie at the last seats went to a list with no fewer votes"},
        {1, {100, 100}, {{1, 0}, {false, false}},
         "a tie at the last seats went to a list with no fewer votes"},
        {3, {100, 100}, {{1, 1}, {true, false}},
         "the marks are not the lists tied for the seats left"},
        {3, {300, 100, 100}, {{2, 0, 0}, {true, true, true}},
         "the marks are not the lists tied for the seats left"},
        {2, {100, 100}, {{0, 0}, {true, true}},
         "seats left to no list, though the tied lists would fit"},
        {5, {100, 80, 30}, {{2, 2, 0}, {false, false, false}},
         "the marks are not the lists tied for the seats left"},
        // Marks carry no meaning once every seat went out.
        {5, {100, 80, 30}, {{3, 2, 0}, {true, true, true}}, ""},
        {1, {-5, 0}, {{0, 0}, {false, false}}, ""},
        // With the tie to more votes, each rule's result is the other's fault.
        {2, {200, 100}, {{1, 1}, {false, false}},
         "a tie at the last seats went to a list with no more votes", mais},
        {1, {100, 100}, {{1, 0}, {false, false}},
         "a tie at the last seats went to a list with no more votes", mais},
        {5, {300, 300, 100}, {{2, 2, 1}, {false, false, false}},
         "a tie at the last seats went to a list with no more votes", mais},
        {5, {300, 300, 100}, {{2, 2, 0}, {false, false, true}},
         "the marks are not the lists tied for the seats left", mais},
        {2, {200, 100}, {{2, 0}, {false, false}}, "", mais},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(::testing::Message() << c.erro << (c.regra == mais ? ", more votes first" : ""));
        EXPECT_EQ(confere_dhondt(c.lugares, c.votos, c.resultado, c.regra), c.erro);
    }
}

// The method's result passes the checker, and none one seat or one mark away does, under
// the same rule.
void verifica_vizinhos(std::uint64_t lugares, const std::vector<double>& votos, regra_referencia regra)
{
    resultado_dhondt certo = dhondt(lugares, votos, regra);
    ASSERT_EQ(confere_dhondt(lugares, votos, certo, regra), "");
    std::uint64_t dados = 0;
    for (auto m : certo.mandatos)
        dados += m;
    std::size_t n = votos.size();
    for (std::size_t i = 0; i < n; ++i) {
        resultado_dhondt r = certo;
        ++r.mandatos[i];
        ASSERT_NE(confere_dhondt(lugares, votos, r, regra), "") << "a seat more for list " << i;
        if (certo.mandatos[i] > 0) {
            r = certo;
            --r.mandatos[i];
            ASSERT_NE(confere_dhondt(lugares, votos, r, regra), "") << "a seat less for list " << i;
            for (std::size_t j = 0; j < n; ++j) {
                if (j == i)
                    continue;
                ++r.mandatos[j];
                ASSERT_NE(confere_dhondt(lugares, votos, r, regra), "")
                    << "a seat moved from list " << i << " to list " << j;
                --r.mandatos[j];
            }
        }
        if (dados < lugares) {
            r = certo;
            r.empatada[i] = !r.empatada[i];
            ASSERT_NE(confere_dhondt(lugares, votos, r, regra), "") << "the mark of list " << i;
        }
    }
}

// Votes that tie often: a few values times small multiples, some halves, some not above
// zero, some at the ends of the doubles.
std::vector<double> votos_ao_acaso(std::mt19937_64& gerador, std::size_t n)
{
    const double valores[] = {1, 2, 3, 5, 7, 12, 100, 0.5, 0.1, 0.7, 2.1,
                              -4, 0, DBL_MAX, 1e308, 4.9406564584124654e-324, 1e-323};
    std::vector<double> votos(n);
    for (auto& v : votos) {
        double base = valores[std::uniform_int_distribution<std::size_t>(0, 16)(gerador)];
        int vezes = std::uniform_int_distribution<int>(1, 6)(gerador);
        v = std::fabs(base) > 1e300 ? base : base * vezes;
    }
    return votos;
}

// The result of the method passes the checker, and every result one seat or one mark away
// from it does not: the checker pins the result down, under either tie rule. Many small
// calculations, where ties are frequent, and fewer larger ones.
TEST(referencia, verificador_so_aceita_o_resultado_do_metodo)
{
    std::mt19937_64 gerador(20240917);
    const struct {
        int voltas;
        std::size_t listas;
        std::uint64_t lugares;
    } tamanhos[] = {{3000, 6, 30}, {200, 40, 2000}};
    for (const auto& t : tamanhos) {
        for (int volta = 0; volta < t.voltas; ++volta) {
            std::size_t n = std::uniform_int_distribution<std::size_t>(0, t.listas)(gerador);
            auto lugares = std::uniform_int_distribution<std::uint64_t>(0, t.lugares)(gerador);
            std::vector<double> votos = votos_ao_acaso(gerador, n);
            SCOPED_TRACE(::testing::Message() << "round " << volta << ", " << lugares << " seats");
            for (regra_referencia regra : {menos, mais}) {
                SCOPED_TRACE(regra == mais ? "more votes first" : "fewer votes first");
                verifica_vizinhos(lugares, votos, regra);
                if (HasFatalFailure())
                    return;
            }
        }
    }
}

} // namespace
