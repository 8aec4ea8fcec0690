// The console: bytes of the texts, number writing, and the three reads.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "apoio.h"
#include "consola.h"
#include "consola_memoria.h"
#include "ronda.h"

namespace {

TEST(consola, letras_acentuadas_saem_como_bytes_cp850)
{
    consola_em_memoria c("");
    escreve_texto(u8"Número de mandatos a eleger: ");
    fim_de_linha();
    escreve_texto(u8"çãáúíé");
    escreve_texto(u8"");
    escreve_letra('Z');
    EXPECT_EQ(c.saida(), "N\xA3mero de mandatos a eleger: \n\x87\xC6\xA0\xA3\xA1\x82Z");
}

// Made while compiling: the six letters as their constants, every other byte as typed.
static_assert(texto(u8"Quembálita").tamanho() == 10);
static_assert(texto(u8"Quembálita").bytes()[5] == a_agudo);
static_assert(texto(u8" ~").bytes()[1] == '~');

TEST(consola, inteiros_escritos_em_decimal)
{
    consola_em_memoria c("");
    for (std::uint32_t v : {0u, 3u, 1000u, 4294967295u}) {
        escreve_inteiro_sem_sinal(v);
        escreve_texto(u8" ");
    }
    EXPECT_EQ(c.saida(), "0 3 1000 4294967295 ");
}

enum class leitura { inteiro, numero, resposta };

struct caso_leitura {
    leitura tipo;
    std::string escrito;
    bool entrega;
    double valor; // for resposta: 0 or 1
    std::string resto;
    std::string aviso{}; // standard error
};

// Reads one value of the kind and checks the value, what stays in the input and what the
// read wrote on standard error.
void verifica(const caso_leitura& k)
{
    SCOPED_TRACE(::testing::Message() << testing::PrintToString(k.escrito.substr(0, 60)) << " ("
                                      << k.escrito.size() << " bytes)");
    consola_em_memoria c(k.escrito);
    switch (k.tipo) {
    case leitura::inteiro: {
        std::uint32_t v = 99;
        ASSERT_EQ(le_inteiro_sem_sinal(v), k.entrega);
        EXPECT_EQ(v, k.entrega ? static_cast<std::uint32_t>(k.valor) : 99u);
        break;
    }
    case leitura::numero: {
        double v = 99;
        ASSERT_EQ(le_numero(v), k.entrega);
        if (k.entrega) {
            EXPECT_EQ(v, k.valor);
            EXPECT_EQ(std::signbit(v), std::signbit(k.valor));
        } else {
            EXPECT_EQ(v, 99);
        }
        break;
    }
    case leitura::resposta: {
        bool v = false;
        bool antes = true;
        v = antes;
        ASSERT_EQ(le_resposta(v), k.entrega);
        EXPECT_EQ(v, k.entrega ? k.valor != 0 : antes);
        break;
    }
    }
    EXPECT_EQ(c.resto(), k.resto);
    EXPECT_EQ(c.avisos(), k.aviso);
}

TEST(consola, leituras_como_o_operador_as_escreve)
{
    const caso_leitura casos[] = {
        {leitura::inteiro, "5\n", true, 5, "\n"},
        {leitura::inteiro, "+5\n", true, 5, "\n"},
        {leitura::inteiro, "007\n", true, 7, "\n"},
        {leitura::inteiro, "4294967295\n", true, 4294967295.0, "\n"},
        {leitura::inteiro, "4294967296\n", false, 0, "\n"},
        {leitura::inteiro, "99999999999999999999999\n", false, 0, "\n"},
        {leitura::inteiro, "42949672950\n", false, 0, "\n"}, // ten times the largest
        {leitura::inteiro, "4294967299\n", false, 0, "\n"},
        {leitura::inteiro, "-1\n", false, 0, "-1\n"},
        {leitura::inteiro, "5.7\n", true, 5, ".7\n", aviso_lido_em_parte("5")},
        {leitura::inteiro, "12abc\n", true, 12, "abc\n"},
        {leitura::inteiro, "+\n", false, 0, "\n"},
        {leitura::inteiro, " \t\r\v\f\n\n 8 9", true, 8, " 9"},
        {leitura::inteiro, "\xA0" "5", false, 0, "\xA0" "5"},
        // A byte order mark is skipped at the start of the input; a mark begun and not
        // finished is refused, and the byte that broke it stays.
        {leitura::inteiro, "\xEF\xBB\xBF" "5\n", true, 5, "\n"},
        {leitura::inteiro, "\xEF\xBB\xBF \n 5\n", true, 5, "\n"},
        {leitura::inteiro, "\xEF\xBB" "5\n", false, 0, "5\n"},
        {leitura::inteiro, "\xEF\xBB\xBF\xEF\xBB\xBF" "5\n", false, 0, "\xEF\xBB\xBF" "5\n"},
        {leitura::numero, "100\n", true, 100, "\n"},
        {leitura::numero, "2.5\n", true, 2.5, "\n"},
        {leitura::numero, ".5\n", true, 0.5, "\n"},
        {leitura::numero, "5.\n", true, 5, "\n"},
        {leitura::numero, "1e3\n", true, 1000, "\n"},
        {leitura::numero, "1E+3\n", true, 1000, "\n"},
        {leitura::numero, "-0\n", true, -0.0, "\n"},
        {leitura::numero, "1e\n", true, 1, "\n"},
        {leitura::numero, "1e+x\n", true, 1, "x\n"},
        {leitura::numero, "1,5\n", true, 1, ",5\n", aviso_lido_em_parte("1")},
        {leitura::numero, "5-3\n", true, 5, "-3\n"},
        {leitura::numero, "-3\n", true, -3, "\n"},
        {leitura::numero, "1.5.2\n", true, 1.5, ".2\n", aviso_lido_em_parte("1.5")},
        {leitura::numero, "1e5.3\n", true, 1e5, ".3\n", aviso_lido_em_parte("1e5")},
        {leitura::numero, "2e1e1\n", true, 20, "e1\n"},
        {leitura::numero, "0.1\n", true, 0.1, "\n"},
        // At the edges of the short way (digits up to 2^53 times 10^k, k from -22 to 22):
        // a quotient by a power of ten, not a product by its inverse; more digits than 2^53
        // and a power past 10^22 take the long way, where the short one would round twice.
        {leitura::numero, "547655620614846.2\n", true, 547655620614846.2, "\n"},
        {leitura::numero, "908374164079894688e-21\n", true, 908374164079894688e-21, "\n"},
        {leitura::numero, "136432819809946e-25\n", true, 136432819809946e-25, "\n"},
        {leitura::numero, "abc\n", false, 0, "abc\n"},
        {leitura::numero, ".\n", false, 0, "\n"},
        {leitura::numero, "-.e5\n", false, 0, "e5\n"},
        {leitura::numero, "e5\n", false, 0, "e5\n"},
        {leitura::numero, "1e999\n", false, 0, "\n"},
        {leitura::numero, "1.7976931348623157e308\n", true, 1.7976931348623157e308, "\n"},
        {leitura::numero, "1.7976931348623159e308\n", false, 0, "\n"},
        {leitura::numero, "1e-400\n", false, 0, "\n"},
        {leitura::numero, "0e-400\n", true, 0, "\n"},
        {leitura::numero, "4.9406564584124654e-324\n", true, 4.9406564584124654e-324, "\n"},
        {leitura::numero, "2.4703282292062328e-324\n", true, 4.9406564584124654e-324, "\n"},
        {leitura::numero, "2.4703282292062327e-324\n", false, 0, "\n"},
        {leitura::numero, "1e99999999999999999999\n", false, 0, "\n"},
        {leitura::numero, "1e-99999999999999999999\n", false, 0, "\n"},
        {leitura::numero, "0e99999999999999999999\n", true, 0, "\n"},
        {leitura::resposta, "0\n", true, 0, "\n"},
        {leitura::resposta, "1\n", true, 1, "\n"},
        {leitura::resposta, "2\n", false, 0, "\n"},
        {leitura::resposta, "1 0\n", true, 1, " 0\n"},
        {leitura::resposta, "00\n", true, 0, "\n"},
        {leitura::resposta, "-0\n", true, 0, "\n"},
        {leitura::resposta, "01\n", true, 1, "\n"},
        {leitura::resposta, "+1\n", true, 1, "\n"},
        {leitura::resposta, "-1\n", false, 0, "\n"},
        {leitura::resposta, "10\n", false, 0, "\n"},
        {leitura::resposta, "sim\n", false, 0, "sim\n"},
    };
    for (const auto& k : casos)
        verifica(k);
}

// A number most likely written with digit grouping or a decimal comma is read by the usual
// rules, and gets one warning that quotes what was read: when its scan stopped at a "." or
// "," with a digit right after it, and (the votes only) when it is one to three digits, a
// point and three digits. Numbers of other shapes get none. What stays in the input is the
// same either way.
TEST(consola, numeros_agrupados_ou_com_virgula_avisam)
{
    const std::string longo = "1." + std::string(40, '0') + "1";
    const caso_leitura casos[] = {
        {leitura::numero, "1.234.567\n", true, 1.234, ".567\n", aviso_lido_em_parte("1.234")},
        {leitura::numero, "45.000\n", true, 45, "\n", aviso_ponto_decimal("45.000")},
        {leitura::numero, "987.654\n", true, 987.654, "\n", aviso_ponto_decimal("987.654")},
        {leitura::numero, "1,5\n", true, 1, ",5\n", aviso_lido_em_parte("1")},
        {leitura::inteiro, "3.0\n", true, 3, ".0\n", aviso_lido_em_parte("3")},
        {leitura::inteiro, "12.345.678\n", true, 12, ".345.678\n", aviso_lido_em_parte("12")},
        {leitura::numero, "1.5e3.2\n", true, 1500, ".2\n", aviso_lido_em_parte("1.5e3")},
        {leitura::numero, ".5.5\n", true, 0.5, ".5\n", aviso_lido_em_parte(".5")},
        {leitura::numero, "1e5,0\n", true, 1e5, ",0\n", aviso_lido_em_parte("1e5")},
        // The number quoted as typed, sign and leading zeros included, the byte order mark
        // not; a long one by its start. A thousands group followed by another is read in part.
        {leitura::inteiro, "+0012,5\n", true, 12, ",5\n", aviso_lido_em_parte("+0012")},
        {leitura::numero, "-1.234.567\n", true, -1.234, ".567\n", aviso_lido_em_parte("-1.234")},
        {leitura::numero, "\xEF\xBB\xBF" "1.234,5\n", true, 1.234, ",5\n",
         aviso_lido_em_parte("1.234")},
        {leitura::numero, longo + ".5\n", true, 1, ".5\n", aviso_lido_em_parte(longo)},
        // Quoted whole up to 32 characters: the longest so, and the shortest that is cut.
        {leitura::numero, "1." + std::string(30, '0') + ".5\n", true, 1, ".5\n",
         aviso_lido_em_parte("1." + std::string(30, '0'))},
        {leitura::numero, "1." + std::string(31, '0') + ".5\n", true, 1, ".5\n",
         aviso_lido_em_parte("1." + std::string(31, '0'))},
        {leitura::numero, "45.000.000\n", true, 45, ".000\n", aviso_lido_em_parte("45.000")},
        {leitura::numero, "007.500\n", true, 7.5, "\n", aviso_ponto_decimal("007.500")},
        // The input ends right after the number, or right after the point.
        {leitura::numero, "45.000", true, 45, "", aviso_ponto_decimal("45.000")},
        {leitura::inteiro, "3.0", true, 3, ".0", aviso_lido_em_parte("3")},
        {leitura::numero, "1.5.", true, 1.5, "."},
        // No warning.
        {leitura::numero, "1.5 2\n", true, 1.5, " 2\n"},
        {leitura::numero, "12.5\n", true, 12.5, "\n"},
        {leitura::numero, "1.2345\n", true, 1.2345, "\n"},
        {leitura::numero, "1234.567\n", true, 1234.567, "\n"},
        {leitura::numero, "1.\n", true, 1, "\n"},
        {leitura::inteiro, "1.\n", true, 1, ".\n"},
        {leitura::numero, ".5\n", true, 0.5, "\n"},
        {leitura::numero, "1.5.\n", true, 1.5, ".\n"},
        {leitura::numero, "1,\n", true, 1, ",\n"},
        {leitura::inteiro, "1, 2\n", true, 1, ", 2\n"},
        {leitura::numero, "1e5\n", true, 1e5, "\n"},
        {leitura::numero, "45.000e0\n", true, 45, "\n"},
        {leitura::numero, "5abc\n", true, 5, "abc\n"},
        {leitura::numero, "-45.000\n", true, -45, "\n"},
        {leitura::numero, ".500\n", true, 0.5, "\n"},
        {leitura::inteiro, "45.\n", true, 45, ".\n"},
        // Only the number reads warn, and only for a number they deliver.
        {leitura::resposta, "0.5\n", true, 0, ".5\n"},
        {leitura::inteiro, "4294967296.5\n", false, 0, ".5\n"},
        {leitura::numero, "1e999.5\n", false, 0, ".5\n"},
    };
    for (const auto& k : casos)
        verifica(k);
}

// Tokens of any length are read whole, in fixed memory, and converted exactly.
TEST(consola, numeros_muito_longos)
{
    // 5000 digits whose value is 1 + 2^-53 + a tiny amount: only the digits far past the
    // 17th show that the double above 1 is the nearest, not 1; without the last digit the
    // same halfway value rounds to even, that is to 1.
    const std::string metade = "1.00000000000000011102230246251565404236316680908203125";
    const std::string zeros(1000000, '0');
    const caso_leitura casos[] = {
        {leitura::numero, zeros + "5 ", true, 5, " "},
        {leitura::inteiro, zeros + "5 ", true, 5, " "},
        {leitura::numero,
         metade + std::string(5000 - metade.size(), '0') + "1e+" + std::string(50000, '0') + "0 ",
         true, std::nextafter(1.0, 2.0), " "},
        {leitura::numero, metade + std::string(5000, '0') + "e" + std::string(50000, '0') + "0",
         true, 1.0, ""},
        // A million digits after the point.
        {leitura::numero, "0." + std::string(1000000, '3') + "\n", true, 1.0 / 3, "\n"},
        // Leading zeros after the point count in the exponent.
        {leitura::numero, "0." + std::string(320, '0') + "1e320\n", true, 0.1, "\n"},
    };
    for (const auto& k : casos)
        verifica(k);
}

// Around the number of significant digits that the read keeps, with a digit other than
// zero after them: the value is the C library's, and nothing is written out of bounds
// (the sanitizer build checks the digit buffer).
TEST(consola, numeros_no_limite_dos_digitos_guardados)
{
    for (std::size_t digitos = 795; digitos <= 805; ++digitos) {
        for (const char* cauda : {"1", "5", "50000000001", "9e-3"}) {
            std::string texto = "1." + std::string(digitos - 1, '0') + cauda;
            SCOPED_TRACE(texto.size());
            consola_em_memoria c(texto + " ");
            double v = 0;
            ASSERT_TRUE(le_numero(v));
            EXPECT_EQ(v, std::strtod(texto.c_str(), nullptr));
            EXPECT_EQ(c.resto(), " ");
        }
    }
    // A halfway value between two doubles, told apart only by a digit past the 800th.
    std::string metade = "1.00000000000000011102230246251565404236316680908203125";
    for (std::size_t zeros : {740u, 744u, 745u, 746u, 750u}) {
        std::string texto = metade + std::string(zeros, '0') + "1";
        SCOPED_TRACE(texto.size());
        consola_em_memoria c(texto);
        double v = 0;
        ASSERT_TRUE(le_numero(v));
        EXPECT_EQ(v, std::nextafter(1.0, 2.0));
    }
}

TEST(consola, fim_da_entrada)
{
    {
        // The number right at the end is delivered; the next read fails without waiting.
        consola_em_memoria c("7");
        std::uint32_t v = 0;
        EXPECT_TRUE(le_inteiro_sem_sinal(v));
        EXPECT_EQ(v, 7u);
        double d = 3;
        EXPECT_FALSE(le_numero(d));
        EXPECT_EQ(d, 3);
    }
    {
        consola_em_memoria c(" \n\n ");
        bool b = true;
        EXPECT_FALSE(le_resposta(b));
        EXPECT_TRUE(b);
    }
}

TEST(consola, leitura_despeja_a_saida_pendente)
{
    consola_em_memoria c("5\n");
    escreve_texto(u8"pergunta: ");
    // What standard output has taken, without flushing it: what a terminal would show.
    std::uint32_t v = 0;
    EXPECT_TRUE(le_inteiro_sem_sinal(v));
    EXPECT_EQ(c.mostrado(), "pergunta: ");
}

constexpr texto aviso_de_teste = u8"mau valor";

TEST(consola, valor_recusado_descarta_a_linha)
{
    consola_em_memoria c("abc 5\n7\n");
    std::uint32_t v = 0;
    EXPECT_FALSE(le_inteiro_sem_sinal(v));
    EXPECT_TRUE(recusa_valor(aviso_de_teste));
    EXPECT_TRUE(le_inteiro_sem_sinal(v));
    EXPECT_EQ(v, 7u);
    EXPECT_EQ(c.avisos(), "mau valor\n");
    EXPECT_EQ(c.saida(), "");
}

// Every byte from 0x80 to 0xFF right after a number's digits, point, comma, exponent mark
// or sign ends the scan and stays in the input, whatever the read; alone it is refused and
// stays, but for 0xEF at the start of the input, which begins a byte order mark: the mark
// broken by the next byte is refused, and that byte stays. None of them is taken for the
// reads' own mark of a byte refused and already taken, which the reads give back to nothing:
// the byte after "100" would be lost, and with it the refusal and the prompt written again.
TEST(consola, bytes_de_0x80_a_0xff_depois_de_um_numero)
{
    for (int b = 0x80; b <= 0xFF; ++b) {
        const std::string x(1, static_cast<char>(b));
        const std::string x_so = b == 0xEF ? "" : x;
        SCOPED_TRACE(testing::Message() << "byte 0x" << std::hex << b);
        const caso_leitura casos[] = {
            {leitura::inteiro, "100" + x + "\n", true, 100, x + "\n"},
            {leitura::inteiro, "+7" + x + "\n", true, 7, x + "\n"},
            {leitura::inteiro, "3," + x + "\n", true, 3, "," + x + "\n"},
            {leitura::inteiro, x + "5\n", false, 0, x_so + "5\n"},
            {leitura::numero, "100" + x + "\n", true, 100, x + "\n"},
            {leitura::numero, "2.5" + x + "\n", true, 2.5, x + "\n"},
            {leitura::numero, "2." + x + "\n", true, 2, x + "\n"},
            {leitura::numero, "1.5," + x + "\n", true, 1.5, "," + x + "\n"},
            {leitura::numero, "1e" + x + "\n", true, 1, x + "\n"},
            {leitura::numero, "1e-" + x + "\n", true, 1, x + "\n"},
            {leitura::numero, "-" + x + "\n", false, 0, x + "\n"},
            {leitura::resposta, "1" + x + "\n", true, 1, x + "\n"},
            {leitura::resposta, "+" + x + "\n", false, 0, x + "\n"},
        };
        for (const auto& k : casos)
            verifica(k);
        // In a dialogue's reads: the byte is refused with its line, and the prompt comes again.
        consola_em_memoria c("100" + x + "\n7\n");
        double v = 0;
        ASSERT_TRUE(le_numero(v));
        EXPECT_FALSE(le_numero(v));
        EXPECT_TRUE(recusa_valor(aviso_de_teste));
        ASSERT_TRUE(le_numero(v));
        EXPECT_EQ(v, 7);
        EXPECT_EQ(c.avisos(), "mau valor\n");
    }
}

// A byte order mark is skipped as the input's first bytes alone: anywhere else it starts a
// value that no read takes, refused as any such byte is, and stays in the input. After a
// value on its line, right after its digits, at the start of the next line, after a refused
// line, and after white space at the start of the input.
TEST(consola, marca_de_ordem_so_no_inicio_da_entrada)
{
    const std::string marca = "\xEF\xBB\xBF";
    enum class antes { nada, valor, recusa };
    const struct {
        const char* nome;
        std::string entrada;
        antes a;
    } casos[] = {
        {"after a value, on its line", "5 " + marca + "7\n", antes::valor},
        {"right after a value's digits", "5" + marca + "7\n", antes::valor},
        {"at the start of the line after a value", "5\n" + marca + "7\n", antes::valor},
        {"after a refused line", "x\n" + marca + "7\n", antes::recusa},
        {"after white space at the start", " \n" + marca + "7\n", antes::nada},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nome);
        consola_em_memoria c(k.entrada);
        std::uint32_t v = 9;
        if (k.a == antes::valor) {
            ASSERT_TRUE(le_inteiro_sem_sinal(v));
            EXPECT_EQ(v, 5u);
        } else if (k.a == antes::recusa) {
            ASSERT_FALSE(le_inteiro_sem_sinal(v));
            ASSERT_TRUE(recusa_valor(aviso_de_teste));
        }
        std::uint32_t antes_do_valor = v;
        EXPECT_FALSE(le_inteiro_sem_sinal(v));
        EXPECT_EQ(v, antes_do_valor);
        EXPECT_EQ(c.resto(), marca + "7\n");
    }
}

