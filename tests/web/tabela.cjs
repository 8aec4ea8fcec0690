// The tables of both views as their columns describe them, under Node: node tabela.cjs. One
// table of cases, each a view's table (the console's lists, the election's national result
// and seats that hang on a few votes) or a bare description: its headers, rows and foot as
// the page shows them, its CSV to the byte, its text copy; then a field's quoting and the
// shares as cells and CSV fields write them.
'use strict';
const assert = require('assert/strict');
const path = require('path');

const web = path.join(__dirname, '..', '..', 'web');
const tabela = require(path.join(web, 'comum/tabela.js'));
const quadro = require(path.join(web, 'consola/quadro.js'));
const quadros = require(path.join(web, 'eleicao/quadros.js'));

const {caso, fim} = require('./casos.cjs').casos();
const pt = (s) => s.replace(/_/g, '\u00A0'); // "_" for a no-break space in the expected texts

// The console's lists: names that need quoting in the CSV, a tie, negative votes.
const lista = (rotulo, nome, votos, mandatos, maisUm, empatada = false) =>
  ({rotulo, nome, votos, mandatos, empatada, votos_para_mais_um_mandato: maisUm});
const consola = {mandatos_a_eleger: 3, atribuidos: 2, mandatos_em_disputa: 1, alem_do_limite: 0, numero_listas: 3,
  votos_inteiros: true, listas: [lista('A', 'Frente "Unida", já', 1500, 1, 0, true),
    lista('B', 'Sul; Ilhas', -2, 0, 7), lista('C', '', 1500, 1, 0, true)]};

// The election's parties: a coalition of names holding "; ", one left out by a threshold.
const partido = (nome, listas, votos, mandatos, emDisputa, deFora = false) => ({nome, listas, votos, mandatos,
  emDisputa, deFora, partilhaVotos: votos / 1000, partilhaMandatos: mandatos / 4});
const eleicao = {
  nacional: {mandatos: 4, atribuidos: 3, emDisputa: 1, votos: 1000, partidos: [
    partido('AD', ['PSD; CDS', 'PPM'], 600, 2, 1), partido('"Livre"', ['"Livre"'], 350, 1, 0),
    partido('Nova\r\nFrente', ['Nova\r\nFrente'], 50, 0, 0, true)]},
  disputados: [
    {nome: 'Beja', emDisputa: 0, ultimo: {lista: 'PS', votosQuePodePerder: 12, paraQuem: 'CH', emDisputa: []},
      seguinte: {lista: 'CH'}, maisPerto: {lista: 'IL', votosParaGanhar: 1040, votosParaEmpatar: 1039, quemPerde: 'PS',
        emDisputa: []}},
    {nome: 'Faro, Sul', emDisputa: 2, ultimo: null, seguinte: null}],
};

