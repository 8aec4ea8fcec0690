// An election of many constituencies (círculos) calculated, apart from the page: each
// constituency by the program's own D'Hondt and tie rule, the national totals by party, the
// seats by constituency, the seats that hang on a few votes, the check against the published
// seats and the disproportionality indices, with the Portuguese sentences the view shows.
// Nothing here touches the page, so the tests run it under Node (tests/web/eleicao.cjs).
//
// Each constituency is one call of `calcula(mandatos, votos)`, the instance's Module.calcula
// (web/resultado.js): the same allocation, tie rule and figures as the console's report of
// the same seats and votes typed. The election only chooses which lists take part: a list
// with no votes above zero never does (the console cannot take a 0 as a list's votes, so
// that each constituency's seats are those the console gives), nor does one below a
// threshold. Seats still in dispute after the tie rule go to no one, here as in the console.
//
// Thresholds are percentages of the votes typed (the sum of the votes above zero of every
// list typed, those left out included; blank votes count only where the operator typed them
// as a list). A list stands at exactly the threshold: it is left out only when its share is
// strictly below, compared exactly for whole votes. The national threshold is of a party's
// total over the whole election, a party being a group of names when the operator groups
// them (one coalition under several names is one party), else one name.
'use strict';
const {numero, percentagem, espaco} = require('../comum/numeros.js');
const {conforme, plural, juntaNomes, isola, fraseDoUltimoMandato} = require('../comum/textos.js');
const {disputa} = require('../comum/disputa.js');

// Why a list takes no part in its constituency's calculation (`deFora`), or null.
const deFora = {
  semVotos: 'sem_votos',             // no votes above zero: it wins nothing
  limiarCirculo: 'limiar_circulo',   // below the constituency's threshold
  limiarNacional: 'limiar_nacional', // its party below the national threshold
};

// A percentage given as a number, as an exact fraction num/den of 100%: 3 -> 3/100,
// 3.5 -> 35/1000, 1e-7 -> 1/10^9. The digits are those JavaScript writes for the number.
function fracaoDe(p) {
  const m = /^(\d+)(?:\.(\d+))?(?:e([+-]\d+))?$/.exec(String(p));
  const decimais = m[2] || '';
  let num = BigInt(m[1] + decimais);
  let den = 100n * 10n ** BigInt(decimais.length);
  const e = Number(m[3] || 0);
  if (e > 0)
    num *= 10n ** BigInt(e);
  else
    den *= 10n ** BigInt(-e);
  return {num, den, p};
}

// Whether `votos` is strictly below the share `limiar` (fracaoDe) of `total`: exactly for
// whole numbers of votes, as doubles otherwise.
function abaixo(votos, total, limiar) {
  if (Number.isSafeInteger(votos) && Number.isSafeInteger(total))
    return BigInt(votos) * limiar.den < limiar.num * BigInt(total);
  return 100 * votos < limiar.p * total;
}

// A threshold of the options: null for none (null, undefined or 0), else its fraction.
function limiarDe(p, qual) {
  if (p === null || p === undefined || p === 0)
    return null;
  if (typeof p !== 'number' || !(p > 0 && p <= 100))
    throw new RangeError('O limiar ' + qual + ' tem de ser uma percentagem de 0 a 100.');
  return fracaoDe(p);
}

// The party of each grouped name: Map(name -> group's name). A name in two groups, or a
// group with no name, is refused.
function partidosDe(grupos) {
  const partido = new Map();
  for (const g of grupos || []) {
    if (typeof g.nome !== 'string' || g.nome === '')
      throw new TypeError('Um grupo de listas não tem nome.');
    for (const nome of g.listas) {
      if (partido.has(nome) && partido.get(nome) !== g.nome)
        throw new RangeError('A lista ' + nome + ' está em dois grupos: ' + partido.get(nome) + ' e ' + g.nome + '.');
      partido.set(nome, g.nome);
    }
  }
  return partido;
}

