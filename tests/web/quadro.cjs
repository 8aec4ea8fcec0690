// The result view's pure parts under Node: node quadro.cjs. Portuguese numbers, the
// table's rows and totals, the text and CSV copies (the picture's colours: cores.cjs),
// the grouped digits of a paste, and the page's code page table against iconv's.
'use strict';
const assert = require('assert/strict');
const {execFileSync} = require('child_process');
const path = require('path');

const web = path.join(__dirname, '..', '..', 'web');
const {numero, percentagem} = require(path.join(web, 'comum/numeros.js'));
const quadro = require(path.join(web, 'consola/quadro.js'));
const {agrupamentos, resolveAgrupamentos} = require(path.join(web, 'comum/agrupamentos.js'));
const criaCp850 = require(path.join(web, 'comum/cp850.js'));
const {tabelaCp850} = require(path.join(web, 'monta.cjs'));

const {caso, fim} = require('./casos.cjs').casos();
const nbsp = '\u00A0';
const pt = (s) => s.replace(/_/g, nbsp); // "_" for a no-break space in the expected texts

caso('numbers', () => {
  const linhas = [
    [numero(13457932), '13_457_932'], [numero(999), '999'], [numero(1000), '1_000'],
    [numero(1234.5), '1_234,5'], [numero(-0.345), '-0,345'], [numero(0), '0'],
    [numero(9007199254740992), '9_007_199_254_740_992'], [numero(4294967295), '4_294_967_295'],
    [numero(1e300), '1e+300'], [numero(1.5e-7), '1,5e-7'], [numero(1.5e-17), '1,5e-17'], [numero(1e21), '1e+21'],
    // No number: as JavaScript writes it.
    [numero(Infinity), 'Infinity'], [numero(-Infinity), '-Infinity'], [numero(NaN), 'NaN'],
    [percentagem(30.006, 100), '30,01_%'], [percentagem(1, 3), '33,33_%'], [percentagem(5, 5), '100,00_%'],
    [percentagem(-1, 3), ''], [percentagem(1, 0), ''], [percentagem(1, -3), ''],
    // Shares of the largest and smallest votes: the share's figure, or none past a double.
    [percentagem(1e300, 1e300), '100,00_%'], [percentagem(1e300, 1e-300), ''],
  ];
  for (const [feito, esperado] of linhas)
    assert.equal(feito, pt(esperado));
});

const lista = (rotulo, votos, mandatos, maisUm, empatada = false) =>
  ({rotulo, votos, mandatos, empatada, votos_para_mais_um_mandato: maisUm});
const tipico = {mandatos_a_eleger: 5, atribuidos: 5, mandatos_em_disputa: 0, alem_do_limite: 0,
  numero_listas: 3, votos_inteiros: true,
  listas: [lista('A', 100000, 3, 61), lista('B', 80000, 2, 21), lista('C', 30000, 0, 4)]};
const empate = {mandatos_a_eleger: 3, atribuidos: 2, mandatos_em_disputa: 1, alem_do_limite: 2,
  numero_listas: 3, votos_inteiros: false,
  listas: [lista('A', 300, 1, 0, true), lista('B', -120.5, 0, 0), lista('C', 300, 1, 0, true)]};

caso('text copy', () => {
  assert.equal(quadro.texto(tipico), pt(
    '5 mandatos a eleger entre 3 listas, 210_000 votos.\n' +
    'Lista    Votos  % dos votos  Mandatos  % dos mandatos  Votos a mais para mais um mandato\n' +
    'A      100_000      47,62_%         3         60,00_%                                 61\n' +
    'B       80_000      38,10_%         2         40,00_%                                 21\n' +
    'C       30_000      14,29_%         0          0,00_%                                  4\n' +
    'Total  210_000                      5        100,00_%\n'));
});

