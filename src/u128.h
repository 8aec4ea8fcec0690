// The unsigned 128-bit whole number of GCC and clang, in which the exact comparisons of
// quotients multiply a 53-bit mantissa by a 33-bit seat count; the one name for it, which
// the allocation, the tests' reference and the benchmark all use.
#pragma once

__extension__ typedef unsigned __int128 u128;
