// The reference as a command, for the browser test: the seats, ties and seat order of one calculation.
//
// Reads from standard input the seats to elect and then each list's votes, as numbers
// parted by white space (the seats a whole number from 0 to 2^64 - 1, the votes as strtod
// reads them), and writes, one line each:
//   lista LABEL SEATS [empatada]   every list, in the order entered, with its seats by the
//                                  reference's dhondt and whether it stays tied;
//   mandato LABEL DIVISOR          every seat handed out, in the order won: the list's
//                                  quotient votes / DIVISOR won it;
//   disputa LABEL DIVISOR          every quotient tied for the seats that went to no list.
// The order won is the higher quotient first, compared exactly (compara_quocientes); at
// equal quotients the list with fewer votes, as the tie rule hands those seats out, and at
// equal votes too the list entered first. One line per seat: meant for calculations of a
// few seats, as the page's table of quotients shows them. Input that is not so ends the
// command with status 2 and a message on standard error, and nothing on standard output.
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "referencia.h"

namespace {

// A seat won: the list's index and the divisor of the quotient that won it.
struct mandato {
    std::size_t lista;
    std::uint64_t divisor;
};

[[noreturn]] void recusa(const std::string& motivo)
{
    std::cerr << "referencia_dhondt: " << motivo << '\n';
    std::exit(2);
}

std::uint64_t le_lugares(const std::string& texto)
{
    if (texto.empty() || texto[0] < '0' || texto[0] > '9')
        recusa("the seats are not a whole number: " + texto);
    errno = 0;
    char* fim = nullptr;
    unsigned long long n = std::strtoull(texto.c_str(), &fim, 10);
    if (errno != 0 || *fim != '\0')
        recusa("the seats are not a whole number from 0 to 2^64 - 1: " + texto);
    return n;
}

double le_votos(const std::string& texto)
{
    char* fim = nullptr;
    double v = std::strtod(texto.c_str(), &fim);
    if (fim == texto.c_str() || *fim != '\0' || !std::isfinite(v))
        recusa("votes that are no finite number: " + texto);
    return v;
}

std::string rotulo(std::size_t i)
{
    return rotulo_de(static_cast<int>(i + 1));
}

} // namespace

int main()
{
    std::string palavra;
    if (!(std::cin >> palavra))
        recusa("no seats to elect on standard input");
    std::uint64_t lugares = le_lugares(palavra);
    std::vector<double> votos;
    while (std::cin >> palavra)
        votos.push_back(le_votos(palavra));

    resultado_dhondt r = dhondt(lugares, votos);
    std::vector<mandato> ganhos;
    std::uint64_t dados = 0;
    for (std::size_t i = 0; i < votos.size(); ++i) {
        for (std::uint64_t d = 1; d <= r.mandatos[i]; ++d)
            ganhos.push_back({i, d});
        dados += r.mandatos[i];
    }
    std::sort(ganhos.begin(), ganhos.end(), [&votos](const mandato& a, const mandato& b) {
        int c = compara_quocientes(votos[a.lista], a.divisor, votos[b.lista], b.divisor);
        if (c != 0)
            return c > 0;
        if (votos[a.lista] != votos[b.lista])
            return votos[a.lista] < votos[b.lista];
        return a.lista < b.lista;
    });

    // The marks mean something only when seats went to no list (referencia.h).
    auto empatada = [&](std::size_t i) { return dados < lugares && r.empatada[i]; };
    for (std::size_t i = 0; i < votos.size(); ++i)
        std::cout << "lista " << rotulo(i) << ' ' << r.mandatos[i]
                  << (empatada(i) ? " empatada" : "") << '\n';
    for (const mandato& m : ganhos)
        std::cout << "mandato " << rotulo(m.lista) << ' ' << m.divisor << '\n';
    for (std::size_t i = 0; i < votos.size(); ++i)
        if (empatada(i))
            std::cout << "disputa " << rotulo(i) << ' ' << r.mandatos[i] + 1 << '\n';
    std::cout.flush();
    return std::cout ? 0 : 1;
}