// A read whose first byte is the "." or "," held after the number before, and which
// delivers a number that ends at another: the byte after that one, looked at, stays in the
// input behind the new held byte, as in a stream read straight through.
TEST(consola, numero_que_comeca_no_byte_retido)
{
    const struct {
        std::string entrada;
        bool primeiro_inteiro; // the first read is the seats', the second the votes'
        double primeiro;
        double segundo;
        std::string resto;
        std::string avisos;
    } casos[] = {
        {"1.2.5,3\n", false, 1.2, 0.5, ",3\n", aviso_lido_em_parte("1.2") + aviso_lido_em_parte(".5")},
        {"3.5,7\n", true, 3, 0.5, ",7\n", aviso_lido_em_parte("3") + aviso_lido_em_parte(".5")},
        {"1.2.5.\n", false, 1.2, 0.5, ".\n", aviso_lido_em_parte("1.2")},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.entrada);
        consola_em_memoria c(k.entrada);
        double primeiro = 0;
        if (k.primeiro_inteiro) {
            std::uint32_t v = 0;
            ASSERT_TRUE(le_inteiro_sem_sinal(v));
            primeiro = v;
        } else {
            ASSERT_TRUE(le_numero(primeiro));
        }
        EXPECT_EQ(primeiro, k.primeiro);
        double segundo = 0;
        ASSERT_TRUE(le_numero(segundo));
        EXPECT_EQ(segundo, k.segundo);
        EXPECT_EQ(c.resto(), k.resto);
        EXPECT_EQ(c.avisos(), k.avisos);
    }
}

