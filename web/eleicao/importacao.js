// What a pasted table or an opened file (.csv, .tsv, .txt) becomes: an election of many
// constituencies (círculos), each with its seats and its lists' votes, or the cells that
// keep it from being one. Pure: text in, an election out, so that Node tests it
// (tests/web/importacao.cjs).
//
// The text is read by Papa Parse (quoted fields, CR LF, a byte order mark) with the
// separator that its header row holds: a tab, else ";", else ",". The header row tells the
// shape apart:
// - long: one row per list and círculo, with columns named for the círculo, its seats, the
//   list and its votes (and, optionally, the seats published), in Portuguese or English;
// - wide: one row per círculo: its name first, a column of its seats, then one column per
//   list, the list names in the header; an empty cell: the list did not stand there.
// Every count is read by the program's own read (web/comum/nucleo.js): votes taken whole as one
// whole number from 0 up, seats taken whole as the console takes them. Nothing is dropped:
// each cell that cannot be read, each círculo given twice, each list given twice in one
// círculo, each círculo of more lists than the program takes, is named with its line and
// column, and then the election is not to be calculated.
'use strict';
const Papa = require('papaparse/papaparse.min.js');
const {votosAgrupados, perguntaAgrupados} = require('../comum/agrupamentos.js');
const {apara} = require('../comum/celulas.js');
const quebras = /\r\n|\r|\n/g;
// A header's text as compared with the names below: no accents, no case, "_" for spaces.
const normaliza = (t) => apara(t).normalize('NFD').replace(/[\u0300-\u036f]/g, '').toLowerCase()
  .replace(/[\s\u00A0\u202F-]+/g, '_');
const nomesDeColunas = {
  circulo: ['circulo', 'constituency', 'distrito'],
  mandatos: ['mandatos', 'seats'],
  lista: ['lista', 'partido', 'party', 'list'],
  votos: ['votos', 'votes'],
  publicados: ['mandatos_publicados', 'published_seats'],
};
const chamaSe = (cabecalho, qual) => nomesDeColunas[qual].includes(normaliza(cabecalho));
const MAXIMO_NOMEADOS = 20;

// The separator of the table: the first one of tab, ";" and "," that its first line with
// text holds outside quotes; null when it holds none.
function separadorDe(texto) {
  const primeira = texto.replace(/^\uFEFF/, '').split(quebras).find((l) => apara(l) !== '') || '';
  const fora = primeira.replace(/"[^"]*"/g, '');
  return ['\t', ';', ','].find((s) => fora.includes(s)) || null;
}

// The table's rows with text, each {linha (its first line in the text, from 1), celulas
// (trimmed)}, the first being the header; and what the parser could not read, as errors:
// a table with one is not read further, for its cells past the fault are not as written.
// A field in quotes may hold line ends, so each row's line counts those before it.
function leTabela(texto, separador) {
  const lido = Papa.parse(texto, {delimiter: separador, quoteChar: '"', header: false, dynamicTyping: false});
  const filas = [];
  const porIndice = [];
  let linha = 1;
  for (const celulas of lido.data) {
    const fila = {linha, celulas: celulas.map(apara)};
    porIndice.push(fila);
    if (fila.celulas.some((c) => c !== ''))
      filas.push(fila);
    linha += 1 + celulas.reduce((n, c) => n + (c.match(quebras) || []).length, 0);
  }
  const cabecalho = filas.length > 0 ? filas[0].celulas : [];
  const erros = lido.errors.map((e) => {
    const fila = porIndice[e.row] || porIndice[porIndice.length - 1] || {linha: 1, celulas: ['']};
    const k = fila.celulas.length - 1;
    const motivo = e.code === 'MissingQuotes' ? 'abre aspas que não se fecham'
      : e.code === 'InvalidQuotes' ? 'tem aspas mal fechadas' : 'não se lê como tabela (' + e.message + ')';
    return {linha: fila.linha, coluna: rotuloDe(cabecalho, k), texto: fila.celulas[k], motivo};
  });
  return {filas, erros};
}

