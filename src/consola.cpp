// Console text and input: the accented letters, line ends, number writing and the three reads.
//
// Numbers are scanned one byte at a time with one byte of look-ahead, so a token never has
// to fit a buffer. `le_numero` keeps the first `digitos_guardados` significant digits and
// notes whether any later digit is not zero: a decimal number and its first 800 digits
// followed by one more non-zero digit round to the same double, since no rounding
// boundary between doubles needs more than 767 significant digits to be told apart. The
// exponent is counted with saturation; far outside the range of a double the result is
// decided without converting.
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

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <system_error>

// A descriptor left non-blocking is a POSIX matter; the Windows build and the browser's,
// whose input waits for the page, have no such thing.
#if !defined(_WIN32) && !defined(__EMSCRIPTEN__)
#define MANDATOS_ESPERA_ENTRADA 1
#include <poll.h>
#endif

namespace {

std::FILE* entrada_ligada = nullptr;
std::FILE* saida_ligada = nullptr;
std::FILE* avisos_ligados = nullptr;

// Set once a read has met the end of the input, or an error; no read waits after it.
bool entrada_terminada = false;
// Set when reading the input failed with an error rather than meeting its end.
bool entrada_falhou = false;
// Set when standard output refused a write or a flush: nothing is written or read after it.
bool saida_falhou = false;
// Whether no read has taken a byte yet: a byte order mark is skipped only there.
bool no_inicio = true;
// Whether the last output line is still open: a prompt waiting for its answer.
bool linha_aberta = false;
// Whether the last read met a value, taken or not, rather than the end of the input.
bool valor_encontrado = false;

std::FILE* entrada() { return entrada_ligada ? entrada_ligada : stdin; }
std::FILE* saida() { return saida_ligada ? saida_ligada : stdout; }
std::FILE* avisos() { return avisos_ligados ? avisos_ligados : stderr; }

// The six bytes that the reads skip; no other byte counts as white space.
bool espaco(int c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool digito(int c) { return c >= '0' && c <= '9'; }

// One byte from the input stream without taking the stream's lock: the program has one
// thread, so no other can use the stream meanwhile, and each byte costs no lock. POSIX
// names this getc_unlocked; the Windows C runtime, _getc_nolock. Both give what getc
// gives, the same bytes, the end of the input and the error flag.
int byte_da_entrada(std::FILE* f)
{
#ifdef _WIN32
    return _getc_nolock(f);
#else
    return getc_unlocked(f);
#endif
}

#ifdef MANDATOS_ESPERA_ENTRADA
// Standard input may be a terminal or a pipe that another program sharing it left
// non-blocking (O_NONBLOCK belongs to the open file, not to one process). A read then
// fails with EAGAIN while nothing has been typed: that is no failure of the input, so the
// error is cleared and the program waits for the input with poll, as a blocking read
// would have waited. True when it waited and the read is to be tried again.
bool espera_entrada(std::FILE* f)
{
    if (!std::ferror(f) || (errno != EAGAIN && errno != EWOULDBLOCK))
        return false;
    int fd = fileno(f);
    if (fd < 0)
        return false; // a stream with no descriptor: nothing to wait on
    pollfd p{fd, POLLIN, 0};
    while (poll(&p, 1, -1) < 0)
        if (errno != EINTR)
            return false;
    std::clearerr(f);
    return true;
}
#endif

// When the stream gives no byte: notes the end of the input, or an error, and gives EOF;
// or, on an input left non-blocking, waits and gives the byte once it comes. A function
// of its own: with the wait's loop inside proximo, which runs for every byte, a run of
// 1000 lists took a sixth more instructions.
int sem_byte(std::FILE* f)
{
#ifdef MANDATOS_ESPERA_ENTRADA
    while (espera_entrada(f)) {
        int c = byte_da_entrada(f);
        if (c != EOF)
            return c;
    }
#endif
    entrada_terminada = true;
    if (std::ferror(f))
        entrada_falhou = true;
    return EOF;
}

// Takes the next byte of `f`, the input; at the end of the input, or on an error, it notes
// the end and gives EOF. The scans of a token name the input once, before their loops.
int proximo(std::FILE* f)
{
    int c = byte_da_entrada(f);
    if (c == EOF)
        return sem_byte(f);
    return c;
}

int proximo() { return proximo(entrada()); }

// A byte that starts no token and is already taken from the input: the read that meets
// it fails, and there is nothing to give back.
constexpr int byte_recusado = 0x100;

// Gives back the byte that ended a scan, so that the next read starts with it.
void devolve(int c)
{
    if (c != EOF && c != byte_recusado)
        std::ungetc(c, entrada());
}

// Writes a line on standard error and shows it at once.
void escreve_aviso(const texto& t)
{
    std::fwrite(t.bytes(), 1, t.tamanho(), avisos());
    std::fputc('\n', avisos());
    std::fflush(avisos());
}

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

// Skips the UTF-8 byte order mark (EF BB BF) that Windows editors put at the start of a
// text file, so that the first value is read as typed. A mark begun and not finished is a
// byte that no read takes, refused as any such byte is: its first byte stands in as
// `byte_recusado`, the byte that broke it is given back, and an end of the input (or an
// error) met inside it is met again by the next byte taken, after the warning.
int salta_marca_de_ordem(int c)
{
    static constexpr int marca[] = {0xEF, 0xBB, 0xBF};
    if (c != marca[0])
        return c;
    for (int k = 1; k < 3; ++k) {
        c = proximo();
        if (c != marca[k]) {
            if (c == EOF)
                entrada_terminada = false;
            devolve(c);
            return byte_recusado;
        }
    }
    return proximo();
}

// The shared start of every read: fails at once when the input has ended, flushes the
// output, skips white space, and gives the first byte of the token (EOF when the input
// ends before one).
int comeca_leitura()
{
    valor_encontrado = false;
    if (entrada_terminada)
        return EOF;
    mostra_saida();
    if (saida_falhou)
        return EOF;
    std::FILE* f = entrada();
    int c = proximo(f);
    if (no_inicio) {
        no_inicio = false;
        c = salta_marca_de_ordem(c);
    }
    while (espaco(c))
        c = proximo(f);
    valor_encontrado = c != EOF;
    return c;
}

// Takes one "+" or "-" that starts a token, moving `c` on past it; true for "-".
bool toma_sinal(int& c)
{
    if (c != '+' && c != '-')
        return false;
    bool negativo = c == '-';
    c = proximo();
    return negativo;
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

// Up to this many digits, the whole number they write is below 10^19, within 64 bits.
constexpr int digitos_inteiro = 19;

// The digits of a decimal number as scanned: value = 0.d1 d2 ... dn x 10^expoente, plus
// `resto` when a non-zero digit was dropped after the ones kept. `inteiro` is the whole
// number d1 d2 ... written by the first `digitos_inteiro` of them, taken as they come.
struct mantissa_decimal {
    // One more than the digits kept: room for the "1" that converte puts after them to
    // stand for the dropped digits.
    char digitos[digitos_guardados + 1];
    int quantos = 0;
    bool resto = false;
    long long expoente = 0;
    std::uint64_t inteiro = 0;
};

void junta_digito(mantissa_decimal& m, int c, bool fracao)
{
    if (m.quantos == 0 && c == '0') {
        if (fracao)
            conta_menos(m.expoente);
        return;
    }
    if (m.quantos < digitos_guardados) {
        // The digits of the whole part all come before any of the fraction, so while
        // digits are kept the exponent is at most digitos_guardados: no saturation yet.
        if (!fracao)
            ++m.expoente;
        if (m.quantos < digitos_inteiro)
            m.inteiro = m.inteiro * 10 + static_cast<unsigned>(c - '0');
        m.digitos[m.quantos++] = static_cast<char>(c);
        return;
    }
    if (!fracao)
        conta_mais(m.expoente);
    if (c != '0')
        m.resto = true;
}

// The usual number, w x 10^k with w a whole number up to 2^53 and k from -22 to 22,
// converted without text: both w and 10^k are doubles exactly, and a product or a quotient
// of two doubles is rounded once, to the nearest, as the whole conversion must be. That
// needs arithmetic done in double precision itself (as SSE2 does), not in a wider format
// rounded twice. False when the number is not of that kind.
bool converte_ja(const mantissa_decimal& m, long long expoente, double& v)
{
    static_assert(FLT_EVAL_METHOD == 0, "double arithmetic must round to double directly");
    static constexpr double potencias[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                           1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                           1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    long long k = expoente - m.quantos; // the value is w x 10^k, w the digits kept
    if (m.quantos > digitos_inteiro || m.resto || k > 22 || k < -22)
        return false;
    std::uint64_t w = m.inteiro;
    if (w > std::uint64_t{1} << 53)
        return false;
    auto d = static_cast<double>(w);
    v = k >= 0 ? d * potencias[k] : d / potencias[-k];
    return true;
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
    if (double v = 0; converte_ja(m, expoente, v)) {
        valor = negativo ? -v : v;
        return true;
    }
    if (m.resto)
        m.digitos[m.quantos++] = '1';

    // "0.", at most digitos_guardados + 1 digits, "e", an exponent of at most four
    // characters (its magnitude is at most expoente_maximo) and the terminating zero.
    char texto[digitos_guardados + 16];
    char* p = texto;
    *p++ = '0';
    *p++ = '.';
    for (int i = 0; i < m.quantos; ++i)
        *p++ = m.digitos[i];
    *p++ = 'e';
    auto escrito = std::to_chars(p, texto + sizeof texto - 1, expoente);
    if (escrito.ec != std::errc())
        return false; // not reached: the exponent was bounded above
    *escrito.ptr = '\0';
    // The C library's conversion, correctly rounded wherever the program is built (glibc,
    // mingw-w64's own, musl). It reads the decimal point of the locale, which is the "C"
    // locale's "." since the program never sets one. A value that overflows comes back
    // infinite and one that rounds to zero comes back zero, although some digit is not:
    // both are out of range.
    char* fim = nullptr;
    double v = std::strtod(texto, &fim);
    if (fim != escrito.ptr || v == 0 || !(v <= DBL_MAX))
        return false;
    valor = negativo ? -v : v;
    return true;
}

} // namespace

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
    mostra_saida();
    linha_aberta = false;
}

// Hands the pending bytes on and flushes standard output; after a refusal it does nothing,
// since nothing is pending then.
void mostra_saida()
{
    esvazia_pendentes();
    if (!saida_falhou)
        confere_saida(std::fflush(saida()) == 0);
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
    std::FILE* f = entrada();
    bool negativo = toma_sinal(c);
    bool algum_digito = false;
    for (; digito(c); c = proximo(f)) {
        algum_digito = true;
        junta_digito(m, c, false);
    }
    if (c == '.') {
        for (c = proximo(f); digito(c); c = proximo(f)) {
            algum_digito = true;
            junta_digito(m, c, true);
        }
    }
    long long expoente = 0;
    if (algum_digito && (c == 'e' || c == 'E')) {
        c = proximo();
        bool expoente_negativo = toma_sinal(c);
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
    bool negativo = toma_sinal(c);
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

bool recusa_valor(const texto& aviso)
{
    if (saida_falhou)
        return false;
    if (valor_encontrado)
        escreve_aviso(aviso);
    if (!entrada_terminada) {
        // The line ends at a line feed or a carriage return, whichever comes first, so that
        // files with CR LF, LF or CR-only line ends all lose just the line of the value; a
        // line feed after the carriage return is white space to the next read.
        int c = proximo();
        while (c != '\n' && c != '\r' && c != EOF)
            c = proximo();
    }
    if (entrada_terminada) {
        if (linha_aberta)
            fim_de_linha();
        return false;
    }
    return true;
}

int termina_consola()
{
    mostra_saida();
    if (saida_falhou)
        escreve_aviso(u8"Erro: não foi possível escrever na saída padrão.");
    else if (entrada_falhou)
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
    entrada_terminada = false;
    entrada_falhou = false;
    saida_falhou = false;
    no_inicio = true;
    linha_aberta = false;
    valor_encontrado = false;
}