// The reads give back to the stream only the last byte it gave them, and only once before
// they take another; the "." or "," held after a number stays with the console (consola.h's
// byte_retido). On an input that takes back one byte at a time only, as the C standard
// promises, each dialogue here writes what it writes on an input that takes any, and no byte
// given back is refused: one held byte and one given back, around every way the next read
// meets the held one (takes it, refuses it, discards it with its line, meets the end after
// it), in each read.
TEST(consola, leituras_devolvem_um_byte_de_cada_vez)
{
    const struct {
        const char* nome;
        std::string entrada;
    } casos[] = {
        {"seats that end at a comma, refused by the votes' read", "5,\n100\n0\n1\n"},
        {"votes that end at a comma, refused by the next list's", "5\n100,\n80\n0\n1\n"},
        {"votes that end at a comma before a digit", "5\n1,5\n0\n1\n"},
        {"votes read in part, the rest taken by the next read", "5\n1.234.567\n0\n1\n"},
        {"the last votes end at a comma, refused by the answer's read", "5\n100\n0,\n1\n"},
        {"a comma, then white space and the line end discarded", "5\n100,  \r\n0\n1\n"},
        {"votes that end at a comma, then the end of the input", "5\n100,"},
        {"seats that end at a point, then the end of the input", "3."},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nome);
        std::string saida;
        std::string avisos;
        int estado = -1;
        {
            consola_em_memoria c(k.entrada);
            estado = programa();
            saida = c.saida();
            avisos = c.avisos();
        }
        consola_em_memoria c(k.entrada, {.uma_devolucao = true});
        EXPECT_EQ(programa(), estado);
        EXPECT_EQ(c.saida(), saida);
        EXPECT_EQ(c.avisos(), avisos);
        EXPECT_EQ(c.devolucoes_recusadas(), 0);
    }
}

