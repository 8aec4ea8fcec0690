// The state of a calculation and the vote entry.
#include "apuramento.h"

#include "consola.h"

namespace {

constexpr texto aviso_votos = u8"Valor inválido: escreva o número de votos da lista, ou 0 para terminar.";
constexpr texto aviso_limite = u8"Já foram escritas 1000 listas: escreva 0 para terminar.";
static_assert(diz_numero(aviso_limite, max_listas), "the warning tells the tables' capacity");
constexpr texto aviso_fim_sem_zero = u8"Aviso: a entrada terminou antes do 0 que fecha as listas; não foi feito nenhum cálculo.";

} // namespace

const texto* le_voto(apuramento& a)
{
    if (!le_numero(a.voto))
        return &aviso_votos;
    // Past the capacity of the tables only the zero that ends the entry is taken.
    if (a.voto != 0 && a.numero_listas > max_listas) {
        a.alem_do_limite = a.alem_do_limite + 1;
        return &aviso_limite;
    }
    return nullptr;
}

bool le_votos(apuramento& a, rotulo& r, const observador& o)
{
    auto escreve_pergunta = [&] {
        escreve_inicio_da_lista(r);
        anuncia_leitura(o, pedido::votos, a, r);
    };
    reinicia_rotulo(r);
    a.total_votos = 0.0;
    a.alem_do_limite = 0;
    while (a.voto != 0) {
        avanca_rotulo(r);
        if (!pergunta(escreve_pergunta, [&] { return le_voto(a); })) {
            // Lists typed and then the end of the input, with no 0 after them: without a
            // word the operator would not know why no result came.
            if (a.numero_listas > 1 && entrada_chegou_ao_fim())
                escreve_aviso(aviso_fim_sem_zero);
            return false;
        }
        if (a.voto != 0) {
            a.total_votos = a.total_votos + a.voto;
            a.votos[a.numero_listas - 1] = a.voto;
            a.numero_listas = a.numero_listas + 1;
        }
    }
    a.numero_listas = a.numero_listas - 1;
    return true;
}