// Errors in the order of the text: by line, and in a line from left to right (`k`, the
// column from 0, where known, which the outcome leaves out).
function ordena(erros) {
  const chave = (e) => (e.k !== undefined ? e.k : typeof e.coluna === 'number' ? e.coluna - 1 : 0);
  return erros.sort((a, b) => a.linha - b.linha || chave(a) - chave(b))
    .map(({linha, coluna, texto, motivo}) => ({linha, coluna, texto, motivo}));
}

// A column's name in a message: its header's text, or its number (from 1) when it has none.
const rotuloDe = (cabecalho, k) => (cabecalho[k] !== undefined && cabecalho[k] !== '' ? cabecalho[k] : k + 1);

// The readers of counts, by the program's own read. Each gives the value, or null and the
// reason in `motivo`. Votes: taken whole as one count, a whole number from 0 up; grouped
// digits ("123 456", "98.765") read as one number when `juntar`, and each met is noted in
// `agrupados`. Seats: what the console takes whole at the seats prompt.
function leitores(nucleo, juntar, agrupados) {
  const maximo = nucleo.limites.max_mandatos;
  return {
    votos(texto) {
      let t = texto;
      if (votosAgrupados.test(texto)) {
        agrupados.push(texto);
        if (juntar)
          t = texto.replace(/[^\d]/g, '');
      }
      const v = nucleo.le('votos', t);
      if (!v.inteiro)
        return {valor: null, motivo: 'não é um número de votos'};
      if (!Number.isInteger(v.valor) || v.valor < 0)
        return {valor: null, motivo: 'não é um número inteiro de votos, de 0 para cima'};
      return {valor: v.valor + 0};
    },
    mandatos(texto, de = 'mandatos') {
      if (texto === '')
        return {valor: null, motivo: 'faltam os ' + de};
      const v = nucleo.le('mandatos', texto);
      if (!v.inteiro)
        return {valor: null, motivo: 'não é um número de ' + de + ' (um inteiro de 0 a ' + maximo + ')'};
      return {valor: v.valor};
    },
  };
}

// The election of a wide table: one row per círculo, a column of seats, one column per list.
function leLarga(cabecalho, filas, le, erros, maximoListas) {
  const linhaCabecalho = filas[0].linha;
  const colunaMandatos = cabecalho.findIndex((c, k) => k > 0 && chamaSe(c, 'mandatos'));
  if (colunaMandatos < 0) {
    erros.push({linha: linhaCabecalho, coluna: 2, texto: cabecalho[1] || '',
      motivo: 'falta no cabeçalho a coluna dos mandatos («mandatos» ou «seats»)'});
    return [];
  }
  const dados = filas.slice(1);
  const colunas = [];
  const vistas = new Map();
  cabecalho.forEach((nome, k) => {
    if (k === 0 || k === colunaMandatos)
      return;
    // A column with no name and no figure is a spreadsheet's trailing separator.
    if (nome === '') {
      if (dados.some((f) => (f.celulas[k] || '') !== ''))
        erros.push({linha: linhaCabecalho, coluna: k + 1, texto: '', motivo: 'uma coluna de votos sem o nome da lista'});
      return;
    }
    if (vistas.has(nome)) {
      erros.push({linha: linhaCabecalho, coluna: k + 1, texto: nome,
        motivo: 'a lista já tem a coluna ' + (vistas.get(nome) + 1)});
      return;
    }
    vistas.set(nome, k);
    colunas.push(k);
  });
  const circulos = [];
  const linhaDe = new Map();
  for (const {linha, celulas} of dados) {
    const nome = celulas[0];
    const erro = (k, texto, motivo) => erros.push({linha, coluna: rotuloDe(cabecalho, k), texto, motivo, k});
    if (nome === '')
      erro(0, '', 'um círculo sem nome');
    else if (linhaDe.has(nome))
      erro(0, nome, 'o círculo já foi dado na linha ' + linhaDe.get(nome));
    const mandatos = le.mandatos(celulas[colunaMandatos] || '');
    if (mandatos.valor === null)
      erro(colunaMandatos, celulas[colunaMandatos] || '', mandatos.motivo);
    const listas = [];
    for (const k of colunas) {
      const texto = celulas[k] || '';
      if (texto === '')
        continue;
      const votos = le.votos(texto);
      if (votos.valor === null)
        erro(k, texto, votos.motivo);
      else
        listas.push({nome: cabecalho[k], votos: votos.valor, publicados: null});
    }
    for (let k = cabecalho.length; k < celulas.length; k++)
      if (celulas[k] !== '')
        erro(k, celulas[k], 'está fora das colunas do cabeçalho');
    if (listas.length > maximoListas)
      erro(0, nome, 'tem ' + listas.length + ' listas, mais do que as ' + maximoListas + ' que o programa toma');
    if (nome !== '' && !linhaDe.has(nome)) {
      linhaDe.set(nome, linha);
      circulos.push({nome, mandatos: mandatos.valor, listas});
    }
  }
  return circulos;
}

