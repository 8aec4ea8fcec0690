// The command `mandatos`: starts the program, and on a UTF-8 terminal shows its letters right.
//
// The program writes its six accented letters as bytes of code page 850, the console's it
// was made for, which a UTF-8 terminal cannot show. So when the locale's character set is
// UTF-8, the launcher starts the program with each of its outputs that is a terminal going
// into a pipe, and writes what comes out of the pipe to that terminal as UTF-8, as soon as
// it comes: a prompt shows before the program waits for its answer. Standard error goes
// into standard output's pipe when both are the same terminal, so that a warning keeps its
// place among the lines, and into a pipe of its own when it is another terminal. Whatever
// is not a terminal (a pipe, a file) gets the program's bytes, and standard input is the
// program's own, whatever it is: what the operator types ahead is kept, and the terminal
// echoes it as ever. When neither output is a terminal, or the character set is another,
// the launcher replaces itself with the program, so that scripts get exactly the
// program's bytes.
//
// While the program runs, a hang-up, an interrupt, a quit or a termination sent to the
// launcher is passed on to the program; the launcher reads the pipes to their end and then
// ends as the program did, with its exit status or by the same signal, so that the shell
// sees what it would have seen of the program itself. A stop from the terminal (Ctrl-Z)
// stops both, and `fg` continues both. Should the launcher become unable to wait on the
// pipes, so that what is in them is lost, it says so and ends with status 1 once the
// program has ended: a run whose output was lost never ends as a success. So too when
// standard output's terminal refuses what the program wrote before it ended with status 0.
//
// The program lives where it is installed beside the launcher, at MANDATOS_PROGRAMA
// relative to the launcher's own directory (in the build tree as where it is installed).
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <clocale>
#include <csignal>
#include <cstring>

#include "cp850.h"
#include "texto.h"

#ifndef MANDATOS_PROGRAMA
#error "MANDATOS_PROGRAMA: the program's path relative to the launcher's directory"
#endif
#ifndef MANDATOS_VERSAO
#error "MANDATOS_VERSAO: the version, as the build gives it"
#endif

namespace {

// The signals passed on to the program while it runs.
constexpr int sinais_passados[] = {SIGHUP, SIGINT, SIGQUIT, SIGTERM};

// The program's process, once started; read by the handler of the passed signals.
volatile sig_atomic_t programa_em_curso = 0;

void passa_sinal(int sinal)
{
    if (programa_em_curso > 0)
        kill(static_cast<pid_t>(programa_em_curso), sinal);
}

// Which of the program's outputs are converted: those that are terminals, when the locale
// that the environment names uses UTF-8.
struct conversao {
    bool saida = false;
    bool avisos = false;
    // Standard error is standard output's terminal: it goes into the same pipe.
    bool juntos = false;
};

conversao a_converter()
{
    conversao c;
    if (std::setlocale(LC_CTYPE, "") == nullptr || std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0)
        return c;
    c.saida = isatty(STDOUT_FILENO);
    c.avisos = isatty(STDERR_FILENO);
    struct stat saida {};
    struct stat avisos {};
    c.juntos = c.saida && c.avisos && fstat(STDOUT_FILENO, &saida) == 0 &&
               fstat(STDERR_FILENO, &avisos) == 0 && saida.st_rdev == avisos.st_rdev;
    return c;
}

// Writes all n bytes to fd; false when the descriptor refuses them.
bool escreve_tudo(int fd, const char* bytes, std::size_t n)
{
    while (n > 0) {
        ssize_t escritos = write(fd, bytes, n);
        if (escritos < 0) {
            if (errno == EINTR)
                continue;
            // A terminal left non-blocking by another program: wait until it takes more.
            if (errno == EAGAIN || errno == EWOULDBLOCK) {
                pollfd espera{fd, POLLOUT, 0};
                if (poll(&espera, 1, -1) >= 0 || errno == EINTR)
                    continue;
            }
            return false;
        }
        bytes += escritos;
        n -= static_cast<std::size_t>(escritos);
    }
    return true;
}

// Writes n bytes of code page 850 to fd, converted to UTF-8 when `converte`; false when the
// descriptor refuses them. The one path by which the launcher converts: its own messages
// and answers, and the program's output on its way to a terminal.
bool escreve(int fd, const char* cp850, std::size_t n, bool converte)
{
    if (!converte)
        return escreve_tudo(fd, cp850, n);
    constexpr std::size_t bloco = 1024;
    char convertido[bloco * utf8_por_byte];
    while (n > 0) {
        std::size_t k = n < bloco ? n : bloco;
        std::size_t m = cp850_para_utf8(reinterpret_cast<const unsigned char*>(cp850), k, convertido);
        if (!escreve_tudo(fd, convertido, m))
            return false;
        cp850 += k;
        n -= k;
    }
    return true;
}

// A message of the launcher's own, in code page 850 as the program's are, on standard
// error, in one write unless the path is very long: converted when standard error is a
// terminal that shows UTF-8.
void avisa(const char* cp850, const char* caminho, bool converte)
{
    char linha[PATH_MAX + 128];
    std::size_t n = 0;
    const char* partes[] = {cp850, caminho, "\n"};
    for (const char* parte : partes) {
        std::size_t k = std::strlen(parte);
        if (k > sizeof linha - n)
            k = sizeof linha - n;
        std::memcpy(linha + n, parte, k);
        n += k;
    }
    escreve(STDERR_FILENO, linha, n, converte);
}

// The launcher's own messages and answers, written as the program's texts are (texto.h):
// whole, as the user reads them, and in code page 850 like the program's.
constexpr texto sem_programa = u8"mandatos: não foi possível iniciar o programa ";
constexpr texto sem_saida = u8"mandatos: não foi possível escrever na saída padrão";
constexpr texto sem_espera = u8"mandatos: não foi possível ler a saída do programa";
static_assert(sem_programa.tamanho() < texto::capacidade && sem_saida.tamanho() < texto::capacidade &&
                  sem_espera.tamanho() < texto::capacidade,
              "the messages end with a zero byte");

// The answer to --help, a line per text.
constexpr texto linhas_da_ajuda[] = {
    u8"Utilização: mandatos [--help | --version]",
    u8"Calcula quantos mandatos cabem a cada lista numa eleição, pelo método d'Hondt.",
    u8"Faz as perguntas no terminal: o número de mandatos a eleger e os votos de cada",
    u8"lista, um de cada vez, terminando com 0; no fim, 0 recomeça e 1 sai.",
    u8"",
    u8"  --help     mostra esta ajuda e sai",
    u8"  --version  mostra a versão e sai",
    u8"",
    u8"Manual: man mandatos",
};
constexpr char texto_da_versao[] = "mandatos " MANDATOS_VERSAO "\n";

// What the command line asks of the launcher itself: the first --help or --version on it.
// Anything else on it is the program's, which ignores it.
enum class pedido { programa, ajuda, versao };

pedido pedido_de(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0)
            return pedido::ajuda;
        if (std::strcmp(argv[i], "--version") == 0)
            return pedido::versao;
    }
    return pedido::programa;
}

