// The program in the page: the same dialogue on the same streams; after each report the
// calculation's figures handed to the page, which draws its result view from them; and at
// each prompt, what the read is about to take, where the page finds it whenever it asks.
//
// The same program answers the page's questions about the rules it reads by: what the
// console makes of a text typed at a prompt (read by the dialogue's own reads), its limits,
// a list's label. The page asks them of an instance of its own that never runs the dialogue.
//
// Everything crosses as records, each with a description of its fields (name, kind, place)
// made here by the compiler, so that the page reads every field by the name it has here and
// no size or place is written twice.
#include <emscripten/emscripten.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cmath>
#include <cstring>
#include <iterator>
#include <vector>

#include "apuramento.h"
#include "consola.h"
#include "distribuicao.h"
#include "espacos.h"
#include "figuras.h"
#include "ronda.h"
#include "rotulo.h"

namespace {

// One list's figures.
struct figuras_lista {
    double votos;
    // The fewest whole votes more that it needs for one more seat; 0 where there is no such
    // figure (see votos_para_mais_um_mandato). Whole numbers up to 2^53, which a double holds.
    double votos_para_mais_um_mandato;
    // The most whole votes it could lose and keep its seats; -1 where there is no such figure
    // (see votos_que_pode_perder).
    double votos_que_pode_perder;
    std::uint32_t mandatos;
    std::uint8_t empatada; // 1 when it stays tied for the seats in dispute
    char rotulo[4];        // the label's letters, then zero bytes
};

// The calculation's figures.
struct figuras_calculo {
    std::uint32_t mandatos_a_eleger;
    std::uint32_t atribuidos;
    std::uint32_t mandatos_em_disputa;
    std::int32_t alem_do_limite;
    std::int32_t numero_listas;
    std::int32_t lista_do_ultimo_mandato; // -1 when none (see quocientes.h)
    std::int32_t lista_seguinte;          // -1 when none
    std::uint32_t mandatos_ordenados;     // seats in the order won, when few enough; else 0
    std::uint32_t mandatos_por_ordem;     // how few: the most seats given in the order won
    std::uint8_t votos_inteiros; // 1 when every vote is a whole number (see votos_inteiros)
};

// One seat, in the order the seats were won: the list that won it.
struct figuras_mandato {
    std::int32_t lista;
};

// The read the program is about to make, or made last: what it takes ("mandatos", "votos" or
// "resposta"; empty before the first), and for a list's votes the list's place, from 1, and
// its label (else 0 and empty).
struct figuras_leitura {
    char pedido[12];
    std::int32_t lista;
    char rotulo[4];
};

// What the console makes of a text typed at a prompt, as the line it reads there.
struct figuras_valor {
    double valor;          // the value the read delivered (the answer: 0 or 1)
    std::uint8_t tomado;   // 1 when the read took a value there
    // 1 when it took the text whole: a value, nothing after it but white space, no warning
    std::uint8_t inteiro;
    // The line the read wrote on standard error for a value it took (a number written with
    // grouping), as code-page-850 bytes without the line end; empty when none.
    char aviso[4 * texto::capacidade + 48];
    // The warning of a value the read refused, code-page-850 bytes; empty when it took one.
    char recusa[texto::capacidade + 1];
};

// The rules the page checks by, as the program has them.
struct figuras_limites {
    std::int32_t max_listas;          // the most lists a calculation holds
    std::uint32_t max_mandatos;       // the most seats the seat question takes
    std::uint32_t mandatos_por_ordem; // the most seats whose order the figures give
};

// A list's label.
struct figuras_rotulo {
    char rotulo[4];
};

} // namespace