// An election calculated in slices, so that the page can answer between them and show its
// progress. `eleicao` is as web/eleicao/importacao.js gives it: {circulos: [{nome, mandatos (a whole
// number 0..4294967295), listas: [{nome, votos (a finite number), publicados (a whole
// number, or null)}]}], publicados (bool)}; `calcula(mandatos, votos)` is an instance's
// Module.calcula; `opcoes` (all optional): {grupos: [{nome, listas: [list names]}],
// limiarCirculo, limiarNacional (percentages above 0 and up to 100, e.g. 3 or 5; none by
// default)}. Reads `eleicao` and never changes it; refuses (throws) a bad threshold or a
// name in two groups at once.
//
// Returns {avanca(ate_ms), resultado()}:
// - avanca(ate_ms) calculates constituencies until performance.now() passes `ate_ms` (at
//   least one per call, while any is left) and returns the fraction done, from 0 to 1
//   (1 once all are calculated; further calls do nothing). It throws, naming the
//   constituency, where calcula refuses one (more than 1000 lists with votes above zero).
// - resultado() calculates whatever is left and returns the election's result, the same
//   object on every later call:
//   {circulos: [{nome, mandatos, atribuidos, emDisputa, votos (typed, above zero),
//      listas: [{nome, partido, votos, publicados, deFora (null or a value of `deFora`),
//        mandatos, empatada, votos_para_mais_um_mandato (0: none), votos_que_pode_perder (-1:
//        none): the program's figures of the list, by the program's names}],
//      ultimo, seguinte (the places in `listas` of the list of the last seat and of the
//        quotient that came next, -1 for none), empatadas (names of the lists tied for the
//        seats in dispute), maisVotados (the parties first in votes there, several in a tie),
//        maioria (the party with more than half of its seats, or null)}],
//    nacional: {mandatos (to elect), atribuidos, emDisputa, votos, partidos: [{nome,
//      listas (its names, in order of first appearance), votos, partilhaVotos (of all votes
//      typed), mandatos, partilhaMandatos (of the seats to elect), emDisputa (the seats in
//      dispute among its lists' ties), deFora (deFora.limiarNacional or null)}]},
//      the parties by seats, then votes, then first appearance,
//    porCirculo: {partidos (names: those with a seat or a tie somewhere, in the national
//      order), circulos: [{nome, mandatos: [seats per party] (made when first read),
//      emDisputa, atribuidos}] (in the order of `circulos`),
//      totais: [seats per party], emDisputa, atribuidos},
//    disputados: [{circulo (its place), nome, emDisputa, ultimo: {lista (name),
//      votosQuePodePerder (-1: no figure), paraQuem (the list that would take the seat, or
//      null), emDisputa (the lists it would stay in dispute between instead, or none)} or
//      null, seguinte: {lista} (the list whose quotient came next) or null, maisPerto: {lista,
//      votosParaGanhar, votosParaEmpatar (where one vote fewer only ties the last seat, else
//      null), quemPerde, emDisputa (the lists that would tie for the seat left instead, or
//      none)} (the list that needs the fewest votes more to win a seat, and the list that
//      would lose it) or null, votos (the fewest votes that
//      move a seat there: the holder's margin and one, or the closest list's votes to win;
//      Infinity for no figure)}]: every constituency with a last seat or a next quotient, by
//      those votes, fewest first, those with none last, ties in constituency order,
//    ganhos: the constituencies won by each party (ganhos, below),
//    tipo: the kind of election the figures plainly are (tipoProvavel, below),
//    confronto: null when no published seats were given, else {comparados (constituencies
//      with some published seats), semPublicados, diferencas: [{circulo, lista, publicados,
//      calculados}]},
//    indices: {gallagher, loosemoreHanby} in percentage points, or null (no votes or no
//      seat handed out): over the parties, the shares of all votes typed against the shares
//      of the seats handed out (the seats in dispute, which no party holds, count in
//      neither),
//    limiares: {circulo, nacional} (the percentages, or null),
//    grupos: revisaGrupos's account of the groups given}.
function criaApuramentoEleitoral(eleicao, calcula, opcoes = {}) {
  const limiarCirculo = limiarDe(opcoes.limiarCirculo, 'do círculo');
  const limiarNacional = limiarDe(opcoes.limiarNacional, 'nacional');
  const agrupados = partidosDe(opcoes.grupos);
  const partidoDe = (nome) => (agrupados.has(nome) ? agrupados.get(nome) : nome);
  const circulos = eleicao.circulos;

  // First the votes: per constituency, and per party over the whole election.
  const votosDoCirculo = [];
  const partidos = new Map(); // name -> {nome, listas, votos, ordem}
  let votosNacionais = 0;
  let pesoTotal = 0;
  // Each list name's constituencies, counted once each: Map(name -> {circulos, ultimo}).
  const ondeEsta = new Map();
  circulos.forEach((c, k) => {
    let soma = 0;
    for (const l of c.listas) {
      const onde = ondeEsta.get(l.nome);
      if (onde === undefined)
        ondeEsta.set(l.nome, {circulos: 1, ultimo: k});
      else if (onde.ultimo !== k) {
        onde.circulos++;
        onde.ultimo = k;
      }
      const nome = partidoDe(l.nome);
      let p = partidos.get(nome);
      if (p === undefined) {
        p = {nome, listas: [], votos: 0, mandatos: 0, emDisputa: 0, ordem: partidos.size};
        partidos.set(nome, p);
      }
      if (!p.listas.includes(l.nome))
        p.listas.push(l.nome);
      if (l.votos > 0) {
        soma += l.votos;
        p.votos += l.votos;
      }
    }
    votosDoCirculo.push(soma);
    votosNacionais += soma;
    pesoTotal += c.listas.length + 1;
  });
  const foraNacional = new Set();
  if (limiarNacional !== null)
    for (const p of partidos.values())
      if (abaixo(p.votos, votosNacionais, limiarNacional))
        foraNacional.add(p.nome);

  // Constituency k calculated: the lists that stand, by calcula, and every list's figures.
  function apuraCirculo(k) {
    const c = circulos[k];
    const entram = [];
    const listas = c.listas.map((l, i) => {
      const partido = partidoDe(l.nome);
      let fora = null;
      if (!(l.votos > 0))
        fora = deFora.semVotos;
      else if (foraNacional.has(partido))
        fora = deFora.limiarNacional;
      else if (limiarCirculo !== null && abaixo(l.votos, votosDoCirculo[k], limiarCirculo))
        fora = deFora.limiarCirculo;
      if (fora === null)
        entram.push(i);
      return {nome: l.nome, partido, votos: l.votos, publicados: l.publicados === undefined ? null : l.publicados,
        deFora: fora, mandatos: 0, empatada: false, votos_para_mais_um_mandato: 0, votos_que_pode_perder: -1};
    });
    const r = calcula(c.mandatos, entram.map((i) => c.listas[i].votos));
    if (r === null)
      throw new RangeError('O círculo ' + c.nome + ' não se pode calcular: tem mais listas com votos do que um cálculo admite.');
    entram.forEach((i, j) => {
      const f = r.listas[j];
      Object.assign(listas[i], {mandatos: f.mandatos, empatada: f.empatada,
        votos_para_mais_um_mandato: f.votos_para_mais_um_mandato, votos_que_pode_perder: f.votos_que_pode_perder});
    });
    return {nome: c.nome, mandatos: c.mandatos, atribuidos: r.atribuidos, emDisputa: r.mandatos_em_disputa,
      votos: votosDoCirculo[k], listas,
      ultimo: r.lista_do_ultimo_mandato >= 0 ? entram[r.lista_do_ultimo_mandato] : -1,
      seguinte: r.lista_seguinte >= 0 ? entram[r.lista_seguinte] : -1,
      empatadas: listas.filter((l) => l.empatada).map((l) => l.nome)};
  }

  // What the slices gather as each constituency is calculated, so that the result at the
  // end only sorts and counts columns.
  const feitos = [];
  const soma = {mandatos: 0, atribuidos: 0, emDisputa: 0};
  const lugaresPorCirculo = []; // per constituency: Map(party -> seats)
  const perto = [];
  const diferencas = [];
  let comparados = 0;
  function junta(c, k) {
    soma.mandatos += c.mandatos;
    soma.atribuidos += c.atribuidos;
    soma.emDisputa += c.emDisputa;
    const lugaresDe = new Map();
    const empatados = new Set();
    let publicado = false;
    for (const l of c.listas) {
      if (l.mandatos > 0) {
        partidos.get(l.partido).mandatos += l.mandatos;
        lugaresDe.set(l.partido, (lugaresDe.get(l.partido) || 0) + l.mandatos);
      }
      if (l.empatada)
        empatados.add(l.partido);
      if (l.publicados !== null) {
        publicado = true;
        if (l.publicados !== l.mandatos)
          diferencas.push({circulo: c.nome, lista: l.nome, publicados: l.publicados, calculados: l.mandatos});
      }
    }
    for (const p of empatados)
      partidos.get(p).emDisputa += c.emDisputa;
    primeiroLugar(c, lugaresDe);
    lugaresPorCirculo.push(lugaresDe);
    comparados += publicado;
    if (c.ultimo >= 0 || c.seguinte >= 0)
      perto.push(disputado(c, k));
  }

  let pesoFeito = 0;
  let final = null;
  const agora = () => performance.now();

  function avanca(ate_ms) {
    let primeiro = true;
    while (feitos.length < circulos.length && (primeiro || agora() < ate_ms)) {
      const k = feitos.length;
      feitos.push(apuraCirculo(k));
      junta(feitos[k], k);
      pesoFeito += circulos[k].listas.length + 1;
      primeiro = false;
    }
    return feitos.length === circulos.length ? 1 : pesoFeito / pesoTotal;
  }

  function resultado() {
    if (final !== null)
      return final;
    avanca(Infinity);
    const lista = [...partidos.values()]
      .sort((a, b) => b.mandatos - a.mandatos || b.votos - a.votos || a.ordem - b.ordem)
      .map((p) => ({nome: p.nome, listas: p.listas, votos: p.votos,
        partilhaVotos: votosNacionais > 0 ? p.votos / votosNacionais : null, mandatos: p.mandatos,
        partilhaMandatos: soma.mandatos > 0 ? p.mandatos / soma.mandatos : null, emDisputa: p.emDisputa,
        deFora: foraNacional.has(p.nome) ? deFora.limiarNacional : null}));
    final = {
      circulos: feitos,
      nacional: {...soma, votos: votosNacionais, partidos: lista},
      porCirculo: porCirculo(feitos, lugaresPorCirculo, lista, soma),
      disputados: perto.sort((a, b) => a.votos - b.votos || a.circulo - b.circulo),
      ganhos: ganhos(feitos, lista),
      tipo: tipoProvavel(circulos, ondeEsta),
      confronto: eleicao.publicados ? {comparados, semPublicados: feitos.length - comparados, diferencas} : null,
      indices: indices(lista, votosNacionais, soma.atribuidos),
      limiares: {circulo: limiarCirculo && limiarCirculo.p, nacional: limiarNacional && limiarNacional.p},
      grupos: revisaGrupos(eleicao, opcoes.grupos),
    };
    return final;
  }

  return {avanca, resultado};
}

