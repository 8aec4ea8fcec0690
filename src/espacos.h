// The bytes that the reads skip as white space: space, tab, line feed, vertical tab, form
// feed and carriage return, whatever the locale; no other byte counts. Written in the
// C that C++ shares, so that the I/O floor of the benchmark (bench/piso.c), a C program,
// skips exactly what the console's reads skip.
#pragma once

static inline int espaco(int c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