// Negative votes have no share, and take none from the others; the tie, the values left
// out and the missing figures are said in the summary.
caso('text copy with a tie and negative votes', () => {
  const linhas = quadro.texto(empate).split('\n');
  assert.equal(linhas[0], '3 mandatos a eleger entre 3 listas, 479,5 votos. 1 mandato fica por ' +
    'atribuir: empate entre as listas A e C. 2 valores escritos depois da lista C ficaram de fora: ' +
    'o cálculo tem no máximo 3 listas. Os votos a mais para mais um mandato contam-se só quando ' +
    'todos os votos são números inteiros.');
  assert.equal(linhas[2], pt('A         300      50,00_%  1 (empatada)         33,33_%                                  \u2014'));
  assert.equal(linhas[3], pt('B      -120,5                          0          0,00_%                                  \u2014'));
  const comNome = {...tipico, listas: [{...tipico.listas[0], nome: 'Norte'}, ...tipico.listas.slice(1)]};
  assert.ok(quadro.texto(comNome).split('\n')[2].startsWith(pt('Norte (A)  100_000 ')));
});

caso('CSV', () => {
  assert.equal(quadro.csv(tipico),
    'Lista,Nome,Votos,Percentagem dos votos,Mandatos,Percentagem dos mandatos,Empatada,' +
    'Votos a mais para mais um mandato\r\n' +
    'A,,100000,47.62,3,60.00,,61\r\nB,,80000,38.10,2,40.00,,21\r\nC,,30000,14.29,0,0.00,,4\r\n');
  assert.equal(quadro.csv(empate).split('\r\n')[1], 'A,,300,50.00,1,33.33,sim,');
  assert.equal(quadro.csv(empate).split('\r\n')[2], 'B,,-120.5,,0,0.00,,');
  // A name is the operator's text: quoted where it holds a comma, a quote or a line end.
  const comNomes = {...tipico, listas: tipico.listas.map((l, i) =>
    ({...l, nome: ['Frente "Unida", já', 'Linha\nDupla', '<script>x</script>'][i]}))};
  assert.deepEqual(quadro.csv(comNomes).split('\r\n').slice(1, 4).map((l) => l.split(',100000')[0].split(',80000')[0].split(',30000')[0]),
    ['A,"Frente ""Unida"", já"', 'B,"Linha\nDupla"', 'C,<script>x</script>']);
});

caso('grouped digits', () => {
  const linhas = [
    ['412 345\n1 234 567\n99\n', ['412 345', '1 234 567'], '412345\n1234567\n99\n', '412 345\n1 234 567\n99\n'],
    ['412\u00A0345\n', ['412\u00A0345'], '412345\n', '412 345\n'],
    ['5 100 80 30 0', [], '5 100 80 30 0', '5 100 80 30 0'],
    ['100 80\n12 34\n', [], '100 80\n12 34\n', '100 80\n12 34\n'],
    ['7 1\u202F234', ['1\u202F234'], '7 1234', '7 1 234'],
    [' 412 345 \n', ['412 345'], ' 412345 \n', ' 412 345 \n'],
    ['5\t1\u00A0234 \n', ['1\u00A0234'], '5\t1234 \n', '5\t1 234 \n'],
  ];
  for (const [texto, achados, juntos, separados] of linhas) {
    assert.deepEqual(agrupamentos(texto), achados, JSON.stringify(texto));
    assert.equal(resolveAgrupamentos(texto, true), juntos, JSON.stringify(texto));
    assert.equal(resolveAgrupamentos(texto, false), separados, JSON.stringify(texto));
  }
});

