// The tables of an election's result (web/eleicao/apuramento.js's), each described once by its
// columns (web/comum/tabela.js: header, cell, total, CSV field), so that the table and its
// CSV come from one place; and their drawing on the page, with the check against the
// published seats, the indices and the buttons. The descriptions and the CSV are pure,
// tested under Node; `desenha` alone touches the page.
'use strict';
const {numero, percentagem} = require('../comum/numeros.js');
const {elemento} = require('../comum/elementos.js');
const {botao} = require('../comum/acoes.js');
const {plural, juntaNomes} = require('../comum/textos.js');
const tabela = require('../comum/tabela.js');
const {fracao, fracaoCsv} = tabela;
const eleicao = require('./apuramento.js');

// The sentence on what was read: "Lidos 22 círculos, 378 listas e 6 012 345 votos."
function frasesDaLeitura(c) {
  if (!c)
    return '';
  return 'Lidos ' + plural(c.circulos, 'círculo', 'círculos') + ', ' + plural(c.listas, 'lista', 'listas') +
    ' e ' + plural(c.votos, 'voto', 'votos') + '.';
}

// "Resultado nacional": per party, its votes and seats and their shares, the seats in
// dispute, and whether a national threshold left it out.
function nacional(r) {
  const n = r.nacional;
  const comDisputa = n.emDisputa > 0;
  const colunas = [
    {cabecalho: 'Partido', celula: (p) => p.nome + (p.listas.length > 1 ? ' (' + p.listas.join(', ') + ')' : '') +
      (p.deFora ? ' \u2014 abaixo do limiar' : ''), total: () => 'Total', campo: (p) => p.nome},
    {cabecalho: 'Listas', campo: (p) => p.listas.join('; ')},
    {cabecalho: 'Votos', celula: (p) => numero(p.votos), total: () => numero(n.votos), campo: (p) => String(p.votos)},
    {cabecalho: '% dos votos', celula: (p) => fracao(p.partilhaVotos), campo: (p) => fracaoCsv(p.partilhaVotos)},
    {cabecalho: 'Mandatos', celula: (p) => numero(p.mandatos), total: () => numero(n.atribuidos),
      campo: (p) => String(p.mandatos)},
    {cabecalho: '% dos mandatos', celula: (p) => fracao(p.partilhaMandatos),
      total: () => percentagem(n.atribuidos, n.mandatos), campo: (p) => fracaoCsv(p.partilhaMandatos)},
    {cabecalho: 'Em disputa', celula: comDisputa ? (p) => (p.emDisputa > 0 ? numero(p.emDisputa) : '') : null,
      total: () => numero(n.emDisputa), campo: (p) => String(p.emDisputa)},
    {cabecalho: 'Abaixo do limiar', campo: (p) => (p.deFora ? 'sim' : '')},
  ];
  return tabela.nova('Resultado nacional', colunas, n.partidos);
}

// "Mandatos por círculo": per constituency, its parties with seats in one cell, most seats
// first ("PS 5 · PPD/PSD 3 · PCP-PEV 1"), the seats in dispute and the total of each, and
// the nation's in the foot. One cell rather than a column per party, so that the table has
// the same four columns for a parliament of a few parties and for thousands of councils each
// with lists of its own (a column per name would be thousands wide and mostly zeros). Its
// CSV is the long shape (porCirculoLongo); the wide one, a column per name, is porCirculoLargo.
const separadorDeLugares = ' \u00B7 ';
const partesMostradas = 10; // of the foot's parties; the rest as "outras"

// The seats of each party in a cell: [[nome, lugares]] in order, those with none left out;
// past `maximo` parties, the rest as one "outras N".
function lugaresEmCelula(pares, maximo = Infinity) {
  const com = pares.filter(([, m]) => m > 0);
  const partes = com.slice(0, maximo).map(([n, m]) => n + ' ' + numero(m));
  if (com.length > maximo)
    partes.push('outras ' + numero(com.slice(maximo).reduce((s, [, m]) => s + m, 0)));
  return partes.length > 0 ? partes.join(separadorDeLugares) : '\u2014';
}

