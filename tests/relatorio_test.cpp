// The report of seats and the tie sentence, on records set up by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "consola_memoria.h"
#include "relatorio.h"

namespace {

struct relatorio : ::testing::Test {
    apuramento a{};
    rotulo r{};
    // Lists of which `marcadas` (indexes) gave a seat back in the last removal step.
    void empate(std::int32_t listas, std::uint32_t lugares, std::uint32_t atribuidos,
                const std::vector<int>& marcadas)
    {
        a.numero_listas = listas;
        a.mandatos_a_eleger = lugares;
        a.atribuidos = atribuidos;
        a.atribuidos_antes = atribuidos + static_cast<std::uint32_t>(marcadas.size());
        for (int i : marcadas)
            a.empatada[i] = true;
    }
};

TEST_F(relatorio, sem_listas_so_o_cabecalho)
{
    consola_em_memoria c("");
    a.numero_listas = 0;
    escreve_relatorio(a, r);
    EXPECT_EQ(c.saida(), "\n\nDistribuicao de mandatos\n\n");
}

TEST_F(relatorio, lugares_por_extenso_e_rotulos_longos)
{
    consola_em_memoria c("");
    a.numero_listas = 703;
    a.mandatos[0] = 4294967295u;
    a.mandatos[702] = 7;
    escreve_relatorio(a, r);
    const std::string s = c.saida();
    const std::string inicio = "\n\nDistribuicao de mandatos\n\nLista A --> 4294967295\nLista B --> 0\n";
    const std::string fim = "\nLista ZZ --> 0\nLista AAA --> 7\n";
    ASSERT_GT(s.size(), inicio.size() + fim.size());
    EXPECT_EQ(s.substr(0, inicio.size()), inicio);
    EXPECT_EQ(s.substr(s.size() - fim.size()), fim);
}

TEST_F(relatorio, frase_do_empate)
{
    const struct {
        std::int32_t listas;
        std::uint32_t lugares, atribuidos;
        std::vector<int> marcadas;
        const char* frase;
    } casos[] = {
        {3, 3, 2, {0, 2}, "As listas A e C est\xC6o empatadas para o \xA3ltimo mandato.\n"},
        {4, 3, 1, {0, 2, 3}, "As listas A, C e D est\xC6o empatadas para os 2 \xA3ltimos mandatos.\n"},
        {27, 1, 0, {25, 26}, "As listas Z e AA est\xC6o empatadas para o \xA3ltimo mandato.\n"},
        {1000, 2, 0, {702, 998, 999},
         "As listas AAA, ALK e ALL est\xC6o empatadas para os 2 \xA3ltimos mandatos.\n"},
        {11, 4294967295u, 4294967285u, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
         "As listas A, B, C, D, E, F, G, H, I, J e K est\xC6o empatadas para os 10 \xA3ltimos mandatos.\n"},
        // All seats handed out: the marks left carry no meaning, and nothing is written.
        {3, 3, 3, {0}, ""},
        // Fewer seats handed out, but no list marked: there was no list above zero votes.
        {2, 3, 0, {}, ""},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.frase);
        a = apuramento{};
        empate(k.listas, k.lugares, k.atribuidos, k.marcadas);
        consola_em_memoria c("");
        anuncia_empate(a, r);
        EXPECT_EQ(c.saida(), k.frase);
    }
}

} // namespace
