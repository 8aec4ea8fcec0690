// Fuzz target: whole runs of the dialogue, in process, on arbitrary bytes.
//
// The program's own loop, programa(), runs on the bytes, with the console bound to streams
// in memory (the tests' consola_em_memoria). It must end by itself and return 0, write no
// byte that the program never writes, and end every line it opens. The number of seats to
// elect never shows in the output, so the results are checked on the record instead: the
// fuzz target is programa()'s observer, and after each calculation it checks the record by
// the reference's checker of the D'Hondt rules, the report against the record, and each
// list's votes for one more seat by the allocation itself; then the same calculation with
// its tie going to the lists with more votes, as the page can ask for it, by the checker
// of that rule, with its votes for one more seat under it. Each read it is told of must
// follow the prompt of what it reads, with the list's label for the votes.
//
// Then the same bytes run three times more on other streams. Standard output refuses every
// write past a number of bytes taken from the input: programa() must return 1, what the
// output took must begin the whole run's output, the warnings must begin the whole run's
// and end with the message of the failed output, and no input may be read after the
// refusal. Standard input fails with an error after a number of bytes taken from the
// input: the run must write what a run on those bytes alone writes, and when it met the
// failure, return 1 and end its warnings with the message of the failed input instead of
// the note of an input that ended among the lists. Standard input takes back one byte at a
// time only, as the C standard promises: the run must write what it writes on an input
// that takes any, and never give a second byte back before it reads one.
#include <cstdint>
#include <string>
#include <vector>

#include "apoio.h"
#include "apuramento.h"
#include "consola.h"
#include "consola_memoria.h"
#include "distribuicao.h"
#include "exige.h"
#include "figuras.h"
#include "modelos.h"
#include "referencia.h"
#include "ronda.h"