// Per constituency, its parties' seats, most first, then in the nation's order.
function lugaresPorPartido(r) {
  const lugar = new Map(r.nacional.partidos.map((p, k) => [p.nome, k]));
  return r.circulos.map((c) => {
    const m = new Map();
    for (const l of c.listas)
      if (l.mandatos > 0)
        m.set(l.partido, (m.get(l.partido) || 0) + l.mandatos);
    return [...m].sort((a, b) => b[1] - a[1] || lugar.get(a[0]) - lugar.get(b[0]));
  });
}

function porCirculo(r) {
  const pc = r.porCirculo;
  const comDisputa = pc.emDisputa > 0;
  const lugares = lugaresPorPartido(r);
  const filas = r.circulos.map((c, k) => ({nome: c.nome, lugares: lugares[k], emDisputa: c.emDisputa,
    atribuidos: c.atribuidos}));
  const nacionais = r.nacional.partidos.filter((p) => p.mandatos > 0).map((p) => [p.nome, p.mandatos]);
  const colunas = [
    {cabecalho: 'Círculo', celula: (c) => c.nome, total: () => 'Total'},
    {cabecalho: 'Mandatos por partido', deNomes: true, celula: (c) => lugaresEmCelula(c.lugares),
      total: () => lugaresEmCelula(nacionais, partesMostradas)},
    {cabecalho: 'Em disputa', celula: comDisputa ? (c) => (c.emDisputa > 0 ? numero(c.emDisputa) : '') : null,
      total: () => numero(pc.emDisputa)},
    {cabecalho: 'Total', celula: (c) => numero(c.atribuidos + c.emDisputa),
      total: () => numero(pc.atribuidos + pc.emDisputa)},
  ];
  const t = tabela.nova('Mandatos por círculo', colunas, filas);
  t.emCsv = porCirculoLongo(r);
  return t;
}

// "Mandatos por círculo" in the long shape: a row per constituency and list (its votes and
// seats, its party and whether it ties for a seat in dispute), one list after another.
function porCirculoLongo(r) {
  const filas = [];
  for (const c of r.circulos)
    for (const l of c.listas)
      filas.push({circulo: c.nome, lista: l.nome, partido: l.partido, votos: l.votos, mandatos: l.mandatos,
        empatada: l.empatada});
  const colunas = [
    {cabecalho: 'Círculo', campo: (f) => f.circulo},
    {cabecalho: 'Lista', campo: (f) => f.lista},
    {cabecalho: 'Partido', campo: (f) => f.partido},
    {cabecalho: 'Votos', campo: (f) => String(f.votos)},
    {cabecalho: 'Mandatos', campo: (f) => String(f.mandatos)},
    {cabecalho: 'Em disputa', campo: (f) => (f.empatada ? 'sim' : '')},
  ];
  return tabela.nova('Mandatos por círculo', colunas, filas);
}

// "Mandatos por círculo" in the wide shape: the constituencies by the parties with a seat
// or a tie, a column each, with the seats in dispute and the total of each.
function porCirculoLargo(r) {
  const pc = r.porCirculo;
  const colunas = [{cabecalho: 'Círculo', campo: (c) => c.nome}]
    .concat(pc.partidos.map((nome, k) => ({cabecalho: nome, campo: (c) => String(c.mandatos[k])})))
    .concat([
      {cabecalho: 'Em disputa', campo: (c) => String(c.emDisputa)},
      {cabecalho: 'Total', campo: (c) => String(c.atribuidos + c.emDisputa)},
    ]);
  return tabela.nova('Mandatos por círculo', colunas, pc.circulos);
}

