// Console code run on files in memory.
#include "consola_memoria.h"

#include "consola.h"

namespace {

std::string conteudo(std::FILE* f, long desde)
{
    std::fflush(f);
    long fim = std::ftell(f);
    std::string s(static_cast<std::size_t>(fim - desde), '\0');
    std::fseek(f, desde, SEEK_SET);
    std::size_t lido = std::fread(s.data(), 1, s.size(), f);
    s.resize(lido);
    std::fseek(f, fim, SEEK_SET);
    return s;
}

} // namespace

consola_em_memoria::consola_em_memoria(const std::string& entrada)
    : entrada_(std::tmpfile()), saida_(std::tmpfile()), avisos_(std::tmpfile())
{
    std::fwrite(entrada.data(), 1, entrada.size(), entrada_);
    std::rewind(entrada_);
    liga_consola(entrada_, saida_, avisos_);
}

consola_em_memoria::~consola_em_memoria()
{
    liga_consola(nullptr, nullptr, nullptr);
    std::fclose(entrada_);
    std::fclose(saida_);
    std::fclose(avisos_);
}

std::string consola_em_memoria::saida()
{
    mostra_saida();
    return conteudo(saida_, 0);
}

std::string consola_em_memoria::avisos() { return conteudo(avisos_, 0); }

std::string consola_em_memoria::resto()
{
    std::string s;
    for (int c = std::getc(entrada_); c != EOF; c = std::getc(entrada_))
        s += static_cast<char>(c);
    return s;
}
