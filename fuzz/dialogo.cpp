// Fuzz target: whole runs of the dialogue, in process, on arbitrary bytes.
//
// The program's own loop, programa(), runs first on the bytes, with the console bound to
// streams in memory. It must end by itself and return 0, write no byte that the program
// never writes, and end every line it opens. The number of seats to elect never shows in
// the output, so the results are checked on the record instead: the same bytes go through
// the program's banner and its calculations one at a time (ronda), and after each the
// record and the report are checked against the D'Hondt rules. That run must write exactly
// what programa() wrote, on standard output and on standard error.
//
// Then the same bytes run twice more on broken streams. Standard output refuses every
// write past a number of bytes taken from the input: programa() must return 1, what the
// output took must begin the whole run's output, the warnings must begin the whole run's
// and end with the message of the failed output, and no input may be read after the
// refusal. Standard input fails with an error after a number of bytes taken from the
// input: the run must write what a run on those bytes alone writes, and when it met the
// failure, add the message of the failed input and return 1.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/types.h>

#include "apuramento.h"
#include "consola.h"
#include "distribuicao.h"
#include "exige.h"
#include "main.h"
#include "nome_lista.h"
#include "relatorio.h"

namespace {

void exige(bool condicao, const char* o_que) { ::exige(condicao, "dialogo", o_que); }

// The console bound to the bytes and to two streams in memory, for one run.
class corrida {
public:
    corrida(const unsigned char* bytes, std::size_t n)
    {
        // fmemopen only reads the buffer in mode "r"; it wants a buffer even for no bytes.
        static unsigned char vazio[1];
        entrada_ = fmemopen(n > 0 ? const_cast<unsigned char*>(bytes) : vazio, n, "r");
        saida_ = open_memstream(&saida_texto_, &saida_tamanho_);
        avisos_ = open_memstream(&avisos_texto_, &avisos_tamanho_);
        exige(entrada_ && saida_ && avisos_, "cannot open the streams in memory");
        liga_consola(entrada_, saida_, avisos_);
    }
    corrida(const corrida&) = delete;
    corrida& operator=(const corrida&) = delete;

    // How many bytes standard output holds so far.
    std::size_t posicao()
    {
        std::fflush(saida_);
        return saida_tamanho_;
    }

    // Bytes de to ate of standard output, both positions taken with posicao().
    std::string texto(std::size_t de, std::size_t ate) const
    {
        return std::string(saida_texto_ + de, ate - de);
    }