// "Mandatos mais disputados": per constituency, the list of the last seat, the votes it
// could lose and keep it and the list that would take it then; the list that needs the
// fewest votes more to win a seat there, those votes (and the fewer that would only tie the
// last seat) and the list that would lose it; the fewest votes that move a seat first.
function disputados(r) {
  const ou = (x, f) => (x ? f(x) : '');
  const votos = (n) => (n === null || n === undefined || n < 0 ? '\u2014' : numero(n));
  const campo = (n) => (n === null || n === undefined || n < 0 ? '' : String(n));
  // A seat that would stay in dispute rather than go to (or be lost by) one list.
  const emDisputa = (nomes) => 'em disputa: ' + juntaNomes(nomes);
  const paraQuem = (u) => (u.emDisputa.length > 0 ? emDisputa(u.emDisputa) : u.paraQuem || '');
  const quemPerde = (p) => (p.emDisputa.length > 0 ? emDisputa(p.emDisputa) : p.quemPerde || '');
  const colunas = [
    {cabecalho: 'Círculo', celula: (d) => d.nome, campo: (d) => d.nome},
    {cabecalho: 'Último mandato', deNomes: true, celula: (d) => (d.emDisputa > 0 ? 'em disputa (' +
      numero(d.emDisputa) + ')' : ou(d.ultimo, (u) => u.lista)), campo: (d) => ou(d.ultimo, (u) => u.lista)},
    {cabecalho: 'Votos que pode perder', celula: (d) => ou(d.ultimo, (u) => votos(u.votosQuePodePerder)),
      campo: (d) => ou(d.ultimo, (u) => campo(u.votosQuePodePerder))},
    {cabecalho: 'Passaria para', deNomes: true, celula: (d) => ou(d.ultimo, paraQuem), campo: (d) => ou(d.ultimo, paraQuem)},
    {cabecalho: 'Mais perto de um mandato', deNomes: true, celula: (d) => ou(d.maisPerto, (p) => p.lista),
      campo: (d) => ou(d.maisPerto, (p) => p.lista)},
    {cabecalho: 'Votos para empatar', celula: (d) => ou(d.maisPerto, (p) => votos(p.votosParaEmpatar)),
      campo: (d) => ou(d.maisPerto, (p) => campo(p.votosParaEmpatar))},
    {cabecalho: 'Votos para ganhar', celula: (d) => ou(d.maisPerto, (p) => votos(p.votosParaGanhar)),
      campo: (d) => ou(d.maisPerto, (p) => campo(p.votosParaGanhar))},
    {cabecalho: 'Perderia o mandato', deNomes: true, celula: (d) => ou(d.maisPerto, quemPerde),
      campo: (d) => ou(d.maisPerto, quemPerde)},
    {cabecalho: 'Em disputa', campo: (d) => String(d.emDisputa)},
  ];
  return tabela.nova('Mandatos mais disputados', colunas, r.disputados);
}

// A table's CSV (web/comum/tabela.js's): a comma between fields, CR LF, quotes where a field
// needs them; numbers as the program writes them. A table may give its CSV as another's
// (emCsv: "Mandatos por círculo" in the long shape).
const csv = (t) => tabela.csv(t.emCsv || t);

// The three tables of a result.
const tabelas = (r) => [nacional(r), porCirculo(r), disputados(r)];

