// The program's entry point and its main loop: the banner, then one calculation after another.
#include "main.h"

#include "apuramento.h"
#include "consola.h"
#include "distribuicao.h"
#include "nome_lista.h"
#include "relatorio.h"

namespace {

void escreve_pergunta_mandatos()
{
    escreve_texto("N");
    escreve_texto(u_agudo);
    escreve_texto("mero de mandatos a eleger: ");
}

void escreve_instrucoes()
{
    escreve_texto("Escreva o n");
    escreve_texto(u_agudo);
    escreve_texto("mero de votos de cada lista.");
    fim_de_linha();
    escreve_texto("Termine com 0.");
    fim_de_linha();
}

void escreve_pergunta_final()
{
    escreve_texto("Para recome");
    escreve_texto(c_cedilha);
    escreve_texto("ar carregue no 0");
    fim_de_linha();
    escreve_texto("Para sair carregue no 1");
    fim_de_linha();
}

void aviso_mandatos()
{
    escreve_aviso("Valor inv");
    escreve_aviso(a_agudo);
    escreve_aviso("lido: escreva um n");
    escreve_aviso(u_agudo);
    escreve_aviso("mero inteiro de 0 a 4294967295.");
}

void aviso_resposta()
{
    escreve_aviso("Resposta inv");
    escreve_aviso(a_agudo);
    escreve_aviso("lida: escreva 0 ou 1.");
}

} // namespace

void escreve_apresentacao()
{
    escreve_texto("Elaborado por Vantrosel");
    fim_de_linha();
    escreve_texto("Departamento de Quemb");
    escreve_texto(a_agudo);
    escreve_texto("lita");
    fim_de_linha();
    escreve_texto("QVORN");
    fim_de_linha();
    fim_de_linha();
    escreve_texto("Este programa determina o n");
    escreve_texto(u_agudo);
    escreve_texto("mero de mandatos atribu");
    escreve_texto(i_agudo);
    escreve_texto("dos a cada lista/partido,");
    fim_de_linha();
    escreve_texto("usando o M");
    escreve_texto(e_agudo);
    escreve_texto("todo d'Hondt.");
    fim_de_linha();
    fim_de_linha();
}

bool ronda(apuramento& a, rotulo& r, bool& sair)
{
    a.voto = 1.0;
    a.numero_listas = 1;
    r.comprimento_nome = 1;

    escreve_pergunta_mandatos();
    while (!le_inteiro_sem_sinal(a.mandatos_a_eleger)) {
        if (!repete_leitura(aviso_mandatos))
            return false;
        escreve_pergunta_mandatos();
    }
    fim_de_linha();
    escreve_instrucoes();

    if (!le_votos(a, r))
        return false;
    distribui_mandatos(a);
    desempata(a);
    mostra_distribuicao(a, r);
    anuncia_empate(a, r);

    fim_de_linha();
    fim_de_linha();
    escreve_pergunta_final();
    while (!le_resposta(sair)) {
        if (!repete_leitura(aviso_resposta))
            return false;
        escreve_pergunta_final();
    }
    return true;
}

int programa()
{
    apuramento a{};
    rotulo r{};
    escreve_apresentacao();
    bool sair = false;
    while (!sair) {
        if (!ronda(a, r, sair))
            break;
    }
    return termina_consola();
}

int main()
{
    return programa();
}
