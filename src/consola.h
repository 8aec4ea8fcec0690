// Console text and input: the accented letters, line ends, number writing and the three reads.
//
// The console shows code page 850, so the six accented letters of the program's texts exist
// only as the one-byte constants below; every other byte written is printable ASCII or the
// line end. The reads scan standard input byte by byte, whatever the locale, and keep no
// more of a token than it takes to convert it exactly, however long it is.
#pragma once

#include <cstdint>
#include <cstdio>

inline constexpr char c_cedilha = '\x87';
inline constexpr char a_til = '\xC6';
inline constexpr char a_agudo = '\xA0';
inline constexpr char u_agudo = '\xA3';
inline constexpr char i_agudo = '\xA1';
inline constexpr char e_agudo = '\x82';

// Writes the bytes of a text to standard output, with no line end.
void escreve_texto(const char* texto);

// Writes a text of one character (a letter of a label, or an accented letter).
void escreve_texto(char letra);

// Writes an unsigned number in decimal digits: no sign, no leading zeros, no grouping.
void escreve_inteiro_sem_sinal(std::uint32_t valor);

// Ends the line and flushes standard output, so that everything written so far shows.
void fim_de_linha();

// Reads an unsigned 32-bit number: an optional "+" and decimal digits. Fails (leaving
// `valor` as it was) when no digit comes or the value is above 4294967295; a "-" is not
// taken and stays in the input.
bool le_inteiro_sem_sinal(std::uint32_t& valor);

// Reads a decimal number (sign, digits, one ".", one exponent) as the nearest double.
// Fails when no digit comes, when the magnitude is above the largest finite double, or
// when a value other than zero would round to zero.
bool le_numero(double& valor);

// Reads the answer to the restart question: 0 gives false, 1 gives true (signs and
// leading zeros allowed); anything else fails.
bool le_resposta(bool& valor);

// Every read flushes standard output first, skips white space and leaves whatever
// follows its token for the next read; a UTF-8 byte order mark at the very start of the
// input is skipped like white space. Once the input has ended, or reading it has failed
// with an error, or standard output has refused a byte, every read fails at once, without
// waiting and without taking input.
//
// The writes check that standard output takes their bytes; after the first refusal they
// write nothing more.

// Writes part of a warning about a refused value to standard error.
void escreve_aviso(const char* texto);
void escreve_aviso(char letra);

// Decides what follows a read that delivered nothing. While the input goes on it writes
// the warning (`aviso` writes its words, this ends its line), discards the rest of the
// typed line (up to a line feed or a carriage return) and returns true: the caller writes
// its prompt again and reads again. Once the input has ended or failed (now or while
// discarding) it ends the open output line, if any, and returns false: the program is to
// end. After standard output has failed it writes and reads nothing and returns false.
bool repete_leitura(void (*aviso)());

// Ends the run's use of the console and gives the exit status: 0 when every byte reached
// standard output and the input was read to its end or to the answer 1; otherwise 1,
// after one line on standard error that says whether writing the output or reading the
// input failed.
int termina_consola();

// Binds the console to other streams and starts the input afresh. The program runs on
// standard input, output and error; tests run whole dialogues on streams in memory.
void liga_consola(std::FILE* entrada, std::FILE* saida, std::FILE* avisos);
