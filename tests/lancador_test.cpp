// The command `mandatos`, the launcher: the program's output converted on a UTF-8
// terminal, the program's bytes everywhere else, and the launcher ending as the program
// ends, leaving no process behind, also where things break: a program that cannot be
// started, signals sent to the launcher alone, no process or pipe to be had, a terminal
// that refuses writes.
//
// What the program writes is taken from the program itself, run on the same input with its
// output in a file; the conversion is checked against the C library's iconv.
//
// Signals go only to processes of the test's own: each terminal's processes are in a
// session of their own (forkpty makes one), and `terminal::sinaliza` checks that a process
// is in it before it signals it.
#include <iconv.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <grp.h>
#include <pwd.h>

#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "cp850.h"
#include "escrita_recusada.h"
#include "mensagens_de_erro.h"
#include "pseudo_terminal.h"

namespace {

const std::string lancador = MANDATOS_LANCADOR;

// A warning, a tie between three lists, a new calculation, and the answer 1: between them
// the six accented letters.
const std::string dialogo = "x\n2\n100\n100\n100\n0\n0\n5 100 80 30 0\n1\n";

// The first prompt, as the program writes it and as a UTF-8 terminal shows it.
const std::string pergunta_cp850 = "N\xA3mero de mandatos a eleger: ";
const std::string pergunta = "Número de mandatos a eleger: ";

std::string le_ficheiro(const std::string& caminho)
{
    std::ifstream f(caminho, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// A folder of the test's own under /tmp, removed with all it holds when the object goes,
// however the test leaves.
class pasta_temporaria {
public:
    pasta_temporaria()
    {
        char modelo[] = "/tmp/lancador_testXXXXXX";
        if (mkdtemp(modelo) != nullptr)
            caminho_ = modelo;
    }
    ~pasta_temporaria()
    {
        std::error_code erro;
        if (!caminho_.empty() && std::filesystem::remove_all(caminho_, erro) == static_cast<std::uintmax_t>(-1))
            ADD_FAILURE() << "could not remove " << caminho_ << ": " << erro.message();
    }
    pasta_temporaria(const pasta_temporaria&) = delete;
    pasta_temporaria& operator=(const pasta_temporaria&) = delete;

    bool criada() const { return !caminho_.empty(); }
    // The path of `nome` in the folder.
    std::string ficheiro(const std::string& nome) const { return caminho_ + "/" + nome; }

private:
    std::string caminho_;
};

// Whether the process `pid` runs the file `caminho` (a real path) within a few seconds;
// looked at without a pause, so that it answers as soon as the process does.
bool executa(pid_t pid, const char* caminho)
{
    auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (;;) {
        char exe[PATH_MAX] = {};
        if (readlink(("/proc/" + std::to_string(pid) + "/exe").c_str(), exe, sizeof exe - 1) > 0 &&
            std::strcmp(exe, caminho) == 0)
            return true;
        if (std::chrono::steady_clock::now() > limite)
            return false;
        sched_yield();
    }
}

// What the program writes for `entrada`: standard output and standard error into one file
// (`juntos`), or standard error into a file of its own, as the program itself does it;
// and its wait status. `outra_entrada`, a redirection of the shell, takes the place of
// `entrada`.
struct saidas {
    std::string saida;
    std::string avisos;
    int estado = -1;
};
saidas do_programa(const std::string& entrada, bool juntos, const std::string& outra_entrada = "")
{
    pasta_temporaria pasta;
    if (!pasta.criada())
        return {};
    std::ofstream(pasta.ficheiro("entrada"), std::ios::binary) << entrada;
    std::string comando = "'" MANDATOS_PROGRAMA_CONSTRUIDO "' " +
                          (outra_entrada.empty() ? "<" + pasta.ficheiro("entrada") : outra_entrada) +
                          " >" + pasta.ficheiro("saida") + " " +
                          (juntos ? "2>&1" : "2>" + pasta.ficheiro("avisos"));
    saidas s;
    s.estado = corre_comando(comando);
    s.saida = le_ficheiro(pasta.ficheiro("saida"));
    s.avisos = juntos ? "" : le_ficheiro(pasta.ficheiro("avisos"));
    return s;
}

// `texto` converted by the C library's iconv from one character set to another, at most
// `por_byte` bytes out for each byte in.
std::string por_iconv(const char* para_conjunto, const char* de_conjunto, const std::string& texto,
                      std::size_t por_byte)
{
    iconv_t cd = iconv_open(para_conjunto, de_conjunto);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::string("(no iconv from ") + de_conjunto + " to " + para_conjunto + ")";
    std::string entrada = texto;
    std::string saida(entrada.size() * por_byte, '\0');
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

// Code page 850 to UTF-8 by the C library, and back.
std::string utf8_por_iconv(const std::string& cp850) { return por_iconv("UTF-8", "CP850", cp850, 4); }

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
// nenhum_processo_fica and recolhido_pelo_lancador can tell whether one is left.
void adota_orfaos() { ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0); }

// Whether the tests run the program and the launcher under valgrind (the valgrind build),
// whose processes are valgrind's own: descriptors, pipes and states that are not theirs.
bool sob_valgrind() { return std::getenv("MANDATOS_SOB_VALGRIND") != nullptr; }

// The start of a command that is to run out of descriptors: in the sanitizer build the leak
// checker, which needs descriptors of its own when the command ends, is left off.
arranque sem_descritores_de_sobra(arranque a)
{
#ifdef MANDATOS_SANITIZADO
    a.prepara = [] { return setenv("ASAN_OPTIONS", "detect_leaks=0", 1) == 0; };
#endif
    return a;
}

// Whether every process started by the test has ended within a few seconds, and been
// reaped; the test's guard (pseudo_terminal.h) lives on, and is no process of the test's.
bool nenhum_processo_fica()
{
    auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (;;) {
        while (waitpid(-1, nullptr, WNOHANG) > 0) {
        }
        std::vector<pid_t> filhos = filhos_de(getpid());
        std::erase(filhos, processo_da_guarda);
        if (filhos.empty())
            return true;
        if (std::chrono::steady_clock::now() > limite)
            return false;
        usleep(10000);
    }
}

// Whether the program `pid`, started by the launcher, had ended and been waited for by the
// launcher when the launcher ended: a program left behind would now be the test's (see
// adota_orfaos), running or waiting for the test to take its status.
bool recolhido_pelo_lancador(pid_t programa)
{
    return waitpid(programa, nullptr, WNOHANG) < 0 && errno == ECHILD;
}

bool saiu_com(int estado, int codigo) { return WIFEXITED(estado) && WEXITSTATUS(estado) == codigo; }

bool terminou_por(int estado, int sinal) { return WIFSIGNALED(estado) && WTERMSIG(estado) == sinal; }

// The environment of a run with a locale named in LANG alone.
bool so_lang(const char* local)
{
    return unsetenv("LC_ALL") == 0 && unsetenv("LC_CTYPE") == 0 && setenv("LANG", local, 1) == 0;
}

// Gives the calling process mounts of its own, so that what it mounts reaches no other
// process: as root, or else in a user namespace of its own, where the system lets an
// unprivileged user have one.
bool montagens_proprias()
{
    if (unshare(CLONE_NEWNS) != 0) {
        uid_t uid = getuid();
        gid_t gid = getgid();
        if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
            return false;
        std::ofstream("/proc/self/setgroups") << "deny";
        std::ofstream("/proc/self/uid_map") << "0 " << uid << " 1";
        std::ofstream("/proc/self/gid_map") << "0 " << gid << " 1";
    }
    return mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

// A scratch installation of the command, laid out as a package lays it out: a copy of the
// launcher at RAIZ/bin/lancador, which starts the program at RAIZ/bin/ followed by
// MANDATOS_DESDE_LANCADOR, where each test puts the program, something else or nothing.
// The copy has a name of its own, so that its processes are told apart from the
// program's. RAIZ may be longer than a path can be: it is made one directory at a time,
// each opened from the one before, and the launcher is started from it as the working
// directory (`corre_aqui`).
class instalacao {
public:
    // RAIZ is at least `comprimento` characters long, written in full from the root; the
    // directories added to make it so are named with the byte `letra` alone.
    explicit instalacao(std::size_t comprimento = 0, char letra = 'd')
    {
        char modelo[] = "/tmp/lancador_testXXXXXX";
        char real[PATH_MAX];
        if (mkdtemp(modelo) == nullptr || realpath(modelo, real) == nullptr)
            return;
        base_ = real;
        raiz_ = base_;
        // An unprivileged user that a test becomes must reach the programs.
        chmod(real, 0755);
        pasta_ = open(real, O_DIRECTORY | O_RDONLY | O_CLOEXEC);
        while (pasta_ >= 0 && raiz_.size() < comprimento) {
            // Each step adds a '/' and a name of at most 200 characters, and never leaves
            // a single character to add.
            std::size_t falta = comprimento - raiz_.size() - 1;
            std::size_t n = std::min<std::size_t>(200, falta);
            if (falta - n == 1)
                --n;
            std::string nome(std::max<std::size_t>(n, 1), letra);
            mkdirat(pasta_, nome.c_str(), 0755);
            int dentro = openat(pasta_, nome.c_str(), O_DIRECTORY | O_RDONLY | O_CLOEXEC);
            close(pasta_);
            pasta_ = dentro;
            raiz_ += "/" + nome;
        }
        std::string programa = programa_relativo();
        for (std::size_t barra = programa.find('/'); barra != std::string::npos;
             barra = programa.find('/', barra + 1))
            mkdirat(pasta_, programa.substr(0, barra).c_str(), 0755);
        pronta_ = pasta_ >= 0 && poe(lancador, "bin/lancador", 0755);
    }
    ~instalacao()
    {
        if (pasta_ >= 0)
            close(pasta_);
        // rm walks a tree deeper than a path can name.
        if (!base_.empty() && std::system(("rm -rf '" + base_ + "'").c_str()) != 0)
            ADD_FAILURE() << "could not remove " << base_;
    }
    instalacao(const instalacao&) = delete;
    instalacao& operator=(const instalacao&) = delete;

    bool pronta() const { return pronta_; }
    const std::string& raiz() const { return raiz_; }
    // The program's path from RAIZ, and in full as the launcher names it.
    static std::string programa_relativo() { return "bin/" MANDATOS_DESDE_LANCADOR; }
    std::string programa() const { return raiz_ + "/" + programa_relativo(); }

    // Copies the file `origem` to RAIZ/`nome`, with the permissions `modo`.
    bool poe(const std::string& origem, const std::string& nome, mode_t modo) const
    {
        std::string bytes = le_ficheiro(origem);
        int fd = openat(pasta_, nome.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, modo);
        if (fd < 0)
            return false;
        bool escrito = write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
        return close(fd) == 0 && escrito && !bytes.empty() && fchmodat(pasta_, nome.c_str(), modo, 0) == 0;
    }
    // Makes the directory RAIZ/`nome`.
    bool cria_pasta(const std::string& nome) const { return mkdirat(pasta_, nome.c_str(), 0755) == 0; }
    // Puts the program in its place.
    bool poe_programa(mode_t modo = 0755) const
    {
        return poe(MANDATOS_PROGRAMA_CONSTRUIDO, programa_relativo(), modo);
    }

    // For `prepara`: makes RAIZ the working directory, from which `comando` starts the
    // launcher.
    bool corre_aqui() const { return fchdir(pasta_) == 0; }
    static std::vector<std::string> comando() { return {"bin/lancador"}; }

private:
    std::string base_;
    std::string raiz_;
    int pasta_ = -1;
    bool pronta_ = false;
};

std::string em_cp850(const std::string& utf8) { return por_iconv("CP850", "UTF-8", utf8, 1); }

// The message of a launcher that could not start the program at `caminho`, in code page
// 850 as the launcher writes it; `caminho` is bytes, whatever they are.
std::string sem_programa(const std::string& caminho)
{
    return em_cp850("mandatos: não foi possível iniciar o programa ") + caminho + "\n";
}

// The longest RAIZ of an installation whose program's path a path can still hold.
constexpr std::size_t raiz_mais_longa() { return PATH_MAX - 1 - sizeof "bin/" MANDATOS_DESDE_LANCADOR; }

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

// Whatever the program writes reaches a UTF-8 terminal converted, byte for byte: every
// byte, after a run of a letter that takes three bytes of UTF-8 (0xDB, a full block) longer
// than what the launcher converts at a time, so that its blocks of conversion are as long
// as they can be. The program here is a script that writes those bytes.
TEST(lancador, converte_cada_byte_que_o_programa_escreve)
{
    std::string bytes(5000, '\xDB');
    for (int c = 0; c < 256; ++c)
        bytes += static_cast<char>(c);
    pasta_temporaria pasta;
    ASSERT_TRUE(pasta.criada());
    std::ofstream(pasta.ficheiro("bytes"), std::ios::binary) << bytes;
    std::ofstream(pasta.ficheiro("programa"), std::ios::binary)
        << "#!/bin/sh\nexec cat '" + pasta.ficheiro("bytes") + "'\n";
    instalacao inst;
    ASSERT_TRUE(inst.pronta() && inst.poe(pasta.ficheiro("programa"), instalacao::programa_relativo(), 0755));
    arranque a{.comando = instalacao::comando(), .eco = false, .local = "C.UTF-8"};
    a.prepara = [&] { return inst.corre_aqui(); };
    terminal t(a);
    ASSERT_TRUE(t.iniciou());
    int estado = t.termina();
    EXPECT_TRUE(saiu_com(estado, 0)) << estado;
    const std::string esperado = no_ecra(utf8_por_iconv(bytes));
    EXPECT_TRUE(t.ecra() == esperado) << "the screen has " << t.ecra().size() << " bytes of the "
                                      << esperado.size() << " expected, or others";
}

// Puts the file `caminho`, opened with `modo`, on the descriptor `fd`; for `prepara`.
bool redirige(int fd, const char* caminho, int modo)
{
    int aberto = open(caminho, modo | O_CREAT, 0600);
    return aberto >= 0 && dup2(aberto, fd) == fd && close(aberto) == 0;
}

// For `prepara`: makes a terminal that has been hung up, and refuses every write, the
// descriptor `fd`.
bool terminal_desligado(int fd)
{
    int mestre = -1;
    int escravo = -1;
    if (openpty(&mestre, &escravo, nullptr, nullptr, nullptr) != 0)
        return false;
    bool posto = dup2(escravo, fd) == fd;
    close(escravo);
    close(mestre);
    return posto;
}

// A second terminal, for standard error: its other end goes to the command in `prepara`,
// and `ecra` gives what it shows.
class outro_terminal {
public:
    // Neither end is left open in the command: closing the terminal must hang it up.
    outro_terminal()
    {
        if (openpty(&mestre_, &escravo_, nullptr, nullptr, nullptr) == 0) {
            fcntl(mestre_, F_SETFD, FD_CLOEXEC);
            fcntl(escravo_, F_SETFD, FD_CLOEXEC);
        }
    }
    ~outro_terminal() { fecha(); }
    outro_terminal(const outro_terminal&) = delete;
    outro_terminal& operator=(const outro_terminal&) = delete;

    // For `prepara`: makes the terminal the command's standard error.
    bool para_os_avisos() const { return dup2(escravo_, STDERR_FILENO) == STDERR_FILENO; }
    // Closes the test's own copy of the terminal, once the command has started, so that the
    // screen ends when the command's processes do.
    void larga()
    {
        if (escravo_ >= 0)
            close(escravo_);
        escravo_ = -1;
    }
    // Closes the terminal, as closing its window does.
    void fecha()
    {
        larga();
        if (mestre_ >= 0)
            close(mestre_);
        mestre_ = -1;
    }
    // Whether the terminal's screen, from the start, comes to end with `fim` within a few
    // seconds.
    bool espera(const std::string& fim)
    {
        auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (ecra_.size() < fim.size() || ecra_.compare(ecra_.size() - fim.size(), fim.size(), fim) != 0) {
            if (std::chrono::steady_clock::now() > limite || !le_terminal(mestre_, ecra_, 1000))
                return false;
        }
        return true;
    }
    // What the terminal has shown, up to the end of the processes that have it open.
    const std::string& ecra()
    {
        larga();
        while (le_terminal(mestre_, ecra_, 10000)) {
        }
        return ecra_;
    }

private:
    int mestre_ = -1;
    int escravo_ = -1;
    std::string ecra_;
};

// Where each of the program's streams goes, for a routing test.
enum class entrada { terminal, ficheiro, nula, fechada };
enum class saida { terminal, cheia, fechada, ficheiro, terminal_desligado };

const char* nome_de(saida s)
{
    switch (s) {
    case saida::terminal:
        return "output on the terminal";
    case saida::cheia:
        return "output full";
    case saida::fechada:
        return "output closed";
    case saida::ficheiro:
        return "output to a file";
    case saida::terminal_desligado:
        return "output on a terminal hung up";
    }
    return "?";
}
enum class avisos { terminal, outro_terminal, ficheiro };

// Each output that is a terminal is converted when the locale's character set is UTF-8,
// and only that one: the screen is the program's output, warnings in their place, converted;
// whatever else the outputs are (full, closed, a file, another terminal) gets what the
// program itself gives it there, its bytes in a file, its message or warnings converted on
// a terminal. Standard input is the program's, whatever it is: the whole dialogue typed
// before the first prompt shows, a file, /dev/null, closed. Any locale but a UTF-8 one
// gets the program's bytes, and so does a UTF-8 locale that the system does not have; the
// same UTF-8 locale named in LANG alone converts. With neither output a terminal, the
// launcher gives its place to the program: the process becomes the program itself.
TEST(lancador, cada_saida_encaminhada)
{
    pasta_temporaria pasta;
    ASSERT_TRUE(pasta.criada());
    const std::string ficheiro_entrada = pasta.ficheiro("entrada");
    const std::string ficheiro_saida = pasta.ficheiro("saida");
    const std::string ficheiro_avisos = pasta.ficheiro("avisos");
    std::ofstream(ficheiro_entrada, std::ios::binary) << dialogo;
    const saidas juntas = do_programa(dialogo, true);
    const saidas apartadas = do_programa(dialogo, false);
    const saidas de_nula = do_programa(dialogo, true, "</dev/null");
    const saidas de_fechada = do_programa(dialogo, true, "<&-");
    const std::string convertida = utf8_por_iconv(juntas.saida);
    for (const char* letra : {"ç", "ã", "á", "ú", "í", "é"})
        ASSERT_NE(convertida.find(letra), std::string::npos) << letra;
    ASSERT_NE(convertida.find("Valor inválido"), std::string::npos);
    ASSERT_NE(convertida.find("estão empatadas"), std::string::npos);
    ASSERT_EQ(apartadas.avisos, "Valor inv\xA0lido: escreva um n\xA3mero inteiro de 0 a 4294967295.\n");
    const std::string erro_de_escrita = MANDATOS_ERRO_DE_ESCRITA;

    const struct {
        const char* nome;
        entrada e = entrada::terminal;
        saida s = saida::terminal;
        avisos v = avisos::terminal;
        std::string local = "C.UTF-8";
        bool so_lang = false;
        // The wait status, and what each place gets, in code page 850: the terminal and
        // the other one show it converted (when `converte`), a file holds it as it is.
        int estado = 0;
        std::string ecra{};
        bool converte = true;
        std::string no_outro{};
        std::string em_saida{};
        std::string em_avisos{};
        bool da_lugar = false;
    } casos[] = {
        {.nome = "input typed ahead", .estado = juntas.estado, .ecra = juntas.saida},
        {.nome = "input from a file", .e = entrada::ficheiro, .estado = juntas.estado, .ecra = juntas.saida},
        {.nome = "input from /dev/null", .e = entrada::nula, .estado = de_nula.estado, .ecra = de_nula.saida},
        {.nome = "input closed", .e = entrada::fechada, .estado = de_fechada.estado, .ecra = de_fechada.saida},
        {.nome = "output full", .s = saida::cheia, .estado = 1 << 8, .ecra = erro_de_escrita},
        {.nome = "output closed", .s = saida::fechada, .estado = 1 << 8, .ecra = erro_de_escrita},
        {.nome = "output to a file", .s = saida::ficheiro, .ecra = apartadas.avisos, .em_saida = apartadas.saida},
        {.nome = "errors on another terminal",
         .v = avisos::outro_terminal,
         .ecra = apartadas.saida,
         .no_outro = apartadas.avisos},
        {.nome = "errors to a file", .v = avisos::ficheiro, .ecra = apartadas.saida, .em_avisos = apartadas.avisos},
        {.nome = "both to files",
         .s = saida::ficheiro,
         .v = avisos::ficheiro,
         .em_saida = apartadas.saida,
         .em_avisos = apartadas.avisos,
         .da_lugar = true},
        {.nome = "LC_ALL=C", .local = "C", .ecra = juntas.saida, .converte = false},
        {.nome = "LC_ALL=POSIX", .local = "POSIX", .ecra = juntas.saida, .converte = false},
        {.nome = "LC_ALL=xx_XX.UTF-8, not on the system", .local = "xx_XX.UTF-8", .ecra = juntas.saida, .converte = false},
        {.nome = "LANG=xx_XX.UTF-8, not on the system",
         .local = "xx_XX.UTF-8",
         .so_lang = true,
         .ecra = juntas.saida,
         .converte = false},
        {.nome = "LANG=C.UTF-8", .so_lang = true, .ecra = juntas.saida},
    };
    char real[PATH_MAX];
    ASSERT_NE(realpath(MANDATOS_PROGRAMA_CONSTRUIDO, real), nullptr);
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nome);
        outro_terminal outro;
        arranque a{.comando = {lancador}, .eco = false, .local = k.so_lang ? "" : k.local};
        a.prepara = [&] {
            return (!k.so_lang || so_lang(k.local.c_str())) &&
                   (k.e != entrada::ficheiro || redirige(STDIN_FILENO, ficheiro_entrada.c_str(), O_RDONLY)) &&
                   (k.e != entrada::nula || redirige(STDIN_FILENO, "/dev/null", O_RDONLY)) &&
                   (k.e != entrada::fechada || close(STDIN_FILENO) == 0) &&
                   (k.s != saida::cheia || redirige(STDOUT_FILENO, "/dev/full", O_WRONLY)) &&
                   (k.s != saida::fechada || close(STDOUT_FILENO) == 0) &&
                   (k.s != saida::ficheiro || redirige(STDOUT_FILENO, ficheiro_saida.c_str(), O_WRONLY | O_TRUNC)) &&
                   (k.v != avisos::outro_terminal || outro.para_os_avisos()) &&
                   (k.v != avisos::ficheiro || redirige(STDERR_FILENO, ficheiro_avisos.c_str(), O_WRONLY | O_TRUNC));
        };
        terminal t(a);
        ASSERT_TRUE(t.iniciou());
        outro.larga();
        // Before any answer, while the program waits at its first prompt.
        if (k.da_lugar && !sob_valgrind()) {
            // Under valgrind every process is valgrind's own, whatever it runs.
            EXPECT_TRUE(executa(t.processo(), real));
        }
        if (k.e == entrada::terminal)
            t.escreve(dialogo);
        int estado = t.termina();
        EXPECT_EQ(estado, k.estado);
        EXPECT_EQ(t.ecra(), no_ecra(k.converte ? utf8_por_iconv(k.ecra) : k.ecra));
        EXPECT_EQ(outro.ecra(), no_ecra(utf8_por_iconv(k.no_outro)));
        if (k.s == saida::ficheiro) {
            EXPECT_EQ(le_ficheiro(ficheiro_saida), k.em_saida);
        }
        if (k.v == avisos::ficheiro) {
            EXPECT_EQ(le_ficheiro(ficheiro_avisos), k.em_avisos);
        }
    }
}

// Each prompt shows, converted, before its answer is typed: also after a warning, with
// standard error on the same terminal or on another.
TEST(lancador, cada_pergunta_chega_antes_da_resposta)
{
    const std::string aviso = "Valor inválido: escreva um número inteiro de 0 a 4294967295.\r\n";
    const struct {
        const char* nome;
        bool avisos_noutro_terminal;
    } casos[] = {{"errors on the same terminal", false}, {"errors on another terminal", true}};
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nome);
        outro_terminal outro;
        arranque a{.comando = {lancador}, .local = "C.UTF-8"};
        if (k.avisos_noutro_terminal)
            a.prepara = [&] { return outro.para_os_avisos(); };
        terminal t(a);
        ASSERT_TRUE(t.iniciou());
        outro.larga();
        // The terminal echoes each answer before the program reads it.
        const struct {
            std::string pergunta;
            const char* resposta;
        } passos[] = {{"Número de mandatos a eleger: ", "abc\n"},
                      {"abc\r\n" + (k.avisos_noutro_terminal ? "" : aviso) + "Número de mandatos a eleger: ", "5\n"},
                      {"Lista A --> ", "100\n"},
                      {"Lista B --> ", "80\n"},
                      {"Lista C --> ", "0\n"},
                      {"Para recomeçar carregue no 0\r\nPara sair carregue no 1\r\n", "1\n"}};
        for (const auto& p : passos) {
            ASSERT_TRUE(t.espera(p.pergunta)) << t.ecra();
            // The warning, on its own terminal, shows before the next answer too.
            if (p.pergunta.starts_with("abc") && k.avisos_noutro_terminal) {
                ASSERT_TRUE(outro.espera(aviso)) << outro.ecra();
            }
            t.escreve(p.resposta);
        }
        int estado = t.termina();
        EXPECT_TRUE(saiu_com(estado, 0)) << estado;
        EXPECT_EQ(outro.ecra(), k.avisos_noutro_terminal ? aviso : "");
    }
}

