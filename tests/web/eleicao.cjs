// An election of many constituencies calculated (web/eleicao/apuramento.js), under Node:
// node eleicao.cjs MODULE.js NATIVE. MODULE.js is the page's program (build-web/mandatos.js),
// whose calcula calculates each constituency; NATIVE the native program, run as the console.
//
// - Thresholds of each kind, the indices and the seats that hang on a few votes, on cases
//   worked by hand; what the module refuses.
// - The real election of tests/web/eleicoes (Portugal 2025): the published seats and
//   national totals, and a published seat changed by hand named.
// - Random elections: each constituency's seats as the native console gives them.
// - 5000 constituencies of 30 lists: at once within 2 s, and in slices with the same result.
'use strict';
const assert = require('assert/strict');
const {spawnSync} = require('child_process');
const fs = require('fs');
const path = require('path');

const web = path.join(__dirname, '..', '..', 'web');
const eleicao = require(path.join(web, 'eleicao/apuramento.js'));
const {apuraEleicao, criaApuramentoEleitoral, deFora} = eleicao;

const [modulo, nativo] = process.argv.slice(2).map((f) => path.resolve(f));
const eleicoes = process.env.ELEICOES || path.join(__dirname, 'eleicoes');

const {caso, fim} = require('./casos.cjs').casos();

// An election from constituencies written short: [nome, mandatos, [[lista, votos, publicados], ...]].
const eleicaoDe = (circulos, publicados = false) => ({publicados, circulos: circulos.map(([nome, mandatos, listas]) =>
  ({nome, mandatos, listas: listas.map(([n, votos, p = null]) => ({nome: n, votos, publicados: p}))}))});
// Each constituency's seats by list name.
const lugares = (r) => r.circulos.map((c) => Object.fromEntries(c.listas.map((l) => [l.nome, l.mandatos])));
const foraDe = (r) => r.circulos.map((c) => c.listas.filter((l) => l.deFora !== null).map((l) => l.nome + ':' + l.deFora));
const nacional = (r) => Object.fromEntries(r.nacional.partidos.map((p) => [p.nome, p.mandatos]));

// A semente's stream of whole numbers below n.
function criaAcaso(semente) {
  return (n) => { semente = (semente * 1103515245 + 12345) % 2147483648; return Math.floor(semente / 65536) % n; };
}