// The byte after a "." or "," that ended a number is looked at before the number is
// delivered. When the input ends there, or fails, the point still goes to the next read,
// which meets the end or the failure after it, as it would without the look.
TEST(consola, fim_depois_do_ponto_vem_depois_dele)
{
    for (bool falha : {false, true}) {
        SCOPED_TRACE(falha ? "the input fails after the point" : "the input ends after the point");
        consola_em_memoria c("3.", falha ? avarias{.lidos_ate_ao_erro = 2} : avarias{});
        std::uint32_t v = 0;
        EXPECT_TRUE(le_inteiro_sem_sinal(v));
        EXPECT_EQ(v, 3u);
        double d = 7;
        EXPECT_FALSE(le_numero(d));
        EXPECT_EQ(d, 7);
        EXPECT_FALSE(recusa_valor(aviso_de_teste));
        EXPECT_EQ(c.avisos(), "mau valor\n");
        EXPECT_EQ(termina_consola(), falha ? 1 : 0);
        EXPECT_EQ(c.avisos(), std::string("mau valor\n") + (falha ? erro_de_leitura : ""));
    }
}

// Every writer leaves its line open, a prompt waiting for its answer, so that the end of the
// input met while discarding closes it.
TEST(consola, fim_ao_descartar_fecha_a_linha_aberta)
{
    struct caso {
        const char* nome;
        void (*escreve)();
        const char* escrito;
    };
    const caso casos[] = {
        {"a text", [] { escreve_texto(u8"pergunta: "); }, "pergunta: "},
        {"a letter", [] { escreve_letra('Z'); }, "Z"},
        {"a number", [] { escreve_inteiro_sem_sinal(42); }, "42"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nome);
        consola_em_memoria c("abc");
        k.escreve();
        std::uint32_t v = 0;
        EXPECT_FALSE(le_inteiro_sem_sinal(v));
        EXPECT_FALSE(recusa_valor(aviso_de_teste));
        EXPECT_EQ(c.saida(), std::string(k.escrito) + "\n");
        EXPECT_EQ(c.avisos(), "mau valor\n");
    }
}

