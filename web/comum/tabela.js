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

// The foot of a table drawn, where it has one: its totals under the columns shown.
function poePe(tab, t, principais, abaixo) {
  if (!t.total)
    return;
  const tr = tab.appendChild(elemento('tfoot')).appendChild(elemento('tr'));
  principais.forEach((c, k) => {
    const cel = tr.appendChild(celula(k === 0 ? 'th' : 'td', undefined, c, abaixo,
      (col) => (col.total ? col.total(t.todo) : '')));
    if (k === 0)
      cel.scope = 'row';
  });
}

// One body row of a table: the row's name as its header cell, the other columns' cells (those
// shown under a column in its cell), each told to `opcoes.poe` when given; of the class
// `opcoes.classeDaFila` gives.
function linha(f, principais, abaixo, opcoes) {
  const tr = elemento('tr', undefined, opcoes.classeDaFila && opcoes.classeDaFila(f));
  principais.forEach((c, k) => {
    const cel = tr.appendChild(celula(k === 0 ? 'th' : 'td', k > 0 && c.deNomes && 'texto', c, abaixo,
      (col) => col.celula(f)));
    if (k === 0)
      cel.scope = 'row';
    if (opcoes.poe)
      opcoes.poe(cel, f, c, k);
  });
  return tr;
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
      const tr = parte.appendChild(linha(f, principais, abaixo, opcoes));
      if (opcoes.escondida && opcoes.escondida(f))
        tr.hidden = true;
    }
    corpo.appendChild(parte);
  };
  const primeiras = opcoes.longa ? maximoDeLinhas : t.filas.length;
  poeFilas(0, primeiras);
  poePe(tab, t, principais, abaixo);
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

// A long table drawn in a window: the rows near the view alone are on the page, the space of
// the others kept above and below them, so that scrolling and the scroll bar stay right
// whatever the number of rows; with a filter by name and a sort by any column. Its pure
// parts (the window, the filter, the sort) come first, tested under Node.

// The rows of a window, [de, ate): those in view when the region is scrolled `topo` pixels
// down, `altura` high, each row `alturaDaLinha` high, of `total` rows, with `margem` rows
// more on either side so that a short scroll finds them drawn.
function janela(topo, altura, alturaDaLinha, total, margem = 10) {
  const h = alturaDaLinha > 0 ? alturaDaLinha : 1;
  const de = Math.max(0, Math.min(total, Math.floor(Math.max(0, topo) / h) - margem));
  const ate = Math.max(de, Math.min(total, Math.ceil((Math.max(0, topo) + Math.max(0, altura)) / h) + margem));
  return {de, ate};
}

// A text for a filter to compare: no case, no accents ("Évora" is found by "evora").
const simples = (t) => String(t).normalize('NFD').replace(/\p{M}/gu, '').toLocaleLowerCase('pt');

// The columns a filter reads: the first (the row's name) and those of names.
const colunasDeNomes = (t) => t.colunas.filter((c, k) => c.celula && (k === 0 || c.deNomes));

// The rows of `filas` (in their order) whose names, in any of `colunas`, hold `procura`;
// all for an empty one. `textos`, a Map kept between calls, keeps each row's names as the
// filter compares them, so that a filter typed letter by letter reads each row once.
function filtra(filas, colunas, procura, textos = new Map()) {
  const p = simples(procura).trim();
  if (p === '')
    return filas;
  const texto = (f) => {
    let t = textos.get(f);
    if (t === undefined)
      textos.set(f, t = colunas.map((c) => simples(c.celula(f))).join('\n'));
    return t;
  };
  return filas.filter((f) => texto(f).includes(p));
}

const ordemDosNomes = new Intl.Collator('pt', {numeric: true});

// A column is sorted as numbers unless it is the first (the row's name) or one of names.
const deNumeros = (t, coluna) => t.colunas.indexOf(coluna) > 0 && !coluna.deNomes;

// The key of a row in a column: its number (from the CSV's field, where the figure is
// written plainly; none, NaN) or its name.
function chave(coluna, numeros, f) {
  if (!numeros)
    return coluna.celula(f);
  const campo = coluna.campo ? coluna.campo(f) : coluna.celula(f).replace(/[\s\u00A0%]/g, '').replace(',', '.');
  return campo === '' ? NaN : Number(campo);
}

