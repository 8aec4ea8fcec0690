// The program on a pseudo-terminal, as an operator uses it: each answer is typed only once
// its prompt shows, so a prompt left unflushed before a read makes the test fail.
//
// The C library may flush a terminal's output by itself when the program reads from a
// terminal, which would hide a missing flush; so the prompts are also checked with the
// answers coming through a pipe while the output goes to the terminal.
#include "pseudo_terminal.h"

#include <string>

namespace {

const arranque programa{.comando = {MANDATOS_PROGRAMA_CONSTRUIDO}};

const std::string pergunta = "N\xA3mero de mandatos a eleger: ";
const std::string fim_pergunta_final = "Para sair carregue no 1\r\n";

// Types each answer once its prompt shows, `atraso` microseconds later.
void responde_ao_ver_cada_pergunta(terminal& t, useconds_t atraso = 0)
{
    const struct {
        std::string pergunta;
        const char* resposta;
    } passos[] = {{pergunta, "5\n"}, {"Lista A --> ", "100\n"}, {"Lista B --> ", "80\n"},
                  {"Lista C --> ", "30\n"}, {"Lista D --> ", "0\n"}, {fim_pergunta_final, "1\n"}};
    for (const auto& p : passos) {
        ASSERT_TRUE(t.espera(p.pergunta)) << t.ecra();
        usleep(atraso);
        t.escreve(p.resposta);
    }
}

// The screen of the whole run as the operator sees it: the terminal echoes each answer and
// its Enter, and shows every line end as a carriage return and a line feed.
TEST(terminal, dialogo_a_espera_de_cada_pergunta)
{
    terminal t(programa);
    ASSERT_TRUE(t.iniciou());
    responde_ao_ver_cada_pergunta(t);
    int estado = t.termina();
    ASSERT_TRUE(WIFEXITED(estado));
    EXPECT_EQ(WEXITSTATUS(estado), 0);
    EXPECT_EQ(t.ecra(), "Elaborado por Vantrosel\r\n"
                        "Departamento de Quemb\xA0lita\r\n"
                        "QVORN\r\n"
                        "\r\n"
                        "Este programa determina o n\xA3mero de mandatos atribu\xA1" "dos a cada lista/partido,\r\n"
                        "usando o M\x82todo d'Hondt.\r\n"
                        "\r\n"
                        "N\xA3mero de mandatos a eleger: 5\r\n"
                        "\r\n"
                        "Escreva o n\xA3mero de votos de cada lista.\r\n"
                        "Termine com 0.\r\n"
                        "Lista A --> 100\r\n"
                        "Lista B --> 80\r\n"
                        "Lista C --> 30\r\n"
                        "Lista D --> 0\r\n"
                        "\r\n"
                        "\r\n"
                        "Distribuicao de mandatos\r\n"
                        "\r\n"
                        "Lista A --> 3\r\n"
                        "Lista B --> 2\r\n"
                        "Lista C --> 0\r\n"
                        "\r\n"
                        "\r\n"
                        "Para recome\x87" "ar carregue no 0\r\n"
                        "Para sair carregue no 1\r\n"
                        "1\r\n");
}

TEST(terminal, perguntas_visiveis_com_respostas_por_tubo)
{
    terminal t({.comando = {MANDATOS_PROGRAMA_CONSTRUIDO}, .por_tubo = true});
    ASSERT_TRUE(t.iniciou());
    responde_ao_ver_cada_pergunta(t);
    int estado = t.termina();
    ASSERT_TRUE(WIFEXITED(estado));
    EXPECT_EQ(WEXITSTATUS(estado), 0);
}

// Empty lines and spaces leave the read waiting; values typed ahead on one line are taken
// without waiting, the prompts following one another; the answer 0 starts a new round.
TEST(terminal, linhas_vazias_e_valores_adiantados)
{
    terminal t(programa);
    ASSERT_TRUE(t.iniciou());
    ASSERT_TRUE(t.espera(pergunta)) << t.ecra();
    t.escreve("\n");
    ASSERT_TRUE(t.espera(pergunta + "\r\n")) << t.ecra();
    t.escreve("  \t \n");
    ASSERT_TRUE(t.espera("\r\n  \t \r\n")) << t.ecra();
    EXPECT_TRUE(t.calado(300)) << t.ecra();
    t.escreve("2 200 100\n");
    ASSERT_TRUE(t.espera("2 200 100\r\n\r\nEscreva o n\xA3mero de votos de cada lista.\r\nTermine com 0.\r\n"
                         "Lista A --> Lista B --> Lista C --> "))
        << t.ecra();
    t.escreve("0 0\n");
    ASSERT_TRUE(t.espera("Lista C --> 0 0\r\n\r\n\r\nDistribuicao de mandatos\r\n\r\n"
                         "Lista A --> 1\r\nLista B --> 1\r\n\r\n\r\n"
                         "Para recome\x87" "ar carregue no 0\r\n" + fim_pergunta_final + pergunta))
        << t.ecra();
    t.escreve("0 0 1\n");
    ASSERT_TRUE(t.espera(fim_pergunta_final)) << t.ecra();
    int estado = t.termina();
    ASSERT_TRUE(WIFEXITED(estado));
    EXPECT_EQ(WEXITSTATUS(estado), 0);
}

// Standard input left non-blocking by another program that shares it, the terminal itself
// or a pipe: each answer comes a moment after its prompt shows, when the program's read
// has begun and found nothing. The program waits for it as on a blocking input, and the
// run ends as usual (a read taken for failed would end it with status 1).
TEST(terminal, entrada_sem_bloqueio_espera_pelas_respostas)
{
    for (bool por_tubo : {false, true}) {
        SCOPED_TRACE(por_tubo ? "answers through a pipe" : "answers typed at the terminal");
        arranque a{.comando = {MANDATOS_PROGRAMA_CONSTRUIDO}, .por_tubo = por_tubo};
        a.sem_bloqueio = true;
        terminal t(a);
        ASSERT_TRUE(t.iniciou());
        responde_ao_ver_cada_pergunta(t, 150000);
        int estado = t.termina();
        ASSERT_TRUE(WIFEXITED(estado)) << estado;
        EXPECT_EQ(WEXITSTATUS(estado), 0) << t.ecra();
    }
}

} // namespace
