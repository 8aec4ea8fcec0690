// What a pasted table or an opened file (.csv, .tsv, .txt) becomes: an election of many
// constituencies (círculos), each with its seats and its lists' votes, or the cells that
// keep it from being one. Pure: bytes or text in, an election out, so that Node tests it
// (tests/web/importacao.cjs).
//
// A file's bytes are decoded as UTF-8, UTF-16 with its byte order mark, or Windows-1252
// when they are no UTF-8 (textoDoFicheiro). The text is read by Papa Parse (quoted fields,
// CR LF, a byte order mark) with the separator that its header row holds: a tab, else ";",
// else ",". The header row tells the shape apart:
// - long: one row per list and círculo, with columns named for the círculo, its seats, the
//   list and its votes (and, optionally, the seats published);
// - wide: one row per círculo: its name first, a column of its seats, then one column per
//   list, the list names in the header;
// - across: one row per list, its name first, then one column per círculo, the círculos'
//   names in the header, and a row of the seats ("Mandatos"); told by the header's first
//   cell naming the lists, or by a row of seats where the header has no column of them.
// Local results come as they are published: a constituency's code in a column of its own
// (joining its name where one name stands for two codes), the municipality and the parish
// in two columns that name it together, a list's short name beside its full one.
// The columns' names are known in Portuguese, English, Spanish and Polish; when a header is
// not understood, the operator may name the columns of the wide or the long shape
// (confereColunas). A list that did
// not stand in a círculo: an empty cell, "-", "–", "—", "c.r." or "n.a.".
// What is no list is set apart and said (aParte): the electorate, the voters, the blank,
// null and valid votes, percentages, totals by their names, and a row or a column (the
// first or the last) that is the sum of the others; the blank votes of each círculo are
// kept in its `brancos`.
// Every count is read by the program's own read (web/comum/nucleo.js): votes taken whole as one
// whole number from 0 up (a decimal part of zeros, "144198,00", taken off and said), seats
// taken whole as the console takes them. Nothing is dropped: each cell that cannot be read,
// each círculo given twice, each list given twice in one círculo, each círculo of more lists
// than the program takes, is named with its line and column (and its círculo), and then the
// election is not to be calculated.
'use strict';
const Papa = require('papaparse/papaparse.min.js');
const {votosAgrupados, perguntaAgrupados} = require('../comum/agrupamentos.js');
const {apara} = require('../comum/celulas.js');
const quebras = /\r\n|\r|\n/g;
// A header's text as compared with the names below: no accents, no case, "_" for spaces.
const normaliza = (t) => apara(t).normalize('NFD').replace(/[\u0300-\u036f]/g, '').replace(/[łŁ]/g, 'l').toLowerCase()
  .replace(/[\s\u00A0\u202F-]+/g, '_');
// The names of each column, as written (shown when a header is not understood) and as
// compared (normaliza's).
const escritos = {
  circulo: ['Círculo', 'Distrito', 'Concelho', 'Município', 'Freguesia', 'Constituency', 'District',
    'Circunscripción', 'Provincia', 'Okręg'],
  mandatos: ['Mandatos', 'Seats', 'Escaños', 'Mandaty'],
  lista: ['Lista', 'Partido', 'Candidatura', 'Party', 'List', 'Komitet'],
  votos: ['Votos', 'Votes', 'Głosy'],
  publicados: ['Mandatos_publicados', 'Published_seats'],
};
const nomesDeColunas = {
  circulo: [...escritos.circulo.map(normaliza), 'circulo_eleitoral', 'circunscricao', 'municipality', 'okreg_wyborczy'],
  mandatos: [...escritos.mandatos.map(normaliza), 'liczba_mandatow'],
  lista: [...escritos.lista.map(normaliza), 'komitet_wyborczy'],
  votos: [...escritos.votos.map(normaliza), 'liczba_glosow'],
  publicados: escritos.publicados.map(normaliza),
};
// The columns that local results add, read by their names alone: a constituency's code
// beside its name, and a list's short name beside its full one (which then is `lista`'s
// column, or one of these).
const outrasColunas = {
  codigo: ['codigo', 'code', 'dicofre'],
  sigla: ['sigla', 'abreviatura', 'short_name', 'abbreviation', 'acronym', 'zkratka', 'skrot'],
  completo: ['nome_da_lista', 'nome_completo', 'denominacao', 'full_name', 'name', 'nome', 'nazev', 'pelna_nazwa'],
};
const chamaSe = (cabecalho, qual) => (nomesDeColunas[qual] || outrasColunas[qual]).includes(normaliza(cabecalho));
const MAXIMO_NOMEADOS = 20;

// A reading goes in steps, so that the page can answer between them (criaImportacao): the
// functions that go through a table's rows are generators, which count each row in `conta`
// ({feito, total}) and yield after every `filasPorPasso` rows; run to their end at once by
// `ateAoFim`.
const filasPorPasso = 64;
const passo = (conta) => ++conta.feito % filasPorPasso === 0;
function ateAoFim(gerador) {
  for (;;) {
    const r = gerador.next();
    if (r.done)
      return r.value;
  }
}