    // Unbinds the console and hands over all that was written.
    void termina(std::string& saida, std::string& avisos)
    {
        liga_consola(nullptr, nullptr, nullptr);
        std::fclose(entrada_);
        std::fclose(saida_);
        std::fclose(avisos_);
        saida.assign(saida_texto_, saida_tamanho_);
        avisos.assign(avisos_texto_, avisos_tamanho_);
        std::free(saida_texto_);
        std::free(avisos_texto_);
    }

private:
    std::FILE* entrada_ = nullptr;
    std::FILE* saida_ = nullptr;
    std::FILE* avisos_ = nullptr;
    char* saida_texto_ = nullptr;
    std::size_t saida_tamanho_ = 0;
    char* avisos_texto_ = nullptr;
    std::size_t avisos_tamanho_ = 0;
};

// The label of list k, counting from 1: k as a bijective base-26 numeral.
std::string rotulo_de(int k)
{
    std::string s;
    for (; k > 0; k = (k - 1) / 26)
        s.insert(s.begin(), static_cast<char>('A' + (k - 1) % 26));
    return s;
}

__extension__ typedef unsigned __int128 u128;

int largura(u128 x)
{
    int n = 0;
    for (; x != 0; x >>= 1)
        ++n;
    return n;
}

// The exact quotient votos / divisor, with votos > 0 and divisor >= 1.
struct fracao {
    double votos;
    std::uint64_t divisor;
};

// Compares two quotients exactly: below zero, zero or above zero. Each side is a 53-bit
// integer times a power of two; the cross products need at most 86 bits.
int compara(fracao x, fracao y)
{
    int ex = 0;
    int ey = 0;
    auto mx = static_cast<std::uint64_t>(std::ldexp(std::frexp(x.votos, &ex), 53));
    auto my = static_cast<std::uint64_t>(std::ldexp(std::frexp(y.votos, &ey), 53));
    u128 nx = static_cast<u128>(mx) * y.divisor;
    u128 ny = static_cast<u128>(my) * x.divisor;
    int tx = largura(nx) + ex;
    int ty = largura(ny) + ey;
    if (tx != ty)
        return tx < ty ? -1 : 1;
    if (ex > ey)
        nx <<= ex - ey;
    else
        ny <<= ey - ex;
    return nx < ny ? -1 : (nx > ny ? 1 : 0);
}

// The quotient of a list's next seat, and of the last seat it got.
fracao seguinte(const apuramento& a, int i)
{
    return {a.votos[i], std::uint64_t{a.mandatos[i]} + 1};
}

fracao ultimo(const apuramento& a, int i) { return {a.votos[i], a.mandatos[i]}; }

// The D'Hondt rules on the seats of a calculation in which some list has votes above zero:
// no seat went to a quotient below one left out; at the quotient of the last seats, the
// lists that got a seat have fewer votes than those that did not; and a remaining tie marks
// exactly the lists with the fewest votes among those, at least two, with fewer seats in
// dispute than lists named.
void verifica_dhondt(const apuramento& a, bool empate, std::uint64_t em_disputa)
{
    int n = a.numero_listas;
    int melhor = -1; // a list with the highest next quotient
    for (int j = 0; j < n; ++j)
        if (a.votos[j] > 0 && (melhor < 0 || compara(seguinte(a, j), seguinte(a, melhor)) > 0))
            melhor = j;
    fracao limite = seguinte(a, melhor);

    bool ha_detentor = false;
    double detentor_maior = 0; // most votes of a list whose last seat is at the limit
    double candidato_menor = 0; // fewest votes of a list whose next quotient is the limit
    bool ha_candidato = false;
    for (int i = 0; i < n; ++i) {
        if (a.mandatos[i] > 0) {
            int c = compara(ultimo(a, i), limite);
            exige(c >= 0, "a seat went to a quotient below one that got no seat");
            if (c == 0 && (!ha_detentor || a.votos[i] > detentor_maior)) {
                detentor_maior = a.votos[i];
                ha_detentor = true;
            }
        }
        if (a.votos[i] > 0 && compara(seguinte(a, i), limite) == 0 &&
            (!ha_candidato || a.votos[i] < candidato_menor)) {
            candidato_menor = a.votos[i];
            ha_candidato = true;
        }
    }
    exige(!ha_detentor || detentor_maior < candidato_menor,
          "a tie at the last seats went to a list with more votes");

    if (!empate)
        return;
    std::int64_t marcadas = 0;
    for (int j = 0; j < n; ++j) {
        bool empatada = a.votos[j] > 0 && compara(seguinte(a, j), limite) == 0 &&
                        a.votos[j] == candidato_menor;
        exige(a.empatada[j] == empatada, "the marks are not the lists tied at the last seats");
        marcadas += empatada;
    }
    exige(marcadas >= 2, "a tie of fewer than two lists");
    exige(marcadas == static_cast<std::int64_t>(a.atribuidos_antes - a.atribuidos),
          "atribuidos_antes - atribuidos does not count the tied lists");
    exige(em_disputa >= 1 && em_disputa < static_cast<std::uint64_t>(marcadas),
          "the seats in dispute are not fewer than the tied lists");
}

std::string relatorio_esperado(const apuramento& a)
{
    std::string s = "\n\nDistribuicao de mandatos\n\n";
    for (int i = 0; i < a.numero_listas; ++i)
        s += "Lista " + rotulo_de(i + 1) + " --> " + std::to_string(a.mandatos[i]) + "\n";
    return s;
}

std::string frase_esperada(const apuramento& a, std::uint64_t em_disputa)
{
    std::string s = "As listas ";
    int marcadas = 0;
    for (int i = 0; i < a.numero_listas; ++i)
        marcadas += a.empatada[i];
    int ditas = 0;
    for (int i = 0; i < a.numero_listas; ++i) {
        if (!a.empatada[i])
            continue;
        s += rotulo_de(i + 1);
        ++ditas;
        if (ditas < marcadas - 1)
            s += ", ";
        else if (ditas == marcadas - 1)
            s += " e ";
    }
    s += " est\xC6o empatadas para ";
    if (em_disputa == 1)
        s += "o \xA3ltimo mandato.";
    else
        s += "os " + std::to_string(em_disputa) + " \xA3ltimos mandatos.";
    return s + "\n";
}

// Bytes at the end of `s` taken away when they are `fim`.
bool tira_do_fim(std::string& s, const std::string& fim)
{
    if (s.size() < fim.size() || s.compare(s.size() - fim.size(), fim.size(), fim) != 0)
        return false;
    s.resize(s.size() - fim.size());
    return true;
}

// The record and the output of one calculation, from its seat prompt to its restart
// question: the output must end with the report, the tie sentence when a tie remains, two
// empty lines and the restart question (again after each answer refused).
void verifica_ronda(const apuramento& a, std::string saida)
{
    exige(a.numero_listas >= 0 && a.numero_listas <= max_listas, "numero_listas out of range");
    std::uint64_t lugares = a.mandatos_a_eleger;
    std::uint64_t soma = 0;
    bool com_votos = false;
    for (int i = 0; i < a.numero_listas; ++i) {
        soma += a.mandatos[i];
        if (a.votos[i] > 0)
            com_votos = true;
        else
            exige(a.mandatos[i] == 0, "a list with no votes above zero got seats");
    }
    exige(soma <= lugares, "more seats handed out than the seats to elect");
    exige(a.atribuidos == static_cast<std::uint32_t>(soma),
          "atribuidos is not the sum of the seats");
    bool empate = ha_empate(a);
    if (!com_votos)
        exige(soma == 0 && !empate, "seats or a tie with no votes above zero");
    else if (!empate)
        exige(soma == lugares, "seats left to no list, and no tie named");
    if (com_votos)
        verifica_dhondt(a, empate, lugares - soma);

    const std::string pergunta_final = "Para recome\x87" "ar carregue no 0\nPara sair carregue no 1\n";
    exige(tira_do_fim(saida, pergunta_final), "the calculation does not end with the restart question");
    while (tira_do_fim(saida, pergunta_final)) {
    }
    std::string fim = relatorio_esperado(a) + (empate ? frase_esperada(a, lugares - soma) : "") + "\n\n";
    exige(tira_do_fim(saida, fim),
          "the report and the tie sentence do not show the seats and the tie of the record");
}

// The banner, then the program's calculations one at a time, each checked once it is done.
void corre_verificando(corrida& c)
{
    static apuramento a; // large; zeroed here as the program's record starts
    a = apuramento{};
    rotulo r{};
    escreve_apresentacao();
    bool sair = false;
    while (!sair) {
        std::size_t inicio = c.posicao();
        if (!ronda(a, r, sair))
            break;
        verifica_ronda(a, c.texto(inicio, c.posicao()));
    }
}

// Printable ASCII, the line end and the six accented letters.
bool byte_do_programa(unsigned char b)
{
    if (b == '\n' || (b >= 0x20 && b <= 0x7E))
        return true;
    for (char letra : {c_cedilha, a_til, a_agudo, u_agudo, i_agudo, e_agudo})
        if (b == static_cast<unsigned char>(letra))
            return true;
    return false;
}

const std::string erro_escrita = "Erro: n\xC6o foi poss\xA1vel escrever na sa\xA1" "da padr\xC6o.\n";
const std::string erro_leitura = "Erro: n\xC6o foi poss\xA1vel ler a entrada padr\xC6o.\n";

// Streams that break: an input that gives `cabem_lidos` bytes and then fails with an
// error, and an output that takes `cabem_escritos` bytes and then refuses every write. The
// input is unbuffered, so that each byte the program takes is a call here.
struct avaria {
    const unsigned char* bytes;
    std::size_t tamanho;
    std::size_t cabem_lidos;
    std::size_t cabem_escritos;
    std::size_t lidos = 0;
    std::string escrito{};
    bool recusou = false;
    bool leu_depois_da_recusa = false;
    bool falhou_a_ler = false;