// The election of a long table: one row per list and círculo.
function leLonga(cabecalho, filas, le, erros, maximoListas) {
  const coluna = {};
  for (const qual of Object.keys(nomesDeColunas))
    coluna[qual] = cabecalho.findIndex((c) => chamaSe(c, qual));
  for (const qual of ['circulo', 'mandatos'])
    if (coluna[qual] < 0)
      erros.push({linha: filas[0].linha, coluna: cabecalho.length + 1, texto: '',
        motivo: 'falta no cabeçalho a coluna «' + nomesDeColunas[qual].join('», «') + '»'});
  if (coluna.circulo < 0 || coluna.mandatos < 0)
    return [];
  const porNome = new Map();
  for (const {linha, celulas} of filas.slice(1)) {
    const celula = (qual) => celulas[coluna[qual]] || '';
    const erro = (qual, motivo) => erros.push({linha, coluna: rotuloDe(cabecalho, coluna[qual]), texto: celula(qual), motivo,
      k: coluna[qual]});
    const nome = celula('circulo');
    const lista = celula('lista');
    const mandatos = le.mandatos(celula('mandatos'));
    const votos = le.votos(celula('votos'));
    const publicados = coluna.publicados < 0 || celula('publicados') === '' ? {valor: null}
      : le.mandatos(celula('publicados'), 'mandatos publicados');
    if (nome === '')
      erro('circulo', 'um círculo sem nome');
    if (mandatos.valor === null)
      erro('mandatos', mandatos.motivo);
    if (lista === '')
      erro('lista', 'uma lista sem nome');
    if (votos.valor === null)
      erro('votos', votos.motivo);
    if (publicados.motivo)
      erro('publicados', publicados.motivo);
    if (nome === '')
      continue;
    if (!porNome.has(nome))
      porNome.set(nome, {circulo: {nome, mandatos: mandatos.valor, listas: []}, linha, mandatos: celula('mandatos'), listas: new Map()});
    const visto = porNome.get(nome);
    if (mandatos.valor !== null && visto.circulo.mandatos === null) {
      visto.circulo.mandatos = mandatos.valor;
      visto.linha = linha;
    } else if (mandatos.valor !== null && mandatos.valor !== visto.circulo.mandatos)
      erro('mandatos', 'o círculo tem ' + visto.circulo.mandatos + ' mandatos na linha ' + visto.linha);
    if (lista === '')
      continue;
    if (visto.listas.has(lista)) {
      erro('lista', 'a lista já está neste círculo na linha ' + visto.listas.get(lista));
      continue;
    }
    visto.listas.set(lista, linha);
    if (visto.listas.size === maximoListas + 1)
      erro('circulo', 'é a lista ' + (maximoListas + 1) + ' do círculo, mais do que as ' + maximoListas + ' que o programa toma');
    if (votos.valor !== null)
      visto.circulo.listas.push({nome: lista, votos: votos.valor, publicados: publicados.valor});
  }
  return [...porNome.values()].map((v) => v.circulo);
}