// The seats by constituency, with a column per party that has a seat or a tie somewhere.
// A constituency's row of seats, one per column, is made when first read: a local election
// has thousands of parties and thousands of councils, each council's row mostly zeros, and
// the rows together would take far longer and far more memory than the calculation itself.
function porCirculo(circulos, lugaresPorCirculo, partidos, soma) {
  const colunas = partidos.filter((p) => p.mandatos > 0 || p.emDisputa > 0);
  const coluna = new Map(colunas.map((p, j) => [p.nome, j]));
  const linha = (k) => {
    const mandatos = new Array(colunas.length).fill(0);
    for (const [nome, n] of lugaresPorCirculo[k])
      mandatos[coluna.get(nome)] = n;
    return mandatos;
  };
  return {
    partidos: colunas.map((p) => p.nome),
    circulos: circulos.map((c, k) => {
      const fila = {nome: c.nome, emDisputa: c.emDisputa, atribuidos: c.atribuidos};
      Object.defineProperty(fila, 'mandatos', {enumerable: true, configurable: true, get() {
        const mandatos = linha(k);
        Object.defineProperty(fila, 'mandatos', {value: mandatos, enumerable: true, writable: true, configurable: true});
        return mandatos;
      }});
      return fila;
    }),
    totais: colunas.map((p) => p.mandatos), emDisputa: soma.emDisputa, atribuidos: soma.atribuidos,
  };
}

