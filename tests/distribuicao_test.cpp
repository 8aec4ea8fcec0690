// Seat allocation and the rule for ties at the last seats.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cstdint>
#include <cmath>
#include <memory>
#include <numeric>
#include <random>
#include <vector>

#include "apoio.h"
#include "distribuicao.h"
#include "referencia.h"

namespace {

using mandatos_por_lista = std::vector<std::uint32_t>;
using listas_marcadas = std::vector<int>; // indexes of the marked lists

mandatos_por_lista mandatos_de(const apuramento& a)
{
    return mandatos_por_lista(a.mandatos, a.mandatos + a.numero_listas);
}

listas_marcadas marcadas(const apuramento& a)
{
    listas_marcadas m;
    for (int i = 0; i < a.numero_listas; ++i)
        if (a.empatada[i])
            m.push_back(i);
    return m;
}

constexpr std::uint32_t sem_valor = 0xFFFFFFFFu;
// What the record holds, before a calculation, in the fields that the calculation may leave
// as they were: a value no calculation writes there.
constexpr std::uint32_t antes_sem_valor = 12345;
constexpr double nao_escrito = -12345;

// What a step of the allocation leaves in the record.
struct estado {
    mandatos_por_lista mandatos;
    std::uint32_t atribuidos; // modulo 2^32, as the record holds it
    listas_marcadas marcadas;
    std::uint32_t atribuidos_antes = sem_valor; // sem_valor: not written by the calculation
};

struct caso {
    const char* nome;
    std::uint32_t lugares;
    std::vector<double> votos;
    std::uint32_t passos;                    // fill steps
    double maximo_no_enchimento = nao_escrito; // the last fill step's quotient, if one ran
    estado distribuicao;                     // what distribui_mandatos leaves
    estado desempate;                        // what desempata leaves after it
    double maximo_no_desempate = 0;          // the last removal step's votes, if one ran
    bool empate = false;                     // ha_empate at the end
};

void verifica_estado(const apuramento& a, const estado& e)
{
    EXPECT_EQ(mandatos_de(a), e.mandatos);
    EXPECT_EQ(a.atribuidos, e.atribuidos);
    EXPECT_EQ(marcadas(a), e.marcadas);
    EXPECT_EQ(a.atribuidos_antes,
              e.atribuidos_antes == sem_valor ? antes_sem_valor : e.atribuidos_antes);
}

// Each list's next quotient after the fill, votos / (seats + 1), which desempata leaves.
void verifica_quocientes(const apuramento& a, const caso& c)
{
    for (std::size_t i = 0; i < c.votos.size(); ++i)
        EXPECT_EQ(a.quociente[i],
                  c.votos[i] / (static_cast<double>(c.distribuicao.mandatos[i]) + 1))
            << "list " << i;
}

// Every field that a calculation may leave as it was, or must overwrite, first holds a value
// that no calculation writes there (every mark set, every quotient and counter a stranger),
// so that a field left stale shows; the record's header says what each holds afterwards.
// The tie is settled under `regra`.
void verifica(const caso& c, regra_de_desempate regra = regra_de_desempate::menos_votos)
{
    SCOPED_TRACE(::testing::Message() << c.nome << ": " << c.lugares << " seats, "
                                      << c.votos.size() << " lists");
    apuramento a{};
    std::fill(std::begin(a.empatada), std::end(a.empatada), true);
    std::fill(std::begin(a.quociente), std::end(a.quociente), nao_escrito);
    a.atribuidos_antes = antes_sem_valor;
    a.passos = antes_sem_valor;
    a.maximo = nao_escrito;
    a.divisor_inicial = nao_escrito;
    apuramento_com(a, c.lugares, c.votos);
    double total = 0;
    for (double v : c.votos)
        total += v;

    distribui_mandatos(a);
    verifica_estado(a, c.distribuicao);
    EXPECT_EQ(a.passos, c.passos);
    EXPECT_EQ(a.maximo, c.maximo_no_enchimento);
    EXPECT_EQ(a.divisor_inicial, total / (static_cast<double>(c.lugares) + 1));
    verifica_quocientes(a, c);

    desempata(a, regra);
    verifica_estado(a, c.desempate);
    EXPECT_EQ(a.maximo, c.maximo_no_desempate);
    EXPECT_EQ(a.passos, c.passos);
    verifica_quocientes(a, c);
    EXPECT_EQ(ha_empate(a), c.empate);
    // Seats short with no list above zero are in dispute between none.
    EXPECT_EQ(mandatos_em_disputa(a), c.empate ? c.lugares - c.desempate.atribuidos : 0u);
}

TEST(distribuicao, casos_da_regra_de_dhondt_e_dos_empates)
{
    const std::vector<double> onze_listas(11, 100);
    // Lists A to D with 1000.5 votes and 996 lists with 1, for 4995 seats: the estimate gives
    // A to D 1000 seats each, and the 996 lists tie at quotient 1 for the 995 seats left.
    std::vector<double> mil_listas(1000, 1);
    std::fill_n(mil_listas.begin(), 4, 1000.5);
    mandatos_por_lista mil_antes(1000, 1);
    std::fill_n(mil_antes.begin(), 4, 1000);
    mandatos_por_lista mil_depois(1000, 0);
    std::fill_n(mil_depois.begin(), 4, 1000);
    listas_marcadas da_quinta_lista(996);
    std::iota(da_quinta_lista.begin(), da_quinta_lista.end(), 4);

    const caso casos[] = {
        {.nome = "the estimate leaves one seat to the fill",
         .lugares = 5, .votos = {100, 80, 30}, .passos = 1, .maximo_no_enchimento = 100.0 / 3,
         .distribuicao = {.mandatos = {3, 2, 0}, .atribuidos = 5, .marcadas = {0}},
         .desempate = {.mandatos = {3, 2, 0}, .atribuidos = 5, .marcadas = {0}}},
        {.nome = "three fill steps, highest quotient first",
         .lugares = 4, .votos = {640, 350, 280, 260, 230}, .passos = 3, .maximo_no_enchimento = 280,
         .distribuicao = {.mandatos = {2, 1, 1, 0, 0}, .atribuidos = 4, .marcadas = {2}},
         .desempate = {.mandatos = {2, 1, 1, 0, 0}, .atribuidos = 4, .marcadas = {2}}},
        {.nome = "the last seat to the second list",
         .lugares = 7, .votos = {1000, 800, 300, 200}, .passos = 1,
         .maximo_no_enchimento = 800.0 / 3,
         .distribuicao = {.mandatos = {3, 3, 1, 0}, .atribuidos = 7, .marcadas = {1}},
         .desempate = {.mandatos = {3, 3, 1, 0}, .atribuidos = 7, .marcadas = {1}}},
        {.nome = "one list takes every seat in the estimate",
         .lugares = 4, .votos = {1000}, .passos = 0,
         .distribuicao = {.mandatos = {4}, .atribuidos = 4, .marcadas = {}},
         .desempate = {.mandatos = {4}, .atribuidos = 4, .marcadas = {}}},
        {.nome = "no seats to elect",
         .lugares = 0, .votos = {100, 80, 30}, .passos = 0,
         .distribuicao = {.mandatos = {0, 0, 0}, .atribuidos = 0, .marcadas = {}},
         .desempate = {.mandatos = {0, 0, 0}, .atribuidos = 0, .marcadas = {}}},
        {.nome = "equal votes tie for the only seat",
         .lugares = 1, .votos = {100, 100}, .passos = 1, .maximo_no_enchimento = 100,
         .distribuicao = {.mandatos = {1, 1}, .atribuidos = 2, .marcadas = {0, 1}},
         .desempate = {.mandatos = {0, 0}, .atribuidos = 0, .marcadas = {0, 1},
                       .atribuidos_antes = 2},
         .maximo_no_desempate = 100, .empate = true},
        {.nome = "a tie at the last seat goes to fewer votes",
         .lugares = 2, .votos = {200, 100}, .passos = 1, .maximo_no_enchimento = 100,
         .distribuicao = {.mandatos = {2, 1}, .atribuidos = 3, .marcadas = {0, 1}},
         .desempate = {.mandatos = {1, 1}, .atribuidos = 2, .marcadas = {0},
                       .atribuidos_antes = 3},
         .maximo_no_desempate = 200},
        {.nome = "equal votes tie for the last seat of three",
         .lugares = 3, .votos = {100, 100}, .passos = 1, .maximo_no_enchimento = 50,
         .distribuicao = {.mandatos = {2, 2}, .atribuidos = 4, .marcadas = {0, 1}},
         .desempate = {.mandatos = {1, 1}, .atribuidos = 2, .marcadas = {0, 1},
                       .atribuidos_antes = 4},
         .maximo_no_desempate = 100, .empate = true},
        {.nome = "three equal lists tie for the last two seats",
         .lugares = 5, .votos = {100, 100, 100}, .passos = 1, .maximo_no_enchimento = 50,
         .distribuicao = {.mandatos = {2, 2, 2}, .atribuidos = 6, .marcadas = {0, 1, 2}},
         .desempate = {.mandatos = {1, 1, 1}, .atribuidos = 3, .marcadas = {0, 1, 2},
                       .atribuidos_antes = 6},
         .maximo_no_desempate = 100, .empate = true},
        {.nome = "two removal steps, then the fewest votes keep their seat",
         .lugares = 4, .votos = {300, 200, 100}, .passos = 1, .maximo_no_enchimento = 100,
         .distribuicao = {.mandatos = {3, 2, 1}, .atribuidos = 6, .marcadas = {0, 1, 2}},
         .desempate = {.mandatos = {2, 1, 1}, .atribuidos = 4, .marcadas = {1},
                       .atribuidos_antes = 5},
         .maximo_no_desempate = 200},
        {.nome = "the most votes give back first, the equal fewest stay tied",
         .lugares = 3, .votos = {300, 100, 100}, .passos = 1, .maximo_no_enchimento = 100,
         .distribuicao = {.mandatos = {3, 1, 1}, .atribuidos = 5, .marcadas = {0, 1, 2}},
         .desempate = {.mandatos = {2, 0, 0}, .atribuidos = 2, .marcadas = {1, 2},
                       .atribuidos_antes = 4},
         .maximo_no_desempate = 100, .empate = true},
        {.nome = "two equal lists give back together and leave the seats even",
         .lugares = 5, .votos = {300, 300, 100}, .passos = 1, .maximo_no_enchimento = 100,
         .distribuicao = {.mandatos = {3, 3, 1}, .atribuidos = 7, .marcadas = {0, 1, 2}},
         .desempate = {.mandatos = {2, 2, 1}, .atribuidos = 5, .marcadas = {0, 1},
                       .atribuidos_antes = 7},
         .maximo_no_desempate = 300},
        {.nome = "two equal lists give back together and stay tied",
         .lugares = 6, .votos = {300, 300, 100}, .passos = 1, .maximo_no_enchimento = 100,
         .distribuicao = {.mandatos = {3, 3, 1}, .atribuidos = 7, .marcadas = {0, 1, 2}},
         .desempate = {.mandatos = {2, 2, 1}, .atribuidos = 5, .marcadas = {0, 1},
                       .atribuidos_antes = 7},
         .maximo_no_desempate = 300, .empate = true},
        {.nome = "fractional votes that a double holds exactly tie",
         .lugares = 3, .votos = {7.5, 2.5}, .passos = 1, .maximo_no_enchimento = 2.5,
         .distribuicao = {.mandatos = {3, 1}, .atribuidos = 4, .marcadas = {0, 1}},
         .desempate = {.mandatos = {2, 1}, .atribuidos = 3, .marcadas = {0},
                       .atribuidos_antes = 4},
         .maximo_no_desempate = 7.5},
        {.nome = "fractional votes that a double does not hold exactly do not tie",
         .lugares = 3, .votos = {2.1, 0.7}, .passos = 0,
         .distribuicao = {.mandatos = {3, 0}, .atribuidos = 3, .marcadas = {}},
         .desempate = {.mandatos = {3, 0}, .atribuidos = 3, .marcadas = {}}},
        {.nome = "four thousand million seats in the estimate",
         .lugares = 4000000000u, .votos = {3, 1}, .passos = 0,
         .distribuicao = {.mandatos = {3000000000u, 1000000000u}, .atribuidos = 4000000000u,
                          .marcadas = {}},
         .desempate = {.mandatos = {3000000000u, 1000000000u}, .atribuidos = 4000000000u,
                       .marcadas = {}}},
        // The tie sentence's examples.
        {.nome = "two lists apart tie for the last seat",
         .lugares = 3, .votos = {300, 120, 300}, .passos = 1, .maximo_no_enchimento = 150,
         .distribuicao = {.mandatos = {2, 0, 2}, .atribuidos = 4, .marcadas = {0, 2}},
         .desempate = {.mandatos = {1, 0, 1}, .atribuidos = 2, .marcadas = {0, 2},
                       .atribuidos_antes = 4},
         .maximo_no_desempate = 300, .empate = true},
        {.nome = "three lists tie for the last two seats",
         .lugares = 3, .votos = {200, 300, 200, 200}, .passos = 1, .maximo_no_enchimento = 200,
         .distribuicao = {.mandatos = {1, 1, 1, 1}, .atribuidos = 4, .marcadas = {0, 2, 3}},
         .desempate = {.mandatos = {0, 1, 0, 0}, .atribuidos = 1, .marcadas = {0, 2, 3},
                       .atribuidos_antes = 4},
         .maximo_no_desempate = 200, .empate = true},
        {.nome = "eleven lists tie for ten seats",
         .lugares = 10, .votos = onze_listas, .passos = 1, .maximo_no_enchimento = 100,
         .distribuicao = {.mandatos = mandatos_por_lista(11, 1), .atribuidos = 11,
                          .marcadas = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
         .desempate = {.mandatos = mandatos_por_lista(11, 0), .atribuidos = 0,
                       .marcadas = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, .atribuidos_antes = 11},
         .maximo_no_desempate = 100, .empate = true},
        // Quotients equal to total / (seats + 1) reach the fill step: a single list takes
        // every seat, and the tie at that quotient goes to the list with fewer votes.
        {.nome = "a single list whose last quotient is total / (seats + 1)",
         .lugares = 6, .votos = {17}, .passos = 0,
         .distribuicao = {.mandatos = {6}, .atribuidos = 6, .marcadas = {}},
         .desempate = {.mandatos = {6}, .atribuidos = 6, .marcadas = {}}},
        {.nome = "two lists tie at total / (seats + 1)",
         .lugares = 34, .votos = {82, 205}, .passos = 1, .maximo_no_enchimento = 82.0 / 10,
         .distribuicao = {.mandatos = {10, 25}, .atribuidos = 35, .marcadas = {0, 1}},
         .desempate = {.mandatos = {10, 24}, .atribuidos = 34, .marcadas = {1},
                       .atribuidos_antes = 35},
         .maximo_no_desempate = 205},
        // Lists without votes above zero take no part.
        {.nome = "negative votes after the list that takes the seats",
         .lugares = 2, .votos = {5, -3}, .passos = 0,
         .distribuicao = {.mandatos = {2, 0}, .atribuidos = 2, .marcadas = {}},
         .desempate = {.mandatos = {2, 0}, .atribuidos = 2, .marcadas = {}}},
        {.nome = "negative votes before the list that takes the seats",
         .lugares = 2, .votos = {-3, 5}, .passos = 0,
         .distribuicao = {.mandatos = {0, 2}, .atribuidos = 2, .marcadas = {}},
         .desempate = {.mandatos = {0, 2}, .atribuidos = 2, .marcadas = {}}},
        {.nome = "no list above zero: fewer seats handed out, and no tie",
         .lugares = 3, .votos = {-5, -2}, .passos = 0,
         .distribuicao = {.mandatos = {0, 0}, .atribuidos = 0, .marcadas = {}},
         .desempate = {.mandatos = {0, 0}, .atribuidos = 0, .marcadas = {}}},
        {.nome = "no lists",
         .lugares = 5, .votos = {}, .passos = 0,
         .distribuicao = {.mandatos = {}, .atribuidos = 0, .marcadas = {}},
         .desempate = {.mandatos = {}, .atribuidos = 0, .marcadas = {}}},
        // Zero votes end the vote entry, so only a caller other than the program hands
        // distribui_mandatos a list with none: it gets no seat either.
        {.nome = "a list with zero votes alone",
         .lugares = 2, .votos = {0}, .passos = 0,
         .distribuicao = {.mandatos = {0}, .atribuidos = 0, .marcadas = {}},
         .desempate = {.mandatos = {0}, .atribuidos = 0, .marcadas = {}}},
        {.nome = "zero votes of both signs",
         .lugares = 2, .votos = {-0.0, 0}, .passos = 0,
         .distribuicao = {.mandatos = {0, 0}, .atribuidos = 0, .marcadas = {}},
         .desempate = {.mandatos = {0, 0}, .atribuidos = 0, .marcadas = {}}},
        {.nome = "a list with zero votes beside one with votes",
         .lugares = 2, .votos = {0, 5}, .passos = 0,
         .distribuicao = {.mandatos = {0, 2}, .atribuidos = 2, .marcadas = {}},
         .desempate = {.mandatos = {0, 2}, .atribuidos = 2, .marcadas = {}}},
        {.nome = "a list with zero votes beside a tie in the fill",
         .lugares = 3, .votos = {0, 5, 5}, .passos = 1, .maximo_no_enchimento = 2.5,
         .distribuicao = {.mandatos = {0, 2, 2}, .atribuidos = 4, .marcadas = {1, 2}},
         .desempate = {.mandatos = {0, 1, 1}, .atribuidos = 2, .marcadas = {1, 2},
                       .atribuidos_antes = 4},
         .maximo_no_desempate = 5, .empate = true},
        // The largest number of seats: S + 1 and the last fill step pass 2^32.
        {.nome = "the most seats to one list",
         .lugares = 4294967295u, .votos = {1000}, .passos = 0,
         .distribuicao = {.mandatos = {4294967295u}, .atribuidos = 4294967295u, .marcadas = {}},
         .desempate = {.mandatos = {4294967295u}, .atribuidos = 4294967295u, .marcadas = {}}},
        {.nome = "the most seats, two equal lists tied past 2^32",
         .lugares = 4294967295u, .votos = {1, 1}, .passos = 1,
         .maximo_no_enchimento = 1 / 2147483648.0,
         .distribuicao = {.mandatos = {2147483648u, 2147483648u}, .atribuidos = 0,
                          .marcadas = {0, 1}},
         .desempate = {.mandatos = {2147483647u, 2147483647u}, .atribuidos = 4294967294u,
                       .marcadas = {0, 1}, .atribuidos_antes = 0},
         .maximo_no_desempate = 1, .empate = true},
        {.nome = "the most seats, a tie past 2^32 settled",
         .lugares = 4294967295u, .votos = {3, 1}, .passos = 1,
         .maximo_no_enchimento = 3 / 3221225472.0,
         .distribuicao = {.mandatos = {3221225472u, 1073741824u}, .atribuidos = 0,
                          .marcadas = {0, 1}},
         .desempate = {.mandatos = {3221225471u, 1073741824u}, .atribuidos = 4294967295u,
                       .marcadas = {0}, .atribuidos_antes = 0},
         .maximo_no_desempate = 3},
        // C's third quotient, 1 + 4/3 x 2^-52, lies above A's first, 1 + 2^-52, by less than
        // half a unit in the last place: the doubles are equal, and only the exact comparison
        // gives C the seat (as a tie, the rule would give it to A).
        {.nome = "quotients equal as doubles, C's exactly above A's",
         .lugares = 3, .votos = {1 + 0x1p-52, 1 - 3 * 0x1p-53, 3 + 0x1p-50}, .passos = 1,
         .maximo_no_enchimento = 1 + 0x1p-52,
         .distribuicao = {.mandatos = {0, 0, 3}, .atribuidos = 3, .marcadas = {2}},
         .desempate = {.mandatos = {0, 0, 3}, .atribuidos = 3, .marcadas = {2}}},
        // B's first quotient and A's last are equal as doubles and not exactly: 1 / 6 lies
        // above 0.16666666666666666, and 3 / 4091 above 0.0007333170373991689, where
        // B's mantissa times 4091 passes 2^64.
        {.nome = "quotients equal as doubles, A's 1/6 exactly above B's",
         .lugares = 6, .votos = {1, 0.16666666666666666}, .passos = 1,
         .maximo_no_enchimento = 1.0 / 6,
         .distribuicao = {.mandatos = {6, 0}, .atribuidos = 6, .marcadas = {0}},
         .desempate = {.mandatos = {6, 0}, .atribuidos = 6, .marcadas = {0}}},
        {.nome = "quotients equal as doubles, products past 2^64",
         .lugares = 4091, .votos = {3.0, 0.0007333170373991689}, .passos = 1,
         .maximo_no_enchimento = 3.0 / 4091,
         .distribuicao = {.mandatos = {4091, 0}, .atribuidos = 4091, .marcadas = {0}},
         .desempate = {.mandatos = {4091, 0}, .atribuidos = 4091, .marcadas = {0}}},
        // Totals beyond the doubles' range, and the smallest votes a double holds.
        {.nome = "a total beyond the largest double",
         .lugares = 3, .votos = {1e308, 1e308, 1e308, DBL_MAX}, .passos = 1,
         .maximo_no_enchimento = 1e308,
         .distribuicao = {.mandatos = {1, 1, 1, 1}, .atribuidos = 4, .marcadas = {0, 1, 2}},
         .desempate = {.mandatos = {0, 0, 0, 1}, .atribuidos = 1, .marcadas = {0, 1, 2},
                       .atribuidos_antes = 4},
         .maximo_no_desempate = 1e308, .empate = true},
        {.nome = "the smallest subnormal votes",
         .lugares = 2, .votos = {4.9406564584124654e-324, 1e-323}, .passos = 1,
         .maximo_no_enchimento = 4.9406564584124654e-324,
         .distribuicao = {.mandatos = {1, 2}, .atribuidos = 3, .marcadas = {0, 1}},
         .desempate = {.mandatos = {1, 1}, .atribuidos = 2, .marcadas = {1},
                       .atribuidos_antes = 3},
         .maximo_no_desempate = 1e-323},
        {.nome = "the largest votes beside the smallest",
         .lugares = 3, .votos = {1e308, 4.9406564584124654e-324}, .passos = 0,
         .distribuicao = {.mandatos = {3, 0}, .atribuidos = 3, .marcadas = {}},
         .desempate = {.mandatos = {3, 0}, .atribuidos = 3, .marcadas = {}}},
        // Every table full: a loop that runs one past the lists leaves it.
        {.nome = "1000 lists, 996 of them tied for the last 995 seats",
         .lugares = 4995, .votos = mil_listas, .passos = 1, .maximo_no_enchimento = 1,
         .distribuicao = {.mandatos = mil_antes, .atribuidos = 4996, .marcadas = da_quinta_lista},
         .desempate = {.mandatos = mil_depois, .atribuidos = 4000, .marcadas = da_quinta_lista,
                       .atribuidos_antes = 4996},
         .maximo_no_desempate = 1, .empate = true},
    };
    for (const auto& c : casos)
        verifica(c);
}

// The tie to the lists with more votes: the surplus is taken back from the marked lists with
// the fewest votes first, lists with equal votes together, and lists with equal votes still
// stay tied. Each input also stands in the table above, under the program's rule.
TEST(distribuicao, empates_a_favor_de_mais_votos)
{
    const caso casos[] = {
        {.nome = "no tie: the last fill step keeps its mark",
         .lugares = 5, .votos = {100, 80, 30}, .passos = 1, .maximo_no_enchimento = 100.0 / 3,
         .distribuicao = {.mandatos = {3, 2, 0}, .atribuidos = 5, .marcadas = {0}},
         .desempate = {.mandatos = {3, 2, 0}, .atribuidos = 5, .marcadas = {0}}},
        {.nome = "a tie at the last seat goes to more votes",
         .lugares = 2, .votos = {200, 100}, .passos = 1, .maximo_no_enchimento = 100,
         .distribuicao = {.mandatos = {2, 1}, .atribuidos = 3, .marcadas = {0, 1}},
         .desempate = {.mandatos = {2, 0}, .atribuidos = 2, .marcadas = {1},
                       .atribuidos_antes = 3},
         .maximo_no_desempate = 100},
        {.nome = "three lists at the last seat: two removal steps from the fewest votes",
         .lugares = 4, .votos = {300, 200, 100}, .passos = 1, .maximo_no_enchimento = 100,
         .distribuicao = {.mandatos = {3, 2, 1}, .atribuidos = 6, .marcadas = {0, 1, 2}},
         .desempate = {.mandatos = {3, 1, 0}, .atribuidos = 4, .marcadas = {1},
                       .atribuidos_antes = 5},
         .maximo_no_desempate = 200},
        {.nome = "two equal fewest give back together and leave the seats even",
         .lugares = 3, .votos = {300, 100, 100}, .passos = 1, .maximo_no_enchimento = 100,
         .distribuicao = {.mandatos = {3, 1, 1}, .atribuidos = 5, .marcadas = {0, 1, 2}},
         .desempate = {.mandatos = {3, 0, 0}, .atribuidos = 3, .marcadas = {1, 2},
                       .atribuidos_antes = 5},
         .maximo_no_desempate = 100},
        {.nome = "the fewest give back first, the two equal most keep their seats",
         .lugares = 6, .votos = {300, 300, 100}, .passos = 1, .maximo_no_enchimento = 100,
         .distribuicao = {.mandatos = {3, 3, 1}, .atribuidos = 7, .marcadas = {0, 1, 2}},
         .desempate = {.mandatos = {3, 3, 0}, .atribuidos = 6, .marcadas = {2},
                       .atribuidos_antes = 7},
         .maximo_no_desempate = 100},
        {.nome = "two equal most give back together and stay tied",
         .lugares = 5, .votos = {300, 300, 100}, .passos = 1, .maximo_no_enchimento = 100,
         .distribuicao = {.mandatos = {3, 3, 1}, .atribuidos = 7, .marcadas = {0, 1, 2}},
         .desempate = {.mandatos = {2, 2, 0}, .atribuidos = 4, .marcadas = {0, 1},
                       .atribuidos_antes = 6},
         .maximo_no_desempate = 300, .empate = true},
        {.nome = "equal votes tie for the only seat",
         .lugares = 1, .votos = {100, 100}, .passos = 1, .maximo_no_enchimento = 100,
         .distribuicao = {.mandatos = {1, 1}, .atribuidos = 2, .marcadas = {0, 1}},
         .desempate = {.mandatos = {0, 0}, .atribuidos = 0, .marcadas = {0, 1},
                       .atribuidos_antes = 2},
         .maximo_no_desempate = 100, .empate = true},
        {.nome = "three lists tie for the last two seats",
         .lugares = 3, .votos = {200, 300, 200, 200}, .passos = 1, .maximo_no_enchimento = 200,
         .distribuicao = {.mandatos = {1, 1, 1, 1}, .atribuidos = 4, .marcadas = {0, 2, 3}},
         .desempate = {.mandatos = {0, 1, 0, 0}, .atribuidos = 1, .marcadas = {0, 2, 3},
                       .atribuidos_antes = 4},
         .maximo_no_desempate = 200, .empate = true},
        {.nome = "the smallest subnormal votes",
         .lugares = 2, .votos = {4.9406564584124654e-324, 1e-323}, .passos = 1,
         .maximo_no_enchimento = 4.9406564584124654e-324,
         .distribuicao = {.mandatos = {1, 2}, .atribuidos = 3, .marcadas = {0, 1}},
         .desempate = {.mandatos = {0, 2}, .atribuidos = 2, .marcadas = {0},
                       .atribuidos_antes = 3},
         .maximo_no_desempate = 4.9406564584124654e-324},
        {.nome = "the most seats, a tie past 2^32 settled",
         .lugares = 4294967295u, .votos = {3, 1}, .passos = 1,
         .maximo_no_enchimento = 3 / 3221225472.0,
         .distribuicao = {.mandatos = {3221225472u, 1073741824u}, .atribuidos = 0,
                          .marcadas = {0, 1}},
         .desempate = {.mandatos = {3221225472u, 1073741823u}, .atribuidos = 4294967295u,
                       .marcadas = {1}, .atribuidos_antes = 0},
         .maximo_no_desempate = 1},
        {.nome = "a list with zero votes beside a tie in the fill",
         .lugares = 3, .votos = {0, 5, 5}, .passos = 1, .maximo_no_enchimento = 2.5,
         .distribuicao = {.mandatos = {0, 2, 2}, .atribuidos = 4, .marcadas = {1, 2}},
         .desempate = {.mandatos = {0, 1, 1}, .atribuidos = 2, .marcadas = {1, 2},
                       .atribuidos_antes = 4},
         .maximo_no_desempate = 5, .empate = true},
    };
    for (const auto& c : casos)
        verifica(c, regra_de_desempate::mais_votos);
}

// How much the fill does at the ends of the doubles' range: the steps it takes, as the
// record counts them, for every seat count from 1 to 4294967295. The votes are scaled by a
// power of two before they are summed; when the largest vote lies below 2^-1024 the factor
// is beyond the largest double and is applied in two parts. An estimate that went wrong
// there would still give the right seats, one fill step at a time: some four thousand
// million steps (half a minute) at the largest seat count. The seat counts go up column by
// column and the test stops at the first row that fails, so such a fault shows in the small
// counts, before the large ones take their time. Each result is also judged by the
// reference's checker.
TEST(distribuicao, passos_nos_extremos_dos_doubles)
{
    const double sub = 4.9406564584124654e-324; // the smallest subnormal
    const std::uint32_t lugares[] = {1, 2, 3, 5, 1000, 1000000, 4294967294u, 4294967295u};
    const struct {
        const char* nome;
        std::vector<double> votos;
        std::uint32_t passos[std::size(lugares)];
    } linhas[] = {
        {"the largest vote between 2^-1025 and 2^-1024", {4e-309, 3e-309}, {0, 0, 0, 0, 0, 0, 0, 0}},
        {"the largest vote just below 2^-1024", {0x1.ffffffffffffp-1025, sub}, {0, 0, 0, 0, 0, 0, 0, 0}},
        {"the largest vote 2^-1024", {0x1p-1024, 0x1p-1025}, {0, 1, 0, 1, 0, 0, 1, 0}},
        {"two of the smallest subnormal", {sub, sub}, {1, 0, 1, 1, 0, 0, 0, 1}},
        {"the three smallest subnormals", {sub, 2 * sub, 3 * sub}, {1, 1, 1, 1, 1, 1, 0, 1}},
        {"subnormals 3 to 1", {3 * sub, sub}, {0, 0, 1, 0, 0, 0, 0, 1}},
        {"subnormals near 1e-320", {1e-320, 7e-321, 3e-321}, {1, 0, 1, 0, 0, 1, 0, 1}},
        {"the smallest normal beside a subnormal", {2.2250738585072014e-308, 1e-310},
         {0, 0, 0, 0, 0, 0, 0, 0}},
        {"two of the largest double", {DBL_MAX, DBL_MAX}, {1, 0, 1, 1, 0, 0, 0, 1}},
        {"the largest double beside the smallest", {DBL_MAX, sub}, {0, 0, 0, 0, 0, 0, 0, 0}},
        {"the largest doubles beside 1", {DBL_MAX, 1e308, 1}, {0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (std::size_t k = 0; k < std::size(lugares); ++k) {
        for (const auto& l : linhas) {
            SCOPED_TRACE(::testing::Message() << l.nome << ", " << lugares[k] << " seats");
            apuramento a{};
            apuramento_com(a, lugares[k], l.votos);
            distribui_mandatos(a);
            EXPECT_EQ(a.passos, l.passos[k]);
            desempata(a);
            EXPECT_EQ(confere_dhondt(lugares[k], l.votos, resultado_de(a)), "");
            if (::testing::Test::HasFailure())
                return;
        }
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
        EXPECT_EQ(mandatos_de(a), mandatos_por_lista(1000, 0));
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
        EXPECT_EQ(mandatos_de(a), mandatos_por_lista(1000, 2));
        EXPECT_FALSE(ha_empate(a));
    }
}

// All the lists tie at the last seat, each with a different vote count: list i has 1000 x
// (i + 1) votes, so i quotients above 1000 and its next one at 1000, and 499501 seats leave
// one seat for the 1000 lists at that quotient. The fill step gives each a seat; the tie
// rule takes 999 of them back, one vote count per step, and A, with the fewest votes,
// keeps it. With A's votes also given to B (one seat fewer to elect, as B loses its seat
// above 1000), A and B stay tied for that seat. With the tie to more votes, the steps run
// from A on, and the last list, with the most votes, keeps the seat.
TEST(distribuicao, mil_listas_empatadas_com_votos_diferentes)
{
    std::vector<double> votos(1000);
    mandatos_por_lista antes(1000);
    mandatos_por_lista depois(1000);
    for (std::uint32_t i = 0; i < 1000; ++i) {
        votos[i] = 1000.0 * (i + 1);
        antes[i] = i + 1;
        depois[i] = i;
    }
    listas_marcadas todas(1000);
    for (int i = 0; i < 1000; ++i)
        todas[static_cast<std::size_t>(i)] = i;
    depois[0] = 1;
    verifica({.nome = "1000 lists tied, different votes",
              .lugares = 499501,
              .votos = votos,
              .passos = 500, // the estimate leaves the lists from about the 500th two seats
              .maximo_no_enchimento = 1000,
              .distribuicao = {.mandatos = antes, .atribuidos = 500500, .marcadas = todas},
              .desempate = {.mandatos = depois,
                            .atribuidos = 499501,
                            .marcadas = {1},
                            .atribuidos_antes = 499502},
              .maximo_no_desempate = 2000});
    mandatos_por_lista com_mais(depois);
    com_mais[0] = 0;
    com_mais[999] = 1000;
    verifica({.nome = "1000 lists tied, different votes, the tie to more votes",
              .lugares = 499501,
              .votos = votos,
              .passos = 500,
              .maximo_no_enchimento = 1000,
              .distribuicao = {.mandatos = antes, .atribuidos = 500500, .marcadas = todas},
              .desempate = {.mandatos = com_mais,
                            .atribuidos = 499501,
                            .marcadas = {998},
                            .atribuidos_antes = 499502},
              .maximo_no_desempate = 999000},
             regra_de_desempate::mais_votos);

    votos[1] = 1000;
    antes[1] = 1;
    depois[0] = depois[1] = 0;
    verifica({.nome = "1000 lists tied, the two with the fewest votes equal",
              .lugares = 499500,
              .votos = votos,
              .passos = 500,
              .maximo_no_enchimento = 1000,
              .distribuicao = {.mandatos = antes, .atribuidos = 500499, .marcadas = todas},
              .desempate = {.mandatos = depois,
                            .atribuidos = 499499,
                            .marcadas = {0, 1},
                            .atribuidos_antes = 499501},
              .maximo_no_desempate = 1000,
              .empate = true});
}

// The record is not cleared between calculations: past the lists of a calculation its tables
// still hold what an earlier one with more lists left there (votes, seats, quotients, marks).
// Each row runs a calculation with more lists and then one with fewer on the same record;
// the later must leave what it leaves on a fresh record, in every field it writes.
TEST(distribuicao, conta_com_menos_listas_que_a_anterior)
{
    struct seguidas {
        const char* nome;
        std::uint32_t lugares_antes;
        std::vector<double> antes;
        std::uint32_t lugares;
        std::vector<double> votos;
    };
    std::vector<double> mil_listas(1000, 1);
    std::fill_n(mil_listas.begin(), 4, 1000.5);
    const seguidas casos[] = {
        {"votes past the lists that dwarf the new ones", 3, {1e300, 5e300}, 3, {1e-30}},
        {"a list past the lists that would win the fill", 10, {1, 1, 1000}, 1, {4, 4}},
        {"a marked list with a seat past the lists, a tie again", 5, {100, 100, 100}, 1,
         {100, 100}},
        {"a marked list past the lists, no list above zero now", 5, {100, 100, 100}, 3,
         {-5, -2}},
        {"seats past the lists, none handed out now", 5, {100, 100, 100}, 0, {7, 3}},
        {"every table full, then all but one list", 4995, mil_listas, 4994,
         std::vector<double>(mil_listas.begin(), mil_listas.end() - 1)},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        auto usado = std::make_unique<apuramento>();
        apuramento_com(*usado, c.lugares_antes, c.antes);
        distribui_mandatos(*usado);
        desempata(*usado);
        auto novo = std::make_unique<apuramento>();
        for (apuramento* a : {usado.get(), novo.get()}) {
            a->atribuidos_antes = antes_sem_valor;
            apuramento_com(*a, c.lugares, c.votos);
            distribui_mandatos(*a);
            desempata(*a);
        }
        EXPECT_EQ(mandatos_de(*usado), mandatos_de(*novo));
        EXPECT_EQ(usado->atribuidos, novo->atribuidos);
        EXPECT_EQ(marcadas(*usado), marcadas(*novo));
        EXPECT_EQ(ha_empate(*usado), ha_empate(*novo));
        EXPECT_EQ(usado->atribuidos_antes, novo->atribuidos_antes);
        EXPECT_EQ(usado->passos, novo->passos);
        EXPECT_EQ(usado->maximo, novo->maximo);
        EXPECT_EQ(usado->divisor_inicial, novo->divisor_inicial);
        for (int i = 0; i < novo->numero_listas; ++i)
            EXPECT_EQ(usado->quociente[i], novo->quociente[i]) << "list " << i;
        EXPECT_EQ(confere_dhondt(c.lugares, c.votos, resultado_de(*usado)), "");
    }
}

// The allocation and the tie rule against the reference's plain method, one seat at a time,
// under the same rule.
void compara_com_a_referencia(std::uint32_t lugares, const std::vector<double>& votos,
                              regra_de_desempate regra)
{
    apuramento a{};
    apuramento_com(a, lugares, votos);
    distribui_mandatos(a);
    desempata(a, regra);
    ASSERT_EQ(confere_calculo(a, regra), "");
    resultado_dhondt esperado = dhondt(lugares, votos, na_referencia(regra));
    resultado_dhondt obtido = resultado_de(a);
    ASSERT_EQ(obtido.mandatos, esperado.mandatos);
    bool empate = std::find(esperado.empatada.begin(), esperado.empatada.end(), true) !=
                  esperado.empatada.end();
    ASSERT_EQ(ha_empate(a), empate);
    if (empate) {
        ASSERT_EQ(obtido.empatada, esperado.empatada);
    }
}

// Random calculations against the plain method, under either tie rule: votes drawn from a few
// values and their multiples (times `escala`) so that quotients tie often; some votes are
// halves, some negative.
void compara_com_o_metodo_simples(int voltas, std::size_t max_listas_, std::uint32_t max_lugares,
                                  std::int64_t escala)
{
    std::mt19937_64 gerador(20261215);
    const std::int64_t bases[] = {1, 2, 3, 5, 7, 12, 100};
    for (int volta = 0; volta < voltas; ++volta) {
        std::size_t n = std::uniform_int_distribution<std::size_t>(0, max_listas_)(gerador);
        auto lugares = std::uniform_int_distribution<std::uint32_t>(0, max_lugares)(gerador);
        bool metades = volta % 3 == 0;
        std::vector<double> votos(n);
        for (std::size_t i = 0; i < n; ++i) {
            std::int64_t v = bases[std::uniform_int_distribution<int>(0, 6)(gerador)] *
                             std::uniform_int_distribution<std::int64_t>(1, 6)(gerador) * escala;
            if (std::uniform_int_distribution<int>(0, 15)(gerador) == 0)
                v = -v;
            votos[i] = metades ? static_cast<double>(v) / 2 : static_cast<double>(v);
        }
        SCOPED_TRACE(::testing::Message() << "round " << volta << ", " << lugares << " seats");
        for (regra_de_desempate regra : {regra_de_desempate::menos_votos, regra_de_desempate::mais_votos}) {
            SCOPED_TRACE(regra == regra_de_desempate::mais_votos ? "more votes first" : "fewer votes first");
            compara_com_a_referencia(lugares, votos, regra);
            if (::testing::Test::HasFatalFailure())
                return;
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

// Votes v and w whose quotients v / da and w / db differ exactly; false unless their doubles
// are equal. Half the time w is looked for a few units in the last place around v / da x db;
// otherwise v x db lies just below a power of two and w x da just above it, so that the
// exact comparison of the quotients sees products with their highest bits in different
// places.
bool quase_iguais(std::mt19937_64& gerador, std::uint64_t da, std::uint64_t db, double& v,
                  double& w)
{
    auto ddb = static_cast<double>(db);
    auto votos = [](double x) { return x > 0 && std::isfinite(x); };
    int e = std::uniform_int_distribution<int>(-1100, 1000)(gerador);
    if (gerador() % 2 == 0) {
        auto m = std::uniform_int_distribution<std::uint64_t>(1ull << 52, (1ull << 53) - 1);
        v = std::ldexp(static_cast<double>(m(gerador)), e - 52);
        w = v / static_cast<double>(da) * ddb;
        if (!votos(v))
            return false;
        for (int passo = 1; passo <= 8 && votos(w) && compara_quocientes(v, da, w, db) == 0;
             ++passo)
            for (int k = 0; k < passo; ++k) // around it: one down, two up, three down, ...
                w = std::nextafter(w, passo % 2 ? 0.0 : DBL_MAX);
    } else {
        double potencia = std::ldexp(1.0, std::max(e, -1070));
        v = potencia / ddb;
        w = potencia / static_cast<double>(da);
        if (!(v > 0 && w > 0))
            return false;
        while (v > 0 && compara_quocientes(v, 1, potencia, db) >= 0)
            v = std::nextafter(v, 0.0);
        while (compara_quocientes(w, 1, potencia, da) <= 0)
            w = std::nextafter(w, DBL_MAX);
    }
    return votos(v) && votos(w) && v / static_cast<double>(da) == w / ddb &&
           compara_quocientes(v, da, w, db) != 0;
}

// Two quotients whose doubles are equal and whose exact values differ decide the last seat:
// votes v and w with v / a and w / b equal as doubles, beside votes u = 1.5 v / a, and
// a + b seats. Then (where the doubles hold the quotients precisely) the estimate gives
// a - 1, b - 1 and 1 seats, and the one fill step compares v / a with w / b, equal as
// doubles. With divisors from 2^11 on, the products of a mantissa and a divisor pass 2^64;
// some votes are subnormal. The reference's checker judges each result exactly.
TEST(distribuicao, quocientes_iguais_em_double_e_diferentes_exatamente)
{
    std::mt19937_64 gerador(20250101);
    const std::uint64_t maximos[] = {20, 5000, 3000000, 2000000000};
    auto divisor = [&] {
        auto ate = maximos[std::uniform_int_distribution<int>(0, 3)(gerador)];
        return std::uniform_int_distribution<std::uint64_t>(1, ate)(gerador);
    };
    for (int casos = 0; casos < 4000;) {
        std::uint64_t da = divisor();
        std::uint64_t db = divisor();
        double v = 0;
        double w = 0;
        if (!quase_iguais(gerador, da, db, v, w))
            continue;
        ++casos;
        std::vector<double> votos = {v, w, 1.5 * (v / static_cast<double>(da))};
        std::shuffle(votos.begin(), votos.end(), gerador);
        auto lugares = static_cast<std::uint32_t>(da + db);
        apuramento a{};
        apuramento_com(a, lugares, votos);
        distribui_mandatos(a);
        desempata(a);
        SCOPED_TRACE(::testing::Message() << std::hexfloat << votos[0] << ", " << votos[1] << ", "
                                          << votos[2] << std::defaultfloat << ", " << lugares
                                          << " seats");
        ASSERT_EQ(confere_dhondt(lugares, votos, resultado_de(a)), "");
    }
}

// The work does not grow with the seats: whatever the votes, the estimate leaves the fill
// loop fewer seats than lists, so it takes fewer steps than there are lists. Extreme votes
// (subnormal, near the largest double, negative ones among them) with seat counts up to the
// largest; the seat counts rise, so that a fill that grows with them fails soon. The steps
// are those that distribui_mandatos counts in the record, and the reference's checker
// judges each result.
TEST(distribuicao, passos_de_enchimento_menos_que_as_listas)
{
    const double sub = 4.9406564584124654e-324;
    std::vector<std::vector<double>> conjuntos = {
        {sub, sub},
        {sub, 2 * sub, 3 * sub},
        {sub, 1e-320, 7e-310, 2.2250738585072014e-308},
        {DBL_MAX, DBL_MAX},
        {DBL_MAX, sub},
        {1e308, 1e308, 1e308, DBL_MAX},
        {DBL_MAX, 1e308, 0.5, sub, -DBL_MAX},
        {-1, sub, -sub, 1e-310},
        {7, 1e-300, -5, 3e-320, 2, 1e300},
        {1, 0.16666666666666666},
        {3.0, 0.0007333170373991689},
    };
    std::mt19937_64 gerador(20250202);
    for (int k = 0; k < 6; ++k) {
        std::vector<double> votos(k < 3 ? 1000 : 37);
        for (auto& v : votos) {
            auto m = std::uniform_int_distribution<std::uint64_t>(1, (1ull << 53) - 1)(gerador);
            int e = std::uniform_int_distribution<int>(-1074, 971)(gerador);
            v = std::ldexp(static_cast<double>(m), e);
            if (gerador() % 8 == 0)
                v = -v;
        }
        conjuntos.push_back(votos);
    }
    const std::uint32_t lugares[] = {0,       1,          2,           3,           5,
                                     1000,    1000000,    2147483647u, 4294967294u, 4294967295u};
    for (const auto& votos : conjuntos) {
        for (std::uint32_t s : lugares) {
            SCOPED_TRACE(::testing::Message()
                         << votos.size() << " lists, first " << votos[0] << ", " << s << " seats");
            apuramento a{};
            apuramento_com(a, s, votos);
            distribui_mandatos(a);
            ASSERT_LT(a.passos, votos.size());
            desempata(a);
            ASSERT_EQ(confere_dhondt(s, votos, resultado_de(a)), "");
        }
    }
}

} // namespace