// Thousands of refused values, then a calculation: more warnings than a pipe or a terminal
// holds (64 KiB each), and more prompts.
std::string valores_recusados(int quantos)
{
    std::string entrada;
    for (int i = 0; i < quantos; ++i)
        entrada += "x\n";
    return entrada + "5 100 80 30 0 1\n";
}

// Calculations of 1000 lists each: more output than a pipe and a terminal hold.
std::string calculos_de_mil_listas(int calculos)
{
    std::string entrada;
    for (int ronda = 0; ronda < calculos; ++ronda) {
        entrada += "5\n";
        for (int i = 0; i < 1000; ++i)
            entrada += "7\n";
        entrada += ronda + 1 < calculos ? "0\n0\n" : "0\n1\n";
    }
    return entrada;
}

// Whether `parte` is the beginning of `todo`, and shorter.
bool comeca_e_fica_aquem(const std::string& parte, const std::string& todo)
{
    return parte.size() < todo.size() && todo.compare(0, parte.size(), parte) == 0;
}

// A terminal left non-blocking refuses a write for a moment when nobody reads it; the
// launcher waits and writes on, and the whole output arrives, also when a hang-up that
// the program ignores (under nohup) comes while the launcher waits. The program reads the same
// terminal, which has nothing for it until the answers are typed, well after its first
// read has begun: it waits for them too.
TEST(lancador, terminal_sem_bloqueio_recebe_tudo)
{
    const std::string muitas_listas = calculos_de_mil_listas(1);
    std::string esperado = no_ecra(utf8_por_iconv(do_programa(muitas_listas, true).saida));
    ASSERT_GT(esperado.size(), 30000u);

    const struct {
        const char* nome;
        bool hangup;
    } casos[] = {{"nothing else", false}, {"a hang-up under nohup while the terminal is full", true}};
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nome);
        arranque a{.comando = {lancador}, .eco = false, .local = "C.UTF-8", .sem_bloqueio = true};
        if (k.hangup)
            a.prepara = [] { return std::signal(SIGHUP, SIG_IGN) != SIG_ERR; };
        terminal t(a);
        ASSERT_TRUE(t.iniciou());
        ASSERT_TRUE(t.espera("Número de mandatos a eleger: ")) << t.ecra();
        usleep(300000); // the program is in its read
        t.escreve(muitas_listas);
        usleep(500000); // nobody reads: the terminal fills up, the launcher waits on it
        if (k.hangup) {
            t.sinaliza(t.processo(), SIGHUP);
            usleep(100000);
        }
        int estado = t.termina();
        EXPECT_TRUE(saiu_com(estado, 0)) << estado;
        // Compared whole, but reported by size: the screen is some 60 KB.
        EXPECT_TRUE(t.ecra() == esperado) << "the screen has " << t.ecra().size() << " bytes of the "
                                          << esperado.size() << " expected, or others";
    }
}