// The table the page gets from the launcher's source decodes every byte as iconv does, and
// encodes it back.
caso('code page 850', () => {
  const {decodifica, codifica} = criaCp850(tabelaCp850(path.join(__dirname, '..', '..', 'lancador', 'cp850.cpp')));
  const todos = Uint8Array.from({length: 256}, (_, i) => i);
  const porIconv = execFileSync('iconv', ['-f', 'CP850', '-t', 'UTF-8'], {input: todos}).toString('utf8');
  assert.equal(decodifica(todos), porIconv);
  assert.deepEqual([...codifica(porIconv)], [...todos]);
  // The short writes the program makes (a prompt, a line end, one accented word): each byte
  // below 80 as ASCII and each from 80 by the table, whichever comes first.
  const curtas = [[[], ''], [[0x7F], '\x7F'], [[0x80], '\u00C7'], [[0x82], '\u00E9'], [[0x82, 0x85], '\u00E9\u00E0'],
    [[0x41, 0x82], 'A\u00E9'], [[0x82, 0x0A], '\u00E9\n'], [[0xFF, 0x20], '\u00A0 ']];
  for (const [bytes, texto] of curtas)
    assert.equal(decodifica(Uint8Array.from(bytes)), texto, JSON.stringify(bytes));
  // Past 8192 bytes, decoded in parts that join with nothing between them, whether ASCII or
  // not (a long write of ASCII too, which one call of String.fromCharCode would not take).
  assert.equal(decodifica(new Uint8Array(20000).fill(0x82)), '\u00E9'.repeat(20000));
  assert.equal(decodifica(new Uint8Array(200000).fill(0x41)), 'A'.repeat(200000));
  // A character it lacks is one "?", one beyond 16 bits too (not one per half).
  assert.deepEqual([...codifica('€\u0080\u{1F600}a\uFFFFb')], [0x3F, 0x3F, 0x3F, 0x61, 0x3F, 0x62]);
});

const completo = (rotulo, votos, mandatos, maisUm, podePerder, empatada = false) =>
  ({rotulo, votos, mandatos, empatada, votos_para_mais_um_mandato: maisUm, votos_que_pode_perder: podePerder});
const cinco = {mandatos_a_eleger: 5, atribuidos: 5, mandatos_em_disputa: 0, alem_do_limite: 0, numero_listas: 3,
  votos_inteiros: true, lista_do_ultimo_mandato: 0, lista_seguinte: 2, mandatos_ordenados: 5, mandatos_por_ordem: 50,
  listas: [completo('A', 100, 3, 61, 9), completo('B', 80, 2, 21, 19), completo('C', 30, 0, 4, -1)],
  mandatos: [0, 1, 0, 1, 0].map((lista) => ({lista}))};

// A quotient to two decimals, both written, rounded half up on the exact fraction: 107 / 40
// is 2,675 exactly, which the double 2.675 (a little below) would round down.
caso('quotients written', () => {
  const casos = [[107, 40, '2,68'], [181253, 2, pt('90_626,50')], [100, 3, '33,33'], [200, 3, '66,67'], [100, 4, '25'],
    [9007199254740991, 3, pt('3_002_399_751_580_330,33')], [1, 8, '0,13'], [0.5, 3, '0,17']];
  for (const [votos, divisor, visto] of casos)
    assert.equal(quadro.quociente(votos, divisor), visto, votos + ' / ' + divisor);
});

