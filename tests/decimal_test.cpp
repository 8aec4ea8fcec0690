// The decimal conversion's contract, on digits handed to it as a scan hands them: the
// nearest double, or a refusal out of range. tests/conversoes.txt checks the same through
// the program's read on every platform.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "decimal.h"

namespace {

struct caso {
    const char* nome;
    std::string inteiro; // the whole part's digits
    std::string fracao;  // the fraction's digits
    long long expoente;  // the exponent written after them
    bool negativo;
    bool aceite;
    double valor; // compared bit for bit
};

TEST(decimal, converte_os_digitos_no_double_mais_proximo)
{
    const std::string zeros_790(790, '0');
    const caso casos[] = {
        {"zero", "0", "", 0, false, true, 0.0},
        {"zero_negativo", "0", "000", 5, true, true, -0.0},
        {"zeros_a_esquerda", "000123", "", 0, false, true, 123.0},
        {"com_fracao", "123", "45", 0, false, true, 123.45},
        {"so_fracao_e_expoente", "", "25", 1, false, true, 2.5},
        {"negativo", "7", "5", -1, true, true, -0.75},
        {"inteiro_de_2_53", "9007199254740992", "", 0, false, true, 9007199254740992.0},
        // Halfway between two doubles: to the even one; any later non-zero digit, even the
        // 806th, tips it up.
        {"meio_para_o_par", "9007199254740993", "", 0, false, true, 9007199254740992.0},
        {"meio_com_resto_longe", "9007199254740993", zeros_790 + "1", 0, false, true,
         9007199254740994.0},
        {"maior_double", "17976931348623157", "", 292, false, true, 1.7976931348623157e308},
        {"acima_do_maior", "2", "", 308, false, false, 0},
        {"menor_subnormal", "5", "", -324, false, true, 4.9406564584124654e-324},
        {"arredonda_para_o_subnormal", "3", "", -324, false, true, 4.9406564584124654e-324},
        {"arredonda_para_zero", "2", "", -324, false, false, 0},
        {"expoente_enorme", "1", "", 1000000000000000000LL, false, false, 0},
        {"expoente_enorme_negativo", "1", "", -1000000000000000000LL, false, false, 0},
        {"zero_com_expoente_enorme", "0", "0", 1000000000000000000LL, false, true, 0.0},
    };
    for (const caso& c : casos) {
        SCOPED_TRACE(c.nome);
        mantissa_decimal m{};
        for (char d : c.inteiro)
            junta_digito(m, d, false);
        for (char d : c.fracao)
            junta_digito(m, d, true);
        double valor = 12345.0; // a refusal leaves it as it was
        ASSERT_EQ(converte(m, m.expoente + c.expoente, c.negativo, valor), c.aceite);
        double esperado = c.aceite ? c.valor : 12345.0;
        EXPECT_EQ(std::memcmp(&valor, &esperado, sizeof valor), 0) << valor << " for " << esperado;
    }
}

// Only the first 800 significant digits are kept, however long the number.
TEST(decimal, guarda_os_primeiros_digitos_e_nota_o_resto)
{
    mantissa_decimal m{};
    for (int i = 0; i < 5000; ++i)
        junta_digito(m, i == 0 ? '1' : '0', false);
    EXPECT_EQ(m.quantos, digitos_guardados);
    EXPECT_FALSE(m.resto);
    EXPECT_EQ(m.expoente, 5000);
    junta_digito(m, '3', true);
    EXPECT_TRUE(m.resto);
    EXPECT_EQ(m.expoente, 5000);
}

} // namespace