// A terminal that refuses writes: closed under a program that ignores the hang-up (as
// under nohup), it answers EIO. The program then ends as it would on that terminal
// itself: its next write fails, it names the failure on standard error where that can
// still be seen (a file, a terminal of its own) and ends with status 1, not by a SIGPIPE
// that the terminal never sends. When standard error is a pipe of the caller's, whose
// reader gone ends the program by SIGPIPE as it would end the program itself, that
// signal stays in force.
TEST(lancador, terminal_que_recusa_escritas)
{
    adota_orfaos();
    // Ten calculations of 1000 lists, so that the program is still writing when the
    // terminal is closed.
    const std::string entrada = calculos_de_mil_listas(10);
    pasta_temporaria pasta;
    ASSERT_TRUE(pasta.criada());
    const std::string ficheiro_entrada = pasta.ficheiro("entrada");
    const std::string ficheiro_avisos = pasta.ficheiro("avisos");
    std::ofstream(ficheiro_entrada, std::ios::binary) << entrada;
    const std::string erro_de_escrita = MANDATOS_ERRO_DE_ESCRITA;

    const struct {
        const char* nome;
        avisos a;
        std::string no_ficheiro;
        std::string no_outro;
    } casos[] = {{"errors on the same terminal", avisos::terminal, "", ""},
                 {"errors to a file", avisos::ficheiro, erro_de_escrita, ""},
                 {"errors on another terminal", avisos::outro_terminal, "", utf8_por_iconv(erro_de_escrita)}};
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nome);
        outro_terminal outro;
        arranque a{.comando = {lancador}, .eco = false, .local = "C.UTF-8"};
        a.prepara = [&] {
            return std::signal(SIGHUP, SIG_IGN) != SIG_ERR &&
                   redirige(STDIN_FILENO, ficheiro_entrada.c_str(), O_RDONLY) &&
                   (k.a != avisos::ficheiro ||
                    redirige(STDERR_FILENO, ficheiro_avisos.c_str(), O_WRONLY | O_TRUNC)) &&
                   (k.a != avisos::outro_terminal || outro.para_os_avisos());
        };
        terminal t(a);
        ASSERT_TRUE(t.iniciou());
        outro.larga();
        // The launcher is converting: the terminal is closed while the output flows.
        ASSERT_TRUE(t.espera_ver("Lista A --> ")) << t.ecra();
        t.fecha();
        int estado = t.termina();
        EXPECT_TRUE(saiu_com(estado, 1)) << estado;
        EXPECT_EQ(le_ficheiro(ficheiro_avisos), k.no_ficheiro);
        EXPECT_EQ(outro.ecra(), no_ecra(k.no_outro));
        EXPECT_TRUE(nenhum_processo_fica());
        unlink(ficheiro_avisos.c_str());
    }
}

