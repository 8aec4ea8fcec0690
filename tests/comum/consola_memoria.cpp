// The console bound to streams in memory.
#include "consola_memoria.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

#include <dlfcn.h>

#include "consola.h"

namespace {

// The console in memory whose input takes back one byte only, while it is bound.
consola_em_memoria* com_uma_devolucao = nullptr;

} // namespace

consola_em_memoria::consola_em_memoria(std::string entrada, avarias a)
    : entrada_texto_(std::move(entrada)), avarias_(a)
{
    entrada_ = fopencookie(this, "r", {le, nullptr, procura, nullptr});
    saida_ = fopencookie(this, "w", {nullptr, escreve_saida, nullptr, nullptr});
    avisos_ = fopencookie(this, "w", {nullptr, escreve_avisos, nullptr, nullptr});
    if (entrada_ == nullptr || saida_ == nullptr || avisos_ == nullptr) {
        std::perror("consola_em_memoria");
        std::abort();
    }
    std::setvbuf(entrada_, nullptr, _IONBF, 0);
    if (avarias_.uma_devolucao)
        com_uma_devolucao = this;
    liga_consola(entrada_, saida_, avisos_);
}

consola_em_memoria::~consola_em_memoria()
{
    if (com_uma_devolucao == this)
        com_uma_devolucao = nullptr;
    liga_consola(nullptr, nullptr, nullptr);
    std::fclose(entrada_);
    std::fclose(saida_);
    std::fclose(avisos_);
}

const std::string& consola_em_memoria::saida()
{
    descarrega_saida();
    return saida_texto_;
}

const std::string& consola_em_memoria::mostrado() const { return saida_texto_; }

const std::string& consola_em_memoria::avisos()
{
    std::fflush(avisos_);
    return avisos_texto_;
}

std::string consola_em_memoria::resto()
{
    std::string s;
    if (byte_retido() != EOF)
        s += static_cast<char>(byte_retido());
    for (int c = std::getc(entrada_); c != EOF; c = std::getc(entrada_))
        s += static_cast<char>(c);
    return s;
}

long consola_em_memoria::posicao() { return std::ftell(entrada_) - (byte_retido() != EOF); }

ssize_t consola_em_memoria::le(void* eu, char* destino, std::size_t n)
{
    auto& c = *static_cast<consola_em_memoria*>(eu);
    if (c.recusou_)
        c.leu_depois_da_recusa_ = true;
    if (c.lidos_ >= c.avarias_.lidos_ate_ao_erro) {
        c.falhou_a_ler_ = true;
        return -1;
    }
    std::size_t limite = std::min(c.entrada_texto_.size(), c.avarias_.lidos_ate_ao_erro);
    if (c.lidos_ >= limite)
        return 0;
    n = std::min(n, limite - c.lidos_);
    std::memcpy(destino, c.entrada_texto_.data() + c.lidos_, n);
    c.lidos_ += n;
    return static_cast<ssize_t>(n);
}

// The C library asks where the input stands to answer ftell, and may move back over bytes
// it took ahead.
int consola_em_memoria::procura(void* eu, off64_t* deslocamento, int origem)
{
    auto& c = *static_cast<consola_em_memoria*>(eu);
    off64_t base = origem == SEEK_SET ? 0
                   : origem == SEEK_CUR ? static_cast<off64_t>(c.lidos_)
                                        : static_cast<off64_t>(c.entrada_texto_.size());
    off64_t destino = base + *deslocamento;
    if (destino < 0 || destino > static_cast<off64_t>(c.entrada_texto_.size()))
        return -1;
    c.lidos_ = static_cast<std::size_t>(destino);
    *deslocamento = destino;
    return 0;
}

ssize_t consola_em_memoria::escreve_saida(void* eu, const char* origem, std::size_t n)
{
    auto& c = *static_cast<consola_em_memoria*>(eu);
    // What the output took never passes its limit.
    if (n > c.avarias_.escritos_ate_a_recusa - c.saida_texto_.size()) {
        c.recusou_ = true;
        return 0;
    }
    c.saida_texto_.append(origem, n);
    return static_cast<ssize_t>(n);
}

ssize_t consola_em_memoria::escreve_avisos(void* eu, const char* origem, std::size_t n)
{
    static_cast<consola_em_memoria*>(eu)->avisos_texto_.append(origem, n);
    return static_cast<ssize_t>(n);
}

// Every ungetc of the programs that link this file: the C library's, found next after this
// one, but on the input of a console that takes back one byte only. There a byte given back
// while the input stands where it stood after the last one, no byte read since, is refused.
extern "C" int ungetc(int c, std::FILE* f)
{
    static const auto da_biblioteca = reinterpret_cast<int (*)(int, std::FILE*)>(dlsym(RTLD_NEXT, "ungetc"));
    consola_em_memoria* consola = com_uma_devolucao;
    if (consola == nullptr || f != consola->entrada_ || c == EOF)
        return da_biblioteca(c, f);
    if (std::ftell(f) == consola->devolvido_em_) {
        ++consola->devolucoes_recusadas_;
        return EOF;
    }
    int devolvido = da_biblioteca(c, f);
    if (devolvido != EOF)
        consola->devolvido_em_ = std::ftell(f);
    return devolvido;
}
