// The tables of an election's result (web/eleicao/apuramento.js's), each described once by its columns
// (header, cell, CSV field) so that the table, its copy and its CSV come from one place; and
// their drawing on the page, with the check against the published seats, the indices and
// the buttons. The descriptions and the CSV are pure, tested under Node; `desenha` alone
// touches the page.
'use strict';
const {numero, percentagem} = require('../comum/numeros.js');
const eleicao = require('./apuramento.js');

const fracao = (p) => (p === null || p === undefined ? '' : percentagem(p, 1));
const fracaoCsv = (p) => (p === null || p === undefined ? '' : (100 * p).toFixed(2));

// The sentence on what was read: "Lidos 22 círculos, 378 listas e 6 012 345 votos."
function frasesDaLeitura(c) {
  if (!c)
    return '';
  const plural = (n, um, varios) => numero(n) + ' ' + (n === 1 ? um : varios);
  return 'Lidos ' + plural(c.circulos, 'círculo', 'círculos') + ', ' + plural(c.listas, 'lista', 'listas') +
    ' e ' + plural(c.votos, 'voto', 'votos') + '.';
}

// A table: {titulo, cabecalhos: [...], linhas: [[cells]], total: [cells] or null, csv: [[fields]]}.

// "Resultado nacional": per party, its votes and seats and their shares, the seats in
// dispute, and whether a national threshold left it out.
function nacional(r) {
  const n = r.nacional;
  const comDisputa = n.emDisputa > 0;
  const colunas = [
    {cabecalho: 'Partido', celula: (p) => p.nome + (p.listas.length > 1 ? ' (' + p.listas.join(', ') + ')' : '') +
      (p.deFora ? ' \u2014 abaixo do limiar' : ''), total: 'Total', csv: (p) => p.nome},
    {cabecalho: 'Listas', csv: (p) => p.listas.join('; ')},
    {cabecalho: 'Votos', celula: (p) => numero(p.votos), total: numero(n.votos), csv: (p) => String(p.votos)},
    {cabecalho: '% dos votos', celula: (p) => fracao(p.partilhaVotos), total: '', csv: (p) => fracaoCsv(p.partilhaVotos)},
    {cabecalho: 'Mandatos', celula: (p) => numero(p.mandatos), total: numero(n.atribuidos), csv: (p) => String(p.mandatos)},
    {cabecalho: '% dos mandatos', celula: (p) => fracao(p.partilhaMandatos),
      total: n.mandatos > 0 ? percentagem(n.atribuidos, n.mandatos) : '', csv: (p) => fracaoCsv(p.partilhaMandatos)},
    {cabecalho: 'Em disputa', celula: comDisputa ? (p) => (p.emDisputa > 0 ? numero(p.emDisputa) : '') : null,
      total: numero(n.emDisputa), csv: (p) => String(p.emDisputa)},
    {cabecalho: 'Abaixo do limiar', csv: (p) => (p.deFora ? 'sim' : '')},
  ];
  return tabela('Resultado nacional', colunas, n.partidos);
}

// "Mandatos por círculo": the constituencies by the parties with a seat or a tie, with
// the seats in dispute and the total of each, and the totals.
function porCirculo(r) {
  const pc = r.porCirculo;
  const comDisputa = pc.emDisputa > 0;
  const colunas = [{cabecalho: 'Círculo', celula: (c) => c.nome, total: 'Total', csv: (c) => c.nome}]
    .concat(pc.partidos.map((nome, k) => ({cabecalho: nome, celula: (c) => numero(c.mandatos[k]),
      total: numero(pc.totais[k]), csv: (c) => String(c.mandatos[k])})))
    .concat([
      {cabecalho: 'Em disputa', celula: comDisputa ? (c) => (c.emDisputa > 0 ? numero(c.emDisputa) : '') : null,
        total: numero(pc.emDisputa), csv: (c) => String(c.emDisputa)},
      {cabecalho: 'Total', celula: (c) => numero(c.atribuidos + c.emDisputa),
        total: numero(pc.atribuidos + pc.emDisputa), csv: (c) => String(c.atribuidos + c.emDisputa)},
    ]);
  return tabela('Mandatos por círculo', colunas, pc.circulos);
}

