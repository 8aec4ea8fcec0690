// The program in the page: the same dialogue on the same streams, and after each report the
// calculation's figures handed to the page, which draws its result view from them.
#include <cstdint>

#include "apuramento.h"
#include "distribuicao.h"
#include "nome_lista.h"
#include "ronda.h"

extern "C" {
// The page's, in web/resultado.js: the seats to elect and those handed out, whether lists
// stay tied for seats that went to none of them, whether every vote is a whole number (the
// votes for one more seat are counted only then), and per list its votes, its seats, its tie
// mark, the votes it needs for one more seat (0 where there is no such figure) and its
// label (the letters, then a zero byte).
void mandatos_resultado(std::uint32_t lugares, std::uint32_t atribuidos, bool empate,
                        bool inteiros, std::int32_t listas, const double* votos,
                        const std::uint32_t* mandatos, const bool* empatada,
                        const double* em_falta, const char* nomes);
}

namespace {

// Whole numbers up to 2^53, which a double holds exactly.
double em_falta[max_listas];
// Each list's label, as the report names it, in a slot of four bytes.
constexpr int bytes_por_nome = 4;
char nomes[max_listas][bytes_por_nome];

void entrega_resultado(const apuramento& a)
{
    rotulo r{};
    reinicia_nome(r);
    for (int i = 0; i < a.numero_listas; ++i) {
        em_falta[i] = static_cast<double>(votos_para_mais_um_mandato(a, i));
        avanca_nome(r);
        static_assert(sizeof r.nome_lista < bytes_por_nome);
        for (int k = 0; k < bytes_por_nome; ++k)
            nomes[i][k] = k < r.comprimento_nome ? r.nome_lista[k] : '\0';
    }
    mandatos_resultado(a.mandatos_a_eleger, a.atribuidos, ha_empate(a), votos_inteiros(a),
                       a.numero_listas, a.votos, a.mandatos, a.empatada, em_falta, &nomes[0][0]);
}

} // namespace

int main()
{
    return programa(entrega_resultado);
}
