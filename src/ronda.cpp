// The main loop: the banner, then one calculation after another.
#include "ronda.h"

#include "consola.h"
#include "distribuicao.h"
#include "relatorio.h"

namespace {

constexpr texto aviso_mandatos = u8"Valor inválido: escreva um número inteiro de 0 a 4294967295.";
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

} // namespace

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

bool ronda(apuramento& a, rotulo& r, bool& sair, apos_relatorio mostra)
{
    a.voto = 1.0;
    a.numero_listas = 1;
    r.comprimento_nome = 1;

    auto escreve_pergunta_mandatos = [] { escreve_texto(u8"Número de mandatos a eleger: "); };
    auto le_mandatos = [&]() -> const texto* {
        return le_inteiro_sem_sinal(a.mandatos_a_eleger) ? nullptr : &aviso_mandatos;
    };
    if (!pergunta(escreve_pergunta_mandatos, le_mandatos))
        return false;
    fim_de_linha();
    escreve_instrucoes();

    if (!le_votos(a, r))
        return false;
    distribui_mandatos(a);
    desempata(a);
    mostra_distribuicao(a, r);
    anuncia_empate(a, r);
    if (mostra != nullptr)
        mostra(a);

    fim_de_linha();
    fim_de_linha();
    auto le_sair = [&]() -> const texto* { return le_resposta(sair) ? nullptr : &aviso_resposta; };
    return pergunta(escreve_pergunta_final, le_sair);
}

int programa(apos_relatorio mostra)
{
    apuramento a{};
    rotulo r{};
    escreve_apresentacao();
    repete_rondas(a, r, [](const apuramento&) {}, mostra);
    return termina_consola();
}