// The rows sorted by `coluna`, `sentido` 1 (ascending) or -1: a stable sort (rows of equal
// keys keep their order), numbers as numbers, names by Portugal's order (accents, digits as
// numbers); rows with no figure go last either way.
function ordena(t, filas, coluna, sentido = 1) {
  const numeros = deNumeros(t, coluna);
  const chaves = filas.map((f, k) => ({f, k, v: chave(coluna, numeros, f)}));
  chaves.sort((a, b) => {
    if (numeros) {
      const sa = Number.isNaN(a.v), sb = Number.isNaN(b.v);
      if (sa || sb)
        return sa === sb ? a.k - b.k : (sa ? 1 : -1);
      return (a.v - b.v) * sentido || a.k - b.k;
    }
    return ordemDosNomes.compare(a.v, b.v) * sentido || a.k - b.k;
  });
  return chaves.map((c) => c.f);
}

// The tables drawn in windows on the page, so that printing draws them whole.
const emJanela = new Set();
let imprimindo = false;
if (typeof window !== 'undefined') {
  window.addEventListener('beforeprint', () => { imprimindo = true; emJanela.forEach((j) => j.inteira()); });
  window.addEventListener('afterprint', () => { imprimindo = false; emJanela.forEach((j) => j.redesenha()); });
}

