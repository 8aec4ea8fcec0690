// The reference that the tests, the fuzz targets and the benchmark check the program against:
// the D'Hondt method worked out one seat at a time, a checker of its rules for a given
// result, and the list labels. It includes nothing of the program.
//
// Votes are doubles, as the program holds them, and every quotient is compared as the exact
// fraction votes / divisor, never as a rounded double: each vote is split once into a whole
// mantissa and a power of two, and two quotients are told apart by the 128-bit cross
// products of mantissas and divisors. Seat counts are 64-bit.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A vote above zero as the exact number mantissa x 2^expoente.
struct voto_exato {
    std::uint64_t mantissa; // a whole number below 2^53 (below 2^64 beside equal exponents)
    int expoente;
};

// Splits a finite double above zero into its exact mantissa and exponent.
voto_exato exato(double votos);

// Compares the quotients x / dx and y / dy exactly, with dx and dy at least 1: below zero
// when the first is smaller, zero when they are equal, above zero when it is larger. The
// mantissas are below 2^53, as exato gives them, or the exponents are equal.
int compara_quocientes(voto_exato x, std::uint64_t dx, voto_exato y, std::uint64_t dy);
int compara_quocientes(double x, std::uint64_t dx, double y, std::uint64_t dy);

// Which lists a tie at the last seats goes to: those with fewer votes, or those with more.
enum class regra_referencia { menos_votos, mais_votos };

// The seats of each list, and the lists that stay tied for the seats that went to none of
// them. The marks mean something only when fewer seats than the seats to elect went out.
struct resultado_dhondt {
    std::vector<std::uint64_t> mandatos;
    std::vector<bool> empatada;
};

// The D'Hondt method with the rule for ties at the last seats. Each seat goes to the highest
// quotient votes / (seats + 1). When the lists that share the highest quotient are more
// than the seats left, those seats go to the lists with fewer votes first (with mais_votos,
// more votes first), lists with equal votes together; the first vote count whose lists do
// not all fit gets none of them, and its lists stay tied. Lists with votes not above zero
// take no part. One pass over the lists per seat: its time grows with the seats times the
// lists.
resultado_dhondt dhondt(std::uint64_t lugares, const std::vector<double>& votos,
                        regra_referencia regra = regra_referencia::menos_votos);

// Checks a result against the rules, at any number of seats and in one pass over the lists:
// lists with votes not above zero have no seat; no more seats than `lugares` went out; no
// seat went to a quotient below one left out; at the quotient of the last seats, the lists
// that got a seat have fewer votes than those that did not (with mais_votos, more); and
// when fewer seats than `lugares` went out, exactly the lists with the fewest votes (the
// most) at the highest quotient left out are marked, more of them than the seats left.
// Returns what is wrong, or an empty text.
std::string confere_dhondt(std::uint64_t lugares, const std::vector<double>& votos,
                           const resultado_dhondt& r,
                           regra_referencia regra = regra_referencia::menos_votos);

// The label of list k, counting from 1: k as a bijective base-26 numeral (A to Z, AA, ...).
std::string rotulo_de(int k);
