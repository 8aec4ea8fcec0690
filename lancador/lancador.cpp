// The command `mandatos`: starts the program, and on a UTF-8 terminal shows its letters right.
//
// The program writes its six accented letters as bytes of code page 850, the console's it
// was made for, which a UTF-8 terminal cannot show. So when standard input and standard
// output are both terminals and the locale's character set is UTF-8, the launcher starts
// the program with its standard output going into a pipe, and writes what comes out of the
// pipe to the terminal as UTF-8, as soon as it comes: a prompt shows before the program
// waits for its answer. Standard error goes into the same pipe when it is the same
// terminal, so that a warning keeps its place among the lines; anywhere else it gets the
// program's bytes. The program still reads the terminal itself: what the operator types
// ahead is kept, and the terminal echoes it as ever. In every other case (a pipe, a file,
// another character set) the launcher replaces itself with the program, so that scripts
// get exactly the program's bytes.
//
// While the program runs, a hang-up, an interrupt, a quit or a termination sent to the
// launcher is passed on to the program; the launcher reads the pipe to its end and then
// ends as the program did, with its exit status or by the same signal, so that the shell
// sees what it would have seen of the program itself. A stop from the terminal (Ctrl-Z)
// stops both, and `fg` continues both.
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

#ifndef MANDATOS_PROGRAMA
#error "MANDATOS_PROGRAMA: the program's path relative to the launcher's directory"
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

// Whether the program's output is to be converted: both ends of the dialogue are
// terminals, and the locale that the environment names uses UTF-8.
bool terminal_utf8()
{
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO))
        return false;
    if (std::setlocale(LC_CTYPE, "") == nullptr)
        return false;
    return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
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

// A message of the launcher's own, in code page 850 as the program's are, on standard
// error: converted when the terminal shows UTF-8.
void avisa(const char* cp850, const char* caminho, bool converte)
{
    char linha[3 * (PATH_MAX + 128)];
    char cru[PATH_MAX + 128];
    std::size_t n = 0;
    const char* partes[] = {cp850, caminho, "\n"};
    for (const char* parte : partes) {
        std::size_t k = std::strlen(parte);
        if (k > sizeof cru - n)
            k = sizeof cru - n;
        std::memcpy(cru + n, parte, k);
        n += k;
    }
    if (converte && isatty(STDERR_FILENO)) {
        n = cp850_para_utf8(reinterpret_cast<const unsigned char*>(cru), n, linha);
        escreve_tudo(STDERR_FILENO, linha, n);
    } else {
        escreve_tudo(STDERR_FILENO, cru, n);
    }
}

constexpr const char* sem_programa = "mandatos: n\xC6o foi poss\xA1vel iniciar o programa ";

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

// Whether standard error is the terminal of standard output, where a warning must keep its
// place among the lines.
bool avisos_no_mesmo_terminal()
{
    struct stat saida {};
    struct stat avisos {};
    return isatty(STDERR_FILENO) && fstat(STDOUT_FILENO, &saida) == 0 &&
           fstat(STDERR_FILENO, &avisos) == 0 && saida.st_rdev == avisos.st_rdev;
}

// Copies the pipe to the terminal, converted, until the program closes it. When the
// terminal refuses a byte the pipe is closed, so that the program's next write fails as
// it would have failed on the terminal itself.
void passa_saida(int tubo)
{
    char bloco[4096];
    char convertido[sizeof bloco * utf8_por_byte];
    for (;;) {
        ssize_t lidos = read(tubo, bloco, sizeof bloco);
        if (lidos < 0 && errno == EINTR)
            continue;
        if (lidos <= 0)
            break;
        std::size_t n = cp850_para_utf8(reinterpret_cast<const unsigned char*>(bloco),
                                        static_cast<std::size_t>(lidos), convertido);
        if (!escreve_tudo(STDOUT_FILENO, convertido, n))
            break;
    }
    close(tubo);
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

// Runs the program with its output converted for the terminal; gives the exit status.
int corre_convertido(const char* programa, char** argv)
{
    int tubo[2];
    if (pipe2(tubo, O_CLOEXEC) != 0)
        return -1;
    bool avisos_juntos = avisos_no_mesmo_terminal();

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

    pid_t filho = fork();
    if (filho <= 0) {
        for (std::size_t i = 0; i < n_sinais; ++i)
            sigaction(sinais_passados[i], &anteriores[i], nullptr);
        sigaction(SIGCHLD, &fim_de_filho, nullptr);
        sigprocmask(SIG_SETMASK, &antes, nullptr);
    }
    if (filho == 0) {
        dup2(tubo[1], STDOUT_FILENO);
        if (avisos_juntos)
            dup2(tubo[1], STDERR_FILENO);
        execv(programa, argv);
        int erro = errno;
        avisa(sem_programa, programa, false);
        _exit(estado_sem_programa(erro));
    }
    if (filho < 0) {
        close(tubo[0]);
        close(tubo[1]);
        return -1;
    }
    programa_em_curso = filho;
    sigprocmask(SIG_SETMASK, &antes, nullptr);
    close(tubo[1]);

    passa_saida(tubo[0]);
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
    if (waitpid(filho, &estado, 0) != filho)
        return 1;
    return termina_como(estado);
}

} // namespace

int main(int argc, char** argv)
{
    static char programa[PATH_MAX];
    bool converte = terminal_utf8();
    int erro = caminho_do_programa(programa);
    if (erro != 0) {
        avisa(sem_programa, MANDATOS_PROGRAMA, converte);
        return estado_sem_programa(erro);
    }
    // Started with no argument at all, not even its name: the program gets its name alone.
    char* so_o_nome[] = {programa, nullptr};
    if (argc < 1)
        argv = so_o_nome;
    argv[0] = programa;
    if (converte) {
        int estado = corre_convertido(programa, argv);
        if (estado >= 0)
            return estado;
        // No pipe or no process to be had: the program runs as it is, unconverted.
    }
    execv(programa, argv);
    erro = errno;
    avisa(sem_programa, programa, converte);
    return estado_sem_programa(erro);
}