// The table of a text, or the error that says why it is none: {cabecalho, filas, erros}.
function tabelaDe(texto) {
  const separador = separadorDe(texto);
  if (separador === null)
    return {filas: [], erros: [{linha: 1, coluna: 1, texto: apara(texto.split(quebras)[0] || '').slice(0, 60),
      motivo: 'a primeira linha não tem colunas separadas por tabulação, «;» ou «,»'}]};
  const {filas, erros} = leTabela(texto, separador);
  if (filas.length === 0)
    erros.push({linha: 1, coluna: 1, texto: '', motivo: 'a tabela está vazia'});
  return {cabecalho: filas.length > 0 ? filas[0].celulas : [], filas, erros};
}

function importa(tabela, nucleo, juntar, agrupados) {
  const erros = tabela.erros.slice();
  let circulos = [];
  if (tabela.filas.length > 0 && erros.length === 0) {
    const {cabecalho, filas} = tabela;
    const longa = cabecalho.some((c) => chamaSe(c, 'lista')) && cabecalho.some((c) => chamaSe(c, 'votos'));
    const le = leitores(nucleo, juntar, agrupados);
    circulos = (longa ? leLonga : leLarga)(cabecalho, filas, le, erros, nucleo.limites.max_listas);
  }
  const contagem = {circulos: circulos.length, listas: 0, votos: 0};
  for (const c of circulos)
    for (const l of c.listas) {
      contagem.listas++;
      contagem.votos += l.votos;
    }
  const publicados = circulos.some((c) => c.listas.some((l) => l.publicados !== null));
  return {eleicao: {circulos, publicados}, erros: ordena(erros), contagem};
}

// What the text of a pasted table or an opened file becomes. `nucleo`: the program's rules
// (web/comum/nucleo.js). Gives {pergunta, resolve(juntar)}: the question on votes whose digits are
// grouped by spaces, no-break spaces or dots, asked once for the whole table ({texto,
// juntar, separar}, as a paste into the console asks it), or null; and the outcome once
// answered (juntar: true to read each such value as one number; any value when there was
// no question): {eleicao: {circulos: [{nome, mandatos, listas: [{nome, votos, publicados
// (a number, or null)}]}], publicados (some published seats given)}, erros: [{linha (from
// 1, as in the text), coluna (its header's text, or its number), texto (the cell), motivo}]
// in the order of the lines, contagem: {circulos, listas (each list of each círculo), votos}
// read}. The election is to be calculated only when `erros` is empty; while it is not,
// `eleicao` holds what could be read, a círculo's seats null where they could not be.
function planeiaImportacao(texto, nucleo) {
  const tabela = tabelaDe(String(texto));
  const agrupados = [];
  const juntos = importa(tabela, nucleo, true, agrupados);
  return {
    pergunta: agrupados.length > 0 ? perguntaAgrupados(agrupados) : null,
    resolve: (juntar) => (juntar || agrupados.length === 0 ? juntos : importa(tabela, nucleo, false, [])),
  };
}