// Who came first in constituency `c` (calculated; `lugaresDe` its seats by party): its
// `maisVotados`, the parties whose votes there (the sum of their lists' that took part in the
// calculation: a list left out by a threshold, or with no votes, presides over nothing) are
// the most, one name or several tied, none where no list took part; and its `maioria`, the
// party holding more than half of its seats to elect (exactly half is none), or null.
function primeiroLugar(c, lugaresDe) {
  const votosDe = new Map();
  for (const l of c.listas)
    if (l.deFora === null)
      votosDe.set(l.partido, (votosDe.get(l.partido) || 0) + l.votos);
  let mais = -Infinity;
  for (const v of votosDe.values())
    mais = Math.max(mais, v);
  c.maisVotados = [...votosDe].filter(([, v]) => v === mais).map(([p]) => p);
  c.maioria = null;
  for (const [p, m] of lugaresDe)
    if (2 * m > c.mandatos)
      c.maioria = p;
}

// The constituencies won, by party: {partidos: [{nome, primeiro (where it alone came first in
// votes), maioria (where it holds more than half of the seats), empatados (the names of
// those where it came first in a tie)}] (the parties with any, by primeiro, then maioria,
// then ties, then the national order), sos (constituencies with one party first), empates
// (with a tie for first), semVotos (with no list in the calculation), maiorias (with a party
// holding more than half of the seats)}. `partidos` the national result's, in its order.
function ganhos(circulos, partidos) {
  const de = new Map(partidos.map((p, k) => [p.nome, {nome: p.nome, primeiro: 0, maioria: 0, empatados: [], ordem: k}]));
  const conta = {sos: 0, empates: 0, semVotos: 0, maiorias: 0};
  for (const c of circulos) {
    if (c.maisVotados.length === 0)
      conta.semVotos++;
    else if (c.maisVotados.length === 1) {
      conta.sos++;
      de.get(c.maisVotados[0]).primeiro++;
    } else {
      conta.empates++;
      for (const p of c.maisVotados)
        de.get(p).empatados.push(c.nome);
    }
    if (c.maioria !== null) {
      conta.maiorias++;
      de.get(c.maioria).maioria++;
    }
  }
  const lista = [...de.values()].filter((p) => p.primeiro > 0 || p.maioria > 0 || p.empatados.length > 0)
    .sort((a, b) => b.primeiro - a.primeiro || b.maioria - a.maioria || b.empatados.length - a.empatados.length ||
      a.ordem - b.ordem)
    .map(({nome, primeiro, maioria, empatados}) => ({nome, primeiro, maioria, empatados}));
  return {partidos: lista, ...conta};
}

