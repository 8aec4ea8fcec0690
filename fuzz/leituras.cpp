// Fuzz target: the three console reads, and the discarding of a refused line, on arbitrary bytes.
//
// The first byte chooses which read comes at each turn; the other bytes are the input. What
// every read should do is worked out here from the bytes alone: where its value starts and
// ends (after a byte order mark at the very start), whether it delivers, and its value
// (le_numero's against the C library's strtod); the warning of a number that the read
// delivers and that was most likely written with digit grouping or a decimal comma (it
// stopped at a "." or "," with a digit after it; or, read as votes, it is one to three
// digits, a point and three digits); and where a refused line ends (at a line feed or a
// carriage return).
// The console must agree on all of it, leave the variable of a read that delivers nothing
// as it was, show the pending output before it reads, and, once the input has ended, fail
// every read at once without taking a byte.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "apoio.h"
#include "consola.h"
#include "consola_memoria.h"
#include "exige.h"
#include "modelos.h"

namespace {

void exige(bool condicao, const char* o_que) { ::exige(condicao, "leituras", o_que); }

bool mesmo_double(double x, double y) { return std::memcmp(&x, &y, sizeof x) == 0; }

// The state of the console's variables and the model's, side by side.
struct leitor {
    modelo m;
    consola_em_memoria& c;
    std::string saida_esperada{};
    bool ultimo_valor = false; // whether the last read met a value

    std::uint32_t inteiro = 77, inteiro_previsto = 77;
    double numero = 77.5, numero_previsto = 77.5;
    bool resposta = true, resposta_prevista = true;

    // One read of the kind, against its prediction. Returns whether it delivered.
    bool le(int tipo)
    {
        escreve_texto(u8"?");
        saida_esperada += '?';
        bool ja_terminada = m.terminada;
        std::size_t avisos_antes = c.avisos().size();
        previsao p;
        bool entregou = false;
        switch (tipo) {
        case 0:
            p = preve_inteiro(m, inteiro_previsto);
            entregou = le_inteiro_sem_sinal(inteiro);
            break;
        case 1:
            p = preve_numero(m, numero_previsto);
            entregou = le_numero(numero);
            break;
        default:
            p = preve_resposta(m, resposta_prevista);
            entregou = le_resposta(resposta);
            break;
        }
        exige(entregou == p.entrega, "a read delivered where it should not, or the reverse");
        exige(inteiro == inteiro_previsto, "le_inteiro_sem_sinal: wrong value, or set on failure");
        exige(mesmo_double(numero, numero_previsto), "le_numero: wrong value, or set on failure");
        exige(resposta == resposta_prevista, "le_resposta: wrong value, or set on failure");
        exige(c.posicao() == static_cast<long>(m.pos), "a read took the wrong bytes");
        exige(c.avisos().substr(avisos_antes) == aviso_previsto(m, p, tipo),
              "a number read with a wrong warning, or none, or one where none is due");
        if (!ja_terminada)
            exige(c.mostrado() == saida_esperada, "the pending output was not shown before the read");
        ultimo_valor = p.valor;
        return entregou;
    }

    // After a read that delivered nothing: a warning when the read met a value; the rest of
    // the line goes, unless the input has ended, and then the open output line is ended.
    // Returns whether to read again.
    bool repete()
    {
        bool ja_terminada = m.terminada;
        std::size_t avisos_antes = c.avisos().size();
        bool de_novo = recusa_valor(u8"!");
        bool avisou = c.avisos().size() == avisos_antes + 2;
        exige(avisou == ultimo_valor, "a warning for no value, or none for a refused one");
        if (!ja_terminada) {
            while (m.olha() != '\n' && m.olha() != '\r' && m.olha() != EOF)
                ++m.pos;
            if (m.olha() == EOF)
                m.terminada = true;
            else
                ++m.pos;
        }
        exige(de_novo == !m.terminada, "recusa_valor: wrong decision to read again");
        exige(c.posicao() == static_cast<long>(m.pos), "recusa_valor discarded the wrong bytes");
        if (!de_novo)
            saida_esperada += '\n';
        return de_novo;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho)
{
    unsigned plano = tamanho > 0 ? dados[0] : 0;
    const unsigned char* bytes = tamanho > 0 ? dados + 1 : dados;
    std::size_t n = tamanho > 0 ? tamanho - 1 : 0;

    consola_em_memoria c(std::string(reinterpret_cast<const char*>(bytes), n));
    leitor l{.m = {.bytes = bytes, .tamanho = n}, .c = c};
    // Every turn takes at least one byte, or ends the input.
    std::size_t voltas = 0;
    for (;; ++voltas) {
        exige(voltas <= n + 1, "the reads go on without taking input");
        unsigned tipo = (plano >> (2 * (voltas % 4))) & 3;
        if (tipo == 3)
            tipo = static_cast<unsigned>(voltas % 3);
        if (!l.le(static_cast<int>(tipo)) && !l.repete())
            break;
    }
    // The input has ended: every read now fails at once.
    for (int tipo = 0; tipo < 3; ++tipo) {
        exige(!l.le(tipo), "a read delivered after the input ended");
        exige(!l.repete(), "recusa_valor asked again after the input ended");
    }

    exige(c.saida() == l.saida_esperada, "the reads wrote to standard output");
    return 0;
}
