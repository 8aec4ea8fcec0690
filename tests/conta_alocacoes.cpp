// Counts the heap allocations of a program: preloaded into it (LD_PRELOAD), it writes their
// number to the file named by CONTA_ALOCACOES when the program ends.
//
// Every allocating entry of the C library's malloc family passes through here on its way
// to the C library's own allocator (the __libc_ names, which need no lookup and so cannot
// recurse); C++'s operator new allocates through malloc, so it is counted too. Nothing here
// allocates, and the count is written with plain system calls.
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <fcntl.h>
#include <unistd.h>

extern "C" {
void* __libc_malloc(std::size_t tamanho);
void* __libc_calloc(std::size_t quantos, std::size_t tamanho);
void* __libc_realloc(void* p, std::size_t tamanho);
void* __libc_memalign(std::size_t alinhamento, std::size_t tamanho);
void* __libc_valloc(std::size_t tamanho);
void* __libc_pvalloc(std::size_t tamanho);
void __libc_free(void* p);
}

namespace {

std::uint64_t alocacoes = 0;

__attribute__((destructor)) void escreve_contagem()
{
    const char* nome = std::getenv("CONTA_ALOCACOES");
    if (nome == nullptr)
        return;
    char texto[32];
    std::size_t n = sizeof texto;
    texto[--n] = '\n';
    std::uint64_t v = alocacoes;
    do {
        texto[--n] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v != 0);
    int fd = open(nome, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        return;
    ssize_t escrito = write(fd, texto + n, sizeof texto - n);
    static_cast<void>(escrito);
    close(fd);
}

} // namespace

// Declared noexcept, as the C library declares them.
extern "C" {

void* malloc(std::size_t tamanho) noexcept
{
    ++alocacoes;
    return __libc_malloc(tamanho);
}

void* calloc(std::size_t quantos, std::size_t tamanho) noexcept
{
    ++alocacoes;
    return __libc_calloc(quantos, tamanho);
}

void* realloc(void* p, std::size_t tamanho) noexcept
{
    ++alocacoes;
    return __libc_realloc(p, tamanho);
}

void* reallocarray(void* p, std::size_t quantos, std::size_t tamanho) noexcept
{
    ++alocacoes;
    if (tamanho != 0 && quantos > SIZE_MAX / tamanho) {
        errno = ENOMEM;
        return nullptr;
    }
    return __libc_realloc(p, quantos * tamanho);
}

void* memalign(std::size_t alinhamento, std::size_t tamanho) noexcept
{
    ++alocacoes;
    return __libc_memalign(alinhamento, tamanho);
}

void* aligned_alloc(std::size_t alinhamento, std::size_t tamanho) noexcept
{
    ++alocacoes;
    return __libc_memalign(alinhamento, tamanho);
}

int posix_memalign(void** p, std::size_t alinhamento, std::size_t tamanho) noexcept
{
    ++alocacoes;
    if (alinhamento % sizeof(void*) != 0 || (alinhamento & (alinhamento - 1)) != 0)
        return EINVAL;
    void* q = __libc_memalign(alinhamento, tamanho);
    if (q == nullptr)
        return ENOMEM;
    *p = q;
    return 0;
}

void* valloc(std::size_t tamanho) noexcept
{
    ++alocacoes;
    return __libc_valloc(tamanho);
}

void* pvalloc(std::size_t tamanho) noexcept
{
    ++alocacoes;
    return __libc_pvalloc(tamanho);
}

void free(void* p) noexcept { __libc_free(p); }

} // extern "C"
