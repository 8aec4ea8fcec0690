// The election's tables and its link and file, under Node: node quadros-eleicao.cjs
// MODULE.js (the page's program, build-web/mandatos.js), with NODE_PATH on the page's npm
// packages (make test-web sets it).
//
// - The three tables of Portugal's 2025 election (tests/web/eleicoes) as the view draws them
//   and as their CSV: the national totals, the seats by constituency with their totals, the
//   seats that hang on a few votes in order, each CSV read back by Papa Parse.
// - The link's fragment and the file give back the election's state, any state (fast-check),
//   and a damaged fragment or file gives none.
'use strict';
const assert = require('assert/strict');
const fs = require('fs');
const path = require('path');
const fc = require('fast-check');
const Papa = require('papaparse/papaparse.min.js');
require('./compressao.cjs');

const web = path.join(__dirname, '..', '..', 'web');
const criaCp850 = require(path.join(web, 'comum/cp850.js'));
const {tabelaCp850} = require(path.join(web, 'monta.cjs'));
const {criaNucleo} = require(path.join(web, 'comum/nucleo.js'));
const {planeiaImportacao} = require(path.join(web, 'eleicao/importacao.js'));
const {apuraEleicao} = require(path.join(web, 'eleicao/apuramento.js'));
const quadros = require(path.join(web, 'eleicao/quadros.js'));
const tabela = require(path.join(web, 'comum/tabela.js'));
const ligacao = require(path.join(web, 'eleicao/ligacao.js'));
const {maxFragmentoEleicao} = require(path.join(web, 'comum/ligacao.js'));
const {numero} = require(path.join(web, 'comum/numeros.js'));

const [modulo] = process.argv.slice(2).map((f) => path.resolve(f));
const cp850 = criaCp850(tabelaCp850(path.join(__dirname, '..', '..', 'lancador', 'cp850.cpp')));
const execucoes = Number(process.env.FC_EXECUCOES) || 100;

const {caso, fim} = require('./casos.cjs').casos();

const pt = (t) => t.replace(/_/g, '\u00A0');

