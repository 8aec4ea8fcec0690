// Console text and input, its writing half: the streams it is bound to, the writes of texts,
// line ends and numbers, the warnings' line on standard error, and the run's exit status.
// The reads are the other half, consola_leitura.cpp; consola_interna.h is what the two
// share.
//
// The pieces of an output line (a text, a label's letters, a number) are gathered in a
// buffer of the console's own and handed to standard output's stream in one call where the
// program flushes: at each line end, before each read, and at the end of the run. A line
// costs one call into the C library then, not one per piece; the bytes, and the points
// where they reach the console, are the same.
//
// A failure is never taken for success. Once standard output refuses a byte (a full disk, a
// closed descriptor, a reader gone while SIGPIPE is ignored) nothing more is written and no
// read takes input again, so the program ends at its next read; a read that fails with an
// error is told apart from the end of the input. `termina_consola` then names the failure
// on standard error and gives the exit status 1.
#include "consola.h"

#include <charconv>
#include <cstring>
#include <system_error>

#include "consola_interna.h"

namespace {

std::FILE* entrada_ligada = nullptr;
std::FILE* saida_ligada = nullptr;
std::FILE* avisos_ligados = nullptr;

// Set when standard output refused a write or a flush: nothing is written or read after it.
bool saida_falhou = false;
// Whether the last output line is still open: a prompt waiting for its answer.
bool linha_aberta = false;

// Notes a refused write or flush of standard output.
void confere_saida(bool correu_bem)
{
    if (!correu_bem || std::ferror(saida()))
        saida_falhou = true;
}

// The bytes written and not yet handed to standard output's stream. Room for every line
// but the longest tie sentences, which go on in pieces of this size.
char pendente[1024];
std::size_t pendentes = 0;

// Hands the pending bytes to standard output's stream, without flushing it.
void esvazia_pendentes()
{
    if (pendentes == 0)
        return;
    confere_saida(std::fwrite(pendente, 1, pendentes, saida()) == pendentes);
    pendentes = 0;
}

// Makes room for n more pending bytes, n at most the size of the buffer.
char* reserva(std::size_t n)
{
    if (n > sizeof pendente - pendentes)
        esvazia_pendentes();
    char* livre = pendente + pendentes;
    pendentes += n;
    return livre;
}

} // namespace

std::FILE* entrada() { return entrada_ligada ? entrada_ligada : stdin; }
std::FILE* saida() { return saida_ligada ? saida_ligada : stdout; }
std::FILE* avisos() { return avisos_ligados ? avisos_ligados : stderr; }

bool saida_recusada() { return saida_falhou; }

void fecha_linha_aberta()
{
    if (linha_aberta)
        fim_de_linha();
}

void escreve_texto(const texto& t)
{
    if (t.tamanho() == 0 || saida_falhou)
        return;
    static_assert(texto::capacidade <= sizeof pendente);
    std::memcpy(reserva(t.tamanho()), t.bytes(), t.tamanho());
    linha_aberta = true;
}

void escreve_letra(char letra)
{
    if (saida_falhou)
        return;
    *reserva(1) = letra;
    linha_aberta = true;
}

void escreve_inteiro_sem_sinal(std::uint32_t valor)
{
    if (saida_falhou)
        return;
    char digitos[10];
    auto escrito = std::to_chars(digitos, digitos + sizeof digitos, valor);
    auto tamanho = static_cast<std::size_t>(escrito.ptr - digitos);
    std::memcpy(reserva(tamanho), digitos, tamanho);
    linha_aberta = true;
}

void fim_de_linha()
{
    if (saida_falhou)
        return;
    *reserva(1) = '\n';
    descarrega_saida();
    linha_aberta = false;
}

// Hands the pending bytes on and flushes standard output; after a refusal it does nothing,
// since nothing is pending then.
void descarrega_saida()
{
    esvazia_pendentes();
    if (!saida_falhou)
        confere_saida(std::fflush(saida()) == 0);
}

void escreve_aviso(const texto& t)
{
    std::fwrite(t.bytes(), 1, t.tamanho(), avisos());
    std::fputc('\n', avisos());
    std::fflush(avisos());
}

int termina_consola()
{
    descarrega_saida();
    if (saida_falhou)
        escreve_aviso(u8"Erro: não foi possível escrever na saída padrão.");
    else if (leitura_falhou())
        escreve_aviso(u8"Erro: não foi possível ler a entrada padrão.");
    else
        return 0;
    return 1;
}

void liga_consola(std::FILE* entrada, std::FILE* saida, std::FILE* avisos)
{
    entrada_ligada = entrada;
    saida_ligada = saida;
    avisos_ligados = avisos;
    pendentes = 0;
    saida_falhou = false;
    linha_aberta = false;
    reinicia_leituras();
}
