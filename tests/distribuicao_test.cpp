// Seat allocation and the rule for ties at the last seats.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cstdint>
#include <random>
#include <set>
#include <vector>

#include "distribuicao.h"

namespace {

using seats = std::vector<std::uint32_t>;
using marks = std::vector<int>; // indexes of the marked lists

apuramento& apuramento_com(apuramento& a, std::uint32_t lugares, const std::vector<double>& votos)
{
    a.mandatos_a_eleger = lugares;
    a.numero_listas = static_cast<std::int32_t>(votos.size());
    a.total_votos = 0;
    for (std::size_t i = 0; i < votos.size(); ++i) {
        a.votos[i] = votos[i];
        a.total_votos += votos[i];
    }
    return a;
}

seats mandatos_de(const apuramento& a) { return seats(a.mandatos, a.mandatos + a.numero_listas); }

marks marcadas(const apuramento& a)
{
    marks m;
    for (int i = 0; i < a.numero_listas; ++i)
        if (a.empatada[i])
            m.push_back(i);
    return m;
}

constexpr std::uint32_t sem_valor = 0xFFFFFFFFu;

struct caso {
    std::uint32_t lugares;
    std::vector<double> votos;
    // What the allocation leaves, before the tie rule.
    seats mandatos_antes;
    std::uint32_t atribuidos_antes_da_regra; // modulo 2^32, as the record holds it
    marks marcadas_antes;
    // What the tie rule leaves.
    seats mandatos;
    std::uint32_t atribuidos;
    std::uint32_t atribuidos_antes; // sem_valor: no removal step ran
    marks marcadas;
};

// Every marked list is cleared at the start of a calculation, so marks that no fill step of
// the calculation wrote are never seen: fill the record with marks first to show it.
void verifica(const caso& c)
{
    apuramento a{};
    std::fill(std::begin(a.empatada), std::end(a.empatada), true);
    a.atribuidos_antes = 12345;
    apuramento_com(a, c.lugares, c.votos);
    distribui_mandatos(a);
    EXPECT_EQ(mandatos_de(a), c.mandatos_antes);
    EXPECT_EQ(a.atribuidos, c.atribuidos_antes_da_regra);
    EXPECT_EQ(marcadas(a), c.marcadas_antes);
    desempata(a);
    EXPECT_EQ(mandatos_de(a), c.mandatos);
    EXPECT_EQ(a.atribuidos, c.atribuidos);
    EXPECT_EQ(a.atribuidos_antes, c.atribuidos_antes == sem_valor ? 12345u : c.atribuidos_antes);
    EXPECT_EQ(marcadas(a), c.marcadas);
}

TEST(distribuicao, casos_da_regra_de_dhondt_e_dos_empates)
{
    const std::vector<double> onze_listas(11, 100);
    const caso casos[] = {
        // seats, votes | before the tie rule | after it
        {5, {100, 80, 30}, {3, 2, 0}, 5, {0}, {3, 2, 0}, 5, sem_valor, {0}},
        {4, {640, 350, 280, 260, 230}, {2, 1, 1, 0, 0}, 4, {2}, {2, 1, 1, 0, 0}, 4, sem_valor, {2}},
        {7, {1000, 800, 300, 200}, {3, 3, 1, 0}, 7, {1}, {3, 3, 1, 0}, 7, sem_valor, {1}},
        {4, {1000}, {4}, 4, {}, {4}, 4, sem_valor, {}},
        {0, {100, 80, 30}, {0, 0, 0}, 0, {}, {0, 0, 0}, 0, sem_valor, {}},
        {1, {100, 100}, {1, 1}, 2, {0, 1}, {0, 0}, 0, 2, {0, 1}},
        {2, {200, 100}, {2, 1}, 3, {0, 1}, {1, 1}, 2, 3, {0}},
        {3, {100, 100}, {2, 2}, 4, {0, 1}, {1, 1}, 2, 4, {0, 1}},
        {5, {100, 100, 100}, {2, 2, 2}, 6, {0, 1, 2}, {1, 1, 1}, 3, 6, {0, 1, 2}},
        {4, {300, 200, 100}, {3, 2, 1}, 6, {0, 1, 2}, {2, 1, 1}, 4, 5, {1}},
        {3, {300, 100, 100}, {3, 1, 1}, 5, {0, 1, 2}, {2, 0, 0}, 2, 4, {1, 2}},
        {5, {300, 300, 100}, {3, 3, 1}, 7, {0, 1, 2}, {2, 2, 1}, 5, 7, {0, 1}},
        {6, {300, 300, 100}, {3, 3, 1}, 7, {0, 1, 2}, {2, 2, 1}, 5, 7, {0, 1}},
        {3, {7.5, 2.5}, {3, 1}, 4, {0, 1}, {2, 1}, 3, 4, {0}},
        {3, {2.1, 0.7}, {3, 0}, 3, {}, {3, 0}, 3, sem_valor, {}},
        {4000000000u, {3, 1}, {3000000000u, 1000000000u}, 4000000000u, {}, {3000000000u, 1000000000u}, 4000000000u, sem_valor, {}},
        // The tie sentence's examples.
        {3, {300, 120, 300}, {2, 0, 2}, 4, {0, 2}, {1, 0, 1}, 2, 4, {0, 2}},
        {3, {200, 300, 200, 200}, {1, 1, 1, 1}, 4, {0, 2, 3}, {0, 1, 0, 0}, 1, 4, {0, 2, 3}},
        {10, onze_listas, seats(11, 1), 11, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, seats(11, 0), 0, 11,
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        // Quotients equal to total / (seats + 1) reach the fill step: a single list takes
        // every seat, and the tie at that quotient goes to the list with fewer votes.
        {6, {17}, {6}, 6, {}, {6}, 6, sem_valor, {}},
        {34, {82, 205}, {10, 25}, 35, {0, 1}, {10, 24}, 34, 35, {1}},
        // Lists without votes above zero take no part.
        {2, {5, -3}, {2, 0}, 2, {}, {2, 0}, 2, sem_valor, {}},
        {2, {-3, 5}, {0, 2}, 2, {}, {0, 2}, 2, sem_valor, {}},
        {3, {-5, -2}, {0, 0}, 0, {}, {0, 0}, 0, sem_valor, {}},
        {5, {}, {}, 0, {}, {}, 0, sem_valor, {}},
        // The largest number of seats: S + 1 and the last fill step pass 2^32.
        {4294967295u, {1000}, {4294967295u}, 4294967295u, {}, {4294967295u}, 4294967295u, sem_valor, {}},
        {4294967295u, {1, 1}, {2147483648u, 2147483648u}, 0, {0, 1}, {2147483647u, 2147483647u}, 4294967294u, 0, {0, 1}},
        {4294967295u, {3, 1}, {3221225472u, 1073741824u}, 0, {0, 1}, {3221225471u, 1073741824u}, 4294967295u, 0, {0}},
        // C's third quotient, 1 + 4/3 x 2^-52, lies above A's first, 1 + 2^-52, by less than
        // half a unit in the last place: the doubles are equal, and only the exact comparison
        // gives C the seat (as a tie, the rule would give it to A).
        {3, {1 + 0x1p-52, 1 - 3 * 0x1p-53, 3 + 0x1p-50}, {0, 0, 3}, 3, {2}, {0, 0, 3}, 3, sem_valor, {2}},
        // Totals beyond the doubles' range, and the smallest votes a double holds.
        {3, {1e308, 1e308, 1e308, DBL_MAX}, {1, 1, 1, 1}, 4, {0, 1, 2}, {0, 0, 0, 1}, 1, 4, {0, 1, 2}},
        {2, {4.9406564584124654e-324, 1e-323}, {1, 2}, 3, {0, 1}, {1, 1}, 2, 3, {1}},
        {3, {1e308, 4.9406564584124654e-324}, {3, 0}, 3, {}, {3, 0}, 3, sem_valor, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(::testing::Message() << c.lugares << " seats, " << c.votos.size() << " lists, first "
                                          << (c.votos.empty() ? 0 : c.votos[0]));
        verifica(c);
    }
}

TEST(distribuicao, mil_listas_nos_extremos_dos_doubles)
{
    {
        // 1000 lists of the largest double tie for 999 seats: the total is infinite.
        apuramento a{};
        apuramento_com(a, 999, std::vector<double>(1000, DBL_MAX));
        distribui_mandatos(a);
        desempata(a);
        EXPECT_EQ(mandatos_de(a), seats(1000, 0));
        EXPECT_TRUE(ha_empate(a));
        EXPECT_EQ(marcadas(a).size(), 1000u);
        EXPECT_EQ(a.atribuidos_antes - a.atribuidos, 1000u);
    }
    {
        // 1000 lists of the smallest subnormal: the quotients underflow to zero as doubles.
        apuramento a{};
        apuramento_com(a, 2000, std::vector<double>(1000, 4.9406564584124654e-324));
        distribui_mandatos(a);
        desempata(a);
        EXPECT_EQ(mandatos_de(a), seats(1000, 2));
        EXPECT_FALSE(ha_empate(a));
    }
}

// All the lists tie at the last seat, each with a different vote count: list i has 1000 x
// (i + 1) votes, so i quotients above 1000 and its next one at 1000, and 499501 seats leave
// one seat for the 1000 lists at that quotient. The fill step gives each a seat; the tie
// rule takes 999 of them back, one vote count per step, and A, with the fewest votes,
// keeps it. With A's votes also given to B (one seat fewer to elect, as B loses its seat
// above 1000), A and B stay tied for that seat.
TEST(distribuicao, mil_listas_empatadas_com_votos_diferentes)
{
    std::vector<double> votos(1000);
    seats antes(1000);
    seats depois(1000);
    for (std::uint32_t i = 0; i < 1000; ++i) {
        votos[i] = 1000.0 * (i + 1);
        antes[i] = i + 1;
        depois[i] = i;
    }
    marks todas(1000);
    for (int i = 0; i < 1000; ++i)
        todas[static_cast<std::size_t>(i)] = i;
    depois[0] = 1;
    verifica({499501, votos, antes, 500500, todas, depois, 499501, 499502, {1}});

    votos[1] = 1000;
    antes[1] = 1;
    depois[0] = depois[1] = 0;
    verifica({499500, votos, antes, 500499, todas, depois, 499499, 499501, {0, 1}});
}

TEST(distribuicao, sem_listas_positivas_nao_ha_empate)
{
    apuramento a{};
    apuramento_com(a, 3, {-5, -2});
    distribui_mandatos(a);
    desempata(a);
    EXPECT_LT(a.atribuidos, a.mandatos_a_eleger);
    EXPECT_FALSE(ha_empate(a));
}

// The plain method, for comparison: one seat at a time to the largest quotient, compared
// exactly on whole numbers; when the lists sharing it are more than the seats left, the
// seats go to those with fewer votes first, lists with equal votes together, and the first
// vote count that does not fit stays tied.
struct resultado {
    seats mandatos;
    std::set<int> empatadas;
    std::uint32_t em_disputa = 0;
};

resultado referencia(std::uint32_t lugares, const std::vector<std::int64_t>& votos)
{
    std::size_t n = votos.size();
    resultado r{seats(n, 0), {}, 0};
    std::uint32_t livres = lugares;
    auto maior = [&](std::size_t i, std::size_t j) { // quotient of i above that of j
        return votos[i] * (r.mandatos[j] + 1) > votos[j] * (r.mandatos[i] + 1);
    };
    while (livres > 0) {
        int melhor = -1;
        for (std::size_t i = 0; i < n; ++i)
            if (votos[i] > 0 && (melhor < 0 || maior(i, static_cast<std::size_t>(melhor))))
                melhor = static_cast<int>(i);
        if (melhor < 0)
            break;
        std::vector<std::size_t> grupo;
        for (std::size_t i = 0; i < n; ++i)
            if (votos[i] > 0 && !maior(i, static_cast<std::size_t>(melhor)) &&
                !maior(static_cast<std::size_t>(melhor), i))
                grupo.push_back(i);
        if (grupo.size() <= livres) {
            for (auto i : grupo)
                ++r.mandatos[i];
            livres -= static_cast<std::uint32_t>(grupo.size());
            continue;
        }
        std::set<std::int64_t> valores;
        for (auto i : grupo)
            valores.insert(votos[i]);
        for (auto v : valores) {
            std::vector<std::size_t> iguais;
            for (auto i : grupo)
                if (votos[i] == v)
                    iguais.push_back(i);
            if (iguais.size() > livres) {
                r.empatadas.insert(iguais.begin(), iguais.end());
                break;
            }
            for (auto i : iguais)
                ++r.mandatos[i];
            livres -= static_cast<std::uint32_t>(iguais.size());
            if (livres == 0)
                break;
        }
        break;
    }
    r.em_disputa = r.empatadas.empty() ? 0 : livres;
    return r;
}

// Random calculations against the plain method: votes drawn from a few values and their
// multiples (times `escala`) so that quotients tie often; some votes are halves, some negative.
void compara_com_o_metodo_simples(int voltas, std::size_t max_listas_, std::uint32_t max_lugares,
                                  std::int64_t escala)
{
    std::mt19937_64 gerador(20261215);
    const std::int64_t bases[] = {1, 2, 3, 5, 7, 12, 100};
    for (int volta = 0; volta < voltas; ++volta) {
        std::size_t n = std::uniform_int_distribution<std::size_t>(0, max_listas_)(gerador);
        auto lugares = std::uniform_int_distribution<std::uint32_t>(0, max_lugares)(gerador);
        bool metades = volta % 3 == 0;
        std::vector<std::int64_t> inteiros(n);
        std::vector<double> votos(n);
        for (std::size_t i = 0; i < n; ++i) {
            std::int64_t v = bases[std::uniform_int_distribution<int>(0, 6)(gerador)] *
                             std::uniform_int_distribution<std::int64_t>(1, 6)(gerador) * escala;
            if (std::uniform_int_distribution<int>(0, 15)(gerador) == 0)
                v = -v;
            inteiros[i] = v;
            votos[i] = metades ? static_cast<double>(v) / 2 : static_cast<double>(v);
        }
        apuramento a{};
        apuramento_com(a, lugares, votos);
        distribui_mandatos(a);
        desempata(a);
        resultado esperado = referencia(lugares, inteiros);
        SCOPED_TRACE(::testing::Message() << "round " << volta << ", " << lugares << " seats");
        ASSERT_EQ(mandatos_de(a), esperado.mandatos);
        ASSERT_EQ(ha_empate(a), !esperado.empatadas.empty());
        if (ha_empate(a)) {
            marks m = marcadas(a);
            ASSERT_EQ(std::set<int>(m.begin(), m.end()), esperado.empatadas);
            ASSERT_EQ(a.mandatos_a_eleger - a.atribuidos, esperado.em_disputa);
            ASSERT_EQ(a.atribuidos_antes - a.atribuidos, m.size());
        }
    }
}

// Small calculations tie often; large ones leave most seats to the estimate. With hundreds
// of lists drawn from a few dozen vote counts, the fill steps hand seats to large groups of
// equal quotients, and the tie rule meets many vote counts at once.
TEST(distribuicao, igual_ao_metodo_simples_em_casos_ao_acaso)
{
    compara_com_o_metodo_simples(20000, 8, 40, 1);
    compara_com_o_metodo_simples(40, 12, 20000, 1000003);
    compara_com_o_metodo_simples(150, 400, 3000, 1);
}

} // namespace