// Writes the answer to --help or --version on standard output, converted as the program's
// output would be; gives the exit status, 1 with a message when the output refuses it.
int responde(const char* texto, std::size_t n, const conversao& c)
{
    if (escreve(STDOUT_FILENO, texto, n, c.saida))
        return 0;
    avisa(sem_saida.bytes(), "", c.avisos);
    return 1;
}

// The answer to --help: its lines, each ended, in one write.
int responde_ajuda(const conversao& c)
{
    char ajuda[sizeof linhas_da_ajuda / sizeof *linhas_da_ajuda * (texto::capacidade + 1)];
    std::size_t n = 0;
    for (const texto& linha : linhas_da_ajuda) {
        std::memcpy(ajuda + n, linha.bytes(), linha.tamanho());
        n += linha.tamanho();
        ajuda[n++] = '\n';
    }
    return responde(ajuda, n, c);
}

// The shell's status for a program that could not be run: 127 when it is not there.
int estado_sem_programa(int erro) { return erro == ENOENT ? 127 : 126; }

// The program's path: the launcher's own directory, then MANDATOS_PROGRAMA. Gives 0, or
// the error that kept it from being known: the launcher's own path cannot be read (no
// /proc), or the program's path would be longer than a path can be.
int caminho_do_programa(char (&caminho)[PATH_MAX])
{
    ssize_t n = readlink("/proc/self/exe", caminho, sizeof caminho - 1);
    if (n < 0)
        return errno;
    caminho[n] = '\0';
    char* barra = std::strrchr(caminho, '/');
    if (barra == nullptr)
        return ENOENT;
    std::size_t base = static_cast<std::size_t>(barra - caminho) + 1;
    if (base + sizeof MANDATOS_PROGRAMA > sizeof caminho)
        return ENAMETOOLONG;
    std::memcpy(caminho + base, MANDATOS_PROGRAMA, sizeof MANDATOS_PROGRAMA);
    return 0;
}

// One of the program's outputs on its way to a terminal: the pipe's end that the launcher
// reads, -1 once it is closed, and the terminal.
struct copia {
    int tubo;
    int terminal;
    // The pipe carries standard error alone, whose refused writes the program lets be.
    bool so_avisos;
    // The terminal has refused a write: what comes is read and dropped, or, for standard
    // output, the pipe is closed.
    bool recusada = false;
};