// The kinds of election the view draws: a parliament (one chamber from all the
// constituencies: its picture, its majority and coalitions) or local councils (each
// constituency a council of its own, presided over by the list that came first).
const tiposDeEleicao = ['parlamento', 'local'];

// The kind an election plainly is, from its constituencies and the constituencies each list
// name stands in (`ondeEsta`, Map(name -> {circulos})): local councils where there are at
// least `local.circulos` (100) constituencies, more than one seat to elect in more than half
// of them (a chamber of single seats is a parliament's), and at least a fifth of them with a
// list of their own (a name that stands in no other constituency: a citizens' list, a local
// coalition); else a parliament. {tipo, circulos, proprios (constituencies with a list of
// their own), variosMandatos (with more than one seat)}.
const local = {circulos: 100, proprios: 1 / 5};
function tipoProvavel(circulos, ondeEsta) {
  let proprios = 0;
  let variosMandatos = 0;
  for (const c of circulos) {
    if (c.listas.some((l) => ondeEsta.get(l.nome).circulos === 1))
      proprios++;
    if (c.mandatos > 1)
      variosMandatos++;
  }
  const n = circulos.length;
  const eLocal = n >= local.circulos && 2 * variosMandatos > n && proprios >= local.proprios * n;
  return {tipo: eLocal ? 'local' : 'parlamento', circulos: n, proprios, variosMandatos};
}

// The sentence on the kind guessed (tipoProvavel's): "Câmaras municipais, pelos dados: 300
// círculos, 212 com listas só suas." or "Parlamento, pelos dados: 22 círculos."
function fraseDoTipo(t) {
  const base = plural(t.circulos, 'círculo', 'círculos');
  return t.tipo === 'local' ? 'Órgãos locais, pelos dados: ' + base + ', ' + numero(t.proprios) +
    (t.proprios === 1 ? ' com uma lista só sua.' : ' com listas só suas.') : 'Parlamento, pelos dados: ' + base + '.';
}

// Constituency k, calculated, among the seats that hang on a few votes: its last seat's
// holder and the list that needs the fewest votes to win a seat (web/comum/disputa.js), of
// the lists the calculation counted, each by name.
function disputado(c, k) {
  const dentro = [];
  c.listas.forEach((l, i) => { if (l.deFora === null) dentro.push(i); });
  const d = disputa(dentro.map((i) => {
    const l = c.listas[i];
    return {votos: l.votos, mandatos: l.mandatos, votos_para_mais_um_mandato: l.votos_para_mais_um_mandato,
      votos_que_pode_perder: l.votos_que_pode_perder};
  }), dentro.indexOf(c.ultimo), c.emDisputa);
  const nome = (j) => (j >= 0 ? c.listas[dentro[j]].nome : null);
  const u = c.ultimo >= 0 ? c.listas[c.ultimo] : null;
  const p = d.maisPerto;
  return {circulo: k, nome: c.nome, emDisputa: c.emDisputa,
    ultimo: u && {lista: u.nome, votosQuePodePerder: u.votos_que_pode_perder, paraQuem: d.ultimo && nome(d.ultimo.paraQuem),
      emDisputa: d.ultimo ? d.ultimo.emDisputa.map(nome) : []},
    seguinte: c.seguinte >= 0 ? {lista: c.listas[c.seguinte].nome} : null,
    maisPerto: p && {lista: nome(p.lista), votosParaGanhar: p.paraGanhar, votosParaEmpatar: p.paraEmpatar,
      quemPerde: nome(p.quemPerde), emDisputa: p.emDisputa.map(nome)},
    votos: d.votos};
}

// Gallagher's least-squares index and Loosemore and Hanby's, in percentage points: the
// square root of half the sum of the squared differences between each party's share of the
// votes and of the seats, and half the sum of their absolute differences.
function indices(partidos, votos, atribuidos) {
  if (!(votos > 0) || !(atribuidos > 0))
    return null;
  let quadrados = 0;
  let absolutas = 0;
  for (const p of partidos) {
    const d = 100 * p.votos / votos - 100 * p.mandatos / atribuidos;
    quadrados += d * d;
    absolutas += Math.abs(d);
  }
  return {gallagher: Math.sqrt(quadrados / 2), loosemoreHanby: absolutas / 2};
}

