// The vote entry: prompts, what is stored, and the limit of the tables.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "apoio.h"
#include "apuramento.h"
#include "consola_memoria.h"

namespace {

// A calculation's vote entry from its start, as the main loop begins it.
struct entrada_de_votos : ::testing::Test {
    apuramento a{};
    rotulo r{};
    bool le(const std::string& escrito)
    {
        consola.reset(); // unbinds the previous console before the new one binds
        consola = std::make_unique<consola_em_memoria>(escrito);
        a.voto = 1.0;
        a.numero_listas = 1;
        return le_votos(a, r);
    }
    std::unique_ptr<consola_em_memoria> consola;
};

TEST_F(entrada_de_votos, guarda_os_valores_ate_ao_zero)
{
    ASSERT_TRUE(le("100 80\n30\n0 1\n"));
    EXPECT_EQ(a.numero_listas, 3);
    EXPECT_EQ(a.votos[0], 100);
    EXPECT_EQ(a.votos[1], 80);
    EXPECT_EQ(a.votos[2], 30);
    EXPECT_EQ(a.total_votos, 210);
    EXPECT_EQ(consola->saida(), "Lista A --> Lista B --> Lista C --> Lista D --> ");
    EXPECT_EQ(consola->resto(), " 1\n");
}

TEST_F(entrada_de_votos, zero_negativo_termina_e_negativos_contam)
{
    ASSERT_TRUE(le("100 -30 2.5 -0"));
    EXPECT_EQ(a.numero_listas, 3);
    EXPECT_EQ(a.votos[1], -30);
    EXPECT_EQ(a.total_votos, 72.5);
}

TEST_F(entrada_de_votos, zero_logo_na_primeira)
{
    a.votos[0] = 42;
    ASSERT_TRUE(le("0.000\n"));
    EXPECT_EQ(a.numero_listas, 0);
    EXPECT_EQ(a.total_votos, 0);
    EXPECT_FALSE(std::signbit(a.total_votos));
    EXPECT_EQ(a.votos[0], 42);
    EXPECT_EQ(consola->saida(), "Lista A --> ");
}

TEST_F(entrada_de_votos, soma_pela_ordem_de_entrada)
{
    ASSERT_TRUE(le("0.1 0.2 0.3 0"));
    EXPECT_EQ(a.total_votos, 0.6000000000000001);
    ASSERT_TRUE(le("0.3 0.2 0.1 0"));
    EXPECT_EQ(a.total_votos, 0.6);
}

TEST_F(entrada_de_votos, valor_invalido_repete_a_pergunta)
{
    ASSERT_TRUE(le("100\nabc 7\n1e999\n80 0\n"));
    EXPECT_EQ(a.numero_listas, 2);
    EXPECT_EQ(a.votos[1], 80);
    EXPECT_EQ(consola->saida(), "Lista A --> Lista B --> Lista B --> Lista B --> Lista C --> ");
    EXPECT_EQ(consola->avisos(),
              "Valor inv\xA0lido: escreva o n\xA3mero de votos da lista, ou 0 para terminar.\n"
              "Valor inv\xA0lido: escreva o n\xA3mero de votos da lista, ou 0 para terminar.\n");
}

// An entry cut short closes the open prompt; when lists were typed and the input simply
// ended, one line says that nothing was calculated. A failed stream has its own message, at
// the end of the run, and gets no note here.
TEST(entrada_de_votos_interrompida, fecha_a_pergunta_e_avisa_so_quando_a_entrada_acaba)
{
    struct caso {
        const char* nome;
        std::string escrito;
        avarias avaria;
        std::string saida;
        std::string avisos;
    } casos[] = {
        {"depois_de_listas", "100 80", {}, "Lista A --> Lista B --> Lista C --> \n", fim_sem_zero},
        {"depois_de_um_valor_recusado", "100\nabc", {},
         "Lista A --> Lista B --> \n",
         std::string("Valor inv\xA0lido: escreva o n\xA3mero de votos da lista, ou 0 para terminar.\n") +
             fim_sem_zero},
        {"sem_listas", "  \n", {}, "Lista A --> \n", ""},
        {"erro_de_leitura", "100 80 ", {.lidos_ate_ao_erro = 7}, "Lista A --> Lista B --> Lista C --> \n", ""},
        {"saida_recusada", "100 80", {.escritos_ate_a_recusa = 20}, "Lista A --> ", ""},
    };
    for (const caso& c : casos) {
        SCOPED_TRACE(c.nome);
        apuramento a{};
        rotulo r{};
        a.voto = 1.0;
        a.numero_listas = 1;
        consola_em_memoria consola(c.escrito, c.avaria);
        EXPECT_FALSE(le_votos(a, r));
        EXPECT_EQ(consola.mostrado(), c.saida);
        EXPECT_EQ(consola.avisos(), c.avisos);
    }
}

TEST_F(entrada_de_votos, mil_listas_e_depois_so_o_zero)
{
    std::string escrito;
    for (int i = 1; i <= 1000; ++i)
        escrito += std::to_string(i) + "\n";
    escrito += "5\n-2 7\n0\n";
    ASSERT_TRUE(le(escrito));
    EXPECT_EQ(a.numero_listas, 1000);
    EXPECT_EQ(a.votos[999], 1000);
    EXPECT_EQ(a.total_votos, 500500);
    EXPECT_EQ(a.alem_do_limite, 2);
    const std::string saida = consola->saida();
    const std::string fim = "Lista ALL --> Lista ALM --> Lista ALM --> Lista ALM --> ";
    ASSERT_GE(saida.size(), fim.size());
    EXPECT_EQ(saida.substr(saida.size() - fim.size()), fim);
    EXPECT_EQ(consola->avisos(), "J\xA0 foram escritas 1000 listas: escreva 0 para terminar.\n"
                                 "J\xA0 foram escritas 1000 listas: escreva 0 para terminar.\n");

    // The next calculation, on the same record, counts its own refusals: none.
    ASSERT_TRUE(le("10 20 0\n"));
    EXPECT_EQ(a.numero_listas, 2);
    EXPECT_EQ(a.alem_do_limite, 0);
}

} // namespace
