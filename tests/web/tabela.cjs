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
const {numero} = require(path.join(web, 'comum/numeros.js'));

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

// "Mandatos por círculo" of a small election in its three shapes: the page's (a cell of
// seats per constituency, most first, ties of seats in the nation's order, lists of one
// party added up, none as a dash; the foot's parties past ten as "outras"), the long CSV (a
// row per list) and the wide one (a column per party with a seat).
caso('the seats by constituency in a cell, and both CSV shapes', () => {
  const l = (nome, partido, votos, mandatos, empatada = false) => ({nome, partido, votos, mandatos, empatada});
  const r = {
    circulos: [
      {nome: 'Évora', atribuidos: 3, emDisputa: 0, listas: [l('PCP', 'PCP', 40, 1), l('PS', 'PS', 90, 2)]},
      {nome: 'Faro', atribuidos: 4, emDisputa: 1, listas: [l('PSD', 'AD', 50, 1), l('CDS', 'AD', 45, 1),
        l('PS', 'PS', 99, 2), l('L', 'L', 20, 0, true), l('IL', 'IL', 20, 0, true)]},
      {nome: 'Sul, Ilhas', atribuidos: 0, emDisputa: 0, listas: [l('X', 'X', 0, 0)]},
    ],
    nacional: {partidos: [{nome: 'PS', mandatos: 4}, {nome: 'AD', mandatos: 2}, {nome: 'PCP', mandatos: 1},
      {nome: 'L', mandatos: 0}, {nome: 'IL', mandatos: 0}, {nome: 'X', mandatos: 0}]},
    porCirculo: {partidos: ['PS', 'AD', 'PCP', 'L', 'IL'], circulos: [
      {nome: 'Évora', mandatos: [2, 0, 1, 0, 0], emDisputa: 0, atribuidos: 3},
      {nome: 'Faro', mandatos: [2, 2, 0, 0, 0], emDisputa: 1, atribuidos: 4},
      {nome: 'Sul, Ilhas', mandatos: [0, 0, 0, 0, 0], emDisputa: 0, atribuidos: 0}],
    totais: [4, 2, 1, 0, 0], emDisputa: 1, atribuidos: 7},
  };
  const t = quadros.porCirculo(r);
  assert.deepEqual(t.cabecalhos, ['Círculo', 'Mandatos por partido', 'Em disputa', 'Total']);
  assert.deepEqual(t.linhas, [['Évora', 'PS 2 · PCP 1', '', '3'], ['Faro', 'PS 2 · AD 2', '1', '5'],
    ['Sul, Ilhas', '\u2014', '', '0']]);
  assert.deepEqual(t.total, ['Total', 'PS 4 · AD 2 · PCP 1', '1', '8']);
  assert.equal(quadros.csv(t), 'Círculo,Lista,Partido,Votos,Mandatos,Em disputa\r\n' +
    'Évora,PCP,PCP,40,1,\r\nÉvora,PS,PS,90,2,\r\nFaro,PSD,AD,50,1,\r\nFaro,CDS,AD,45,1,\r\nFaro,PS,PS,99,2,\r\n' +
    'Faro,L,L,20,0,sim\r\nFaro,IL,IL,20,0,sim\r\n"Sul, Ilhas",X,X,0,0,\r\n');
  assert.equal(tabela.csv(quadros.porCirculoLargo(r)), 'Círculo,PS,AD,PCP,L,IL,Em disputa,Total\r\n' +
    'Évora,2,0,1,0,0,0,3\r\nFaro,2,2,0,0,0,1,5\r\n"Sul, Ilhas",0,0,0,0,0,0,0\r\n');
  const muitos = Array.from({length: 12}, (_, k) => ['P' + k, 1200 - k * 100]);
  const linhas = [
    [[], Infinity, '\u2014'], [[['A', 0]], Infinity, '\u2014'], [[['A', 1]], Infinity, 'A 1'],
    [[['A', 3], ['B', 0], ['C', 1]], Infinity, 'A 3 · C 1'], [[['TOP 09', 12345]], Infinity, pt('TOP 09 12_345')],
    [muitos, 10, pt('P0 1_200 · P1 1_100 · P2 1_000 · P3 900 · P4 800 · P5 700 · P6 600 · P7 500 · P8 400 · P9 300 · outras 300')],
    [muitos.slice(0, 10), 10, pt('P0 1_200 · P1 1_100 · P2 1_000 · P3 900 · P4 800 · P5 700 · P6 600 · P7 500 · P8 400 · P9 300')],
  ];
  for (const [pares, maximo, celula] of linhas)
    assert.equal(quadros.lugaresEmCelula(pares, maximo), celula, JSON.stringify(pares));
});

