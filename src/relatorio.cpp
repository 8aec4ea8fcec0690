// The result of a calculation: the seats of every list, and the sentence on a remaining tie.
#include "relatorio.h"

#include "consola.h"
#include "distribuicao.h"

void escreve_relatorio(const apuramento& a, rotulo& r)
{
    fim_de_linha();
    fim_de_linha();
    reinicia_rotulo(r);
    escreve_texto(u8"Distribuicao de mandatos");
    fim_de_linha();
    fim_de_linha();
    for (int i = 0; i < a.numero_listas; ++i) {
        avanca_rotulo(r);
        escreve_inicio_da_lista(r);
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
    escreve_texto(u8"As listas ");
    reinicia_rotulo(r);
    // The seats taken back in the last removal step are one per list that stays tied, and
    // those lists are exactly the marked ones: the count reaches 2 at the last but one
    // name, which " e " joins to the last.
    a.listas_empatadas = static_cast<std::int32_t>(a.atribuidos_antes - a.atribuidos);
    for (int i = 0; i < a.numero_listas; ++i) {
        avanca_rotulo(r);
        if (!a.empatada[i])
            continue;
        escreve_rotulo(r);
        if (a.listas_empatadas == 2)
            escreve_texto(u8" e ");
        else if (a.listas_empatadas > 2)
            escreve_texto(u8", ");
        a.listas_empatadas = a.listas_empatadas - 1;
    }
    std::uint32_t em_disputa = mandatos_em_disputa(a);
    if (em_disputa == 1) {
        escreve_texto(u8" estão empatadas para o último mandato.");
    } else {
        escreve_texto(u8" estão empatadas para os ");
        escreve_inteiro_sem_sinal(em_disputa);
        escreve_texto(u8" últimos mandatos.");
    }
    fim_de_linha();
}
