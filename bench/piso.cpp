// The I/O floor of a calculation: what the program's input and output cost with no work
// between them. It writes exactly the bytes that the program writes, flushed at the same
// points, and takes each input token with getc where the program reads a value; nothing
// else. The whole-program comparison of `make bench` measures the program against it.
//
// It runs from a script made beforehand from the program's own output on the same input:
//   mandatos_piso --roteiro < PROGRAM_OUTPUT > SCRIPT   makes the script;
//   mandatos_piso SCRIPT < INPUT > OUTPUT                plays it.
// The script is the output with a mark byte (1) after each point where the program flushes:
// "F" after each line end, "R" where a read follows (the program flushes before every
// read). The program's output never holds the byte 1. The reads follow the prompts of the
// seats and of the lists, and the end of the output (the answer to the restart question);
// so the floor stands for inputs that the program takes without refusing a value.
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr char marca = '\x01';

// Whether a read follows the text so far, which ends just after " --> " or ": ": after the
// seat prompt, and after a list prompt that no seat count follows in the report.
bool pede_leitura(const std::string& texto, int seguinte)
{
    auto acaba_em = [&texto](const char* fim) {
        std::size_t n = std::strlen(fim);
        return texto.size() >= n && texto.compare(texto.size() - n, n, fim) == 0;
    };
    if (acaba_em("eleger: "))
        return true;
    return acaba_em(" --> ") && !std::isdigit(seguinte);
}

int faz_roteiro()
{
    std::string texto;
    for (int c = std::getchar(); c != EOF;) {
        texto += static_cast<char>(c);
        int seguinte = std::getchar();
        if (c == '\n')
            texto += {marca, seguinte == EOF ? 'R' : 'F'};
        else if (pede_leitura(texto, seguinte))
            texto += {marca, 'R'};
        c = seguinte;
    }
    std::fwrite(texto.data(), 1, texto.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}

bool espaco(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// Takes one token and the byte after it.
void toma_token()
{
    int c = std::getc(stdin);
    while (espaco(c))
        c = std::getc(stdin);
    while (c != EOF && !espaco(c))
        c = std::getc(stdin);
}

char roteiro[1 << 22];

} // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], "--roteiro") == 0)
        return faz_roteiro();
    if (argc != 2) {
        std::fprintf(stderr, "usage: mandatos_piso SCRIPT < INPUT, or mandatos_piso --roteiro\n");
        return 2;
    }
    std::FILE* f = std::fopen(argv[1], "rb");
    if (f == nullptr)
        return 2;
    std::size_t tamanho = std::fread(roteiro, 1, sizeof roteiro, f);
    std::fclose(f);

    const char* p = roteiro;
    const char* fim = roteiro + tamanho;
    while (p < fim) {
        auto q = static_cast<const char*>(std::memchr(p, marca, static_cast<std::size_t>(fim - p)));
        if (q == nullptr || q + 1 == fim)
            return 2;
        std::fwrite(p, 1, static_cast<std::size_t>(q - p), stdout);
        std::fflush(stdout);
        if (q[1] == 'R')
            toma_token();
        p = q + 2;
    }
    return 0;
}
