// Console text and input: writing texts, line ends and numbers, and the three reads.
//
// The console shows code page 850, so the six accented letters of the program's texts exist
// only as the one-byte constants of texto.h; every other byte written is printable ASCII or
// the line end. The reads scan standard input byte by byte, whatever the locale, and keep no
// more of a number than it takes to convert it exactly, however long it is.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "texto.h"

// Writes the bytes of a text to standard output, with no line end.
void escreve_texto(const texto& t);

// Writes one byte as it is, unchecked: a letter of a list's label (A to Z).
void escreve_letra(char letra);

// Writes an unsigned number in decimal digits: no sign, no leading zeros, no grouping.
void escreve_inteiro_sem_sinal(std::uint32_t valor);

// Ends the line and flushes standard output, so that everything written so far shows.
void fim_de_linha();

// Flushes standard output with no line end, as every read does first: everything written
// so far shows (until then the pieces of a line may wait in the console's own buffer).
void descarrega_saida();

// Reads an unsigned 32-bit number: an optional "+" and decimal digits. Fails (leaving
// `valor` as it was) when no digit comes or the value is above 4294967295; a "-" is not
// taken and stays in the input. A number it delivers may get the warning of a number
// written with grouping (below), in its first form.
bool le_inteiro_sem_sinal(std::uint32_t& valor);

// Reads a decimal number (sign, digits, one ".", one exponent) as the nearest double.
// Fails, leaving `valor` as it was, when no digit comes, when the magnitude is above the
// largest finite double, or when a value other than zero would round to zero; the number's
// bytes are taken from the input all the same. An "e" or "E" after the digits is taken with
// its sign even when no digit follows, and then counts for nothing: "1e" and "1e+" read 1
// and leave nothing of themselves in the input (the C library's strtod would leave them).
// It is the read of the votes: a number it delivers may get the warning of a number
// written with grouping (below), in either form.
bool le_numero(double& valor);

// Reads the answer to the restart question: 0 gives false, 1 gives true (signs and
// leading zeros allowed); anything else fails.
bool le_resposta(bool& valor);

// Every read flushes standard output first, skips white space and leaves whatever
// follows its value for the next read; a UTF-8 byte order mark at the very start of the
// input is skipped like white space. Once the input has ended, or reading it has failed
// with an error, or standard output has refused a byte, every read fails at once, without
// waiting and without taking input.
//
// The warning of a number written with grouping: a number most likely written with digit
// grouping or a decimal comma is delivered as the reading rules have it, and leaves in the
// input what they leave; the read then writes one line on standard error that quotes the
// number as it took it, says what became of it and how to write numbers. It comes in two
// forms. First, a number that stopped at a "." or "," with a digit right after it
// ("1.234.567", "1,5", "1e5,0", the seats "3.0"): only the bytes taken were read, and the
// rest goes to the next value. Failing that, for the votes alone, a number written as one
// to three digits, a point and exactly three digits ("45.000", which a count of votes
// hardly ever has as a fraction): its point was read as the decimal point. To see whether
// a digit follows a "." or ",", the read waits for the byte after it, as the next read
// would.
//
// The writes check that standard output takes their bytes; after the first refusal they
// write nothing more.

// Refuses what the last read met, when it delivered nothing. A value that the read met and
// could not take gets the warning, one line on standard error, also when the input ends
// right after it; the end of the input alone gets none. While the input goes on it then
// discards the rest of the typed line (up to a line feed or a carriage return) and returns
// true: the caller writes its prompt again and reads again. Once the input has ended or
// failed (now or while discarding) it ends the open output line, if any, and returns
// false: the program is to end. After standard output has failed it writes and reads
// nothing and returns false.
bool recusa_valor(const texto& aviso);

// Asks until a value is taken: writes the prompt with `escreve_pergunta` and reads with
// `le`, which gives the warning for a value it refuses, or nullptr once it has taken one.
// A refused value gets its warning and loses its line, and the prompt is written again.
// Returns false when the input ended or failed, or the output failed, before a value came.
template <class escrita, class leitura>
bool pergunta(escrita escreve_pergunta, leitura le)
{
    for (;;) {
        escreve_pergunta();
        const texto* aviso = le();
        if (aviso == nullptr)
            return true;
        if (!recusa_valor(*aviso))
            return false;
    }
}

// Writes one line on standard error, at once: a warning or a note for the operator.
void escreve_aviso(const texto& t);

// Whether the input has met its end, not an error, while standard output still takes every
// byte: the run is ending as it should, and the caller may say what the end left undone.
bool entrada_chegou_ao_fim();

// Ends the run's use of the console and gives the exit status: 0 when every byte reached
// standard output and the input was read to its end or to the answer 1; otherwise 1,
// after one line on standard error that says whether writing the output or reading the
// input failed.
int termina_consola();

// The byte that the reads have taken from the input stream and hold for the next read, or
// EOF when none: the "." or "," that ended the number the last read delivered, when the
// read looked at the byte after it (every other byte a read does not use goes back to the
// stream). What stays in the input is this byte, then what the stream still holds.
int byte_retido();

// Binds the console to other streams and starts the input afresh. The program runs on
// standard input, output and error; tests run whole dialogues on streams in memory.
void liga_consola(std::FILE* entrada, std::FILE* saida, std::FILE* avisos);