// An input that ends, or fails, inside a byte order mark has begun a value that no read
// takes: the read is refused with its warning, as for any such byte, and the end or the
// failure is met after it.
TEST(consola, fim_dentro_da_marca_de_ordem)
{
    struct caso {
        const char* nome;
        std::string entrada;
        avarias avaria;
        const char* erro; // what termina_consola adds to standard error
    };
    const caso casos[] = {
        {"the end after its first byte", "\xEF", {}, ""},
        {"the end after two bytes", "\xEF\xBB", {}, ""},
        {"a failure after two bytes", "\xEF\xBB\xBF" "5\n", {.lidos_ate_ao_erro = 2},
         erro_de_leitura},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nome);
        consola_em_memoria c(k.entrada, k.avaria);
        escreve_texto(u8"pergunta: ");
        std::uint32_t v = 9;
        EXPECT_FALSE(le_inteiro_sem_sinal(v));
        EXPECT_EQ(v, 9u);
        EXPECT_FALSE(recusa_valor(aviso_de_teste));
        EXPECT_EQ(c.saida(), "pergunta: \n");
        EXPECT_EQ(c.avisos(), "mau valor\n");
        EXPECT_EQ(termina_consola(), k.erro[0] == '\0' ? 0 : 1);
        EXPECT_EQ(c.avisos(), std::string("mau valor\n") + k.erro);
    }
}

