// Console code run on files in memory: the input given, the output and warnings collected.
#pragma once

#include <cstdio>
#include <string>

class consola_em_memoria {
public:
    // Binds the console to an input holding these bytes and to empty outputs.
    explicit consola_em_memoria(const std::string& entrada);
    // Binds the console back to the standard streams.
    ~consola_em_memoria();
    consola_em_memoria(const consola_em_memoria&) = delete;
    consola_em_memoria& operator=(const consola_em_memoria&) = delete;

    std::string saida();  // all that was written to standard output
    std::string avisos(); // all that was written to standard error
    std::string resto();  // the input not yet read

private:
    std::FILE* entrada_;
    std::FILE* saida_;
    std::FILE* avisos_;
};
