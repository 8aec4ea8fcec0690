// Speed of distribui_mandatos with desempata, beside a plain seat-by-seat allocation.
//
// The allocation hands out most seats at once through its estimate and leaves at most about
// one seat per list to its fill loop, so its time should not grow with the seats to elect.
// The plain allocation beside it, the tests' reference (tests/referencia), gives one seat at
// a time to the highest quotient, a pass over the lists per seat, so its time grows with the
// seats. Before anything is timed, every input is checked: the result of distribui_mandatos
// with desempata must pass the reference's exact check of the D'Hondt rules (at every number
// of seats), and must equal the plain allocation's wherever that one runs. Any mismatch
// aborts the run.
//
// Five sets of votes, all whole numbers: "realistas", decreasing and varied (fixed seed);
// "pior_passos", built so the estimate leaves the fill loop as many steps as it can, each
// to one list, the last a tie between two lists with equal votes; "pior_exato", as many
// steps again, but with quotients that differ only beyond the last bit of a double, so the
// fill loop's comparisons take their exact path (possible only with many seats); and
// "pior_empate", built so every list has a quotient exactly at the divisor
// total / (seats + 1), leaving all the lists tied in one fill step; "empate_longo",
// 1000 lists with 1000 different vote counts all tied at the last seat, so that desempata
// takes back one list's seat per step, 999 steps. The fill steps are counted from outside
// the program: from the seats that distribui_mandatos alone leaves, less each list's number
// of quotients strictly above total / (seats + 1), counted exactly; they must be the steps
// that distribui_mandatos counts itself.
//
// With --entradas DIR it times nothing and writes instead, for the whole-program comparison
// of `make bench`, the input of one calculation with 1000 lists and 4294967294 seats for
// each of the sets realistas, pior_passos and pior_exato: DIR/SET.entrada; and of the usual
// run, one calculation of 5 and one of 20 lists: DIR/tipica_5.entrada, DIR/tipica_20.entrada.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

#include "apoio.h"
#include "apuramento.h"
#include "distribuicao.h"
#include "referencia.h"
#include "u128.h"

