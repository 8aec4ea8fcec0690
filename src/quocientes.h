// How many of a list's quotients v / 1, v / 2, ... lie above a divisor, counted exactly on
// whole numbers: the one count that the allocation's estimate and the page's figures both
// make, and the one long division beneath it. A header alone, so that the estimate's loop
// over the lists keeps it inline.
#pragma once

#include <bit>
#include <cstdint>

#include "u128.h"

// The position of the highest bit set in x, counted from 1; 0 for x = 0.
inline int largura(u128 x)
{
    auto alto = static_cast<std::uint64_t>(x >> 64);
    if (alto != 0)
        return 64 + static_cast<int>(std::bit_width(alto));
    return static_cast<int>(std::bit_width(static_cast<std::uint64_t>(x)));
}

// n / d rounded down, with the remainder in `resto`, for d from 1 to 2^53. A long division
// in 64-bit steps (a division of 128-bit numbers would need a helper of the compiler's
// runtime library): the first step divides the highest 64 bits of n at once, each later
// one brings down 11 more bits, which the remainder, below d <= 2^53, takes without
// overflow.
inline u128 divide(u128 n, std::uint64_t d, std::uint64_t& resto)
{
    int falta = largura(n) > 64 ? largura(n) - 64 : 0;
    auto alto = static_cast<std::uint64_t>(n >> falta);
    u128 quociente = alto / d;
    std::uint64_t r = alto % d;
    while (falta > 0) {
        int passo = falta < 11 ? falta : 11;
        falta -= passo;
        r = (r << passo) | (static_cast<std::uint64_t>(n >> falta) & ((std::uint64_t{1} << passo) - 1));
        quociente = (quociente << passo) | (r / d);
        r %= d;
    }
    resto = r;
    return quociente;
}

// A list's quotients above a divisor, where votes / divisor = n / d exactly, n above zero
// and d from 1 to 2^53: the number of whole k >= 1 with votes / k above the divisor, which
// is ceil(n / d) - 1. Counts beyond 2^40 come out as 2^40, more than any number of seats.
// `igual` tells whether some quotient equals the divisor: whether d divides n.
inline std::uint64_t quocientes_acima(u128 n, std::uint64_t d, bool& igual)
{
    std::uint64_t resto = 0;
    u128 k = divide(n, d, resto);
    igual = resto == 0;
    u128 acima = k - (igual ? 1 : 0);
    constexpr std::uint64_t teto = std::uint64_t{1} << 40;
    return acima > teto ? teto : static_cast<std::uint64_t>(acima);
}
