// The program's texts as the console shows them: the six accented letters as bytes of code
// page 850, and the text type that turns a UTF-8 literal into them while compiling.
#pragma once

#include <cstddef>

inline constexpr char c_cedilha = '\x87';
inline constexpr char a_til = '\xC6';
inline constexpr char a_agudo = '\xA0';
inline constexpr char u_agudo = '\xA3';
inline constexpr char i_agudo = '\xA1';
inline constexpr char e_agudo = '\x82';

// Never called: a text that reaches it while compiling, because it holds a character the
// console does not show or is longer than a text can be, fails to compile.
void texto_fora_da_consola();

// A text of the program as the console shows it. The source writes it whole, as the user
// reads it, in a UTF-8 literal: u8"Número de mandatos a eleger: ". While compiling, each of
// the six accented letters becomes its code-page-850 constant above and every other
// character must be printable ASCII; any other character, or a text longer than
// `capacidade`, fails to compile.
class texto {
public:
    static constexpr std::size_t capacidade = 96;

    consteval texto(const char8_t* utf8)
    {
        struct acentuada {
            const char8_t* utf8;
            char cp850;
        };
        constexpr acentuada acentuadas[] = {{u8"ç", c_cedilha}, {u8"ã", a_til}, {u8"á", a_agudo},
                                            {u8"ú", u_agudo},   {u8"í", i_agudo}, {u8"é", e_agudo}};
        while (*utf8 != u8'\0') {
            if (tamanho_ == capacidade)
                texto_fora_da_consola();
            if (*utf8 >= 0x20 && *utf8 <= 0x7E) {
                bytes_[tamanho_++] = static_cast<char>(*utf8++);
                continue;
            }
            std::size_t lidos = 0;
            for (const acentuada& letra : acentuadas) {
                std::size_t k = 0;
                while (letra.utf8[k] != u8'\0' && utf8[k] == letra.utf8[k])
                    ++k;
                if (letra.utf8[k] == u8'\0') {
                    bytes_[tamanho_++] = letra.cp850;
                    lidos = k;
                }
            }
            if (lidos == 0)
                texto_fora_da_consola();
            utf8 += lidos;
        }
    }

    constexpr const char* bytes() const { return bytes_; }
    constexpr std::size_t tamanho() const { return tamanho_; }

private:
    char bytes_[capacidade]{};
    std::size_t tamanho_ = 0;
};

// Whether the text writes the whole number n in decimal digits, with no digit right before
// or after them: what ties a limit that a text tells the user to the constant that holds
// it, at compile time.
consteval bool diz_numero(const texto& t, unsigned long long n)
{
    char digitos[20]{};
    std::size_t quantos = 0;
    do {
        digitos[quantos++] = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n != 0);
    auto digito = [](char c) { return c >= '0' && c <= '9'; };
    const char* b = t.bytes();
    for (std::size_t inicio = 0; inicio + quantos <= t.tamanho(); ++inicio) {
        bool igual = (inicio == 0 || !digito(b[inicio - 1])) &&
                     (inicio + quantos == t.tamanho() || !digito(b[inicio + quantos]));
        for (std::size_t k = 0; igual && k < quantos; ++k)
            igual = b[inicio + k] == digitos[quantos - 1 - k];
        if (igual)
            return true;
    }
    return false;
}