// The whole election in one call: criaApuramentoEleitoral's result, calculated at once.
function apuraEleicao(eleicao, calcula, opcoes) {
  return criaApuramentoEleitoral(eleicao, calcula, opcoes).resultado();
}

// The check against the published seats as the view shows it: one line when every
// constituency compared agrees ("Os 22 círculos concordam com os mandatos publicados"),
// else a line that counts those that disagree and one line per disagreement. `c` is the
// result's confronto; an empty list for null.
function linhasDoConfronto(c) {
  if (c === null)
    return [];
  const falta = c.semPublicados === 0 ? '' : ' (' + plural(c.semPublicados, 'círculo não tem', 'círculos não têm') +
    ' mandatos publicados)';
  if (c.diferencas.length === 0)
    return [conforme(c.comparados, 'O círculo concorda', 'Os ' + numero(c.comparados) + ' círculos concordam') +
      ' com os mandatos publicados' + falta];
  const discordam = new Set(c.diferencas.map((d) => d.circulo)).size;
  return [plural(discordam, 'círculo não concorda', 'círculos não concordam') +
    ' com os mandatos publicados, de ' + numero(c.comparados) + falta + ':']
    .concat(c.diferencas.map(linhaDaDiferenca));
}

// One disagreement: "Beja, PS: 2 mandatos publicados, 1 calculado." (the names isolated).
function linhaDaDiferenca(d) {
  return isola(d.circulo) + ', ' + isola(d.lista) + ': ' + plural(d.publicados, 'mandato publicado',
    'mandatos publicados') + ', ' + plural(d.calculados, 'calculado', 'calculados') + '.';
}

// One entry of the seats that hang on a few votes (the result's disputados) as a sentence,
// the one a calculation's view writes on its last seat (web/comum/textos.js), after the
// constituency's name: "Braga: o último mandato foi para CDS-PP; mantinha-o com até 297
// votos a menos, e com 298 a menos passava para PS. A seguir vinha PS. A lista mais perto de
// um mandato era PCP-PEV: com 684 votos a mais empatava o último mandato; com 685 ganhava-o,
// e CDS-PP perdia-o." With seats in dispute, the lists tied for them (`empatadas`, the
// constituency's).
function linhaDoDisputado(d, empatadas = []) {
  const p = d.maisPerto;
  const frase = fraseDoUltimoMandato({
    emDisputa: d.emDisputa,
    empatadas: empatadas.map(isola),
    ultimo: d.ultimo && {nome: isola(d.ultimo.lista), podePerder: d.ultimo.votosQuePodePerder,
      paraQuem: d.ultimo.paraQuem && isola(d.ultimo.paraQuem), emDisputa: d.ultimo.emDisputa.map(isola)},
    seguinte: d.seguinte && {nome: isola(d.seguinte.lista), deNovo: !!d.ultimo && d.ultimo.lista === d.seguinte.lista},
    maisPerto: p && {nome: isola(p.lista), paraGanhar: p.votosParaGanhar, paraEmpatar: p.votosParaEmpatar,
      quemPerde: p.quemPerde && isola(p.quemPerde), emDisputa: p.emDisputa.map(isola),
      eASeguinte: !!d.seguinte && d.seguinte.lista === p.lista},
  });
  return isola(d.nome) + ': ' + frase.charAt(0).toLowerCase() + frase.slice(1);
}

// An index in percentage points, to two decimals: 13,04.
const pontos = (x) => percentagem(x, 100).replace(/\u00A0%$/, '');

// The indices as the view shows them, one line each with what it measures, and with seats
// in dispute (`emDisputa`, the national figure) a line on which seats count; an empty list
// for null (no votes, or no seat handed out).
function linhasDosIndices(i, emDisputa = 0) {
  if (i === null)
    return [];
  const linhas = [
    'Índice de Gallagher (mínimos quadrados): ' + pontos(i.gallagher) + ' — a raiz quadrada de metade da soma ' +
      'dos quadrados das diferenças entre as percentagens de votos e de mandatos de cada partido; ' +
      'pesa mais uma diferença grande do que muitas pequenas.',
    'Índice de Loosemore–Hanby: ' + pontos(i.loosemoreHanby) + ' — metade da soma das diferenças absolutas ' +
      'entre as percentagens de votos e de mandatos de cada partido: a percentagem de mandatos que teria de ' +
      'mudar de partido para cada um ter a sua percentagem de votos.',
  ];
  if (emDisputa > 0)
    linhas.push('Os índices contam só os mandatos atribuídos: ' + conforme(emDisputa, 'o mandato em disputa não é',
      'os ' + numero(emDisputa) + ' mandatos em disputa não são') + ' de nenhum partido.');
  return linhas;
}

