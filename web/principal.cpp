// The program in the page: the same dialogue on the same streams, and after each report the
// calculation's figures handed to the page, which draws its result view from them.
//
// The figures cross as two records, the calculation's and one per list, each with a
// description of its fields (name, kind, place) made here by the compiler, so that the page
// reads every field by the name it has here and no size or place is written twice.
#include <cstddef>
#include <cstdint>
#include <iterator>

#include "apuramento.h"
#include "distribuicao.h"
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
    std::uint8_t votos_inteiros; // 1 when every vote is a whole number (see votos_inteiros)
};

// One seat, in the order the seats were won: the list that won it.
struct figuras_mandato {
    std::int32_t lista;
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

// web/resultado.js reads these two by their places, which are fixed here.
static_assert(offsetof(campo, nome) == 0 && offsetof(campo, tipo) == 4 &&
              offsetof(campo, posicao) == 8 && offsetof(campo, tamanho) == 12 && sizeof(campo) == 16);
static_assert(offsetof(disposicao, campos) == 0 && offsetof(disposicao, numero_campos) == 4 &&
              offsetof(disposicao, tamanho) == 8);

// The page's, in web/resultado.js: the calculation's record, its lists' array and its
// seats' array, each with its description.
void mandatos_resultado(const figuras_calculo* calculo, const disposicao* do_calculo,
                        const figuras_lista* listas, const disposicao* das_listas,
                        const figuras_mandato* mandatos, const disposicao* dos_mandatos);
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
    MANDATOS_CAMPO(figuras_calculo, votos_inteiros, 'b'),
};
constexpr campo campos_mandato[] = {
    MANDATOS_CAMPO(figuras_mandato, lista, 'i'),
};
#undef MANDATOS_CAMPO

constexpr disposicao disposicao_lista{campos_lista, std::size(campos_lista), sizeof(figuras_lista)};
constexpr disposicao disposicao_calculo{campos_calculo, std::size(campos_calculo),
                                        sizeof(figuras_calculo)};
constexpr disposicao disposicao_mandato{campos_mandato, std::size(campos_mandato),
                                        sizeof(figuras_mandato)};

figuras_lista listas[max_listas];
// The seats in the order won, for a calculation of this many seats at most: enough for the
// page's table of quotients.
constexpr std::uint32_t mandatos_por_ordem = 64;
std::int32_t lista_do_mandato[mandatos_por_ordem];
figuras_mandato mandatos[mandatos_por_ordem];

void entrega_resultado(const apuramento& a, void*)
{
    rotulo r{};
    reinicia_rotulo(r);
    bool empate = ha_empate(a);
    for (int i = 0; i < a.numero_listas; ++i) {
        figuras_lista& f = listas[i];
        f.votos = a.votos[i];
        f.votos_para_mais_um_mandato = static_cast<double>(votos_para_mais_um_mandato(a, i));
        std::uint64_t margem = votos_que_pode_perder(a, i);
        f.votos_que_pode_perder = margem == sem_margem ? -1.0 : static_cast<double>(margem);
        f.mandatos = a.mandatos[i];
        // The marks name the tied lists only when seats went to none of them.
        f.empatada = empate && a.empatada[i];
        avanca_rotulo(r);
        static_assert(sizeof r.letras <= sizeof f.rotulo);
        for (std::size_t k = 0; k < sizeof f.rotulo; ++k)
            f.rotulo[k] = static_cast<int>(k) < r.comprimento ? r.letras[k] : '\0';
    }
    std::uint32_t ordenados = ordena_mandatos(a, lista_do_mandato, mandatos_por_ordem);
    for (std::uint32_t k = 0; k < ordenados; ++k)
        mandatos[k].lista = lista_do_mandato[k];
    const figuras_calculo c{a.mandatos_a_eleger, a.atribuidos, mandatos_em_disputa(a),
                            a.alem_do_limite, a.numero_listas, lista_do_ultimo_mandato(a),
                            lista_seguinte(a), ordenados, votos_inteiros(a)};
    mandatos_resultado(&c, &disposicao_calculo, listas, &disposicao_lista, mandatos,
                       &disposicao_mandato);
}

} // namespace

int main()
{
    return programa(entrega_resultado);
}