const casos = [
  {
    nome: 'the console\'s lists',
    t: quadro.tabelaDasListas(quadro.filas(consola)),
    cabecalhos: ['Lista', 'Votos', '% dos votos', 'Mandatos', '% dos mandatos', 'Votos a mais para mais um mandato'],
    linhas: [['A', pt('1_500'), pt('50,00_%'), '1', pt('33,33_%'), '\u2014'], ['B', '-2', '', '0', pt('0,00_%'), '7'],
      ['C', pt('1_500'), pt('50,00_%'), '1', pt('33,33_%'), '\u2014']],
    total: ['Total', pt('2_998'), '', '2', pt('66,67_%'), ''],
    csv: 'Lista,Nome,Votos,Percentagem dos votos,Mandatos,Percentagem dos mandatos,Empatada,' +
      'Votos a mais para mais um mandato\r\n' +
      'A,"Frente ""Unida"", já",1500,50.00,1,33.33,sim,\r\n' +
      'B,Sul; Ilhas,-2,,0,0.00,,7\r\n' +
      'C,,1500,50.00,1,33.33,sim,\r\n',
    texto: pt([
      'Lista                   Votos  % dos votos      Mandatos  % dos mandatos  Votos a mais para mais um mandato',
      'Frente "Unida", já (A)  1_500      50,00_%  1 (empatada)         33,33_%                                  \u2014',
      'Sul; Ilhas (B)             -2                          0          0,00_%                                  7',
      'C                       1_500      50,00_%  1 (empatada)         33,33_%                                  \u2014',
      'Total                   2_998                          2         66,67_%', '']
      .join('\n')),
  },
  {
    nome: 'the election\'s national result',
    t: quadros.nacional(eleicao),
    cabecalhos: ['Partido', 'Votos', '% dos votos', 'Mandatos', '% dos mandatos', 'Em disputa'],
    linhas: [['AD (PSD; CDS, PPM)', '600', pt('60,00_%'), '2', pt('50,00_%'), '1'],
      ['"Livre"', '350', pt('35,00_%'), '1', pt('25,00_%'), ''],
      ['Nova\r\nFrente \u2014 abaixo do limiar', '50', pt('5,00_%'), '0', pt('0,00_%'), '']],
    total: ['Total', pt('1_000'), '', '3', pt('75,00_%'), '1'],
    // With a comma between fields, a "; " is no reason to quote.
    csv: 'Partido,Listas,Votos,% dos votos,Mandatos,% dos mandatos,Em disputa,Abaixo do limiar\r\n' +
      'AD,PSD; CDS; PPM,600,60.00,2,50.00,1,\r\n' +
      '"""Livre""","""Livre""",350,35.00,1,25.00,0,\r\n' +
      '"Nova\r\nFrente","Nova\r\nFrente",50,5.00,0,0.00,0,sim\r\n',
  },
  {
    nome: 'the election\'s seats that hang on a few votes: no foot',
    t: quadros.disputados(eleicao),
    cabecalhos: ['Círculo', 'Último mandato', 'Votos que pode perder', 'Passaria para', 'Mais perto de um mandato',
      'Votos para empatar', 'Votos para ganhar', 'Perderia o mandato'],
    linhas: [['Beja', 'PS', '12', 'CH', 'IL', pt('1_039'), pt('1_040'), 'PS'],
      ['Faro, Sul', 'em disputa (2)', '', '', '', '', '', '']],
    total: null,
    csv: 'Círculo,Último mandato,Votos que pode perder,Passaria para,Mais perto de um mandato,Votos para empatar,' +
      'Votos para ganhar,Perderia o mandato,Em disputa\r\n' +
      'Beja,PS,12,CH,IL,1039,1040,PS,0\r\n"Faro, Sul",,,,,,,,2\r\n',
    texto: 'Círculo    Último mandato  Votos que pode perder  Passaria para  Mais perto de um mandato  ' +
      'Votos para empatar  Votos para ganhar  Perderia o mandato\n' +
      pt('Beja                   PS                     12             CH                        IL               ' +
      '1_039              1_040                  PS\n') +
      'Faro, Sul  em disputa (2)\n',
  },
  {
    // A column in the CSV alone, one on the page alone; a foot where one column has a total.
    nome: 'a bare description',
    t: tabela.nova('T', [{cabecalho: 'x', celula: (f) => f.x, total: (todo) => String(todo), campo: (f) => f.x},
      {cabecalho: 'só no CSV', cabecalhoCsv: 'csv', campo: () => 'c'},
      {cabecalho: 'só na página', celula: () => 'p'}], [{x: 'um'}, {x: 'dois'}], 9),
    cabecalhos: ['x', 'só na página'],
    linhas: [['um', 'p'], ['dois', 'p']],
    total: ['9', ''],
    csv: 'x,csv\r\num,c\r\ndois,c\r\n',
    texto: 'x     só na página\num               p\ndois             p\n9\n',
  },
];

for (const c of casos) {
  caso(c.nome, () => {
    assert.deepEqual(c.t.cabecalhos, c.cabecalhos);
    assert.deepEqual(c.t.linhas, c.linhas);
    assert.deepEqual(c.t.total, c.total);
    assert.equal(tabela.csv(c.t), c.csv);
    if (c.texto !== undefined)
      assert.equal(tabela.texto(c.t), c.texto);
  });
}

// The console's copies are the table's, after the summary.
caso('the console\'s copies are the table\'s', () => {
  const t = quadro.tabelaDasListas(quadro.filas(consola));
  assert.equal(quadro.csv(consola), tabela.csv(t));
  assert.equal(quadro.texto(consola), quadro.resumo(quadro.filas(consola)) + '\n' + tabela.texto(t));
});

// A field in quotes where it holds the separator, a quote or a line end; whatever the
// separator, the rest as it is.
caso('a CSV field quoted', () => {
  const linhas = [
    ['a', ',', 'a'], ['', ',', ''], [12.5, ',', '12.5'], ['a,b', ',', '"a,b"'], ['a;b', ',', 'a;b'],
    ['a;b', ';', '"a;b"'], ['a,b', ';', 'a,b'], ['"', ',', '""""'], ['di "x"', ';', '"di ""x"""'],
    ['x\ny', ',', '"x\ny"'], ['x\ry', ';', '"x\ry"'], ['\t', ',', '\t'],
  ];
  for (const [campo, separador, escrito] of linhas)
    assert.equal(tabela.campoCsv(campo, separador), escrito, JSON.stringify([campo, separador]));
  // Without a separator named, the comma.
  for (const [campo, escrito] of [['a,b', '"a,b"'], ['a;b', 'a;b'], ['a', 'a']])
    assert.equal(tabela.campoCsv(campo), escrito, campo);
  assert.equal(tabela.csv(casos[2].t, ';').split('\r\n')[2], 'Faro, Sul;;;;;;;;2');
});

// A share in a cell and in the CSV; none where there is no share.
caso('shares', () => {
  const linhas = [[null, '', ''], [undefined, '', ''], [0, '0,00_%', '0.00'], [1 / 3, '33,33_%', '33.33'],
    [2 / 3, '66,67_%', '66.67'], [1, '100,00_%', '100.00'], [12.3456, '1_234,56_%', '1234.56']];
  for (const [p, celula, campo] of linhas) {
    assert.equal(tabela.fracao(p), pt(celula), String(p));
    assert.equal(tabela.fracaoCsv(p), campo, String(p));
  }
});

fim('the tables of both views, their CSV and text: as expected');
