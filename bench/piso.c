/* The I/O floor of a calculation: what the program's input and output cost with no work
 * between them. It writes exactly the bytes that the program writes, flushed at the same
 * points, and takes each input token byte by byte with getc_unlocked, as the program reads
 * its values; nothing else. It is a C program, which needs the C library alone, so that
 * the comparison of a whole run (`make bench`) sets the program against the least that a
 * process costs to start as well.
 *
 * It runs from a script made beforehand from the program's own output on the same input:
 *   mandatos_piso --roteiro < PROGRAM_OUTPUT > SCRIPT   makes the script;
 *   mandatos_piso SCRIPT < INPUT > OUTPUT                plays it.
 * The script is the output with a mark byte (1) after each point where the program flushes:
 * "F" after each line end, "R" where a read follows (the program flushes before every
 * read). The program's output never holds the byte 1. The reads follow the prompts of the
 * seats and of the lists, and the end of the output (the answer to the restart question);
 * so the floor stands for inputs that the program takes without refusing a value. */
/* getc_unlocked is POSIX. */
#define _POSIX_C_SOURCE 200809L
#include <stdio.h>
#include <string.h>

#include "espacos.h"

static const char marca = '\x01';

/* The script, read whole; making one, the script so far. */
static char roteiro[1 << 22];

/* Whether the first n bytes of the script end with fim. */
static int acaba_em(size_t n, const char* fim)
{
    size_t m = strlen(fim);
    return n >= m && memcmp(roteiro + n - m, fim, m) == 0;
}

/* Whether a read follows the text so far, which ends just after " --> " or ": ": after the
 * seat prompt, and after a list prompt that no seat count follows in the report. */
static int pede_leitura(size_t n, int seguinte)
{
    if (acaba_em(n, "eleger: "))
        return 1;
    return acaba_em(n, " --> ") && !(seguinte >= '0' && seguinte <= '9');
}

static int faz_roteiro(void)
{
    size_t n = 0;
    for (int c = getchar(); c != EOF;) {
        int seguinte = getchar();
        if (n + 3 > sizeof roteiro)
            return 2;
        roteiro[n++] = (char)c;
        if (c == '\n') {
            roteiro[n++] = marca;
            roteiro[n++] = seguinte == EOF ? 'R' : 'F';
        } else if (pede_leitura(n, seguinte)) {
            roteiro[n++] = marca;
            roteiro[n++] = 'R';
        }
        c = seguinte;
    }
    fwrite(roteiro, 1, n, stdout);
    return fflush(stdout) == 0 ? 0 : 1;
}

/* Takes one token and the byte after it. */
static void toma_token(void)
{
    int c = getc_unlocked(stdin);
    while (espaco(c))
        c = getc_unlocked(stdin);
    while (c != EOF && !espaco(c))
        c = getc_unlocked(stdin);
}

int main(int argc, char** argv)
{
    if (argc == 2 && strcmp(argv[1], "--roteiro") == 0)
        return faz_roteiro();
    if (argc != 2) {
        fprintf(stderr, "usage: mandatos_piso SCRIPT < INPUT, or mandatos_piso --roteiro\n");
        return 2;
    }
    FILE* f = fopen(argv[1], "rb");
    if (f == NULL)
        return 2;
    size_t tamanho = fread(roteiro, 1, sizeof roteiro, f);
    fclose(f);

    const char* p = roteiro;
    const char* fim = roteiro + tamanho;
    while (p < fim) {
        const char* q = memchr(p, marca, (size_t)(fim - p));
        if (q == NULL || q + 1 == fim)
            return 2;
        fwrite(p, 1, (size_t)(q - p), stdout);
        fflush(stdout);
        if (q[1] == 'R')
            toma_token();
        p = q + 2;
    }
    return 0;
}