// What is no list, by its name: the kind, or null. Blank votes ('brancos') are kept; the
// rest is only set apart. A name with "%" is a percentage.
const naoListas = {
  brancos: ['brancos', 'em_branco', 'votos_em_branco', 'votos_brancos', 'blank', 'blanks', 'blank_votes', 'en_blanco',
    'votos_en_blanco', 'blancos', 'votos_blancos', 'puste'],
  nulos: ['nulos', 'votos_nulos', 'null', 'null_votes', 'invalid', 'invalid_votes', 'void', 'brancos_e_nulos',
    'niewazne', 'glosy_niewazne'],
  validos: ['validos', 'votos_validos', 'valid', 'valid_votes', 'wazne', 'glosy_wazne'],
  eleitores: ['inscritos', 'eleitores', 'eleitores_inscritos', 'registered', 'registered_voters', 'electorate', 'censo',
    'electores', 'uprawnieni', 'liczba_uprawnionych', 'liczba_wyborcow'],
  votantes: ['votantes', 'voters', 'turnout', 'participacao', 'participacion', 'abstencao', 'abstencoes', 'abstention',
    'abstencion', 'frekwencja', 'glosujacy'],
  total: ['total', 'totais', 'totals', 'total_nacional', 'total_geral', 'soma', 'sum', 'suma', 'razem', 'ogolem',
    'votos', 'votes', 'glosy'],
};
// Each name of naoListas, with its kind (the first kind that has it).
const tipoDoNome = new Map(Object.entries(naoListas).reverse().flatMap(([tipo, nomes]) => nomes.map((n) => [n, tipo])));
function naoLista(nome) {
  const n = normaliza(nome);
  if (n.includes('%') || /^(percentagem|percentage|porcentaje|procent)/.test(n))
    return 'percentagem';
  return tipoDoNome.get(n) || (/^total_/.test(n) ? 'total' : null);
}
// A cell that says that the list did not stand in the círculo.
const semLista = (t) => t === '' || /^[-\u2013\u2014]$/.test(t) || ['c.r.', 'n.a.', 'n/a'].includes(t.toLowerCase());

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
function* leTabela(texto, separador, conta) {
  const lido = Papa.parse(texto, {delimiter: separador, quoteChar: '"', header: false, dynamicTyping: false});
  // Each row counted twice: made a row here, then read as the election's.
  conta.total += 2 * lido.data.length;
  yield;
  const filas = [];
  const porIndice = [];
  let linha = 1;
  for (const celulas of lido.data) {
    const fila = {linha, celulas: celulas.map(apara)};
    porIndice.push(fila);
    if (fila.celulas.some((c) => c !== ''))
      filas.push(fila);
    linha += 1 + celulas.reduce((n, c) => n + (c.match(quebras) || []).length, 0);
    if (passo(conta))
      yield;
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
    .map(({linha, coluna, texto, motivo, circulo}) => (circulo === undefined ? {linha, coluna, texto, motivo}
      : {linha, coluna, texto, motivo, circulo}));
}

// A column's name in a message: its header's text, or its number (from 1) when it has none.
const rotuloDe = (cabecalho, k) => (cabecalho[k] !== undefined && cabecalho[k] !== '' ? cabecalho[k] : k + 1);

// Why a cell of votes grouped in thousands is no count when its groups are not read as one
// number: a cell holds one count, and a count of votes is whole.
const motivosAgrupados = {
  espacos: 'tem algarismos separados por espaços: lidos como números diferentes, não são um número de votos',
  pontos: 'tem algarismos separados por pontos: com o ponto decimal, não é um número inteiro de votos',
};

// The readers of counts, by the program's own read. Each gives the value, or null and the
// reason in `motivo`. Votes: taken whole as one count, a whole number from 0 up; grouped
// digits ("123 456", "98.765") read as one number when `juntar`, and each met is noted in
// `agrupados`; a decimal part of one or two zeros ("144198,00", "144198.00") taken off, the
// value marked `zeros`, noted in `inteiros` by `toma` when the count is taken. Seats: what
// the console takes whole at the seats prompt.
function leitores(nucleo, juntar, agrupados, inteiros) {
  const maximo = nucleo.limites.max_mandatos;
  const inteiro = 'não é um número inteiro de votos, de 0 para cima';
  return {
    votos(texto) {
      let t = texto;
      const zeros = /^(\d[\d \u00A0\u202F.,]*?)[.,]0{1,2}$/.exec(texto);
      const semZeros = zeros && !votosAgrupados.test(texto);
      if (semZeros)
        t = zeros[1];
      if (votosAgrupados.test(t)) {
        agrupados.push(t);
        if (!juntar)
          return {valor: null, motivo: /\d\.\d/.test(t) ? motivosAgrupados.pontos : motivosAgrupados.espacos};
        t = t.replace(/[^\d]/g, '');
      }
      const v = nucleo.le('votos', t);
      if (!v.inteiro)
        return {valor: null, motivo: /^\d+[.,]\d+$/.test(t) ? inteiro : 'não é um número de votos'};
      if (!Number.isInteger(v.valor) || v.valor < 0)
        return {valor: null, motivo: inteiro};
      return semZeros ? {valor: v.valor + 0, zeros: texto} : {valor: v.valor + 0};
    },
    // The value of a count read, its zero decimals noted.
    toma(v) {
      if (v.zeros)
        inteiros.push(v.zeros);
      return v.valor;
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

// Why a header is not understood, with its cells and the columns looked for.
function cabecalhoNaoEntendido(cabecalho, falta) {
  const celulas = cabecalho.slice(0, 8).map((c) => '\u00AB' + (c.length > 20 ? c.slice(0, 17) + '...' : c) + '\u00BB');
  const nomes = (qual) => escritos[qual].join(', ');
  return 'o cabeçalho (' + celulas.join(', ') + (cabecalho.length > 8 ? ', ...' : '') + ') não tem ' + falta +
    '; as colunas que a vista procura: uma linha por círculo, com o círculo (' + nomes('circulo') + '), os mandatos (' +
    nomes('mandatos') + ') e uma coluna por lista; ou uma linha por lista e círculo, com o círculo, os mandatos, a lista (' +
    nomes('lista') + ') e os votos (' + nomes('votos') + '); ou uma linha por lista, uma coluna por círculo e uma linha ' +
    'dos mandatos';
}

// A cell of a table for the reading of a grid: {texto, linha, coluna (its header's text or
// number), k (its column from 0)}.
const celulaDe = (cabecalho, fila, k) => ({texto: fila.celulas[k] || '', linha: fila.linha, coluna: rotuloDe(cabecalho, k), k});

// The cells past the header's columns, each an error.
function foraDoCabecalho(cabecalho, fila, erros) {
  for (let k = cabecalho.length; k < fila.celulas.length; k++)
    if (fila.celulas[k] !== '')
      erros.push({linha: fila.linha, coluna: k + 1, texto: fila.celulas[k], motivo: 'está fora das colunas do cabeçalho', k});
}

// Whether entry `i` of `linhas` (each an array of read counts, null where none) is, at each
// place, the sum of the others; told only when at least two places have two or more others
// above 0 to add, so that a sum by chance of one or two counts is not taken for a total.
function eSoma(linhas, i) {
  let provas = 0;
  const largura = Math.max(0, ...linhas.map((l) => l.length));
  for (let j = 0; j < largura; j++) {
    let soma = 0;
    let parcelas = 0;
    for (const [k, l] of linhas.entries())
      if (k !== i && l[j] !== null) {
        if (Number.isNaN(l[j]))
          return false;
        soma += l[j];
        parcelas += l[j] > 0 ? 1 : 0;
      }
    const v = linhas[i][j];
    if (Number.isNaN(v) || (v === null ? soma !== 0 : v !== soma))
      return false;
    provas += parcelas >= 2 ? 1 : 0;
  }
  return provas >= 2;
}

// A círculo's name from its row, where the header names it by several columns (the
// municipality and the parish: "Lisboa / Ajuda"), the empty ones left out.
const nomeDasPartes = (celulas, partes) => partes.map((k) => celulas[k] || '').filter((t) => t !== '').join(' / ');

// The names of círculos given with a code beside them ({nome, codigo}, the code '' where
// none): a name that stands for two codes or more takes its code after it, "Santa Maria
// (011302)"; a círculo with no name is named by its code.
function nomesComCodigo(entradas) {
  const codigos = new Map();
  for (const {nome, codigo} of entradas) {
    if (!codigos.has(nome))
      codigos.set(nome, new Set());
    codigos.get(nome).add(codigo);
  }
  return entradas.map(({nome, codigo}) => (codigo === '' ? nome : nome === '' ? codigo
    : codigos.get(nome).size > 1 ? nome + ' (' + codigo + ')' : nome));
}

// The election of a grid: `listas` [{nome, onde}], `circulos` [{nome, onde, mandatos (a
// cell), celulas (a cell per list), brancos (a cell, or null)}], `onde` being {linha,
// coluna, k, diz ("linha 4", "coluna 3")} of the name. The first or the last list, and the
// first or the last círculo, that is the sum of the others is a total, set apart.
function* leGrade({listas, circulos, lugarDoCirculo}, le, erros, maximoListas, aParte, conta) {
  const lidas = [];
  for (const c of circulos) {
    lidas.push(c.celulas.map(({texto}) => (semLista(texto) ? null : le.votos(texto))));
    if (passo(conta))
      yield;
  }
  const numeros = lidas.map((l) => l.map((v) => (v === null ? null : v.valor === null ? NaN : v.valor)));
  const ponta = (n) => (n > 1 ? [n - 1, 0] : []);
  const somasListas = new Set();
  const porLista = listas.map((_, j) => numeros.map((l) => l[j]));
  const totalLista = ponta(listas.length).find((j) => eSoma(porLista, j));
  if (totalLista !== undefined) {
    somasListas.add(totalLista);
    aParte.push({nome: listas[totalLista].nome, soma: true});
  }
  const semTotal = numeros.map((l) => l.map((v, j) => (somasListas.has(j) ? null : v)));
  const totalCirculo = ponta(circulos.length).find((i) => eSoma(semTotal, i));
  const resultado = [];
  const vistos = new Map();
  for (const [i, c] of circulos.entries()) {
    if (passo(conta))
      yield;
    const erro = (cel, motivo) => erros.push({linha: cel.linha, coluna: cel.coluna, texto: cel.texto, motivo, k: cel.k,
      circulo: c.nome});
    if (i === totalCirculo || naoLista(c.nome) === 'total') {
      aParte.push(naoLista(c.nome) === 'total' ? {nome: c.nome, onde: c.onde.diz} : {nome: c.nome, onde: c.onde.diz, soma: true});
      continue;
    }
    const nome = {linha: c.onde.linha, coluna: c.onde.coluna, texto: c.nome, k: c.onde.k};
    if (c.nome === '')
      erro(nome, 'um círculo sem nome');
    else if (vistos.has(c.nome))
      erro(nome, 'o círculo já foi dado na ' + vistos.get(c.nome));
    const mandatos = le.mandatos(c.mandatos.texto);
    if (mandatos.valor === null)
      erro(c.mandatos, mandatos.motivo);
    const dele = [];
    for (const [j, lista] of listas.entries()) {
      const v = lidas[i][j];
      if (somasListas.has(j) || v === null)
        continue;
      if (v.valor === null)
        erro(c.celulas[j], v.motivo);
      else
        dele.push({nome: lista.nome, votos: le.toma(v), publicados: null});
    }
    let brancos = null;
    if (c.brancos && !semLista(c.brancos.texto)) {
      const v = le.votos(c.brancos.texto);
      if (v.valor === null)
        erro(c.brancos, v.motivo);
      brancos = le.toma(v);
    }
    if (dele.length > maximoListas)
      erro(nome, 'tem ' + dele.length + ' listas, mais do que as ' + maximoListas + ' que o programa toma');
    if (c.nome !== '' && !vistos.has(c.nome)) {
      vistos.set(c.nome, c.onde.diz);
      resultado.push({nome: c.nome, mandatos: mandatos.valor, listas: dele, brancos});
    }
  }
  return resultado;
}

// The columns or rows of a table's lists, each named in the header or in its row: those that
// are no list set apart (the first of blank votes kept, in `brancos`), one with no name
// (and figures) or a name given twice an error. `nomeDe(x)`, `temDados(x)`, `ondeDe(x)`:
// the entry's name, whether it holds a figure, its place {linha, coluna, k}; `duplicado`:
// what an entry given again says of the first.
function classifica(entradas, {nomeDe, temDados, ondeDe, semNome, duplicado}, erros, aParte) {
  const listas = [];
  const vistas = new Map();
  let brancos = null;
  for (const x of entradas) {
    const nome = nomeDe(x);
    const onde = ondeDe(x);
    if (nome === '') {
      // A column with no name and no figure is a spreadsheet's trailing separator.
      if (temDados(x))
        erros.push({...onde, texto: '', motivo: semNome});
      continue;
    }
    const tipo = naoLista(nome);
    if (tipo) {
      aParte.push({nome});
      if (tipo === 'brancos' && brancos === null)
        brancos = x;
      continue;
    }
    if (vistas.has(nome)) {
      erros.push({...onde, texto: nome, motivo: duplicado(vistas.get(nome))});
      continue;
    }
    vistas.set(nome, onde);
    listas.push(x);
  }
  return {listas, brancos};
}

// The election of a wide table: one row per círculo, a column of seats, one column per list.
// `colunas`: the círculo's and the seats' columns as the operator chose them ({circulo,
// mandatos}), or none: the círculo first (after its code, where a column of codes comes
// first), or the columns that the header names for it, joined; its code, in a column of
// its own, beside it (nomesComCodigo); the seats by their name. Null when the header has no
// column of seats, its error given.
function* leLarga(cabecalho, filas, le, erros, maximoListas, aParte, colunas, conta) {
  const linhaCabecalho = filas[0].linha;
  const colunaMandatos = colunas ? colunas.mandatos : cabecalho.findIndex((c, k) => k > 0 && chamaSe(c, 'mandatos'));
  const colunaCodigo = colunas ? -1 : cabecalho.findIndex((c) => chamaSe(c, 'codigo'));
  const nomeadas = [...cabecalho.keys()].filter((k) => k !== colunaCodigo && chamaSe(cabecalho[k], 'circulo'));
  // After a code first, the name is the next column, unless that is the seats': then the
  // code alone names the círculo.
  const depoisDoCodigo = nomeadas.length > 0 ? [nomeadas[0]] : colunaMandatos === 1 ? [] : [1];
  const partes = colunas ? [colunas.circulo] : nomeadas.length > 1 ? nomeadas : colunaCodigo === 0 ? depoisDoCodigo : [0];
  const colunaCirculo = partes.length > 0 ? partes[0] : colunaCodigo;
  if (colunaMandatos < 0) {
    erros.push({linha: linhaCabecalho, coluna: 2, texto: cabecalho[1] || '',
      motivo: cabecalhoNaoEntendido(cabecalho, 'a coluna dos mandatos')});
    return null;
  }
  const dados = filas.slice(1);
  const {listas, brancos} = classifica([...cabecalho.keys()].filter((k) => !partes.includes(k) && k !== colunaCodigo &&
    k !== colunaMandatos), {
    nomeDe: (k) => cabecalho[k],
    temDados: (k) => dados.some((f) => (f.celulas[k] || '') !== ''),
    ondeDe: (k) => ({linha: linhaCabecalho, coluna: k + 1, k}),
    semNome: 'uma coluna de votos sem o nome da lista',
    duplicado: (onde) => 'a lista já tem a coluna ' + onde.coluna,
  }, erros, aParte);
  for (const f of dados)
    foraDoCabecalho(cabecalho, f, erros);
  const nomes = nomesComCodigo(dados.map((f) => ({nome: nomeDasPartes(f.celulas, partes),
    codigo: colunaCodigo < 0 ? '' : f.celulas[colunaCodigo] || ''})));
  return yield* leGrade({
    listas: listas.map((k) => ({nome: cabecalho[k]})),
    circulos: dados.map((f, i) => ({nome: nomes[i],
      onde: {linha: f.linha, coluna: rotuloDe(cabecalho, colunaCirculo), k: colunaCirculo, diz: 'linha ' + f.linha},
      mandatos: celulaDe(cabecalho, f, colunaMandatos),
      celulas: listas.map((k) => celulaDe(cabecalho, f, k)),
      brancos: brancos === null ? null : celulaDe(cabecalho, f, brancos)})),
  }, le, erros, maximoListas, aParte, conta);
}

// The election of a table across: one row per list, one column per círculo (the names in
// the header), and a row of the seats.
function* leTransposta(cabecalho, filas, le, erros, maximoListas, aParte, escolha, conta) {
  const linhaCabecalho = filas[0].linha;
  const dados = filas.slice(1);
  const seats = dados.filter((f) => chamaSe(f.celulas[0], 'mandatos'));
  if (seats.length === 0) {
    erros.push({linha: linhaCabecalho, coluna: 1, texto: cabecalho[0],
      motivo: cabecalhoNaoEntendido(cabecalho, 'a coluna dos mandatos, nem há uma linha dos mandatos (' +
        escritos.mandatos.join(', ') + ') sob as listas')});
    return null;
  }
  const [linhaMandatos, ...outras] = seats;
  for (const f of outras)
    erros.push({linha: f.linha, coluna: rotuloDe(cabecalho, 0), texto: f.celulas[0],
      motivo: 'os mandatos já foram dados na linha ' + linhaMandatos.linha, k: 0});
  const filasDeListas = dados.filter((f) => !chamaSe(f.celulas[0], 'mandatos'));
  const colunas = [];
  const vistas = new Map();
  for (let k = 1; k < cabecalho.length; k++) {
    const nome = cabecalho[k];
    if (nome === '') {
      if (dados.some((f) => (f.celulas[k] || '') !== ''))
        erros.push({linha: linhaCabecalho, coluna: k + 1, texto: '', motivo: 'uma coluna de votos sem o nome do círculo', k});
    } else if (vistas.has(nome))
      erros.push({linha: linhaCabecalho, coluna: k + 1, texto: nome, motivo: 'o círculo já tem a coluna ' + (vistas.get(nome) + 1),
        k, circulo: nome});
    else {
      vistas.set(nome, k);
      colunas.push(k);
    }
  }
  const {listas, brancos} = classifica(filasDeListas, {
    nomeDe: (f) => f.celulas[0],
    temDados: (f) => f.celulas.slice(1).some((c) => c !== ''),
    ondeDe: (f) => ({linha: f.linha, coluna: rotuloDe(cabecalho, 0), k: 0}),
    semNome: 'uma linha de votos sem o nome da lista',
    duplicado: (onde) => 'a lista já foi dada na linha ' + onde.linha,
  }, erros, aParte);
  for (const f of dados)
    foraDoCabecalho(cabecalho, f, erros);
  return yield* leGrade({
    listas: listas.map((f) => ({nome: f.celulas[0]})),
    circulos: colunas.map((k) => ({nome: cabecalho[k],
      onde: {linha: linhaCabecalho, coluna: k + 1, k, diz: 'coluna ' + (k + 1)},
      mandatos: celulaDe(cabecalho, linhaMandatos, k),
      celulas: listas.map((f) => celulaDe(cabecalho, f, k)),
      brancos: brancos === null ? null : celulaDe(cabecalho, brancos, k)})),
  }, le, erros, maximoListas, aParte, conta);
}

// The election of a long table: one row per list and círculo. `colunas`: each column as
// the operator chose it ({circulo, mandatos, lista, votos, publicados (or null)}), or none:
// each by its name; then the círculo may be named by several columns, joined ("Lisboa /
// Ajuda"), with its code in a column of its own beside it (nomesComCodigo), and the list by
// its short name beside its full one (the short one the list's name, the full one kept in
// the list's `completo`, and the list's name where it has no short one). Null when the
// header has no column of the círculo or of its seats, its error given.
function* leLonga(cabecalho, filas, le, erros, maximoListas, aParte, colunas, conta) {
  const coluna = {};
  for (const qual of Object.keys(nomesDeColunas))
    coluna[qual] = !colunas ? cabecalho.findIndex((c) => chamaSe(c, qual)) : colunas[qual] === null ? -1 : colunas[qual];
  for (const qual of Object.keys(outrasColunas))
    coluna[qual] = colunas ? -1 : cabecalho.findIndex((c) => chamaSe(c, qual));
  const partes = colunas ? [coluna.circulo] : [...cabecalho.keys()].filter((k) => chamaSe(cabecalho[k], 'circulo'));
  if (coluna.sigla >= 0) {
    if (coluna.lista >= 0)
      coluna.completo = coluna.lista;
    coluna.lista = coluna.sigla;
  } else
    coluna.completo = -1;
  const faltam = ['circulo', 'mandatos'].filter((qual) => coluna[qual] < 0);
  if (faltam.length > 0) {
    erros.push({linha: filas[0].linha, coluna: null, texto: '', motivo: cabecalhoNaoEntendido(cabecalho,
      faltam.map((qual) => (qual === 'circulo' ? 'a coluna do círculo' : 'a coluna dos mandatos')).join(' nem ') +
      ' (uma linha por lista e círculo)')});
    return null;
  }
  const porNome = new Map();
  const deFora = new Map();
  for (const {linha, celulas} of filas.slice(1)) {
    if (passo(conta))
      yield;
    const celula = (qual) => celulas[coluna[qual]] || '';
    const codigo = celula('codigo');
    const nome = nomeDasPartes(celulas, partes) || codigo;
    const erro = (qual, motivo) => erros.push({linha, coluna: rotuloDe(cabecalho, coluna[qual]), texto: celula(qual), motivo,
      k: coluna[qual], circulo: nome});
    const completo = celula('completo');
    const lista = celula('lista') || completo;
    const tipo = lista === '' ? null : naoLista(lista);
    if (naoLista(nome) === 'total') {
      if (!deFora.has(nome))
        deFora.set(nome, []);
      deFora.get(nome).push(linha);
      continue;
    }
    const mandatos = le.mandatos(celula('mandatos'));
    const semVotos = semLista(celula('votos'));
    const votos = semVotos ? {valor: null} : le.votos(celula('votos'));
    const publicados = coluna.publicados < 0 || semLista(celula('publicados')) ? {valor: null}
      : le.mandatos(celula('publicados'), 'mandatos publicados');
    if (nome === '')
      erro('circulo', 'um círculo sem nome');
    if (mandatos.valor === null)
      erro('mandatos', mandatos.motivo);
    if (lista === '')
      erro('lista', 'uma lista sem nome');
    if (votos.motivo && (!tipo || tipo === 'brancos'))
      erro('votos', votos.motivo);
    if (publicados.motivo && !tipo)
      erro('publicados', publicados.motivo);
    if (nome === '')
      continue;
    // A círculo is its name and its code: the same name under two codes, two círculos.
    const chave = codigo + '\u0000' + nome;
    if (!porNome.has(chave))
      porNome.set(chave, {circulo: {nome, mandatos: mandatos.valor, listas: [], brancos: null}, codigo, linha,
        listas: new Map(), contadas: 0});
    const visto = porNome.get(chave);
    if (mandatos.valor !== null && visto.circulo.mandatos === null) {
      visto.circulo.mandatos = mandatos.valor;
      visto.linha = linha;
    } else if (mandatos.valor !== null && mandatos.valor !== visto.circulo.mandatos)
      erro('mandatos', 'o círculo tem ' + visto.circulo.mandatos + ' mandatos na linha ' + visto.linha);
    if (lista === '')
      continue;
    if (tipo) {
      if (!aParte.some((a) => a.nome === lista && !a.onde))
        aParte.push({nome: lista});
      if (tipo === 'brancos' && votos.valor !== null)
        visto.circulo.brancos = le.toma(votos);
      continue;
    }
    if (visto.listas.has(lista)) {
      erro('lista', 'a lista já está neste círculo na linha ' + visto.listas.get(lista));
      continue;
    }
    // A list that did not stand ("-") is still its row: given again in the círculo, an error.
    visto.listas.set(lista, linha);
    if (semVotos)
      continue;
    visto.contadas++;
    if (visto.contadas === maximoListas + 1)
      erro('circulo', 'é a lista ' + (maximoListas + 1) + ' do círculo, mais do que as ' + maximoListas + ' que o programa toma');
    if (votos.valor !== null)
      visto.circulo.listas.push(completo === '' || completo === lista ? {nome: lista, votos: le.toma(votos), publicados: publicados.valor}
        : {nome: lista, votos: le.toma(votos), publicados: publicados.valor, completo});
  }
  for (const [nome, linhas] of deFora)
    aParte.push({nome, onde: linhas.length === 1 ? 'linha ' + linhas[0] : linhas.length + ' linhas, da ' + linhas[0] + ' à ' +
      linhas[linhas.length - 1]});
  const vistos = [...porNome.values()];
  const nomes = nomesComCodigo(vistos.map((v) => ({nome: v.circulo.nome, codigo: v.codigo})));
  return vistos.map((v, i) => ({...v.circulo, nome: nomes[i]}));
}

// The table of a text, or the error that says why it is none: {cabecalho, filas, erros}.
function* tabelaDe(texto, conta) {
  const separador = separadorDe(texto);
  if (separador === null)
    return {filas: [], erros: [{linha: 1, coluna: 1, texto: apara(texto.split(quebras)[0] || '').slice(0, 60),
      motivo: 'a primeira linha não tem colunas separadas por tabulação, «;» ou «,»'}]};
  const {filas, erros} = yield* leTabela(texto, separador, conta);
  if (filas.length === 0)
    erros.push({linha: 1, coluna: 1, texto: '', motivo: 'a tabela está vazia'});
  return {cabecalho: filas.length > 0 ? filas[0].celulas : [], filas, erros};
}

// The shape of a table, by its header: 'longa', 'transposta' or 'larga'.
function formaDe(cabecalho, filas) {
  if (cabecalho.some((c) => chamaSe(c, 'lista') || chamaSe(c, 'sigla')) && cabecalho.some((c) => chamaSe(c, 'votos')))
    return 'longa';
  const semMandatos = !cabecalho.some((c, k) => k > 0 && chamaSe(c, 'mandatos'));
  if (semMandatos && (chamaSe(cabecalho[0], 'lista') || filas.slice(1).some((f) => chamaSe(f.celulas[0], 'mandatos'))))
    return 'transposta';
  return 'larga';
}

// The columns that the view's reading of each shape takes, as the operator names them
// (publicados may be none), and how a message names each.
const colunasDaForma = {larga: ['circulo', 'mandatos'], longa: ['circulo', 'mandatos', 'lista', 'votos', 'publicados']};
const ditasColunas = {circulo: 'o círculo', mandatos: 'os mandatos', lista: 'a lista', votos: 'os votos',
  publicados: 'os mandatos publicados'};

// The operator's choice of a table's columns ({forma: 'larga' or 'longa', and each of its
// columns from 0: circulo, mandatos; for 'longa' also lista, votos and publicados, which may
// be null}) checked against the header: {colunas} (the choice, only its fields), or {erro},
// the one sentence that says why it cannot be read: a column named for two things, a
// column or a shape that the header has not.
function confereColunas(cabecalho, escolha) {
  if (!escolha || !Object.hasOwn(colunasDaForma, escolha.forma))
    return {erro: 'a forma da tabela escolhida não é uma das que a vista lê'};
  const colunas = {forma: escolha.forma};
  const usadas = new Map();
  for (const qual of colunasDaForma[escolha.forma]) {
    const k = escolha[qual];
    if (qual === 'publicados' && (k === null || k === undefined)) {
      colunas[qual] = null;
      continue;
    }
    if (!Number.isInteger(k) || k < 0 || k >= cabecalho.length)
      return {erro: 'a coluna escolhida para ' + ditasColunas[qual] + ' não está no cabeçalho'};
    if (usadas.has(k))
      return {erro: 'a coluna ' + (k + 1) + ' (\u00AB' + cabecalho[k] + '\u00BB) foi escolhida para ' +
        ditasColunas[usadas.get(k)] + ' e para ' + ditasColunas[qual] + ': escolha uma coluna diferente para cada'};
    usadas.set(k, qual);
    colunas[qual] = k;
  }
  return {colunas};
}

// The columns to offer first for a shape, when the header is not understood: those it names,
// then the first that are left, in order (no published seats unless named).
function colunasSugeridas(cabecalho, forma) {
  const colunas = {forma};
  const livres = [...cabecalho.keys()];
  const toma = (k) => {
    livres.splice(livres.indexOf(k), 1);
    return k;
  };
  const quais = colunasDaForma[forma];
  for (const qual of quais) {
    const k = cabecalho.findIndex((c, j) => chamaSe(c, qual) && livres.includes(j));
    colunas[qual] = k >= 0 ? toma(k) : null;
  }
  for (const qual of quais)
    if (colunas[qual] === null && qual !== 'publicados' && livres.length > 0)
      colunas[qual] = toma(qual === 'circulo' && livres.includes(0) ? 0 : livres[0]);
  return colunas;
}

// The outcome of a reading (planeiaImportacao's), from the table, the answer on grouped
// digits and the operator's choice of columns (or null).
function* importa(tabela, nucleo, juntar, agrupados, escolha, conta) {
  const erros = tabela.erros.slice();
  const aParte = [];
  const inteiros = [];
  let circulos = [];
  let cabecalho = null;
  if (tabela.filas.length > 0 && erros.length === 0) {
    const {filas} = tabela;
    const celulas = tabela.cabecalho;
    const le = leitores(nucleo, juntar, agrupados, inteiros);
    const conferida = escolha ? confereColunas(celulas, escolha) : null;
    if (conferida && conferida.erro) {
      erros.push({linha: filas[0].linha, coluna: null, texto: '', motivo: conferida.erro});
      cabecalho = {celulas, escolha, recusa: conferida.erro};
    } else {
      const qual = conferida ? conferida.colunas.forma : formaDe(celulas, filas);
      const forma = {longa: leLonga, transposta: leTransposta, larga: leLarga}[qual];
      circulos = yield* forma(celulas, filas, le, erros, nucleo.limites.max_listas, aParte, conferida && conferida.colunas,
        conta);
      if (circulos === null) {
        circulos = [];
        cabecalho = {celulas, escolha: null, forma: qual === 'longa' ? 'longa' : 'larga'};
      } else if (conferida)
        cabecalho = {celulas, escolha: conferida.colunas};
    }
  }
  const contagem = {circulos: circulos.length, listas: 0, votos: 0};
  for (const c of circulos)
    for (const l of c.listas) {
      contagem.listas++;
      contagem.votos += l.votos;
    }
  const publicados = circulos.some((c) => c.listas.some((l) => l.publicados !== null));
  return {eleicao: {circulos, publicados}, erros: ordena(erros), contagem, aParte, inteiros, cabecalho};
}

// The outcome of a reading whose grouped votes were not read as one number: the cells that
// this leaves unread are one error, the first of them, and counted in `separados`.
function semAgrupados(lidos) {
  const motivos = Object.values(motivosAgrupados);
  const deles = lidos.erros.filter((e) => motivos.includes(e.motivo));
  if (deles.length === 0)
    return lidos;
  return {...lidos, erros: [deles[0]], separados: deles.length};
}

// What the text of a pasted table or an opened file becomes. `nucleo`: the program's rules
// (web/comum/nucleo.js); `colunas`: the operator's choice of the columns (confereColunas's), or
// null to go by the header's names; `ficheiro`: the text is a file's (the question says so).
// Gives {pergunta, resolve(juntar)}: the question on votes whose digits are
// grouped by spaces, no-break spaces or dots, asked once for the whole table ({texto,
// juntar, separar}, as a paste into the console asks it), or null; and the outcome once
// answered (juntar: true to read each such value as one number; any value when there was
// no question): {eleicao: {circulos: [{nome, mandatos, listas: [{nome, votos, publicados
// (a number, or null)}], brancos (the blank votes given, or null)}], publicados (some
// published seats given)}, erros: [{linha (from 1, as in the text), coluna (its header's
// text, its number, or null for the whole header), texto (the cell), motivo, circulo (the
// círculo's name, where known)}] in the order of the lines, contagem: {circulos, listas
// (each list of each círculo), votos} read, aParte: [{nome, onde ("linha 24", or none for
// a column of the lists' own), soma (true when told by being the sum of the others)}] what
// was no list, inteiros: the votes whose zero decimals were taken off, cabecalho: null, or
// when the header was not understood or the columns were chosen, {celulas (the header's),
// escolha (the choice in effect, or null), forma (the shape guessed, when not understood),
// recusa (why the choice was refused, its one error)}, separados (when the grouped votes,
// not read as one number, are no counts: how many, the first of them the one error)}. The
// election is to be calculated only when `erros` is empty; while it is not, `eleicao` holds
// what could be read, a círculo's seats null where they could not be.
function planeiaImportacao(texto, nucleo, opcoes) {
  return criaImportacao(texto, nucleo, opcoes).plano();
}

// A generator's work in slices of time: {avanca(ate_ms), resultado()}, as the calculation's
// (web/eleicao/apuramento.js): avanca runs it until performance.now() passes `ate_ms` (one
// step at least, while any is left) and gives the fraction done by `conta`, 1 once it has
// ended; resultado() runs what is left and gives its value.
function emFatias(gerador, conta) {
  let acabou = false;
  let valor;
  const avanca = (ate_ms) => {
    let primeiro = true;
    while (!acabou && (primeiro || performance.now() < ate_ms)) {
      const r = gerador.next();
      if (r.done) {
        acabou = true;
        valor = r.value;
      }
      primeiro = false;
    }
    return acabou ? 1 : Math.min(conta.feito / conta.total, 0.99);
  };
  return {avanca, resultado: () => {
    avanca(Infinity);
    return valor;
  }};
}

// planeiaImportacao in slices of time: {avanca(ate_ms), plano()}. avanca reads until
// performance.now() passes `ate_ms` (a step of some rows at least) and gives the fraction
// read, from 0 to 1; plano() reads what is left and gives planeiaImportacao's outcome, with
// `leitura(juntar)` beside `resolve(juntar)`: the same outcome in slices ({avanca,
// resultado()}), for the votes grouped by thousands read as no thousands, the one answer
// that reads the table again.
function criaImportacao(texto, nucleo, {colunas = null, ficheiro = false} = {}) {
  const conta = {feito: 0, total: 1};
  const agrupados = [];
  let tabela = null;
  const primeira = emFatias((function* () {
    tabela = yield* tabelaDe(String(texto), conta);
    return yield* importa(tabela, nucleo, true, agrupados, colunas, conta);
  })(), conta);
  let plano = null;
  return {
    avanca: primeira.avanca,
    plano() {
      if (plano !== null)
        return plano;
      const juntos = primeira.resultado();
      const leitura = (juntar) => {
        if (juntar || agrupados.length === 0)
          return {avanca: () => 1, resultado: () => juntos};
        const outra = {feito: 0, total: tabela.filas.length};
        return emFatias((function* () {
          return semAgrupados(yield* importa(tabela, nucleo, false, [], colunas, outra));
        })(), outra);
      };
      plano = {
        pergunta: agrupados.length > 0 ? perguntaAgrupados(agrupados, {ficheiro}) : null,
        resolve: (juntar) => leitura(juntar).resultado(),
        leitura,
      };
      return plano;
    },
  };
}

// The published seats of a wide table: one row per círculo, its name first, then one column
// per list, the list names in the header (a column of the círculo's seats, if it has one,
// is passed over); an empty cell, or "-" and the like: none published for that list. Gives {publicados:
// Map(círculo -> Map(list -> seats)), erros (as planeiaImportacao's), linhas: Map(círculo ->
// its line)}.
function lePublicados(texto, nucleo) {
  const tabela = ateAoFim(tabelaDe(String(texto), {feito: 0, total: 1}));
  const erros = tabela.erros.slice();
  const publicados = new Map();
  const linhas = new Map();
  if (tabela.filas.length > 0 && erros.length === 0) {
    const {cabecalho, filas} = tabela;
    const le = leitores(nucleo, false, [], []);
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
        if (semLista(texto))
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

// A text in a message, cut at 40 characters.
const mostra = (t) => (t.length > 40 ? t.slice(0, 37) + '...' : t);
// An error's place in a message: "linha 4, coluna «PS»: «12a»" (its line alone when it is
// the whole header's).
const lugarDe = (e) => 'linha ' + e.linha + (e.coluna === null ? '' : ', coluna ' +
  (typeof e.coluna === 'number' ? e.coluna : '\u00AB' + mostra(e.coluna) + '\u00BB') + ': \u00AB' + mostra(e.texto) + '\u00BB');

// The message that keeps an election from being calculated, naming the first cells in
// error ("círculo Beja, linha 4, coluna «PS»: «12a»: não é um número de votos") and how many
// more. Errors of one same reason are said once, with their count and their cells after
// it; in all, MAXIMO_NOMEADOS cells are named, and each reason of many cells is said. A
// círculo is named beside its line unless the cell or its column is its name.
function mensagemErros(erros, fim = '. Corrija-a e abra-a de novo.') {
  const doCirculo = (e) => e.circulo && e.circulo !== e.texto && e.circulo !== e.coluna;
  const celula = (e) => (doCirculo(e) ? 'círculo ' + mostra(e.circulo) + ', ' : '') + lugarDe(e);
  const grupos = new Map();
  for (const e of erros) {
    if (!grupos.has(e.motivo))
      grupos.set(e.motivo, []);
    grupos.get(e.motivo).push(e);
  }
  let restam = MAXIMO_NOMEADOS;
  const nomeia = (lista) => {
    const ditos = lista.slice(0, Math.max(restam, 0));
    restam -= ditos.length;
    return {ditos: ditos.map(celula), mais: lista.length - ditos.length};
  };
  const inicio = 'Nada foi calculado: ' + (erros.length === 1 ? 'a tabela tem um erro' : 'a tabela tem ' + erros.length + ' erros');
  if ([...grupos.values()].every((g) => g.length === 1)) {
    const {ditos, mais} = nomeia(erros);
    return inicio + ': ' + ditos.map((d, k) => d + ': ' + erros[k].motivo).join('; ') + (mais > 0 ? '; e mais ' + mais : '') + fim;
  }
  const frases = [];
  let calados = 0;
  for (const [motivo, lista] of grupos) {
    if (restam <= 0 && lista.length === 1) {
      calados++;
      continue;
    }
    const {ditos, mais} = nomeia(lista);
    const Motivo = motivo.charAt(0).toUpperCase() + motivo.slice(1);
    frases.push(lista.length === 1 ? ditos[0].charAt(0).toUpperCase() + ditos[0].slice(1) + ': ' + motivo
      : Motivo + ', em ' + lista.length + ' células' + (ditos.length > 0 ? ': ' + ditos.join('; ') : '') +
        (ditos.length > 0 && mais > 0 ? '; e mais ' + mais : ''));
  }
  if (calados > 0)
    frases.push('E mais ' + calados + (calados === 1 ? ' erro' : ' erros'));
  return inicio + '. ' + frases.join('. ') + fim;
}

// The message that keeps an election from being calculated, from its reading (resolve's
// outcome, with errors): votes grouped in thousands that were not read as one number, said
// once for all such cells; a choice of columns refused; a header not understood, which the
// operator may answer by choosing the columns; or the errors of the cells (mensagemErros).
function mensagemDaLeitura(lidos) {
  if (lidos.separados) {
    const [e] = lidos.erros;
    const pontos = e.motivo === motivosAgrupados.pontos;
    const onde = lugarDe(e);
    return 'Nada foi calculado: ' + (lidos.separados === 1 ? 'uma célula de votos tem' : lidos.separados +
      ' células de votos têm') + ' algarismos separados por ' + (pontos ? 'pontos' : 'espaços') + ' (' +
      (lidos.separados === 1 ? '' : 'a primeira: ') + onde + '): ' + (pontos
      ? 'com o ponto decimal, não fazem um número inteiro de votos'
      : 'lidos como números diferentes, não fazem um número de votos, que é um só por célula') +
      '. Para os ler como milhares de um só número, use \u00ABLer como um só número\u00BB.';
  }
  if (lidos.cabecalho && lidos.cabecalho.recusa)
    return 'Nada foi calculado: ' + lidos.cabecalho.recusa + '.';
  if (lidos.cabecalho && !lidos.cabecalho.escolha)
    return mensagemErros(lidos.erros, '. Diga em \u00ABColunas da tabela\u00BB que coluna é cada uma, ou corrija a tabela ' +
      'e abra-a de novo.');
  return mensagemErros(lidos.erros);
}

// What the view says of a reading besides its counts (after quadros.frasesDaLeitura): what
// was no list, votes whose zero decimals were taken off, and the encoding of a file read as
// no UTF-8. `doFicheiro`: textoDoFicheiro's outcome for the file last opened, or none;
// said only while `texto` is still that file's text. Gives '' or the sentences, each with
// a space before it.
function notasDaLeitura(lidos, doFicheiro, texto) {
  const frases = [];
  if (lidos.aParte.length > 0) {
    const nome = (a) => a.nome + (a.soma ? ' (a soma das outras)' : '');
    const semLugar = [...new Set(lidos.aParte.filter((a) => !a.onde).map(nome))];
    const comLugar = lidos.aParte.filter((a) => a.onde).map((a) => a.onde + ': ' + nome(a));
    frases.push('Não são listas: ' + [semLugar.join(', '), ...comLugar].filter((t) => t !== '').join('; ') + '.');
  }
  if (lidos.inteiros.length > 0)
    frases.push('Votos com casas decimais a zero lidos como números inteiros: ' + lidos.inteiros.slice(0, 3).join(', ') +
      (lidos.inteiros.length > 3 ? ' e mais ' + (lidos.inteiros.length - 3) : '') + '.');
  const linhas = (t) => String(t).replace(/\r\n?/g, '\n');
  if (doFicheiro && doFicheiro.codificacao !== 'UTF-8' && linhas(doFicheiro.texto) === linhas(texto))
    frases.push('Ficheiro lido como ' + doFicheiro.codificacao + '.');
  return frases.map((f) => ' ' + f).join('');
}

// The text of a file's bytes (an ArrayBuffer or a Uint8Array): {texto, codificacao}. UTF-8
// with or without its byte order mark, UTF-16 little or big endian with one; bytes that are
// no UTF-8 and have no mark are Windows-1252, as spreadsheets on Windows write them. The
// byte order mark is not kept in the text.
// Windows-1252's bytes 0x80 to 0x9F (as /usr/share/i18n/charmaps/CP1252 has them), the five
// it leaves unassigned kept as the C1 controls of their values. Some Node releases decode
// windows-1252 as Latin-1 and give the controls for them all; the page's browser gives these.
const cp1252Alto = '\u20AC\u0081\u201A\u0192\u201E\u2026\u2020\u2021\u02C6\u2030\u0160\u2039\u0152\u008D\u017D\u008F' +
  '\u0090\u2018\u2019\u201C\u201D\u2022\u2013\u2014\u02DC\u2122\u0161\u203A\u0153\u009D\u017E\u0178';
function textoDoFicheiro(bytes) {
  const b = bytes instanceof Uint8Array ? bytes : new Uint8Array(bytes);
  const como = (rotulo, codificacao, desde) => ({texto: new TextDecoder(rotulo, {ignoreBOM: true}).decode(b.subarray(desde)),
    codificacao});
  if (b[0] === 0xEF && b[1] === 0xBB && b[2] === 0xBF)
    return como('utf-8', 'UTF-8', 3);
  if (b[0] === 0xFF && b[1] === 0xFE)
    return como('utf-16le', 'UTF-16 LE', 2);
  if (b[0] === 0xFE && b[1] === 0xFF)
    return como('utf-16be', 'UTF-16 BE', 2);
  try {
    return {texto: new TextDecoder('utf-8', {fatal: true, ignoreBOM: true}).decode(b), codificacao: 'UTF-8'};
  } catch (e) {
    const {texto} = como('windows-1252', 'Windows-1252', 0);
    return {texto: texto.replace(/[\u0080-\u009F]/g, (c) => cp1252Alto[c.charCodeAt(0) - 0x80]), codificacao: 'Windows-1252'};
  }
}

module.exports = {planeiaImportacao, criaImportacao, confereColunas, colunasSugeridas, lePublicados, juntaPublicados, mensagemErros,
  mensagemDaLeitura, notasDaLeitura, textoDoFicheiro};