// The state letter of the process `pid` in /proc/PID/stat ('S' asleep, 'T' stopped, 'Z'
// ended and not yet waited for), or 0 when it cannot be read.
char estado_de(pid_t pid)
{
    std::string estado = le_ficheiro("/proc/" + std::to_string(pid) + "/stat");
    std::size_t nome = estado.rfind(')');
    return nome != std::string::npos && nome + 2 < estado.size() ? estado[nome + 2] : '\0';
}

// Whether `condicao()` comes true within a few seconds, looked at every millisecond.
template <class teste>
bool chega_a(teste condicao)
{
    auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condicao()) {
        if (std::chrono::steady_clock::now() > limite)
            return false;
        usleep(1000);
    }
    return true;
}

// Whether the process `pid` comes to the state `letra` within a few seconds.
bool chega_ao_estado(pid_t pid, char letra)
{
    return chega_a([&] { return estado_de(pid) == letra; });
}

// Whether the process `pid`, a child of the test's not yet waited for, has ended within
// `prazo` from `inicio`.
bool acaba_dentro_de(pid_t pid, std::chrono::steady_clock::time_point inicio, std::chrono::seconds prazo)
{
    while (estado_de(pid) != 'Z') {
        if (std::chrono::steady_clock::now() > inicio + prazo)
            return false;
        usleep(1000);
    }
    return true;
}

// The bytes waiting, unread, in the pipes that the process `pid` holds, but the pipe of the
// descriptor `de_fora`, which the test holds too; -1 when one cannot be looked at. Each
// pipe is opened afresh through /proc and asked, never read.
long por_ler_nos_tubos(pid_t pid, int de_fora)
{
    struct stat fora {};
    if (fstat(de_fora, &fora) != 0)
        return -1;
    const std::string pasta = "/proc/" + std::to_string(pid) + "/fd";
    std::error_code erro;
    long total = 0;
    for (const auto& d : std::filesystem::directory_iterator(pasta, erro)) {
        struct stat s {};
        if (stat(d.path().c_str(), &s) != 0 || !S_ISFIFO(s.st_mode) || s.st_ino == fora.st_ino)
            continue;
        int fd = open(d.path().c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        int n = 0;
        bool lido = fd >= 0 && ioctl(fd, FIONREAD, &n) == 0;
        if (fd >= 0)
            close(fd);
        if (!lido)
            return -1;
        total += n;
    }
    return erro ? -1 : total;
}

// With an output that is a pipe of the caller's, the program keeps SIGPIPE, as it has it
// when started by itself. Standard error such a pipe whose reader has gone: the first
// warning ends the program by SIGPIPE. Standard output such a pipe, and standard error on a
// terminal of its own that refuses writes: the program goes on, as on that terminal, where
// it takes no notice of a warning it could not write.
TEST(lancador, sigpipe_de_um_tubo_de_quem_chama)
{
    // The wait below reads the launcher's pipes; valgrind keeps pipes of its own in the
    // launcher's process, with a byte in them, and the wait never ends.
    if (sob_valgrind())
        GTEST_SKIP() << "valgrind keeps pipes of its own, never empty, in the launcher's process";
    adota_orfaos();
    {
        int tubo[2];
        ASSERT_EQ(pipe2(tubo, O_CLOEXEC), 0);
        close(tubo[0]);
        arranque a{.comando = {lancador}, .eco = false, .local = "C.UTF-8"};
        a.prepara = [&] { return dup2(tubo[1], STDERR_FILENO) == STDERR_FILENO; };
        terminal t(a);
        ASSERT_TRUE(t.iniciou());
        close(tubo[1]);
        t.escreve("x\n");
        int estado = t.termina();
        EXPECT_TRUE(terminou_por(estado, SIGPIPE)) << estado;
        EXPECT_TRUE(nenhum_processo_fica());
    }
    const std::string respostas = "x\nx\n5 100 80 30 0 1\n";
    int tubo[2];
    ASSERT_EQ(pipe2(tubo, O_CLOEXEC), 0);
    outro_terminal outro;
    arranque a{.comando = {lancador}, .eco = false, .local = "C.UTF-8"};
    a.prepara = [&] {
        return dup2(tubo[1], STDOUT_FILENO) == STDOUT_FILENO && outro.para_os_avisos();
    };
    terminal t(a);
    ASSERT_TRUE(t.iniciou());
    close(tubo[1]);
    outro.larga();
    // The prompt in the pipe: the launcher has taken standard error's terminal by now,
    // and the terminal is closed under it.
    std::string saida;
    while (saida.find(pergunta_cp850) == std::string::npos && le_terminal(tubo[0], saida, 10000)) {
    }
    ASSERT_NE(saida.find(pergunta_cp850), std::string::npos) << saida;
    outro.fecha();
    t.escreve("x\n");
    // The launcher meets the refusal with the first warning; the second comes only once it
    // has: once the prompt after the warning is in the pipe, the warning is in the
    // launcher's, which the launcher has read when its pipes are empty and it is back
    // asleep in its wait. (Were the launcher to close its pipe on the refusal, the second
    // warning would meet the closed pipe.)
    const pid_t l = t.processo();
    auto segunda_pergunta = [&] { return saida.find(pergunta_cp850) != saida.rfind(pergunta_cp850); };
    while (!segunda_pergunta() && le_terminal(tubo[0], saida, 10000)) {
    }
    ASSERT_TRUE(segunda_pergunta()) << saida;
    ASSERT_TRUE(chega_a([&] { return por_ler_nos_tubos(l, tubo[0]) == 0 && estado_de(l) == 'S'; }));
    t.escreve(respostas.substr(2));
    int estado = t.termina();
    EXPECT_TRUE(saiu_com(estado, 0)) << estado;
    while (le_terminal(tubo[0], saida, 10000)) {
    }
    close(tubo[0]);
    EXPECT_EQ(saida, do_programa(respostas, false).saida);
    EXPECT_TRUE(nenhum_processo_fica());
}

// With standard output a file and standard error a terminal, only standard error goes
// through a pipe of the launcher's, and the program has SIGPIPE ignored there as for any
// such pipe: should the launcher be killed, the warnings that can no longer be written
// are let be, as on a terminal that refuses them, and the program's work in the file goes
// on to its end. (The answers come through a pipe, and the hang-up that the launcher's end
// brings is ignored, as under nohup.)
TEST(lancador, programa_continua_sem_o_lancador)
{
    adota_orfaos();
    pasta_temporaria pasta;
    ASSERT_TRUE(pasta.criada());
    const std::string ficheiro_saida = pasta.ficheiro("saida");
    const std::string respostas = "x\n5 100 80 30 0 1\n";
    arranque a{.comando = {lancador}, .por_tubo = true, .local = "C.UTF-8"};
    a.prepara = [&] {
        return std::signal(SIGHUP, SIG_IGN) != SIG_ERR &&
               redirige(STDOUT_FILENO, ficheiro_saida.c_str(), O_WRONLY | O_TRUNC);
    };
    terminal t(a);
    ASSERT_TRUE(t.iniciou());
    pid_t l = t.processo();
    pid_t programa = filho_unico(l);
    ASSERT_GT(programa, 0);
    t.sinaliza(l, SIGKILL);
    int estado = t.termina();
    ASSERT_TRUE(terminou_por(estado, SIGKILL)) << estado;
    t.escreve(respostas);
    // The program is now the test's (adota_orfaos).
    auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    int fim = -1;
    while (waitpid(programa, &fim, WNOHANG) == 0 && std::chrono::steady_clock::now() < limite)
        usleep(10000);
    EXPECT_TRUE(saiu_com(fim, 0)) << fim;
    EXPECT_EQ(le_ficheiro(ficheiro_saida), do_programa(respostas, false).saida);
    EXPECT_TRUE(nenhum_processo_fica());
}

// `--help` and `--version` answer on standard output, converted as the program's output is
// (on a UTF-8 terminal, and not elsewhere), without the program, and end with status 0;
// the first of them on the command line counts. Anything else on the command line is the
// program's, which ignores it, and so is the name the launcher is started by (argv[0]),
// whatever it is. An output that refuses the answer (full, or a terminal hung up) gets a
// message and status 1.
TEST(lancador, ajuda_e_versao)
{
    const std::string ajuda = "Utilização: mandatos [--help | --version]\n"
                              "Calcula quantos mandatos cabem a cada lista numa eleição, pelo método d'Hondt.\n"
                              "Faz as perguntas no terminal: o número de mandatos a eleger e os votos de cada\n"
                              "lista, um de cada vez, terminando com 0; no fim, 0 recomeça e 1 sai.\n"
                              "\n"
                              "  --help     mostra esta ajuda e sai\n"
                              "  --version  mostra a versão e sai\n"
                              "\n"
                              "Manual: man mandatos\n";
    const std::string versao = "mandatos " MANDATOS_VERSAO "\n";
    const std::string dialogo_vazio = utf8_por_iconv(do_programa("", true).saida);
    pasta_temporaria pasta;
    ASSERT_TRUE(pasta.criada());
    const std::string nome = pasta.ficheiro("saida");
    const struct {
        std::vector<std::string> argumentos;
        const char* local;
        saida s;
        std::string esperado;
        int estado;
        // The name the launcher is started by, when not its path.
        const char* nome = "";
    } casos[] = {
        {{"--help"}, "C.UTF-8", saida::terminal, ajuda, 0},
        {{"--version"}, "C.UTF-8", saida::terminal, versao, 0},
        {{"--help"}, "C", saida::terminal, em_cp850(ajuda), 0},
        {{"--help"}, "C.UTF-8", saida::ficheiro, em_cp850(ajuda), 0},
        {{"x", "--version", "--help"}, "C.UTF-8", saida::terminal, versao, 0},
        {{"--help", "--version"}, "C.UTF-8", saida::terminal, ajuda, 0},
        {{"--versao", "-h", "--help=1"}, "C.UTF-8", saida::terminal, dialogo_vazio, 0},
        {{"--help"}, "C.UTF-8", saida::cheia,
         "mandatos: não foi possível escrever na saída padrão\n", 1},
        {{"--help"}, "C.UTF-8", saida::terminal_desligado,
         "mandatos: não foi possível escrever na saída padrão\n", 1},
        {{}, "C.UTF-8", saida::terminal, dialogo_vazio, 0, "--version"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(testing::Message() << "argv[0] " << (*k.nome ? k.nome : "the path") << ", arguments "
                                        << testing::PrintToString(k.argumentos) << ", " << k.local << ", "
                                        << nome_de(k.s));
        // Where nothing but the launcher is installed: the answers need no program.
        instalacao inst;
        ASSERT_TRUE(inst.pronta());
        bool conversa = k.esperado == dialogo_vazio;
        if (conversa) {
            ASSERT_TRUE(inst.poe_programa());
        }
        arranque a{.comando = instalacao::comando(), .nome = k.nome, .eco = false, .local = k.local};
        a.comando.insert(a.comando.end(), k.argumentos.begin(), k.argumentos.end());
        a.prepara = [&] {
            return inst.corre_aqui() &&
                   (k.s != saida::ficheiro || redirige(STDOUT_FILENO, nome.c_str(), O_WRONLY | O_TRUNC)) &&
                   (k.s != saida::cheia || redirige(STDOUT_FILENO, "/dev/full", O_WRONLY)) &&
                   (k.s != saida::terminal_desligado || terminal_desligado(STDOUT_FILENO));
        };
        terminal t(a);
        ASSERT_TRUE(t.iniciou());
        if (conversa)
            t.escreve("\x04");
        int estado = t.termina();
        EXPECT_TRUE(saiu_com(estado, k.estado)) << estado;
        if (k.s == saida::ficheiro) {
            EXPECT_EQ(le_ficheiro(nome), k.esperado);
            EXPECT_EQ(t.ecra(), "");
        } else {
            EXPECT_EQ(t.ecra(), no_ecra(k.esperado));
        }
    }
}

// Ctrl-D at a prompt: the program closes the prompt's line and ends with status 0. That
// line end is the last thing it writes, alone, so the launcher reads it as one byte, and
// shows it.
TEST(lancador, ctrl_d_numa_pergunta_termina_sem_erro)
{
    adota_orfaos();
    saidas programa = do_programa("", true);
    ASSERT_EQ(programa.saida.substr(programa.saida.size() - pergunta_cp850.size() - 1),
              pergunta_cp850 + "\n");
    terminal t({.comando = {lancador}, .local = "C.UTF-8"});
    ASSERT_TRUE(t.iniciou());
    ASSERT_TRUE(t.espera(pergunta)) << t.ecra();
    t.escreve("\x04");
    int estado = t.termina();
    EXPECT_TRUE(saiu_com(estado, 0)) << estado;
    EXPECT_EQ(t.ecra(), no_ecra(utf8_por_iconv(programa.saida)));
    EXPECT_TRUE(nenhum_processo_fica());
}

// Ctrl-D at a list prompt after some lists: the program's note that nothing was calculated
// reaches the terminal converted, as its last line, and the status stays 0.
TEST(lancador, ctrl_d_entre_as_listas_mostra_o_aviso_convertido)
{
    adota_orfaos();
    terminal t({.comando = {lancador}, .local = "C.UTF-8"});
    ASSERT_TRUE(t.iniciou());
    ASSERT_TRUE(t.espera(pergunta)) << t.ecra();
    t.escreve("5\n100\n");
    ASSERT_TRUE(t.espera("Lista B --> ")) << t.ecra();
    t.escreve("\x04");
    int estado = t.termina();
    EXPECT_TRUE(saiu_com(estado, 0)) << estado;
    const std::string fim = "Lista B --> \r\nAviso: a entrada terminou antes do 0 que fecha as listas; "
                            "não foi feito nenhum cálculo.\r\n";
    const std::string ecra = t.ecra();
    ASSERT_GE(ecra.size(), fim.size()) << ecra;
    EXPECT_EQ(ecra.substr(ecra.size() - fim.size()), fim);
    EXPECT_TRUE(nenhum_processo_fica());
}

// Interrupted, quit, terminated or its terminal closed, the launcher ends by the same
// signal as the program, having waited for it, and neither is left running: whether the
// signal comes from the terminal to the whole job, to the job's process group, or to the
// launcher's process alone, as a supervisor or `timeout` sends it.
TEST(lancador, sinais_terminam_ambos_como_o_programa)
{
    adota_orfaos();
    enum class gesto { ctrl_c, ctrl_barra, ao_lancador, ao_grupo, fecha_terminal };
    const struct {
        const char* nome;
        gesto g;
        int sinal;
    } casos[] = {{"Ctrl-C", gesto::ctrl_c, SIGINT},
                 {"Ctrl-\\", gesto::ctrl_barra, SIGQUIT},
                 {"SIGTERM to the launcher", gesto::ao_lancador, SIGTERM},
                 {"SIGHUP to the launcher", gesto::ao_lancador, SIGHUP},
                 {"SIGINT to the launcher", gesto::ao_lancador, SIGINT},
                 {"SIGQUIT to the launcher", gesto::ao_lancador, SIGQUIT},
                 {"SIGTERM to the job", gesto::ao_grupo, SIGTERM},
                 {"terminal closed", gesto::fecha_terminal, SIGHUP}};
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nome);
        arranque a{.comando = {lancador}, .local = "C.UTF-8"};
        // Under a shell's job control, as a user starts it; with a closed terminal, the
        // launcher leads the terminal's session, so that the hang-up reaches it alone.
        a.como_tarefa = k.g != gesto::fecha_terminal;
        terminal t(a);
        ASSERT_TRUE(t.iniciou());
        ASSERT_TRUE(t.espera(pergunta)) << t.ecra();
        pid_t l = a.como_tarefa ? t.tarefa() : t.processo();
        pid_t programa = filho_unico(l);
        ASSERT_GT(programa, 0);
        switch (k.g) {
        case gesto::ctrl_c:
            t.escreve("\x03");
            break;
        case gesto::ctrl_barra:
            t.escreve("\x1c");
            break;
        case gesto::ao_lancador:
            t.sinaliza(l, k.sinal);
            break;
        case gesto::ao_grupo:
            t.sinaliza(-l, k.sinal);
            break;
        case gesto::fecha_terminal:
            t.fecha();
            break;
        }
        int estado = t.termina();
        if (k.g == gesto::fecha_terminal) {
            // The launcher passes the hang-up on. The program may meet another effect of
            // the hang-up first (the end of its input, then its output closed) and end by
            // that: what counts is that both end.
            EXPECT_NE(estado, -1);
        } else {
            EXPECT_TRUE(terminou_por(estado, k.sinal)) << estado;
        }
        EXPECT_TRUE(recolhido_pelo_lancador(programa));
        EXPECT_TRUE(nenhum_processo_fica());
    }
}

