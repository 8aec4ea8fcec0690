// Fuzz target: the three console reads, and the discarding of a refused line, on arbitrary bytes.
//
// The first byte chooses which read comes at each turn; the other bytes are the input. What
// every read should do is worked out here from the bytes alone: where its token starts and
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

namespace {

void exige(bool condicao, const char* o_que) { ::exige(condicao, "leituras", o_que); }

bool espaco(int c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool digito(int c) { return c >= '0' && c <= '9'; }

// The input as the rules see it: the bytes, how far the reads have taken them, and whether
// a read has met the end.
struct modelo {
    const unsigned char* bytes = nullptr;
    std::size_t tamanho = 0;
    std::size_t pos = 0;
    bool terminada = false;
    bool no_inicio = true;

    int olha() const { return pos < tamanho ? bytes[pos] : EOF; }
};

// What one read should do: the bytes of its token and whether it delivers.
struct previsao {
    std::size_t inicio = 0; // first byte of the token, after the white space
    std::size_t fim = 0;    // the byte after the token
    bool entrega = false;
    bool valor = false; // whether the read met a value, taken or not, before the end
};

// The start of every read: fails at once once the input has ended. At the very start of
// the input a UTF-8 byte order mark is skipped; a mark begun and not finished is taken as
// far as it goes, and the read fails on it without meeting the end.
bool comeca(modelo& m, previsao& p)
{
    if (m.terminada)
        return false;
    if (!m.no_inicio || m.olha() != 0xEF)
        return true;
    m.no_inicio = false;
    static constexpr unsigned char marca[] = {0xEF, 0xBB, 0xBF};
    std::size_t k = 1;
    while (k < 3 && m.pos + k < m.tamanho && m.bytes[m.pos + k] == marca[k])
        ++k;
    m.pos += k;
    p.inicio = p.fim = m.pos;
    p.valor = k < 3;
    return k == 3;
}

// Skips the white space; false when the input ends first.
bool salta_espacos(modelo& m, previsao& p)
{
    m.no_inicio = false;
    while (espaco(m.olha()))
        ++m.pos;
    p.inicio = p.fim = m.pos;
    if (m.olha() == EOF) {
        m.terminada = true;
        return false;
    }
    p.valor = true;
    return true;
}

// Takes a run of digits; the number of digits taken.
std::size_t toma_digitos(modelo& m)
{
    std::size_t n = 0;
    while (digito(m.olha())) {
        ++m.pos;
        ++n;
    }
    return n;
}

// Ends a scan: the scan looked one byte past its token, so it met the end exactly when the
// token runs to the end of the input.
void fecha(modelo& m, previsao& p)
{
    p.fim = m.pos;
    if (m.pos == m.tamanho)
        m.terminada = true;
}

// An optional "+", then digits; delivers a value up to 4294967295.
previsao preve_inteiro(modelo& m, std::uint32_t& valor)
{
    previsao p;
    if (!comeca(m, p) || !salta_espacos(m, p))
        return p;
    if (m.olha() == '+')
        ++m.pos;
    std::size_t comeco = m.pos;
    std::size_t n = toma_digitos(m);
    fecha(m, p);
    std::uint64_t v = 0;
    for (std::size_t i = comeco; i < comeco + n && v <= UINT32_MAX; ++i)
        v = v * 10 + static_cast<unsigned>(m.bytes[i] - '0');
    p.entrega = n > 0 && v <= UINT32_MAX;
    if (p.entrega)
        valor = static_cast<std::uint32_t>(v);
    return p;
}

// A sign, digits, one ".", digits, and an exponent mark only after a digit, with its own
// sign and digits; the value is strtod's on the token, delivered unless it is out of the
// range of a double or a number other than zero that rounds to zero.
previsao preve_numero(modelo& m, double& valor)
{
    previsao p;
    if (!comeca(m, p) || !salta_espacos(m, p))
        return p;
    if (m.olha() == '+' || m.olha() == '-')
        ++m.pos;
    bool nao_nulo = false;
    std::size_t digitos = 0;
    for (; digito(m.olha()); ++m.pos, ++digitos)
        nao_nulo = nao_nulo || m.olha() != '0';
    if (m.olha() == '.') {
        ++m.pos;
        for (; digito(m.olha()); ++m.pos, ++digitos)
            nao_nulo = nao_nulo || m.olha() != '0';
    }
    if (digitos > 0 && (m.olha() == 'e' || m.olha() == 'E')) {
        ++m.pos;
        if (m.olha() == '+' || m.olha() == '-')
            ++m.pos;
        toma_digitos(m);
    }
    fecha(m, p);
    if (digitos == 0)
        return p;
    std::string texto(reinterpret_cast<const char*>(m.bytes) + p.inicio, p.fim - p.inicio);
    double v = std::strtod(texto.c_str(), nullptr);
    p.entrega = std::isfinite(v) && !(v == 0 && nao_nulo);
    if (p.entrega)
        valor = v;
    return p;
}

// A sign and digits, whose value is 0 (false) or 1 (true); a minus is allowed before 0 only.
previsao preve_resposta(modelo& m, bool& valor)
{
    previsao p;
    if (!comeca(m, p) || !salta_espacos(m, p))
        return p;
    bool negativo = m.olha() == '-';
    if (m.olha() == '+' || m.olha() == '-')
        ++m.pos;
    std::size_t comeco = m.pos;
    std::size_t n = toma_digitos(m);
    fecha(m, p);
    int v = 0; // 2 stands for every value above 1
    for (std::size_t i = comeco; i < comeco + n; ++i)
        v = std::min(v * 10 + (m.bytes[i] - '0'), 2);
    p.entrega = n > 0 && (v == 0 || (v == 1 && !negativo));
    if (p.entrega)
        valor = v == 1;
    return p;
}

bool mesmo_double(double x, double y) { return std::memcmp(&x, &y, sizeof x) == 0; }

// The warning that a number read of the kind should write after delivering the token that
// ends at p.fim: none for the answer, nor for a number of any other shape.
std::string aviso_previsto(const modelo& m, const previsao& p, int tipo)
{
    if (tipo == 2 || !p.entrega)
        return "";
    std::string lido(reinterpret_cast<const char*>(m.bytes) + p.inicio, p.fim - p.inicio);
    if (p.fim + 1 < m.tamanho && (m.bytes[p.fim] == '.' || m.bytes[p.fim] == ',') &&
        digito(m.bytes[p.fim + 1]))
        return aviso_lido_em_parte(lido);
    std::size_t inteiros = lido.size() - 4;
    bool milhares = tipo == 1 && lido.size() >= 5 && lido.size() <= 7 && lido[inteiros] == '.';
    for (std::size_t i = 0; milhares && i < lido.size(); ++i)
        milhares = i == inteiros || digito(lido[i]);
    return milhares ? aviso_ponto_decimal(lido) : "";
}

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
