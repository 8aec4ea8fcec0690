// The result view's figures, apart from the page: from the figures the program hands over
// (web/resultado.js) to the rows and totals of the table, the summary, the text and CSV
// copies, and the groups and colours of the picture. Nothing here touches the page, so the
// tests run it under Node (tests/web/figuras.cjs).
//
// The view writes numbers as a Portuguese reader does (web/numeros.js). The CSV keeps the
// program's way, a point as the decimal mark and no grouping, with a comma between fields
// (RFC 4180): a file that any spreadsheet reads the same way whatever its language, where
// a decimal comma would be taken for a field separator.
'use strict';
const {numero, percentagem} = require('./numeros.js');

// A list's name in the view: the program's label (A, B, ..., AA, ...).
const nomeDe = (l) => l.rotulo;

// The figures of the view: per list, its share of the votes above zero (a list with none
// has no share), of the seats, and whether it has a figure for one more seat; the totals.
function linhas(r) {
  let total = 0;
  let positivos = 0;
  for (const l of r.listas) {
    total += l.votos;
    if (l.votos > 0)
      positivos += l.votos;
  }
  return {
    r,
    total,
    listas: r.listas.map((l) => ({
      ...l,
      nome: nomeDe(l),
      partilhaVotos: l.votos > 0 && positivos > 0 ? l.votos / positivos : null,
      partilhaMandatos: r.mandatos_a_eleger > 0 ? l.mandatos / r.mandatos_a_eleger : null,
    })),
  };
}

const fracao = (p) => (p === null ? '' : percentagem(p, 1));
const fracaoCsv = (p) => (p === null ? '' : (100 * p).toFixed(2));
const maisUm = (l) => l.votos_para_mais_um_mandato;

// The columns, each described once: its header; its cell in the table and in the text copy
// (`texto` where the text says more than the cell); the total row's cell; its CSV header
// and field. A column with `sob` shows in the table as a second line in the cell of that
// column, so that a phone's screen holds the table.
const colunas = [
  {cabecalho: 'Lista', celula: (l) => l.nome, total: () => 'Total',
    csv: 'Lista', campo: (l) => l.nome},
  {cabecalho: 'Votos', celula: (l) => numero(l.votos), total: (d) => numero(d.total),
    csv: 'Votos', campo: (l) => String(l.votos)},
  {cabecalho: '% dos votos', sob: 'Votos', celula: (l) => fracao(l.partilhaVotos), total: () => '',
    csv: 'Percentagem dos votos', campo: (l) => fracaoCsv(l.partilhaVotos)},
  {cabecalho: 'Mandatos', celula: (l) => numero(l.mandatos),
    texto: (l) => numero(l.mandatos) + (l.empatada ? ' (empatada)' : ''),
    total: (d) => numero(d.r.atribuidos), csv: 'Mandatos', campo: (l) => String(l.mandatos)},
  {cabecalho: '% dos mandatos', sob: 'Mandatos', celula: (l) => fracao(l.partilhaMandatos),
    total: (d) => percentagem(d.r.atribuidos, d.r.mandatos_a_eleger),
    csv: 'Percentagem dos mandatos', campo: (l) => fracaoCsv(l.partilhaMandatos)},
  {cabecalho: 'Empatada', csv: 'Empatada', campo: (l) => (l.empatada ? 'sim' : '')},
  {cabecalho: 'Votos a mais para mais um mandato',
    celula: (l) => (maisUm(l) > 0 ? numero(maisUm(l)) : '\u2014'), total: () => '',
    csv: 'Votos a mais para mais um mandato', campo: (l) => (maisUm(l) > 0 ? String(maisUm(l)) : '')},
];
const naTabela = colunas.filter((c) => c.celula);

