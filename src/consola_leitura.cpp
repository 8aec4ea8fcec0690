// Console text and input, its reading half: the three reads, the warning of a number
// written with grouping, and the discarding of a refused line. The writes and the streams
// are the other half, consola.cpp.
//
// Numbers are scanned one byte at a time with one byte of look-ahead, so a number never has
// to fit a buffer; the digits go to the decimal conversion (decimal.h) as they come.
//
// A scan ends at the first byte that cannot continue its number, so it has taken that byte
// too, and gives it back to the stream for the next read. When a number that a read
// delivers stopped at a "." or a ",", the read also looks at the byte after it, which the
// warning of a number written with grouping needs (consola.h). The stream takes back only
// the last byte it gave, for sure (glibc takes a second one by allocating memory): the byte
// after goes back to the stream, and the console holds the "." or "," itself, for the next
// read or discard to take first, exactly as if it had stayed in the stream. On a terminal
// the byte after is on the same typed line.
#include "consola.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "consola_interna.h"
#include "decimal.h"
#include "espacos.h"

// A descriptor left non-blocking is a POSIX matter; the Windows build and the browser's,
// whose input waits for the page, have no such thing.
#if !defined(_WIN32) && !defined(__EMSCRIPTEN__)
#define MANDATOS_ESPERA_ENTRADA 1
#include <poll.h>
#endif

namespace {

// Set once a read has met the end of the input, or an error; no read waits after it.
bool entrada_terminada = false;
// Set when reading the input failed with an error rather than meeting its end.
bool entrada_falhou = false;
// Whether no read has taken a byte yet: a byte order mark is skipped only there.
bool no_inicio = true;
// Whether the last read met a value, taken or not, rather than the end of the input.
bool valor_encontrado = false;
// The "." or "," that ended the number the last read delivered, when the read took the
// byte after it to look at it; EOF when none is held. The next read or discard takes it
// first, and only then the stream, which holds the byte after it.
int retido = EOF;
// Whether the first byte of the latest read was the held one.
bool primeiro_retido = false;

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
// the end and gives EOF. The scans of the numbers, which can be long, take the input once,
// before their loops, and pass it here; the short scans call proximo() below.
int proximo(std::FILE* f)
{
    int c = byte_da_entrada(f);
    if (c == EOF)
        return sem_byte(f);
    return c;
}

int proximo() { return proximo(entrada()); }

// The first byte of a read or of a discard: the held one, if there is one.
int primeiro_byte(std::FILE* f)
{
    primeiro_retido = retido != EOF;
    if (!primeiro_retido)
        return proximo(f);
    int c = retido;
    retido = EOF;
    return c;
}

// A byte that starts no value and is already taken from the input: the read that meets
// it fails, and there is nothing to give back.
constexpr int byte_recusado = 0x100;

// Gives back the byte that ended a scan, so that the next read starts with it: to the
// stream, whose last byte it is; or, when the read took nothing and its first byte was
// the held one, to the console again (the stream holds the byte after it).
void devolve(int c, bool tomou)
{
    if (c == EOF || c == byte_recusado)
        return;
    if (primeiro_retido && !tomou)
        retido = c;
    else
        std::ungetc(c, entrada());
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
            devolve(c, true);
            return byte_recusado;
        }
    }
    return proximo();
}

// The shared start of every read: fails at once when the input has ended, flushes the
// output, skips white space, and gives the first byte of the value (EOF when the input
// ends before one).
int comeca_leitura()
{
    valor_encontrado = false;
    if (entrada_terminada)
        return EOF;
    descarrega_saida();
    if (saida_recusada())
        return EOF;
    std::FILE* f = entrada();
    int c = primeiro_byte(f);
    if (no_inicio) {
        no_inicio = false;
        c = salta_marca_de_ordem(c);
    }
    while (espaco(c))
        c = proximo(f);
    valor_encontrado = c != EOF;
    return c;
}

// Takes one "+" or "-" that starts a value, moving `c` on past it; true for "-".
bool toma_sinal(int& c)
{
    if (c != '+' && c != '-')
        return false;
    bool negativo = c == '-';
    c = proximo();
    return negativo;
}

// Bytes of a number as typed, as far as a warning quotes them: the first `guardados`, and
// how many there are in all (counted up to `muitos`, which is more than any warning needs
// to know).
struct citacao {
    static constexpr std::size_t guardados = 32;
    static constexpr unsigned long long muitos = 1000000;
    char bytes[guardados];
    std::size_t tamanho = 0;

    // Adds n bytes, each `c`, or those at `b` when given.
    void junta(unsigned long long n, char c, const char* b = nullptr)
    {
        for (std::size_t i = 0; i < n && tamanho + i < guardados; ++i)
            bytes[tamanho + i] = b != nullptr ? b[i] : c;
        tamanho = static_cast<std::size_t>(std::min<unsigned long long>(tamanho + n, muitos));
    }
    void junta(char c) { junta(1, c); }
};

