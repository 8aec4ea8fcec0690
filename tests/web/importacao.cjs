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
const {planeiaImportacao, criaImportacao, confereColunas, colunasSugeridas, lePublicados, juntaPublicados, mensagemErros, mensagemDaLeitura,
  notasDaLeitura, textoDoFicheiro} = require(path.join(web, 'eleicao/importacao.js'));
const formas = require('./formas-2025.cjs');
const {geraLocal} = require('./gerador-local.cjs');

const [modulo] = process.argv.slice(2).map((f) => path.resolve(f));
const cp850 = criaCp850(tabelaCp850(path.join(__dirname, '..', '..', 'lancador', 'cp850.cpp')));
const dados = path.join(__dirname, 'eleicoes');

const {caso, fim} = require('./casos.cjs').casos();

// An election written short: [name, seats, [[list, votes, published]...]] per círculo.
const curta = (eleicao) => eleicao.circulos.map((c) => [c.nome, c.mandatos,
  c.listas.map((l) => (l.publicados === null ? [l.nome, l.votos] : [l.nome, l.votos, l.publicados]))]);
const nomeados = (erros) => erros.map((e) => [e.linha, e.coluna, e.texto]);
const celulas = (linha) => linha.split(';');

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
        nao: {erros: [[2, 'A', '123 456']], separados: 3}},
      {nome: 'digits grouped by dots and no-break spaces',
        texto: 'circulo,mandatos,lista,votos\nX,2,A,"1.234.567"\nX,2,B,12\u00A0345\n', pergunta: '1.234.567',
        sim: {circulos: [['X', 2, [['A', 1234567], ['B', 12345]]]]},
        nao: {erros: [[2, 'votos', '1.234.567']], separados: 2}},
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
        texto: 'circulo,lista,votos\nA,X,1\n', sim: {erros: [[1, null, '']]}},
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
        assert.equal(r.separados, esperado.separados, c.nome);
      }
    }
  });

  // Each case: the text; the election read (as `curta`), each círculo's blank votes, what
  // the view says besides the counts, the errors named [line, column, text] and a part of
  // their message.
  const confere = (c) => {
    const r = planeiaImportacao(c.texto, nucleo).resolve(true);
    assert.deepEqual(nomeados(r.erros), c.erros || [], c.nome);
    if (c.circulos)
      assert.deepEqual(curta(r.eleicao), c.circulos, c.nome);
    if (c.brancos)
      assert.deepEqual(r.eleicao.circulos.map((x) => x.brancos), c.brancos, c.nome);
    assert.equal(notasDaLeitura(r), c.notas || '', c.nome);
    if (c.mensagem)
      assert.ok(mensagemErros(r.erros).includes(c.mensagem), `${c.nome}: ${mensagemErros(r.erros)}`);
    return r;
  };

  caso('what is no list is set apart and said', () => {
    for (const c of [
      {nome: 'wide: electorate before the seats, blank and null columns, a total row by its name',
        texto: 'Círculo;Inscritos;Mandatos;PS;PSD;Brancos;Nulos\nA;1000;3;100;50;7;2\nB;900;2;80;60;5;1\nTotal;1900;5;180;110;12;3\n',
        circulos: [['A', 3, [['PS', 100], ['PSD', 50]]], ['B', 2, [['PS', 80], ['PSD', 60]]]], brancos: [7, 5],
        notas: ' Não são listas: Inscritos, Brancos, Nulos; linha 4: Total.'},
      {nome: 'wide, English: registered, turnout, blank, invalid, valid, %, a column of totals',
        texto: 'Constituency,Seats,Registered,Voters,Turnout,A,B,Blank,Invalid,Valid,% A,Total\nN,2,90,60,66%,30,20,4,6,50,60%,50\n',
        circulos: [['N', 2, [['A', 30], ['B', 20]]]], brancos: [4],
        notas: ' Não são listas: Registered, Voters, Turnout, Blank, Invalid, Valid, % A, Total.'},
      {nome: 'wide, Spanish and Polish names of what is no list',
        texto: 'Provincia;Escaños;Censo;Votantes;En blanco;Nulos;Válidos;PP;Razem;Frekwencja;Nieważne\nÁvila;3;1;1;9;1;1;5;1;1;1\n',
        circulos: [['Ávila', 3, [['PP', 5]]]], brancos: [9],
        notas: ' Não são listas: Censo, Votantes, En blanco, Nulos, Válidos, Razem, Frekwencja, Nieważne.'},
      {nome: 'wide: a foot row and a last column that are the sums of the others, by no name of totals',
        texto: 'Círculo;Mandatos;A;B;C;Soma das listas\nN;2;10;5;1;16\nS;3;8;4;0;12\nO;1;7;9;2;18\nPortugal;6;25;18;3;46\n',
        circulos: [['N', 2, [['A', 10], ['B', 5], ['C', 1]]], ['S', 3, [['A', 8], ['B', 4], ['C', 0]]],
          ['O', 1, [['A', 7], ['B', 9], ['C', 2]]]],
        notas: ' Não são listas: Soma das listas (a soma das outras); linha 5: Portugal (a soma das outras).'},
      {nome: 'wide: a first row that is the sum, seats left empty there',
        texto: 'Círculo;Mandatos;A;B\nNacional;;25;18\nN;2;10;5\nS;3;8;4\nO;1;7;9\n',
        notas: ' Não são listas: linha 2: Nacional (a soma das outras).'},
      {nome: 'wide: a sum of one list alone, or of two círculos, is not taken for a total',
        texto: 'Círculo;Mandatos;A;B;C\nN;2;10;5;15\nS;3;8;0;8\n',
        circulos: [['N', 2, [['A', 10], ['B', 5], ['C', 15]]], ['S', 3, [['A', 8], ['B', 0], ['C', 8]]]]},
      {nome: 'wide: a row that is the sum of the others in one list only is a círculo',
        texto: 'Círculo;Mandatos;A;B\nN;2;10;5\nS;3;8;4\nO;1;18;10\n',
        circulos: [['N', 2, [['A', 10], ['B', 5]]], ['S', 3, [['A', 8], ['B', 4]]], ['O', 1, [['A', 18], ['B', 10]]]]},
      {nome: 'wide: a total row by its name, whatever its figures',
        texto: 'Círculo;Mandatos;A;B\nN;2;10;5\nS;3;8;4\nTotal do país;5;1;1\n',
        notas: ' Não são listas: linha 4: Total do país.'},
      {nome: 'wide: a cell that is no count keeps a row from being a sum, and is named',
        texto: 'Círculo;Mandatos;A;B;C\nN;2;10;5x;1\nS;3;8;4;1\nT;5;18;4;2\n', erros: [[2, 'B', '5x']]},
      {nome: 'long: blank and null rows, a total row per list',
        texto: 'circulo;mandatos;lista;votos\nA;2;X;10\nA;2;Brancos;3\nA;2;Nulos;1\nB;1;X;4\nB;1;Em branco;2\nTotal;3;X;14\nTotal;3;Brancos;5\n',
        circulos: [['A', 2, [['X', 10]]], ['B', 1, [['X', 4]]]], brancos: [3, 2],
        notas: ' Não são listas: Brancos, Nulos, Em branco; 2 linhas, da 7 à 8: Total.'},
      {nome: 'long: a blank figure that is no count is an error',
        texto: 'circulo;mandatos;lista;votos\nA;2;X;10\nA;2;Brancos;3x\n', erros: [[3, 'votos', '3x']],
        notas: ' Não são listas: Brancos.'},
    ])
      confere(c);
  });

  caso('the lists down the side, the círculos across', () => {
    for (const c of [
      {nome: 'a row of seats, "-", "–", "—", "c.r.", "n.a." and empty cells, blank votes, a column of totals',
        texto: 'Partido;Aveiro;Beja;Braga;Total\nMandatos;16;3;19;38\nPS;100;-;\u2013;100\nCH;c.r.;20;\u2014;20\n' +
          'IL;n.a.;;7;7\nBrancos;5;6;-;11\n',
        circulos: [['Aveiro', 16, [['PS', 100]]], ['Beja', 3, [['CH', 20]]], ['Braga', 19, [['IL', 7]]]], brancos: [5, 6, null],
        notas: ' Não são listas: Brancos; coluna 5: Total.'},
      {nome: 'told by the row of seats under an empty corner; English names; the seats row anywhere',
        texto: ',North,South\nA,10,20\nSeats,2,1\nB,5,\n',
        circulos: [['North', 2, [['A', 10], ['B', 5]]], ['South', 1, [['A', 20]]]]},
      {nome: 'a row of totals by its name and a row that is the sum of the lists',
        texto: 'Lista;N;S\nMandatos;2;3\nA;10;8\nB;5;4\nC;1;1\nVotos;16;13\n',
        circulos: [['N', 2, [['A', 10], ['B', 5], ['C', 1]]], ['S', 3, [['A', 8], ['B', 4], ['C', 1]]]],
        notas: ' Não são listas: Votos.'},
      {nome: 'a last row, unnamed as a total, that is the sum of the lists',
        texto: 'Lista;N;S\nMandatos;2;3\nA;10;8\nB;5;4\nTodos;15;12\n',
        notas: ' Não são listas: Todos (a soma das outras).'},
      {nome: 'errors named by line, column and círculo',
        texto: 'Lista;N;S;N;;T\nMandatos;2;x;1;;3\nA;10;8;1;;1\nA;1;1;1;;1\n;1;1;1;;1\nB;1a;2;1;9;1;5\nMandatos;1;1;1;;1\nC;1;1;1;;\n',
        erros: [[1, 4, 'N'], [1, 5, ''], [2, 'S', 'x'], [4, 'Lista', 'A'], [5, 'Lista', ''], [6, 'N', '1a'], [6, 7, '5'],
          [7, 'Lista', 'Mandatos']],
        mensagem: '; linha 6, coluna «N»: «1a»: não é um número de votos; '},
    ]) {
      const r = confere(c);
      if (c.nome.startsWith('errors'))
        assert.deepEqual(r.erros.map((e) => e.motivo), ['o círculo já tem a coluna 2', 'uma coluna de votos sem o nome do círculo',
          'não é um número de mandatos (um inteiro de 0 a 4294967295)', 'a lista já foi dada na linha 3',
          'uma linha de votos sem o nome da lista', 'não é um número de votos', 'está fora das colunas do cabeçalho',
          'os mandatos já foram dados na linha 2']);
    }
  });

  caso('a list that did not stand, in every shape', () => {
    const marcas = ['', '-', '\u2013', '\u2014', 'c.r.', 'N.A.'];
    for (const m of marcas) {
      const circulos = [['X', 2, [['A', 10]]], ['Y', 1, [['A', 3], ['B', 4]]]];
      confere({nome: 'wide ' + m, texto: 'Círculo;Mandatos;A;B\nX;2;10;' + m + '\nY;1;3;4\n', circulos});
      confere({nome: 'across ' + m, texto: 'Lista;X;Y\nMandatos;2;1\nA;10;3\nB;' + m + ';4\n', circulos});
      confere({nome: 'long ' + m, texto: 'circulo;mandatos;lista;votos\nX;2;A;10\nX;2;B;' + m + '\nY;1;A;3\nY;1;B;4\n', circulos});
    }
    confere({nome: 'long, a list that did not stand given again', texto: 'circulo;mandatos;lista;votos\nX;2;A;-\nX;2;A;5\n',
      circulos: [['X', 2, []]], erros: [[3, 'lista', 'A']]});
    // Published seats too: none for the list.
    const lidos = lePublicados('Círculo;A;B\nX;2;-\nY;1;c.r.\n', nucleo);
    assert.deepEqual([...lidos.publicados].map(([c, m]) => [c, [...m]]), [['X', [['A', 2]]], ['Y', [['A', 1]]]]);
  });

  caso('the columns named in four languages', () => {
    const curto = [['X', 2, [['A', 10], ['B', 4]]]];
    for (const cabecalho of ['Circunscripción;Escaños;Partido;Votos', 'Provincia;Escaños;Candidatura;Votos',
      'Okręg;Mandaty;Komitet;Głosy', 'OKRĘG WYBORCZY;Liczba mandatów;Komitet wyborczy;Liczba głosów',
      'Concelho;Mandatos;Lista;Votos', 'Município;Mandatos;Partido;Votos', 'Freguesia;Mandatos;Lista;Votos',
      'District,Seats,List,Votes'.replace(/,/g, ';')])
      confere({nome: cabecalho, texto: cabecalho + '\nX;2;A;10\nX;2;B;4\n', circulos: curto});
    for (const cabecalho of ['Circunscripción;Escaños', 'Okręg;Mandaty', 'Concelho;Mandatos'])
      confere({nome: cabecalho, texto: cabecalho + ';A;B\nX;2;10;4\n', circulos: curto});
    confere({nome: 'Komitet across', texto: 'Komitet;X\nMandaty;2\nA;10\nB;4\n', circulos: curto});
  });

  // The shapes in which local results are published, read as they come: a code beside the
  // name, the municipality and the parish in two columns, a list's short and full names.
  caso('local results as published', () => {
    const completos = (r) => r.eleicao.circulos.flatMap((c) => c.listas.filter((l) => l.completo).map((l) => [l.nome, l.completo]));
    for (const c of [
      {nome: 'long, a code first, the name beside it',
        texto: 'Código;Freguesia;Mandatos;Lista;Votos\n110601;Ajuda;13;PS;900\n110601;Ajuda;13;CDU;300\n110602;Alcântara;13;PS;1\n',
        circulos: [['Ajuda', 13, [['PS', 900], ['CDU', 300]]], ['Alcântara', 13, [['PS', 1]]]]},
      {nome: 'long, one name under two codes: each takes its code',
        texto: 'Freguesia;DICOFRE;Mandatos;Lista;Votos\nSanta Maria;011302;9;PS;5\nSanta Maria;011302;9;CDU;4\n' +
          'Santa Maria;150301;7;PS;3\nSé;011303;7;PS;2\n',
        circulos: [['Santa Maria (011302)', 9, [['PS', 5], ['CDU', 4]]], ['Santa Maria (150301)', 7, [['PS', 3]]],
          ['Sé', 7, [['PS', 2]]]]},
      {nome: 'long, a code with no name: the code names it',
        texto: 'Code,Constituency,Seats,Party,Votes\n101,,3,A,10\n101,,3,B,5\n',
        circulos: [['101', 3, [['A', 10], ['B', 5]]]]},
      {nome: 'wide, a code first',
        texto: 'Código;Freguesia;Mandatos;PS;CDU\n110601;Ajuda;13;900;300\n110602;Alcântara;13;1;\n',
        circulos: [['Ajuda', 13, [['PS', 900], ['CDU', 300]]], ['Alcântara', 13, [['PS', 1]]]]},
      {nome: 'wide, a code first and no name: the code names it',
        texto: 'Code,Seats,A,B\n101,3,10,5\n',
        circulos: [['101', 3, [['A', 10], ['B', 5]]]]},
      {nome: 'wide, a code first, the name in a column not named for it',
        texto: 'Code,Name,Seats,A\n101,North,3,10\n',
        circulos: [['North', 3, [['A', 10]]]]},
      {nome: 'wide, a code after the name, one name under two codes',
        texto: 'Freguesia\tCode\tMandatos\tA\nSanta Maria\t1\t9\t5\nSanta Maria\t2\t7\t3\n',
        circulos: [['Santa Maria (1)', 9, [['A', 5]]], ['Santa Maria (2)', 7, [['A', 3]]]]},
      {nome: 'long, the municipality and the parish',
        texto: 'Concelho;Freguesia;Mandatos;Lista;Votos\nLisboa;Ajuda;13;PS;900\nLisboa;Ajuda;13;CDU;300\n' +
          'Lisboa;Alcântara;13;PS;10\nPorto;Bonfim;19;PS;20\n',
        circulos: [['Lisboa / Ajuda', 13, [['PS', 900], ['CDU', 300]]], ['Lisboa / Alcântara', 13, [['PS', 10]]],
          ['Porto / Bonfim', 19, [['PS', 20]]]]},
      {nome: 'wide, the municipality and the parish, with a code',
        texto: 'DICOFRE;Concelho;Freguesia;Mandatos;PS;CDU\n110601;Lisboa;Ajuda;13;900;300\n131701;Porto;Bonfim;19;20;\n',
        circulos: [['Lisboa / Ajuda', 13, [['PS', 900], ['CDU', 300]]], ['Porto / Bonfim', 19, [['PS', 20]]]]},
      {nome: 'long, a short and a full name: the short one the list, the full one kept',
        texto: 'Freguesia;Mandatos;Sigla;Partido;Votos\nAjuda;13;PS;Partido Socialista;900\n' +
          'Ajuda;13;;Grupo de Cidadãos Eleitores Ajuda Viva;300\nAjuda;13;CDU;CDU;5\n',
        circulos: [['Ajuda', 13, [['PS', 900], ['Grupo de Cidadãos Eleitores Ajuda Viva', 300], ['CDU', 5]]]],
        completos: [['PS', 'Partido Socialista']]},
      {nome: 'long, in English: the full name first, the short one after',
        texto: 'Municipality,Seats,Full name,Short name,Votes\nPraha,9,Občanská demokratická strana,ODS,50\n',
        circulos: [['Praha', 9, [['ODS', 50]]]], completos: [['ODS', 'Občanská demokratická strana']]},
    ]) {
      const r = planeiaImportacao(c.texto, nucleo).resolve(true);
      assert.deepEqual(nomeados(r.erros), [], c.nome);
      assert.deepEqual(curta(r.eleicao), c.circulos, c.nome);
      assert.deepEqual(completos(r), c.completos || [], c.nome);
      assert.deepEqual(r.aParte, [], c.nome);
    }
  });

  // A header still not understood: its cells and the columns looked for, never an error
  // about an empty column.
  caso('a header not understood', () => {
    for (const [texto, linha, coluna, falta] of [
      ['Região;Lugares;A;B\nN;2;1;1\n', 1, 2, 'não tem a coluna dos mandatos'],
      ['Região;Cadeiras;Lista;Votos\nN;2;A;1\n', 1, null, 'não tem a coluna do círculo nem a coluna dos mandatos'],
      ['Partido;Norte;Sul\nA;1;2\n', 1, 1, 'nem há uma linha dos mandatos'],
    ]) {
      const r = planeiaImportacao(texto, nucleo).resolve(true);
      assert.deepEqual(r.erros.map((e) => [e.linha, e.coluna]), [[linha, coluna]], texto);
      const m = mensagemErros(r.erros);
      const celulas = texto.split('\n')[0].split(';').map((c) => '\u00AB' + c + '\u00BB').join(', ');
      for (const parte of [falta, 'o cabeçalho (' + celulas + ')', 'as colunas que a vista procura', 'Círculo, Distrito, Concelho',
        'Mandatos, Seats, Escaños, Mandaty', 'Lista, Partido, Candidatura', 'Votos, Votes, Głosy', 'uma linha dos mandatos'])
        assert.ok(m.includes(parte), `${parte} in ${m}`);
      assert.ok(!m.includes('\u00AB\u00BB'), m);
    }
  });

  // The question's words: a file's or a paste's. Its second answer reads no cell of votes
  // (one holds one count, and a count is whole), and says so once, however many cells, with
  // the way to the first answer; other errors of the table wait for that reading.
  caso('grouped digits: the question and its second answer', () => {
    const texto = 'Círculo;Mandatos;A;B\n' + Array.from({length: 300}, (_, k) => 'C' + k + ';2;1 ' + String(k).padStart(3, '0') +
      ';' + (k === 7 ? '12a' : '5')).join('\n');
    const colado = planeiaImportacao(texto, nucleo);
    assert.match(colado.pergunta.texto, /^O texto colado tem algarismos separados por espaços, como 1 000 \(e mais 299\)\./);
    const doFicheiro = planeiaImportacao(texto, nucleo, {ficheiro: true});
    assert.match(doFicheiro.pergunta.texto, /^O ficheiro tem algarismos separados por espaços, como 1 000 \(e mais 299\)\./);
    assert.deepEqual([doFicheiro.pergunta.juntar, doFicheiro.pergunta.separar], ['Um só número: 1000', 'Números diferentes: 1 e 000']);
    assert.match(planeiaImportacao('c;mandatos;A\nN;2;1.000\n', nucleo, {ficheiro: true}).pergunta.texto,
      /^O ficheiro tem algarismos separados por pontos, como 1\.000\./);
    const sim = colado.resolve(true);
    assert.deepEqual(nomeados(sim.erros), [[9, 'B', '12a']]);
    assert.equal(mensagemDaLeitura(sim), mensagemErros(sim.erros));
    const nao = colado.resolve(false);
    assert.deepEqual(nomeados(nao.erros), [[2, 'A', '1 000']]);
    assert.equal(mensagemDaLeitura(nao), 'Nada foi calculado: 300 células de votos têm algarismos separados por espaços ' +
      '(a primeira: linha 2, coluna «A»: «1 000»): lidos como números diferentes, não fazem um número de votos, que é um só por ' +
      'célula. Para os ler como milhares de um só número, use «Ler como um só número».');
    const pontos = planeiaImportacao('circulo,mandatos,lista,votos\nX,2,A,"1.234.567"\n', nucleo).resolve(false);
    assert.equal(mensagemDaLeitura(pontos), 'Nada foi calculado: uma célula de votos tem algarismos separados por pontos ' +
      '(linha 2, coluna «votos»: «1.234.567»): com o ponto decimal, não fazem um número inteiro de votos. Para os ler como ' +
      'milhares de um só número, use «Ler como um só número».');
  });

  // The operator's choice of the columns, for a header not understood (or understood all the
  // same): each case the text, the choice, and the election read (as `curta`) or the errors
  // named; a choice refused in one sentence, the header's cells kept for the view to offer.
  caso('the columns chosen', () => {
    const longa = 'Wahlkreis;Sitze;Partei;Stimmen;Gewählt\nNord;3;A;100;2\nNord;3;B;50;1\nSüd;2;A;7;\n';
    const larga = 'Partei;Wahlkreis;A;Sitze;B\nx;Nord;100;3;50\nx;Süd;7;2;\n';
    const eleicaoLonga = [['Nord', 3, [['A', 100], ['B', 50]]], ['Süd', 2, [['A', 7]]]];
    const casos = [
      {nome: 'long, every column chosen', texto: longa,
        colunas: {forma: 'longa', circulo: 0, mandatos: 1, lista: 2, votos: 3, publicados: null}, circulos: eleicaoLonga},
      {nome: 'long, with the published seats', texto: longa,
        colunas: {forma: 'longa', circulo: 0, mandatos: 1, lista: 2, votos: 3, publicados: 4},
        circulos: [['Nord', 3, [['A', 100, 2], ['B', 50, 1]]], ['Süd', 2, [['A', 7]]]]},
      {nome: 'long, columns in another order', texto: 'Stimmen;Partei;Wahlkreis;Sitze\n100;A;Nord;3\n50;B;Nord;3\n',
        colunas: {forma: 'longa', circulo: 2, mandatos: 3, lista: 1, votos: 0, publicados: null},
        circulos: [['Nord', 3, [['A', 100], ['B', 50]]]]},
      {nome: 'wide, the círculo not first: every other column a list, the first too', texto: larga,
        colunas: {forma: 'larga', circulo: 1, mandatos: 3},
        erros: [[2, 'Partei', 'x'], [3, 'Partei', 'x']]},
      {nome: 'wide, the círculo and the seats chosen', texto: larga.replace(/^x;/gm, '1;'),
        colunas: {forma: 'larga', circulo: 1, mandatos: 3},
        circulos: [['Nord', 3, [['Partei', 1], ['A', 100], ['B', 50]]], ['Süd', 2, [['Partei', 1], ['A', 7]]]]},
      {nome: 'a cell of the chosen columns is named by its column', texto: longa.replace('Nord;3;B;50', 'Nord;3;B;5O'),
        colunas: {forma: 'longa', circulo: 0, mandatos: 1, lista: 2, votos: 3, publicados: null}, erros: [[3, 'Stimmen', '5O']]},
      {nome: 'a header understood, its own columns chosen: as read by its names', texto: 'Círculo;Mandatos;A;B\nN;3;10;5\n',
        colunas: {forma: 'larga', circulo: 0, mandatos: 1}, circulos: [['N', 3, [['A', 10], ['B', 5]]]]},
      {nome: 'a header understood, read as the choice says', texto: 'circulo;mandatos;lista;votos;mandatos_publicados\nN;3;A;10;9\n',
        colunas: {forma: 'longa', circulo: 0, mandatos: 1, lista: 2, votos: 4, publicados: 3}, circulos: [['N', 3, [['A', 9, 10]]]]},
      {nome: 'one column twice', texto: longa, colunas: {forma: 'longa', circulo: 0, mandatos: 1, lista: 2, votos: 1, publicados: null},
        recusa: 'a coluna 2 («Sitze») foi escolhida para os mandatos e para os votos: escolha uma coluna diferente para cada'},
      {nome: 'the published seats on the círculo', texto: longa,
        colunas: {forma: 'longa', circulo: 0, mandatos: 1, lista: 2, votos: 3, publicados: 0},
        recusa: 'a coluna 1 («Wahlkreis») foi escolhida para o círculo e para os mandatos publicados: escolha uma coluna diferente para cada'},
      {nome: 'a column past the header', texto: larga, colunas: {forma: 'larga', circulo: 1, mandatos: 5},
        recusa: 'a coluna escolhida para os mandatos não está no cabeçalho'},
      {nome: 'a column missing', texto: longa, colunas: {forma: 'longa', circulo: 0, mandatos: 1, lista: 2, publicados: null},
        recusa: 'a coluna escolhida para os votos não está no cabeçalho'},
      {nome: 'a shape the view has not', texto: larga, colunas: {forma: 'transposta', circulo: 1, mandatos: 3},
        recusa: 'a forma da tabela escolhida não é uma das que a vista lê'},
    ];
    for (const c of casos) {
      const r = planeiaImportacao(c.texto, nucleo, {colunas: c.colunas}).resolve(true);
      const celulas = c.texto.split('\n')[0].split(';');
      assert.deepEqual(r.cabecalho.celulas, celulas, c.nome);
      if (c.recusa) {
        assert.deepEqual(confereColunas(celulas, c.colunas), {erro: c.recusa}, c.nome);
        assert.deepEqual(nomeados(r.erros), [[1, null, '']], c.nome);
        assert.equal(mensagemDaLeitura(r), 'Nada foi calculado: ' + c.recusa + '.', c.nome);
        continue;
      }
      assert.deepEqual(r.cabecalho.escolha, c.colunas, c.nome);
      assert.deepEqual(nomeados(r.erros), c.erros || [], c.nome);
      if (c.circulos)
        assert.deepEqual(curta(r.eleicao), c.circulos, c.nome);
    }
    // Grouped votes in the chosen columns are asked about as ever.
    const agrupado = planeiaImportacao(longa.replace(';100;', ';1.000;'), nucleo,
      {colunas: {forma: 'longa', circulo: 0, mandatos: 1, lista: 2, votos: 3, publicados: null}});
    assert.ok(agrupado.pergunta.texto.includes('como 1.000'));
    assert.deepEqual(curta(agrupado.resolve(true).eleicao)[0], ['Nord', 3, [['A', 1000], ['B', 50]]]);
    // Not understood and no choice: the cells and the shape guessed for the view, the message
    // pointing to the choice; the columns offered first, those the header names, then in order.
    const semEscolha = planeiaImportacao(longa, nucleo).resolve(true);
    assert.deepEqual(semEscolha.cabecalho, {celulas: longa.split('\n')[0].split(';'), escolha: null, forma: 'larga'});
    assert.ok(mensagemDaLeitura(semEscolha).endsWith('. Diga em «Colunas da tabela» que coluna é cada uma, ou corrija a ' +
      'tabela e abra-a de novo.'), mensagemDaLeitura(semEscolha));
    assert.equal(planeiaImportacao('circulo;votos;lista\nN;1;A\n', nucleo).resolve(true).cabecalho.forma, 'longa');
    assert.equal(planeiaImportacao('Círculo;Mandatos;A\nN;3;1\n', nucleo).resolve(true).cabecalho, null);
    assert.deepEqual(colunasSugeridas(celulas('Votos;X;Lista;Círculo'), 'longa'),
      {forma: 'longa', circulo: 3, mandatos: 1, lista: 2, votos: 0, publicados: null});
    assert.deepEqual(colunasSugeridas(celulas('X;Y;Z'), 'larga'), {forma: 'larga', circulo: 0, mandatos: 1});
    assert.deepEqual(colunasSugeridas(celulas('X;Mandatos;Y'), 'larga'), {forma: 'larga', circulo: 0, mandatos: 1});
    assert.deepEqual(colunasSugeridas(celulas('X;Y;Seats'), 'larga'), {forma: 'larga', circulo: 0, mandatos: 2});
  });

  caso('votes with decimals', () => {
    confere({nome: 'zero decimals, either mark, one or two zeros, grouped digits asked as ever',
      texto: 'Círculo;Mandatos;A;B;C\nN;2;144198,00;2.0;0,00\n', circulos: [['N', 2, [['A', 144198], ['B', 2], ['C', 0]]]],
      notas: ' Votos com casas decimais a zero lidos como números inteiros: 144198,00, 2.0, 0,00.'});
    const agrupado = planeiaImportacao('circulo;mandatos;lista;votos\nN;2;A;144.198,00\nN;2;B;1\n', nucleo);
    assert.ok(agrupado.pergunta.texto.includes('144.198'));
    assert.deepEqual(curta(agrupado.resolve(true).eleicao), [['N', 2, [['A', 144198], ['B', 1]]]]);
    assert.deepEqual(nomeados(agrupado.resolve(false).erros), [[2, 'votos', '144.198,00']]);
    assert.equal(agrupado.resolve(false).separados, 1);
    // "1,000" and "1.000" are no decimals of zeros: thousands, asked or refused as before.
    assert.deepEqual(nomeados(planeiaImportacao('c;mandatos;A\nN;2;1,000\n', nucleo).resolve(true).erros), [[2, 'A', '1,000']]);
    assert.ok(planeiaImportacao('c;mandatos;A\nN;2;1.000\n', nucleo).pergunta);
    // Other decimals: one reason, that votes are whole, its first 20 cells and the count of the rest.
    const texto = 'Círculo;Mandatos;A;B\n' + Array.from({length: 150}, (_, k) => 'C' + k + ';2;' + k + ',5;' + k + '.25').join('\n');
    const r = confere({nome: 'decimals', texto, erros: Array.from({length: 150}, (_, k) => [[k + 2, 'A', k + ',5'],
      [k + 2, 'B', k + '.25']]).flat(), mensagem: 'Nada foi calculado: a tabela tem 300 erros. Não é um número inteiro de votos, ' +
      'de 0 para cima, em 300 células: círculo C0, linha 2, coluna «A»: «0,5»; círculo C0, linha 2, coluna «B»: «0.25»; '});
    const m = mensagemErros(r.erros);
    assert.equal((m.match(/inteiro/g) || []).length, 1);
    assert.equal((m.match(/linha \d+/g) || []).length, 20);
    assert.ok(m.endsWith('círculo C9, linha 11, coluna «B»: «9.25»; e mais 280. Corrija-a e abra-a de novo.'), m);
  });

  // The bytes of a file as the view decodes them.
  caso('the bytes of a file', () => {
    const texto = 'Círculo;Mandatos;A\nBragança;3;1\u20132\n';
    const w1252 = Buffer.from([...texto].map((c) => (c === '\u2013' ? 0x96 : c.charCodeAt(0))));
    const utf16le = Buffer.from('\uFEFF' + texto, 'utf16le');
    for (const [nome, bytes, codificacao] of [
      ['UTF-8', Buffer.from(texto, 'utf8'), 'UTF-8'],
      ['UTF-8 with its mark', Buffer.concat([Buffer.from([0xEF, 0xBB, 0xBF]), Buffer.from(texto, 'utf8')]), 'UTF-8'],
      ['UTF-16 LE', utf16le, 'UTF-16 LE'],
      ['UTF-16 BE', Buffer.from(utf16le).swap16(), 'UTF-16 BE'],
      ['Windows-1252', w1252, 'Windows-1252'],
      ['an ArrayBuffer', new Uint8Array(w1252).buffer, 'Windows-1252'],
    ])
      assert.deepEqual(textoDoFicheiro(bytes), {texto, codificacao}, nome);
    assert.deepEqual(textoDoFicheiro(new Uint8Array(0)), {texto: '', codificacao: 'UTF-8'});
    // Said while the text is still the file's, its line ends as a text field keeps them.
    const lidos = planeiaImportacao(texto, nucleo).resolve(true);
    const doFicheiro = textoDoFicheiro(Buffer.from(w1252.toString('latin1').replace(/\n/g, '\r\n'), 'latin1'));
    assert.equal(notasDaLeitura(lidos, doFicheiro, texto), ' Ficheiro lido como Windows-1252.');
    assert.equal(notasDaLeitura(lidos, doFicheiro, texto + 'Faro;1;1\n'), '');
    assert.equal(notasDaLeitura(lidos, textoDoFicheiro(Buffer.from(texto)), texto), '');
  });

  // The election of 2025 in the shapes and encodings of tests/web/formas-2025.cjs: every
  // seat and vote the long file's.
  caso('the election of 2025 in other shapes and encodings', () => {
    const longo = planeiaImportacao(fs.readFileSync(path.join(dados, 'legislativas-2025-longo.csv'), 'utf8'), nucleo)
      .resolve(true).eleicao;
    const semPublicados = (e) => curta(e).map(([c, m, l]) => [c, m, l.map(([n, v]) => [n, v]).sort((x, y) => (x[0] < y[0] ? -1 : 1))]);
    for (const f of formas.ficheiros) {
      const {texto, codificacao} = textoDoFicheiro(f.bytes);
      assert.equal(codificacao, f.codificacao, f.nome);
      const r = planeiaImportacao(texto, nucleo).resolve(true);
      assert.deepEqual(r.erros, [], f.nome);
      assert.deepEqual(semPublicados(r.eleicao), semPublicados(longo), f.nome);
      assert.equal(r.eleicao.circulos.reduce((n, c) => n + c.mandatos, 0), 230, f.nome);
      assert.deepEqual(r.eleicao.circulos.map((c) => c.brancos), formas.brancos, f.nome);
      assert.ok(r.eleicao.circulos.some((c) => c.nome === 'Bragança'), f.nome);
      const notas = notasDaLeitura(r, {texto, codificacao}, texto);
      assert.ok(notas.startsWith(' ' + f.aParte), `${f.nome}: ${notas}`);
      assert.ok(notas.endsWith(codificacao === 'UTF-8' ? '.' : ' Ficheiro lido como ' + codificacao + '.'), `${f.nome}: ${notas}`);
      // Of the wide files' ",00", those of the lists' votes and the blank votes taken, not the sums'.
      assert.equal(notas.includes('casas decimais a zero lidos como números inteiros: 163617,00, 90010,00, 85760,00 e mais ' +
        (r.contagem.listas + 22 - 3) + '.'), f.nome.startsWith('larga'), `${f.nome}: ${notas}`);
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
    assert.ok(m.startsWith('Nada foi calculado: a tabela tem 25 erros. Não é um número de votos, em 25 células: ' +
      'círculo X0, linha 2, coluna «PS»: «12a»; círculo X1, linha 3, coluna «PS»'), m);
    assert.equal((m.match(/linha \d+/g) || []).length, 20);
    assert.equal((m.match(/não é um número de votos/gi) || []).length, 1);
    assert.ok(m.endsWith('círculo X19, linha 21, coluna «PS»: «12a»; e mais 5. Corrija-a e abra-a de novo.'), m);
    assert.equal(mensagemErros([{linha: 1, coluna: 3, texto: '', motivo: 'uma coluna de votos sem o nome da lista'}]),
      'Nada foi calculado: a tabela tem um erro: linha 1, coluna 3: «»: uma coluna de votos sem o nome da lista. ' +
      'Corrija-a e abra-a de novo.');
    // Reasons of their own each said once; past the 20 cells, whole reasons are counted.
    const varios = planeiaImportacao('Círculo;Mandatos;A;B\n' + Array.from({length: 30}, (_, k) => 'C' + k + ';x;1,5;' +
      (k < 2 ? 'y' : '1')).join('\n'), nucleo).resolve(true).erros;
    const m2 = mensagemErros(varios);
    assert.ok(m2.startsWith('Nada foi calculado: a tabela tem 62 erros. Não é um número de mandatos (um inteiro de 0 a ' +
      '4294967295), em 30 células: círculo C0, linha 2, coluna «Mandatos»: «x»; '), m2);
    assert.ok(m2.endsWith('; e mais 10. Não é um número inteiro de votos, de 0 para cima, em 30 células. Não é um número ' +
      'de votos, em 2 células. Corrija-a e abra-a de novo.'), m2);
    const singulares = [1, 2, 3].map((k) => ({linha: k, coluna: 'A', texto: 'x', motivo: 'o círculo já foi dado na linha ' + k}));
    assert.ok(mensagemErros([...erros, ...singulares]).endsWith('; e mais 5. E mais 3 erros. Corrija-a e abra-a de novo.'));
    assert.equal((m2.match(/linha \d+/g) || []).length, 20);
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

  // The reading in slices of time (criaImportacao) and in one call give the same outcome, for
  // each shape and answer: each slice here one step (its time already past), the fraction
  // done growing from 0 to 1, and 1 only at the end.
  caso('the reading in slices is the reading in one call', () => {
    const le = (f) => fs.readFileSync(path.join(dados, f), 'utf8');
    const agrupados = 'Círculo;Mandatos;A;B\n' + Array.from({length: 300}, (_, k) => 'C' + k + ';2;1 ' + k + ';5').join('\n');
    const textos = [['wide, 2025', le('legislativas-2025-votos.csv')], ['long, 2025', le('legislativas-2025-longo.csv')],
      ['across, 2025', textoDoFicheiro(formas.ficheiros.find((f) => f.nome.startsWith('transposta')).bytes).texto],
      ['a local election', geraLocal({circulos: 400, listas: 2000, nomes: 900}).texto],
      ['grouped digits', agrupados], ['errors', 'Círculo;Mandatos;A\nX;2;1a\nX;2;3\n'], ['no table', 'texto\n']];
    assert.ok(textos.every(([, t]) => typeof t === 'string'));
    // Slice by slice until the end: the fractions given, and how many slices it took.
    const fatias = (f) => {
      const fracoes = [];
      do fracoes.push(f.avanca(0)); while (fracoes[fracoes.length - 1] < 1);
      assert.ok(fracoes.every((x, k) => x >= 0 && (k === 0 || x >= fracoes[k - 1])), String(fracoes));
      assert.ok(fracoes.slice(0, -1).every((x) => x < 1));
      return fracoes.length;
    };
    for (const [nome, texto] of textos) {
      const inteira = planeiaImportacao(texto, nucleo);
      const aos = criaImportacao(texto, nucleo);
      const passos = fatias(aos);
      const plano = aos.plano();
      assert.deepEqual(plano.pergunta, inteira.pergunta, nome);
      for (const juntar of [true, false]) {
        const leitura = plano.leitura(juntar);
        const mais = fatias(leitura);
        assert.deepEqual(leitura.resultado(), inteira.resolve(juntar), `${nome}, ${juntar}`);
        // The second reading, with grouped digits read as no thousands, in slices too.
        if (nome === 'grouped digits' && !juntar)
          assert.ok(mais > 3, `${mais} slices`);
      }
      // Many slices for a long table: a step is a few dozen rows.
      if (texto.length > 1e5)
        assert.ok(passos > 50, `${nome}: ${passos} slices`);
    }
  });

  fim('the tables read as elections: as expected');
});