// A console bound anew starts afresh: nothing that an earlier binding left carries over.
// Each row leaves the console in one state; the same dialogue then runs on a new binding.
TEST(consola, nova_ligacao_comeca_de_novo)
{
    struct caso {
        const char* nome;
        std::string entrada;
        avarias avaria;
        void (*antes)();
    };
    const caso casos[] = {
        {"bytes written and not handed over", "", {}, [] { escreve_texto(u8"resto"); }},
        {"a line left open", "", {},
         [] {
             escreve_texto(u8"pergunta: ");
             descarrega_saida();
         }},
        {"the input ended", "", {},
         [] {
             std::uint32_t v = 0;
             le_inteiro_sem_sinal(v);
         }},
        {"the input failed", "5", {.lidos_ate_ao_erro = 0},
         [] {
             std::uint32_t v = 0;
             le_inteiro_sem_sinal(v);
         }},
        {"the output refused", "", {.escritos_ate_a_recusa = 0},
         [] {
             escreve_texto(u8"recusado");
             fim_de_linha();
         }},
        {"a byte already read", "5", {},
         [] {
             std::uint32_t v = 0;
             le_inteiro_sem_sinal(v);
         }},
        {"bytes held after a point", "1.5", {},
         [] {
             std::uint32_t v = 0;
             le_inteiro_sem_sinal(v);
         }},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nome);
        {
            consola_em_memoria antes(k.entrada, k.avaria);
            k.antes();
        }
        // A byte order mark at the start, a value, a refused one, and the end of the input.
        consola_em_memoria c("\xEF\xBB\xBF" "5 abc\n7");
        std::uint32_t v = 0;
        EXPECT_TRUE(le_inteiro_sem_sinal(v));
        EXPECT_EQ(v, 5u);
        EXPECT_FALSE(le_inteiro_sem_sinal(v));
        EXPECT_TRUE(recusa_valor(aviso_de_teste));
        EXPECT_TRUE(le_inteiro_sem_sinal(v));
        EXPECT_EQ(v, 7u);
        EXPECT_FALSE(le_inteiro_sem_sinal(v));
        EXPECT_FALSE(recusa_valor(aviso_de_teste));
        escreve_texto(u8"fim");
        fim_de_linha();
        EXPECT_EQ(c.saida(), "fim\n");
        EXPECT_EQ(termina_consola(), 0);
        EXPECT_EQ(c.avisos(), "mau valor\n");
    }
}