// Draws a long table (nova's) in a window: a region of a screen's height that scrolls (in
// both directions), above it a filter by name and a note of the rows shown, the headers
// buttons that sort. `opcoes` as desenha's (classe, legenda, poe). Gives {controlos, regiao}; the
// table goes away from the printing's list when its region leaves the page.
function desenhaEmJanela(t, rotulo, opcoes = {}) {
  const vistas = t.colunas.filter((c) => c.celula);
  const principais = vistas.filter((c) => !c.sob);
  const abaixo = new Map();
  for (const c of vistas.filter((c) => c.sob))
    abaixo.set(c.sob, (abaixo.get(c.sob) || []).concat([c]));
  const controlos = elemento('div', undefined, 'filtro-tabela');
  const rotuloFiltro = controlos.appendChild(elemento('label', 'Filtrar ' + t.titulo + ' por nome: '));
  const campo = rotuloFiltro.appendChild(elemento('input'));
  campo.type = 'search';
  campo.autocomplete = 'off';
  const conta = controlos.appendChild(elemento('p', '', 'nota conta-linhas'));
  conta.setAttribute('role', 'status');

  const tab = elemento('table', undefined, 'listas em-janela' + (opcoes.classe ? ' ' + opcoes.classe : ''));
  tab.appendChild(elemento('caption', opcoes.legenda || t.titulo));
  const cabeca = tab.appendChild(elemento('thead')).appendChild(elemento('tr'));
  cabeca.setAttribute('aria-rowindex', '1');
  const ths = [];
  const botoes = [];
  let ordem = null; // {coluna, sentido}
  const poeBotao = (alvo, coluna) => {
    const b = elemento('button', undefined, 'ordena');
    b.type = 'button';
    while (alvo.firstChild)
      b.appendChild(alvo.firstChild);
    alvo.appendChild(b);
    b.addEventListener('click', () => {
      ordem = {coluna, sentido: ordem && ordem.coluna === coluna ? -ordem.sentido : (deNumeros(t, coluna) ? -1 : 1)};
      aplica();
    });
    botoes.push(b);
  };
  for (const c of principais) {
    const th = cabeca.appendChild(celula('th', c.deNomes && 'texto', c, abaixo, (k) => k.cabecalho, c.cabecalhoIsolado));
    th.scope = 'col';
    const sobs = [...th.querySelectorAll('.sob')];
    sobs.forEach((s) => s.remove());
    poeBotao(th, c);
    (abaixo.get(c.cabecalho) || []).filter((o) => o.cabecalho !== '').forEach((o, k) => {
      const s = th.appendChild(sobs[k] || elemento('span', o.cabecalho, 'sob'));
      poeBotao(s, o);
    });
    ths.push({th, colunas: [c].concat(abaixo.get(c.cabecalho) || [])});
  }
  const corpo = tab.appendChild(elemento('tbody'));
  const espaco = () => {
    const tr = elemento('tr', undefined, 'espaco');
    tr.setAttribute('aria-hidden', 'true');
    const td = tr.appendChild(elemento('td'));
    td.colSpan = principais.length;
    return tr;
  };
  const antes = espaco();
  const depois = espaco();
  poePe(tab, t, principais, abaixo);
  const r = regiao(rotulo, tab);
  r.classList.add('janela');
  const nomes = colunasDeNomes(t);
  const textos = new Map();
  let filas = t.filas;
  let alturaDaLinha = 0;
  let desenhadas = null; // {de, ate} of `filas`

  const fila = (f, k) => {
    const tr = linha(f, principais, abaixo, opcoes);
    tr.setAttribute('aria-rowindex', String(k + 2));
    return tr;
  };
  // Rows de..ate drawn, the space of the others above and below.
  const poe = (de, ate) => {
    if (desenhadas && desenhadas.de === de && desenhadas.ate === ate)
      return;
    desenhadas = {de, ate};
    const parte = document.createDocumentFragment();
    parte.appendChild(antes);
    for (let k = de; k < ate; k++)
      parte.appendChild(fila(filas[k], k));
    parte.appendChild(depois);
    corpo.replaceChildren(parte);
    antes.hidden = de === 0;
    depois.hidden = ate === filas.length;
    // The rows' height measured once, on the first rows drawn on the page (the same all down).
    if (!alturaDaLinha && ate > de && r.isConnected) {
      const primeira = antes.nextSibling, ultima = depois.previousSibling;
      const medida = (ultima.offsetTop + ultima.offsetHeight - primeira.offsetTop) / (ate - de);
      if (medida > 0)
        alturaDaLinha = medida;
    }
    const h = alturaDaLinha || 24;
    antes.firstChild.style.height = (de * h) + 'px';
    depois.firstChild.style.height = ((filas.length - ate) * h) + 'px';
  };
  const redesenha = () => {
    if (imprimindo)
      return;
    const altura = r.clientHeight || 600;
    const h = alturaDaLinha || 24;
    // The table's caption and head come before the first row.
    const topo = r.scrollTop - corpo.offsetTop;
    const {de, ate} = janela(topo, altura, h, filas.length);
    poe(de, ate);
    if (!alturaDaLinha && filas.length > 0) {
      desenhadas = null;
      const w = janela(topo, altura, alturaDaLinha || 24, filas.length);
      poe(w.de, w.ate);
    }
  };
  const inteira = () => { desenhadas = null; poe(0, filas.length); };
  let pedido = 0;
  r.addEventListener('scroll', () => {
    if (!pedido)
      pedido = requestAnimationFrame(() => { pedido = 0; redesenha(); });
  });
  const aplica = () => {
    filas = filtra(t.filas, nomes, campo.value, textos);
    if (ordem)
      filas = ordena(t, filas, ordem.coluna, ordem.sentido);
    tab.setAttribute('aria-rowcount', String(filas.length + 1 + (t.total ? 1 : 0)));
    conta.textContent = filas.length === t.filas.length ? numero(filas.length) + ' linhas.' :
      numero(filas.length) + ' de ' + numero(t.filas.length) + ' linhas.';
    for (const {th, colunas} of ths) {
      if (ordem && colunas.includes(ordem.coluna))
        th.setAttribute('aria-sort', ordem.sentido > 0 ? 'ascending' : 'descending');
      else
        th.removeAttribute('aria-sort');
    }
    desenhadas = null;
    r.scrollTop = 0;
    redesenha();
  };
  campo.addEventListener('input', aplica);
  const esta = {inteira, redesenha: () => { if (!r.isConnected) emJanela.delete(esta); else { desenhadas = null; redesenha(); } }};
  emJanela.add(esta);
  // Drawn at first as the first window of a screen, once the region is on the page.
  tab.setAttribute('aria-rowcount', String(filas.length + 1 + (t.total ? 1 : 0)));
  conta.textContent = numero(filas.length) + ' linhas.';
  poe(0, Math.min(filas.length, 40));
  requestAnimationFrame(() => { if (r.isConnected) { desenhadas = null; redesenha(); } });
  return {controlos, regiao: r};
}

// Stryker restore all

module.exports = {fracao, fracaoCsv, nova, campoCsv, csv, texto, maximoDeLinhas, desenha, regiao,
  janela, filtra, colunasDeNomes, ordena, desenhaEmJanela};
