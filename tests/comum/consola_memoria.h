// The console bound to streams in memory: the input given as bytes, standard output and
// standard error collected, and streams that break where a test asks them to.
//
// The streams are the C library's own, made with fopencookie over strings, so the console
// reads, writes, flushes and fails on them as on the standard streams. What standard output
// has taken is kept apart from what the console and the C library still hold unflushed: a
// test sees what a terminal would show. The input is unbuffered: every byte the console
// takes is taken from here.
//
// The input can also take back one byte only, as the C standard promises and as glibc's
// manual says of glibc (which takes more all the same, by allocating memory): a second byte
// given back (ungetc) before a byte is read again is refused and lost, as a C library that
// keeps one byte would lose it. So that a test sees it, this file takes ungetc over in the
// programs that link it, and hands every call but those on such an input to the C library.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <sys/types.h>

// Where the streams break. The input fails with an error once it has given
// `lidos_ate_ao_erro` bytes (by default it just ends after its last byte); standard output
// refuses every write that would take it past `escritos_ate_a_recusa` bytes. With
// `uma_devolucao` the input takes back one byte at a time only.
struct avarias {
    std::size_t lidos_ate_ao_erro = SIZE_MAX;
    std::size_t escritos_ate_a_recusa = SIZE_MAX;
    bool uma_devolucao = false;
};

class consola_em_memoria {
public:
    // Binds the console to an input holding these bytes and to empty outputs.
    explicit consola_em_memoria(std::string entrada, avarias a = {});
    // Binds the console back to the standard streams.
    ~consola_em_memoria();
    consola_em_memoria(const consola_em_memoria&) = delete;
    consola_em_memoria& operator=(const consola_em_memoria&) = delete;

    const std::string& saida();         // all written to standard output: shows it first
    const std::string& mostrado() const; // what standard output has shown, without flushing
    const std::string& avisos();        // all written to standard error
    std::string resto();                // the input not yet read: the console's held byte, and
                                        // the rest of the stream, taken from it now
    long posicao();                     // the bytes of the input read, less those given back
    bool recusou() const { return recusou_; } // standard output refused a write
    bool leu_depois_da_recusa() const { return leu_depois_da_recusa_; }
    bool falhou_a_ler() const { return falhou_a_ler_; } // the input failed with an error
    // The bytes given back that an input taking back one byte only refused.
    int devolucoes_recusadas() const { return devolucoes_recusadas_; }

private:
    friend int ::ungetc(int c, std::FILE* f);

    static ssize_t le(void* eu, char* destino, std::size_t n);
    static int procura(void* eu, off64_t* deslocamento, int origem);
    static ssize_t escreve_saida(void* eu, const char* origem, std::size_t n);
    static ssize_t escreve_avisos(void* eu, const char* origem, std::size_t n);

    std::string entrada_texto_;
    avarias avarias_;
    std::string saida_texto_;
    std::string avisos_texto_;
    std::size_t lidos_ = 0; // where the input stands: the bytes it has given
    bool recusou_ = false;
    bool leu_depois_da_recusa_ = false;
    bool falhou_a_ler_ = false;
    // Where the input stood after the last byte given back, when it takes back one only;
    // -1 before any.
    long devolvido_em_ = -1;
    int devolucoes_recusadas_ = 0;
    std::FILE* entrada_ = nullptr;
    std::FILE* saida_ = nullptr;
    std::FILE* avisos_ = nullptr;
};
