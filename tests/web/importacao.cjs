// A pasted table or an opened file made an election (web/eleicao/importacao.js), under Node:
// node importacao.cjs MODULE.js, MODULE.js being the page's program (build-web/mandatos.js),
// whose reads check each count as the page asks them (web/comum/nucleo.js).
//
// - Both shapes, the three separators, quotes, a byte order mark, CR LF, grouped digits and
//   their question, case by case; each error named with its line, column and text.
// - The message that names the errors.
// - The election of 2025 (tests/web/eleicoes, its README says whence) read whole from its
//   three files: the wide and the long file give the same election, and the published
//   seats, from the long file's column or from the second wide table, are the same.
'use strict';
const assert = require('assert/strict');
const fs = require('fs');
const path = require('path');

const web = path.join(__dirname, '..', '..', 'web');
const criaCp850 = require(path.join(web, 'comum/cp850.js'));
const {tabelaCp850} = require(path.join(web, 'monta.cjs'));
const {criaNucleo} = require(path.join(web, 'comum/nucleo.js'));
const {planeiaImportacao, lePublicados, juntaPublicados, mensagemErros} = require(path.join(web, 'eleicao/importacao.js'));

const [modulo] = process.argv.slice(2).map((f) => path.resolve(f));
const cp850 = criaCp850(tabelaCp850(path.join(__dirname, '..', '..', 'lancador', 'cp850.cpp')));
const dados = path.join(__dirname, 'eleicoes');

const {caso, fim} = require('./casos.cjs').casos();

// An election written short: [name, seats, [[list, votes, published]...]] per círculo.
const curta = (eleicao) => eleicao.circulos.map((c) => [c.nome, c.mandatos,
  c.listas.map((l) => (l.publicados === null ? [l.nome, l.votos] : [l.nome, l.votos, l.publicados]))]);
const nomeados = (erros) => erros.map((e) => [e.linha, e.coluna, e.texto]);

