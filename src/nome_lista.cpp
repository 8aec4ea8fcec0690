// List labels: list k of a calculation is named by the bijective base-26 numeral of k.
#include "nome_lista.h"

#include "consola.h"

void reinicia_nome(rotulo& r)
{
    r.comprimento_nome = 1;
    r.nome_lista[0] = 'A' - 1;
}

// Every trailing "Z" carries into the letter before it; the label grows by one letter
// only when all its letters were "Z".
void avanca_nome(rotulo& r)
{
    int j = r.comprimento_nome - 1;
    while (j >= 0 && r.nome_lista[j] == 'Z') {
        r.nome_lista[j] = 'A';
        --j;
    }
    if (j >= 0) {
        ++r.nome_lista[j];
    } else if (r.comprimento_nome < static_cast<std::int32_t>(sizeof r.nome_lista)) {
        // Three letters name 18278 lists, far more than a calculation holds.
        ++r.comprimento_nome;
        r.nome_lista[r.comprimento_nome - 1] = 'A';
    }
}

void escreve_nome(const rotulo& r)
{
    for (int i = 0; i < r.comprimento_nome; ++i)
        escreve_letra(r.nome_lista[i]);
}

namespace {

// The pieces written for every list: constants, which each call names, rather than texts
// built afresh on the stack at every call.
constexpr texto antes_do_nome = u8"Lista ";
constexpr texto depois_do_nome = u8" --> ";

} // namespace

void escreve_lista(const rotulo& r)
{
    escreve_texto(antes_do_nome);
    escreve_nome(r);
    escreve_texto(depois_do_nome);
}