extern "C" {
// A field of a record as the page reads it: its name, its kind ('d' a double, 'u' an
// unsigned 32-bit number, 'i' a signed one, 'b' a byte read as true or false, 's' text of
// `tamanho` bytes up to a zero byte) and its place from the record's start.
struct campo {
    const char* nome;
    char tipo;
    std::uint32_t posicao;
    std::uint32_t tamanho;
};

// A kind of record: its fields, and its size in an array.
struct disposicao {
    const campo* campos;
    std::int32_t numero_campos;
    std::uint32_t tamanho;
};

// A record and its description, as the page's questions are answered.
struct descrito {
    const void* registo;
    const disposicao* descricao;
};

// web/resultado.js reads these by their places, which are fixed here.
static_assert(offsetof(campo, nome) == 0 && offsetof(campo, tipo) == 4 &&
              offsetof(campo, posicao) == 8 && offsetof(campo, tamanho) == 12 && sizeof(campo) == 16);
static_assert(offsetof(disposicao, campos) == 0 && offsetof(disposicao, numero_campos) == 4 &&
              offsetof(disposicao, tamanho) == 8);
static_assert(offsetof(descrito, registo) == 0 && offsetof(descrito, descricao) == 4);

// The page's, in web/resultado.js: the calculation's record, its lists' array and its
// seats' array, each with its description.
void mandatos_resultado(const figuras_calculo* calculo, const disposicao* do_calculo,
                        const figuras_lista* listas, const disposicao* das_listas,
                        const figuras_mandato* mandatos, const disposicao* dos_mandatos);
// The page's, in web/resultado.js: where the read about to be made is told, given once
// before the dialogue starts; the page reads it whenever it wants to know.
void mandatos_leituras(const descrito* leitura);
}