// A list's name folded, so that names that differ only in case, spaces, accents or
// punctuation fold alike: "B.E." and "be" -> "be", "PPD/PSD.CDS-PP" -> "ppdpsdcdspp". What is
// left is the letters and digits, in lower case.
const dobra = (nome) => nome.normalize('NFD').replace(/[^\p{L}\p{N}]/gu, '').toLowerCase();

// The edit distance of two texts (Levenshtein's: a character inserted, taken away or
// changed counts 1), over code points.
function distancia(a, b) {
  const x = [...a];
  const y = [...b];
  let antes = y.map((_, j) => j + 1);
  antes.unshift(0);
  for (let i = 1; i <= x.length; i++) {
    const agora = [i];
    for (let j = 1; j <= y.length; j++)
      agora.push(Math.min(antes[j] + 1, agora[j - 1] + 1, antes[j - 1] + (x[i - 1] === y[j - 1] ? 0 : 1)));
    antes = agora;
  }
  return antes[y.length];
}

// How many names a sentence of many names names; the rest are counted.
const nomeados = 20;
// How many names like one that matches none are offered.
const parecidasOferecidas = 3;

// The names of `nomes` (the election's, in order of first appearance) most like `nome`, at
// most three: compared folded (dobra), a name is like another within one edit for every
// three characters of the longer of the two: "PPD/PSD.CDS" is 2 edits from "PPD/PSD.CDS-PP"
// (11 characters folded: 3 allowed), "psd" 1 from "PS" (3: 1), while "PPD/PSD.CDS" is 5 from
// "PPD/PSD.CDS-PP.PPM" (14: 4), "Chega" 3 from "CH" (5: 1) and "X" 1 from "L" (1: none). The
// nearest first, then in the election's order. A name that folds to nothing is like none.
function parecidas(nome, nomes) {
  const d = dobra(nome);
  if (d === '')
    return [];
  return nomes.map((n, k) => {
    const m = dobra(n);
    return {n, k, dist: distancia(d, m), longo: Math.max([...d].length, [...m].length)};
  }).filter((c) => c.longo > 0 && 3 * c.dist <= c.longo)
    .sort((a, b) => a.dist - b.dist || a.k - b.k).slice(0, parecidasOferecidas).map((c) => c.n);
}

// What the groups did with the election's list names: {aplicados: [{nome, listas}] (each
// group with the names of it that are lists of the election, those groups that have any),
// semLista: [{grupo, lista, parecidas}] (each name of a group that is no list of the
// election, with the lists most like it that no group holds), semelhantes: [[names]] (the election's names that
// fold alike, in order of appearance, where no group holds any of them: offered as one
// group, never joined unasked)}.
function revisaGrupos(eleicao, grupos = []) {
  const nomes = [];
  const vistos = new Set();
  for (const c of eleicao.circulos)
    for (const l of c.listas)
      if (!vistos.has(l.nome)) {
        vistos.add(l.nome);
        nomes.push(l.nome);
      }
  const aplicados = [];
  const semLista = [];
  const agrupados = new Set((grupos || []).flatMap((g) => g.listas));
  const livres = nomes.filter((n) => !agrupados.has(n));
  for (const g of grupos || []) {
    const listas = g.listas.filter((n) => vistos.has(n));
    if (listas.length > 0)
      aplicados.push({nome: g.nome, listas});
    for (const n of g.listas)
      if (!vistos.has(n))
        semLista.push({grupo: g.nome, lista: n, parecidas: parecidas(n, livres)});
  }
  const porDobra = new Map();
  for (const n of nomes) {
    const d = dobra(n);
    if (d !== '')
      porDobra.set(d, (porDobra.get(d) || []).concat([n]));
  }
  const semelhantes = [...porDobra.values()].filter((ns) => ns.length > 1 && !ns.some((n) => agrupados.has(n)));
  return {aplicados, semLista, semelhantes};
}

// A name in a sentence, in guillemets and isolated: «B.E.».
const aspas = (nome) => '\u00AB' + isola(nome) + '\u00BB';

// A percentage of the options as the view writes it: 5 -> "5 %", 3.5 -> "3,5 %".
const porCento = (p) => numero(p) + espaco + '%';