// Copies each pipe to its terminal, converted, as soon as bytes come, until the program
// has closed them all. A terminal that refuses a write (a terminal hung up answers EIO)
// leaves the program as it would have left it on the terminal itself. When it is standard
// output's, its pipe is closed, so that the program's next write fails and the program
// ends as it ends after a refused write, with its message on standard error where that
// can still be seen and status 1; the program meets no SIGPIPE there (corre_convertido),
// and should it have written all it had before, the launcher gives the message and the
// status in its place.
// When it is standard error's own terminal, the pipe is read on and what comes is
// dropped: the program takes no notice of a warning it could not write.
// Gives false when the pipes could not be waited on, and what was in them is lost.
bool passa_saidas(copia (&copias)[2])
{
    char bloco[4096];
    for (;;) {
        pollfd espera[2];
        copia* de[2];
        nfds_t n = 0;
        for (copia& c : copias) {
            if (c.tubo >= 0) {
                espera[n] = {c.tubo, POLLIN, 0};
                de[n++] = &c;
            }
        }
        if (n == 0)
            return true;
        if (poll(espera, n, -1) < 0) {
            if (errno == EINTR)
                continue;
            // Nothing can be waited on (no memory left, no descriptor allowed): the
            // program's next write fails.
            for (nfds_t i = 0; i < n; ++i) {
                close(de[i]->tubo);
                de[i]->tubo = -1;
            }
            return false;
        }
        for (nfds_t i = 0; i < n; ++i) {
            if (espera[i].revents == 0)
                continue;
            copia& c = *de[i];
            // Whatever count of bytes a read gives is converted at once: each byte of code
            // page 850 is a whole character, so a read that stops anywhere (after one byte,
            // as the line end that closes a prompt at the end of the input) splits none.
            ssize_t lidos = read(c.tubo, bloco, sizeof bloco);
            if (lidos < 0 && errno == EINTR)
                continue;
            if (lidos > 0) {
                if (c.recusada)
                    continue;
                if (escreve(c.terminal, bloco, static_cast<std::size_t>(lidos), true))
                    continue;
                c.recusada = true;
                if (c.so_avisos)
                    continue;
            }
            close(c.tubo);
            c.tubo = -1;
        }
    }
}

// Whether fd is a pipe or a socket, where a reader gone ends a writer by SIGPIPE.
bool tubo_ou_socket(int fd)
{
    struct stat s {};
    return fstat(fd, &s) == 0 && (S_ISFIFO(s.st_mode) || S_ISSOCK(s.st_mode));
}

// Ends the launcher as the program ended: with its exit status, or by the signal that
// ended it. A signal that would leave a core leaves none of the launcher's.
int termina_como(int estado)
{
    if (WIFEXITED(estado))
        return WEXITSTATUS(estado);
    if (!WIFSIGNALED(estado))
        return 1;
    int sinal = WTERMSIG(estado);
    rlimit sem_core{0, 0};
    setrlimit(RLIMIT_CORE, &sem_core);
    std::signal(sinal, SIG_DFL);
    sigset_t so_este;
    sigemptyset(&so_este);
    sigaddset(&so_este, sinal);
    sigprocmask(SIG_UNBLOCK, &so_este, nullptr);
    raise(sinal);
    return 128 + sinal;
}

void fecha(int fd)
{
    if (fd >= 0)
        close(fd);
}