    static ssize_t le(void* eu, char* destino, std::size_t n)
    {
        auto& a = *static_cast<avaria*>(eu);
        if (a.recusou)
            a.leu_depois_da_recusa = true;
        std::size_t limite = std::min(a.tamanho, a.cabem_lidos);
        if (a.lidos == limite) {
            if (limite == a.tamanho)
                return 0;
            a.falhou_a_ler = true;
            return -1;
        }
        n = std::min(n, limite - a.lidos);
        std::memcpy(destino, a.bytes + a.lidos, n);
        a.lidos += n;
        return static_cast<ssize_t>(n);
    }

    static ssize_t escreve(void* eu, const char* origem, std::size_t n)
    {
        auto& a = *static_cast<avaria*>(eu);
        if (a.escrito.size() + n > a.cabem_escritos) {
            a.recusou = true;
            return 0;
        }
        a.escrito.append(origem, n);
        return static_cast<ssize_t>(n);
    }

    // programa() on these streams; its warnings go to `avisos`. Returns its exit status.
    int corre(std::string& avisos)
    {
        std::FILE* entrada = fopencookie(this, "r", {le, nullptr, nullptr, nullptr});
        std::FILE* saida = fopencookie(this, "w", {nullptr, escreve, nullptr, nullptr});
        char* avisos_texto = nullptr;
        std::size_t avisos_tamanho = 0;
        std::FILE* f_avisos = open_memstream(&avisos_texto, &avisos_tamanho);
        exige(entrada && saida && f_avisos, "cannot open the broken streams");
        std::setvbuf(entrada, nullptr, _IONBF, 0);
        liga_consola(entrada, saida, f_avisos);
        int estado = programa();
        liga_consola(nullptr, nullptr, nullptr);
        std::fclose(entrada);
        std::fclose(saida);
        std::fclose(f_avisos);
        avisos.assign(avisos_texto, avisos_tamanho);
        std::free(avisos_texto);
        return estado;
    }
};

bool comeca_com(const std::string& s, const std::string& inicio)
{
    return s.compare(0, inicio.size(), inicio) == 0;
}

// A number from 0 to `ate` taken from the bytes, so that each input breaks in its own place.
std::size_t ponto_de(const std::uint8_t* dados, std::size_t tamanho, std::size_t ate,
                     std::uint64_t semente)
{
    std::uint64_t h = semente;
    for (std::size_t i = 0; i < tamanho; ++i)
        h = (h ^ dados[i]) * 0x100000001B3ULL;
    return static_cast<std::size_t>(h % (ate + 1));
}

void verifica_saida_recusada(const std::uint8_t* dados, std::size_t tamanho,
                             const std::string& saida, const std::string& avisos)
{
    avaria a{.bytes = dados,
             .tamanho = tamanho,
             .cabem_lidos = tamanho,
             .cabem_escritos = ponto_de(dados, tamanho, saida.size(), 14695981039346656037ULL)};
    std::string avisos_avaria;
    int estado = a.corre(avisos_avaria);
    exige(!a.leu_depois_da_recusa, "the input was read after the output refused a write");
    exige(comeca_com(saida, a.escrito), "the output taken is not the beginning of the whole run's");
    if (!a.recusou) {
        exige(estado == 0 && a.escrito == saida && avisos_avaria == avisos,
              "an output that took every byte changed the run");
        return;
    }
    exige(estado == 1, "a run whose output failed did not return 1");
    exige(tira_do_fim(avisos_avaria, erro_escrita), "no message of the failed output at the end");
    exige(comeca_com(avisos, avisos_avaria), "the warnings are not the beginning of the whole run's");
}

void verifica_entrada_com_erro(const std::uint8_t* dados, std::size_t tamanho)
{
    std::size_t ponto = ponto_de(dados, tamanho, tamanho, 1099511628211ULL);
    std::string saida_cortada;
    std::string avisos_cortados;
    {
        corrida c(dados, ponto);
        exige(programa() == 0, "programa() returned other than 0 on a cut input");
        c.termina(saida_cortada, avisos_cortados);
    }
    avaria a{.bytes = dados, .tamanho = tamanho, .cabem_lidos = ponto, .cabem_escritos = SIZE_MAX};
    std::string avisos_avaria;
    int estado = a.corre(avisos_avaria);
    exige(a.escrito == saida_cortada, "an input error changed the output before it");
    if (a.falhou_a_ler) {
        exige(estado == 1, "a run whose input failed did not return 1");
        exige(avisos_avaria == avisos_cortados + erro_leitura,
              "the warnings of a failed input are not those of its end and the message");
    } else {
        exige(estado == 0 && avisos_avaria == avisos_cortados,
              "a run that never met the input error changed");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho)
{
    std::string saida;
    std::string avisos;
    {
        corrida c(dados, tamanho);
        exige(programa() == 0, "programa() returned other than 0");
        c.termina(saida, avisos);
    }
    exige(!saida.empty() && saida.back() == '\n', "standard output does not end with a line end");
    exige(avisos.empty() || avisos.back() == '\n', "a warning line was left open");
    for (char b : saida)
        exige(byte_do_programa(static_cast<unsigned char>(b)), "a byte the program never writes");

    std::string saida_verificada;
    std::string avisos_verificados;
    {
        corrida c(dados, tamanho);
        corre_verificando(c);
        c.termina(saida_verificada, avisos_verificados);
    }
    exige(saida_verificada == saida, "the calculations one at a time wrote other output than programa()");
    exige(avisos_verificados == avisos, "the calculations one at a time wrote other warnings than programa()");

    verifica_saida_recusada(dados, tamanho, saida, avisos);
    verifica_entrada_com_erro(dados, tamanho);
    return 0;
}
