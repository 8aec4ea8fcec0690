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
const {escala, paleta} = require('../comum/cores.js');
const {svg} = require('../comum/elementos.js');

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

// Of local councils (`tipo` 'local'), each constituency's winner in votes too.
function porCirculo(r, tipo = 'parlamento') {
  const pc = r.porCirculo;
  const comDisputa = pc.emDisputa > 0;
  const lugares = lugaresPorPartido(r);
  const filas = r.circulos.map((c, k) => ({nome: c.nome, lugares: lugares[k], emDisputa: c.emDisputa,
    atribuidos: c.atribuidos, circulo: k}));
  const nacionais = r.nacional.partidos.filter((p) => p.mandatos > 0).map((p) => [p.nome, p.mandatos]);
  const colunas = [
    {cabecalho: 'Círculo', celula: (c) => c.nome, total: () => 'Total'},
    ...(tipo === 'local' ? [colunaMaisVotado(r)] : []),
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
function porCirculoLargo(r, tipo = 'parlamento') {
  const pc = r.porCirculo;
  const lugar = new Map(pc.circulos.map((c, k) => [c, k]));
  const colunas = [{cabecalho: 'Círculo', campo: (c) => c.nome}]
    .concat(tipo === 'local' ? [colunaMaisVotado(r, (c) => lugar.get(c))] : [])
    .concat(pc.partidos.map((nome, k) => ({cabecalho: nome, campo: (c) => String(c.mandatos[k])})))
    .concat([
      {cabecalho: 'Em disputa', campo: (c) => String(c.emDisputa)},
      {cabecalho: 'Total', campo: (c) => String(c.atribuidos + c.emDisputa)},
    ]);
  return tabela.nova('Mandatos por círculo', colunas, pc.circulos);
}

// The parties first in votes in a constituency (the result's maisVotados) in a cell: the
// one name, or "empate: A e B"; none where no list took part. In the CSV, the names
// parted by "; ".
const maisVotadoNaCelula = (nomes) => (nomes.length > 1 ? 'empate: ' + juntaNomes(nomes) : nomes.join(''));
const maisVotadoNoCampo = (nomes) => nomes.join('; ');

// The column of "Mandatos por círculo" that names each constituency's winner in votes, read
// from the result's constituency in the same place as the row.
function colunaMaisVotado(r, lugarDe = (f) => f.circulo) {
  const de = (f) => r.circulos[lugarDe(f)].maisVotados;
  return {cabecalho: 'Mais votado', deNomes: true, celula: (c) => maisVotadoNaCelula(de(c)),
    campo: (c) => maisVotadoNoCampo(de(c))};
}

// "Círculos ganhos": per party (or group) with any, the constituencies where it alone came
// first in votes, those where it holds more than half of the seats, and those where it came
// first in a tie, counted and named (the first `eleicao.nomeados` in the table, all in the
// CSV); the foot the constituencies of each kind. By the first, most first.
function ganhos(r) {
  const g = r.ganhos;
  const nomeados = (ns) => (ns.length === 0 ? '' : numero(ns.length) + ' (' + ns.slice(0, eleicao.nomeados).join(', ') +
    (ns.length > eleicao.nomeados ? ' e mais ' + numero(ns.length - eleicao.nomeados) : '') + ')');
  const colunas = [
    {cabecalho: 'Partido', celula: (p) => p.nome, total: () => 'Total', campo: (p) => p.nome},
    {cabecalho: 'Mais votado', celula: (p) => numero(p.primeiro), total: () => numero(g.sos), campo: (p) => String(p.primeiro)},
    {cabecalho: 'Com maioria absoluta', celula: (p) => numero(p.maioria), total: () => numero(g.maiorias),
      campo: (p) => String(p.maioria)},
    {cabecalho: 'Empatado em primeiro', deNomes: true, celula: (p) => nomeados(p.empatados),
      total: () => (g.empates > 0 ? numero(g.empates) : ''), campo: (p) => String(p.empatados.length)},
    {cabecalho: 'Círculos empatados', campo: (p) => p.empatados.join('; ')},
  ];
  return tabela.nova('Círculos ganhos', colunas, g.partidos);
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

// The tables of a result: of local councils, the constituencies won first.
const tabelas = (r, tipo = 'parlamento') => (tipo === 'local' ? [ganhos(r)] : [])
  .concat([nacional(r), porCirculo(r, tipo), disputados(r)]);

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
// `poe(celula, fila, coluna, k)`, when given, is told each cell as it is drawn. Gives the
// region.
function desenhaTabela(raiz, t, poe) {
  if (t.filas.length <= tabela.maximoDeLinhas)
    return raiz.appendChild(tabela.regiao(t.titulo, tabela.desenha(t, {poe}).desenho));
  const {controlos, regiao} = tabela.desenhaEmJanela(t, t.titulo, {poe});
  raiz.appendChild(controlos);
  return raiz.appendChild(regiao);
}


// The picture of local councils: a square per constituency, in rows, in its winner's colour
// (web/comum/cores.js, by the party's name, the colours the operator picked in `escolhidas`),
// filled where the winner holds more than half of the seats and drawn as an outline where
// not. The parties that won most take a colour each, as many as the palette tells apart (but
// one); the others (a council's own lists, mostly, each winning one) share a grey; a tie for
// first is a dashed outline, a constituency with no list in the calculation a faint one. The
// squares go party by party, in the order of "Círculos ganhos", and the legend counts each.
// A map needs the councils' shapes, which no table of votes has.
function grelha(r, escolhidas = {}) {
  const g = r.ganhos;
  const vencedores = g.partidos.filter((p) => p.primeiro > 0);
  const comCor = vencedores.slice(0, paleta.length - 1);
  const outros = vencedores.slice(comCor.length);
  const cores = escala(comCor.map((p) => ({chave: p.nome, lugares: p.primeiro})), escolhidas);
  const ordem = new Map(comCor.map((p, k) => [p.nome, k]));
  const lugarDe = (c) => (c.maisVotados.length !== 1 ? comCor.length + (c.maisVotados.length > 1 ? 1 : 2) :
    ordem.has(c.maisVotados[0]) ? ordem.get(c.maisVotados[0]) : comCor.length);
  // Filled: the winner in votes holds more than half of the seats.
  const cheio = (c) => c.maisVotados.length === 1 && c.maioria === c.maisVotados[0];
  const circulos = r.circulos.map((c, k) => ({c, k})).sort((a, b) => lugarDe(a.c) - lugarDe(b.c) ||
    cheio(b.c) - cheio(a.c) || a.k - b.k);
  const cheios = new Map();
  let cheiosOutros = 0;
  for (const {c} of circulos)
    if (cheio(c)) {
      if (ordem.has(c.maioria))
        cheios.set(c.maioria, (cheios.get(c.maioria) || 0) + 1);
      else
        cheiosOutros++;
    }
  const n = circulos.length;
  const colunas = Math.min(50, Math.max(10, Math.ceil(Math.sqrt(2 * n))));
  const lado = 10;
  const passo = 12;
  const linhas = Math.max(1, Math.ceil(n / colunas));
  const figura = elemento('figure', undefined, 'grelha');
  const comMaioria = (m) => (m > 0 ? numero(m) + ' com maioria absoluta' : '');
  const somaOutros = outros.reduce((s, p) => s + p.primeiro, 0);
  const entradas = comCor.map((p) => ({classe: 'cheio', cor: cores.get(p.nome), texto: p.nome + ': ' + numero(p.primeiro) +
    (cheios.get(p.nome) > 0 ? ', ' + comMaioria(cheios.get(p.nome)) : '')}));
  if (outros.length > 0)
    entradas.push({classe: 'outros', texto: 'Outros (' + plural(outros.length, 'partido ou lista', 'partidos ou listas') +
      '): ' + numero(somaOutros) + (cheiosOutros > 0 ? ', ' + comMaioria(cheiosOutros) : '')});
  if (g.empates > 0)
    entradas.push({classe: 'empate', texto: 'Empate em primeiro: ' + numero(g.empates)});
  if (g.semVotos > 0)
    entradas.push({classe: 'sem-votos', texto: 'Sem votos: ' + numero(g.semVotos)});
  const desenho = figura.appendChild(svg('svg', {viewBox: `0 0 ${colunas * passo} ${linhas * passo}`, role: 'img',
    'aria-label': 'Círculos pelo partido mais votado: ' + (entradas.length > 0 ? entradas.map((e) => e.texto).join('; ') :
      'nenhum') + '.'}));
  circulos.forEach(({c}, i) => {
    const x = (i % colunas) * passo;
    const y = Math.floor(i / colunas) * passo;
    const um = c.maisVotados.length === 1;
    const cor = um && cores.get(c.maisVotados[0]);
    const classe = um ? (cor ? undefined : 'outros') : c.maisVotados.length > 1 ? 'empate' : 'sem-votos';
    const atributos = um && cheio(c) ? {x, y, width: lado, height: lado} :
      {x: x + 1, y: y + 1, width: lado - 2, height: lado - 2, fill: 'none', 'stroke-width': 2};
    if (cor)
      atributos[cheio(c) ? 'fill' : 'stroke'] = cor;
    if (classe)
      atributos.class = classe + (um && cheio(c) ? ' cheio' : '');
    const quadrado = desenho.appendChild(svg('rect', atributos));
    quadrado.appendChild(svg('title')).textContent = c.nome + ': ' + (um ? c.maisVotados[0] +
      (cheio(c) ? ', com maioria absoluta' : '') : c.maisVotados.length > 1 ? 'empate entre ' + juntaNomes(c.maisVotados) :
      'sem votos');
  });
  const legenda = figura.appendChild(elemento('figcaption')).appendChild(elemento('ul', undefined, 'legenda-grelha'));
  for (const e of entradas) {
    const li = legenda.appendChild(elemento('li'));
    const amostra = li.appendChild(elemento('span', undefined, 'quadrado ' + e.classe));
    if (e.cor)
      amostra.style.setProperty('--cor', e.cor);
    li.appendChild(elemento('bdi', e.texto));
  }
  figura.appendChild(elemento('p', 'Cada quadrado é um círculo, na cor do partido mais votado: cheio onde esse partido ' +
    'tem mais de metade dos mandatos, só contornado onde não tem.', 'nota'));
  return figura;
}

// The kind of election the result is drawn as: the operator's choice (`escolhido`, '' for
// the figures' guess) in a list, with the guess said beside it. `muda(tipo)` is told the
// new choice.
function escolhaDoTipo(r, escolhido, muda) {
  const caixa = elemento('div', undefined, 'tipo-eleicao');
  const rotulo = caixa.appendChild(elemento('label', 'Tipo de eleição: '));
  const lista = rotulo.appendChild(elemento('select'));
  const nomes = {parlamento: 'parlamento', local: 'órgãos locais'};
  for (const [valor, texto] of [['', 'conforme os dados: ' + nomes[r.tipo.tipo]], ['parlamento', nomes.parlamento],
    ['local', nomes.local]])
    lista.appendChild(elemento('option', texto)).value = valor;
  lista.value = escolhido;
  lista.addEventListener('change', () => muda(lista.value));
  caixa.appendChild(elemento('p', eleicao.fraseDoTipo(r.tipo) + ' Num parlamento conta a maioria do conjunto; ' +
    'em órgãos locais, cada círculo elege o seu, presidido pelo primeiro da lista mais votada.', 'nota'));
  return caixa;
}

// The file name of each table's CSV.
const ficheiros = {'Círculos ganhos': 'circulos-ganhos', 'Resultado nacional': 'resultado-nacional',
  'Mandatos por círculo': 'mandatos-por-circulo', 'Mandatos mais disputados': 'mandatos-mais-disputados'};

// Draws a result into `raiz`: its heading (given back, so that the view can bring it into
// view), the kind of election it is drawn as, how it was made, the picture (of a parliament,
// with its majority and coalitions; of local councils, the councils by winner), each table
// in a region that scrolls sideways and takes the keyboard, with its copy and its CSV; the
// check against the published seats; the indices; and the buttons of the whole election.
// `acoes`: {copia(texto, mensagem), guarda(texto, nome), partilha(), guardaEleicao(), figura
// (the picture's state, which it keeps), troca(grupo, lista, por), agrupa(nomes), tipo (the
// kind chosen: '' for the guess, 'parlamento' or 'local'), mudaTipo(tipo), abreCirculo(k)
// (a constituency's own result, from its row: the place in the result's circulos)}.
function desenha(raiz, r, acoes) {
  const titulo = raiz.appendChild(elemento('h2', 'Resultado'));
  titulo.tabIndex = -1;
  const n = r.nacional;
  const tipo = acoes.tipo || r.tipo.tipo;
  raiz.appendChild(elemento('p', plural(n.mandatos, 'mandato', 'mandatos') + ' em ' +
    plural(r.circulos.length, 'círculo', 'círculos') + '; ' +
    numero(n.atribuidos) + ' atribuídos' + (n.emDisputa > 0 ? ', ' + numero(n.emDisputa) + ' em disputa (empate)' : '') +
    '.', 'resumo'));
  if (acoes.mudaTipo)
    raiz.appendChild(escolhaDoTipo(r, acoes.tipo || '', acoes.mudaTipo));
  desenhaComo(raiz, r, acoes);
  if (tipo === 'local') {
    // Each constituency a council of its own: no chamber, no majority of the whole.
    const camaras = raiz.appendChild(elemento('section', undefined, 'camaras'));
    camaras.setAttribute('aria-labelledby', 'eleicao-camaras');
    camaras.appendChild(elemento('h3', 'Círculos pelo partido mais votado')).id = 'eleicao-camaras';
    camaras.appendChild(grelha(r, (acoes.figura && acoes.figura.cores) || {}));
  } else {
    // The parliament that the national result makes, with its majority and coalitions.
    const grafico = require('../comum/grafico.js');
    const parlamento = raiz.appendChild(elemento('section', undefined, 'parlamento'));
    parlamento.setAttribute('aria-label', 'Parlamento');
    // Its parties by name, each name with its colour (web/comum/cores.js), as in the console's view.
    parlamento.appendChild(grafico.figura({titulo: 'Parlamento: ' + numero(n.mandatos) + ' mandatos', lugares: n.mandatos,
      partidos: n.partidos.map((p) => ({chave: p.nome, nome: p.nome, lugares: p.mandatos})), emDisputa: n.emDisputa,
      vazio: 'Nenhum partido tem mandatos.'}, acoes.figura || {}));
  }
  const confronto = eleicao.linhasDoConfronto(r.confronto);
  if (confronto.length > 0) {
    const c = raiz.appendChild(elemento('div', undefined, 'confronto'));
    c.appendChild(elemento('p', confronto[0]));
    if (confronto.length > 1) {
      const ul = c.appendChild(elemento('ul'));
      confronto.slice(1).forEach((l) => ul.appendChild(elemento('li', l)));
    }
  }
  tabelas(r, tipo).forEach((t) => {
    // A constituency's row opens its own result: its name a button, one listener per table.
    const abre = acoes.abreCirculo && ['Mandatos por círculo', 'Mandatos mais disputados'].includes(t.titulo);
    const poe = abre ? (cel, fila, coluna, k) => {
      if (k !== 0)
        return;
      const b = elemento('button', cel.textContent, 'abre-circulo');
      b.type = 'button';
      b.dataset.circulo = String(fila.circulo);
      b.setAttribute('aria-label', 'Abrir o círculo ' + cel.textContent);
      cel.textContent = '';
      cel.appendChild(b);
    } : undefined;
    const regiao = desenhaTabela(raiz, t, poe);
    if (abre)
      regiao.addEventListener('click', (e) => {
        const b = e.target.closest && e.target.closest('button.abre-circulo');
        if (b)
          acoes.abreCirculo(Number(b.dataset.circulo), b);
      });
    const a = raiz.appendChild(elemento('div', undefined, 'acoes'));
    a.appendChild(botao('Copiar CSV: ' + t.titulo, () => acoes.copia(csv(t), t.titulo + ': CSV copiado.')));
    a.appendChild(botao('Guardar CSV: ' + t.titulo, () => acoes.guarda(csv(t), ficheiros[t.titulo] + '.csv')));
    if (t.titulo === 'Mandatos por círculo')
      a.appendChild(botao('Guardar CSV, uma coluna por partido: ' + t.titulo,
        () => acoes.guarda(tabela.csv(porCirculoLargo(r, tipo)), 'mandatos-por-circulo-colunas.csv')));
    if (t.titulo === 'Resultado nacional') {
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

module.exports = {frasesDaLeitura, nacional, porCirculo, porCirculoLongo, porCirculoLargo, lugaresEmCelula, ganhos,
  disputados, tabelas, csv, desenha};