// Runs the program with the outputs of `c` converted for their terminals; gives the exit
// status (1 when the program's output could not all be passed on), or -1 when no pipe or
// no process is to be had.
int corre_convertido(const char* programa, char** argv, const conversao& c)
{
    // Standard output's pipe, and standard error's own.
    int saida[2] = {-1, -1};
    int avisos[2] = {-1, -1};
    if ((c.saida && pipe2(saida, O_CLOEXEC) != 0) ||
        (c.avisos && !c.juntos && pipe2(avisos, O_CLOEXEC) != 0)) {
        fecha(saida[0]);
        fecha(saida[1]);
        return -1;
    }

    // The handlers are in place, and the signals held, before the program exists, so that
    // none is lost between its start and its number being known. The end of a child is
    // let be (a parent that ignored it would have the program's status thrown away) until
    // the program has it back as it was given.
    sigset_t passados;
    sigset_t antes;
    sigemptyset(&passados);
    for (int sinal : sinais_passados)
        sigaddset(&passados, sinal);
    sigprocmask(SIG_BLOCK, &passados, &antes);
    struct sigaction acao {};
    acao.sa_handler = passa_sinal;
    acao.sa_mask = passados;
    acao.sa_flags = SA_RESTART;
    constexpr std::size_t n_sinais = sizeof sinais_passados / sizeof *sinais_passados;
    struct sigaction anteriores[n_sinais];
    for (std::size_t i = 0; i < n_sinais; ++i)
        sigaction(sinais_passados[i], &acao, &anteriores[i]);
    struct sigaction por_omissao {};
    por_omissao.sa_handler = SIG_DFL;
    struct sigaction fim_de_filho {};
    sigaction(SIGCHLD, &por_omissao, &fim_de_filho);

    // A pipe of the launcher's that the program writes to is closed only when its terminal
    // refuses a write, which on the terminal itself is a failed write, not a signal: so
    // the program gets SIGPIPE ignored, unless it also writes to a pipe or socket of its
    // caller's, whose reader gone must end it as it would end the program itself. (Then a
    // refused terminal ends it by SIGPIPE too.)
    bool sem_sigpipe = (c.saida || !tubo_ou_socket(STDOUT_FILENO)) &&
                       (c.avisos || !tubo_ou_socket(STDERR_FILENO));
    pid_t filho = fork();
    if (filho <= 0) {
        for (std::size_t i = 0; i < n_sinais; ++i)
            sigaction(sinais_passados[i], &anteriores[i], nullptr);
        sigaction(SIGCHLD, &fim_de_filho, nullptr);
        sigprocmask(SIG_SETMASK, &antes, nullptr);
    }
    if (filho == 0) {
        if (c.saida)
            dup2(saida[1], STDOUT_FILENO);
        if (c.juntos)
            dup2(saida[1], STDERR_FILENO);
        else if (c.avisos)
            dup2(avisos[1], STDERR_FILENO);
        if (sem_sigpipe)
            std::signal(SIGPIPE, SIG_IGN);
        execv(programa, argv);
        // Written into the pipe, when there is one: the launcher converts it there.
        int erro = errno;
        avisa(sem_programa.bytes(), programa, false);
        _exit(estado_sem_programa(erro));
    }
    fecha(saida[1]);
    fecha(avisos[1]);
    if (filho < 0) {
        fecha(saida[0]);
        fecha(avisos[0]);
        return -1;
    }
    programa_em_curso = filho;
    sigprocmask(SIG_SETMASK, &antes, nullptr);

    copia copias[2] = {{saida[0], STDOUT_FILENO, false}, {avisos[0], STDERR_FILENO, true}};
    // Output lost is a failure, whatever the program's end: the launcher says so at once,
    // and ends with status 1 once the program has ended.
    bool tudo_passado = passa_saidas(copias);
    if (!tudo_passado)
        avisa(sem_espera.bytes(), "", c.avisos);
    // The program's end is waited for without taking its status, so that its number stays
    // its own: a signal that comes meanwhile is passed to it, or to what is left of it,
    // never to another process that took the number up. Only with the signals held, and
    // the handler told that there is no program any more, is the status taken.
    siginfo_t fim{};
    while (waitid(P_PID, static_cast<id_t>(filho), &fim, WEXITED | WNOWAIT) != 0 && errno == EINTR) {
    }
    sigprocmask(SIG_BLOCK, &passados, nullptr);
    programa_em_curso = 0;
    int estado = 0;
    if (waitpid(filho, &estado, 0) != filho || !tudo_passado)
        return 1;
    // Standard output's terminal refused what the program had already written, all of it,
    // before the program ended well: on that terminal itself the write would have failed.
    if (copias[0].recusada && WIFEXITED(estado) && WEXITSTATUS(estado) == 0) {
        avisa(sem_saida.bytes(), "", c.avisos);
        return 1;
    }
    return termina_como(estado);
}

} // namespace

int main(int argc, char** argv)
{
    static char programa[PATH_MAX];
    conversao converte = a_converter();
    switch (pedido_de(argc, argv)) {
    case pedido::ajuda:
        return responde_ajuda(converte);
    case pedido::versao:
        return responde(texto_da_versao, sizeof texto_da_versao - 1, converte);
    case pedido::programa:
        break;
    }
    int erro = caminho_do_programa(programa);
    if (erro != 0) {
        avisa(sem_programa.bytes(), MANDATOS_PROGRAMA, converte.avisos);
        return estado_sem_programa(erro);
    }
    // Started with no argument at all, not even its name: the program gets its name alone.
    char* so_o_nome[] = {programa, nullptr};
    if (argc < 1)
        argv = so_o_nome;
    argv[0] = programa;
    if (converte.saida || converte.avisos) {
        int estado = corre_convertido(programa, argv, converte);
        if (estado >= 0)
            return estado;
        // No pipe or no process to be had: the program runs as it is, unconverted.
    }
    execv(programa, argv);
    erro = errno;
    avisa(sem_programa.bytes(), programa, converte.avisos);
    return estado_sem_programa(erro);
}
