// The result of a calculation: the seats of every list, and the sentence on a remaining tie.
#include "relatorio.h"

#include "consola.h"
#include "distribuicao.h"

void mostra_distribuicao(const apuramento& a, rotulo& r)
{
    fim_de_linha();
    fim_de_linha();
    reinicia_nome(r);
    escreve_texto("Distribuicao de mandatos");
    fim_de_linha();
    fim_de_linha();
    for (int i = 0; i < a.numero_listas; ++i) {
        avanca_nome(r);
        escreve_texto("Lista ");
        escreve_nome(r);
        escreve_texto(" --> ");
        escreve_inteiro_sem_sinal(a.mandatos[i]);
        fim_de_linha();
    }
}

// The names are joined as written Portuguese joins them: ", " after each but the last two,
// " e " between the last two. Every list advances the label, named or not, so each tied
// list is named by its own label.
void anuncia_empate(apuramento& a, rotulo& r)
{
    if (!ha_empate(a))
        return;
    escreve_texto("As listas ");
    reinicia_nome(r);
    a.listas_empatadas = static_cast<std::int32_t>(a.atribuidos_antes - a.atribuidos);
    for (int i = 0; i < a.numero_listas; ++i) {
        avanca_nome(r);
        if (!a.empatada[i])
            continue;
        escreve_nome(r);
        if (a.listas_empatadas == 2)
            escreve_texto(" e ");
        else if (a.listas_empatadas > 2)
            escreve_texto(", ");
        a.listas_empatadas = a.listas_empatadas - 1;
    }
    std::uint32_t em_disputa = a.mandatos_a_eleger - a.atribuidos;
    escreve_texto(" est");
    escreve_texto(a_til);
    if (em_disputa == 1) {
        escreve_texto("o empatadas para o ");
        escreve_texto(u_agudo);
        escreve_texto("ltimo mandato.");
    } else {
        escreve_texto("o empatadas para os ");
        escreve_inteiro_sem_sinal(em_disputa);
        escreve_texto(" ");
        escreve_texto(u_agudo);
        escreve_texto("ltimos mandatos.");
    }
    fim_de_linha();
}