// On a terminal left non-blocking the program waits for input itself; when that wait
// fails (here no descriptor allowed to the program, which poll needs one of), reading has
// failed: the program names the failure and ends with status 1, and the launcher as it
// does, instead of waiting on in a loop.
TEST(lancador, espera_do_programa_que_falha_termina_com_erro)
{
    // valgrind needs descriptors of its own, which this limit refuses.
    if (sob_valgrind())
        GTEST_SKIP() << "valgrind cannot run with no descriptor allowed";
    adota_orfaos();
    terminal t(sem_descritores_de_sobra({.comando = {lancador}, .local = "C.UTF-8", .sem_bloqueio = true}));
    ASSERT_TRUE(t.iniciou());
    ASSERT_TRUE(t.espera(pergunta)) << t.ecra();
    pid_t programa = filho_unico(t.processo());
    ASSERT_GT(programa, 0);
    usleep(200000); // the program waits for its answer
    rlimit nenhum{0, 0};
    ASSERT_EQ(prlimit(programa, RLIMIT_NOFILE, &nenhum, nullptr), 0);
    // The answer wakes the wait that has begun; the program's next wait fails.
    t.escreve("5\n");
    int estado = t.termina();
    EXPECT_TRUE(saiu_com(estado, 1)) << estado;
    const std::string fim = no_ecra(utf8_por_iconv(MANDATOS_ERRO_DE_LEITURA));
    EXPECT_TRUE(t.ecra().ends_with("Lista A --> \r\n" + fim)) << t.ecra();
    EXPECT_TRUE(nenhum_processo_fica());
}

// The CPU time that the process `pid` has used so far, user and system, in seconds; from
// /proc.
double tempo_de_cpu(pid_t pid)
{
    std::string estado = le_ficheiro("/proc/" + std::to_string(pid) + "/stat");
    std::size_t nome = estado.rfind(')');
    unsigned long utilizador = 0;
    unsigned long sistema = 0;
    if (nome == std::string::npos ||
        std::sscanf(estado.c_str() + nome + 1, " %*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %lu %lu",
                    &utilizador, &sistema) != 2)
        return -1;
    return static_cast<double>(utilizador + sistema) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// At a prompt, the launcher and the program wait for the answer without using the CPU: on
// a terminal as it usually is, and on one left non-blocking, where the program's read
// finds nothing and the program waits for input itself. Ctrl-D then ends the dialogue as
// ever, with status 0.
TEST(lancador, espera_numa_pergunta_sem_gastar_cpu)
{
    adota_orfaos();
    const std::string ecra = no_ecra(utf8_por_iconv(do_programa("", true).saida));
    const struct {
        const char* nome;
        bool sem_bloqueio;
    } casos[] = {{"a terminal as usual", false}, {"a terminal left non-blocking", true}};
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nome);
        terminal t({.comando = {lancador}, .local = "C.UTF-8", .sem_bloqueio = k.sem_bloqueio});
        ASSERT_TRUE(t.iniciou());
        ASSERT_TRUE(t.espera(pergunta)) << t.ecra();
        pid_t l = t.processo();
        pid_t programa = filho_unico(l);
        ASSERT_GT(programa, 0);
        usleep(200000); // the program is in its read
        double antes = tempo_de_cpu(l) + tempo_de_cpu(programa);
        usleep(1500000);
        double gasto = tempo_de_cpu(l) + tempo_de_cpu(programa) - antes;
        // A wait that never sleeps takes the whole 1.5 s of a CPU; a tenth is a wide margin
        // for a loaded machine.
        EXPECT_LT(gasto, 0.15);
        t.escreve("\x04");
        int estado = t.termina();
        EXPECT_TRUE(saiu_com(estado, 0)) << estado;
        EXPECT_EQ(t.ecra(), ecra);
        EXPECT_TRUE(nenhum_processo_fica());
    }
}

