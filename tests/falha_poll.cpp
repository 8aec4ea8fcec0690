// Makes one wait of a process fail, for the tests of the launcher's waits: preloaded
// (LD_PRELOAD) with MANDATOS_FALHA_POLL=KIND:N:PROGRAM, in the process that runs PROGRAM
// (a real path) the Nth call of poll that waits to read (KIND "ler": its first descriptor
// asked for POLLIN) or to write ("escrever": POLLOUT) fails with ENOMEM, as when the system
// has no memory left for it; every other call is the C library's. That process takes the
// library and its variable out of the environment at load, so that what it starts (the
// program, for the launcher) runs without them; any other process it is loaded into (under
// valgrind, valgrind's own launcher first) leaves them as they are.
//
// Both entries are taken over: poll, and __poll_chk, which a program built with
// _FORTIFY_SOURCE calls where it knows the size of the descriptors' array.
#include <dlfcn.h>
#include <limits.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

// The events of the calls counted, 0 when none fails; the number of the call that fails.
short eventos_contados = 0;
long chamada_que_falha = 0;
long chamadas = 0;

__attribute__((constructor)) void le_o_pedido()
{
    const char* pedido = std::getenv("MANDATOS_FALHA_POLL");
    if (pedido == nullptr)
        return;
    short eventos = 0;
    const char* resto = nullptr;
    if (std::strncmp(pedido, "ler:", 4) == 0) {
        eventos = POLLIN;
        resto = pedido + 4;
    } else if (std::strncmp(pedido, "escrever:", 9) == 0) {
        eventos = POLLOUT;
        resto = pedido + 9;
    } else {
        return;
    }
    char* programa = nullptr;
    long numero = std::strtol(resto, &programa, 10);
    char proprio[PATH_MAX] = {};
    if (*programa != ':' || readlink("/proc/self/exe", proprio, sizeof proprio - 1) < 0 ||
        std::strcmp(proprio, programa + 1) != 0)
        return;
    eventos_contados = eventos;
    chamada_que_falha = numero;
    unsetenv("MANDATOS_FALHA_POLL");
    unsetenv("LD_PRELOAD");
}

// Whether this call is the one to fail.
bool falha(const pollfd* descritores, nfds_t n)
{
    if (eventos_contados == 0 || n == 0 || (descritores[0].events & eventos_contados) == 0)
        return false;
    return ++chamadas == chamada_que_falha;
}

} // namespace

extern "C" {

int poll(pollfd* descritores, nfds_t n, int espera)
{
    static const auto da_biblioteca = reinterpret_cast<int (*)(pollfd*, nfds_t, int)>(dlsym(RTLD_NEXT, "poll"));
    if (falha(descritores, n)) {
        errno = ENOMEM;
        return -1;
    }
    return da_biblioteca(descritores, n, espera);
}

int __poll_chk(pollfd* descritores, nfds_t n, int espera, std::size_t tamanho)
{
    static const auto da_biblioteca =
        reinterpret_cast<int (*)(pollfd*, nfds_t, int, std::size_t)>(dlsym(RTLD_NEXT, "__poll_chk"));
    if (falha(descritores, n)) {
        errno = ENOMEM;
        return -1;
    }
    return da_biblioteca(descritores, n, espera, tamanho);
}

} // extern "C"