namespace {

void exige(bool condicao, const char* o_que) { ::exige(condicao, "dialogo", o_que); }

bool comeca_com(const std::string& s, const std::string& inicio)
{
    return s.compare(0, inicio.size(), inicio) == 0;
}

bool termina_com(const std::string& s, const std::string& fim)
{
    return s.size() >= fim.size() && s.compare(s.size() - fim.size(), fim.size(), fim) == 0;
}

// Bytes at the end of `s` taken away when they are `fim`.
bool tira_do_fim(std::string& s, const std::string& fim)
{
    if (!termina_com(s, fim))
        return false;
    s.resize(s.size() - fim.size());
    return true;
}

const std::string pergunta_final =
    std::string("Para recome") + c_cedilha + "ar carregue no 0\nPara sair carregue no 1\n";

// The record and the output of one calculation, from the restart question of the one
// before, if any, to its report. The seats and the marks must pass the reference's check of
// the D'Hondt rules; the record's counters must agree with them; the output must begin with
// two empty lines and the restart question after a calculation, and end with the report
// and the tie sentence when a tie remains.
void verifica_ronda(const apuramento& a, const std::string& saida, bool depois_de_outra)
{
    exige(a.numero_listas >= 0 && a.numero_listas <= max_listas, "numero_listas out of range");
    std::string erro = confere_calculo(a);
    exige(erro.empty(), erro.c_str());
    exige(!depois_de_outra || comeca_com(saida, "\n\n" + pergunta_final),
          "the calculation before does not end with the restart question");
    std::string fim = relatorio_esperado(a) +
                      (ha_empate(a) ? frase_esperada(a, a.mandatos_a_eleger - a.atribuidos) : "");
    exige(termina_com(saida, fim),
          "the report and the tie sentence do not show the seats and the tie of the record");
}

// The seats of list i with `votos` votes, the other lists' as the record holds them, under
// the tie rule `regra`.
std::uint32_t mandatos_com(const apuramento& a, int i, double votos, regra_de_desempate regra)
{
    static apuramento outro;
    std::vector<double> v(a.votos, a.votos + a.numero_listas);
    v[static_cast<std::size_t>(i)] = votos;
    apuramento_com(outro, a.mandatos_a_eleger, v);
    distribui_mandatos(outro);
    desempata(outro, regra);
    return outro.mandatos[i];
}

// The votes for one more seat, for the first lists of a calculation: with them the list
// wins a seat more, with one vote fewer it keeps its seats; no figure only where it holds
// every seat, the votes are not whole (votos_inteiros), or 2^53 votes would not do. The
// record's tie was settled under `regra`, and so is every calculation that checks it.
void verifica_mais_um_mandato(const apuramento& a, regra_de_desempate regra)
{
    bool inteiros = votos_inteiros(a);
    for (int i = 0; i < a.numero_listas && i < 16; ++i) {
        std::uint64_t falta = votos_para_mais_um_mandato(a, i, regra);
        if (falta == 0) {
            exige(!inteiros || a.mandatos[i] >= a.mandatos_a_eleger ||
                      mandatos_com(a, i, 0x1p53, regra) == a.mandatos[i],
                  "no figure for one more seat where 2^53 votes would win one");
            continue;
        }
        exige(inteiros && a.mandatos[i] < a.mandatos_a_eleger, "a figure for one more seat where none is due");
        double v = a.votos[i] + static_cast<double>(falta);
        exige(mandatos_com(a, i, v, regra) > a.mandatos[i], "the votes for one more seat do not win one");
        exige(mandatos_com(a, i, v - 1, regra) == a.mandatos[i],
              "one vote fewer than the figure wins a seat too");
    }
}

// The calculation of the record again, with the tie going to the lists with more votes: its
// seats and marks by the reference's checker of that rule, and its votes for one more seat.
void verifica_mais_votos(const apuramento& a)
{
    static apuramento com_mais;
    apuramento_com(com_mais, a.mandatos_a_eleger, std::vector<double>(a.votos, a.votos + a.numero_listas));
    distribui_mandatos(com_mais);
    desempata(com_mais, regra_de_desempate::mais_votos);
    std::string erro = confere_calculo(com_mais, regra_de_desempate::mais_votos);
    exige(erro.empty(), erro.c_str());
    verifica_mais_um_mandato(com_mais, regra_de_desempate::mais_votos);
}

// What the checks keep from one calculation of a run to the next: where the output of the
// latest one ended.
struct verificacao {
    consola_em_memoria& consola;
    std::size_t inicio = 0;
    bool depois_de_outra = false;
};

// programa()'s observer: the calculation just finished, checked.
void verifica_calculo(const apuramento& a, void* dados)
{
    auto& v = *static_cast<verificacao*>(dados);
    const std::string& saida = v.consola.saida();
    verifica_ronda(a, saida.substr(v.inicio), v.depois_de_outra);
    verifica_mais_um_mandato(a, regra_de_desempate::menos_votos);
    verifica_mais_votos(a);
    v.inicio = saida.size();
    v.depois_de_outra = true;
}

// programa()'s observer of the reads: the output so far ends with the prompt of the read
// announced, the votes' with the label of the list the record is at.
void verifica_leitura(pedido p, const apuramento& a, const rotulo& r, void* dados)
{
    auto& v = *static_cast<verificacao*>(dados);
    descarrega_saida();
    const std::string& saida = v.consola.saida();
    if (p == pedido::mandatos) {
        exige(termina_com(saida, std::string("N") + u_agudo + "mero de mandatos a eleger: "),
              "the read of the seats announced away from its prompt");
    } else if (p == pedido::votos) {
        exige(std::string(r.letras, static_cast<std::size_t>(r.comprimento)) == rotulo_de(a.numero_listas),
              "the label announced is not the list's");
        exige(termina_com(saida, "Lista " + rotulo_de(a.numero_listas) + " --> "),
              "the read of a list's votes announced away from its prompt");
    } else {
        exige(termina_com(saida, pergunta_final), "the restart read announced away from its prompt");
    }
}

// Printable ASCII, the line end and the six accented letters.
bool byte_do_programa(unsigned char b)
{
    if (b == '\n' || (b >= 0x20 && b <= 0x7E))
        return true;
    for (char letra : {c_cedilha, a_til, a_agudo, u_agudo, i_agudo, e_agudo})
        if (b == static_cast<unsigned char>(letra))
            return true;
    return false;
}

// A number from 0 to `ate` taken from the bytes, so that each input breaks in its own place.
std::size_t ponto_de(const std::string& entrada, std::size_t ate, std::uint64_t semente)
{
    std::uint64_t h = semente;
    for (char b : entrada)
        h = (h ^ static_cast<unsigned char>(b)) * 0x100000001B3ULL;
    return static_cast<std::size_t>(h % (ate + 1));
}

// Standard output refuses every write past a point taken from the input.
void verifica_saida_recusada(const std::string& entrada, const std::string& saida,
                             const std::string& avisos)
{
    std::size_t ponto = ponto_de(entrada, saida.size(), 14695981039346656037ULL);
    consola_em_memoria c(entrada, {.escritos_ate_a_recusa = ponto});
    int estado = programa();
    std::string avisos_avaria = c.avisos();
    exige(!c.leu_depois_da_recusa(), "the input was read after the output refused a write");
    exige(comeca_com(saida, c.mostrado()), "the output taken is not the beginning of the whole run's");
    if (!c.recusou()) {
        exige(estado == 0 && c.mostrado() == saida && avisos_avaria == avisos,
              "an output that took every byte changed the run");
        return;
    }
    exige(estado == 1, "a run whose output failed did not return 1");
    exige(tira_do_fim(avisos_avaria, erro_de_escrita), "no message of the failed output at the end");
    exige(comeca_com(avisos, avisos_avaria), "the warnings are not the beginning of the whole run's");
}

// Standard input fails with an error at a point taken from the input.
void verifica_entrada_com_erro(const std::string& entrada)
{
    std::size_t ponto = ponto_de(entrada, entrada.size(), 1099511628211ULL);
    std::string saida_cortada;
    std::string avisos_cortados;
    {
        consola_em_memoria c(entrada.substr(0, ponto));
        exige(programa() == 0, "programa() returned other than 0 on a cut input");
        saida_cortada = c.saida();
        avisos_cortados = c.avisos();
    }
    consola_em_memoria c(entrada, {.lidos_ate_ao_erro = ponto});
    int estado = programa();
    exige(c.saida() == saida_cortada, "an input error changed the output before it");
    if (c.falhou_a_ler()) {
        exige(estado == 1, "a run whose input failed did not return 1");
        // The note of an input that ended among the lists is for its end alone: a failed
        // read gets the message of the failure instead.
        tira_do_fim(avisos_cortados, fim_sem_zero);
        exige(c.avisos() == avisos_cortados + erro_de_leitura,
              "the warnings of a failed input are not those of its end and the message");
    } else {
        exige(estado == 0 && c.avisos() == avisos_cortados,
              "a run that never met the input error changed");
    }
}

// Standard input takes back one byte at a time only.
void verifica_uma_devolucao(const std::string& entrada, const std::string& saida,
                            const std::string& avisos)
{
    consola_em_memoria c(entrada, {.uma_devolucao = true});
    exige(programa() == 0, "programa() returned other than 0 on an input that takes back one byte");
    exige(c.devolucoes_recusadas() == 0, "a second byte was given back before one was read");
    exige(c.saida() == saida && c.avisos() == avisos,
          "an input that takes back one byte at a time changed the run");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho)
{
    const std::string entrada(reinterpret_cast<const char*>(dados), tamanho);
    std::string saida;
    std::string avisos;
    {
        consola_em_memoria c(entrada);
        verificacao v{c};
        exige(programa({verifica_calculo, verifica_leitura, &v}) == 0, "programa() returned other than 0");
        saida = c.saida();
        avisos = c.avisos();
        exige(!v.depois_de_outra || comeca_com(saida.substr(v.inicio), "\n\n" + pergunta_final),
              "the last calculation does not end with the restart question");
    }
    exige(!saida.empty() && saida.back() == '\n', "standard output does not end with a line end");
    exige(avisos.empty() || avisos.back() == '\n', "a warning line was left open");
    for (char b : saida)
        exige(byte_do_programa(static_cast<unsigned char>(b)), "a byte the program never writes");

    verifica_saida_recusada(entrada, saida, avisos);
    verifica_entrada_com_erro(entrada);
    verifica_uma_devolucao(entrada, saida, avisos);
    return 0;
}