// The first `nomeados` of many entries joined by `juntos`, and how many more: "A, B; e mais 3".
function algumas(entradas, juntos = ', ') {
  const mais = entradas.length - nomeados;
  return entradas.slice(0, nomeados).join(juntos) + (mais > 0 ? (juntos === ', ' ? ' e mais ' : '; e mais ') +
    numero(mais) : '');
}

// How a result was made, as the view says it above its tables: the threshold applied and
// the lists it left out (of each constituency, by constituency; of the election, the
// parties), and the groups applied. One sentence each, e.g. "Limiar: 5 % dos votos de cada
// círculo; ficaram de fora 3 listas: Aveiro: ADN, PAN; Beja: ADN." or "Sem limiar: entram
// todas as listas com votos." and "Grupos: AD (PPD/PSD.CDS-PP e PPD/PSD.CDS-PP.PPM)."
function linhasDoApuramento(r) {
  const linhas = [];
  const {circulo, nacional} = r.limiares;
  if (circulo === null && nacional === null)
    linhas.push('Sem limiar: entram todas as listas com votos.');
  if (circulo !== null) {
    const fora = [];
    let conta = 0;
    for (const c of r.circulos) {
      const abaixoDele = c.listas.filter((l) => l.deFora === deFora.limiarCirculo).map((l) => isola(l.nome));
      conta += abaixoDele.length;
      // Named by lists, `nomeados` in all, the constituencies with them.
      const cabem = nomeados - fora.reduce((s, f) => s + f.n, 0);
      if (abaixoDele.length > 0 && cabem > 0)
        fora.push({texto: isola(c.nome) + ': ' + abaixoDele.slice(0, cabem).join(', '), n: Math.min(cabem, abaixoDele.length)});
    }
    const ditos = fora.reduce((s, f) => s + f.n, 0);
    linhas.push('Limiar: ' + porCento(circulo) + ' dos votos de cada círculo; ' + (conta === 0 ?
      'nenhuma lista ficou abaixo dele.' : conforme(conta, 'ficou de fora 1 lista', 'ficaram de fora ' +
        numero(conta) + ' listas') + ': ' + fora.map((f) => f.texto).join('; ') +
        (conta > ditos ? '; e mais ' + numero(conta - ditos) : '') + '.'));
  }
  if (nacional !== null) {
    const fora = r.nacional.partidos.filter((p) => p.deFora === deFora.limiarNacional).map((p) => isola(p.nome));
    linhas.push('Limiar: ' + porCento(nacional) + ' dos votos de toda a eleição; ' + (fora.length === 0 ?
      'nenhum partido ficou abaixo dele.' : conforme(fora.length, 'ficou de fora 1 partido', 'ficaram de fora ' +
        numero(fora.length) + ' partidos') + ', em todos os círculos: ' + algumas(fora) + '.'));
  }
  const aplicados = r.grupos.aplicados;
  if (aplicados.length > 0)
    linhas.push(conforme(aplicados.length, 'Grupo: ', 'Grupos: ') + aplicados.map((g) => isola(g.nome) + ' (' +
      juntaNomes(g.listas.map(isola)) + ')').join('; ') + '.');
  return linhas;
}

// A name of a group that is no list, as the view warns of it: "«PPD/PSD.CDS», do grupo AD,
// não corresponde a nenhuma lista; será «PPD/PSD.CDS-PP» ou «PPD/PSD.CDS-PP.PPM»?" (or "nem
// se parece com nenhuma").
function linhaDaListaSemPar(s) {
  const ou = (ns) => (ns.length <= 1 ? ns.join('') : ns.slice(0, -1).join(', ') + ' ou ' + ns[ns.length - 1]);
  return aspas(s.lista) + ', do grupo ' + isola(s.grupo) + ', não corresponde a nenhuma lista' +
    (s.parecidas.length > 0 ? '; será ' + ou(s.parecidas.map(aspas)) + '?' : ', nem se parece com nenhuma.');
}

// Names of the election that fold alike, as the view offers them as one group: "«B.E.» e
// «BE» diferem só em maiúsculas, espaços ou pontuação: contam como partidos diferentes
// enquanto não forem um grupo."
function linhaDosSemelhantes(nomes) {
  return juntaNomes(nomes.map(aspas)) + ' diferem só em maiúsculas, espaços ou pontuação: contam como ' +
    'partidos diferentes enquanto não forem um grupo.';
}

module.exports = {criaApuramentoEleitoral, apuraEleicao, deFora, tiposDeEleicao, local, fraseDoTipo, linhasDoConfronto, linhaDaDiferenca,
  linhaDoDisputado, linhasDosIndices, dobra, distancia, parecidas, revisaGrupos, linhasDoApuramento,
  linhaDaListaSemPar, linhaDosSemelhantes, nomeados};