namespace {

using u64 = std::uint64_t;

constexpr int numeros_de_listas[] = {3, 100, 1000};
constexpr u64 numeros_de_lugares[] = {5, 1000, 1000000, 4294967294};
// One pass over the lists per seat: beyond this many seats the plain allocation takes too
// long to run, and its time is extrapolated from the time per seat here.
constexpr u64 lugares_um_a_um_max = 1000000;
constexpr double tempo_minimo = 0.1; // seconds per benchmark

struct caso {
    std::string conjunto;
    int listas;
    u64 lugares;
    std::vector<u64> votos;
    u64 sobra_da_estimativa; // seats the exact estimate leaves to the fill loop
    u64 passos;              // fill steps that distribui_mandatos takes
    std::vector<double> votos_lidos{}; // the votes as the program holds them
};

[[noreturn]] void falha(const caso& c, const std::string& motivo)
{
    std::fprintf(stderr, "\n*** FALHA em %s, %d listas, %llu lugares: %s\n", c.conjunto.c_str(),
                 c.listas, static_cast<unsigned long long>(c.lugares), motivo.c_str());
    std::fflush(stderr);
    std::abort();
}

u64 soma(const std::vector<u64>& v)
{
    u64 s = 0;
    for (u64 x : v)
        s += x;
    return s;
}

// Decreasing, varied whole numbers, roughly as parties poll: list i about 5000000 / (i + 1).
std::vector<u64> votos_realistas(int n)
{
    std::mt19937_64 gerador(20240611u + static_cast<unsigned>(n));
    std::vector<u64> v(static_cast<std::size_t>(n));
    for (std::size_t i = 0; i < v.size(); ++i) {
        double u = static_cast<double>(gerador() >> 11) * 0x1p-53;
        v[i] = static_cast<u64>(5000000.0 / static_cast<double>(i + 1) * (0.7 + 0.6 * u)) + 1;
    }
    std::sort(v.begin(), v.end(), std::greater<>());
    return v;
}

// As many fill steps as the estimate can leave. With seats + 2 >= n: list i gets
// c_i x M - r_i votes, with M the sum of the r_i, so the total is M x (seats + 1) when the
// c_i add up to seats + 2. The divisor is then M, each list's votes / M is c_i - r_i / M,
// just below the whole number c_i, and the estimate gives c_i - 1: n - 2 seats are left,
// one per step, in the order of r_i / c_i. All lists but list 0 have the same c, the last
// two the same r and so equal votes, and they share the last step, tied for its one seat.
// With fewer seats every first quotient lies below the divisor: the fill loop hands out
// all the seats, one per step, and the last step ties two lists with equal votes.
std::vector<u64> votos_pior_passos(int n, u64 lugares)
{
    auto listas = static_cast<u64>(n);
    std::vector<u64> v(listas);
    if (lugares + 2 < listas) {
        for (u64 i = 0; i < listas; ++i)
            v[i] = 10000000 + listas - i;
        v[lugares] = v[lugares - 1];
        return v;
    }
    u64 base = (lugares + 2) / listas;
    u64 resto = (lugares + 2) % listas;
    std::vector<u64> c(listas, base);
    std::vector<u64> r(listas);
    c[0] = base + resto;
    for (u64 i = 1; i + 2 < listas; ++i)
        r[i] = i;
    r[listas - 2] = r[listas - 1] = listas - 2;
    r[0] = (listas - 2) * c[0] / base + 1; // r_0 / c_0 above the tied pair's: no fill seat
    u64 m = soma(r);
    for (u64 i = 0; i < listas; ++i)
        v[i] = c[i] * m - r[i];
    return v;
}

// Every list with a quotient exactly at the divisor 1000: the estimate leaves n - 1 seats
// (or all of them, with fewer seats than lists), and one fill step gives all n lists a seat.
// The first (seats mod n) + 1 lists have one seat's worth of votes more than the others.
std::vector<u64> votos_pior_empate(int n, u64 lugares)
{
    auto listas = static_cast<u64>(n);
    std::vector<u64> v(listas, 1000);
    if (lugares < listas)
        return v;
    for (u64 i = 0; i < listas; ++i)
        v[i] = 1000 * (lugares / listas + (i <= lugares % listas ? 1 : 0));
    return v;
}

// Fill-loop quotients that differ but round to one double, so that nearly every comparison
// in the fill loop needs the exact path. As in votos_pior_passos, list i gets c_i x D - r_i
// votes with the c_i adding up to seats + 2 and the r_i to D: the divisor is D, the estimate
// gives c_i - 1 and leaves n - 2 seats. Here the c_i differ (C + i) and each r_i / c_i lies
// within 1 / c_i below one same ratio, so the next quotients D - r_i / c_i of lists 1 to
// n - 1 differ by less than D's last bit (D is as large as 2^53 / c allows); list 0 takes
// the rest of D and its next quotient lies far below. Only possible with about n^2 / 2
// seats or more; otherwise returns no votes.
std::vector<u64> votos_pior_exato(int n, u64 lugares)
{
    auto listas = static_cast<u64>(n);
    u64 media = (lugares + 2) / listas;
    if (media < listas / 2 + 3)
        return {};
    std::vector<u64> c(listas);
    std::vector<u64> r(listas);
    u64 resto = lugares + 2;
    for (u64 i = 1; i < listas; ++i) {
        c[i] = media - listas / 2 + i;
        resto -= c[i];
    }
    c[0] = resto;
    u64 maior = *std::max_element(c.begin(), c.end());
    u64 d = ((u64{1} << 53) - 1) / maior;
    u64 tomados = 0;
    for (u64 i = 1; i < listas; ++i) {
        // r_i / c_i just below 0.618 x D / (seats + 2): together less than 0.62 x D
        r[i] = static_cast<u64>(static_cast<u128>(c[i]) * d * 618033989 /
                                (static_cast<u128>(lugares + 2) * 1000000000));
        tomados += r[i];
    }
    r[0] = d - tomados;
    std::vector<u64> v(listas);
    for (u64 i = 0; i < listas; ++i)
        v[i] = c[i] * d - r[i];
    return v;
}

// List i has 1000 x (i + 1) votes: i quotients above 1000 and its next one at 1000. With
// n (n - 1) / 2 + 1 seats, one seat is left for the n lists tied at 1000; the fill step gives
// each of them one, and the tie rule takes them back one vote count at a time, most votes
// first, until list 0 alone keeps its seat.
std::vector<u64> votos_empate_longo(int n)
{
    std::vector<u64> v(static_cast<std::size_t>(n));
    for (std::size_t i = 0; i < v.size(); ++i)
        v[i] = 1000 * (i + 1);
    return v;
}

// The record as the vote entry leaves it for the case: its votes as the program reads them.
void prepara(apuramento& a, const caso& c)
{
    apuramento_com(a, static_cast<std::uint32_t>(c.lugares), c.votos_lidos);
}

// The fill steps of distribui_mandatos, counted from its seats (before desempata): the seats
// above each list's number of quotients strictly above total / (seats + 1) went out in the
// fill loop, one step per distinct quotient among them.
void conta_passos(caso& c, apuramento& a)
{
    prepara(a, c);
    distribui_mandatos(a);
    u64 total = soma(c.votos);
    std::vector<std::pair<double, u64>> quocientes; // votes, divisor
    c.sobra_da_estimativa = c.lugares;
    for (std::size_t i = 0; i < c.votos.size(); ++i) {
        // the k >= 1 with v / k > total / (seats + 1), that is k < v (seats + 1) / total
        u128 produto = static_cast<u128>(c.votos[i]) * (c.lugares + 1);
        auto estimativa = static_cast<u64>((produto - 1) / total);
        c.sobra_da_estimativa -= estimativa;
        if (a.mandatos[i] < estimativa)
            falha(c, "fewer seats than quotients above total / (seats + 1)");
        if (a.mandatos[i] - estimativa + quocientes.size() > 10 * c.votos.size())
            falha(c, "far more seats in the fill loop than lists");
        for (u64 k = estimativa + 1; k <= a.mandatos[i]; ++k)
            quocientes.emplace_back(c.votos_lidos[i], k);
    }
    std::sort(quocientes.begin(), quocientes.end(), [](const auto& x, const auto& y) {
        return compara_quocientes(x.first, x.second, y.first, y.second) > 0;
    });
    c.passos = 0;
    for (std::size_t k = 0; k < quocientes.size(); ++k)
        if (k == 0 || compara_quocientes(quocientes[k].first, quocientes[k].second,
                                         quocientes[k - 1].first, quocientes[k - 1].second) != 0)
            ++c.passos;
    if (a.passos != c.passos)
        falha(c, "distribui_mandatos counts other fill steps than those counted from outside");
}

void confere(caso& c, apuramento& a)
{
    c.votos_lidos.assign(c.votos.begin(), c.votos.end());
    conta_passos(c, a);
    prepara(a, c);
    distribui_mandatos(a);
    desempata(a);
    std::string erro = confere_calculo(a);
    if (!erro.empty())
        falha(c, "distribui_mandatos + desempata: " + erro);
    resultado_dhondt rapida = resultado_de(a);
    bool empate = ha_empate(a);
    if (c.lugares > lugares_um_a_um_max)
        return;
    resultado_dhondt simples = dhondt(c.lugares, c.votos_lidos);
    erro = confere_dhondt(c.lugares, c.votos_lidos, simples);
    if (!erro.empty())
        falha(c, "seat by seat: " + erro);
    if (simples.mandatos != rapida.mandatos || (empate && simples.empatada != rapida.empatada))
        falha(c, "distribui_mandatos + desempata and the seat-by-seat allocation differ");
}

void mede_rapida(benchmark::State& estado, const caso* c)
{
    auto a = std::make_unique<apuramento>();
    prepara(*a, *c);
    for ([[maybe_unused]] auto _ : estado) {
        distribui_mandatos(*a);
        desempata(*a);
        benchmark::DoNotOptimize(a->atribuidos);
        benchmark::ClobberMemory();
    }
    estado.counters["passos"] = static_cast<double>(c->passos);
}

// desempata alone, on the record that distribui_mandatos leaves: each run first puts back
// the fields that desempata changes (a copy of a few kilobytes, timed with it).
void mede_desempata(benchmark::State& estado, const caso* c)
{
    auto a = std::make_unique<apuramento>();
    prepara(*a, *c);
    distribui_mandatos(*a);
    auto antes = std::make_unique<apuramento>(*a);
    for ([[maybe_unused]] auto _ : estado) {
        std::memcpy(a->mandatos, antes->mandatos, sizeof a->mandatos);
        std::memcpy(a->empatada, antes->empatada, sizeof a->empatada);
        desempata(*a);
        benchmark::DoNotOptimize(a->atribuidos);
        benchmark::ClobberMemory();
    }
}

void mede_um_a_um(benchmark::State& estado, const caso* c)
{
    for ([[maybe_unused]] auto _ : estado) {
        resultado_dhondt r = dhondt(c->lugares, c->votos_lidos);
        benchmark::DoNotOptimize(r.mandatos.data());
        benchmark::ClobberMemory();
    }
}

std::string nome(const char* metodo, const caso& c)
{
    return std::string(metodo) + "/" + c.conjunto + "/listas:" + std::to_string(c.listas) +
           "/lugares:" + std::to_string(c.lugares);
}

// Keeps the time of every run (in microseconds) while the console shows them as usual.
// One header for all runs (the tabular form repeats it whenever the counters change), in
// colour only on a terminal.
class registo_de_tempos : public benchmark::ConsoleReporter {
public:
    registo_de_tempos()
        : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Color : OO_None)
    {
    }
    std::map<std::string, double> tempos;
    void ReportRuns(const std::vector<Run>& corridas) override
    {
        for (const Run& corrida : corridas)
            if (corrida.run_type == Run::RT_Iteration && !corrida.error_occurred)
                tempos[corrida.run_name.function_name] = corrida.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(corridas);
    }
};

