// Portugal's election of 2025 (tests/web/eleicoes) written in the shapes that people keep
// results in, from its long file: the lists down the side and the círculos across with "-"
// where a list did not stand; the columns of the electorate, the blank and the null votes
// beside the lists; a row or a column of totals; votes written with ",00"; and the bytes of
// Windows-1252, UTF-16 and UTF-8 with a byte order mark. The electorate, blank and null
// figures are made up (the long file has none): each shape's lists and votes are the long
// file's, and its blank votes are `brancos`.
'use strict';
const fs = require('fs');
const path = require('path');

const longo = fs.readFileSync(path.join(__dirname, 'eleicoes', 'legislativas-2025-longo.csv'), 'utf8');

// The long file's election: [{nome, mandatos, votos: Map(list -> votes)}] in its order, and
// every list in the order first met.
const circulos = [];
const listas = [];
for (const linha of longo.split('\n').slice(1).filter((l) => l !== '')) {
  const [nome, mandatos, lista, votos] = linha.split(',');
  if (circulos.length === 0 || circulos[circulos.length - 1].nome !== nome)
    circulos.push({nome, mandatos: Number(mandatos), votos: new Map()});
  circulos[circulos.length - 1].votos.set(lista, Number(votos));
  if (!listas.includes(lista))
    listas.push(lista);
}
// Made-up figures of each círculo, from its index.
const brancos = circulos.map((_, k) => 1000 + 37 * k);
const nulos = circulos.map((_, k) => 800 + 11 * k);
const votosDe = (c) => [...c.votos.values()].reduce((a, b) => a + b, 0);
const inscritos = circulos.map((c, k) => Math.round(1.7 * (votosDe(c) + brancos[k] + nulos[k])));
const soma = (xs) => xs.reduce((a, b) => a + b, 0);

// The lists down the side, the círculos across; "-" (and once "–") where a list did not
// stand; the electorate, blank, null and total rows, and a column of totals.
function transposta(fim = '\r\n') {
  const linhas = [['Partido', ...circulos.map((c) => c.nome), 'Total'].join(';')];
  const fila = (nome, valores) => linhas.push([nome, ...valores, soma(valores)].join(';'));
  fila('Mandatos', circulos.map((c) => c.mandatos));
  fila('Inscritos', inscritos);
  let traco = '\u2013';
  for (const l of listas)
    linhas.push([l, ...circulos.map((c) => {
      if (c.votos.has(l))
        return c.votos.get(l);
      const t = traco;
      traco = '-';
      return t;
    }), soma(circulos.map((c) => c.votos.get(l) || 0))].join(';'));
  fila('Brancos', brancos);
  fila('Nulos', nulos);
  fila('Total', circulos.map((c, k) => votosDe(c) + brancos[k] + nulos[k]));
  return linhas.join(fim) + fim;
}

// One row per círculo with `Círculo;Inscritos;Mandatos;lists...;Brancos;Nulos`, the votes
// written "144198,00", and a foot row "Portugal" that is the sum of the others.
function larga() {
  const linhas = [['Círculo', 'Inscritos', 'Mandatos', ...listas, 'Brancos', 'Nulos'].join(';')];
  const celulas = circulos.map((c, k) => [c.nome, inscritos[k], c.mandatos,
    ...listas.map((l) => (c.votos.has(l) ? c.votos.get(l) + ',00' : '')), brancos[k] + ',00', nulos[k] + ',00']);
  linhas.push(...celulas.map((f) => f.join(';')));
  const total = (j) => soma(celulas.map((f) => Number(String(f[j]).replace(',00', '')) || 0));
  linhas.push(['Portugal', total(1), 230, ...listas.map((_, j) => total(3 + j) + ',00'), total(3 + listas.length) + ',00',
    total(4 + listas.length) + ',00'].join(';'));
  return linhas.join('\r\n') + '\r\n';
}

// The text in Windows-1252: Latin-1's letters as their code points, the dashes as 0x96, 0x97.
function emWindows1252(texto) {
  return Buffer.from([...texto].map((c) => {
    const especiais = {'\u2013': 0x96, '\u2014': 0x97, '\u20AC': 0x80};
    if (especiais[c] !== undefined)
      return especiais[c];
    if (c.charCodeAt(0) > 0xFF || (c.charCodeAt(0) >= 0x80 && c.charCodeAt(0) < 0xA0))
      throw new Error('no Windows-1252 byte for ' + c);
    return c.charCodeAt(0);
  }));
}
const emUtf16 = (texto, grande) => {
  const b = Buffer.from('\uFEFF' + texto, 'utf16le');
  return grande ? b.swap16() : b;
};

// The files: {nome, bytes, codificacao (as the reading names it), aParte (what the view says
// is no list)}.
const ficheiros = [
  {nome: 'transposta-windows-1252.csv', bytes: emWindows1252(transposta()), codificacao: 'Windows-1252',
    aParte: 'Não são listas: Inscritos, Brancos, Nulos, Total; coluna 24: Total.'},
  {nome: 'transposta-utf-16le.csv', bytes: emUtf16(transposta(), false), codificacao: 'UTF-16 LE',
    aParte: 'Não são listas: Inscritos, Brancos, Nulos, Total; coluna 24: Total.'},
  {nome: 'transposta-utf-16be.txt', bytes: emUtf16(transposta('\n'), true), codificacao: 'UTF-16 BE',
    aParte: 'Não são listas: Inscritos, Brancos, Nulos, Total; coluna 24: Total.'},
  {nome: 'larga-windows-1252.csv', bytes: emWindows1252(larga()), codificacao: 'Windows-1252',
    aParte: 'Não são listas: Inscritos, Brancos, Nulos; linha 24: Portugal (a soma das outras).'},
  {nome: 'larga-utf-8-bom.csv', bytes: Buffer.concat([Buffer.from([0xEF, 0xBB, 0xBF]), Buffer.from(larga(), 'utf8')]),
    codificacao: 'UTF-8', aParte: 'Não são listas: Inscritos, Brancos, Nulos; linha 24: Portugal (a soma das outras).'},
];

module.exports = {circulos, listas, brancos, ficheiros, transposta, larga, emWindows1252};