// Whether the processes `a` and `b` are both asleep, and stay so for a fifth of a second,
// within twenty seconds (under valgrind, the output takes its time to fill a terminal).
bool adormecem(pid_t a, pid_t b)
{
    auto agora = [] { return std::chrono::steady_clock::now(); };
    auto limite = agora() + std::chrono::seconds(20);
    auto desde = agora();
    while (agora() < limite) {
        if (estado_de(a) != 'S' || estado_de(b) != 'S')
            desde = agora();
        else if (agora() - desde >= std::chrono::milliseconds(200))
            return true;
        usleep(10000);
    }
    return false;
}

// The output flows faster than the terminal shows it, and nobody reads the terminal: the
// launcher waits for the terminal to take more, in its write on a terminal as it usually
// is, and polling one left non-blocking; the program waits in its write to the full pipe.
// None of them uses the CPU meanwhile; once the terminal is read, the whole output arrives.
TEST(lancador, espera_num_terminal_cheio_sem_gastar_cpu)
{
    adota_orfaos();
    pasta_temporaria pasta;
    ASSERT_TRUE(pasta.criada());
    const std::string ficheiro_entrada = pasta.ficheiro("entrada");
    const std::string entrada = calculos_de_mil_listas(5);
    std::ofstream(ficheiro_entrada, std::ios::binary) << entrada;
    const std::string ecra = no_ecra(utf8_por_iconv(do_programa(entrada, true).saida));
    const struct {
        const char* nome;
        bool sem_bloqueio;
    } casos[] = {{"a terminal as usual", false}, {"a terminal left non-blocking", true}};
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nome);
        arranque a{.comando = {lancador}, .eco = false, .local = "C.UTF-8", .sem_bloqueio = k.sem_bloqueio};
        a.prepara = [&] { return redirige(STDIN_FILENO, ficheiro_entrada.c_str(), O_RDONLY); };
        terminal t(a);
        ASSERT_TRUE(t.iniciou());
        pid_t l = t.processo();
        pid_t programa = filho_unico(l);
        ASSERT_GT(programa, 0);
        // The terminal and the pipe fill up, and both processes come to wait.
        EXPECT_TRUE(adormecem(l, programa));
        double antes = tempo_de_cpu(l) + tempo_de_cpu(programa);
        usleep(1500000);
        double gasto = tempo_de_cpu(l) + tempo_de_cpu(programa) - antes;
        // As at a prompt: a wait that never sleeps takes the whole 1.5 s of a CPU.
        EXPECT_LT(gasto, 0.15);
        int estado = t.termina();
        EXPECT_TRUE(saiu_com(estado, 0)) << estado;
        EXPECT_TRUE(t.ecra() == ecra) << "the screen has " << t.ecra().size() << " bytes of the "
                                      << ecra.size() << " expected, or others";
        EXPECT_TRUE(nenhum_processo_fica());
    }
}

// A termination sent to the launcher in its first moments, before or while it starts the
// program, is not lost: the launcher ends by it, with nothing left running. Sent as soon as
// the process runs the launcher, and a little later each time, so that over the tries it
// lands at each point of the launcher's start.
TEST(lancador, terminacao_logo_ao_arrancar)
{
    // Under valgrind every process is valgrind's own, whatever it runs: the moment the
    // launcher starts cannot be seen.
    if (sob_valgrind())
        GTEST_SKIP() << "the launcher's start cannot be seen under valgrind";
    adota_orfaos();
    char real[PATH_MAX];
    ASSERT_NE(realpath(lancador.c_str(), real), nullptr);
    for (int vez = 0; vez < 60; ++vez) {
        SCOPED_TRACE(testing::Message() << "try " << vez);
        terminal t({.comando = {lancador}, .local = "C.UTF-8"});
        ASSERT_TRUE(t.iniciou());
        ASSERT_TRUE(executa(t.processo(), real));
        usleep(static_cast<useconds_t>(vez % 20 * 50));
        t.sinaliza(t.processo(), SIGTERM);
        int estado = t.termina();
        ASSERT_TRUE(terminou_por(estado, SIGTERM)) << estado;
        ASSERT_TRUE(nenhum_processo_fica());
    }
}

// Under nohup, which starts the launcher with the hang-up ignored, the hang-up stays
// ignored for the program: sent to the launcher alone or to the whole job, it ends
// neither, and the dialogue goes on. (nohup itself also sends the output of a terminal to
// nohup.out, which would leave the launcher no terminal to convert for; the test ignores
// the signal as nohup does, and keeps the terminal.)
TEST(lancador, sob_nohup_o_hangup_continua_ignorado)
{
    adota_orfaos();
    arranque a{.comando = {lancador}, .local = "C.UTF-8"};
    a.como_tarefa = true;
    a.prepara = [] { return std::signal(SIGHUP, SIG_IGN) != SIG_ERR; };
    terminal t(a);
    ASSERT_TRUE(t.iniciou());
    ASSERT_TRUE(t.espera(pergunta)) << t.ecra();
    pid_t l = t.tarefa();
    t.sinaliza(l, SIGHUP);
    t.sinaliza(-l, SIGHUP);
    t.escreve("5 100 80 30 0 1\n");
    EXPECT_TRUE(t.espera_ver("Lista A --> 3\r\n")) << t.ecra();
    int estado = t.termina();
    EXPECT_TRUE(saiu_com(estado, 0)) << estado;
    EXPECT_TRUE(nenhum_processo_fica());
}

// Started by a parent that ignores the end of its children, which the launcher inherits,
// the launcher still ends as the program did: the program's status is not thrown away.
TEST(lancador, fim_de_filho_ignorado_nao_perde_o_estado)
{
    adota_orfaos();
    const struct {
        const char* nome;
        const char* resposta;
        int estado;
    } casos[] = {{"the dialogue to its end", "5 100 80 30 0 1\n", 0}, {"Ctrl-C", "\x03", -SIGINT}};
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nome);
        arranque a{.comando = {lancador}, .local = "C.UTF-8"};
        a.prepara = [] { return std::signal(SIGCHLD, SIG_IGN) != SIG_ERR; };
        terminal t(a);
        ASSERT_TRUE(t.iniciou());
        ASSERT_TRUE(t.espera(pergunta)) << t.ecra();
        t.escreve(k.resposta);
        int estado = t.termina();
        EXPECT_TRUE(k.estado < 0 ? terminou_por(estado, -k.estado) : saiu_com(estado, k.estado))
            << estado;
        EXPECT_TRUE(nenhum_processo_fica());
    }
}

// A program that quits with a core (`ulimit -c unlimited`) leaves its core; the launcher,
// which then ends by the same signal, leaves none of its own.
TEST(lancador, so_o_programa_deixa_core)
{
    if (sob_valgrind())
        GTEST_SKIP() << "valgrind writes cores of its own";
    instalacao inst;
    ASSERT_TRUE(inst.pronta() && inst.poe_programa());
    arranque a{.comando = instalacao::comando(), .local = "C.UTF-8"};
    a.prepara = [&] {
        rlimit sem_limite{RLIM_INFINITY, RLIM_INFINITY};
        return inst.corre_aqui() && setrlimit(RLIMIT_CORE, &sem_limite) == 0;
    };
    terminal t(a);
    ASSERT_TRUE(t.iniciou());
    if (!t.espera(pergunta)) {
        int estado = t.termina();
        if (saiu_com(estado, sem_preparacao))
            GTEST_SKIP() << "the limit of core files cannot be raised here";
        FAIL() << t.ecra();
    }
    t.escreve("\x1c");
    int estado = t.termina();
    EXPECT_TRUE(terminou_por(estado, SIGQUIT)) << estado;
    EXPECT_FALSE(WCOREDUMP(estado)) << "the launcher left a core";
    // The program's core shows that cores are written here at all.
    bool core_do_programa = false;
    if (DIR* d = opendir(inst.raiz().c_str())) {
        while (dirent* e = readdir(d))
            core_do_programa |= std::strncmp(e->d_name, "core", 4) == 0;
        closedir(d);
    }
    if (!core_do_programa)
        GTEST_SKIP() << "no core file lands in the working directory here (kernel.core_pattern)";
}

// The program that cannot be started: the launcher says so on standard error, converted on
// a UTF-8 terminal, and ends as a shell does, 127 when there is no program there, 126
// when it is there and cannot be run. Also where the launcher cannot know its own path
// (no /proc) or the program's path would be longer than a path can be; a path just short
// of that still works.
TEST(lancador, programa_que_nao_arranca)
{
    enum class lugar { programa, nada, sem_execucao, pasta, montagem_sem_execucao, sem_proc };
    const std::size_t limite = raiz_mais_longa();
    const std::string relativo = MANDATOS_DESDE_LANCADOR;
    const struct {
        const char* nome;
        lugar l;
        std::size_t comprimento;
        const char* local;
        int estado;
        bool caminho_inteiro;
        // The byte that names the directories of a long RAIZ.
        char letra = 'd';
    } casos[] = {
        {"no program", lugar::nada, 0, "C.UTF-8", 127, true},
        {"no program, C locale", lugar::nada, 0, "C", 127, true},
        {"not executable", lugar::sem_execucao, 0, "C.UTF-8", 126, true},
        {"a directory", lugar::pasta, 0, "C.UTF-8", 126, true},
        {"on a noexec mount", lugar::montagem_sem_execucao, 0, "C.UTF-8", 126, true},
        {"no /proc", lugar::sem_proc, 0, "C.UTF-8", 127, false},
        {"no /proc, C locale", lugar::sem_proc, 0, "C", 127, false},
        {"the longest path", lugar::programa, limite, "C.UTF-8", 0, true},
        {"a path one longer", lugar::programa, limite + 1, "C.UTF-8", 126, false},
        {"the launcher's path too long", lugar::programa, PATH_MAX + 10, "C.UTF-8", 126, false},
        // Messages longer than a block of the conversion, up to the longest, each whole
        // and ended; one of letters that take three bytes of UTF-8 each (0xDB is a block).
        {"no program at the longest path", lugar::nada, limite, "C.UTF-8", 127, true},
        {"no program at the longest path, C locale", lugar::nada, limite, "C", 127, true},
        {"no program at a path of blocks", lugar::nada, 1500, "C.UTF-8", 127, true, '\xDB'},
    };
    std::string programa = le_ficheiro(MANDATOS_PROGRAMA_CONSTRUIDO);
    std::string ecra_vazio = do_programa("", true).saida;
    std::vector<std::string> sem_montagens;
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nome);
        // valgrind needs /proc to start anything, and takes mount's lawful empty arguments
        // for errors.
        if ((k.l == lugar::sem_proc || k.l == lugar::montagem_sem_execucao) &&
            sob_valgrind())
            continue;
