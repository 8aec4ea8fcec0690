// What a paste into the console's field becomes: the lines to hand the program, the names of
// the lists they make, and the question to ask first, if any. Pure: text in, a plan out, so
// that Node tests it (tests/web/regras.cjs).
//
// A paste with a tab or a ";" in it is a table: each line a list's name and its votes (a
// spreadsheet's two columns, or a results page copied from a browser). Every such line
// becomes a list; a first line with no digit in it is a header and goes nowhere, an empty
// line goes nowhere, and a line of one value alone (the 0 that ends the lists) goes as
// typed. A line that is none of these, or whose votes the program would not take whole as
// one count, makes the whole paste refused, with each such line named: a list is never
// dropped. Votes whose digits are grouped by spaces, no-break spaces or dots ("123 456",
// "98.765") are asked about once for the whole table; as one number, each goes as its
// digits.
//
// Any other paste goes as typed, line by line, as a console takes it; numbers grouped by
// spaces are asked about first (web/comum/agrupamentos.js).
'use strict';
const {agrupamentos, resolveAgrupamentos, votosAgrupados, perguntaAgrupados} = require('../comum/agrupamentos.js');
const {apara} = require('../comum/celulas.js');

const fimDeLinha = /\r\n|\r|\n/;
const separadorDeColunas = /[\t;]/;

// Whether the text is a table: a line with a tab or a ";".
const emColunas = (texto) => separadorDeColunas.test(texto);

// The plan of a pasted table. `le(texto)` is the program's read of a list's votes (see
// web/comum/nucleo.js): {inteiro, valor, ...}. Gives {linhas, agrupados, ilegiveis}: per line of
// the paste that goes somewhere, {numero (from 1), texto, nome, votos, agrupado} (nome null
// for a value alone; agrupado, for grouped votes, the votes as one number, else null); the
// grouped votes in order; the lines that cannot be read, {numero, texto}.
function analisaTabela(texto, le) {
  const linhas = [];
  const agrupados = [];
  const ilegiveis = [];
  let primeiraComTexto = true;
  texto.split(fimDeLinha).forEach((original, k) => {
    const linha = apara(original);
    if (linha === '')
      return;
    const cabecalho = primeiraComTexto && !/\d/.test(linha);
    primeiraComTexto = false;
    if (cabecalho)
      return;
    const celulas = original.split(separadorDeColunas).map(apara);
    // A list with no name has an empty first cell; cells left empty after the votes (a
    // spreadsheet's trailing separators) are nothing.
    while (celulas.length > 2 && celulas[celulas.length - 1] === '')
      celulas.pop();
    const [nome, votos] = celulas.length === 1 ? [null, celulas[0]] : celulas;
    if (celulas.length > 2 || votos === '') {
      ilegiveis.push({numero: k + 1, texto: original});
      return;
    }
    const grupo = votosAgrupados.exec(votos);
    if (grupo) {
      const um = votos.replace(/[^\d]/g, '');
      agrupados.push(votos);
      linhas.push({numero: k + 1, texto: original, nome, votos, agrupado: um});
      return;
    }
    const lido = le(votos);
    // A list's votes are a count the program takes whole; a value alone may also be the 0
    // that ends the lists.
    if (!lido.inteiro || (nome !== null && lido.valor === 0)) {
      ilegiveis.push({numero: k + 1, texto: original});
      return;
    }
    linhas.push({numero: k + 1, texto: original, nome, votos, agrupado: null});
  });
  return {linhas, agrupados, ilegiveis};
}

// The lines and names of an analysed table, its grouped votes read as one number each when
// `juntar`. `primeira`: the place of the list that the first line goes to. Gives {linhas,
// nomes: Map(place -> name), ilegiveis}: with grouped votes not read as one number, a line
// holds no one count of votes, and is named.
function resolveTabela(plano, juntar, primeira) {
  const ilegiveis = plano.ilegiveis.slice();
  const linhas = [];
  const nomes = new Map();
  let lista = primeira;
  for (const l of plano.linhas) {
    if (l.agrupado !== null && !juntar) {
      ilegiveis.push({numero: l.numero, texto: l.texto});
      continue;
    }
    linhas.push(l.agrupado !== null ? l.agrupado : l.votos);
    if (l.nome !== null) {
      if (l.nome !== '')
        nomes.set(lista, l.nome);
      lista++;
    }
  }
  ilegiveis.sort((a, b) => a.numero - b.numero);
  return {linhas, nomes, ilegiveis};
}

// The message that refuses a table, naming each line it cannot read.
function mensagemIlegiveis(ilegiveis) {
  const mostra = (t) => (t.length > 60 ? t.slice(0, 57) + '...' : t).replace(/\t/g, ' \u21E5 ');
  const nomeadas = ilegiveis.slice(0, 10).map((l) => 'linha ' + l.numero + ' (\u201C' + mostra(l.texto) + '\u201D)');
  const mais = ilegiveis.length > 10 ? ' e mais ' + (ilegiveis.length - 10) : '';
  return 'Nada foi enviado: ' + (ilegiveis.length === 1 ? 'uma linha colada não tem' : ilegiveis.length +
    ' linhas coladas não têm') + ' um nome e um número de votos que o programa leia: ' + nomeadas.join(', ') + mais +
    '. Corrija-' + (ilegiveis.length === 1 ? 'a' : 'as') + ' e cole de novo.';
}

// What a paste becomes. `le(texto)`: the program's read of a list's votes; `primeira`: the
// place of the list the program reads next (1 when it is not reading votes). Gives
// {tabela, pergunta, resolve(juntar)}: whether the paste is a table, the question to ask
// first (null when none), and the outcome
// once answered (juntar: true for one number, false for the other reading; any value when
// there was no question): {linhas, nomes, erro} — the lines to send (the last one, with no
// line end after it, stays in the field: `resto`), the names by list place, and the message
// that refuses the paste ('' when it goes).
function planeia(texto, le, primeira) {
  if (emColunas(texto)) {
    const plano = analisaTabela(texto, le);
    return {
      tabela: true,
      pergunta: plano.agrupados.length > 0 ? perguntaAgrupados(plano.agrupados) : null,
      resolve: (juntar) => {
        const r = resolveTabela(plano, juntar, primeira);
        return {linhas: r.linhas, resto: '', nomes: r.nomes,
          erro: r.ilegiveis.length > 0 ? mensagemIlegiveis(r.ilegiveis) : ''};
      },
    };
  }
  const exemplos = agrupamentos(texto);
  return {
    tabela: false,
    pergunta: exemplos.length > 0 ? perguntaAgrupados(exemplos) : null,
    resolve: (juntar) => {
      const linhas = (exemplos.length > 0 ? resolveAgrupamentos(texto, juntar) : texto).split(fimDeLinha);
      const resto = linhas.pop();
      return {linhas, resto, nomes: new Map(), erro: ''};
    },
  };
}

module.exports = {planeia, emColunas};