// The published seats of a wide table: one row per círculo, its name first, then one column
// per list, the list names in the header (a column of the círculo's seats, if it has one,
// is passed over); an empty cell: none published for that list. Gives {publicados:
// Map(círculo -> Map(list -> seats)), erros (as planeiaImportacao's), linhas: Map(círculo ->
// its line)}.
function lePublicados(texto, nucleo) {
  const tabela = tabelaDe(String(texto));
  const erros = tabela.erros.slice();
  const publicados = new Map();
  const linhas = new Map();
  if (tabela.filas.length > 0 && erros.length === 0) {
    const {cabecalho, filas} = tabela;
    const le = leitores(nucleo, false, []);
    const colunas = [];
    const vistas = new Map();
    cabecalho.forEach((nome, k) => {
      if (k === 0 || chamaSe(nome, 'mandatos'))
        return;
      if (nome === '') {
        if (filas.slice(1).some((f) => (f.celulas[k] || '') !== ''))
          erros.push({linha: filas[0].linha, coluna: k + 1, texto: '', motivo: 'uma coluna de mandatos sem o nome da lista'});
      } else if (vistas.has(nome))
        erros.push({linha: filas[0].linha, coluna: k + 1, texto: nome, motivo: 'a lista já tem a coluna ' + (vistas.get(nome) + 1)});
      else {
        vistas.set(nome, k);
        colunas.push(k);
      }
    });
    for (const {linha, celulas} of filas.slice(1)) {
      const nome = celulas[0];
      const erro = (k, texto, motivo) => erros.push({linha, coluna: rotuloDe(cabecalho, k), texto, motivo, k});
      if (nome === '')
        erro(0, '', 'um círculo sem nome');
      else if (linhas.has(nome))
        erro(0, nome, 'o círculo já foi dado na linha ' + linhas.get(nome));
      const listas = new Map();
      for (const k of colunas) {
        const texto = celulas[k] || '';
        if (texto === '')
          continue;
        const mandatos = le.mandatos(texto, 'mandatos publicados');
        if (mandatos.valor === null)
          erro(k, texto, mandatos.motivo);
        else
          listas.set(cabecalho[k], mandatos.valor);
      }
      for (let k = cabecalho.length; k < celulas.length; k++)
        if (celulas[k] !== '')
          erro(k, celulas[k], 'está fora das colunas do cabeçalho');
      if (nome !== '' && !linhas.has(nome)) {
        linhas.set(nome, linha);
        publicados.set(nome, listas);
      }
    }
  }
  return {publicados, erros: ordena(erros), linhas};
}

// An election with the published seats of a second table (lePublicados's outcome) beside
// its lists; `eleicao` is left as it was. Gives {eleicao, erros}: named in the second table,
// each círculo it has that the election has not, and each list with seats published in a
// círculo where it has no votes. A list of the election that the table leaves empty keeps
// publicados null.
function juntaPublicados(eleicao, {publicados, linhas}) {
  const erros = [];
  const porNome = new Map(eleicao.circulos.map((c) => [c.nome, c]));
  for (const [nome, listas] of publicados) {
    const circulo = porNome.get(nome);
    if (!circulo) {
      erros.push({linha: linhas.get(nome), coluna: 1, texto: nome, motivo: 'o círculo não está na tabela dos votos'});
      continue;
    }
    const doCirculo = new Set(circulo.listas.map((l) => l.nome));
    for (const [lista, mandatos] of listas)
      if (mandatos > 0 && !doCirculo.has(lista))
        erros.push({linha: linhas.get(nome), coluna: lista, texto: String(mandatos),
          motivo: 'a lista não tem votos neste círculo'});
  }
  const circulos = eleicao.circulos.map((c) => {
    const listas = publicados.get(c.nome);
    return {...c, listas: c.listas.map((l) => ({...l,
      publicados: listas && listas.has(l.nome) ? listas.get(l.nome) : null}))};
  });
  return {eleicao: {circulos, publicados: circulos.some((c) => c.listas.some((l) => l.publicados !== null))},
    erros: ordena(erros)};
}

// The message that keeps an election from being calculated, naming the first cells in
// error ("linha 4, coluna «PS»: «12a»: não é um número de votos") and how many more.
function mensagemErros(erros) {
  const mostra = (t) => (t.length > 40 ? t.slice(0, 37) + '...' : t);
  const nomeados = erros.slice(0, MAXIMO_NOMEADOS).map((e) => 'linha ' + e.linha + ', coluna ' +
    (typeof e.coluna === 'number' ? e.coluna : '\u00AB' + mostra(e.coluna) + '\u00BB') + ': \u00AB' + mostra(e.texto) +
    '\u00BB: ' + e.motivo);
  const mais = erros.length > MAXIMO_NOMEADOS ? '; e mais ' + (erros.length - MAXIMO_NOMEADOS) : '';
  return 'Nada foi calculado: ' + (erros.length === 1 ? 'a tabela tem um erro' : 'a tabela tem ' + erros.length + ' erros') +
    ': ' + nomeados.join('; ') + mais + '. Corrija-a e abra-a de novo.';
}

module.exports = {planeiaImportacao, lePublicados, juntaPublicados, mensagemErros};
