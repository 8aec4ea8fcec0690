// Exact arithmetic on quotients of votes, shared by the allocation and the page's figures:
// a vote count split into a whole mantissa and a power of two, the one exact comparison of
// two such numbers times divisors, how many of a list's quotients v / 1, v / 2, ... lie above
// a divisor, and the one long division beneath it. A header alone, so that the allocation's
// loops over the lists keep them inline.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

#include "u128.h"

// The position of the highest bit set in x, counted from 1; 0 for x = 0.
inline int largura(u128 x)
{
    auto alto = static_cast<std::uint64_t>(x >> 64);
    if (alto != 0)
        return 64 + static_cast<int>(std::bit_width(alto));
    return static_cast<int>(std::bit_width(static_cast<std::uint64_t>(x)));
}

// A positive finite double as the exact number a x 2^p, with a in [2^52, 2^53).
struct decomposto {
    std::uint64_t a;
    int p;
};

// Read from the bits: a normal double holds a - 2^52 and p + 1075 in its fields; a
// subnormal one holds a x 2^-1074 with a below 2^52, shifted here into place.
inline decomposto decompoe(double x)
{
    // Copied byte for byte: the same as std::bit_cast, which not every C++ library has.
    std::uint64_t codigo = 0;
    static_assert(sizeof codigo == sizeof x);
    std::memcpy(&codigo, &x, sizeof codigo);
    std::uint64_t fracao = codigo & ((std::uint64_t{1} << 52) - 1);
    auto campo = static_cast<int>(codigo >> 52);
    if (campo != 0)
        return {fracao | std::uint64_t{1} << 52, campo - 1075};
    int falta = 53 - static_cast<int>(std::bit_width(fracao));
    return {fracao << falta, -1074 - falta};
}

// Compares x x 2^px with y x 2^py, both positive: below zero, zero or above zero.
// largura(x) + px is the position of the highest bit of x x 2^px, so numbers whose highest
// bits differ are ordered by them. When they are equal, the shift cannot overflow: it moves
// the highest bit of the side with the larger exponent to where the other side's stands,
// largura(x) + px - py = largura(y), and each side is a mantissa below 2^53 times a divisor
// of at most 2^33, below 2^86.
inline int compara_com_expoentes(u128 x, int px, u128 y, int py)
{
    int lx = largura(x) + px;
    int ly = largura(y) + py;
    if (lx != ly)
        return lx < ly ? -1 : 1;
    if (px > py)
        x <<= px - py;
    else
        y <<= py - px;
    return x < y ? -1 : (x > y ? 1 : 0);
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