TEST(consola, fim_sem_valor_nao_avisa)
{
    consola_em_memoria c("  ");
    escreve_texto(u8"pergunta: ");
    fim_de_linha();
    std::uint32_t v = 0;
    EXPECT_FALSE(le_inteiro_sem_sinal(v));
    EXPECT_FALSE(recusa_valor(aviso_de_teste));
    // The last line was complete: nothing more is written.
    EXPECT_EQ(c.saida(), "pergunta: \n");
    EXPECT_EQ(c.avisos(), "");
}

TEST(consola, erro_de_leitura_nao_e_o_fim_da_entrada)
{
    // The input fails with an error after its bytes.
    consola_em_memoria c("5 7", {.lidos_ate_ao_erro = 3, .escritos_ate_a_recusa = 1000});
    std::uint32_t v = 0;
    escreve_texto(u8"pergunta: ");
    ASSERT_TRUE(le_inteiro_sem_sinal(v));
    ASSERT_TRUE(le_inteiro_sem_sinal(v)); // the error comes right after the 7
    EXPECT_EQ(v, 7u);
    EXPECT_FALSE(le_inteiro_sem_sinal(v));
    EXPECT_FALSE(recusa_valor(aviso_de_teste));
    // The open prompt line is closed, as at the end of the input; then the failure is told.
    EXPECT_EQ(c.mostrado(), "pergunta: \n");
    EXPECT_EQ(c.avisos(), "");
    EXPECT_EQ(termina_consola(), 1);
    EXPECT_EQ(c.avisos(), erro_de_leitura);
}

