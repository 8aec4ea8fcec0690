// List labels: list k of a calculation is named by the bijective base-26 numeral of k.
#include "rotulo.h"

#include "consola.h"

void reinicia_rotulo(rotulo& r)
{
    r.comprimento = 1;
    r.letras[0] = 'A' - 1;
}

// Every trailing "Z" carries into the letter before it; the label grows by one letter
// only when all its letters were "Z".
void avanca_rotulo(rotulo& r)
{
    int j = r.comprimento - 1;
    while (j >= 0 && r.letras[j] == 'Z') {
        r.letras[j] = 'A';
        --j;
    }
    if (j >= 0) {
        ++r.letras[j];
    } else if (r.comprimento < static_cast<std::int32_t>(sizeof r.letras)) {
        // Three letters name 18278 lists, far more than a calculation holds.
        ++r.comprimento;
        r.letras[r.comprimento - 1] = 'A';
    }
}

void escreve_rotulo(const rotulo& r)
{
    for (int i = 0; i < r.comprimento; ++i)
        escreve_letra(r.letras[i]);
}

namespace {

// The pieces written for every list: constants, which each call names, rather than texts
// built afresh on the stack at every call.
constexpr texto antes_do_nome = u8"Lista ";
constexpr texto depois_do_nome = u8" --> ";

} // namespace

void escreve_inicio_da_lista(const rotulo& r)
{
    escreve_texto(antes_do_nome);
    escreve_rotulo(r);
    escreve_texto(depois_do_nome);
}
