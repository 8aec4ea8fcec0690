// The program on a pseudo-terminal, as an operator uses it: each answer is typed only once
// its prompt shows, so a prompt left unflushed before a read makes the test fail.
//
// The C library may flush a terminal's output by itself when the program reads from a
// terminal, which would hide a missing flush; so the prompts are also checked with the
// answers coming through a pipe while the output goes to the terminal.
#include <gtest/gtest.h>

#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <string>

namespace {

class terminal {
public:
    // The answers go through the terminal, or through a pipe when `por_tubo` is true.
    explicit terminal(bool por_tubo = false)
    {
        int tubo[2] = {-1, -1};
        if (por_tubo && pipe(tubo) != 0)
            return;
        filho_ = forkpty(&mestre_, nullptr, nullptr, nullptr);
        if (filho_ == 0) {
            if (por_tubo) {
                dup2(tubo[0], 0);
                close(tubo[0]);
                close(tubo[1]);
            }
            execl(MANDATOS_PROGRAMA, MANDATOS_PROGRAMA, static_cast<char*>(nullptr));
            _exit(127);
        }
        if (por_tubo) {
            close(tubo[0]);
            respostas_ = tubo[1];
        } else {
            respostas_ = mestre_;
        }
    }
    ~terminal()
    {
        if (filho_ > 0 && !terminou_) {
            kill(filho_, SIGKILL);
            waitpid(filho_, nullptr, 0);
        }
        if (respostas_ >= 0 && respostas_ != mestre_)
            close(respostas_);
        if (mestre_ >= 0)
            close(mestre_);
    }
    terminal(const terminal&) = delete;
    terminal& operator=(const terminal&) = delete;

    bool iniciou() const { return filho_ > 0 && mestre_ >= 0; }

    // Waits until the screen, from the start, ends with `fim`; false after a few seconds.
    bool espera(const std::string& fim)
    {
        auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!acaba_em(fim)) {
            auto falta = std::chrono::duration_cast<std::chrono::milliseconds>(
                limite - std::chrono::steady_clock::now());
            if (falta.count() <= 0 || !le_ecra(static_cast<int>(falta.count())))
                return false;
        }
        return true;
    }

    // Waits a moment and tells whether the program wrote anything new.
    bool calado(int milissegundos)
    {
        std::size_t antes = ecra_.size();
        le_ecra(milissegundos);
        return ecra_.size() == antes;
    }

    void escreve(const std::string& texto) { ASSERT_EQ(write(respostas_, texto.data(), texto.size()), static_cast<ssize_t>(texto.size())); }

    // Reads the rest of the screen and the exit status of the program.
    int termina()
    {
        while (le_ecra(10000)) {
        }
        int estado = -1;
        waitpid(filho_, &estado, 0);
        terminou_ = true;
        return estado;
    }

    const std::string& ecra() const { return ecra_; }

private:
    bool acaba_em(const std::string& fim) const
    {
        return ecra_.size() >= fim.size() && ecra_.compare(ecra_.size() - fim.size(), fim.size(), fim) == 0;
    }

    // Takes what the program wrote within the time given; false when nothing came.
    bool le_ecra(int milissegundos)
    {
        pollfd p{mestre_, POLLIN, 0};
        if (poll(&p, 1, milissegundos) <= 0)
            return false;
        char bloco[4096];
        ssize_t n = read(mestre_, bloco, sizeof bloco);
        if (n <= 0)
            return false;
        ecra_.append(bloco, static_cast<std::size_t>(n));
        return true;
    }

    int mestre_ = -1;
    int respostas_ = -1;
    pid_t filho_ = -1;
    bool terminou_ = false;
    std::string ecra_;
};

const std::string pergunta = "N\xA3mero de mandatos a eleger: ";
const std::string fim_pergunta_final = "Para sair carregue no 1\r\n";

// Types each answer once its prompt shows.
void responde_ao_ver_cada_pergunta(terminal& t)
{
    const struct {
        std::string pergunta;
        const char* resposta;
    } passos[] = {{pergunta, "5\n"}, {"Lista A --> ", "100\n"}, {"Lista B --> ", "80\n"},
                  {"Lista C --> ", "30\n"}, {"Lista D --> ", "0\n"}, {fim_pergunta_final, "1\n"}};
    for (const auto& p : passos) {
        ASSERT_TRUE(t.espera(p.pergunta)) << t.ecra();
        t.escreve(p.resposta);
    }
}

// The screen of the whole run as the operator sees it: the terminal echoes each answer and
// its Enter, and shows every line end as a carriage return and a line feed.
TEST(terminal, dialogo_a_espera_de_cada_pergunta)
{
    terminal t;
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
    terminal t(true);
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
    terminal t;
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

} // namespace