TEST(consola, saida_recusada_para_as_leituras)
{
    consola_em_memoria c("5 7\n", {.lidos_ate_ao_erro = 4, .escritos_ate_a_recusa = 4});
    escreve_texto(u8"pergunta: ");
    std::uint32_t v = 9;
    // The flush before the read fails: the read takes nothing and delivers nothing.
    EXPECT_FALSE(le_inteiro_sem_sinal(v));
    EXPECT_EQ(v, 9u);
    EXPECT_EQ(c.posicao(), 0);
    // No warning, no line end written, nothing discarded: the program is to end.
    EXPECT_FALSE(recusa_valor(aviso_de_teste));
    EXPECT_EQ(c.posicao(), 0);
    escreve_texto(u8"mais");
    fim_de_linha();
    EXPECT_EQ(c.mostrado(), "");
    EXPECT_EQ(termina_consola(), 1);
    EXPECT_EQ(c.avisos(), erro_de_escrita);
}

TEST(consola, saida_que_so_falha_no_fim)
{
    // A refusal at the last flush is a failure too.
    consola_em_memoria c("", {.escritos_ate_a_recusa = 3});
    escreve_texto(u8"fim");
    EXPECT_EQ(termina_consola(), 0);
    escreve_texto(u8"!");
    EXPECT_EQ(termina_consola(), 1);
    EXPECT_EQ(c.avisos(), erro_de_escrita);
}

} // namespace
