// The long division beneath the counts of quotients, and the count itself: whole numbers
// checked against values worked out apart, at the bounds of their ranges, and the division
// against a division one bit at a time over random numbers of every width.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "quocientes.h"

namespace {

u128 junta(std::uint64_t alto, std::uint64_t baixo) { return (u128{alto} << 64) | baixo; }

// The quotients and remainders were worked out by a language with whole numbers of any size.
TEST(quocientes, divisao_longa)
{
    const struct {
        const char* nome;
        u128 n;
        std::uint64_t d;
        u128 quociente;
        std::uint64_t resto;
    } casos[] = {
        {"dentro_de_64_bits", 1000, 7, 142, 6},
        {"divisor_um", junta(5, 9), 1, junta(5, 9), 0},
        {"todos_os_bits_pelo_maior_divisor", ~u128{0}, std::uint64_t{1} << 53,
         ~u128{0} >> 53, (std::uint64_t{1} << 53) - 1},
        {"todos_os_bits_por_2_53_menos_1", ~u128{0}, (std::uint64_t{1} << 53) - 1,
         junta(0x800, 0x0000000000400000), 0x3fffff},
        {"pouco_acima_de_64_bits", junta(6291456, 27021584879321092), (std::uint64_t{1} << 53) - 1,
         0x300000003, 7},
        {"digitos_ao_acaso", junta(0x123456789abcdef0, 0xfedcba9876543210), 1000000007,
         junta(0x4e2fff8a, 0x480a8f072d1e6e9a), 815114202},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        std::uint64_t resto = 1234;
        EXPECT_TRUE(divide(c.n, c.d, resto) == c.quociente);
        EXPECT_EQ(resto, c.resto);
    }
}

// n / d one bit at a time, the schoolbook way: the remainder stays below 2d <= 2^54.
u128 divide_bit_a_bit(u128 n, std::uint64_t d, std::uint64_t& resto)
{
    u128 quociente = 0;
    u128 r = 0;
    for (int b = 127; b >= 0; --b) {
        r = (r << 1) | ((n >> b) & 1);
        quociente <<= 1;
        if (r >= d) {
            r -= d;
            quociente |= 1;
        }
    }
    resto = static_cast<std::uint64_t>(r);
    return quociente;
}

// Numerators of every width up to 128 bits, most of them above 64, where the division
// brings its bits down in steps, and divisors of every width up to 2^53 (2^53 itself too);
// each width drawn first, so that the narrow ones come up as often as the wide.
TEST(quocientes, divisao_longa_ao_acaso)
{
    std::mt19937_64 gerador(20261216);
    auto largo = [&](int bits) {
        u128 x = (u128{gerador()} << 64) | gerador();
        return bits >= 128 ? x : x & ((u128{1} << bits) - 1);
    };
    for (int volta = 0; volta < 20000; ++volta) {
        int bits_n = std::uniform_int_distribution<int>(volta % 4 == 0 ? 1 : 65, 128)(gerador);
        int bits_d = std::uniform_int_distribution<int>(1, 54)(gerador);
        u128 n = largo(bits_n) | u128{1} << (bits_n - 1);
        std::uint64_t d = bits_d == 54 ? std::uint64_t{1} << 53
                                       : static_cast<std::uint64_t>(largo(bits_d)) | std::uint64_t{1} << (bits_d - 1);
        std::uint64_t esperado_resto = 0;
        u128 esperado = divide_bit_a_bit(n, d, esperado_resto);
        std::uint64_t resto = d;
        u128 q = divide(n, d, resto);
        ASSERT_TRUE(q == esperado && resto == esperado_resto)
            << "round " << volta << ": " << static_cast<std::uint64_t>(n >> 64) << " x 2^64 + "
            << static_cast<std::uint64_t>(n) << " / " << d;
    }
}

// votes / divisor = n / d: the quotients votes / k above the divisor are those with k below
// n / d, and one equals it when d divides n.
TEST(quocientes, acima_do_divisor)
{
    const std::uint64_t d53 = std::uint64_t{1} << 53;
    const struct {
        const char* nome;
        u128 n;
        std::uint64_t d;
        std::uint64_t acima;
        bool igual;
    } casos[] = {
        {"abaixo_do_divisor", 1, 2, 0, false},
        {"igual_ao_divisor", 2, 2, 0, true},
        {"tres_vezes_o_divisor", 6, 2, 2, true},
        {"tres_vezes_e_meia", 7, 2, 3, false},
        {"2_40_exatamente", u128{d53 - 1} << 40, d53 - 1, (std::uint64_t{1} << 40) - 1, true},
        {"pouco_acima_de_2_40", (u128{d53 - 1} << 40) + 1, d53 - 1, std::uint64_t{1} << 40, false},
        {"muito_acima_de_2_40", u128{d53} << 60, 3, std::uint64_t{1} << 40, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        bool igual = !c.igual;
        EXPECT_EQ(quocientes_acima(c.n, c.d, igual), c.acima);
        EXPECT_EQ(igual, c.igual);
    }
}

} // namespace
