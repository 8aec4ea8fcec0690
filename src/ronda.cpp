// The main loop: the banner, then one calculation after another.
#include "ronda.h"

#include <cstdint>

#include "consola.h"
#include "distribuicao.h"
#include "relatorio.h"

namespace {

constexpr texto aviso_mandatos = u8"Valor inválido: escreva um número inteiro de 0 a 4294967295.";
static_assert(diz_numero(aviso_mandatos, UINT32_MAX),
              "the warning tells the most seats that le_inteiro_sem_sinal takes");
constexpr texto aviso_resposta = u8"Resposta inválida: escreva 0 ou 1.";

void escreve_instrucoes()
{
    escreve_texto(u8"Escreva o número de votos de cada lista.");
    fim_de_linha();
    escreve_texto(u8"Termine com 0.");
    fim_de_linha();
}

void escreve_pergunta_final()
{
    escreve_texto(u8"Para recomeçar carregue no 0");
    fim_de_linha();
    escreve_texto(u8"Para sair carregue no 1");
    fim_de_linha();
}

// Writes the banner and the description, once at the start of a run.
void escreve_apresentacao()
{
    escreve_texto(u8"Elaborado por Vantrosel");
    fim_de_linha();
    escreve_texto(u8"Departamento de Quembálita");
    fim_de_linha();
    escreve_texto(u8"QVORN");
    fim_de_linha();
    fim_de_linha();
    escreve_texto(u8"Este programa determina o número de mandatos atribuídos a cada lista/partido,");
    fim_de_linha();
    escreve_texto(u8"usando o Método d'Hondt.");
    fim_de_linha();
    fim_de_linha();
}

// One calculation, from the seat question to the restart question, on the record and the
// label kept for the whole run; the answer goes to `sair`. Returns false when the input
// ended or failed, or the output failed, before the calculation was done.
bool ronda(apuramento& a, rotulo& r, bool& sair, const observador& o)
{
    a.voto = 1.0;
    a.numero_listas = 1;
    r.comprimento = 1;

    auto escreve_pergunta_mandatos = [&] {
        escreve_texto(u8"Número de mandatos a eleger: ");
        anuncia_leitura(o, pedido::mandatos, a, r);
    };
    if (!pergunta(escreve_pergunta_mandatos, [&] { return le_mandatos(a); }))
        return false;
    fim_de_linha();
    escreve_instrucoes();

    if (!le_votos(a, r, o))
        return false;
    distribui_mandatos(a);
    desempata(a);
    escreve_relatorio(a, r);
    anuncia_empate(a, r);
    if (o.apos_calculo != nullptr)
        o.apos_calculo(a, o.dados);

    fim_de_linha();
    fim_de_linha();
    auto escreve_pergunta_sair = [&] {
        escreve_pergunta_final();
        anuncia_leitura(o, pedido::resposta, a, r);
    };
    return pergunta(escreve_pergunta_sair, [&] { return le_sair(sair); });
}

} // namespace

const texto* le_mandatos(apuramento& a)
{
    return le_inteiro_sem_sinal(a.mandatos_a_eleger) ? nullptr : &aviso_mandatos;
}

const texto* le_sair(bool& sair) { return le_resposta(sair) ? nullptr : &aviso_resposta; }

int programa(const observador& o)
{
    apuramento a{};
    rotulo r{};
    escreve_apresentacao();
    bool sair = false;
    while (!sair && ronda(a, r, sair, o)) {
    }
    return termina_consola();
}
