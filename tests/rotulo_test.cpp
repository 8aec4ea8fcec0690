// List labels: the bijective base-26 numerals A, ..., Z, AA, ..., ZZ, AAA, ...
#include <gtest/gtest.h>

#include <string>

#include "consola_memoria.h"
#include "referencia.h"
#include "rotulo.h"

namespace {

// Takes exactly `comprimento` letters, so anything left in the array past them stays out of the
// comparison.
std::string letras(const rotulo& r) { return std::string(r.letras, r.letras + r.comprimento); }

TEST(rotulo, avanca_pela_sequencia)
{
    // Keep the rows in increasing k: the label only moves forward. The last is 26 + 676 + 17576 =
    // 18278.
    const struct {
        int k;
        const char* nome;
    } casos[] = {{1, "A"},     {2, "B"},     {26, "Z"},    {27, "AA"},   {28, "AB"},
                 {52, "AZ"},   {53, "BA"},   {78, "BZ"},   {79, "CA"},   {676, "YZ"},
                 {677, "ZA"},  {702, "ZZ"},  {703, "AAA"}, {704, "AAB"}, {728, "AAZ"},
                 {729, "ABA"}, {999, "ALK"}, {1000, "ALL"}, {1001, "ALM"}, {1378, "AZZ"},
                 {1379, "BAA"}, {18278, "ZZZ"}};
    rotulo r;
    reinicia_rotulo(r);
    int k = 0;
    for (const auto& c : casos) {
        // k carries over between rows, so going from B to Z takes 24 advances, not 26.
        for (; k < c.k; ++k)
            avanca_rotulo(r);
        EXPECT_EQ(letras(r), c.nome) << "k = " << c.k;
        // Ties the reference to the same handwritten names, since the next test relies on it
        // alone.
        EXPECT_EQ(rotulo_de(c.k), c.nome) << "k = " << c.k;
    }
}

// The label of list k computed from k by the reference, as an independent check of the advances.
TEST(rotulo, cada_avanco_da_o_rotulo_do_indice)
{
    rotulo r;
    reinicia_rotulo(r);
    for (int k = 1; k <= 18278; ++k) {
        avanca_rotulo(r);
        ASSERT_EQ(letras(r), rotulo_de(k)) << "k = " << k;
    }
}

TEST(rotulo, reinicio_apos_tres_letras_volta_a_uma)
{
    rotulo r;
    reinicia_rotulo(r);
    // 1001 advances reach ALM, so the reset has to undo three letters.
    for (int k = 0; k < 1001; ++k)
        avanca_rotulo(r);
    reinicia_rotulo(r);
    avanca_rotulo(r);
    EXPECT_EQ(letras(r), "A");
    // One advance is already made; 26 more reach list 27, where a second letter reappears.
    for (int k = 1; k < 27; ++k)
        avanca_rotulo(r);
    EXPECT_EQ(letras(r), "AA");
}

TEST(rotulo, escreve_so_as_letras)
{
    consola_em_memoria c("");
    rotulo r;
    reinicia_rotulo(r);
    for (int k = 0; k < 28; ++k)
        avanca_rotulo(r);
    escreve_rotulo(r);
    EXPECT_EQ(c.saida(), "AB");
}

} // namespace