// How the result was made (the threshold, the lists it left out, the groups), and what the
// groups did not do: each name of a group that is no list, with a button per list like it
// that puts that list in its place, and the names that differ only in punctuation, with a
// button that makes them a group. `acoes`: {troca(grupo, lista, por), agrupa(nomes)}.
function desenhaComo(raiz, r, acoes) {
  const como = raiz.appendChild(elemento('ul', undefined, 'como'));
  eleicao.linhasDoApuramento(r).forEach((l) => como.appendChild(elemento('li', l)));
  const {semLista, semelhantes} = r.grupos;
  if (semLista.length === 0 && semelhantes.length === 0)
    return;
  const avisos = raiz.appendChild(elemento('ul', undefined, 'avisos-grupos'));
  const aspas = (t) => '\u00AB' + t + '\u00BB';
  // Of each kind as many as a sentence names: many names are no list of buttons.
  const poucos = (lista, desenhaUm, um, varios) => {
    lista.slice(0, eleicao.nomeados).forEach(desenhaUm);
    if (lista.length > eleicao.nomeados)
      avisos.appendChild(elemento('li', 'E mais ' + plural(lista.length - eleicao.nomeados, um, varios) + '.'));
  };
  poucos(semLista, (s) => {
    const li = avisos.appendChild(elemento('li', eleicao.linhaDaListaSemPar(s)));
    s.parecidas.forEach((por) => li.appendChild(botao('Trocar ' + aspas(s.lista) + ' por ' + aspas(por),
      () => acoes.troca(s.grupo, s.lista, por))));
  }, 'nome de grupo que não é lista', 'nomes de grupos que não são listas');
  poucos(semelhantes, (nomes) => {
    const li = avisos.appendChild(elemento('li', eleicao.linhaDosSemelhantes(nomes)));
    li.appendChild(botao('Agrupar ' + juntaNomes(nomes.map(aspas)), () => acoes.agrupa(nomes)));
  }, 'conjunto de nomes assim', 'conjuntos de nomes assim');
}

// A table of the result drawn into `raiz`, in its region: whole where it is short; past
// tabela.maximoDeLinhas rows in a window, with its filter and sort (its CSV, its text and
// the printed page have every row).
function desenhaTabela(raiz, t) {
  if (t.filas.length <= tabela.maximoDeLinhas) {
    raiz.appendChild(tabela.regiao(t.titulo, tabela.desenha(t).desenho));
    return;
  }
  const {controlos, regiao} = tabela.desenhaEmJanela(t, t.titulo);
  raiz.appendChild(controlos);
  raiz.appendChild(regiao);
}

// Draws a result into `raiz`: its heading (given back, so that the view can bring it into
// view), how it was made, each table in a region that scrolls sideways and takes the
// keyboard, with its copy and its CSV; the check against the published seats; the indices;
// and the buttons of the whole election. `acoes`: {copia(texto, mensagem), guarda(texto,
// nome), partilha(), guardaEleicao(), figura (the picture's state, which it keeps), troca(grupo,
// lista, por), agrupa(nomes)}.
function desenha(raiz, r, acoes) {
  const titulo = raiz.appendChild(elemento('h2', 'Resultado'));
  titulo.tabIndex = -1;
  const n = r.nacional;
  raiz.appendChild(elemento('p', plural(n.mandatos, 'mandato', 'mandatos') + ' em ' +
    plural(r.circulos.length, 'círculo', 'círculos') + '; ' +
    numero(n.atribuidos) + ' atribuídos' + (n.emDisputa > 0 ? ', ' + numero(n.emDisputa) + ' em disputa (empate)' : '') +
    '.', 'resumo'));
  desenhaComo(raiz, r, acoes);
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
    desenhaTabela(raiz, t);
    const nomeFicheiro = ['resultado-nacional', 'mandatos-por-circulo', 'mandatos-mais-disputados'][k] + '.csv';
    const a = raiz.appendChild(elemento('div', undefined, 'acoes'));
    a.appendChild(botao('Copiar CSV: ' + t.titulo, () => acoes.copia(csv(t), t.titulo + ': CSV copiado.')));
    a.appendChild(botao('Guardar CSV: ' + t.titulo, () => acoes.guarda(csv(t), nomeFicheiro)));
    if (k === 1)
      a.appendChild(botao('Guardar CSV, uma coluna por partido: ' + t.titulo,
        () => acoes.guarda(tabela.csv(porCirculoLargo(r)), 'mandatos-por-circulo-colunas.csv')));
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
  return titulo;
}

module.exports = {frasesDaLeitura, nacional, porCirculo, porCirculoLongo, porCirculoLargo, lugaresEmCelula, disputados,
  tabelas, csv, desenha};