require(modulo)({noInitialRun: true, print: () => {}, printErr: () => {}}).then((instancia) => {
  const calcula = instancia.calcula;

  // 10 seats, 10000 votes: C has exactly 10% and stands, D 9% and is left out, so that the
  // tenth seat goes to A's fifth quotient (800) instead of D's 900. The share is of all the
  // votes typed, D's included.
  caso('a threshold of the constituency, worked by hand', () => {
    const e = eleicaoDe([['Um', 10, [['A', 4000], ['B', 3000], ['E', 1100], ['C', 1000], ['D', 900], ['Z', 0]]]]);
    const sem = apuraEleicao(e, calcula);
    assert.deepEqual(lugares(sem), [{A: 4, B: 3, E: 1, C: 1, D: 1, Z: 0}]);
    assert.deepEqual(foraDe(sem), [['Z:sem_votos']]);
    assert.deepEqual(sem.limiares, {circulo: null, nacional: null});
    const com = apuraEleicao(e, calcula, {limiarCirculo: 10});
    assert.deepEqual(lugares(com), [{A: 5, B: 3, E: 1, C: 1, D: 0, Z: 0}]);
    assert.deepEqual(foraDe(com), [['D:limiar_circulo', 'Z:sem_votos']]);
    assert.deepEqual(com.limiares, {circulo: 10, nacional: null});
    // 3.5% of 2000 is 70: 70 stands, 69 does not (3.5 is no double; the comparison is exact).
    const meio = apuraEleicao(eleicaoDe([['Um', 1, [['A', 1861], ['B', 70], ['C', 69]]]]), calcula, {limiarCirculo: 3.5});
    assert.deepEqual(foraDe(meio), [['C:limiar_circulo']]);
    // Fractional votes: 3.4 of 100 is below 3.5%.
    const fracoes = apuraEleicao(eleicaoDe([['Um', 2, [['A', 96.6], ['B', 3.4]]]]), calcula, {limiarCirculo: 3.5});
    assert.deepEqual(foraDe(fracoes), [['B:limiar_circulo']]);
  });

  // 2000 votes in all. Q has 99 (4.95%) and is left out everywhere; R 100, exactly 5%, stands
  // and takes Dois's seat from Q; X.Y has 60 (3%) alone but stands as part of AD (1060), and
  // keeps Três's seat, which would otherwise go to R (T, 2.5%, is out too).
  caso('a national threshold over a party, worked by hand', () => {
    const e = eleicaoDe([
      ['Um', 2, [['X', 1000], ['P', 691]]],
      ['Dois', 1, [['Q', 99], ['R', 70], ['T', 10]]],
      ['Três', 1, [['X.Y', 60], ['R', 30], ['T', 40]]],
    ]);
    const grupos = [{nome: 'AD', listas: ['X', 'X.Y']}];
    assert.deepEqual(lugares(apuraEleicao(e, calcula, {grupos})),
      [{X: 1, P: 1}, {Q: 1, R: 0, T: 0}, {'X.Y': 1, R: 0, T: 0}]);
    const r = apuraEleicao(e, calcula, {grupos, limiarNacional: 5});
    assert.deepEqual(lugares(r), [{X: 1, P: 1}, {Q: 0, R: 1, T: 0}, {'X.Y': 1, R: 0, T: 0}]);
    assert.deepEqual(foraDe(r), [[], ['Q:limiar_nacional', 'T:limiar_nacional'], ['T:limiar_nacional']]);
    assert.deepEqual(r.nacional.partidos.map((p) => [p.nome, p.listas, p.votos, p.mandatos, p.deFora]), [
      ['AD', ['X', 'X.Y'], 1060, 2, null], ['P', ['P'], 691, 1, null], ['R', ['R'], 100, 1, null],
      ['Q', ['Q'], 99, 0, deFora.limiarNacional], ['T', ['T'], 50, 0, deFora.limiarNacional]]);
    assert.equal(r.nacional.partidos[0].partilhaVotos, 0.53);
    assert.equal(r.nacional.partidos[0].partilhaMandatos, 0.5);
    assert.deepEqual(r.porCirculo, {partidos: ['AD', 'P', 'R'], circulos: [
      {nome: 'Um', mandatos: [1, 1, 0], emDisputa: 0, atribuidos: 2},
      {nome: 'Dois', mandatos: [0, 0, 1], emDisputa: 0, atribuidos: 1},
      {nome: 'Três', mandatos: [1, 0, 0], emDisputa: 0, atribuidos: 1}], totais: [2, 1, 1], emDisputa: 0, atribuidos: 4});
    // Two names of one party in one constituency: one column, their seats together.
    const juntos = apuraEleicao(eleicaoDe([['Um', 3, [['X', 30], ['X.Y', 20], ['P', 25]]]]), calcula, {grupos});
    assert.deepEqual([juntos.porCirculo.partidos, juntos.porCirculo.circulos[0].mandatos], [['AD', 'P'], [2, 1]]);
    // Without the group, X.Y alone is below 5%, and R takes Três's seat.
    assert.deepEqual(lugares(apuraEleicao(e, calcula, {limiarNacional: 5}))[2], {'X.Y': 0, R: 1, T: 0});
  });

  // 3 seats among 400, 120, 400: A and C one each, the third in dispute between them (their
  // second quotients, 200). Votes 400/920, 120/920, 400/920; seats of the 2 handed out 1/2,
  // 0, 1/2. Differences 150/23, 300/23, 150/23 points: Loosemore-Hanby 300/23 = 13.04, and
  // Gallagher the root of (2 (150/23)^2 + (300/23)^2) / 2 = 67500/529, 11.30. Counted over
  // the 3 seats to elect instead, Loosemore-Hanby would be 16.67.
  caso('the indices and the seats in dispute, worked by hand', () => {
    const r = apuraEleicao(eleicaoDe([['Um', 3, [['A', 400], ['B', 120], ['C', 400]]]]), calcula);
    const c = r.circulos[0];
    assert.deepEqual([c.atribuidos, c.emDisputa, c.empatadas], [2, 1, ['A', 'C']]);
    assert.deepEqual([r.nacional.mandatos, r.nacional.atribuidos, r.nacional.emDisputa], [3, 2, 1]);
    assert.deepEqual(r.nacional.partidos.map((p) => [p.nome, p.mandatos, p.emDisputa]), [['A', 1, 1], ['C', 1, 1], ['B', 0, 0]]);
    assert.ok(Math.abs(r.indices.loosemoreHanby - 300 / 23) < 1e-12);
    assert.ok(Math.abs(r.indices.gallagher - Math.sqrt(67500 / 529)) < 1e-12);
    assert.deepEqual(eleicao.linhasDosIndices(r.indices, r.nacional.emDisputa), [
      'Índice de Gallagher (mínimos quadrados): 11,30 — a raiz quadrada de metade da soma dos quadrados das ' +
        'diferenças entre as percentagens de votos e de mandatos de cada partido; pesa mais uma diferença grande ' +
        'do que muitas pequenas.',
      'Índice de Loosemore–Hanby: 13,04 — metade da soma das diferenças absolutas entre as percentagens de votos ' +
        'e de mandatos de cada partido: a percentagem de mandatos que teria de mudar de partido para cada um ter a ' +
        'sua percentagem de votos.',
      'Os índices contam só os mandatos atribuídos: o mandato em disputa não é de nenhum partido.']);
    assert.equal(eleicao.linhasDosIndices(r.indices).length, 2);
    assert.equal(apuraEleicao(eleicaoDe([['Um', 0, [['A', 5]]]]), calcula).indices, null);
  });

  // 5 seats among 100, 80, 30 (tests/web/resultado.cjs): A won the last seat and could lose
  // 9 votes; C came next and needs 4, the fewest of any list. 3 seats among 300, 120, 300:
  // tied, one vote settles it. 2 seats among 0.5 and 3: B has both and its third quotient
  // comes next; fractional votes give no figure, and the constituency comes last.
  caso('the seats that hang on a few votes, worked by hand', () => {
    const r = apuraEleicao(eleicaoDe([
      ['Meio', 2, [['A', 0.5], ['B', 3]]],
      ['Cinco', 5, [['A', 100], ['B', 80], ['C', 30]]],
      ['Vazio', 4, [['A', 0]]],
      ['Empate', 3, [['A', 300], ['B', 120], ['C', 300]]],
    ]), calcula);
    assert.deepEqual(r.disputados, [
      {circulo: 3, nome: 'Empate', emDisputa: 1, ultimo: {lista: 'C', votosQuePodePerder: -1, paraQuem: null, emDisputa: []},
        seguinte: {lista: 'A'}, maisPerto: {lista: 'A', votosParaGanhar: 1, votosParaEmpatar: null, quemPerde: null, emDisputa: []},
        votos: 1},
      {circulo: 1, nome: 'Cinco', emDisputa: 0, ultimo: {lista: 'A', votosQuePodePerder: 9, paraQuem: 'C', emDisputa: []},
        seguinte: {lista: 'C'}, maisPerto: {lista: 'C', votosParaGanhar: 4, votosParaEmpatar: null, quemPerde: 'A', emDisputa: []},
        votos: 4},
      {circulo: 0, nome: 'Meio', emDisputa: 0, ultimo: {lista: 'B', votosQuePodePerder: -1, paraQuem: null, emDisputa: []},
        seguinte: {lista: 'B'}, maisPerto: null, votos: Infinity}]);
    // Each list's figures are the program's, under the program's names (web/principal.cpp).
    const figuras = calcula(5, [100, 80, 30]).listas;
    r.circulos[1].listas.forEach((l, i) => {
      for (const campo of ['mandatos', 'empatada', 'votos_para_mais_um_mandato', 'votos_que_pode_perder'])
        assert.equal(l[campo], figuras[i][campo], campo);
    });
    assert.deepEqual(r.circulos[1].listas.map((l) => l.votos_que_pode_perder), [9, 19, -1]);
    const [empate, cinco, meio] = r.disputados;
    // The sentence a calculation's view writes on its last seat, after the constituency.
    assert.equal(eleicao.linhaDoDisputado(cinco), '\u2068Cinco\u2069: o último mandato foi para \u2068A\u2069; ' +
      'mantinha-o com até 9 votos a menos, e com 10 a menos passava para \u2068C\u2069. A seguir vinha \u2068C\u2069. ' +
      'Era a lista mais perto de um mandato: com 4 votos a mais ganhava um, e \u2068A\u2069 perdia-o.');
    assert.equal(eleicao.linhaDoDisputado(empate, r.circulos[3].empatadas),
      '\u2068Empate\u2069: o último mandato fica por atribuir: \u2068A\u2069 e \u2068C\u2069 empatam.');
    assert.equal(eleicao.linhaDoDisputado(meio), '\u2068Meio\u2069: o último mandato foi para \u2068B\u2069. ' +
      'A seguir vinha de novo \u2068B\u2069.');
    // 2 seats among 100, 52, 40: B's 52 won the second against A's 50; at 50 B still wins
    // the tie (fewer votes), so it could lose 2, and with 3 fewer A takes it; A would need 4
    // more to tie (at 104 the tie goes to B, which has fewer votes) and 5 to win, C 13 (at
    // 52 the tie goes to B, entered first). The fewest that move the seat: B's 3.
    const perder = apuraEleicao(eleicaoDe([['Um', 2, [['A', 100], ['B', 52], ['C', 40]]]]), calcula).disputados[0];
    assert.deepEqual([perder.ultimo, perder.maisPerto, perder.votos], [{lista: 'B', votosQuePodePerder: 2, paraQuem: 'A', emDisputa: []},
      {lista: 'A', votosParaGanhar: 5, votosParaEmpatar: 4, quemPerde: 'B', emDisputa: []}, 3]);
    // 3 seats among 20, 40, 20: one each. With 1 vote more B's 41 / 2 beats the 20 of A and
    // of C, equal votes: B takes a seat, and the one left stays in dispute between A and C.
    // 8 seats among 90, 60, 41, 60, 92: E's third seat (92 / 3) is the last; with 2 votes
    // fewer its 90 / 3 = 30 comes level with B's and D's 60 / 2, the two of fewer votes,
    // which tie for it on equal votes: the seat stays in dispute between B and D.
    const [trio, oito] = apuraEleicao(eleicaoDe([['Trio', 3, [['A', 20], ['B', 40], ['C', 20]]],
      ['Oito', 8, [['A', 90], ['B', 60], ['C', 41], ['D', 60], ['E', 92]]]]), calcula).disputados;
    assert.deepEqual([oito.nome, oito.ultimo], ['Oito', {lista: 'E', votosQuePodePerder: 1, paraQuem: null, emDisputa: ['B', 'D']}]);
    assert.deepEqual([trio.nome, trio.maisPerto], ['Trio', {lista: 'B', votosParaGanhar: 1, votosParaEmpatar: null, quemPerde: null,
      emDisputa: ['A', 'C']}]);
    assert.match(eleicao.linhaDoDisputado(oito), /, e com 2 a menos ficava em disputa entre \u2068B\u2069 e \u2068D\u2069\./);
    assert.match(eleicao.linhaDoDisputado(trio),
      /com 1 voto a mais ganhava um, e o mandato que sobrava ficava em disputa entre \u2068A\u2069 e \u2068C\u2069\.$/);
    // Seats to no one where no list has votes: neither handed out nor in dispute.
    assert.deepEqual([r.nacional.mandatos, r.nacional.atribuidos, r.nacional.emDisputa], [14, 9, 1]);
  });

  caso('what the module refuses', () => {
    const e = eleicaoDe([['Um', 1, [['A', 1]]]]);
    const recusas = [
      [{limiarCirculo: -1}, 'O limiar do círculo tem de ser uma percentagem de 0 a 100.'],
      [{limiarNacional: 101}, 'O limiar nacional tem de ser uma percentagem de 0 a 100.'],
      [{limiarNacional: '5'}, 'O limiar nacional tem de ser uma percentagem de 0 a 100.'],
      [{grupos: [{nome: 'G', listas: ['A']}, {nome: 'H', listas: ['B', 'A']}]}, 'A lista A está em dois grupos: G e H.'],
      [{grupos: [{nome: '', listas: ['A']}]}, 'Um grupo de listas não tem nome.'],
    ];
    for (const [opcoes, mensagem] of recusas)
      assert.throws(() => apuraEleicao(e, calcula, opcoes), {message: mensagem}, JSON.stringify(opcoes));
    const grande = eleicaoDe([['Grande', 1, Array.from({length: 1001}, (_, i) => ['L' + i, 1])]]);
    assert.throws(() => apuraEleicao(grande, calcula), {message: 'O círculo Grande não se pode calcular: ' +
      'tem mais listas com votos do que um cálculo admite.'});
  });

  // The long file, read by a few lines of its own: circulo,mandatos,lista,votos,mandatos_publicados.
  const real = (() => {
    const circulos = new Map();
    for (const linha of fs.readFileSync(path.join(eleicoes, 'legislativas-2025-longo.csv'), 'utf8').split('\n').slice(1)) {
      if (linha === '')
        continue;
      const [circulo, mandatos, nome, votos, publicados] = linha.split(',');
      if (!circulos.has(circulo))
        circulos.set(circulo, {nome: circulo, mandatos: Number(mandatos), listas: []});
      circulos.get(circulo).listas.push({nome, votos: Number(votos), publicados: Number(publicados)});
    }
    return {circulos: [...circulos.values()], publicados: true};
  })();
  const ad = {grupos: [{nome: 'AD', listas: ['PPD/PSD.CDS-PP', 'PPD/PSD.CDS-PP.PPM']}]};

  caso('the real election: the published seats and national totals', () => {
    const r = apuraEleicao(real, calcula, ad);
    assert.equal(r.circulos.length, 22);
    assert.deepEqual(r.confronto, {comparados: 22, semPublicados: 0, diferencas: []});
    assert.deepEqual(eleicao.linhasDoConfronto(r.confronto), ['Os 22 círculos concordam com os mandatos publicados']);
    assert.deepEqual(Object.fromEntries(Object.entries(nacional(r)).filter(([, n]) => n > 0)),
      {AD: 91, CH: 60, PS: 58, IL: 9, L: 6, 'PCP-PEV': 3, 'B.E.': 1, PAN: 1, JPP: 1});
    assert.deepEqual([r.nacional.mandatos, r.nacional.atribuidos, r.nacional.emDisputa], [230, 230, 0]);
    assert.deepEqual(r.porCirculo.totais, [91, 60, 58, 9, 6, 3, 1, 1, 1]);
    const acores = r.porCirculo.circulos.find((c) => c.nome === 'Açores');
    assert.deepEqual(acores.mandatos, [3, 1, 1, 0, 0, 0, 0, 0, 0]);
    // Without the group the coalition's two names stand apart.
    const separados = nacional(apuraEleicao(real, calcula));
    assert.deepEqual([separados['PPD/PSD.CDS-PP'], separados['PPD/PSD.CDS-PP.PPM']], [88, 3]);
    // Sorted by the fewest votes that move a seat: the holder's margin and one, or the
    // closest list's votes to win, whichever is fewer.
    const chaves = r.disputados.map((d) => d.votos);
    assert.deepEqual(chaves, chaves.slice().sort((a, b) => a - b));
    for (const d of r.disputados)
      assert.equal(d.votos, Math.min(d.ultimo.votosQuePodePerder + 1, d.maisPerto.votosParaGanhar), d.nome);
    assert.equal(r.disputados.length, 22);
  });

  caso('the real election: a published seat changed by hand is named', () => {
    const mudada = structuredClone(real);
    const beja = mudada.circulos.find((c) => c.nome === 'Beja');
    const ps = beja.listas.find((l) => l.nome === 'PS');
    ps.publicados += 1;
    beja.listas.find((l) => l.nome === 'CH').publicados = null; // not given: not compared
    const r = apuraEleicao(mudada, calcula, ad);
    assert.deepEqual(r.confronto.diferencas, [{circulo: 'Beja', lista: 'PS', publicados: ps.publicados,
      calculados: ps.publicados - 1}]);
    assert.deepEqual(eleicao.linhasDoConfronto(r.confronto), ['1 círculo não concorda com os mandatos publicados, de 22:',
      '\u2068Beja\u2069, \u2068PS\u2069: ' + ps.publicados + ' mandatos publicados, ' + (ps.publicados - 1) +
        (ps.publicados - 1 === 1 ? ' calculado.' : ' calculados.')]);
    mudada.circulos[0].listas.forEach((l) => { l.publicados = null; });
    assert.deepEqual(eleicao.linhasDoConfronto(apuraEleicao(mudada, calcula, ad).confronto).slice(0, 1),
      ['1 círculo não concorda com os mandatos publicados, de 21 (1 círculo não tem mandatos publicados):']);
    assert.deepEqual(eleicao.linhasDoConfronto(apuraEleicao({...real, publicados: false}, calcula).confronto), []);
  });

  const semIsolar = (t) => t.replace(/[\u2068\u2069]/g, '');
  const nomes2025 = [...new Set(real.circulos.flatMap((c) => c.listas.map((l) => l.nome)))];

  // Compared folded (case, spaces, accents and punctuation away), within one edit for every
  // three characters of the longer; the nearest first, at most three.
  caso('a group\'s name that matches no list: the nearest names', () => {
    for (const [a, b, d] of [['kitten', 'sitting', 3], ['', 'abc', 3], ['abc', 'abc', 0], ['ação', 'acao', 2],
      ['ab', 'ba', 2]])
      assert.equal(eleicao.distancia(a, b), d, `${a} ~ ${b}`);
    for (const [nome, esperadas] of [
      ['PPD/PSD.CDS', ['PPD/PSD.CDS-PP']], // 2 edits of 11; PPD/PSD.CDS-PP.PPM is 5 of 14
      ['PPD/PSD CDS PP', ['PPD/PSD.CDS-PP', 'PPD/PSD.CDS-PP.PPM']], // 0 edits, and 3 of 14
      ['PPD/PSD.CDS-PP.PP', ['PPD/PSD.CDS-PP.PPM', 'PPD/PSD.CDS-PP']],
      ['be', ['B.E.']], ['psd', ['PS']], ['rir', ['R.I.R.']], ['PCP-PEVV', ['PCP-PEV']],
      ['Chega', []], ['X', []], ['--', []], ['Livre', []],
      ['P', []], ['PP', ['PPM', 'JPP', 'PTP']],
    ])
      assert.deepEqual(eleicao.parecidas(nome, nomes2025), esperadas, nome);
    // Many alike: the three nearest, then in the election's order.
    assert.deepEqual(eleicao.parecidas('abcdef', ['abcxyz', 'abcdxx', 'abcdex', 'AB.CDEF', 'abcdey', 'abcdez']),
      ['AB.CDEF', 'abcdex', 'abcdey']);

    // The real election with the coalition's first name mistyped: that name is named, with the
    // list meant; the group holds its other name alone, and the mistyped one stands apart.
    const r = apuraEleicao(real, calcula, {grupos: [{nome: 'AD', listas: ['PPD/PSD.CDS', 'PPD/PSD.CDS-PP.PPM']}]});
    assert.deepEqual(r.grupos, {aplicados: [{nome: 'AD', listas: ['PPD/PSD.CDS-PP.PPM']}],
      semLista: [{grupo: 'AD', lista: 'PPD/PSD.CDS', parecidas: ['PPD/PSD.CDS-PP']}], semelhantes: []});
    assert.deepEqual([nacional(r).AD, nacional(r)['PPD/PSD.CDS-PP']], [3, 88]);
    // A list some group holds is not offered: it cannot be in two.
    assert.deepEqual(apuraEleicao(real, calcula, {grupos: [{nome: 'AD', listas: ['PPD/PSD.CDS', 'PPD/PSD.CDS-PP']},
      {nome: 'B', listas: ['PPD/PSD.CDS-PP.PP']}]}).grupos.semLista.map((x) => x.parecidas),
    [[], ['PPD/PSD.CDS-PP.PPM']]);
    assert.deepEqual(r.grupos.semLista.map((x) => semIsolar(eleicao.linhaDaListaSemPar(x))), [
      '«PPD/PSD.CDS», do grupo AD, não corresponde a nenhuma lista; será «PPD/PSD.CDS-PP»?']);
    assert.deepEqual([{grupo: 'G', lista: 'P', parecidas: ['PS', 'PPM', 'L']}, {grupo: 'G', lista: 'Q', parecidas: []}]
      .map((x) => semIsolar(eleicao.linhaDaListaSemPar(x))), [
      '«P», do grupo G, não corresponde a nenhuma lista; será «PS», «PPM» ou «L»?',
      '«Q», do grupo G, não corresponde a nenhuma lista, nem se parece com nenhuma.']);
  });

  // Names that fold alike are offered as one group, in order of appearance, unless a group
  // holds one of them; never joined by themselves.
  caso('names that differ only in punctuation offered', () => {
    const e = eleicaoDe([['Um', 5, [['B.E.', 10], ['R.I.R.', 5], ['PS', 30], ['—', 1]]],
      ['Dois', 5, [['BE', 12], ['RIR', 4], ['ps ', 20], ['-', 2], ['Lívre', 3]]], ['Três', 2, [['LIVRE', 9], ['b e', 1]]]]);
    for (const [grupos, esperados] of [
      [[], [['B.E.', 'BE', 'b e'], ['R.I.R.', 'RIR'], ['PS', 'ps '], ['Lívre', 'LIVRE']]],
      [[{nome: 'BE', listas: ['BE']}], [['R.I.R.', 'RIR'], ['PS', 'ps '], ['Lívre', 'LIVRE']]],
      [[{nome: 'Bloco', listas: ['B.E.', 'BE', 'b e']}, {nome: 'X', listas: ['RIR', 'PS']}], [['Lívre', 'LIVRE']]],
    ]) {
      const r = apuraEleicao(e, calcula, {grupos});
      assert.deepEqual(r.grupos.semelhantes, esperados, JSON.stringify(grupos));
      // Offered only: each name still its own party.
      assert.ok(r.nacional.partidos.some((p) => p.nome === 'LIVRE') && r.nacional.partidos.some((p) => p.nome === 'Lívre'));
    }
    assert.deepEqual(apuraEleicao(real, calcula, ad).grupos.semelhantes, []);
    assert.equal(semIsolar(eleicao.linhaDosSemelhantes(['B.E.', 'BE'])), '«B.E.» e «BE» diferem só em maiúsculas, ' +
      'espaços ou pontuação: contam como partidos diferentes enquanto não forem um grupo.');
  });

  // What the view says above the tables: the threshold and what it left out, the groups.
  caso('the result\'s description: threshold, lists left out, groups', () => {
    const umCirculo = eleicaoDe([['Um', 10, [['A', 4000], ['B', 3000], ['E', 1100], ['C', 1000], ['D', 900], ['Z', 0]]],
      ['Dois', 3, [['A', 500], ['D', 10], ['E', 20]]]]);
    const nacionalMao = eleicaoDe([['Um', 2, [['X', 1000], ['P', 691]]], ['Dois', 1, [['Q', 99], ['R', 70], ['T', 10]]],
      ['Três', 1, [['X.Y', 60], ['R', 30], ['T', 40]]]]);
    const muitas = eleicaoDe([['Um', 1, [['A', 1000]].concat(Array.from({length: 15}, (_, i) => ['a' + i, 1]))],
      ['Dois', 1, [['A', 1000]].concat(Array.from({length: 10}, (_, i) => ['b' + i, 1]))]]);
    const grupos = [{nome: 'AD', listas: ['X', 'X.Y', 'Nenhuma']}];
    for (const [e, opcoes, linhas] of [
      [umCirculo, {}, ['Sem limiar: entram todas as listas com votos.']],
      [umCirculo, {limiarCirculo: 10}, ['Limiar: 10 % dos votos de cada círculo; ficaram de fora 3 listas: ' +
        'Um: D; Dois: D, E.']],
      [umCirculo, {limiarCirculo: 0.5}, ['Limiar: 0,5 % dos votos de cada círculo; nenhuma lista ficou abaixo dele.']],
      [umCirculo, {limiarCirculo: 3.5}, ['Limiar: 3,5 % dos votos de cada círculo; ficou de fora 1 lista: Dois: D.']],
      [nacionalMao, {limiarNacional: 5, grupos}, ['Limiar: 5 % dos votos de toda a eleição; ficaram de fora 2 ' +
        'partidos, em todos os círculos: Q, T.', 'Grupo: AD (X e X.Y).']],
      [nacionalMao, {limiarNacional: 1}, ['Limiar: 1 % dos votos de toda a eleição; nenhum partido ficou abaixo dele.']],
      [nacionalMao, {limiarNacional: 9, grupos: [grupos[0], {nome: 'QR', listas: ['Q', 'R']}]}, [
        'Limiar: 9 % dos votos de toda a eleição; ficou de fora 1 partido, em todos os círculos: T.',
        'Grupos: AD (X e X.Y); QR (Q e R).']],
      // Both: a list whose party is below the election's is left out by that one alone (R's 70
      // of Dois's 179 votes and 30 of Três's 130 are below 40%, P's 691 of 1691 is not).
      [nacionalMao, {limiarNacional: 5, limiarCirculo: 40}, [
        'Limiar: 40 % dos votos de cada círculo; ficaram de fora 2 listas: Dois: R; Três: R.',
        'Limiar: 5 % dos votos de toda a eleição; ficaram de fora 3 partidos, em todos os círculos: Q, X.Y, T.']],
      // 25 lists left out: 20 named (15 of Um, 5 of Dois), and the 5 others counted.
      [muitas, {limiarCirculo: 1}, ['Limiar: 1 % dos votos de cada círculo; ficaram de fora 25 listas: Um: ' +
        Array.from({length: 15}, (_, i) => 'a' + i).join(', ') + '; Dois: b0, b1, b2, b3, b4; e mais 5.']],
      [muitas, {limiarNacional: 0.05}, ['Limiar: 0,05 % dos votos de toda a eleição; ficaram de fora 25 partidos, ' +
        'em todos os círculos: ' + Array.from({length: 15}, (_, i) => 'a' + i).concat(['b0', 'b1', 'b2', 'b3', 'b4'])
        .join(', ') + ' e mais 5.']],
    ])
      assert.deepEqual(eleicao.linhasDoApuramento(apuraEleicao(e, calcula, opcoes)).map(semIsolar),
        linhas.map((l) => l.replace(/ %/g, '\u00A0%')), JSON.stringify(opcoes));
  });

  // Random constituencies: up to 30 seats, up to 12 lists, votes from a few values (ties) or
  // spread, some 0. The native console gets each constituency's lists with votes, in order,
  // in one dialogue; its report's "Lista X --> n" lines give the seats, and a tie line is
  // there exactly when seats stay in dispute.
  caso('random elections: each constituency as the native console gives it', () => {
    const acaso = criaAcaso(2025);
    const circulos = Array.from({length: 400}, (_, k) => {
      const poucos = acaso(2) === 0;
      return ['C' + k, acaso(31), Array.from({length: acaso(13)}, (_, i) =>
        ['L' + i, acaso(6) === 0 ? 0 : poucos ? 100 * (1 + acaso(4)) : 1 + acaso(100000)])];
    });
    const r = apuraEleicao(eleicaoDe(circulos), calcula);
    const dialogo = circulos.map(([, mandatos, listas]) =>
      mandatos + '\n' + listas.filter(([, v]) => v > 0).map(([, v]) => v + ' ').join('') + '0\n').join('0\n') + '1\n';
    const corrida = spawnSync(nativo, {input: dialogo, encoding: 'latin1', maxBuffer: 1 << 26});
    assert.equal(corrida.status, 0);
    const relatorios = corrida.stdout.split('Distribuicao de mandatos').slice(1);
    assert.equal(relatorios.length, circulos.length);
    let empates = 0;
    relatorios.forEach((relatorio, k) => {
      const nativos = [...relatorio.matchAll(/^Lista [A-Z]+ --> (\d+)$/gm)].map((m) => Number(m[1]));
      const c = r.circulos[k];
      assert.deepEqual(c.listas.filter((l) => l.votos > 0).map((l) => l.mandatos), nativos, c.nome);
      assert.ok(c.listas.every((l) => l.votos > 0 || l.mandatos === 0), c.nome);
      assert.equal(/empatadas/.test(relatorio), c.emDisputa > 0, c.nome);
      empates += c.emDisputa > 0;
    });
    assert.ok(empates > 10, `${empates} constituencies with seats in dispute`);
    console.log(`  ${circulos.length} constituencies, ${empates} with seats in dispute`);
  });

  // 5000 constituencies of 30 lists, all with votes, 1 to 50 seats each, no threshold (every
  // list in every calculation): at once, timed as the better of two runs, beside the same
  // 5000 calls of calcula alone, which hold the core's figures for every list and take
  // most of the time; the module adds little to them. Then in slices of about 5 ms (with a
  // threshold and groups, which the slices must apply as at once), each answering with a
  // fraction done that grows to 1, and the same result.
  caso('5000 constituencies of 30 lists: at once and in slices', () => {
    const acaso = criaAcaso(7);
    const e = eleicaoDe(Array.from({length: 5000}, (_, k) => ['C' + k, 1 + acaso(50),
      Array.from({length: 30}, (_, i) => ['P' + i, 1 + acaso(200000), acaso(3)])]), true);
    const votos = e.circulos.map((c) => c.listas.map((l) => l.votos));
    let deUmaVez = Infinity;
    let soCalcula = Infinity;
    for (let vez = 0; vez < 2; vez++) {
      let inicio = performance.now();
      votos.forEach((v, k) => calcula(e.circulos[k].mandatos, v));
      soCalcula = Math.min(soCalcula, performance.now() - inicio);
      inicio = performance.now();
      apuraEleicao(e, calcula);
      deUmaVez = Math.min(deUmaVez, performance.now() - inicio);
    }
    console.log(`  at once: ${deUmaVez.toFixed(0)} ms (the page's target: 2000), of which calcula alone ` +
      `${soCalcula.toFixed(0)} ms`);
    // Under make mutacao (MANDATOS_MUTACAO set) the modules run instrumented, beside other
    // runs: the time is told there, not judged.
    if (!process.env.MANDATOS_MUTACAO)
      assert.ok(deUmaVez < 1.5 * soCalcula + 400, `${deUmaVez} ms against calcula's ${soCalcula} ms`);
    const opcoes = {grupos: [{nome: 'G', listas: ['P1', 'P2']}], limiarNacional: 3.4, limiarCirculo: 2};
    const todo = apuraEleicao(e, calcula, opcoes);
    const a = criaApuramentoEleitoral(e, calcula, opcoes);
    const fracoes = [];
    let fatia = 0;
    for (let f = 0; f < 1;) {
      const inicio = performance.now();
      f = a.avanca(inicio + 5);
      fatia = Math.max(fatia, performance.now() - inicio);
      fracoes.push(f);
    }
    const inicio = performance.now();
    assert.deepEqual(a.resultado(), todo);
    console.log(`  in ${fracoes.length} slices, the longest ${fatia.toFixed(1)} ms; the result after them ` +
      `${(performance.now() - inicio).toFixed(0)} ms (with its comparison)`);
    assert.ok(fracoes.length > 2);
    assert.ok(fracoes.every((f, k) => f > 0 && (k === 0 || f > fracoes[k - 1])));
    assert.equal(a.avanca(0), 1);
    assert.equal(a.resultado(), a.resultado());
  });

  // Six councils worked by hand, X and Xa one group (G): A alone first in Um (3 of 5 seats: a
  // majority) and Três (2 of 4: exactly half, no majority); A and B tied for first in Dois (2
  // and 2); G first in Quatro by its two lists' votes together (60 + 50 against B's 100),
  // where B holds 3 of 5 seats, and in Cinco with all 3; no list with votes in Seis.
  caso('the constituencies won, worked by hand', () => {
    const e = eleicaoDe([['Um', 5, [['A', 100], ['B', 80], ['C', 30]]], ['Dois', 4, [['A', 100], ['B', 100]]],
      ['Três', 4, [['A', 200], ['B', 100], ['C', 90]]], ['Quatro', 5, [['X', 60], ['Xa', 50], ['B', 100]]],
      ['Cinco', 3, [['Xa', 500], ['B', 10]]], ['Seis', 2, [['Z', 0]]]]);
    const r = apuraEleicao(e, calcula, {grupos: [{nome: 'G', listas: ['X', 'Xa']}]});
    assert.deepEqual(lugares(r).slice(0, 5), [{A: 3, B: 2, C: 0}, {A: 2, B: 2}, {A: 2, B: 1, C: 1},
      {X: 1, Xa: 1, B: 3}, {Xa: 3, B: 0}]);
    assert.deepEqual(r.circulos.map((c) => c.maisVotados), [['A'], ['A', 'B'], ['A'], ['G'], ['G'], []]);
    assert.deepEqual(r.circulos.map((c) => c.maioria), ['A', null, null, 'B', 'G', null]);
    assert.deepEqual(r.ganhos, {partidos: [{nome: 'A', primeiro: 2, maioria: 1, empatados: ['Dois']},
      {nome: 'G', primeiro: 2, maioria: 1, empatados: []}, {nome: 'B', primeiro: 0, maioria: 1, empatados: ['Dois']}],
    sos: 4, empates: 1, semVotos: 1, maiorias: 3});
    // A list left out by a threshold is first in nothing: B's 100 in Um is below 50 %.
    const limiar = apuraEleicao(eleicaoDe([['Um', 3, [['A', 150], ['B', 100], ['C', 60]]]]), calcula, {limiarCirculo: 32.3});
    assert.deepEqual(limiar.circulos[0].maisVotados, ['A']);
    // B, first in Um, is below 10 % of the election's votes (160 of 2 460), and left out.
    const nacional = apuraEleicao(eleicaoDe([['Um', 3, [['A', 300], ['B', 150]]], ['Dois', 3, [['B', 10], ['C', 2000]]]]),
      calcula, {limiarNacional: 10});
    assert.deepEqual(nacional.circulos.map((c) => c.maisVotados), [['A'], ['C']]);
  });

  // The kind of election guessed from the figures: local councils from 100 constituencies,
  // more than half of them of more than one seat, a fifth of them with a list of their own.
  caso('the kind of election guessed, as a table of cases', () => {
    // n constituencies of `mandatos(k)` seats, each with the national P and Q, and an own
    // list where `propria(k)` (twice over where `dupla`: still one constituency's).
    const eleicaoCom = (n, propria, mandatos = () => 7, dupla = false) => eleicaoDe(Array.from({length: n}, (_, k) =>
      ['C' + k, mandatos(k), [['P', 10 + k], ['Q', 5]].concat(propria(k) ? [['L' + k, 3]] : [])
        .concat(propria(k) && dupla ? [['L' + k, 2]] : [])]));
    const todas = () => true;
    // 300 councils as tests/web/gerador-local.cjs writes them (a long table), read here.
    const porNome = new Map();
    for (const [c, m, l, v] of require('./gerador-local.cjs').geraLocal({circulos: 300, listas: 1200, nomes: 700})
      .texto.trim().split('\n').slice(1).map((x) => x.split(';'))) {
      if (!porNome.has(c))
        porNome.set(c, [c, Number(m), []]);
      porNome.get(c)[2].push([l, Number(v)]);
    }
    const casos = [
      ['22 constituencies, each with its own list', eleicaoCom(22, todas), 'parlamento'],
      ['99 constituencies, each with its own list', eleicaoCom(99, todas), 'parlamento'],
      ['100 constituencies, each with its own list', eleicaoCom(100, todas), 'local'],
      ['100 constituencies, 20 with their own list', eleicaoCom(100, (k) => k < 20), 'local'],
      ['100 constituencies, 19 with their own list', eleicaoCom(100, (k) => k < 19), 'parlamento'],
      ['100 constituencies, none with its own list', eleicaoCom(100, () => false), 'parlamento'],
      ['100 single seats, each with its own list', eleicaoCom(100, todas, () => 1), 'parlamento'],
      ['100, 50 of them of 2 seats', eleicaoCom(100, todas, (k) => (k < 50 ? 2 : 1)), 'parlamento'],
      ['100, 51 of them of 2 seats', eleicaoCom(100, todas, (k) => (k < 51 ? 2 : 1)), 'local'],
      ['100, an own list twice in its constituency', eleicaoCom(100, todas, () => 7, true), 'local'],
      ['Portugal 2025', real, 'parlamento'],
      ['300 councils generated', eleicaoDe([...porNome.values()]), 'local'],
    ];
    for (const [nome, e, tipo] of casos)
      assert.equal(apuraEleicao(e, calcula).tipo.tipo, tipo, nome);
    assert.deepEqual(apuraEleicao(eleicaoCom(100, (k) => k < 20), calcula).tipo,
      {tipo: 'local', circulos: 100, proprios: 20, variosMandatos: 100});
    assert.equal(eleicao.fraseDoTipo({tipo: 'local', circulos: 300, proprios: 212}),
      'Órgãos locais, pelos dados: 300 círculos, 212 com listas só suas.');
    assert.equal(eleicao.fraseDoTipo({tipo: 'parlamento', circulos: 22, proprios: 3}), 'Parlamento, pelos dados: 22 círculos.');
  });

  fim('the election\'s calculation: as expected');
}).catch((e) => { console.error(e); process.exit(1); });