// The summary: the seats, the lists and the votes; the seats in dispute and the lists tied
// for them; the values left out past the tables' capacity; why the votes for one more seat
// are missing, when they are.
function resumo(d) {
  const r = d.r;
  const plural = (n, um, varios) => numero(n) + ' ' + (n === 1 ? um : varios);
  const partes = [plural(r.mandatos_a_eleger, 'mandato', 'mandatos') + ' a eleger entre ' +
    plural(r.listas.length, 'lista', 'listas') + ', ' + plural(d.total, 'voto', 'votos') + '.'];
  if (r.mandatos_em_disputa > 0) {
    const empatadas = d.listas.filter((l) => l.empatada).map((l) => l.nome);
    partes.push((r.mandatos_em_disputa === 1 ? '1 mandato fica' :
      numero(r.mandatos_em_disputa) + ' mandatos ficam') + ' por atribuir: empate entre as listas ' +
      empatadas.slice(0, -1).join(', ') + ' e ' + empatadas[empatadas.length - 1] + '.');
  }
  if (r.alem_do_limite > 0)
    partes.push((r.alem_do_limite === 1 ? '1 valor escrito depois da lista ' :
      numero(r.alem_do_limite) + ' valores escritos depois da lista ') +
      r.listas[r.listas.length - 1].rotulo + ' ficaram de fora: o cálculo tem no máximo ' +
      numero(r.listas.length) + ' listas.');
  if (!r.votos_inteiros && r.mandatos_a_eleger > 0)
    partes.push('Os votos a mais para mais um mandato contam-se só quando todos os votos são ' +
      'números inteiros.');
  return partes.join(' ');
}

// The result as lines of text in columns, for an article or a message.
function texto(r) {
  const d = linhas(r);
  const filas = [naTabela.map((c) => c.cabecalho)]
    .concat(d.listas.map((l) => naTabela.map((c) => (c.texto || c.celula)(l))))
    .concat([naTabela.map((c) => c.total(d))]);
  const larguras = naTabela.map((_, k) => Math.max(...filas.map((f) => f[k].length)));
  const saida = filas.map((f) => f.map((c, k) => (k === 0 ? c.padEnd(larguras[k]) :
    c.padStart(larguras[k]))).join('  ').trimEnd());
  return [resumo(d)].concat(saida).join('\n') + '\n';
}

// The result as CSV (RFC 4180): a header line and one line per list.
function csv(r) {
  const d = linhas(r);
  const campo = (c) => (/[",\r\n]/.test(c) ? '"' + c.replace(/"/g, '""') + '"' : c);
  const filas = [colunas.map((c) => c.csv)].concat(d.listas.map((l) => colunas.map((c) => c.campo(l))));
  return filas.map((f) => f.map(campo).join(',')).join('\r\n') + '\r\n';
}

// Colours for the lists in the picture, each at a contrast of 3:1 or more against the
// page's light and dark backgrounds; the parts of the picture are parted by a line of the
// background's colour, so that two colours side by side need no contrast of their own.
const cores = ['#1f6fb2', '#d1495b', '#2a9d5b', '#a87a00', '#7b4fb3', '#138a96', '#b65f1a',
  '#c2408f', '#5f7a1f', '#4b5fd6'];
const corOutras = '#7d8590';

// A label's place among all labels: A 0, Z 25, AA 26, ...
function ordem(rotulo) {
  let n = 0;
  for (const letra of rotulo)
    n = n * 26 + (letra.charCodeAt(0) - 64);
  return n - 1;
}

// The lists with seats in groups for the picture, in entry order: the lists with the most
// seats each on its own, as many as there are colours but one, and the rest together;
// then the seats in dispute. A list's colour follows its label, so that it keeps it from
// one calculation to the next; where a list with more seats already has that colour, the
// list takes the next one free.
function grupos(r) {
  const comLugares = [];
  r.listas.forEach((l, i) => { if (l.mandatos > 0) comLugares.push(i); });
  const porLugares = comLugares.slice().sort((i, j) => r.listas[j].mandatos - r.listas[i].mandatos || i - j);
  const proprios = comLugares.length > cores.length ? porLugares.slice(0, cores.length - 1) : porLugares;
  const cor = new Map();
  const usadas = new Set();
  for (const i of proprios) {
    let k = ordem(r.listas[i].rotulo) % cores.length;
    while (usadas.has(k))
      k = (k + 1) % cores.length;
    usadas.add(k);
    cor.set(i, cores[k]);
  }
  const g = comLugares.filter((i) => cor.has(i)).map((i) => ({
    nome: 'Lista ' + nomeDe(r.listas[i]), lugares: r.listas[i].mandatos, cor: cor.get(i),
  }));
  const outras = comLugares.filter((i) => !cor.has(i));
  if (outras.length > 0)
    g.push({nome: numero(outras.length) + ' outras listas', cor: corOutras,
      lugares: outras.reduce((soma, i) => soma + r.listas[i].mandatos, 0)});
  if (r.mandatos_em_disputa > 0)
    g.push({nome: 'Em disputa (empate)', lugares: r.mandatos_em_disputa, cor: 'none', disputa: true});
  return g;
}

module.exports = {linhas, colunas, naTabela, resumo, texto, csv, grupos, cores, corOutras};
