// The page's checks by the program's own reads, under Node: node regras.cjs MODULE.js
// [NATIVE]. MODULE.js is the page's program (build-web/mandatos.js), asked as the page asks
// it (web/comum/nucleo.js); NATIVE, when given, the native program, run as the console.
//
// - What the reads make of texts at each prompt, and the checks of a calculation.
// - A pasted table: its lines, names and question, case by case (web/consola/colagem.js).
// - The link's round trip, and what a damaged one gives.
// - The form and the console agree (with NATIVE): random texts at a list prompt, through
//   the exported read and through the program itself; taken whole or not, the same answer.
// FC_EXECUCOES, when set, caps the runs of each property.
'use strict';
const assert = require('assert/strict');
const {spawnSync} = require('child_process');
const path = require('path');
const fc = require('fast-check');

const web = path.join(__dirname, '..', '..', 'web');
const criaCp850 = require(path.join(web, 'comum/cp850.js'));
const {tabelaCp850} = require(path.join(web, 'monta.cjs'));
const {criaNucleo} = require(path.join(web, 'comum/nucleo.js'));
const {criaCalculo, calculoDe} = require(path.join(web, 'consola/calculo.js'));
const ligacao = require(path.join(web, 'consola/ligacao.js'));
const colagem = require(path.join(web, 'consola/colagem.js'));

// The runs of each property: as written, or at most FC_EXECUCOES (make mutacao's runs).
const execucoes = (n) => Math.min(n, Number(process.env.FC_EXECUCOES) || n);

const [modulo, nativo] = process.argv.slice(2).map((f) => path.resolve(f));
const cp850 = criaCp850(tabelaCp850(path.join(__dirname, '..', '..', 'lancador', 'cp850.cpp')));

const {caso, fim} = require('./casos.cjs').casos();