#ifdef MANDATOS_SANITIZADO
        if (k.l == lugar::sem_proc)
            continue; // so do the sanitizers
        if (k.comprimento > PATH_MAX)
            continue; // the sanitizers' runtime warns on standard error of a name it cannot read
#endif
        instalacao inst(k.comprimento, k.letra);
        ASSERT_TRUE(inst.pronta());
        std::string onde = instalacao::programa_relativo();
        switch (k.l) {
        case lugar::programa:
        case lugar::sem_proc:
            ASSERT_TRUE(inst.poe_programa());
            break;
        case lugar::sem_execucao:
            ASSERT_TRUE(inst.poe_programa(0644));
            break;
        case lugar::pasta:
            ASSERT_TRUE(inst.cria_pasta(onde));
            break;
        case lugar::nada:
        case lugar::montagem_sem_execucao:
            break;
        }
        arranque a{.comando = instalacao::comando(), .local = k.local};
        a.prepara = [&] {
            if (!inst.corre_aqui())
                return false;
            if (k.l == lugar::sem_proc)
                return montagens_proprias() && mount("tmpfs", "/proc", "tmpfs", 0, nullptr) == 0;
            if (k.l != lugar::montagem_sem_execucao)
                return true;
            std::string pasta = onde.substr(0, onde.rfind('/'));
            if (!montagens_proprias() ||
                mount("tmpfs", pasta.c_str(), "tmpfs", MS_NOEXEC | MS_NOSUID | MS_NODEV, nullptr) != 0)
                return false;
            std::ofstream(onde, std::ios::binary) << programa;
            return chmod(onde.c_str(), 0755) == 0;
        };
        terminal t(a);
        ASSERT_TRUE(t.iniciou());
        if (k.estado == 0) {
            ASSERT_TRUE(t.espera(pergunta)) << t.ecra();
            t.escreve("\x04");
        }
        int estado = t.termina();
        if (saiu_com(estado, sem_preparacao)) {
            sem_montagens.push_back(k.nome);
            continue;
        }
        EXPECT_TRUE(saiu_com(estado, k.estado)) << estado;
        std::string esperado = k.estado == 0 ? ecra_vazio
                                             : sem_programa(k.caminho_inteiro ? inst.programa() : relativo);
        bool converte = std::string(k.local) == "C.UTF-8";
        EXPECT_EQ(t.ecra(), no_ecra(converte ? utf8_por_iconv(esperado) : esperado));
    }
    if (!sem_montagens.empty())
        GTEST_SKIP() << "no mount of the test's own can be made here, for: "
                     << testing::PrintToString(sem_montagens);
}

// No process or no pipe to be had: with the processes of an unprivileged user limited to
// the one it has (`ulimit -u 1`), or with descriptors for no pipe (`ulimit -n 4`) or for
// one pipe of the two it needs (`ulimit -n 5`), the launcher replaces itself with the
// program, unconverted. No signal is left held (Ctrl-C ends the program), and the
// launcher's own message is still converted.
TEST(lancador, sem_processo_nem_tubo_corre_o_programa_sem_conversao)
{
    // valgrind needs processes, descriptors and files of its own that these limits refuse.
    if (sob_valgrind())
        GTEST_SKIP() << "valgrind cannot run under these limits";
    adota_orfaos();
    passwd* ninguem = getpwnam("nobody");
    if (geteuid() == 0 && ninguem == nullptr)
        GTEST_SKIP() << "no unprivileged user 'nobody' to become";
    uid_t uid = ninguem ? ninguem->pw_uid : 0;
    gid_t gid = ninguem ? ninguem->pw_gid : 0;
    std::string programa = do_programa("", true).saida;
    programa.pop_back(); // the line end that closes the prompt at the end of the input
    // With standard error on a terminal of its own, five descriptors make room for the
    // pipe of standard output and not for standard error's.
    const struct {
        const char* nome;
        rlim_t descritores;
        bool com_programa;
        bool avisos_noutro_terminal;
        // The length of the installation's RAIZ: the launcher's own message, converted,
        // longer than a block of the conversion.
        std::size_t comprimento = 0;
    } casos[] = {{"ulimit -u 1", 0, true, false},
                 {"ulimit -n 4", 4, true, false},
                 {"ulimit -n 5, standard error on another terminal", 5, true, true},
                 {"ulimit -u 1, no program", 0, false, false},
                 {"ulimit -u 1, no program at the longest path", 0, false, false, raiz_mais_longa()}};
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nome);
#ifdef MANDATOS_SANITIZADO
        // A launcher that ends by itself runs the leak checker, which needs a process of
        // its own: with one process allowed it stops with an error of its own.
        if (!k.com_programa && k.descritores == 0)
            continue;
#endif
        instalacao inst(k.comprimento);
        ASSERT_TRUE(inst.pronta());
        if (k.com_programa) {
            ASSERT_TRUE(inst.poe_programa());
        }
        outro_terminal outro;
        arranque a{.comando = instalacao::comando(), .local = "C.UTF-8"};
        a.prepara = [&] {
            if (!inst.corre_aqui() || (k.avisos_noutro_terminal && !outro.para_os_avisos()))
                return false;
            if (k.descritores > 0) {
                // Only the terminals open, as in a shell: nothing the test's runner left.
                rlimit poucos{k.descritores, k.descritores};
                return close_range(3, ~0u, 0) == 0 && setrlimit(RLIMIT_NOFILE, &poucos) == 0;
            }
            // Root's processes are not limited: the test becomes nobody first, while the
            // limit is still high, so that the launcher itself is started.
            if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0))
                return false;
            rlimit um{1, 1};
            return setrlimit(RLIMIT_NPROC, &um) == 0;
        };
        terminal t(a);
        ASSERT_TRUE(t.iniciou());
        outro.larga();
        if (k.com_programa) {
            ASSERT_TRUE(t.espera(no_ecra(programa))) << t.ecra();
            EXPECT_EQ(t.ecra(), no_ecra(programa));
            t.escreve("\x03");
        }
        int estado = t.termina();
        if (k.com_programa) {
            EXPECT_TRUE(terminou_por(estado, SIGINT)) << estado;
        } else {
            EXPECT_TRUE(saiu_com(estado, 127)) << estado;
            EXPECT_EQ(t.ecra(), no_ecra(utf8_por_iconv(sem_programa(inst.programa()))));
        }
        EXPECT_TRUE(nenhum_processo_fica());
    }
}

// A launcher that can no longer wait on its pipes (here no descriptor allowed, which poll
// needs one of for each pipe) loses what is in them: it says so, and ends with status 1,
// even though the program ended with 0. The launcher is held stopped while the program
// writes its whole output and ends, so that all of it is in the pipe when the wait fails.
TEST(lancador, espera_que_falha_termina_com_erro)
{
    // valgrind needs descriptors of its own, which this limit refuses.
    if (sob_valgrind())
        GTEST_SKIP() << "valgrind cannot run with no descriptor allowed";
    adota_orfaos();
    const std::string respostas = "5 100 80 30 0 1\n";
    terminal t(sem_descritores_de_sobra({.comando = {lancador}, .local = "C.UTF-8"}));
    ASSERT_TRUE(t.iniciou());
    ASSERT_TRUE(t.espera(pergunta)) << t.ecra();
    const std::string ate_a_pergunta = t.ecra();
    pid_t l = t.processo();
    pid_t programa = filho_unico(l);
    ASSERT_GT(programa, 0);
    t.sinaliza(l, SIGSTOP);
    ASSERT_TRUE(chega_ao_estado(l, 'T'));
    t.escreve(respostas);
    ASSERT_TRUE(chega_ao_estado(programa, 'Z'));
    rlimit nenhum{0, 0};
    ASSERT_EQ(prlimit(l, RLIMIT_NOFILE, &nenhum, nullptr), 0);
    t.sinaliza(l, SIGCONT);
    int estado = t.termina();
    EXPECT_TRUE(saiu_com(estado, 1)) << estado;
    EXPECT_EQ(t.ecra(), ate_a_pergunta + no_ecra(respostas + "mandatos: não foi possível ler a saída do programa\n"));
    EXPECT_TRUE(nenhum_processo_fica());
}

// For `prepara`: the launcher's Nth wait of a kind fails (tests/falha_poll.cpp, preloaded
// into it): "ler:N" its wait on the program's pipes, "escrever:N" its wait for a terminal
// left non-blocking that takes no more for now. (The sanitizers' runtime, which would be
// the first library loaded, is told to let the preloaded one come first.)
bool falha_a_espera(const std::string& pedido)
{
#ifdef MANDATOS_SANITIZADO
    if (setenv("ASAN_OPTIONS", "verify_asan_link_order=0", 1) != 0)
        return false;
#endif
    char real[PATH_MAX];
    return realpath(lancador.c_str(), real) != nullptr && setenv("LD_PRELOAD", MANDATOS_FALHA_POLL, 1) == 0 &&
           setenv("MANDATOS_FALHA_POLL", (pedido + ":" + real).c_str(), 1) == 0;
}

// A second, the time within which the launcher ends once its wait has failed; under
// valgrind, where every process starts and runs many times slower, twenty.
std::chrono::seconds prazo_de_um_segundo() { return std::chrono::seconds(sob_valgrind() ? 20 : 1); }

// For `prepara`: the command's standard error left non-blocking.
bool avisos_sem_bloqueio() { return fcntl(STDERR_FILENO, F_SETFL, fcntl(STDERR_FILENO, F_GETFL) | O_NONBLOCK) == 0; }

