// The tables of both views, each described once by its columns: from one description come
// the table on the page, its CSV and its copy as text. Nothing but `desenha` and `regiao`
// touches the page, so the rest runs under Node (tests/web/tabela.cjs).
//
// A column: {
//   cabecalho: its header, in the table, the text copy and, without cabecalhoCsv, the CSV;
//   celula(fila): its cell; a column without one is in the CSV alone;
//   emTexto(fila): its cell in the text copy, where that says more than the table;
//   total(todo): its cell in the foot; a table none of whose shown columns has one has no foot;
//   campo(fila), cabecalhoCsv: its field and header in the CSV; a column without campo is not in it;
//   sob: the header of the column under whose cells it shows, a second line in each, so that
//     a phone's screen holds the table;
//   deNomes: a column of names, not figures (set to the left);
//   cabecalhoIsolado: a header that is the operator's text (a list's name), isolated (<bdi>)
//     so that one written right to left keeps to its cell}.
'use strict';
const {numero, percentagem} = require('./numeros.js');
const {elemento} = require('./elementos.js');
const {botao} = require('./acoes.js');

// A share of a whole in a cell, "47,62 %", and in the CSV, "47.62"; none, empty.
const fracao = (p) => (p === null || p === undefined ? '' : percentagem(p, 1));
const fracaoCsv = (p) => (p === null || p === undefined ? '' : (100 * p).toFixed(2));

// A table: `titulo`, its columns, `filas` (an object per row, which the columns read) and
// `todo` (what the totals read); with what the page shows of it: `cabecalhos`, `linhas`
// (the cells of each row) and `total` (the foot's cells, or null).
function nova(titulo, colunas, filas, todo) {
  const vistas = colunas.filter((c) => c.celula);
  return {
    titulo, colunas, filas, todo,
    cabecalhos: vistas.map((c) => c.cabecalho),
    linhas: filas.map((f) => vistas.map((c) => c.celula(f))),
    total: vistas.some((c) => c.total) ? vistas.map((c) => (c.total ? c.total(todo) : '')) : null,
  };
}

