// The state of a calculation and the vote entry.
#include "apuramento.h"

#include "consola.h"

namespace {

constexpr texto aviso_votos = u8"Valor inválido: escreva o número de votos da lista, ou 0 para terminar.";
constexpr texto aviso_limite = u8"Já foram escritas 1000 listas: escreva 0 para terminar.";
// The pieces of the prompt, written for every list: constants, which each call names,
// rather than texts built afresh on the stack at every call.
constexpr texto prompt_lista = u8"Lista ";
constexpr texto prompt_seta = u8" --> ";

} // namespace

bool le_votos(apuramento& a, rotulo& r)
{
    auto escreve_pergunta = [&] {
        escreve_texto(prompt_lista);
        escreve_nome(r);
        escreve_texto(prompt_seta);
    };
    auto le_voto = [&]() -> const texto* {
        if (!le_numero(a.voto))
            return &aviso_votos;
        // Past the capacity of the tables only the zero that ends the entry is taken.
        if (a.voto != 0 && a.numero_listas > max_listas)
            return &aviso_limite;
        return nullptr;
    };
    reinicia_nome(r);
    a.total_votos = 0.0;
    while (a.voto != 0) {
        avanca_nome(r);
        if (!pergunta(escreve_pergunta, le_voto))
            return false;
        if (a.voto != 0) {
            a.total_votos = a.total_votos + a.voto;
            a.votos[a.numero_listas - 1] = a.voto;
            a.numero_listas = a.numero_listas + 1;
        }
    }
    a.numero_listas = a.numero_listas - 1;
    return true;
}