// The window of a long table: the rows in view at a scroll position, with the margin on
// either side, never past either end.
caso('the rows of a window', () => {
  const linhas = [
    // topo, altura, alturaDaLinha, total, margem -> de, ate
    [0, 600, 30, 5000, 10, 0, 30], [300, 600, 30, 5000, 10, 0, 40], [3000, 600, 30, 5000, 10, 90, 130],
    [3015, 600, 30, 5000, 10, 90, 131], [149400, 600, 30, 5000, 10, 4970, 5000], [1e9, 600, 30, 5000, 10, 5000, 5000],
    [-50, 600, 30, 5000, 10, 0, 30], [0, 600, 30, 3, 10, 0, 3], [0, 600, 30, 0, 10, 0, 0], [0, 0, 30, 5000, 0, 0, 0],
    [0, 600, 0, 5, 0, 0, 5],
  ];
  for (const [topo, altura, h, total, margem, de, ate] of linhas)
    assert.deepEqual(tabela.janela(topo, altura, h, total, margem), {de, ate}, JSON.stringify([topo, altura, h, total]));
});

// The filter by name and the sort by any column, on a table of names with accents, figures
// with groups and shares, and rows with no figure.
caso('the filter by name and the sort', () => {
  const colunas = [
    {cabecalho: 'Círculo', celula: (f) => f.nome, campo: (f) => f.nome},
    {cabecalho: 'Lista', deNomes: true, celula: (f) => f.lista},
    {cabecalho: 'Votos', celula: (f) => numero(f.votos), campo: (f) => String(f.votos)},
    {cabecalho: '%', celula: (f) => (f.p === null ? '' : tabela.fracao(f.p))},
  ];
  const fila = (nome, lista, votos, p) => ({nome, lista, votos, p});
  const filas = [fila('Évora', 'PS', 900, 0.1), fila('Obec 10', 'ČSSD', 12000, null), fila('Aveiro', 'PS', 900, 0.25),
    fila('Obec 2', 'ODS', 75, 0.05), fila('evora', 'Livre', 1000, 0.1), fila('Zêzere', 'PS', 100, 0.5)];
  const t = tabela.nova('x', colunas, filas);
  const nomes = (fs) => fs.map((f) => f.nome);
  const filtros = [['', nomes(filas)], ['  ', nomes(filas)], ['evora', ['Évora', 'evora']], ['ÉVO', ['Évora', 'evora']],
    ['cssd', ['Obec 10']], ['ps', ['Évora', 'Aveiro', 'Zêzere']], ['900', []], ['obec 1', ['Obec 10']]];
  for (const [procura, vistas] of filtros)
    assert.deepEqual(nomes(tabela.filtra(filas, tabela.colunasDeNomes(t), procura)), vistas, procura);
  const ordens = [
    [0, 1, ['Aveiro', 'evora', 'Évora', 'Obec 2', 'Obec 10', 'Zêzere']],
    [0, -1, ['Zêzere', 'Obec 10', 'Obec 2', 'Évora', 'evora', 'Aveiro']],
    // equal votes keep their order, either way; 12 000 is a number above 1 000
    [2, 1, ['Obec 2', 'Zêzere', 'Évora', 'Aveiro', 'evora', 'Obec 10']],
    [2, -1, ['Obec 10', 'evora', 'Évora', 'Aveiro', 'Zêzere', 'Obec 2']],
    // a share read from its cell; the row with none last either way
    [3, 1, ['Obec 2', 'Évora', 'evora', 'Aveiro', 'Zêzere', 'Obec 10']],
    [3, -1, ['Zêzere', 'Aveiro', 'Évora', 'evora', 'Obec 2', 'Obec 10']],
    [1, 1, ['Obec 10', 'evora', 'Obec 2', 'Évora', 'Aveiro', 'Zêzere']],
  ];
  for (const [k, sentido, vistas] of ordens)
    assert.deepEqual(nomes(tabela.ordena(t, filas, colunas[k], sentido)), vistas, `${k} ${sentido}`);
  assert.deepEqual(nomes(filas), ['Évora', 'Obec 10', 'Aveiro', 'Obec 2', 'evora', 'Zêzere'], 'the rows given unchanged');
});

fim('the tables of both views, their CSV and text: as expected');