// A field of the CSV (RFC 4180): in quotes, its quotes doubled, where it holds the separator,
// a quote or a line end.
function campoCsv(campo, separador = ',') {
  const s = String(campo);
  return s.includes(separador) || /["\r\n]/.test(s) ? '"' + s.replace(/"/g, '""') + '"' : s;
}

// A table's CSV: a header line and a line per row, CR LF after each. Numbers go as the
// program writes them (a decimal point, no groups), a comma between fields, so that any
// spreadsheet reads it the same way whatever its language.
function csv(t, separador = ',') {
  const nela = t.colunas.filter((c) => c.campo);
  const grelha = [nela.map((c) => c.cabecalhoCsv || c.cabecalho)].concat(t.filas.map((f) => nela.map((c) => c.campo(f))));
  return grelha.map((linha) => linha.map((c) => campoCsv(c, separador)).join(separador)).join('\r\n') + '\r\n';
}

// A table as lines of text in columns, for an article or a message: the first column to
// the left, the others to the right, two spaces between; a line after each.
function texto(t) {
  const vistas = t.colunas.filter((c) => c.celula);
  const grelha = [t.cabecalhos].concat(t.filas.map((f) => vistas.map((c) => (c.emTexto || c.celula)(f))));
  if (t.total)
    grelha.push(t.total);
  const larguras = vistas.map((_, k) => Math.max(...grelha.map((f) => f[k].length)));
  return grelha.map((f) => f.map((c, k) => (k === 0 ? c.padEnd(larguras[k]) : c.padStart(larguras[k])))
    .join('  ').trimEnd()).join('\n') + '\n';
}

// Stryker disable all: what follows draws on the page, which Node has not (make mutacao runs
// under Node); the browser tests (tests/web/navegador*.cjs) try it.
// The rows of a long table drawn at first; the rest when asked for (a browser lays out a
// table of thousands of rows for seconds, all at once).
const maximoDeLinhas = 200;

// A cell of the page, of class `classe` if given: the column's text, and under it, in a line
// each, those of the columns shown under it that have one.
function celula(tipo, classe, coluna, abaixo, texto, isolado = false) {
  const c = elemento(tipo, undefined, classe);
  c.appendChild(isolado ? elemento('bdi', texto(coluna)) : document.createTextNode(texto(coluna)));
  for (const outra of abaixo.get(coluna.cabecalho) || []) {
    const valor = texto(outra);
    if (valor !== '')
      c.appendChild(elemento('span', valor, 'sob'));
  }
  return c;
}

// Draws a table (nova's) on the page: its caption, a header row, the rows (the first
// cell of each the row's header), the foot. `opcoes`: {classe (the table's, besides
// 'listas'), legenda (the caption, else the title), classeDaFila(fila), escondida(fila)
// (a row drawn hidden), longa (only the first maximoDeLinhas rows at first), poe(celula,
// fila, coluna, k) (what the k-th cell of a row takes besides its text: a field, a mark)}.
// Gives {desenho, resto}: `desenho` the table, `resto`, for a long table, the note and the button that draw the rest.
function desenha(t, opcoes = {}) {
  const vistas = t.colunas.filter((c) => c.celula);
  const principais = vistas.filter((c) => !c.sob);
  const abaixo = new Map();
  for (const c of vistas.filter((c) => c.sob))
    abaixo.set(c.sob, (abaixo.get(c.sob) || []).concat([c]));
  const tab = elemento('table', undefined, 'listas' + (opcoes.classe ? ' ' + opcoes.classe : ''));
  tab.appendChild(elemento('caption', opcoes.legenda || t.titulo));
  const cabeca = tab.appendChild(elemento('thead')).appendChild(elemento('tr'));
  for (const c of principais) {
    const th = cabeca.appendChild(celula('th', c.deNomes && 'texto', c, abaixo, (k) => k.cabecalho, c.cabecalhoIsolado));
    th.scope = 'col';
  }
  const corpo = tab.appendChild(elemento('tbody'));
  const poeFilas = (de, ate) => {
    const parte = document.createDocumentFragment();
    for (const f of t.filas.slice(de, ate)) {
      const tr = parte.appendChild(elemento('tr', undefined, opcoes.classeDaFila && opcoes.classeDaFila(f)));
      principais.forEach((c, k) => {
        const cel = tr.appendChild(celula(k === 0 ? 'th' : 'td', k > 0 && c.deNomes && 'texto', c, abaixo,
          (col) => col.celula(f)));
        if (k === 0)
          cel.scope = 'row';
        if (opcoes.poe)
          opcoes.poe(cel, f, c, k);
      });
      if (opcoes.escondida && opcoes.escondida(f))
        tr.hidden = true;
    }
    corpo.appendChild(parte);
  };
  const primeiras = opcoes.longa ? maximoDeLinhas : t.filas.length;
  poeFilas(0, primeiras);
  if (t.total) {
    const tr = tab.appendChild(elemento('tfoot')).appendChild(elemento('tr'));
    principais.forEach((c, k) => {
      const cel = tr.appendChild(celula(k === 0 ? 'th' : 'td', undefined, c, abaixo,
        (col) => (col.total ? col.total(t.todo) : '')));
      if (k === 0)
        cel.scope = 'row';
    });
  }
  let resto = null;
  if (t.filas.length > primeiras) {
    resto = elemento('div', undefined, 'resto');
    resto.appendChild(elemento('p', t.titulo + ': mostram-se as primeiras ' + numero(primeiras) + ' de ' +
      numero(t.filas.length) + ' linhas; o CSV tem todas.', 'nota'));
    resto.appendChild(botao('Mostrar todas as linhas: ' + t.titulo, () => {
      resto.remove();
      poeFilas(primeiras, t.filas.length);
    }));
  }
  return {desenho: tab, resto};
}

// The region that holds a table and scrolls it sideways where it is wider than the screen,
// named for screen readers; `foco`: it takes the keyboard (else the caller gives it the
// keyboard when it scrolls).
function regiao(rotulo, conteudo, foco = true) {
  const r = elemento('div', undefined, 'tabela');
  r.setAttribute('role', 'region');
  r.setAttribute('aria-label', rotulo);
  if (foco)
    r.tabIndex = 0;
  r.appendChild(conteudo);
  return r;
}

// Stryker restore all

module.exports = {fracao, fracaoCsv, nova, campoCsv, csv, texto, maximoDeLinhas, desenha, regiao};