// "Mandatos mais disputados": per constituency, the list of the last seat and the votes it
// could lose and keep it, the list whose quotient came next and the votes it would need,
// the fewest that would move a seat there first.
function disputados(r) {
  const ou = (x, f) => (x ? f(x) : '');
  const colunas = [
    {cabecalho: 'Círculo', celula: (d) => d.nome, csv: (d) => d.nome},
    {cabecalho: 'Último mandato', texto: true, celula: (d) => (d.emDisputa > 0 ? 'em disputa (' + numero(d.emDisputa) + ')' :
      ou(d.ultimo, (u) => u.lista)), csv: (d) => ou(d.ultimo, (u) => u.lista)},
    {cabecalho: 'Votos que pode perder', celula: (d) => ou(d.ultimo, (u) => (u.votosQuePodePerder >= 0 ?
      numero(u.votosQuePodePerder) : '\u2014')),
    csv: (d) => ou(d.ultimo, (u) => (u.votosQuePodePerder >= 0 ? String(u.votosQuePodePerder) : ''))},
    {cabecalho: 'Lista seguinte', texto: true, celula: (d) => ou(d.seguinte, (s) => s.lista), csv: (d) => ou(d.seguinte, (s) => s.lista)},
    {cabecalho: 'Votos para mais um mandato', celula: (d) => ou(d.seguinte, (s) => (s.votosParaMaisUm > 0 ?
      numero(s.votosParaMaisUm) : '\u2014')),
    csv: (d) => ou(d.seguinte, (s) => (s.votosParaMaisUm > 0 ? String(s.votosParaMaisUm) : ''))},
    {cabecalho: 'Em disputa', csv: (d) => String(d.emDisputa)},
  ];
  return tabela('Mandatos mais disputados', colunas, r.disputados, false);
}

function tabela(titulo, colunas, linhas, comTotal = true) {
  const vistas = colunas.filter((c) => c.celula);
  return {
    titulo,
    cabecalhos: vistas.map((c) => c.cabecalho),
    texto: vistas.map((c) => c.texto === true), // the columns of names, not figures
    linhas: linhas.map((l) => vistas.map((c) => c.celula(l))),
    total: comTotal ? vistas.map((c) => c.total) : null,
    csv: [colunas.map((c) => c.cabecalho)].concat(linhas.map((l) => colunas.map((c) => c.csv(l)))),
  };
}