// Adds `c` to the quote and takes the next byte of `f`.
int toma(citacao& t, int c, std::FILE* f)
{
    t.junta(static_cast<char>(c));
    return proximo(f);
}

constexpr texto aviso_lido_em_parte = u8"Aviso: foi lido apenas ";
constexpr texto aviso_resto = u8"; o resto passa para o valor seguinte.";
constexpr texto aviso_ponto_em = u8"Aviso: em ";
constexpr texto aviso_ponto_decimal = u8", o ponto foi lido como separador decimal, não de milhares.";
constexpr texto aviso_como_escrever =
    u8" Escreva os números sem separador de milhares e com ponto decimal: 1234567, 2.5.";
constexpr texto aviso_recomecar = u8" O cálculo continua; no fim, carregue no 0 para o recomeçar.";

// Writes the warning for a number read otherwise than it was most likely meant, in one
// line on standard error written at once: `antes`, the number as the read took it (its
// first bytes and "..." when it is longer), `depois`, and how to write numbers.
void escreve_aviso_de_numero(const texto& antes, const citacao& t, const texto& depois)
{
    char linha[4 * texto::capacidade + citacao::guardados + 4];
    std::size_t n = 0;
    auto junta = [&linha, &n](const char* bytes, std::size_t tamanho) {
        std::memcpy(linha + n, bytes, tamanho);
        n += tamanho;
    };
    junta(antes.bytes(), antes.tamanho());
    junta(t.bytes, std::min(t.tamanho, citacao::guardados));
    if (t.tamanho > citacao::guardados)
        junta("...", 3);
    junta(depois.bytes(), depois.tamanho());
    junta(aviso_como_escrever.bytes(), aviso_como_escrever.tamanho());
    junta(aviso_recomecar.bytes(), aviso_recomecar.tamanho());
    linha[n++] = '\n';
    std::fwrite(linha, 1, n, avisos());
    std::fflush(avisos());
}

// The warnings for a number that a read delivers.
enum class aviso_de_numero { nenhum, lido_em_parte, ponto_decimal };

// Ends the scan of a number that the read delivers, `c` the byte that stopped it, which
// stays for the next read; gives the warning the number gets, by the rule of the warning
// of a number written with grouping (consola.h). `milhares`: the number is votes in the
// shape of a thousands group.
aviso_de_numero fecha_numero(int c, bool milhares)
{
    if (c == '.' || c == ',') {
        // The end of the input met after it is not yet the end: the next byte taken from
        // the stream meets it again, after the held one.
        int seguinte = proximo();
        if (seguinte == EOF)
            entrada_terminada = false;
        devolve(seguinte, true);
        retido = c;
        if (digito(seguinte))
            return aviso_de_numero::lido_em_parte;
    } else {
        devolve(c, true);
    }
    return milhares ? aviso_de_numero::ponto_decimal : aviso_de_numero::nenhum;
}

// Writes the warning, if any, quoting the number as typed.
void avisa_numero(aviso_de_numero a, const citacao& t)
{
    if (a == aviso_de_numero::lido_em_parte)
        escreve_aviso_de_numero(aviso_lido_em_parte, t, aviso_resto);
    else if (a == aviso_de_numero::ponto_decimal)
        escreve_aviso_de_numero(aviso_ponto_em, t, aviso_ponto_decimal);
}

// What the scan of a decimal number took, besides the digits that mantissa_decimal keeps:
// enough to write the number again as it was typed, without keeping each byte as it comes.
struct numero_escrito {
    int sinal = 0;             // '+', '-', or 0 for none
    long long zeros = 0;       // the whole part's zeros before its first other digit
    long long inteiros = 0;    // the whole part's digits from its first other than zero
    int no_inteiro = 0;        // how many of those the mantissa kept
    bool ponto = false;
    long long zeros_fracao = 0; // the fraction's zeros before its first other digit, when
                                // the whole part had none other than zero
    int guardados = 0;         // the digits kept in all
    citacao expoente;          // the exponent as typed, from its mark: rare, kept byte by byte
};

// Whether the number is written as one to three digits, a point and exactly three digits.
bool forma_de_milhares(const numero_escrito& n)
{
    if (n.sinal != 0 || !n.ponto || n.expoente.tamanho != 0)
        return false;
    long long inteiros = n.zeros + n.inteiros;
    return inteiros >= 1 && inteiros <= 3 && n.zeros_fracao + (n.guardados - n.no_inteiro) == 3;
}

// The number as typed, rebuilt from its scan and the first digits kept: the sign, the
// leading zeros, the digits, the point and the exponent. Digits past the first 800 are
// not kept, but they lie far past what a warning quotes; they are counted all the same.
citacao cita(const numero_escrito& n, const char* digitos)
{
    citacao t;
    if (n.sinal != 0)
        t.junta(static_cast<char>(n.sinal));
    t.junta(static_cast<unsigned long long>(n.zeros), '0');
    t.junta(static_cast<unsigned long long>(n.no_inteiro), 0, digitos);
    t.junta(static_cast<unsigned long long>(n.inteiros - n.no_inteiro), '0');
    if (n.ponto) {
        t.junta('.');
        t.junta(static_cast<unsigned long long>(n.zeros_fracao), '0');
        t.junta(static_cast<unsigned long long>(n.guardados - n.no_inteiro), 0,
                digitos + n.no_inteiro);
    }
    t.junta(n.expoente.tamanho, 0, n.expoente.bytes);
    return t;
}

} // namespace

