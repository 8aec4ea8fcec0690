// Console text and input: the accented letters, line ends, number writing and the three reads.
//
// Numbers are scanned one byte at a time with one byte of look-ahead, so a token never has
// to fit a buffer. `le_numero` keeps the first `digitos_guardados` significant digits and
// notes whether any later digit is not zero: a decimal number and its first 800 digits
// followed by one more non-zero digit round to the same double, since no rounding
// boundary between doubles needs more than 767 significant digits to be told apart. The
// exponent is counted with saturation; far outside the range of a double the result is
// decided without converting.
#include "consola.h"

#include <algorithm>
#include <charconv>
#include <system_error>

namespace {

std::FILE* entrada_ligada = nullptr;
std::FILE* saida_ligada = nullptr;
std::FILE* avisos_ligados = nullptr;

// Set once a read has met the end of the input; no read waits after it.
bool entrada_terminada = false;
// Whether the last output line is still open: a prompt waiting for its answer.
bool linha_aberta = false;

std::FILE* entrada() { return entrada_ligada ? entrada_ligada : stdin; }
std::FILE* saida() { return saida_ligada ? saida_ligada : stdout; }
std::FILE* avisos() { return avisos_ligados ? avisos_ligados : stderr; }

// The six bytes that the reads skip; no other byte counts as white space.
bool espaco(int c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool digito(int c) { return c >= '0' && c <= '9'; }

// Takes the next byte; at the end of the input it notes the end and gives EOF.
int proximo()
{
    int c = std::getc(entrada());
    if (c == EOF)
        entrada_terminada = true;
    return c;
}

// Gives back the byte that ended a scan, so that the next read starts with it.
void devolve(int c)
{
    if (c != EOF)
        std::ungetc(c, entrada());
}

// The shared start of every read: fails at once when the input has ended, flushes the
// output, skips white space, and gives the first byte of the token (EOF when the input
// ends before one).
int comeca_leitura()
{
    if (entrada_terminada)
        return EOF;
    std::fflush(saida());
    int c = proximo();
    while (espaco(c))
        c = proximo();
    return c;
}

constexpr int digitos_guardados = 800;
// Beyond these decimal exponents a number is certainly too large for a double, or so
// small that it rounds to zero; the counters saturate well beyond them.
constexpr long long expoente_maximo = 400;
constexpr long long limite_contagem = 1000000000000000000LL;

void conta_mais(long long& n)
{
    if (n < limite_contagem)
        ++n;
}

void conta_menos(long long& n)
{
    if (n > -limite_contagem)
        --n;
}

// The digits of a decimal number as scanned: value = 0.d1 d2 ... dn x 10^expoente, plus
// `resto` when a non-zero digit was dropped after the ones kept.
struct mantissa_decimal {
    char digitos[digitos_guardados + 1];
    int quantos = 0;
    bool resto = false;
    long long expoente = 0;
};

void junta_digito(mantissa_decimal& m, int c, bool fracao)
{
    if (m.quantos == 0 && c == '0') {
        if (fracao)
            conta_menos(m.expoente);
        return;
    }
    if (!fracao)
        conta_mais(m.expoente);
    if (m.quantos < digitos_guardados)
        m.digitos[m.quantos++] = static_cast<char>(c);
    else if (c != '0')
        m.resto = true;
}

// Converts the scanned digits to the nearest double; false when out of range.
bool converte(mantissa_decimal& m, long long expoente, bool negativo, double& valor)
{
    if (m.quantos == 0) {
        valor = negativo ? -0.0 : 0.0;
        return true;
    }
    if (expoente > expoente_maximo || expoente < -expoente_maximo)
        return false;
    if (m.resto)
        m.digitos[m.quantos++] = '1';

    char texto[digitos_guardados + 16];
    char* p = texto;
    *p++ = '0';
    *p++ = '.';
    for (int i = 0; i < m.quantos; ++i)
        *p++ = m.digitos[i];
    *p++ = 'e';
    auto escrito = std::to_chars(p, texto + sizeof texto, expoente);
    double v = 0;
    auto lido = std::from_chars(texto, escrito.ptr, v);
    // from_chars reports a value that overflows, or that rounds to zero, as out of range.
    if (lido.ec != std::errc() || lido.ptr != escrito.ptr)
        return false;
    valor = negativo ? -v : v;
    return true;
}

} // namespace

void escreve_texto(const char* texto)
{
    if (*texto == '\0')
        return;
    std::fputs(texto, saida());
    linha_aberta = true;
}

void escreve_texto(char letra)
{
    std::fputc(static_cast<unsigned char>(letra), saida());
    linha_aberta = true;
}

void escreve_inteiro_sem_sinal(std::uint32_t valor)
{
    char texto[16];
    auto escrito = std::to_chars(texto, texto + sizeof texto, valor);
    std::fwrite(texto, 1, static_cast<std::size_t>(escrito.ptr - texto), saida());
    linha_aberta = true;
}

void fim_de_linha()
{
    std::fputc('\n', saida());
    std::fflush(saida());
    linha_aberta = false;
}

bool le_inteiro_sem_sinal(std::uint32_t& valor)
{
    int c = comeca_leitura();
    if (c == '+')
        c = proximo();
    bool algum_digito = false;
    std::uint64_t lido = 0;
    for (; digito(c); c = proximo()) {
        algum_digito = true;
        // Every digit is taken; past the largest value the number only has to stay too large.
        if (lido <= UINT32_MAX)
            lido = lido * 10 + static_cast<unsigned>(c - '0');
    }
    devolve(c);
    if (!algum_digito || lido > UINT32_MAX)
        return false;
    valor = static_cast<std::uint32_t>(lido);
    return true;
}

bool le_numero(double& valor)
{
    mantissa_decimal m;
    int c = comeca_leitura();
    bool negativo = false;
    if (c == '+' || c == '-') {
        negativo = c == '-';
        c = proximo();
    }
    bool algum_digito = false;
    for (; digito(c); c = proximo()) {
        algum_digito = true;
        junta_digito(m, c, false);
    }
    if (c == '.') {
        for (c = proximo(); digito(c); c = proximo()) {
            algum_digito = true;
            junta_digito(m, c, true);
        }
    }
    long long expoente = 0;
    if (algum_digito && (c == 'e' || c == 'E')) {
        bool expoente_negativo = false;
        c = proximo();
        if (c == '+' || c == '-') {
            expoente_negativo = c == '-';
            c = proximo();
        }
        // A mark without digits after it is dropped, with its sign.
        for (; digito(c); c = proximo())
            if (expoente < limite_contagem / 10)
                expoente = expoente * 10 + (c - '0');
        if (expoente_negativo)
            expoente = -expoente;
    }
    devolve(c);
    if (!algum_digito)
        return false;
    return converte(m, m.expoente + expoente, negativo, valor);
}

bool le_resposta(bool& valor)
{
    int c = comeca_leitura();
    bool negativo = false;
    if (c == '+' || c == '-') {
        negativo = c == '-';
        c = proximo();
    }
    bool algum_digito = false;
    int lido = 0; // 0, 1, or 2 for anything larger
    for (; digito(c); c = proximo()) {
        algum_digito = true;
        lido = std::min(lido * 10 + (c - '0'), 2);
    }
    devolve(c);
    if (!algum_digito || lido == 2 || (negativo && lido != 0))
        return false;
    valor = lido == 1;
    return true;
}

void escreve_aviso(const char* texto) { std::fputs(texto, avisos()); }

void escreve_aviso(char letra) { std::fputc(static_cast<unsigned char>(letra), avisos()); }

bool repete_leitura(void (*aviso)())
{
    if (!entrada_terminada) {
        aviso();
        std::fputc('\n', avisos());
        std::fflush(avisos());
        int c = proximo();
        while (c != '\n' && c != EOF)
            c = proximo();
    }
    if (entrada_terminada) {
        if (linha_aberta)
            fim_de_linha();
        return false;
    }
    return true;
}

void liga_consola(std::FILE* entrada, std::FILE* saida, std::FILE* avisos)
{
    entrada_ligada = entrada;
    saida_ligada = saida;
    avisos_ligados = avisos;
    entrada_terminada = false;
    linha_aberta = false;
}
