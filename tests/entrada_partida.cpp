// Runs a command whose standard input comes in two writes, as from a terminal or a program
// that writes it in two pieces: entrada_partida N FILE COMMAND [ARGS...] writes the first N
// bytes of FILE into a pipe, waits until the command has taken every one of them, then
// writes the rest and closes the pipe. The command's first read of the pipe so gets exactly
// the first N bytes, and its next read the rest. Ends as the command ended (status 119 when
// this program's own set-up fails, 120 when the command does not take the first piece
// within a minute).
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// Writes all n bytes to fd; false when the pipe refuses them (the command has ended).
bool escreve_tudo(int fd, const char* bytes, std::size_t n)
{
    while (n > 0) {
        ssize_t escritos = write(fd, bytes, n);
        if (escritos < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes += escritos;
        n -= static_cast<std::size_t>(escritos);
    }
    return true;
}

// Ends as the command's wait status says it ended.
[[noreturn]] void termina_como(int estado)
{
    if (WIFSIGNALED(estado)) {
        std::signal(WTERMSIG(estado), SIG_DFL);
        raise(WTERMSIG(estado));
    }
    std::exit(WIFEXITED(estado) ? WEXITSTATUS(estado) : 1);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: entrada_partida N FILE COMMAND [ARGS...]\n");
        return 119;
    }
    std::ifstream ficheiro(argv[2], std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(ficheiro)), std::istreambuf_iterator<char>());
    std::size_t corte = std::strtoul(argv[1], nullptr, 10);
    if (!ficheiro || corte > bytes.size())
        return 119;
    // The command may end before it reads all: its pipe then refuses the rest.
    std::signal(SIGPIPE, SIG_IGN);
    int tubo[2];
    if (pipe2(tubo, O_CLOEXEC) != 0)
        return 119;
    pid_t filho = fork();
    if (filho < 0)
        return 119;
    if (filho == 0) {
        std::signal(SIGPIPE, SIG_DFL);
        dup2(tubo[0], STDIN_FILENO);
        execvp(argv[3], argv + 3);
        std::perror(argv[3]);
        _exit(127);
    }
    close(tubo[0]);
    int estado = 0;
    bool terminou = false;
    if (escreve_tudo(tubo[1], bytes.data(), corte)) {
        // The pipe is empty once the command's read has taken the first piece: FIONREAD
        // counts the bytes in a pipe from either end.
        bool tomado = false;
        for (int vez = 0; vez < 60000 && !tomado && !terminou; ++vez) {
            int falta = 0;
            if (ioctl(tubo[1], FIONREAD, &falta) != 0)
                return 119;
            tomado = falta == 0;
            if (!tomado) {
                terminou = waitpid(filho, &estado, WNOHANG) == filho;
                usleep(1000);
            }
        }
        if (!tomado && !terminou) {
            kill(filho, SIGKILL);
            waitpid(filho, nullptr, 0);
            return 120;
        }
        if (tomado)
            escreve_tudo(tubo[1], bytes.data() + corte, bytes.size() - corte);
    }
    close(tubo[1]);
    while (!terminou && waitpid(filho, &estado, 0) < 0) {
        if (errno != EINTR)
            return 119;
    }
    termina_como(estado);
}
