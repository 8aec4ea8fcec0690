// What the tests, the fuzz targets and the benchmark do alike to the program's record and
// streams: a record filled with a calculation's input, the record's result as the reference
// holds one, and the messages of the program's failed streams.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "apuramento.h"
#include "distribuicao.h"
#include "referencia.h"

// Fills the record as the vote entry leaves it for `lugares` seats among these votes:
// mandatos_a_eleger, numero_listas, votos and total_votos (summed in entry order). Every
// other field keeps what it held, as the program's record does from one calculation to
// the next. At most max_listas votes.
apuramento& apuramento_com(apuramento& a, std::uint32_t lugares, const std::vector<double>& votos);

// The seats and the marks of the record's lists, as the reference's result.
resultado_dhondt resultado_de(const apuramento& a);

// The reference's name of one of the program's tie rules.
regra_referencia na_referencia(regra_de_desempate regra);

// Whether a finished calculation (distribui_mandatos, then desempata under `regra`) agrees
// with the reference: its seats and marks pass the reference's check of the D'Hondt rules
// and of that tie rule, atribuidos is the seats' sum modulo 2^32, ha_empate says whether
// seats went to none of the lists while some list has votes above zero, and then
// atribuidos_antes - atribuidos counts the tied lists. What is wrong, or an empty text. The one check of a
// calculation that the tests, the fuzz targets and the benchmark all make.
std::string confere_calculo(const apuramento& a,
                            regra_de_desempate regra = regra_de_desempate::menos_votos);

// The line on standard error when writing standard output failed, and when reading standard
// input failed: the bytes of tests/falhas/erro_escrita.erros and erro_leitura.erros, which
// tests/falhas.sh reads.
extern const char erro_de_escrita[];
extern const char erro_de_leitura[];

// The line on standard error when the input ends after some lists, before the 0 that closes
// them: the bytes of tests/transcricoes/fim_nos_votos.erros.
extern const char fim_sem_zero[];

// The line on standard error for a number most likely written with digit grouping or a
// decimal comma, `lido` the bytes the read took (quoted whole up to 32 bytes, else their
// first 32 and "..."): read only in part, up to a "." or "," with a digit after it
// ("1.234.567" read as 1.234); and votes in the shape of a thousands group, whose point was
// read as the decimal point ("45.000").
std::string aviso_lido_em_parte(const std::string& lido);
std::string aviso_ponto_decimal(const std::string& lido);