require(modulo)({noInitialRun: true, print: () => {}, printErr: () => {}}).then((instancia) => {
  const nucleo = criaNucleo(instancia, cp850);

  // Each case: the text, the question's first value (or null), and per answer (sim: one
  // number; nao: the other reading) the election and the errors named [line, column, text].
  caso('tables of both shapes', () => {
    const casos = [
      {nome: 'wide, ";", CR LF, byte order mark, an empty cell, a trailing separator',
        texto: '\uFEFFCírculo;Mandatos;A;B;C;\r\nNorte;3;100;80;;\r\nSul;2;0;50;7;\r\n',
        sim: {circulos: [['Norte', 3, [['A', 100], ['B', 80]]], ['Sul', 2, [['A', 0], ['B', 50], ['C', 7]]]],
          contagem: {circulos: 2, listas: 5, votos: 237}}},
      {nome: 'wide, tabs, seats not in the second column, spaces around cells',
        texto: 'nome\tPartido X\tseats\tY\n Norte \t 10 \t4\t 20\n',
        sim: {circulos: [['Norte', 4, [['Partido X', 10], ['Y', 20]]]]}},
      {nome: 'wide, ",", quoted fields with the separator, a quote and a line end',
        texto: 'circulo,mandatos,"PCP-PEV, CDU","Lista ""Nova""\nde todos",Z\n"Beja, Sul",3,10,20,30\nÉvora,3,"1e3",5,\nFaro,1,1,1,x\n',
        sim: {circulos: [['Beja, Sul', 3, [['PCP-PEV, CDU', 10], ['Lista "Nova"\nde todos', 20], ['Z', 30]]],
          ['Évora', 3, [['PCP-PEV, CDU', 1000], ['Lista "Nova"\nde todos', 5]]],
          ['Faro', 1, [['PCP-PEV, CDU', 1], ['Lista "Nova"\nde todos', 1]]]], erros: [[5, 'Z', 'x']]}},
      {nome: 'a header with ";" is read by ";" although a name holds a ","',
        texto: 'Círculo;Mandatos;CDU, PCP;PS\nBeja;3;10;20\n',
        sim: {circulos: [['Beja', 3, [['CDU, PCP', 10], ['PS', 20]]]]}},
      {nome: 'long, ",", English names, published seats, CR LF',
        texto: 'Constituency,Seats,Party,Votes,Published_Seats\r\nNorth,2,A,100,1\r\nNorth,2,B,90,1\r\nSouth,1,A,5,\r\n',
        sim: {circulos: [['North', 2, [['A', 100, 1], ['B', 90, 1]]], ['South', 1, [['A', 5]]]], publicados: true}},
      {nome: 'long, tabs, Portuguese names, círculos interleaved, extra columns, empty lines',
        texto: 'Distrito\tLista\tVotos\tMandatos\tNota\n\nBeja\tA\t10\t3\tx\nFaro\tA\t7\t9\t\nBeja\tB\t0\t3\t\n',
        sim: {circulos: [['Beja', 3, [['A', 10], ['B', 0]]], ['Faro', 9, [['A', 7]]]], publicados: false,
          contagem: {circulos: 2, listas: 3, votos: 17}}},
      {nome: 'digits grouped by spaces, asked once',
        texto: 'circulo;mandatos;A;B\nNorte;5;123 456;98 765\nSul;1;12;1 000\n', pergunta: '123 456',
        sim: {circulos: [['Norte', 5, [['A', 123456], ['B', 98765]]], ['Sul', 1, [['A', 12], ['B', 1000]]]]},
        nao: {erros: [[2, 'A', '123 456'], [2, 'B', '98 765'], [3, 'B', '1 000']]}},
      {nome: 'digits grouped by dots and no-break spaces',
        texto: 'circulo,mandatos,lista,votos\nX,2,A,"1.234.567"\nX,2,B,12\u00A0345\n', pergunta: '1.234.567',
        sim: {circulos: [['X', 2, [['A', 1234567], ['B', 12345]]]]},
        nao: {erros: [[2, 'votos', '1.234.567'], [3, 'votos', '12\u00A0345']]}},
      {nome: 'cells of a wide table that are no counts, círculos twice, a list twice, a cell past the header',
        texto: 'Círculo;Mandatos;PS;;CH;PS\nA;3;12a;;1;2\nB;;2.5;;-3;\nA;5;1;;1;\n;2;1;;;\nC;4294967296;1;;1;;9\nD;5.5;1 000 0;;;\n',
        sim: {erros: [[1, 6, 'PS'], [2, 'PS', '12a'], [3, 'Mandatos', ''], [3, 'PS', '2.5'], [3, 'CH', '-3'],
          [4, 'Círculo', 'A'], [5, 'Círculo', ''], [6, 'Mandatos', '4294967296'], [6, 7, '9'], [7, 'Mandatos', '5.5'],
          [7, 'PS', '1 000 0']]}},
      {nome: 'a wide table with no column of seats, or no header',
        texto: 'Aveiro;16;163617;90010\nBeja;3;1;2\n', sim: {erros: [[1, 2, '16']]}},
      {nome: 'a long table: a list twice, seats that differ, published seats that are no count',
        texto: 'circulo;mandatos;partido;votos;mandatos_publicados\nA;3;X;10;1\nA;4;Y;5;x\nA;3;X;7;0\nB;2;;4;\n',
        sim: {erros: [[3, 'mandatos', '4'], [3, 'mandatos_publicados', 'x'], [4, 'partido', 'X'], [5, 'partido', '']]}},
      {nome: 'a long table with no column of seats',
        texto: 'circulo,lista,votos\nA,X,1\n', sim: {erros: [[1, 4, '']]}},
      {nome: 'an unterminated quote', texto: 'circulo;mandatos;A\nX;2;"10\nY;3;4\n',
        sim: {erros: [[2, 'A', '10\nY;3;4']]}},
      {nome: 'no separator', texto: 'só uma coluna\n10\n', sim: {erros: [[1, 1, 'só uma coluna']]}},
      {nome: 'nothing', texto: '\r\n\r\n', sim: {erros: [[1, 1, '']]}},
    ];
    for (const c of casos) {
      const plano = planeiaImportacao(c.texto, nucleo);
      assert.equal(plano.pergunta ? plano.pergunta.texto.includes('como ' + c.pergunta.replace(/\u00A0/g, ' ')) : null,
        c.pergunta ? true : null, c.nome);
      for (const [resposta, esperado] of [[true, c.sim], [false, c.nao]]) {
        if (!esperado)
          continue;
        const r = plano.resolve(resposta);
        assert.deepEqual(nomeados(r.erros), esperado.erros || [], c.nome);
        for (const e of r.erros)
          assert.match(e.motivo, /^[a-záéíóúâêôãõç«]/, c.nome);
        if (esperado.circulos)
          assert.deepEqual(curta(r.eleicao), esperado.circulos, c.nome);
        if (esperado.publicados !== undefined)
          assert.equal(r.eleicao.publicados, esperado.publicados, c.nome);
        if (esperado.contagem)
          assert.deepEqual(r.contagem, esperado.contagem, c.nome);
      }
    }
  });

  // The reasons given, one for each kind of fault.
  caso('what each error says', () => {
    const motivo = (texto, linha, coluna) => {
      const e = planeiaImportacao(texto, nucleo).resolve(true).erros.find((x) => x.linha === linha && x.coluna === coluna);
      assert.ok(e, `${JSON.stringify(texto)} ${linha} ${coluna}`);
      return e.motivo;
    };
    const largo = 'c;mandatos;A;B\n';
    assert.equal(motivo(largo + 'X;2;12a;1\n', 2, 'A'), 'não é um número de votos');
    assert.equal(motivo(largo + 'X;2;2.5;1\n', 2, 'A'), 'não é um número inteiro de votos, de 0 para cima');
    assert.equal(motivo(largo + 'X;2;-1;1\n', 2, 'A'), 'não é um número inteiro de votos, de 0 para cima');
    assert.equal(motivo(largo + 'X;;1;1\n', 2, 'mandatos'), 'faltam os mandatos');
    assert.equal(motivo(largo + 'X;-1;1;1\n', 2, 'mandatos'), 'não é um número de mandatos (um inteiro de 0 a 4294967295)');
    assert.equal(motivo(largo + 'X;2;1;1\nX;2;1;1\n', 3, 'c'), 'o círculo já foi dado na linha 2');
    assert.equal(motivo('c;mandatos;A;A\nX;2;1;1\n', 1, 4), 'a lista já tem a coluna 3');
    assert.equal(motivo('circulo;mandatos;lista;votos\nX;2;A;1\nX;2;A;1\n', 3, 'lista'), 'a lista já está neste círculo na linha 2');
    assert.equal(motivo('circulo;mandatos;lista;votos\nX;2;A;1\nX;3;B;1\n', 3, 'mandatos'), 'o círculo tem 2 mandatos na linha 2');
  });

  // More lists than the program takes, in each shape; the limit itself is taken.
  caso('a círculo of more than 1000 lists', () => {
    const nomes = (n) => Array.from({length: n}, (_, k) => 'L' + k);
    for (const n of [1000, 1001]) {
      const largo = 'c;mandatos;' + nomes(n).join(';') + '\nX;5;' + Array(n).fill('1').join(';') + '\n';
      const longo = 'circulo;mandatos;lista;votos\n' + nomes(n).map((l) => 'X;5;' + l + ';1').join('\n') + '\n';
      const r = planeiaImportacao(largo, nucleo).resolve(true);
      assert.deepEqual(nomeados(r.erros), n > 1000 ? [[2, 'c', 'X']] : [], `wide ${n}`);
      assert.equal(r.contagem.listas, n);
      const s = planeiaImportacao(longo, nucleo).resolve(true);
      assert.deepEqual(nomeados(s.erros), n > 1000 ? [[1002, 'circulo', 'X']] : [], `long ${n}`);
      for (const e of n > 1000 ? [r.erros[0], s.erros[0]] : [])
        assert.match(e.motivo, /mais do que as 1000 que o programa toma$/);
    }
  });

  caso('the message names 20 errors and counts the rest', () => {
    const erros = planeiaImportacao('c;mandatos;PS\n' + Array.from({length: 25}, (_, k) => 'X' + k + ';2;12a').join('\n'), nucleo)
      .resolve(true).erros;
    assert.equal(erros.length, 25);
    const m = mensagemErros(erros);
    assert.ok(m.startsWith('Nada foi calculado: a tabela tem 25 erros: linha 2, coluna «PS»: «12a»: não é um número de votos; ' +
      'linha 3, coluna «PS»'), m);
    assert.equal((m.match(/linha \d+/g) || []).length, 20);
    assert.ok(m.endsWith('linha 21, coluna «PS»: «12a»: não é um número de votos; e mais 5. Corrija-a e abra-a de novo.'), m);
    assert.equal(mensagemErros([{linha: 1, coluna: 3, texto: '', motivo: 'uma coluna de votos sem o nome da lista'}]),
      'Nada foi calculado: a tabela tem um erro: linha 1, coluna 3: «»: uma coluna de votos sem o nome da lista. ' +
      'Corrija-a e abra-a de novo.');
  });

  // A second table of published seats beside the votes: its círculos and lists matched by
  // name; a círculo or a seat it names that the votes do not have is an error.
  caso('published seats from a second table', () => {
    const votos = planeiaImportacao('c;mandatos;A;B\nNorte;3;100;80\nSul;2;10;\n', nucleo).resolve(true).eleicao;
    const lidos = lePublicados('Círculo;A;B;C\r\nNorte;2;1;\r\nSul;2;;0\r\n', nucleo);
    assert.deepEqual(lidos.erros, []);
    assert.deepEqual([...lidos.publicados].map(([c, m]) => [c, [...m]]), [['Norte', [['A', 2], ['B', 1]]], ['Sul', [['A', 2], ['C', 0]]]]);
    const r = juntaPublicados(votos, lidos);
    assert.deepEqual(r.erros, []);
    assert.deepEqual(curta(r.eleicao), [['Norte', 3, [['A', 100, 2], ['B', 80, 1]]], ['Sul', 2, [['A', 10, 2]]]]);
    assert.equal(r.eleicao.publicados, true);
    assert.equal(votos.publicados, false);
    assert.equal(votos.circulos[0].listas[0].publicados, null);
    const maus = lePublicados('Círculo;mandatos;A;A;B\nNorte;3;x;1;1\nNorte;3;1;1;1\nLeste;3;1;;\nSul;2;;;1\n', nucleo);
    assert.deepEqual(nomeados(maus.erros), [[1, 4, 'A'], [2, 'A', 'x'], [3, 'Círculo', 'Norte']]);
    assert.deepEqual(nomeados(juntaPublicados(votos, maus).erros), [[4, 1, 'Leste'], [5, 'B', '1']]);
  });

  // The election of 2025 read whole from its three files.
  caso('the election of 2025, from its three files', () => {
    const le = (f) => fs.readFileSync(path.join(dados, f), 'utf8');
    const largo = planeiaImportacao(le('legislativas-2025-votos.csv'), nucleo);
    const longo = planeiaImportacao(le('legislativas-2025-longo.csv'), nucleo);
    assert.equal(largo.pergunta, null);
    assert.equal(longo.pergunta, null);
    const a = largo.resolve(true);
    const b = longo.resolve(true);
    assert.deepEqual(a.erros, []);
    assert.deepEqual(b.erros, []);
    const linhasLongas = le('legislativas-2025-longo.csv').split('\n').filter((l) => l !== '').length - 1;
    const celulas = le('legislativas-2025-votos.csv').split('\r\n').slice(1).filter((l) => l !== '')
      .reduce((n, l) => n + l.split(';').slice(2).filter((c) => c !== '').length, 0);
    const votos = le('legislativas-2025-longo.csv').split('\n').slice(1).filter((l) => l !== '')
      .reduce((n, l) => n + Number(l.split(',')[3]), 0);
    assert.equal(celulas, linhasLongas);
    for (const r of [a, b]) {
      assert.deepEqual(r.contagem, {circulos: 22, listas: linhasLongas, votos});
      assert.equal(r.eleicao.circulos.reduce((n, c) => n + c.mandatos, 0), 230);
      assert.deepEqual(r.eleicao.circulos.slice(0, 2).map((c) => [c.nome, c.mandatos]), [['Aveiro', 16], ['Beja', 3]]);
    }
    assert.equal(a.eleicao.publicados, false);
    assert.equal(b.eleicao.publicados, true);
    const lidos = lePublicados(le('legislativas-2025-mandatos-publicados.csv'), nucleo);
    assert.deepEqual(lidos.erros, []);
    const junto = juntaPublicados(a.eleicao, lidos);
    assert.deepEqual(junto.erros, []);
    // The same election from either file, with the same published seats.
    const porNome = (e) => curta(e).map(([c, m, l]) => [c, m, l.sort((x, y) => (x[0] < y[0] ? -1 : 1))]);
    assert.deepEqual(porNome(junto.eleicao), porNome(b.eleicao));
    const totais = new Map();
    for (const c of b.eleicao.circulos) {
      assert.equal(c.listas.reduce((n, l) => n + l.publicados, 0), c.mandatos, c.nome);
      for (const l of c.listas)
        if (l.publicados > 0)
          totais.set(l.nome, (totais.get(l.nome) || 0) + l.publicados);
    }
    assert.deepEqual(Object.fromEntries(totais), {'PPD/PSD.CDS-PP': 88, 'PPD/PSD.CDS-PP.PPM': 3, CH: 60, PS: 58, IL: 9, L: 6,
      'PCP-PEV': 3, 'B.E.': 1, PAN: 1, JPP: 1});
  });

  fim('the tables read as elections: as expected');
});