std::string tempo_legivel(double micros)
{
    char texto[64];
    if (micros < 1)
        std::snprintf(texto, sizeof texto, "%.0f ns", micros * 1e3);
    else if (micros < 1e3)
        std::snprintf(texto, sizeof texto, "%.3g µs", micros);
    else if (micros < 1e6)
        std::snprintf(texto, sizeof texto, "%.3g ms", micros / 1e3);
    else if (micros < 60e6)
        std::snprintf(texto, sizeof texto, "%.3g s", micros / 1e6);
    else if (micros < 3600e6)
        std::snprintf(texto, sizeof texto, "%.3g min", micros / 60e6);
    else
        std::snprintf(texto, sizeof texto, "%.3g h", micros / 3600e6);
    return texto;
}

// One Markdown table per set of votes, for the README.
void escreve_tabelas(const std::vector<std::unique_ptr<caso>>& casos,
                     const std::map<std::string, double>& tempos)
{
    std::string conjunto;
    for (const auto& c : casos) {
        if (c->conjunto != conjunto) {
            conjunto = c->conjunto;
            std::printf("\n%s\n\n", conjunto.c_str());
            std::printf("| Lists | Seats | Seats left by the estimate | Fill steps | "
                        "distribui_mandatos + desempata | Seat by seat |\n");
            std::printf("|---:|---:|---:|---:|---:|---:|\n");
        }
        auto rapida = tempos.find(nome("rapida", *c));
        auto simples = tempos.find(nome("um_a_um", *c));
        std::string celula = "not run";
        if (simples != tempos.end()) {
            celula = tempo_legivel(simples->second);
        } else {
            caso referencia = *c;
            referencia.lugares = lugares_um_a_um_max;
            auto medida = tempos.find(nome("um_a_um", referencia));
            if (medida != tempos.end())
                celula = "not run (~" +
                         tempo_legivel(medida->second / static_cast<double>(lugares_um_a_um_max) *
                                       static_cast<double>(c->lugares)) +
                         " extrapolated)";
        }
        std::printf("| %d | %llu | %llu | %llu | %s | %s |\n", c->listas,
                    static_cast<unsigned long long>(c->lugares),
                    static_cast<unsigned long long>(c->sobra_da_estimativa),
                    static_cast<unsigned long long>(c->passos),
                    rapida == tempos.end() ? "not run" : tempo_legivel(rapida->second).c_str(),
                    celula.c_str());
    }
}