// The launcher's wait on the program's pipes fails (its first, here), and what is in them
// is lost: the launcher says so where its messages go, and closes the pipes, so that the
// program's next write to them fails instead of filling them for good; it ends with status
// 1 once the program has ended, within a second. Standard output and standard error in one
// pipe; each in a pipe of its own (standard error on another terminal); standard error's
// pipe alone (standard output a file, which gets the program's whole output: the program
// lets its warnings be). The program writes more than a pipe holds to each pipe.
TEST(lancador, espera_dos_tubos_que_falha_termina_com_erro)
{
    adota_orfaos();
    pasta_temporaria pasta;
    ASSERT_TRUE(pasta.criada());
    const std::string ficheiro_entrada = pasta.ficheiro("entrada");
    const std::string ficheiro_saida = pasta.ficheiro("saida");
    const std::string entrada = valores_recusados(2000);
    std::ofstream(ficheiro_entrada, std::ios::binary) << entrada;
    const std::string mensagem = no_ecra("mandatos: não foi possível ler a saída do programa\n");
    const struct {
        const char* nome;
        bool avisos_noutro_terminal;
        bool saida_em_ficheiro;
    } casos[] = {
        {"standard output and error in one pipe", false, false},
        {"standard error in a pipe of its own", true, false},
        {"standard error's pipe alone", false, true},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nome);
        outro_terminal outro;
        arranque a{.comando = {lancador}, .eco = false, .local = "C.UTF-8"};
        a.prepara = [&] {
            return falha_a_espera("ler:1") && redirige(STDIN_FILENO, ficheiro_entrada.c_str(), O_RDONLY) &&
                   (!k.saida_em_ficheiro ||
                    redirige(STDOUT_FILENO, ficheiro_saida.c_str(), O_WRONLY | O_TRUNC)) &&
                   (!k.avisos_noutro_terminal || outro.para_os_avisos());
        };
        auto inicio = std::chrono::steady_clock::now();
        terminal t(a);
        ASSERT_TRUE(t.iniciou());
        outro.larga();
        ASSERT_TRUE(acaba_dentro_de(t.processo(), inicio, prazo_de_um_segundo()));
        int estado = t.termina();
        EXPECT_TRUE(saiu_com(estado, 1)) << estado;
        EXPECT_EQ(t.ecra(), k.avisos_noutro_terminal ? "" : mensagem);
        EXPECT_EQ(outro.ecra(), k.avisos_noutro_terminal ? mensagem : "");
        if (k.saida_em_ficheiro) {
            EXPECT_EQ(le_ficheiro(ficheiro_saida), do_programa(entrada, false).saida);
        }
        EXPECT_TRUE(nenhum_processo_fica());
    }
}

// Standard output a terminal left non-blocking that nobody reads, and the launcher's wait
// for it fails: the terminal is as one that refuses writes. Its pipe is closed, the
// program's next write fails, and the program ends as on that terminal itself, with its
// message on standard error (a file here) and status 1; the launcher ends so within a
// second, the terminal still unread, which shows the beginning of the output.
TEST(lancador, espera_do_terminal_que_falha_termina_com_erro)
{
    adota_orfaos();
    pasta_temporaria pasta;
    ASSERT_TRUE(pasta.criada());
    const std::string ficheiro_entrada = pasta.ficheiro("entrada");
    const std::string ficheiro_avisos = pasta.ficheiro("avisos");
    const std::string entrada = calculos_de_mil_listas(5);
    std::ofstream(ficheiro_entrada, std::ios::binary) << entrada;
    arranque a{.comando = {lancador}, .eco = false, .local = "C.UTF-8", .avisos = ficheiro_avisos,
               .sem_bloqueio = true};
    a.prepara = [&] {
        return falha_a_espera("escrever:1") && redirige(STDIN_FILENO, ficheiro_entrada.c_str(), O_RDONLY);
    };
    auto inicio = std::chrono::steady_clock::now();
    terminal t(a);
    ASSERT_TRUE(t.iniciou());
    ASSERT_TRUE(acaba_dentro_de(t.processo(), inicio, prazo_de_um_segundo()));
    int estado = t.termina();
    EXPECT_TRUE(saiu_com(estado, 1)) << estado;
    EXPECT_EQ(le_ficheiro(ficheiro_avisos), MANDATOS_ERRO_DE_ESCRITA);
    EXPECT_TRUE(comeca_e_fica_aquem(t.ecra(), no_ecra(utf8_por_iconv(do_programa(entrada, false).saida))))
        << "the screen has " << t.ecra().size() << " bytes";
    EXPECT_TRUE(nenhum_processo_fica());
}

// Standard error on a terminal of its own, left non-blocking, that nobody reads, and the
// launcher's wait for it fails: that terminal has refused a write, and the program takes no
// notice, as of a warning it could not write there. Every warning after it is read and
// dropped, never written to that terminal again (the launcher would wait on it for good);
// standard output gets the whole dialogue, and the status is the program's.
TEST(lancador, avisos_depois_de_uma_escrita_recusada)
{
    adota_orfaos();
    pasta_temporaria pasta;
    ASSERT_TRUE(pasta.criada());
    const std::string ficheiro_entrada = pasta.ficheiro("entrada");
    const std::string entrada = valores_recusados(3000);
    std::ofstream(ficheiro_entrada, std::ios::binary) << entrada;
    const saidas programa = do_programa(entrada, false);
    outro_terminal outro;
    arranque a{.comando = {lancador}, .eco = false, .local = "C.UTF-8"};
    a.prepara = [&] {
        return falha_a_espera("escrever:1") && redirige(STDIN_FILENO, ficheiro_entrada.c_str(), O_RDONLY) &&
               outro.para_os_avisos() && avisos_sem_bloqueio();
    };
    terminal t(a);
    ASSERT_TRUE(t.iniciou());
    outro.larga();
    int estado = t.termina();
    EXPECT_TRUE(saiu_com(estado, 0)) << estado;
    EXPECT_TRUE(t.ecra() == no_ecra(utf8_por_iconv(programa.saida)))
        << "the screen has " << t.ecra().size() << " bytes, or others";
    const std::string no_outro = outro.ecra();
    EXPECT_FALSE(no_outro.empty());
    EXPECT_TRUE(comeca_e_fica_aquem(no_outro, no_ecra(utf8_por_iconv(programa.avisos))))
        << "the other terminal has " << no_outro.size() << " bytes";
    EXPECT_TRUE(nenhum_processo_fica());
}

// Standard output's terminal refuses a write once the program has written its whole output
// into the pipe and ended with status 0 (the launcher held stopped meanwhile, the terminal
// then closed under a launcher that ignores the hang-up): what the terminal never got is
// lost, as on that terminal itself, where the program would have said so and ended with
// status 1. The launcher says so on standard error (a file here), and ends with status 1.
TEST(lancador, terminal_que_recusa_depois_do_fim_do_programa)
{
    adota_orfaos();
    pasta_temporaria pasta;
    ASSERT_TRUE(pasta.criada());
    const std::string ficheiro_avisos = pasta.ficheiro("avisos");
    arranque a{.comando = {lancador}, .local = "C.UTF-8", .avisos = ficheiro_avisos};
    a.prepara = [] { return std::signal(SIGHUP, SIG_IGN) != SIG_ERR; };
    terminal t(a);
    ASSERT_TRUE(t.iniciou());
    ASSERT_TRUE(t.espera(pergunta)) << t.ecra();
    pid_t l = t.processo();
    pid_t programa = filho_unico(l);
    ASSERT_GT(programa, 0);
    t.sinaliza(l, SIGSTOP);
    ASSERT_TRUE(chega_ao_estado(l, 'T'));
    t.escreve("5 100 80 30 0 1\n");
    ASSERT_TRUE(chega_ao_estado(programa, 'Z'));
    t.fecha();
    t.sinaliza(l, SIGCONT);
    int estado = t.termina();
    EXPECT_TRUE(saiu_com(estado, 1)) << estado;
    EXPECT_EQ(le_ficheiro(ficheiro_avisos), em_cp850("mandatos: não foi possível escrever na saída padrão\n"));
    EXPECT_TRUE(nenhum_processo_fica());
}

// A terminal that refuses one write and takes the next, where the program writes to it
// itself: run on its own, or started by the command in a locale that is not UTF-8, which
// gives the program its place. The terminal refuses the report's first line: the program
// writes nothing more to standard output, not the rest of the report nor what it has
// gathered for its next line, names the failure on standard error (the same terminal,
// which takes it) and ends with status 1.
TEST(lancador, terminal_que_recusa_uma_escrita_e_aceita_a_seguinte)
{
    if (sob_valgrind())
        GTEST_SKIP() << "valgrind does not carry out the seccomp system call, which refuses the write";
    if (!escrita_recusada::possivel())
        GTEST_SKIP() << "this system gives no seccomp filter that hands writes over";
    const std::string respostas = "5 100 80 30 0 1\n";
    const std::string saida = do_programa(respostas, false).saida;
    const std::string recusada = "Lista A --> 3\n";
    const std::size_t onde = saida.find(recusada);
    ASSERT_NE(onde, std::string::npos) << saida;
    // The screen: all that came before the refused line, then the message.
    const std::string esperado = no_ecra(saida.substr(0, onde) + MANDATOS_ERRO_DE_ESCRITA);

    const struct {
        const char* nome;
        std::string comando;
        bool lang_c;
    } casos[] = {{"the program itself", MANDATOS_PROGRAMA_CONSTRUIDO, false},
                 {"the command under LANG=C", lancador, true}};
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nome);
        escrita_recusada recusa(recusada);
        arranque a{.comando = {k.comando}, .eco = false};
        a.prepara = [&] { return (!k.lang_c || so_lang("C")) && recusa.no_comando(); };
        terminal t(a);
        ASSERT_TRUE(t.iniciou());
        ASSERT_TRUE(recusa.atende());
        t.escreve(respostas);
        int estado = t.termina();
        EXPECT_TRUE(saiu_com(estado, 1)) << estado;
        EXPECT_EQ(t.ecra(), esperado);
        EXPECT_TRUE(recusa.recusou());
        EXPECT_EQ(recusa.escritas_depois(), 0);
    }
}

// Under a shell with job control: Ctrl-Z stops the run, `fg` takes it up where it was,
// and the shell sees the program's exit status.
TEST(lancador, ctrl_z_e_fg_retomam_o_dialogo)
{
    // A process under valgrind does not stop on the terminal's stop signal.
    if (sob_valgrind())
        GTEST_SKIP() << "job control does not stop a process under valgrind";
    adota_orfaos();
    terminal t({.comando = {"/bin/bash", "--norc", "--noprofile", "--noediting", "-i"}, .local = "C.UTF-8"});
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
