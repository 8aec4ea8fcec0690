// The table of number conversions, read through the program's own read: conversoes < TABLE.
//
// Each line of the table is a decimal text and the 64 bits of the double it must be read
// as, in hexadecimal, or "falha" where the read must refuse it; lines that start with "#"
// are comments. The same table and this same program run on every platform the program is
// built for, so that the conversion is checked against the same values wherever the C
// library underneath differs. The program needs nothing beyond the C++ standard library.
// It prints one line for each row that fails, then "N passed, N failed"; its status is 1
// when a row failed or the table could not be read.
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "consola.h"

namespace {

// The rest of a row after its text: " falha" or " " and sixteen hexadecimal digits.
bool le_esperado(bool& recusa, std::uint64_t& bits)
{
    char resto[64];
    if (std::fgets(resto, sizeof resto, stdin) == nullptr)
        return false;
    resto[std::strcspn(resto, "\r\n")] = '\0';
    recusa = std::strcmp(resto, " falha") == 0;
    if (recusa)
        return true;
    int lidos = 0;
    return std::sscanf(resto, " %16" SCNx64 "%n", &bits, &lidos) == 1 && resto[lidos] == '\0';
}

void salta_linha()
{
    int c = std::getc(stdin);
    while (c != '\n' && c != EOF)
        c = std::getc(stdin);
}

} // namespace

int main()
{
    int passaram = 0;
    int falharam = 0;
    for (int linha = 1;; ++linha) {
        int c = std::getc(stdin);
        if (c == EOF)
            break;
        if (c == '#' || c == '\n') {
            if (c == '#')
                salta_linha();
            continue;
        }
        std::ungetc(c, stdin);

        // A console of its own for each row: the read starts afresh on the row's text.
        liga_consola(stdin, stdout, stderr);
        double valor = 99;
        bool leu = le_numero(valor);
        bool recusa = false;
        std::uint64_t esperado = 0;
        if (!le_esperado(recusa, esperado)) {
            std::fprintf(stderr, "line %d: not a row of the table\n", linha);
            return 1;
        }
        std::uint64_t lido = 0;
        std::memcpy(&lido, &valor, sizeof lido);
        if (recusa ? leu : !leu || lido != esperado) {
            ++falharam;
            if (recusa)
                std::fprintf(stderr, "line %d: read as %016" PRIx64 ", expected a refusal\n",
                             linha, lido);
            else if (!leu)
                std::fprintf(stderr, "line %d: refused, expected %016" PRIx64 "\n", linha,
                             esperado);
            else
                std::fprintf(stderr, "line %d: read as %016" PRIx64 ", expected %016" PRIx64 "\n",
                             linha, lido, esperado);
        } else {
            ++passaram;
        }
    }
    std::printf("%d passed, %d failed\n", passaram, falharam);
    return falharam == 0 && passaram > 0 ? 0 : 1;
}
