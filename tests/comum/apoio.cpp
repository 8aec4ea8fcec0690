// What the tests, the fuzz targets and the benchmark do alike to the program's record and
// streams.
#include "apoio.h"

#include <cassert>
#include <cstddef>

#include "distribuicao.h"

// Written by CMake from tests/falhas/*.erros: the two messages as string literals.
#include "mensagens_de_erro.h"

apuramento& apuramento_com(apuramento& a, std::uint32_t lugares, const std::vector<double>& votos)
{
    assert(votos.size() <= static_cast<std::size_t>(max_listas));
    a.mandatos_a_eleger = lugares;
    a.numero_listas = static_cast<std::int32_t>(votos.size());
    a.total_votos = 0;
    for (std::size_t i = 0; i < votos.size(); ++i) {
        a.votos[i] = votos[i];
        a.total_votos += votos[i];
    }
    return a;
}

resultado_dhondt resultado_de(const apuramento& a)
{
    auto n = static_cast<std::size_t>(a.numero_listas);
    return {std::vector<std::uint64_t>(a.mandatos, a.mandatos + n),
            std::vector<bool>(a.empatada, a.empatada + n)};
}

regra_referencia na_referencia(regra_de_desempate regra)
{
    return regra == regra_de_desempate::menos_votos ? regra_referencia::menos_votos
                                                    : regra_referencia::mais_votos;
}

std::string confere_calculo(const apuramento& a, regra_de_desempate regra)
{
    auto n = static_cast<std::size_t>(a.numero_listas);
    std::vector<double> votos(a.votos, a.votos + n);
    resultado_dhondt r = resultado_de(a);
    std::string erro = confere_dhondt(a.mandatos_a_eleger, votos, r, na_referencia(regra));
    if (!erro.empty())
        return erro;
    std::uint64_t soma = 0;
    bool com_votos = false;
    for (std::size_t i = 0; i < n; ++i) {
        soma += r.mandatos[i];
        com_votos = com_votos || votos[i] > 0;
    }
    if (a.atribuidos != static_cast<std::uint32_t>(soma))
        return "atribuidos is not the sum of the seats";
    bool empate = com_votos && soma < a.mandatos_a_eleger;
    if (ha_empate(a) != empate)
        return "ha_empate does not say whether seats went to no list";
    if (empate) {
        std::uint32_t marcadas = 0;
        for (std::size_t i = 0; i < n; ++i)
            marcadas += r.empatada[i] ? 1u : 0u;
        if (marcadas != a.atribuidos_antes - a.atribuidos)
            return "atribuidos_antes - atribuidos does not count the tied lists";
    }
    return "";
}

const char erro_de_escrita[] = MANDATOS_ERRO_DE_ESCRITA;
const char erro_de_leitura[] = MANDATOS_ERRO_DE_LEITURA;
const char fim_sem_zero[] = MANDATOS_FIM_SEM_ZERO;

namespace {

// The number as the warning quotes it.
std::string citado(const std::string& lido)
{
    return lido.size() <= 32 ? lido : lido.substr(0, 32) + "...";
}

// What both warnings say after their first sentence, in code page 850.
const std::string como_escrever =
    " Escreva os n\xA3meros sem separador de milhares e com ponto decimal: 1234567, 2.5."
    " O c\xA0lculo continua; no fim, carregue no 0 para o recome\x87" "ar.\n";

} // namespace

std::string aviso_lido_em_parte(const std::string& lido)
{
    return "Aviso: foi lido apenas " + citado(lido) + "; o resto passa para o valor seguinte." +
           como_escrever;
}

std::string aviso_ponto_decimal(const std::string& lido)
{
    return "Aviso: em " + citado(lido) +
           ", o ponto foi lido como separador decimal, n\xC6o de milhares." + como_escrever;
}