namespace {

#define MANDATOS_CAMPO(registo, nome, tipo)                                                   \
    campo { #nome, tipo, offsetof(registo, nome), sizeof(registo::nome) }

constexpr campo campos_lista[] = {
    MANDATOS_CAMPO(figuras_lista, votos, 'd'),
    MANDATOS_CAMPO(figuras_lista, votos_para_mais_um_mandato, 'd'),
    MANDATOS_CAMPO(figuras_lista, votos_que_pode_perder, 'd'),
    MANDATOS_CAMPO(figuras_lista, mandatos, 'u'),
    MANDATOS_CAMPO(figuras_lista, empatada, 'b'),
    MANDATOS_CAMPO(figuras_lista, rotulo, 's'),
};
constexpr campo campos_calculo[] = {
    MANDATOS_CAMPO(figuras_calculo, mandatos_a_eleger, 'u'),
    MANDATOS_CAMPO(figuras_calculo, atribuidos, 'u'),
    MANDATOS_CAMPO(figuras_calculo, mandatos_em_disputa, 'u'),
    MANDATOS_CAMPO(figuras_calculo, alem_do_limite, 'i'),
    MANDATOS_CAMPO(figuras_calculo, numero_listas, 'i'),
    MANDATOS_CAMPO(figuras_calculo, lista_do_ultimo_mandato, 'i'),
    MANDATOS_CAMPO(figuras_calculo, lista_seguinte, 'i'),
    MANDATOS_CAMPO(figuras_calculo, mandatos_ordenados, 'u'),
    MANDATOS_CAMPO(figuras_calculo, mandatos_por_ordem, 'u'),
    MANDATOS_CAMPO(figuras_calculo, votos_inteiros, 'b'),
};
constexpr campo campos_mandato[] = {
    MANDATOS_CAMPO(figuras_mandato, lista, 'i'),
};
constexpr campo campos_leitura[] = {
    MANDATOS_CAMPO(figuras_leitura, pedido, 's'),
    MANDATOS_CAMPO(figuras_leitura, lista, 'i'),
    MANDATOS_CAMPO(figuras_leitura, rotulo, 's'),
};
constexpr campo campos_valor[] = {
    MANDATOS_CAMPO(figuras_valor, valor, 'd'),
    MANDATOS_CAMPO(figuras_valor, tomado, 'b'),
    MANDATOS_CAMPO(figuras_valor, inteiro, 'b'),
    MANDATOS_CAMPO(figuras_valor, aviso, 's'),
    MANDATOS_CAMPO(figuras_valor, recusa, 's'),
};
constexpr campo campos_limites[] = {
    MANDATOS_CAMPO(figuras_limites, max_listas, 'i'),
    MANDATOS_CAMPO(figuras_limites, max_mandatos, 'u'),
    MANDATOS_CAMPO(figuras_limites, mandatos_por_ordem, 'u'),
};
constexpr campo campos_rotulo[] = {
    MANDATOS_CAMPO(figuras_rotulo, rotulo, 's'),
};
#undef MANDATOS_CAMPO

constexpr disposicao disposicao_lista{campos_lista, std::size(campos_lista), sizeof(figuras_lista)};
constexpr disposicao disposicao_calculo{campos_calculo, std::size(campos_calculo),
                                        sizeof(figuras_calculo)};
constexpr disposicao disposicao_mandato{campos_mandato, std::size(campos_mandato),
                                        sizeof(figuras_mandato)};
constexpr disposicao disposicao_leitura{campos_leitura, std::size(campos_leitura),
                                        sizeof(figuras_leitura)};
constexpr disposicao disposicao_valor{campos_valor, std::size(campos_valor), sizeof(figuras_valor)};
constexpr disposicao disposicao_limites{campos_limites, std::size(campos_limites),
                                        sizeof(figuras_limites)};
constexpr disposicao disposicao_rotulo{campos_rotulo, std::size(campos_rotulo),
                                       sizeof(figuras_rotulo)};

figuras_lista listas[max_listas];
// The seats in the order won, for a calculation of this many seats at most: the page's table
// of quotients, which shows them, goes as far.
constexpr std::uint32_t mandatos_por_ordem = 50;
std::int32_t lista_do_mandato[mandatos_por_ordem];
figuras_mandato mandatos[mandatos_por_ordem];

// Copies a label's letters into `destino`, then zero bytes.
void copia_rotulo(const rotulo& r, char (&destino)[4])
{
    for (std::size_t k = 0; k < sizeof destino; ++k)
        destino[k] = static_cast<int>(k) < r.comprimento ? r.letras[k] : '\0';
}

// The figures of the calculation in `a`, just finished, its tie settled under `regra`: the
// lists' and the seats' go into their arrays, the calculation's are given.
figuras_calculo figuras_de(const apuramento& a, regra_de_desempate regra)
{
    rotulo r{};
    reinicia_rotulo(r);
    bool empate = ha_empate(a);
    for (int i = 0; i < a.numero_listas; ++i) {
        figuras_lista& f = listas[i];
        f.votos = a.votos[i];
        f.votos_para_mais_um_mandato = static_cast<double>(votos_para_mais_um_mandato(a, i, regra));
        std::uint64_t margem = votos_que_pode_perder(a, i, regra);
        f.votos_que_pode_perder = margem == sem_margem ? -1.0 : static_cast<double>(margem);
        f.mandatos = a.mandatos[i];
        // The marks name the tied lists only when seats went to none of them.
        f.empatada = empate && a.empatada[i];
        avanca_rotulo(r);
        copia_rotulo(r, f.rotulo);
    }
    std::uint32_t ordenados = ordena_mandatos(a, lista_do_mandato, mandatos_por_ordem, regra);
    for (std::uint32_t k = 0; k < ordenados; ++k)
        mandatos[k].lista = lista_do_mandato[k];
    return {a.mandatos_a_eleger, a.atribuidos, mandatos_em_disputa(a), a.alem_do_limite,
            a.numero_listas, lista_do_ultimo_mandato(a, regra), lista_seguinte(a, regra), ordenados,
            mandatos_por_ordem, votos_inteiros(a)};
}

// The dialogue's calculations keep the program's tie rule.
void entrega_resultado(const apuramento& a, void*)
{
    const figuras_calculo c = figuras_de(a, regra_de_desempate::menos_votos);
    mandatos_resultado(&c, &disposicao_calculo, listas, &disposicao_lista, mandatos,
                       &disposicao_mandato);
}

// The names of the reads, as the page knows them, in the order of `pedido`.
constexpr const char* nomes_dos_pedidos[] = {"mandatos", "votos", "resposta"};

// The names of the tie rules, as the page knows them, in the order of regra_de_desempate.
constexpr const char* nomes_das_regras[] = {"menos", "mais"};

figuras_leitura leitura_atual{};
constexpr descrito leitura_descrita{&leitura_atual, &disposicao_leitura};

void nota_leitura(pedido p, const apuramento& a, const rotulo& r, void*)
{
    std::strncpy(leitura_atual.pedido, nomes_dos_pedidos[static_cast<int>(p)],
                 sizeof leitura_atual.pedido);
    leitura_atual.lista = p == pedido::votos ? a.numero_listas : 0;
    if (p == pedido::votos)
        copia_rotulo(r, leitura_atual.rotulo);
    else
        leitura_atual.rotulo[0] = '\0';
}

// Copies what a memory stream holds, up to its first line end, into `destino`, a text.
template <std::size_t n>
void copia_linha(const char* origem, std::size_t tamanho, char (&destino)[n])
{
    std::size_t k = 0;
    for (; k < tamanho && k + 1 < n && origem[k] != '\n'; ++k)
        destino[k] = origem[k];
    destino[k] = '\0';
}

} // namespace

extern "C" {

// What the console makes of `texto` (n bytes, code page 850) typed as a line at a prompt
// other than the first: the prompt of `nome_pedido` ("mandatos", "votos", "resposta"),
// for the votes that of list `lista`, from 1. Read by the dialogue's own read for that
// prompt, on streams in memory: a byte order mark is no white space there, as at any
// prompt but the input's very first. Null for a read it does not know. The console is
// bound to the memory streams afterwards: an instance that runs the dialogue never asks.
EMSCRIPTEN_KEEPALIVE const descrito* mandatos_le_valor(const char* nome_pedido, std::int32_t lista,
                                                       const char* texto_lido, std::int32_t n)
{
    static figuras_valor valor;
    static constexpr descrito valor_descrito{&valor, &disposicao_valor};
    static apuramento a;
    int p = 0;
    while (p < 3 && std::strcmp(nome_pedido, nomes_dos_pedidos[p]) != 0)
        ++p;
    if (p == 3 || n < 0)
        return nullptr;

    // A line feed first, so that the text is not the input's first byte; one after it, as
    // the page sends a line.
    std::vector<char> linha(static_cast<std::size_t>(n) + 2, '\n');
    std::memcpy(linha.data() + 1, texto_lido, static_cast<std::size_t>(n));
    char escrito[64];
    char avisado[sizeof valor.aviso + 8] = {};
    std::FILE* entrada = fmemopen(linha.data(), linha.size(), "r");
    std::FILE* saida = fmemopen(escrito, sizeof escrito, "w");
    std::FILE* avisos = fmemopen(avisado, sizeof avisado - 1, "w");
    valor = figuras_valor{};
    if (entrada != nullptr && saida != nullptr && avisos != nullptr) {
        liga_consola(entrada, saida, avisos);
        a.numero_listas = lista;
        bool sair = false;
        const texto* recusa = p == 0 ? le_mandatos(a) : p == 1 ? le_voto(a) : le_sair(sair);
        valor.tomado = recusa == nullptr;
        if (valor.tomado)
            valor.valor = p == 0 ? a.mandatos_a_eleger : p == 1 ? a.voto : sair;
        if (recusa != nullptr)
            copia_linha(recusa->bytes(), recusa->tamanho(), valor.recusa);
        std::fflush(avisos);
        copia_linha(avisado, std::strlen(avisado), valor.aviso);
        // Whole: nothing held back, and nothing but white space up to the line's end.
        bool resto_em_branco = byte_retido() == EOF;
        for (int c = std::getc(entrada); resto_em_branco && c != EOF; c = std::getc(entrada))
            resto_em_branco = espaco(c);
        valor.inteiro = valor.tomado && resto_em_branco && valor.aviso[0] == '\0';
    }
    for (std::FILE* f : {entrada, saida, avisos})
        if (f != nullptr)
            std::fclose(f);
    liga_consola(nullptr, nullptr, nullptr);
    return &valor_descrito;
}

// A calculation's figures, as the page reads them: the calculation's record, its lists'
// array and its seats' array, each with its description.
struct calculo_descrito {
    const figuras_calculo* calculo;
    const disposicao* do_calculo;
    const figuras_lista* listas;
    const disposicao* das_listas;
    const figuras_mandato* mandatos;
    const disposicao* dos_mandatos;
};
// web/resultado.js reads it as six addresses in a row.
static_assert(sizeof(calculo_descrito) == 6 * sizeof(void*) && offsetof(calculo_descrito, dos_mandatos) == 5 * sizeof(void*));

// One calculation from figures instead of the dialogue: `mandatos_a_eleger` seats among the
// `n` lists whose votes are at `votos`, by the dialogue's own allocation, on a record kept
// from one call to the next as the dialogue keeps its own. A tie at the last seats goes as
// `nome_regra` says: "menos" (or a null name), the dialogue's rule, to the lists with fewer
// votes, and then the figures are those a report of the same seats and votes typed would
// hand the page; "mais" to the lists with more votes, every figure following that rule.
// Null, and nothing calculated, for more lists than a calculation holds, a vote that is not
// a finite number or a rule it does not know. A list with no votes above zero takes no
// part, as in the dialogue (where a 0 cannot be a list's votes).
EMSCRIPTEN_KEEPALIVE const calculo_descrito* mandatos_calcula(std::uint32_t mandatos_a_eleger,
                                                             const double* votos, std::int32_t n,
                                                             const char* nome_regra)
{
    static apuramento a{};
    static figuras_calculo c;
    static constexpr calculo_descrito descrito_calculo{&c, &disposicao_calculo, listas,
                                                       &disposicao_lista, mandatos,
                                                       &disposicao_mandato};
    int r = 0;
    constexpr int regras = static_cast<int>(std::size(nomes_das_regras));
    while (nome_regra != nullptr && r < regras && std::strcmp(nome_regra, nomes_das_regras[r]) != 0)
        ++r;
    if (r == regras || n < 0 || n > max_listas)
        return nullptr;
    const auto regra = static_cast<regra_de_desempate>(r);
    for (int i = 0; i < n; ++i)
        if (!std::isfinite(votos[i]))
            return nullptr;
    // The record as the vote entry leaves it: the lists in order, their sum taken in order.
    a.mandatos_a_eleger = mandatos_a_eleger;
    a.voto = 0.0;
    a.numero_listas = n;
    a.total_votos = 0.0;
    a.alem_do_limite = 0;
    for (int i = 0; i < n; ++i) {
        a.votos[i] = votos[i];
        a.total_votos = a.total_votos + votos[i];
    }
    distribui_mandatos(a);
    desempata(a, regra);
    c = figuras_de(a, regra);
    return &descrito_calculo;
}

// The program's limits.
EMSCRIPTEN_KEEPALIVE const descrito* mandatos_limites()
{
    static constexpr figuras_limites limites{max_listas, UINT32_MAX, mandatos_por_ordem};
    static constexpr descrito limites_descritos{&limites, &disposicao_limites};
    return &limites_descritos;
}

// The label of list k, counting from 1 (empty for k below 1). Asked in increasing order,
// each costs one step from the one asked before.
EMSCRIPTEN_KEEPALIVE const descrito* mandatos_rotulo(std::int32_t k)
{
    static figuras_rotulo feito;
    static constexpr descrito rotulo_descrito{&feito, &disposicao_rotulo};
    static rotulo r{};
    static std::int32_t de = 0; // the list whose label r holds, 0 for none
    if (k < de || de == 0) {
        reinicia_rotulo(r);
        de = 0;
    }
    for (; de < k; ++de)
        avanca_rotulo(r);
    if (k < 1)
        feito.rotulo[0] = '\0';
    else
        copia_rotulo(r, feito.rotulo);
    return &rotulo_descrito;
}

} // extern "C"

int main()
{
    mandatos_leituras(&leitura_descrita);
    return programa({entrega_resultado, nota_leitura, nullptr});
}