// The votes of a set for n lists and a number of seats; none where the set cannot be built.
std::vector<u64> votos_de(const std::string& conjunto, int n, u64 lugares)
{
    if (conjunto == "realistas")
        return votos_realistas(n);
    if (conjunto == "pior_passos")
        return votos_pior_passos(n, lugares);
    if (conjunto == "pior_exato")
        return votos_pior_exato(n, lugares);
    return votos_pior_empate(n, lugares);
}

// The input of one whole calculation, one value a line, for each set of the comparison with
// the I/O floor: the seats, the votes of the lists, the 0 that ends them, and 1 to leave.
// Also the usual run: one calculation of 5 and one of 20 lists (realistas, 230 seats), as
// tipica_5 and tipica_20.
int escreve_entradas(const std::string& pasta)
{
    struct entrada {
        std::string nome;
        std::string conjunto;
        int listas;
        u64 lugares;
    };
    const entrada entradas[] = {{"realistas", "realistas", 1000, 4294967294},
                                {"pior_passos", "pior_passos", 1000, 4294967294},
                                {"pior_exato", "pior_exato", 1000, 4294967294},
                                {"tipica_5", "realistas", 5, 230},
                                {"tipica_20", "realistas", 20, 230}};
    for (const entrada& e : entradas) {
        std::string nome_ficheiro = pasta + "/" + e.nome + ".entrada";
        std::FILE* f = std::fopen(nome_ficheiro.c_str(), "w");
        if (f == nullptr) {
            std::perror(nome_ficheiro.c_str());
            return 1;
        }
        std::fprintf(f, "%llu\n", static_cast<unsigned long long>(e.lugares));
        for (u64 v : votos_de(e.conjunto, e.listas, e.lugares))
            std::fprintf(f, "%llu\n", static_cast<unsigned long long>(v));
        std::fprintf(f, "0\n1\n");
        if (std::fclose(f) != 0) {
            std::perror(nome_ficheiro.c_str());
            return 1;
        }
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::string(argv[1]) == "--entradas")
        return escreve_entradas(argv[2]);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    std::vector<std::unique_ptr<caso>> casos;
    for (const char* conjunto : {"realistas", "pior_passos", "pior_exato", "pior_empate"}) {
        for (int n : numeros_de_listas) {
            for (u64 lugares : numeros_de_lugares) {
                auto c = std::make_unique<caso>(caso{conjunto, n, lugares, {}, 0, 0});
                c->votos = votos_de(conjunto, n, lugares);
                if (!c->votos.empty())
                    casos.push_back(std::move(c));
            }
        }
    }
    casos.push_back(std::make_unique<caso>(
        caso{"empate_longo", 1000, 1000 * 999 / 2 + 1, votos_empate_longo(1000), 0, 0}));
    const caso* empate_longo = casos.back().get();

    std::fprintf(stderr, "Checking every input against the D'Hondt rule and the seat-by-seat "
                         "allocation...\n");
    auto a = std::make_unique<apuramento>();
    for (auto& c : casos)
        confere(*c, *a);
    std::fprintf(stderr, "All %zu inputs agree.\n", casos.size());

    for (const auto& c : casos) {
        benchmark::RegisterBenchmark(nome("rapida", *c).c_str(), mede_rapida, c.get())
            ->MinTime(tempo_minimo)
            ->Unit(benchmark::kMicrosecond);
        if (c->lugares <= lugares_um_a_um_max)
            benchmark::RegisterBenchmark(nome("um_a_um", *c).c_str(), mede_um_a_um, c.get())
                ->MinTime(tempo_minimo)
                ->Unit(benchmark::kMicrosecond);
    }
    benchmark::RegisterBenchmark(nome("desempata", *empate_longo).c_str(), mede_desempata,
                                 empate_longo)
        ->MinTime(tempo_minimo)
        ->Unit(benchmark::kMicrosecond);
    registo_de_tempos registo;
    benchmark::RunSpecifiedBenchmarks(&registo);
    benchmark::Shutdown();
    escreve_tabelas(casos, registo.tempos);
    auto so_desempata = registo.tempos.find(nome("desempata", *empate_longo));
    if (so_desempata != registo.tempos.end())
        std::printf("\ndesempata alone on empate_longo (999 removal steps): %s\n",
                    tempo_legivel(so_desempata->second).c_str());
    return 0;
}