require(modulo)({noInitialRun: true, print: () => {}, printErr: () => {}}).then((instancia) => {
  const nucleo = criaNucleo(instancia, cp850);
  const calculo = criaCalculo(nucleo);
  const votos = (t) => nucleo.le('votos', t);

  caso('limits and labels from the program', () => {
    assert.deepEqual(nucleo.limites, {max_listas: 1000, max_mandatos: 4294967295, mandatos_por_ordem: 50});
    assert.deepEqual([1, 2, 26, 27, 52, 702, 703, 1000, 1001].map(nucleo.rotuloDe),
      ['A', 'B', 'Z', 'AA', 'AZ', 'ZZ', 'AAA', 'ALL', 'ALM']);
    assert.equal(nucleo.rotuloDe(3), 'C'); // asked again, after larger ones
    assert.deepEqual([0, -1].map(nucleo.rotuloDe), ['', '']);
  });

  // Each text as the console reads it at a prompt: taken whole (its value), taken with a
  // warning, taken with more after it, or refused with the prompt's warning.
  caso('the reads at each prompt', () => {
    const linhas = [
      ['votos', '100', 'inteiro', 100], ['votos', ' -2.50 ', 'inteiro', -2.5], ['votos', '1e', 'inteiro', 1],
      ['votos', '1e+', 'inteiro', 1], ['votos', '1e-', 'inteiro', 1], ['votos', '.5', 'inteiro', 0.5],
      ['votos', '1E-3', 'inteiro', 0.001], ['votos', '0', 'inteiro', 0], ['votos', '-0.0e7', 'inteiro', -0],
      ['votos', '45.000', 'aviso', 45], ['votos', '1.234.567', 'aviso', 1.234], ['votos', '1,5', 'aviso', 1],
      ['votos', '1 000', 'mais', 1], ['votos', '12%', 'mais', 12],
      ['votos', '', 'recusa'], ['votos', 'abc', 'recusa'], ['votos', '1e-400', 'recusa'], ['votos', '1e400', 'recusa'],
      ['votos', '\u00EF\u00BB\u00BF5', 'recusa'],
      ['mandatos', '+05', 'inteiro', 5], ['mandatos', '4294967295', 'inteiro', 4294967295],
      ['mandatos', '4294967296', 'recusa'], ['mandatos', '-1', 'recusa'], ['mandatos', '5.0', 'aviso', 5],
      ['mandatos', '2.5', 'aviso', 2], ['mandatos', '1e3', 'mais', 1],
      ['resposta', '01', 'inteiro', 1], ['resposta', '-0', 'inteiro', 0], ['resposta', '2', 'recusa'],
    ];
    for (const [pedido, texto, como, valor] of linhas) {
      const v = nucleo.le(pedido, texto);
      const visto = v.inteiro ? 'inteiro' : !v.tomado ? 'recusa' : v.aviso !== '' ? 'aviso' : 'mais';
      assert.equal(visto, como, `${pedido} ${JSON.stringify(texto)}`);
      if (valor !== undefined)
        assert.equal(v.valor, valor, `${pedido} ${JSON.stringify(texto)}`);
    }
    assert.equal(nucleo.le('votos', 'x').recusa, 'Valor inválido: escreva o número de votos da lista, ou 0 para terminar.');
    assert.equal(nucleo.le('mandatos', 'x').recusa, 'Valor inválido: escreva um número inteiro de 0 a 4294967295.');
    assert.match(nucleo.le('votos', '45.000').aviso, /^Aviso: em 45.000, o ponto foi lido como separador decimal, não de milhares\./);
    assert.equal(nucleo.le('votos', '5', 1001).recusa, 'Já foram escritas 1000 listas: escreva 0 para terminar.');
    assert.equal(nucleo.le('votos', '0', 1001).inteiro, true);
  });

  // A character that code page 850 lacks reaches the read as "?", as a console's conversion
  // sends it, never as the low byte of its code (U+0135 would be "5", U+0130 "0", U+0120 a
  // space); one that it has, as its byte.
  caso('a text beyond code page 850 read as the console reads it', () => {
    const linhas = [['\u0135', 'recusa'], ['1\u0130', 'mais', 1], ['1\u0120', 'mais', 1], ['\u20AC5', 'recusa'],
      ['5\u00E9', 'mais', 5], ['\u00A05', 'recusa']];
    for (const [texto, como, valor] of linhas) {
      const v = votos(texto);
      assert.equal(v.inteiro ? 'inteiro' : v.tomado ? 'mais' : 'recusa', como, JSON.stringify(texto));
      if (valor !== undefined)
        assert.equal(v.valor, valor, JSON.stringify(texto));
    }
  });

  caso('checks of a calculation', () => {
    assert.equal(calculo.erroMandatos('7'), '');
    assert.equal(calculo.erroMandatos('5.0'), nucleo.le('mandatos', '5.0').aviso);
    assert.equal(calculo.erroVotos('0'), 'Uma lista não pode ter 0 votos: o 0 termina as listas.');
    assert.equal(calculo.erroVotos('5 7'), 'O programa lê aqui mais de um valor: escreva um só.');
    const e = calculo.erros({mandatos: '5', votos: Array(1001).fill('1')});
    assert.equal(e.votos.filter((x) => x !== '').length, 1);
    assert.equal(e.votos[1000], 'Já foram escritas 1000 listas: escreva 0 para terminar.');
    // A calculation is right when its seats and every list's votes are.
    const certos = [[{mandatos: '5', votos: ['100', '80']}, true], [{mandatos: '5', votos: []}, true],
      [{mandatos: '5', votos: ['100', 'x']}, false], [{mandatos: '5', votos: ['x', '100']}, false],
      [{mandatos: 'x', votos: ['100', '80']}, false]];
    for (const [c, certo] of certos)
      assert.equal(calculo.semErros(calculo.erros(c)), certo, JSON.stringify(c));
    assert.deepEqual(calculo.linhas({mandatos: ' +05', votos: ['1e6 ', '-2.50']}), ['+05', '1e6', '-2.50', '0']);
    assert.deepEqual(calculoDe({mandatos_a_eleger: 5, listas: [{votos: 100, nome: 'Norte'}, {votos: -2.5}]}),
      {mandatos: '5', votos: ['100', '-2.5'], nomes: ['Norte', '']});
  });

  // Each case: the paste, the place of the next list, the question (its first value) or
  // null, and per answer (true: one number) the lines, the names and the lines named.
  caso('pasted tables', () => {
    const casos = [
      {nome: 'tabs, header, CR LF, trailing empty line', texto: 'Partido\tVotos\r\nNorte\t100\r\nSul\t80\r\n\t30\r\n0\r\n',
        primeira: 1, pergunta: null, sim: {linhas: ['100', '80', '30', '0'], nomes: [[1, 'Norte'], [2, 'Sul']], ilegiveis: []}},
      {nome: 'semicolons, no header, from list C', texto: 'Norte;100\nSul;80', primeira: 3, pergunta: null,
        sim: {linhas: ['100', '80'], nomes: [[3, 'Norte'], [4, 'Sul']], ilegiveis: []}},
      {nome: 'names with spaces and accents', texto: 'Partido Socialista\t1234\nAção Única\t56\n', primeira: 1, pergunta: null,
        sim: {linhas: ['1234', '56'], nomes: [[1, 'Partido Socialista'], [2, 'Ação Única']], ilegiveis: []}},
      {nome: 'spaces', texto: 'PSOE\t123 456\nPP\t98 765\nIU\t45 678\n0\n', primeira: 1, pergunta: '123 456',
        sim: {linhas: ['123456', '98765', '45678', '0'], nomes: [[1, 'PSOE'], [2, 'PP'], [3, 'IU']], ilegiveis: []},
        nao: {linhas: ['0'], nomes: [], ilegiveis: [1, 2, 3]}},
      {nome: 'no-break spaces from a web page', texto: 'A\u00A0\t\u00A01\u00A0234\u00A0567\nB\t12\u202F345\n', primeira: 1,
        pergunta: '1\u00A0234\u00A0567', sim: {linhas: ['1234567', '12345'], nomes: [[1, 'A'], [2, 'B']], ilegiveis: []}},
      {nome: 'dots', texto: 'PP;98.765\nPSOE;1.234.567\n', primeira: 1, pergunta: '98.765',
        sim: {linhas: ['98765', '1234567'], nomes: [[1, 'PP'], [2, 'PSOE']], ilegiveis: []}},
      {nome: 'mixed: grouped and plain', texto: 'X;1 000\nY;999\nZ;2.500\n', primeira: 1, pergunta: '1 000',
        sim: {linhas: ['1000', '999', '2500'], nomes: [[1, 'X'], [2, 'Y'], [3, 'Z']], ilegiveis: []},
        nao: {linhas: ['999'], nomes: [[1, 'Y']], ilegiveis: [1, 3]}},
      {nome: 'lines that cannot be read are named, nothing dropped', texto: 'Partido;Votos\nA;10\nB;abc\nC;12%\nD;0\nE;1;2\nF\n',
        primeira: 1, pergunta: null, sim: {linhas: ['10'], nomes: [[1, 'A']], ilegiveis: [3, 4, 5, 6, 7]}},
      {nome: 'a header is only the first line', texto: 'A;10\nTotal;Votos\n', primeira: 1, pergunta: null,
        sim: {linhas: ['10'], nomes: [[1, 'A']], ilegiveis: [2]}},
      {nome: 'not thousands: 4 digits in a group', texto: 'A;1 2345\n', primeira: 1, pergunta: null,
        sim: {linhas: [], nomes: [], ilegiveis: [1]}},
      {nome: 'a column alone goes as typed', texto: '5\r\n100\r\n80\r\n3', primeira: 1, pergunta: null,
        sim: {linhas: ['5', '100', '80'], resto: '3', nomes: [], ilegiveis: []}},
      {nome: 'cells trimmed of every space, empty cells after the votes dropped', texto: '  Norte \u00A0;  10 ;;\n;20\n',
        primeira: 1, pergunta: null, sim: {linhas: ['10', '20'], resto: '', nomes: [[1, 'Norte']], ilegiveis: []}},
      {nome: 'no votes, or a group of four digits first', texto: 'B;1234 567\nA;\nC;5\n', primeira: 1, pergunta: null,
        sim: {linhas: ['5'], nomes: [[1, 'C']], ilegiveis: [1, 2]}},
      {nome: 'grouped lines not joined are named in order among the others', texto: 'X;1 000\nY;1x\nZ;3\n', primeira: 1,
        pergunta: '1 000', nao: {linhas: ['3'], nomes: [[1, 'Z']], ilegiveis: [1, 2]}},
      {nome: 'a column with space groups asks', texto: '412 345\n0\n', primeira: 1, pergunta: '412 345',
        sim: {linhas: ['412345', '0'], resto: '', nomes: [], ilegiveis: []},
        nao: {linhas: ['412 345', '0'], resto: '', nomes: [], ilegiveis: []}},
    ];
    for (const c of casos) {
      const plano = colagem.planeia(c.texto, votos, c.primeira);
      assert.equal(plano.pergunta ? plano.pergunta.texto.includes('como ' + c.pergunta.replace(/[\u00A0\u202F]/g, ' ')) : null,
        c.pergunta ? true : null, c.nome);
      for (const [resposta, esperado] of [[true, c.sim], [false, c.nao]]) {
        if (!esperado)
          continue;
        plano.resolve(resposta);
        const r = plano.resolve(resposta); // asked again, the same
        assert.deepEqual(r.linhas, esperado.linhas, c.nome);
        assert.deepEqual([...r.nomes], esperado.nomes, c.nome);
        if (esperado.resto !== undefined)
          assert.equal(r.resto, esperado.resto, c.nome);
        const nomeadas = [...r.erro.matchAll(/linha (\d+) \(/g)].map((m) => Number(m[1]));
        assert.deepEqual(nomeadas, esperado.ilegiveis, c.nome);
        if (esperado.ilegiveis.length === 0)
          assert.equal(r.erro, '', c.nome);
      }
    }
    // A table is a paste with a tab or a ";" in it; a column alone, spaces or commas are not.
    for (const [texto, tabela] of [['A;10\n', true], ['A\t10', true], ['10\n20\n', false], ['A, 10\n', false]])
      assert.equal(colagem.planeia(texto, votos, 1).tabela, tabela, JSON.stringify(texto));
    const dots = colagem.planeia('PP;98.765\n', votos, 1).pergunta;
    assert.deepEqual([dots.juntar, dots.separar], ['Um só número: 98765', 'Ponto decimal: 98,765']);
    // The refusal names each line, the first ten of them, a long one cut and its tabs shown.
    const erro = (t) => colagem.planeia(t, votos, 1).resolve(true).erro;
    assert.equal(erro('A;1x\n'), 'Nada foi enviado: uma linha colada não tem um nome e um número de votos que o ' +
      'programa leia: linha 1 (\u201CA;1x\u201D). Corrija-a e cole de novo.');
    const longa = 'Nome\t1' + 'x'.repeat(70);
    assert.equal(erro(longa + '\n' + 'B;-\n'.repeat(11)), 'Nada foi enviado: 12 linhas coladas não têm um nome e um ' +
      'número de votos que o programa leia: linha 1 (\u201CNome \u21E5 1' + 'x'.repeat(51) + '...\u201D), ' +
      Array.from({length: 9}, (_, k) => 'linha ' + (k + 2) + ' (\u201CB;-\u201D)').join(', ') +
      ' e mais 2. Corrija-as e cole de novo.');
    // A line of exactly 60 characters is named whole, one of 61 cut; exactly 10 lines are all
    // named, with no "e mais".
    const de60 = 'A;1' + 'x'.repeat(57);
    assert.ok(erro(de60 + '\n').includes('(\u201C' + de60 + '\u201D)'));
    assert.ok(erro(de60 + 'y\n').includes('(\u201C' + de60.slice(0, 57) + '...\u201D)'));
    const dez = erro('B;1x\n'.repeat(10));
    assert.ok(dez.includes('linha 10 (\u201CB;1x\u201D). Corrija-as'), dez);
    assert.ok(!dez.includes(' e mais '), dez);
    // The question names the first grouped value and how many more; the other reading of
    // space groups is the values apart, of dots a decimal point (two points: not a number).
    const espacos = colagem.planeia('A;1 000\nB;2 500\nC;3 000\n', votos, 1).pergunta;
    assert.deepEqual(espacos, {texto: 'O texto colado tem algarismos separados por espaços, como 1 000 (e mais 2). ' +
      'São milhares de um só número, ou números diferentes?', juntar: 'Um só número: 1000',
    separar: 'Números diferentes: 1 e 000'});
    const pontos = colagem.planeia('A;1.234.567\nB;2.500\n', votos, 1).pergunta;
    assert.deepEqual(pontos, {texto: 'O texto colado tem algarismos separados por pontos, como 1.234.567 (e mais 1). ' +
      'São milhares de um só número, ou o ponto é decimal?', juntar: 'Um só número: 1234567',
    separar: 'Ponto decimal: 1,234.567 (não se lê)'});
  });

  // Property: a table of names and counts, each count written plainly or grouped, becomes
  // exactly its lists, in order, with their names, whatever its separators and line ends.
  caso('a pasted table never loses a list', () => {
    const nome = fc.stringMatching(/^[A-Za-zÀ-ú][A-Za-zÀ-ú .\/-]{0,15}$/).map((s) => s.trim()).filter((s) => s !== '' && !/\d/.test(s));
    const agrupa = (n, sep) => n.toString().replace(/\B(?=(\d{3})+(?!\d))/g, sep);
    fc.assert(fc.property(
      fc.array(fc.record({nome, votos: fc.integer({min: 1, max: 99999999}), forma: fc.constantFrom('', ' ', '\u00A0', '.')}),
        {minLength: 1, maxLength: 30}),
      fc.constantFrom('\t', ';'), fc.constantFrom('\n', '\r\n'), fc.boolean(), fc.integer({min: 1, max: 900}),
      (listas, sep, fim, cabecalho, primeira) => {
        const texto = (cabecalho ? 'Partido' + sep + 'Votos' + fim : '') +
          listas.map((l) => l.nome + sep + agrupa(l.votos, l.forma)).join(fim) + fim;
        const plano = colagem.planeia(texto, votos, primeira);
        const temGrupos = listas.some((l) => l.forma !== '' && l.votos >= 1000);
        assert.equal(plano.pergunta !== null, temGrupos);
        const r = plano.resolve(true);
        assert.equal(r.erro, '');
        assert.deepEqual(r.linhas, listas.map((l) => String(l.votos)));
        assert.deepEqual([...r.nomes], listas.map((l, k) => [primeira + k, l.nome]));
      }), {numRuns: execucoes(300)});
  });

  caso('link', () => {
    const c = {mandatos: '5', votos: ['100', '80', '30'], nomes: ['<script>alert(1)</script>', '\u05D0\u05D1\u05D2', 'x'.repeat(200)]};
    const f = ligacao.fragmento(c);
    assert.match(f, /^calculo=[A-Za-z0-9_-]+$/);
    assert.deepEqual(ligacao.deFragmento(f, calculo), {calculo: c});
    for (const mau of ['', 'calculo=', 'calculo=%%%', 'calculo=' + f.slice(8, -3), 'outra=1',
      ligacao.fragmento({mandatos: '5', votos: ['0'], nomes: ['']}),
      ligacao.fragmento({mandatos: 'x', votos: ['1'], nomes: ['']}),
      ligacao.fragmento({mandatos: '5', votos: ['45.000'], nomes: ['']}),
      'calculo=' + Buffer.from('{"mandatos":5,"votos":["1"]}').toString('base64url'),
      'calculo=' + 'A'.repeat(300000)])
      assert.ok(ligacao.deFragmento(mau, calculo).erro, mau.slice(0, 40));
    // Each fault by its message: no calculation, too long, damaged, values refused.
    const de = (f) => ligacao.deFragmento(f, calculo).erro;
    const b64 = (t) => 'calculo=' + Buffer.from(t).toString('base64url');
    assert.equal(de('outra=1'), 'A ligação não tem um cálculo.');
    assert.equal(de('calculo=' + 'A'.repeat(200001 - 8)), 'A ligação é longa demais.');
    assert.equal(de('calculo=' + 'A'.repeat(200000 - 8)), 'A ligação está danificada.');
    for (const mau of ['null', '"5"', '{"mandatos":"5","votos":"1"}', '{"mandatos":"5","votos":[1]}',
      '{"mandatos":"5","votos":["1",2]}',
      '{"mandatos":"5","votos":["1"],"nomes":"a"}', '{"mandatos":"5","votos":["1"],"nomes":["a","b"]}',
      '{"mandatos":"5","votos":["1","2"],"nomes":["a",2]}'])
      assert.equal(de(b64(mau)), 'A ligação está danificada.', mau);
    assert.equal(de(b64(Buffer.concat([Buffer.from('{"mandatos":"5","votos":["1"],"nomes":["'), Buffer.from([0xFF]),
      Buffer.from('"]}')]))), 'A ligação está danificada.');
    assert.equal(de(ligacao.fragmento({mandatos: '5', votos: ['45.000'], nomes: ['']})),
      'A ligação tem valores que o programa não aceita.');
    const semNomes = {mandatos: '3', votos: ['1', '2'], nomes: ['', '']};
    assert.deepEqual(ligacao.deFragmento(ligacao.fragmento(semNomes), calculo), {calculo: semNomes});
    assert.ok(ligacao.fragmento(semNomes).length < ligacao.fragmento({...semNomes, nomes: ['', 'x']}).length - 8);
  });

  // The picture's state (order, coalition, colours, title, marks) goes in the link and comes
  // back; an older link has none, or only the order and coalition; a state that is not one
  // is let go, and the calculation still runs.
  caso('the picture in the link', () => {
    const c = {mandatos: '5', votos: ['100', '80', '30'], nomes: ['', '', '']};
    const com = (figura) => ligacao.deFragmento(ligacao.fragmento({...c, figura}), calculo).calculo;
    assert.deepEqual(com({ordem: 'manual', manual: ['C', 'A', 'B'], coligacao: ['A', 'C']}).figura,
      {ordem: 'manual', manual: ['C', 'A', 'B'], coligacao: ['A', 'C']});
    assert.deepEqual(com({ordem: 'entrada', coligacao: []}).figura, {ordem: 'entrada', coligacao: []});
    assert.equal(com({ordem: 'lugares', coligacao: []}).figura, undefined);
    assert.equal(com(undefined).figura, undefined);
    assert.equal(ligacao.fragmento({...c, figura: {ordem: 'lugares', coligacao: []}}), ligacao.fragmento(c));
    // The labels kept: one to three capitals, or 'outras'; a list of them with any other in it is
    // let go whole. The order by seats with a coalition is kept; a manual order without a
    // list of labels has an empty one.
    const b64 = (o) => 'calculo=' + Buffer.from(JSON.stringify(o)).toString('base64url');
    const figuraLida = (figura) => ligacao.deFragmento(b64({mandatos: '5', votos: ['1'], figura}), calculo).calculo.figura;
    for (const rotulo of ['A', 'AB', 'ALL', 'outras'])
      assert.deepEqual(figuraLida({ordem: 'entrada', coligacao: ['B', rotulo]}), {ordem: 'entrada', coligacao: ['B', rotulo]});
    for (const rotulo of ['ABCD', 'a', 'xA', 'Ab', 'xoutras', 'outrasx', '', 7, ['A'], null])
      assert.deepEqual(figuraLida({ordem: 'entrada', coligacao: ['B', rotulo]}), {ordem: 'entrada', coligacao: []},
        JSON.stringify(rotulo));
    assert.deepEqual(figuraLida({ordem: 'lugares', coligacao: ['A', 'B']}), {ordem: 'lugares', coligacao: ['A', 'B']});
    assert.deepEqual(figuraLida({ordem: 'manual', manual: 'CAB'}), {ordem: 'manual', coligacao: [], manual: []});
    assert.equal(figuraLida(null), undefined);
    assert.equal(figuraLida('manual'), undefined);
    const mau = 'calculo=' + Buffer.from(JSON.stringify({mandatos: '5', votos: ['1'],
      figura: {ordem: 'x', coligacao: ['<b>', 7]}})).toString('base64url');
    assert.deepEqual(ligacao.deFragmento(mau, calculo), {calculo: {mandatos: '5', votos: ['1'], nomes: ['']}});
    // The colours picked, the title and the qualified majorities marked come back too; each
    // alone is enough to make a state; what is not a colour, a label or a mark is let go.
    const tudo = {ordem: 'lugares', coligacao: ['B'], cores: {A: '#ff00aa', C: '#0072b2'}, titulo: 'Arroios',
      qualificadas: ['2/3', '3/5']};
    assert.deepEqual(com(tudo).figura, tudo);
    for (const so of [{cores: {B: '#123456'}}, {titulo: 'x'}, {qualificadas: ['3/5']}])
      assert.deepEqual(com(so).figura, {ordem: 'lugares', coligacao: [], ...so}, JSON.stringify(so));
    assert.equal(com({cores: {A: 'red', b: '#123456', C: '#FFFFFF', D: '#1234567', E: 'x#123456'}, titulo: '  ',
      qualificadas: ['1/2'], coligacao: ['A', '<b>']}).figura, undefined);
    assert.equal(com({titulo: 'x'.repeat(300)}).figura.titulo, 'x'.repeat(200));
  });

  // Property: any calculation the checks take goes through a link and back unchanged.
  caso('the link\'s round trip', () => {
    const contagem = fc.oneof(fc.integer({min: 1, max: 2 ** 53}).map(String),
      fc.double({min: -1e300, max: 1e300, noNaN: true}).filter((v) => v !== 0).map(String));
    fc.assert(fc.property(fc.integer({min: 0, max: 4294967295}).map(String),
      fc.array(fc.tuple(contagem, fc.string({unit: 'grapheme', maxLength: 20})), {maxLength: 20}),
      (mandatos, listas) => {
        const c = {mandatos, votos: listas.map((l) => l[0]), nomes: listas.map((l) => l[1])};
        assert.ok(calculo.semErros(calculo.erros(c)), JSON.stringify(c));
        const lido = ligacao.deFragmento(ligacao.fragmento(c), calculo);
        assert.deepEqual(lido.calculo, c);
      }), {numRuns: execucoes(200)});
  });

  // The form and the console agree: at a list prompt the console takes a text whole exactly
  // when it behaves as if the number the read gives had been typed, with no warning.
  if (nativo) {
    caso('the exported read agrees with the console', () => {
      const dialogo = (t) => '5\n' + t + '\n0\n1\n';
      const semAvisos = (t) => {
        const r = spawnSync(nativo, [], {input: cp850.codifica(dialogo(t))});
        return {saida: r.stdout.toString('latin1'), erros: r.stderr.toString('latin1')};
      };
      const texto = fc.oneof(
        fc.stringMatching(/^[ +-]?[0-9]{0,4}[.,]?[0-9]{0,4}([eE][+-]?[0-9]{0,3})?[ ]?$/),
        fc.stringMatching(/^[0-9 .,eE+\-x%]{0,12}$/),
        fc.string({maxLength: 8}));
      fc.assert(fc.property(texto, (t) => {
        if (/[\r\n]/.test(t))
          return;
        const v = votos(t);
        const visto = semAvisos(t);
        if (v.inteiro && v.valor !== 0) {
          const canonico = semAvisos(String(v.valor));
          assert.equal(visto.erros, '', JSON.stringify(t));
          assert.equal(visto.saida, canonico.saida, JSON.stringify(t));
        } else if (v.inteiro) {
          assert.equal(visto.erros, '');
        } else {
          // Not taken whole: the console warns, refuses, or reads more than one value.
          const ecoado = semAvisos(String(v.valor));
          assert.ok(visto.erros !== '' || visto.saida !== ecoado.saida, JSON.stringify(t));
          if (!v.tomado && /\S/.test(t))
            assert.ok(visto.erros.includes(cp850.codifica(v.recusa).reduce((s, b) => s + String.fromCharCode(b), '')),
              JSON.stringify(t));
        }
      }), {numRuns: execucoes(400)});
    });
  }

  fim('the checks by the program\'s reads, the paste and the link: as expected');
});
