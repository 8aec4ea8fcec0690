// The command `mandatos`, the launcher: the program's output converted on a UTF-8
// terminal, the program's bytes everywhere else, and the launcher ending as the program
// ends, leaving no process behind.
//
// What the program writes is taken from the program itself, run on the same input with its
// output in a file; the conversion is checked against the C library's iconv.
#include <iconv.h>
#include <sys/prctl.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "cp850.h"
#include "pseudo_terminal.h"

namespace {

const std::string lancador = MANDATOS_LANCADOR;

// A warning, a tie between three lists, a new calculation, and the answer 1: between them
// the six accented letters.
const std::string dialogo = "x\n2\n100\n100\n100\n0\n0\n5 100 80 30 0\n1\n";

std::string le_ficheiro(const std::string& caminho)
{
    std::ifstream f(caminho, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// What the program writes for `entrada`: standard output and standard error into one file
// (`juntos`), or standard error into a file of its own, as the program itself does it.
struct saidas {
    std::string saida;
    std::string avisos;
};
saidas do_programa(const std::string& entrada, bool juntos)
{
    char pasta[] = "/tmp/lancador_testXXXXXX";
    if (mkdtemp(pasta) == nullptr)
        return {};
    std::string p = pasta;
    std::ofstream(p + "/entrada", std::ios::binary) << entrada;
    std::string comando = "'" MANDATOS_PROGRAMA "' <" + p + "/entrada >" + p + "/saida " +
                          (juntos ? "2>&1" : "2>" + p + "/avisos");
    saidas s;
    if (std::system(comando.c_str()) == 0) {
        s.saida = le_ficheiro(p + "/saida");
        s.avisos = juntos ? "" : le_ficheiro(p + "/avisos");
    }
    for (const char* nome : {"/entrada", "/saida", "/avisos"})
        unlink((p + nome).c_str());
    rmdir(pasta);
    return s;
}

// Code page 850 to UTF-8 by the C library.
std::string utf8_por_iconv(const std::string& cp850)
{
    iconv_t cd = iconv_open("UTF-8", "CP850");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return "(no iconv from CP850)";
    std::string entrada = cp850;
    std::string saida(entrada.size() * 4, '\0');
    char* de = entrada.data();
    char* para = saida.data();
    std::size_t falta_ler = entrada.size();
    std::size_t falta_escrever = saida.size();
    if (iconv(cd, &de, &falta_ler, &para, &falta_escrever) == static_cast<std::size_t>(-1))
        saida = "(iconv failed)";
    else
        saida.resize(saida.size() - falta_escrever);
    iconv_close(cd);
    return saida;
}

// The screen of a terminal that shows `texto`: each line end as a carriage return and a
// line feed.
std::string no_ecra(const std::string& texto)
{
    std::string ecra;
    for (char c : texto) {
        if (c == '\n')
            ecra += '\r';
        ecra += c;
    }
    return ecra;
}

// Makes this test the parent of every process that its children leave behind, so that
// nenhum_processo_fica can tell whether one is left.
void adota_orfaos() { ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0); }

// Whether every process started by the test has ended within a few seconds.
bool nenhum_processo_fica()
{
    auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (;;) {
        pid_t p = waitpid(-1, nullptr, WNOHANG);
        if (p < 0 && errno == ECHILD)
            return true;
        if (p == 0 && std::chrono::steady_clock::now() > limite)
            return false;
        if (p == 0)
            usleep(10000);
    }
}

bool saiu_com(int estado, int codigo) { return WIFEXITED(estado) && WEXITSTATUS(estado) == codigo; }

TEST(lancador, converte_cada_byte_pela_pagina_de_codigo)
{
    std::string todos;
    for (int c = 0; c < 256; ++c)
        todos += static_cast<char>(c);
    std::string convertido(todos.size() * utf8_por_byte, '\0');
    convertido.resize(cp850_para_utf8(reinterpret_cast<const unsigned char*>(todos.data()),
                                      todos.size(), convertido.data()));
    EXPECT_EQ(convertido, utf8_por_iconv(todos));
}

// The whole dialogue typed before the first prompt shows: all of it is read, and the
// screen is the program's output, warnings in their place, converted to UTF-8.
TEST(lancador, terminal_utf8_mostra_a_saida_convertida)
{
    std::string programa = do_programa(dialogo, true).saida;
    std::string esperado = no_ecra(utf8_por_iconv(programa));
    for (const char* letra : {"ç", "ã", "á", "ú", "í", "é"})
        ASSERT_NE(esperado.find(letra), std::string::npos) << letra;
    ASSERT_NE(esperado.find("Valor inválido"), std::string::npos);
    ASSERT_NE(esperado.find("estão empatadas"), std::string::npos);

    terminal t({{lancador}, false, false, "C.UTF-8"});
    ASSERT_TRUE(t.iniciou());
    t.escreve(dialogo);
    int estado = t.termina();
    EXPECT_TRUE(saiu_com(estado, 0)) << estado;
    EXPECT_EQ(t.ecra(), esperado);
}

// Anything but a UTF-8 character set gets the program's own bytes.
TEST(lancador, terminal_noutro_local_recebe_os_bytes_do_programa)
{
    for (const char* local : {"C", "POSIX"}) {
        SCOPED_TRACE(local);
        terminal t({{lancador}, false, false, local});
        ASSERT_TRUE(t.iniciou());
        t.escreve(dialogo);
        int estado = t.termina();
        EXPECT_TRUE(saiu_com(estado, 0)) << estado;
        EXPECT_EQ(t.ecra(), no_ecra(do_programa(dialogo, true).saida));
    }
}

// Each prompt shows, converted, before its answer is typed.
TEST(lancador, cada_pergunta_chega_antes_da_resposta)
{
    terminal t({{lancador}, false, true, "C.UTF-8"});
    ASSERT_TRUE(t.iniciou());
    const struct {
        const char* pergunta;
        const char* resposta;
    } passos[] = {{"Número de mandatos a eleger: ", "abc\n"},
                  {"Valor inválido: escreva um número inteiro de 0 a 4294967295.\r\n"
                   "Número de mandatos a eleger: ",
                   "5\n"},
                  {"Lista A --> ", "100\n"},
                  {"Lista B --> ", "80\n"},
                  {"Lista C --> ", "0\n"},
                  {"Para recomeçar carregue no 0\r\nPara sair carregue no 1\r\n", "1\n"}};
    for (const auto& p : passos) {
        ASSERT_TRUE(t.espera(p.pergunta)) << t.ecra();
        t.escreve(p.resposta);
    }
    int estado = t.termina();
    EXPECT_TRUE(saiu_com(estado, 0)) << estado;
}

// Standard error sent elsewhere gets the program's bytes; the terminal gets the rest.
TEST(lancador, avisos_redirigidos_ficam_em_cp850)
{
    char nome[] = "/tmp/lancador_avisosXXXXXX";
    int fd = mkstemp(nome);
    ASSERT_GE(fd, 0);
    close(fd);
    saidas programa = do_programa(dialogo, false);
    ASSERT_EQ(programa.avisos,
              "Valor inv\xA0lido: escreva um n\xA3mero inteiro de 0 a 4294967295.\n");

    terminal t({{lancador}, false, false, "C.UTF-8", nome});
    ASSERT_TRUE(t.iniciou());
    t.escreve(dialogo);
    int estado = t.termina();
    EXPECT_TRUE(saiu_com(estado, 0)) << estado;
    EXPECT_EQ(t.ecra(), no_ecra(utf8_por_iconv(programa.saida)));
    EXPECT_EQ(le_ficheiro(nome), programa.avisos);
    unlink(nome);
}

// A terminal left non-blocking refuses a write for a moment when nobody reads it; the
// launcher waits and writes on, and the whole output arrives. The program reads the same
// terminal, which has nothing for it until the answers are typed, well after its first
// read has begun: it waits for them too.
TEST(lancador, terminal_sem_bloqueio_recebe_tudo)
{
    std::string muitas_listas = "5\n";
    for (int i = 0; i < 1000; ++i)
        muitas_listas += "7\n";
    muitas_listas += "0\n1\n";
    std::string esperado = no_ecra(utf8_por_iconv(do_programa(muitas_listas, true).saida));
    ASSERT_GT(esperado.size(), 30000u);

    arranque a{{lancador}, false, false, "C.UTF-8"};
    a.sem_bloqueio = true;
    terminal t(a);
    ASSERT_TRUE(t.iniciou());
    ASSERT_TRUE(t.espera("Número de mandatos a eleger: ")) << t.ecra();
    usleep(300000); // the program is in its read
    t.escreve(muitas_listas);
    usleep(500000); // nobody reads: the terminal fills up
    int estado = t.termina();
    EXPECT_TRUE(saiu_com(estado, 0)) << estado;
    // Compared whole, but reported by size: the screen is some 60 KB.
    EXPECT_TRUE(t.ecra() == esperado) << "the screen has " << t.ecra().size() << " bytes of the "
                                      << esperado.size() << " expected, or others";
}

TEST(lancador, ctrl_d_numa_pergunta_termina_sem_erro)
{
    adota_orfaos();
    terminal t({{lancador}, false, true, "C.UTF-8"});
    ASSERT_TRUE(t.iniciou());
    ASSERT_TRUE(t.espera("Número de mandatos a eleger: ")) << t.ecra();
    t.escreve("\x04");
    int estado = t.termina();
    EXPECT_TRUE(saiu_com(estado, 0)) << estado;
    EXPECT_TRUE(nenhum_processo_fica());
}

// Interrupted, quit, terminated or its terminal closed, the launcher ends by the same
// signal as the program, and neither is left running.
TEST(lancador, sinais_terminam_ambos_como_o_programa)
{
    adota_orfaos();
    enum class gesto { ctrl_c, ctrl_barra, kill_term, fecha_terminal };
    const struct {
        gesto g;
        int sinal;
    } casos[] = {{gesto::ctrl_c, SIGINT},
                 {gesto::ctrl_barra, SIGQUIT},
                 {gesto::kill_term, SIGTERM},
                 {gesto::fecha_terminal, SIGHUP}};
    for (const auto& k : casos) {
        SCOPED_TRACE(k.sinal);
        terminal t({{lancador}, false, true, "C.UTF-8"});
        ASSERT_TRUE(t.iniciou());
        ASSERT_TRUE(t.espera("Número de mandatos a eleger: ")) << t.ecra();
        switch (k.g) {
        case gesto::ctrl_c:
            t.escreve("\x03");
            break;
        case gesto::ctrl_barra:
            t.escreve("\x1c");
            break;
        case gesto::kill_term:
            kill(t.processo(), SIGTERM);
            break;
        case gesto::fecha_terminal:
            t.fecha();
            break;
        }
        int estado = t.termina();
        if (k.g == gesto::fecha_terminal) {
            // The launcher leads the terminal's session here, so the hang-up reaches it
            // alone, and it passes the signal on. The program may meet another effect of
            // the hang-up first (the end of its input, then its output closed) and end
            // by that: what counts is that both end.
            EXPECT_NE(estado, -1);
        } else {
            EXPECT_TRUE(WIFSIGNALED(estado) && WTERMSIG(estado) == k.sinal) << estado;
        }
        EXPECT_TRUE(nenhum_processo_fica());
    }
}

// Under a shell with job control: Ctrl-Z stops the run, `fg` takes it up where it was,
// and the shell sees the program's exit status.
TEST(lancador, ctrl_z_e_fg_retomam_o_dialogo)
{
    // A process under valgrind does not stop on the terminal's stop signal.
    if (std::getenv("MANDATOS_SOB_VALGRIND") != nullptr)
        GTEST_SKIP() << "job control does not stop a process under valgrind";
    adota_orfaos();
    terminal t({{"/bin/bash", "--norc", "--noprofile", "--noediting", "-i"}, false, true,
                "C.UTF-8"});
    ASSERT_TRUE(t.iniciou());
    // The shell's prompt first, and a moment after it: input typed while the shell is still
    // taking the terminal (at its start, and back from a stopped job) may be lost.
    ASSERT_TRUE(t.espera_ver("bash")) << t.ecra();
    t.calado(300);
    t.escreve(lancador + "\n");
    ASSERT_TRUE(t.espera_ver("Número de mandatos a eleger: ")) << t.ecra();
    t.escreve("\x1a");
    ASSERT_TRUE(t.espera_ver("Stopped")) << t.ecra();
    ASSERT_TRUE(t.espera_ver(lancador + "\r\n")) << t.ecra();
    ASSERT_TRUE(t.espera_ver("bash")) << t.ecra();
    t.calado(300);
    t.escreve("fg\n");
    // The terminal echoes "fg" (before or after the shell's prompt), then the shell names
    // the job it continues.
    ASSERT_TRUE(t.espera_ver("fg\r\n")) << t.ecra();
    ASSERT_TRUE(t.espera_ver(lancador + "\r\n")) << t.ecra();
    t.escreve("5 100 80 30 0 1\n");
    ASSERT_TRUE(t.espera_ver("Lista A --> 3\r\n")) << t.ecra();
    ASSERT_TRUE(t.espera_ver("Para recomeçar carregue no 0\r\n")) << t.ecra();
    t.escreve("echo estado=$?\n");
    ASSERT_TRUE(t.espera_ver("estado=0\r\n")) << t.ecra();
    t.escreve("exit\n");
    int estado = t.termina();
    EXPECT_TRUE(saiu_com(estado, 0)) << estado;
    EXPECT_TRUE(nenhum_processo_fica());
}

} // namespace
