// The state of a calculation and the vote entry.
#include "apuramento.h"

#include "consola.h"

namespace {

void escreve_pergunta(const rotulo& r)
{
    escreve_texto("Lista ");
    escreve_nome(r);
    escreve_texto(" --> ");
}

void aviso_votos()
{
    escreve_aviso("Valor inv");
    escreve_aviso(a_agudo);
    escreve_aviso("lido: escreva o n");
    escreve_aviso(u_agudo);
    escreve_aviso("mero de votos da lista, ou 0 para terminar.");
}

void aviso_limite()
{
    escreve_aviso("J");
    escreve_aviso(a_agudo);
    escreve_aviso(" foram escritas 1000 listas: escreva 0 para terminar.");
}

} // namespace

bool le_votos(apuramento& a, rotulo& r)
{
    reinicia_nome(r);
    a.total_votos = 0.0;
    while (a.voto != 0) {
        avanca_nome(r);
        escreve_pergunta(r);
        for (;;) {
            bool lido = le_numero(a.voto);
            bool cabe = a.voto == 0 || a.numero_listas <= max_listas;
            if (lido && cabe)
                break;
            if (!repete_leitura(lido ? aviso_limite : aviso_votos))
                return false;
            escreve_pergunta(r);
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