// A table's CSV (RFC 4180: a comma between fields, CR LF, quotes where a field needs them),
// numbers as the program writes them, so that any spreadsheet reads it the same way.
function csv(t) {
  const campo = (f) => (/[",\r\n]/.test(f) ? '"' + f.replace(/"/g, '""') + '"' : f);
  return t.csv.map((linha) => linha.map(campo).join(',')).join('\r\n') + '\r\n';
}

// The rows of a table drawn at first; the rest when asked for.
const maximoDeLinhas = 200;

// The three tables of a result.
const tabelas = (r) => [nacional(r), porCirculo(r), disputados(r)];

// Draws a result into `raiz`: each table in a region that scrolls sideways and takes the
// keyboard, with its copy and its CSV; the check against the published seats; the indices;
// and the buttons of the whole election. `acoes`: {copia(texto, mensagem), guarda(texto,
// nome), partilha(), guardaEleicao(), figura (the picture's state, which it keeps)}.
function desenha(raiz, r, acoes) {
  const {elemento} = require('../comum/elementos.js');
  const {botao} = require('../comum/acoes.js');
  raiz.appendChild(elemento('h2', 'Resultado'));
  const n = r.nacional;
  raiz.appendChild(elemento('p', numero(n.mandatos) + (n.mandatos === 1 ? ' mandato' : ' mandatos') + ' em ' +
    numero(r.circulos.length) + (r.circulos.length === 1 ? ' círculo' : ' círculos') + '; ' +
    numero(n.atribuidos) + ' atribuídos' + (n.emDisputa > 0 ? ', ' + numero(n.emDisputa) + ' em disputa (empate)' : '') +
    '.', 'resumo'));
  // The parliament that the national result makes, with its majority and coalitions.
  const grafico = require('../comum/grafico.js');
  const parlamento = raiz.appendChild(elemento('section', undefined, 'parlamento'));
  parlamento.setAttribute('aria-label', 'Parlamento');
  // Its parties by name, each name with its colour (web/comum/cores.js), as in the console's view.
  parlamento.appendChild(grafico.figura({titulo: 'Parlamento: ' + numero(n.mandatos) + ' mandatos', lugares: n.mandatos,
    partidos: n.partidos.map((p) => ({chave: p.nome, nome: p.nome, lugares: p.mandatos})), emDisputa: n.emDisputa,
    vazio: 'Nenhum partido tem mandatos.'}, acoes.figura || {}));
  const confronto = eleicao.linhasDoConfronto(r.confronto);
  if (confronto.length > 0) {
    const c = raiz.appendChild(elemento('div', undefined, 'confronto'));
    c.appendChild(elemento('p', confronto[0]));
    if (confronto.length > 1) {
      const ul = c.appendChild(elemento('ul'));
      confronto.slice(1).forEach((l) => ul.appendChild(elemento('li', l)));
    }
  }
  tabelas(r).forEach((t, k) => {
    const rolo = raiz.appendChild(elemento('div', undefined, 'tabela'));
    rolo.setAttribute('role', 'region');
    rolo.setAttribute('aria-label', t.titulo);
    rolo.tabIndex = 0;
    const tab = rolo.appendChild(elemento('table', undefined, 'listas'));
    tab.appendChild(elemento('caption', t.titulo));
    const cab = tab.appendChild(elemento('thead')).appendChild(elemento('tr'));
    t.cabecalhos.forEach((h, i) => {
      const th = cab.appendChild(elemento('th', h, t.texto[i] ? 'texto' : undefined));
      th.scope = 'col';
    });
    const corpo = tab.appendChild(elemento('tbody'));
    const poeLinhas = (de, ate) => {
      const parte = document.createDocumentFragment();
      for (const l of t.linhas.slice(de, ate)) {
        const tr = parte.appendChild(elemento('tr'));
        l.forEach((c, i) => {
          const e = tr.appendChild(elemento(i === 0 ? 'th' : 'td', c));
          if (i === 0)
            e.scope = 'row';
          else if (t.texto[i])
            e.className = 'texto';
        });
      }
      corpo.appendChild(parte);
    };
    poeLinhas(0, maximoDeLinhas);
    if (t.total) {
      const tr = tab.appendChild(elemento('tfoot')).appendChild(elemento('tr'));
      t.total.forEach((c, i) => {
        const e = tr.appendChild(elemento(i === 0 ? 'th' : 'td', c));
        if (i === 0)
          e.scope = 'row';
      });
    }
    // A browser lays a table of thousands of rows out for seconds, all at once: the rest
    // of a long table is drawn when asked for (its CSV has every row).
    if (t.linhas.length > maximoDeLinhas) {
      const resto = raiz.appendChild(elemento('div', undefined, 'resto'));
      resto.appendChild(elemento('p', t.titulo + ': mostram-se as primeiras ' + numero(maximoDeLinhas) + ' de ' +
        numero(t.linhas.length) + ' linhas; o CSV tem todas.', 'nota'));
      resto.appendChild(botao('Mostrar todas as linhas: ' + t.titulo, () => {
        resto.remove();
        poeLinhas(maximoDeLinhas, t.linhas.length);
      }));
    }
    const nomeFicheiro = ['resultado-nacional', 'mandatos-por-circulo', 'mandatos-mais-disputados'][k] + '.csv';
    const a = raiz.appendChild(elemento('div', undefined, 'acoes'));
    a.appendChild(botao('Copiar CSV: ' + t.titulo, () => acoes.copia(csv(t), t.titulo + ': CSV copiado.')));
    a.appendChild(botao('Guardar CSV: ' + t.titulo, () => acoes.guarda(csv(t), nomeFicheiro)));
    if (k === 0) {
      const frases = eleicao.linhasDosIndices(r.indices, n.emDisputa);
      if (frases.length > 0) {
        raiz.appendChild(elemento('h3', 'Desproporcionalidade'));
        const ul = raiz.appendChild(elemento('ul', undefined, 'indices'));
        frases.forEach((f) => ul.appendChild(elemento('li', f)));
      }
    }
  });
  const fim = raiz.appendChild(elemento('div', undefined, 'acoes'));
  fim.appendChild(botao('Partilhar', () => acoes.partilha()));
  fim.appendChild(botao('Guardar eleição', () => acoes.guardaEleicao()));
  fim.appendChild(botao('Imprimir', () => window.print()));
}

module.exports = {maximoDeLinhas, frasesDaLeitura, nacional, porCirculo, disputados, tabelas, csv, desenha};