require(modulo)({noInitialRun: true, print: () => {}, printErr: () => {}}).then(async (instancia) => {
  const nucleo = criaNucleo(instancia, cp850);
  const texto = fs.readFileSync(path.join(__dirname, 'eleicoes', 'legislativas-2025-longo.csv'), 'utf8');
  const lido = planeiaImportacao(texto, nucleo).resolve(true);
  assert.deepEqual(lido.erros, []);
  const grupos = [{nome: 'AD', listas: ['PPD/PSD.CDS-PP', 'PPD/PSD.CDS-PP.PPM']}];
  const r = apuraEleicao(lido.eleicao, instancia.calcula, {grupos});

  await caso('what was read', () => {
    assert.equal(quadros.frasesDaLeitura(lido.contagem), pt('Lidos 22 círculos, 330 listas e 6_057_972 votos.'));
    assert.equal(quadros.frasesDaLeitura({circulos: 1, listas: 1, votos: 1}), 'Lidos 1 círculo, 1 lista e 1 voto.');
  });

  await caso('the national result', () => {
    const t = quadros.nacional(r);
    assert.equal(t.titulo, 'Resultado nacional');
    assert.deepEqual(t.cabecalhos, ['Partido', 'Votos', '% dos votos', 'Mandatos', '% dos mandatos']);
    assert.deepEqual(t.linhas.slice(0, 3), [
      ['AD (PPD/PSD.CDS-PP, PPD/PSD.CDS-PP.PPM)', pt('2_008_437'), pt('33,15_%'), '91', pt('39,57_%')],
      ['CH', pt('1_437_881'), pt('23,74_%'), '60', pt('26,09_%')],
      ['PS', pt('1_442_194'), pt('23,81_%'), '58', pt('25,22_%')]]);
    assert.deepEqual(t.total, ['Total', pt('6_057_972'), '', '230', pt('100,00_%')]);
    const lidas = Papa.parse(quadros.csv(t), {skipEmptyLines: true}).data;
    assert.deepEqual(lidas[0], ['Partido', 'Listas', 'Votos', '% dos votos', 'Mandatos', '% dos mandatos',
      'Em disputa', 'Abaixo do limiar']);
    assert.deepEqual(lidas[1], ['AD', 'PPD/PSD.CDS-PP; PPD/PSD.CDS-PP.PPM', '2008437', '33.15', '91', '39.57', '0', '']);
    assert.equal(lidas.length, 1 + r.nacional.partidos.length);
  });

  await caso('the seats by constituency', () => {
    const t = quadros.porCirculo(r);
    assert.deepEqual(t.cabecalhos, ['Círculo', 'Mandatos por partido', 'Total']);
    assert.deepEqual(t.linhas[0], ['Aveiro', 'AD 7 · CH 4 · PS 4 · IL 1', '16']);
    assert.deepEqual(t.total, ['Total', 'AD 91 · CH 60 · PS 58 · IL 9 · L 6 · PCP-PEV 3 · B.E. 1 · PAN 1 · JPP 1', '230']);
    assert.equal(t.linhas.length, 22);
    // Each constituency's cell adds up to its total, and the cells to the nation's.
    const somas = new Map();
    for (const linha of t.linhas) {
      const pares = linha[1].split(' · ').map((p) => [p.slice(0, p.lastIndexOf(' ')), Number(p.slice(p.lastIndexOf(' ') + 1))]);
      assert.equal(pares.reduce((s, [, m]) => s + m, 0), Number(linha[2]), linha[0]);
      pares.forEach(([n, m]) => somas.set(n, (somas.get(n) || 0) + m));
    }
    assert.deepEqual(Object.fromEntries(somas), Object.fromEntries(r.nacional.partidos.filter((p) => p.mandatos > 0)
      .map((p) => [p.nome, p.mandatos])));
    // The long CSV: a row per constituency and list, its seats adding up to the wide one's.
    const longas = Papa.parse(quadros.csv(t), {skipEmptyLines: true}).data;
    assert.deepEqual(longas[0], ['Círculo', 'Lista', 'Partido', 'Votos', 'Mandatos', 'Em disputa']);
    assert.deepEqual(longas[1], ['Aveiro', 'PPD/PSD.CDS-PP', 'AD', '163617', '7', '']);
    assert.equal(longas.length, 1 + 330);
    const largas = Papa.parse(tabela.csv(quadros.porCirculoLargo(r)), {skipEmptyLines: true}).data;
    assert.deepEqual(largas[0], ['Círculo', 'AD', 'CH', 'PS', 'IL', 'L', 'PCP-PEV', 'B.E.', 'PAN', 'JPP', 'Em disputa', 'Total']);
    assert.deepEqual(largas[1], ['Aveiro', '7', '4', '4', '1', '0', '0', '0', '0', '0', '0', '16']);
    assert.equal(largas.length, 1 + 22);
    for (const linha of largas.slice(1)) {
      assert.equal(linha.slice(1, -2).reduce((s, x) => s + Number(x), 0), Number(linha[linha.length - 1]), linha[0]);
      largas[0].slice(1, -2).forEach((n, k) => assert.equal(longas.filter((l) => l[0] === linha[0] && l[2] === n)
        .reduce((s, l) => s + Number(l[4]), 0), Number(linha[k + 1]), `${linha[0]}, ${n}`));
    }
  });

  await caso('the seats that hang on a few votes', () => {
    const t = quadros.disputados(r);
    assert.equal(t.titulo, 'Mandatos mais disputados');
    assert.equal(t.total, null);
    assert.equal(t.linhas.length, 22);
    const menores = r.disputados.map((d) => d.votos);
    assert.deepEqual(menores, menores.slice().sort((a, b) => a - b));
    // Each row's figures are the core's for that constituency: the last seat's holder, and
    // the list with the fewest votes for one more seat of all those counted.
    for (const [k, d] of r.disputados.entries()) {
      const c = r.circulos[d.circulo];
      const contam = c.listas.filter((l) => l.deFora === null && l.votos_para_mais_um_mandato > 0);
      const perto = contam.reduce((a, l) => (l.votos_para_mais_um_mandato < a.votos_para_mais_um_mandato ? l : a));
      assert.equal(t.linhas[k][0], c.nome);
      assert.equal(t.linhas[k][1], c.listas[c.ultimo].nome);
      assert.equal(t.linhas[k][2], numero(c.listas[c.ultimo].votos_que_pode_perder));
      assert.equal(t.linhas[k][4], perto.nome);
      assert.equal(t.linhas[k][6], numero(perto.votos_para_mais_um_mandato));
      assert.equal(t.linhas[k][7], c.listas[c.ultimo].nome);
    }
  });

  await caso('a tie in dispute shows as such', () => {
    const empate = apuraEleicao({publicados: false, circulos: [{nome: 'X', mandatos: 3, listas: [
      {nome: 'A', votos: 300, publicados: null}, {nome: 'B', votos: 120, publicados: null},
      {nome: 'C', votos: 300, publicados: null}]}]}, instancia.calcula, {});
    const n = quadros.nacional(empate);
    assert.deepEqual(n.cabecalhos.slice(-1), ['Em disputa']);
    assert.deepEqual(n.total, ['Total', '720', '', '2', pt('66,67_%'), '1']);
    assert.deepEqual(quadros.disputados(empate).linhas[0].slice(0, 2), ['X', 'em disputa (1)']);
    const pc = quadros.porCirculo(empate);
    assert.deepEqual(pc.linhas, [['X', 'A 1 · C 1', '1', '3']]);
    assert.deepEqual(pc.total, ['Total', 'A 1 · C 1', '1', '3']);
    assert.equal(quadros.csv(pc), 'Círculo,Lista,Partido,Votos,Mandatos,Em disputa\r\nX,A,A,300,1,sim\r\nX,B,B,120,0,\r\n' +
      'X,C,C,300,1,sim\r\n');
  });

  const estado = fc.record({
    votos: fc.string({unit: 'grapheme', maxLength: 200}),
    publicados: fc.string({maxLength: 50}),
    juntar: fc.constantFrom(null, true, false),
    limiar: fc.record({tipo: fc.constantFrom('', 'circulo', 'eleicao'), percentagem: fc.string({maxLength: 5})}),
    grupos: fc.array(fc.record({nome: fc.string({maxLength: 10}), listas: fc.array(fc.string({maxLength: 10}), {maxLength: 4})}),
      {maxLength: 3}),
  });

  await caso('the link and the file give the election back', async () => {
    await fc.assert(fc.asyncProperty(estado, async (gerado) => {
      const e = JSON.parse(JSON.stringify(gerado)); // plain objects, as the view's
      const f = await ligacao.fragmento(e);
      assert.match(f.fragmento, /^eleicao=[A-Za-z0-9_-]+$/);
      assert.deepEqual(await ligacao.deFragmento(f.fragmento), {estado: e});
      assert.deepEqual(ligacao.deFicheiro(ligacao.ficheiro(e)), e);
      assert.deepEqual(ligacao.deFicheiro('\uFEFF' + ligacao.ficheiro(e)), e);
    }), {numRuns: execucoes});
    // The picture's state goes with it, its parties by name; a file made before it had one
    // opens as before, and one of another page's making is let go.
    const base = {votos: 'a', publicados: '', juntar: null, limiar: {tipo: '', percentagem: ''}, grupos: []};
    const figura = {ordem: 'manual', coligacao: ['PS', 'L'], manual: ['L', 'PS'], cores: {'PPD/PSD.CDS-PP': '#ff00aa'},
      titulo: 'Parlamento de 2025', qualificadas: ['2/3']};
    assert.deepEqual(await ligacao.deFragmento((await ligacao.fragmento({...base, figura})).fragmento), {estado: {...base, figura}});
    assert.deepEqual(ligacao.deFicheiro(ligacao.ficheiro({...base, figura})), {...base, figura});
    assert.deepEqual(ligacao.deFicheiro(ligacao.ficheiro({...base, figura: {ordem: 'lugares', coligacao: [], cores: {}}})), base);
    assert.deepEqual(ligacao.deFicheiro(ligacao.ficheiro({...base, figura: 'x'})), base);
    const real = {votos: texto, publicados: '', juntar: null, limiar: {tipo: '', percentagem: ''}, grupos};
    const f = await ligacao.fragmento(real);
    assert.ok(f.fragmento.length < texto.length / 2, 'the 2025 election compressed: ' + f.fragmento.length);
  });

  await caso('a damaged link or file gives nothing', async () => {
    const bom = (await ligacao.fragmento({votos: 'a', publicados: '', juntar: null,
      limiar: {tipo: '', percentagem: ''}, grupos: []})).fragmento;
    for (const mau of ['', 'calculo=abc', 'eleicao=', 'eleicao=%%%', bom.slice(0, -4), 'eleicao=' + 'A'.repeat(40000)])
      assert.ok((await ligacao.deFragmento(mau)).erro, mau.slice(0, 30));
    for (const mau of ['', '{}', '[]', 'a;b\n1;2', JSON.stringify({formato: 'mandatos-eleicao', versao: 2}),
      ligacao.ficheiro({votos: 1, publicados: '', juntar: null, limiar: {tipo: '', percentagem: ''}, grupos: []}),
      ligacao.ficheiro({votos: '', publicados: '', juntar: null, limiar: {tipo: 'x', percentagem: ''}, grupos: []})])
      assert.equal(ligacao.deFicheiro(mau), null, mau.slice(0, 30));
    // Too long for an address: the view offers the file instead.
    const grande = {votos: Array.from({length: 20000}, (_, i) => 'C' + i + ';' + (i * 7919 % 100003)).join('\n'),
      publicados: '', juntar: null, limiar: {tipo: '', percentagem: ''}, grupos: []};
    assert.ok((await ligacao.fragmento(grande)).longa > maxFragmentoEleicao);
  });

  // The choice of the columns goes in the link and the file, and comes back; one that is no
  // choice is a damaged link or file. A state without it (made before it was kept) opens
  // without it.
  await caso('the columns chosen, in the link and the file', async () => {
    const base = {votos: 'Wahlkreis;Sitze;Partei;Stimmen\nN;2;A;1\n', publicados: '', juntar: null,
      limiar: {tipo: '', percentagem: ''}, grupos: []};
    const comColunas = {...base, colunas: {forma: 'longa', circulo: 0, mandatos: 1, lista: 2, votos: 3, publicados: null}};
    assert.deepEqual(await ligacao.deFragmento((await ligacao.fragmento(comColunas)).fragmento), {estado: comColunas});
    assert.deepEqual(ligacao.deFicheiro(ligacao.ficheiro(comColunas)), comColunas);
    assert.deepEqual(ligacao.deFicheiro(ligacao.ficheiro({...base, colunas: null})), base);
    for (const colunas of [[0, 1], 'longa', {circulo: 0}, {forma: 'larga', circulo: '0', mandatos: 1},
      {forma: 'larga', circulo: 0.5, mandatos: 1}])
      assert.equal(ligacao.deFicheiro(ligacao.ficheiro({...base, colunas})), null, JSON.stringify(colunas));
  });

  // Local councils worked by hand (tests/web/eleicao.cjs has their figures): the
  // constituencies won by party, with the tie named, their foot and CSV; the winner of each
  // in "Mandatos por círculo", after the constituency's name.
  await caso('the constituencies won, as a table and as CSV', () => {
    const e = {publicados: false, circulos: [['Um', 5, [['A', 100], ['B', 80], ['C', 30]]], ['Dois', 4, [['A', 100], ['B', 100]]],
      ['Três', 4, [['A', 200], ['B', 100], ['C', 90]]], ['Quatro', 5, [['X', 60], ['Xa', 50], ['B', 100]]],
      ['Cinco', 3, [['Xa', 500], ['B', 10]]], ['Seis', 2, [['Z', 0]]]].map(([nome, mandatos, listas]) =>
      ({nome, mandatos, listas: listas.map(([n, votos]) => ({nome: n, votos, publicados: null}))}))};
    const local = apuraEleicao(e, instancia.calcula, {grupos: [{nome: 'G', listas: ['X', 'Xa']}]});
    const t = quadros.ganhos(local);
    assert.equal(t.titulo, 'Círculos ganhos');
    assert.deepEqual(t.cabecalhos, ['Partido', 'Mais votado', 'Com maioria absoluta', 'Empatado em primeiro']);
    assert.deepEqual(t.linhas, [['A', '2', '1', '1 (Dois)'], ['G', '2', '1', ''], ['B', '0', '1', '1 (Dois)']]);
    assert.deepEqual(t.total, ['Total', '4', '3', '1']);
    assert.deepEqual(Papa.parse(quadros.csv(t), {skipEmptyLines: true}).data, [
      ['Partido', 'Mais votado', 'Com maioria absoluta', 'Empatado em primeiro', 'Círculos empatados'],
      ['A', '2', '1', '1', 'Dois'], ['G', '2', '1', '0', ''], ['B', '0', '1', '1', 'Dois']]);
    const pc = quadros.porCirculo(local, 'local');
    assert.deepEqual(pc.cabecalhos.slice(0, 2), ['Círculo', 'Mais votado']);
    assert.deepEqual(pc.linhas.map((l) => l[1]), ['A', 'empate: A e B', 'A', 'G', 'G', '']);
    // In the CSV of a column per party (the table's own CSV has a row per list).
    assert.deepEqual(Papa.parse(tabela.csv(quadros.porCirculoLargo(local, 'local')), {skipEmptyLines: true}).data
      .map((l) => l[1]), ['Mais votado', 'A', 'A; B', 'A', 'G', 'G', '']);
    // A parliament's tables are as they were; local councils' lead with the councils won.
    assert.deepEqual(quadros.tabelas(local).map((x) => x.titulo), ['Resultado nacional', 'Mandatos por círculo',
      'Mandatos mais disputados']);
    assert.deepEqual(quadros.porCirculo(local).cabecalhos, quadros.porCirculo(local, 'parlamento').cabecalhos);
    assert.ok(!quadros.porCirculo(local).cabecalhos.includes('Mais votado'));
    assert.deepEqual(quadros.tabelas(local, 'local').map((x) => x.titulo), ['Círculos ganhos', 'Resultado nacional',
      'Mandatos por círculo', 'Mandatos mais disputados']);
    // Many ties named: the first 20 in the table, all in the CSV.
    const empates = apuraEleicao({publicados: false, circulos: Array.from({length: 23}, (_, k) => ({nome: 'C' + k, mandatos: 2,
      listas: [{nome: 'A', votos: 5, publicados: null}, {nome: 'B', votos: 5, publicados: null}]}))}, instancia.calcula);
    const te = quadros.ganhos(empates);
    assert.equal(te.linhas[0][3], '23 (' + Array.from({length: 20}, (_, k) => 'C' + k).join(', ') + ' e mais 3)');
    assert.equal(Papa.parse(quadros.csv(te), {skipEmptyLines: true}).data[1][4],
      Array.from({length: 23}, (_, k) => 'C' + k).join('; '));
  });

  // The kind of election the operator chose goes in the link and the file; one made before
  // it was kept opens without it (the figures' guess), and one that is no kind is damaged.
  await caso('the kind of election, in the link and the file', async () => {
    const base = {votos: 'a', publicados: '', juntar: null, limiar: {tipo: '', percentagem: ''}, grupos: []};
    for (const tipo of ['parlamento', 'local']) {
      assert.deepEqual(await ligacao.deFragmento((await ligacao.fragmento({...base, tipo})).fragmento), {estado: {...base, tipo}});
      assert.deepEqual(ligacao.deFicheiro(ligacao.ficheiro({...base, tipo})), {...base, tipo});
    }
    assert.deepEqual(ligacao.deFicheiro(ligacao.ficheiro(base)), base);
    for (const tipo of ['', 'camaras', 1, null])
      assert.equal(ligacao.deFicheiro(ligacao.ficheiro({...base, tipo})), null, String(tipo));
  });

  fim('the election\'s tables, CSV, link and file: as expected');
});
