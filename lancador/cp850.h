// Code page 850 written as UTF-8, for a terminal that shows UTF-8.
#pragma once

#include <cstddef>

// The most bytes of UTF-8 that one byte of code page 850 becomes.
inline constexpr std::size_t utf8_por_byte = 3;

// Writes the UTF-8 form of the n bytes of code page 850 at `origem` to `destino`, which has
// room for n x utf8_por_byte bytes, and returns how many it wrote. A byte below 0x80 is
// the same character in both and is written as it is; every byte from 0x80 to 0xFF is
// written as the character that code page 850 gives it.
std::size_t cp850_para_utf8(const unsigned char* origem, std::size_t n, char* destino);
