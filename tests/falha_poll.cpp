// Makes one wait of a process fail, for the tests of the launcher's waits: preloaded into it
// (LD_PRELOAD) with MANDATOS_FALHA_POLL=KIND:N, the Nth call of poll that waits to read
// (KIND "ler": its first descriptor asked for POLLIN) or to write ("escrever": POLLOUT)
// fails with ENOMEM, as when the system has no memory left for it; every other call is the
// C library's. At load it takes itself and its variable out of the environment, so that
// what the process starts (the program, for the launcher) runs without it.
//
// Both entries are taken over: poll, and __poll_chk, which a program built with
// _FORTIFY_SOURCE calls where it knows the size of the descriptors' array.
#include <dlfcn.h>
#include <poll.h>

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
    if (const char* pedido = std::getenv("MANDATOS_FALHA_POLL")) {
        const char* numero = nullptr;
        if (std::strncmp(pedido, "ler:", 4) == 0) {
            eventos_contados = POLLIN;
            numero = pedido + 4;
        } else if (std::strncmp(pedido, "escrever:", 9) == 0) {
            eventos_contados = POLLOUT;
            numero = pedido + 9;
        }
        if (numero != nullptr)
            chamada_que_falha = std::strtol(numero, nullptr, 10);
    }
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
