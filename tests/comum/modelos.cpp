// The models of the reads and of the report, from the program's rules alone.
#include "modelos.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "apoio.h"
#include "referencia.h"
#include "texto.h"

namespace {

// White space and digits as the C library's "C" locale knows them, which the reads follow.
// The model's own on purpose, not the program's src/espacos.h: each is checked against the
// other.
bool espaco(int c) { return c != EOF && std::isspace(c) != 0; }
bool digito(int c) { return c != EOF && std::isdigit(c) != 0; }

// The start of every read: fails at once once the input has ended. At the very start of
// the input a UTF-8 byte order mark is skipped; a mark begun and not finished is taken as
// far as it goes, and the read fails on it without meeting the end.
bool comeca(modelo& m, previsao& p)
{
    if (m.terminada)
        return false;
    if (!m.no_inicio || m.olha() != 0xEF)
        return true;
    m.no_inicio = false;
    static constexpr unsigned char marca[] = {0xEF, 0xBB, 0xBF};
    std::size_t k = 1;
    while (k < 3 && m.pos + k < m.tamanho && m.bytes[m.pos + k] == marca[k])
        ++k;
    m.pos += k;
    p.inicio = p.fim = m.pos;
    p.valor = k < 3;
    return k == 3;
}

// Skips the white space; false when the input ends first.
bool salta_espacos(modelo& m, previsao& p)
{
    m.no_inicio = false;
    while (espaco(m.olha()))
        ++m.pos;
    p.inicio = p.fim = m.pos;
    if (m.olha() == EOF) {
        m.terminada = true;
        return false;
    }
    p.valor = true;
    return true;
}

// Takes a run of digits; the number of digits taken.
std::size_t toma_digitos(modelo& m)
{
    std::size_t n = 0;
    while (digito(m.olha())) {
        ++m.pos;
        ++n;
    }
    return n;
}

// Ends a scan: the scan looked one byte past its value, so it met the end exactly when the
// value runs to the end of the input.
void fecha(modelo& m, previsao& p)
{
    p.fim = m.pos;
    if (m.pos == m.tamanho)
        m.terminada = true;
}

} // namespace

previsao preve_inteiro(modelo& m, std::uint32_t& valor)
{
    previsao p;
    if (!comeca(m, p) || !salta_espacos(m, p))
        return p;
    if (m.olha() == '+')
        ++m.pos;
    std::size_t comeco = m.pos;
    std::size_t n = toma_digitos(m);
    fecha(m, p);
    std::uint64_t v = 0;
    for (std::size_t i = comeco; i < comeco + n && v <= UINT32_MAX; ++i)
        v = v * 10 + static_cast<unsigned>(m.bytes[i] - '0');
    p.entrega = n > 0 && v <= UINT32_MAX;
    if (p.entrega)
        valor = static_cast<std::uint32_t>(v);
    return p;
}

previsao preve_numero(modelo& m, double& valor)
{
    previsao p;
    if (!comeca(m, p) || !salta_espacos(m, p))
        return p;
    if (m.olha() == '+' || m.olha() == '-')
        ++m.pos;
    bool nao_nulo = false;
    std::size_t digitos = 0;
    for (; digito(m.olha()); ++m.pos, ++digitos)
        nao_nulo = nao_nulo || m.olha() != '0';
    if (m.olha() == '.') {
        ++m.pos;
        for (; digito(m.olha()); ++m.pos, ++digitos)
            nao_nulo = nao_nulo || m.olha() != '0';
    }
    if (digitos > 0 && (m.olha() == 'e' || m.olha() == 'E')) {
        ++m.pos;
        if (m.olha() == '+' || m.olha() == '-')
            ++m.pos;
        toma_digitos(m);
    }
    fecha(m, p);
    if (digitos == 0)
        return p;
    std::string texto(reinterpret_cast<const char*>(m.bytes) + p.inicio, p.fim - p.inicio);
    double v = std::strtod(texto.c_str(), nullptr);
    p.entrega = std::isfinite(v) && !(v == 0 && nao_nulo);
    if (p.entrega)
        valor = v;
    return p;
}

previsao preve_resposta(modelo& m, bool& valor)
{
    previsao p;
    if (!comeca(m, p) || !salta_espacos(m, p))
        return p;
    bool negativo = m.olha() == '-';
    if (m.olha() == '+' || m.olha() == '-')
        ++m.pos;
    std::size_t comeco = m.pos;
    std::size_t n = toma_digitos(m);
    fecha(m, p);
    int v = 0; // 2 stands for every value above 1
    for (std::size_t i = comeco; i < comeco + n; ++i)
        v = std::min(v * 10 + (m.bytes[i] - '0'), 2);
    p.entrega = n > 0 && (v == 0 || (v == 1 && !negativo));
    if (p.entrega)
        valor = v == 1;
    return p;
}

std::string aviso_previsto(const modelo& m, const previsao& p, int tipo)
{
    if (tipo == 2 || !p.entrega)
        return "";
    std::string lido(reinterpret_cast<const char*>(m.bytes) + p.inicio, p.fim - p.inicio);
    if (p.fim + 1 < m.tamanho && (m.bytes[p.fim] == '.' || m.bytes[p.fim] == ',') &&
        digito(m.bytes[p.fim + 1]))
        return aviso_lido_em_parte(lido);
    std::size_t inteiros = lido.size() - 4;
    bool milhares = tipo == 1 && lido.size() >= 5 && lido.size() <= 7 && lido[inteiros] == '.';
    for (std::size_t i = 0; milhares && i < lido.size(); ++i)
        milhares = i == inteiros || digito(lido[i]);
    return milhares ? aviso_ponto_decimal(lido) : "";
}

std::string relatorio_esperado(const apuramento& a)
{
    std::string s = "\n\nDistribuicao de mandatos\n\n";
    for (int i = 0; i < a.numero_listas; ++i)
        s += "Lista " + rotulo_de(i + 1) + " --> " + std::to_string(a.mandatos[i]) + "\n";
    return s;
}

std::string frase_esperada(const apuramento& a, std::uint64_t em_disputa)
{
    std::string s = "As listas ";
    int marcadas = 0;
    for (int i = 0; i < a.numero_listas; ++i)
        marcadas += a.empatada[i];
    int ditas = 0;
    for (int i = 0; i < a.numero_listas; ++i) {
        if (!a.empatada[i])
            continue;
        s += rotulo_de(i + 1);
        ++ditas;
        if (ditas < marcadas - 1)
            s += ", ";
        else if (ditas == marcadas - 1)
            s += " e ";
    }
    s += std::string(" est") + a_til + "o empatadas para ";
    if (em_disputa == 1)
        s += std::string("o ") + u_agudo + "ltimo mandato.";
    else
        s += "os " + std::to_string(em_disputa) + " " + u_agudo + "ltimos mandatos.";
    return s + "\n";
}