bool le_inteiro_sem_sinal(std::uint32_t& valor)
{
    citacao t;
    int c = comeca_leitura();
    std::FILE* f = entrada();
    if (c == '+')
        c = toma(t, c, f);
    bool algum_digito = false;
    std::uint64_t lido = 0;
    for (; digito(c); c = toma(t, c, f)) {
        algum_digito = true;
        // Every digit is taken; past the largest value the number only has to stay too large.
        if (lido <= UINT32_MAX)
            lido = lido * 10 + static_cast<unsigned>(c - '0');
    }
    if (!algum_digito || lido > UINT32_MAX) {
        devolve(c, t.tamanho > 0);
        return false;
    }
    avisa_numero(fecha_numero(c, false), t);
    valor = static_cast<std::uint32_t>(lido);
    return true;
}

bool le_numero(double& valor)
{
    mantissa_decimal m;
    numero_escrito n;
    int c = comeca_leitura();
    std::FILE* f = entrada();
    n.sinal = c == '+' || c == '-' ? c : 0;
    bool negativo = toma_sinal(c);
    bool algum_digito = false;
    for (; digito(c); c = proximo(f)) {
        algum_digito = true;
        junta_digito(m, c, false);
    }
    n.zeros = m.zeros;
    n.inteiros = m.expoente;
    n.no_inteiro = m.quantos;
    n.ponto = c == '.';
    if (n.ponto) {
        for (c = proximo(f); digito(c); c = proximo(f)) {
            algum_digito = true;
            junta_digito(m, c, true);
        }
        if (n.no_inteiro == 0)
            n.zeros_fracao = -m.expoente; // counted down by the zeros
    }
    n.guardados = m.quantos;
    long long expoente = 0;
    if (algum_digito && (c == 'e' || c == 'E')) {
        c = toma(n.expoente, c, f);
        bool expoente_negativo = c == '-';
        if (c == '+' || c == '-')
            c = toma(n.expoente, c, f);
        // A mark without digits after it is dropped, with its sign.
        for (; digito(c); c = toma(n.expoente, c, f))
            if (expoente < limite_contagem / 10)
                expoente = expoente * 10 + (c - '0');
        if (expoente_negativo)
            expoente = -expoente;
    }
    if (!algum_digito || !converte(m, m.expoente + expoente, negativo, valor)) {
        devolve(c, n.sinal != 0 || algum_digito || n.ponto);
        return false;
    }
    aviso_de_numero a = fecha_numero(c, forma_de_milhares(n));
    if (a != aviso_de_numero::nenhum) {
        // The digits a warning may quote, copied one by one: a pointer into the mantissa
        // handed out would make the compiler keep its counters in memory in the loops.
        char primeiros[citacao::guardados];
        for (int i = 0; i < n.guardados && i < static_cast<int>(citacao::guardados); ++i)
            primeiros[i] = m.digitos[i];
        avisa_numero(a, cita(n, primeiros));
    }
    return true;
}

bool le_resposta(bool& valor)
{
    int c = comeca_leitura();
    bool sinal = c == '+' || c == '-';
    bool negativo = toma_sinal(c);
    bool algum_digito = false;
    int lido = 0; // 0, 1, or 2 for anything larger
    for (; digito(c); c = proximo()) {
        algum_digito = true;
        lido = std::min(lido * 10 + (c - '0'), 2);
    }
    devolve(c, sinal || algum_digito);
    if (!algum_digito || lido == 2 || (negativo && lido != 0))
        return false;
    valor = lido == 1;
    return true;
}

bool entrada_chegou_ao_fim() { return entrada_terminada && !entrada_falhou && !saida_recusada(); }

bool recusa_valor(const texto& aviso)
{
    if (saida_recusada())
        return false;
    if (valor_encontrado)
        escreve_aviso(aviso);
    if (!entrada_terminada) {
        // The line ends at a line feed or a carriage return, whichever comes first, so that
        // files with CR LF, LF or CR-only line ends all lose just the line of the value; a
        // line feed after the carriage return is white space to the next read.
        int c = primeiro_byte(entrada());
        while (c != '\n' && c != '\r' && c != EOF)
            c = proximo();
    }
    if (entrada_terminada) {
        fecha_linha_aberta();
        return false;
    }
    return true;
}

int byte_retido() { return retido; }

bool leitura_falhou() { return entrada_falhou; }

void reinicia_leituras()
{
    entrada_terminada = false;
    entrada_falhou = false;
    no_inicio = true;
    valor_encontrado = false;
    retido = EOF;
    primeiro_retido = false;
}
