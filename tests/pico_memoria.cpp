// Peak memory of a command: pico_memoria FILE COMMAND [ARGS...] runs COMMAND, writes its peak
// resident memory in KiB to FILE and ends with COMMAND's exit status (128 + the signal's
// number when a signal ended it, 127 when it could not be started).
//
// The figure is the ru_maxrss that wait4 reports for the child: the largest resident set of
// the child and of the descendants it waited for. A command that replaces itself with
// another (env, setarch) is measured as the program it becomes.
#include <cerrno>
#include <cstdio>
#include <cstring>

#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: pico_memoria FILE COMMAND [ARGS...]\n");
        return 2;
    }
    pid_t filho = fork();
    if (filho < 0) {
        std::fprintf(stderr, "pico_memoria: fork: %s\n", std::strerror(errno));
        return 2;
    }
    if (filho == 0) {
        execvp(argv[2], argv + 2);
        std::fprintf(stderr, "pico_memoria: %s: %s\n", argv[2], std::strerror(errno));
        _exit(127);
    }

    int estado = 0;
    rusage uso{};
    while (wait4(filho, &estado, 0, &uso) < 0) {
        if (errno != EINTR) {
            std::fprintf(stderr, "pico_memoria: wait4: %s\n", std::strerror(errno));
            return 2;
        }
    }

    // On Linux ru_maxrss counts kibibytes.
    std::FILE* saida = std::fopen(argv[1], "w");
    if (saida == nullptr || std::fprintf(saida, "%ld\n", uso.ru_maxrss) < 0 ||
        std::fclose(saida) != 0) {
        std::fprintf(stderr, "pico_memoria: %s: %s\n", argv[1], std::strerror(errno));
        return 2;
    }
    if (WIFSIGNALED(estado))
        return 128 + WTERMSIG(estado);
    return WEXITSTATUS(estado);
}