// The D'Hondt table: the quotients, each seat's number where the program's order puts it,
// the seats in dispute; none beyond 50 seats or 20 lists.
caso('table of quotients', () => {
  const t = quadro.tabelaDeQuocientes(cinco);
  assert.equal(t.divisores, 4);
  assert.deepEqual(t.listas.map((l) => l.celulas.map((c) => c.quociente + (c.mandato ? '#' + c.mandato : ''))), [
    ['100#1', '50#3', '33,33#5', '25'], ['80#2', '40#4', '26,67', '20'], ['30', '15', '10', '7,50']]);
  const disputa = {mandatos_a_eleger: 3, atribuidos: 2, mandatos_em_disputa: 1, alem_do_limite: 0, numero_listas: 3,
    votos_inteiros: true, lista_do_ultimo_mandato: 2, lista_seguinte: 0, mandatos_ordenados: 2, mandatos_por_ordem: 50,
    listas: [completo('A', 300, 1, 1, -1, true), completo('B', 120, 0, 30, -1), completo('C', 300, 1, 1, -1, true)],
    mandatos: [{lista: 0}, {lista: 2}]};
  assert.deepEqual(quadro.tabelaDeQuocientes(disputa).listas.map((l) => l.celulas.map((c) => c.disputa)),
    [[false, true], [false, false], [false, true]]);
  assert.equal(quadro.ultimoMandato(disputa), 'O último mandato fica por atribuir: a lista A e a lista C ' +
    'empatam com o quociente 150.');
  assert.equal(quadro.tabelaDeQuocientes({...cinco, mandatos_a_eleger: 51}), null);
  assert.equal(quadro.tabelaDeQuocientes({...cinco, listas: Array(21).fill(cinco.listas[2])}), null);
  assert.equal(quadro.ultimoMandato(cinco), pt('O último mandato, o 5.º, foi para a lista A, com o quociente ' +
    '100 / 3 = 33,33; mantinha-o com até 9 votos a menos, e com 10 a menos passava para a lista C. A seguir vinha a ' +
    'lista C, com 30 / 1 = 30. Era a lista mais perto de um mandato: com 4 votos a mais ganhava um, e a lista A ' +
    'perdia-o.'));
  // The list closest to a seat is not always the one whose quotient came next: B needs 21,
  // C 4; with B closest, it is named, and the tie it would reach first.
  const outra = {...cinco, listas: [completo('A', 100, 3, 61, 9), completo('B', 80, 2, 3, 19), completo('C', 30, 0, 4, -1)]};
  assert.match(quadro.ultimoMandato(outra), / A seguir vinha a lista C, com 30 \/ 1 = 30\. A lista mais perto de um mandato era a lista B: com 3 votos a mais ganhava um, e a lista A perdia-o\.$/);
  const nomes = {...cinco, listas: cinco.listas.map((l, i) => ({...l, nome: ['Norte', 'Sul', 'Leste'][i]}))};
  assert.match(quadro.ultimoMandato(nomes), /^O último mandato, o 5.º, foi para \u2068Norte\u2069, com .* A seguir vinha \u2068Leste\u2069, /);
});

// The sentences in the singular and the plural: one seat, list and vote; two seats in
// dispute among three lists; one value left out; the next quotient the same list's.
caso('summary and last seat, singular and plural', () => {
  const um = {...cinco, mandatos_a_eleger: 1, atribuidos: 1, alem_do_limite: 1, lista_seguinte: 0,
    listas: [completo('A', 1, 1, 1, 0)], mandatos: [{lista: 0}]};
  assert.equal(quadro.resumo(quadro.filas(um)), '1 mandato a eleger entre 1 lista, 1 voto. 1 valor escrito depois ' +
    'da lista A ficou de fora: o cálculo tem no máximo 1 listas.'.replace('ficou', 'ficaram'));
  assert.equal(quadro.ultimoMandato(um), 'O último mandato, o 1.º, foi para a lista A, com o quociente 1 / 1 = 1; ' +
    'mantinha-o com até 0 votos a menos. A seguir vinha de novo a lista A, com 1 / 2 = 0,50. Era a lista mais perto de ' +
    'um mandato: com 1 voto a mais ganhava um.');
  const dois = {...cinco, mandatos_a_eleger: 3, atribuidos: 1, mandatos_em_disputa: 2, mandatos_ordenados: 1,
    listas: [completo('A', 10, 1, 1, -1), completo('B', 5, 0, 1, -1, true), completo('C', 5, 0, 1, -1, true),
      completo('D', 5, 0, 1, -1, true)], mandatos: [{lista: 0}]};
  assert.match(quadro.resumo(quadro.filas(dois)), /\. 2 mandatos ficam por atribuir: empate entre as listas B, C e D\.$/);
  assert.equal(quadro.ultimoMandato(dois), 'Os últimos 2 mandatos ficam por atribuir: a lista B, a lista C e a ' +
    'lista D empatam com o quociente 5.');
});

fim('the view\'s figures, copies, colours, grouped digits and code page: as expected');
