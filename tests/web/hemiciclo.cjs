// The parliament picture's pure parts under Node: node hemiciclo.cjs. The dots of each number
// of seats (as many as the seats, none overlapping, all inside the half circle, each list's
// in one wedge), the majority, the order of the lists and the coalition's sentence, and the
// picture as a file.
'use strict';
const assert = require('assert/strict');
const path = require('path');

const web = path.join(__dirname, '..', '..', 'web');
const h = require(path.join(web, 'comum/hemiciclo.js'));

const {caso, fim} = require('./casos.cjs').casos();
const pt = (s) => s.replace(/_/g, '\u00A0');

// Lists of a parliament of n seats: a large one, a few small, one of a single seat.
function listasDe(n) {
  const partes = [0.41, 0.27, 0.13, 0.08, 0.06];
  const g = partes.map((p, k) => ({nome: 'L' + k, chave: 'L' + k, cor: '#00000' + k, lugares: Math.floor(n * p)}));
  g.push({nome: 'U', chave: 'U', cor: '#0000aa', lugares: 0});
  g[g.length - 1].lugares = n - g.reduce((a, x) => a + x.lugares, 0);
  return g.filter((x) => x.lugares > 0);
}

caso('dots of each number of seats', () => {
  const {x: cx, y: cy} = h.centro;
  for (const n of [1, 2, 3, 7, 48, 230, 350, 460, 601, 1000]) {
    const d = h.disposicao(n);
    const p = d.pontos;
    assert.equal(p.length, n, `${n} seats: ${p.length} dots`);
    for (const q of p) {
      assert.ok(Math.hypot(q.x - cx, q.y - cy) + d.raio <= h.raioExterior + 1e-9, `${n} seats: a dot past the arch`);
      assert.ok(q.y + d.raio <= cy + 1e-9, `${n} seats: a dot below the base line`);
    }
    for (let i = 0; i < n; i++)
      for (let j = i + 1; j < n; j++)
        assert.ok(Math.hypot(p[i].x - p[j].x, p[i].y - p[j].y) >= 2 * d.raio, `${n} seats: dots ${i} and ${j} overlap`);
    // Each list's dots in one wedge: no dot of a list further right lies left of another's.
    const g = listasDe(n);
    let k = 0;
    const faixas = g.map((x) => {
      const a = p.slice(k, k += x.lugares).map((q) => q.angulo);
      return [Math.min(...a), Math.max(...a)];
    });
    for (let i = 1; i < faixas.length; i++)
      assert.ok(faixas[i][1] <= faixas[i - 1][0], `${n} seats: list ${i} reaches into list ${i - 1}'s wedge`);
    // The rows are the fewest that hold the seats.
    const cabem = (f) => h.capacidades(f).reduce((a, b) => a + b, 0);
    assert.ok(cabem(d.filas) >= n && (d.filas === 1 || cabem(d.filas - 1) < n), `${n} seats in ${d.filas} rows`);
  }
});

caso('majority', () => {
  for (const [n, m] of [[1, 1], [2, 2], [3, 2], [229, 115], [230, 116], [231, 116], [4294967295, 2147483648]])
    assert.equal(h.maioria(n), m, `${n} seats`);
});

caso('coalition sentence', () => {
  const g = (nome, lugares) => ({nome, lugares});
  const linhas = [
    [[g('PS', 58), g('L', 6), g('PCP-PEV', 3)], 230, 'PS + L + PCP-PEV: 67 mandatos; faltam 49 para a maioria (116)'],
    [[g('AD', 91), g('CH', 28)], 230, 'AD + CH: 119 mandatos; maioria com 3 mandatos de folga'],
    [[g('AD', 91), g('IL', 26)], 230, 'AD + IL: 117 mandatos; maioria com 1 mandato de folga'],
    [[g('AD', 116)], 231, 'AD: 116 mandatos; maioria (116) sem mandatos de folga'],
    [[g('AD', 115)], 231, 'AD: 115 mandatos; falta 1 para a maioria (116)'],
    [[g('A', 1)], 5, 'A: 1 mandato; faltam 2 para a maioria (3)'],
    [[g('A', 1000)], 4000, 'A: 1_000 mandatos; faltam 1_001 para a maioria (2_001)'],
    [[], 230, ''],
  ];
  for (const [grupos, lugares, frase] of linhas)
    assert.equal(h.fraseDaColigacao(grupos, lugares), pt(frase));
});

// Spain's investiture of 2020 among the 350 seats: small parties' seats counted one by one.
caso('coalition of small parties', () => {
  const g = (nome, lugares) => ({nome, lugares});
  const coligacao = [g('PSOE', 120), g('UP', 35), g('PNV', 6), g('Más País', 3), g('CC-NC', 2), g('BNG', 1), g('TE', 1)];
  assert.equal(h.fraseDaColigacao(coligacao, 350),
    'PSOE + UP + PNV + Más País + CC-NC + BNG + TE: 168 mandatos; faltam 8 para a maioria (176)');
  assert.equal(h.fraseDaColigacao(coligacao.concat([g('ERC', 13)]), 350),
    'PSOE + UP + PNV + Más País + CC-NC + BNG + TE + ERC: 181 mandatos; maioria com 5 mandatos de folga');
});

caso('qualified majorities', () => {
  const [tercos, quintos] = h.qualificadas;
  for (const [n, t, q] of [[230, 154, 138], [350, 234, 210], [3, 2, 2], [10, 7, 6], [4294967295, 2863311530, 2576980377]])
    assert.deepEqual([h.qualificada(n, tercos), h.qualificada(n, quintos)], [t, q], `${n} seats`);
});

caso('order of the lists and the coalition', () => {
  // A party may be called "disputa": the seats in dispute are the group marked so.
  const g = [{chave: 'A', lugares: 2}, {chave: 'B', lugares: 5}, {chave: 'C', lugares: 2}, {chave: 'D', lugares: 9},
    {chave: 'disputa', lugares: 7}, {chave: 'empate', lugares: 1, disputa: true}];
  const linhas = [
    [{}, 'D disputa B A C empate'],
    [{ordem: 'entrada'}, 'A B C D disputa empate'],
    [{ordem: 'manual', manual: ['C', 'X', 'A']}, 'C A D disputa B empate'],
    [{coligacao: ['C', 'B', 'empate']}, 'B C D disputa A empate'],
    [{ordem: 'entrada', coligacao: ['disputa', 'D']}, 'D disputa A B C empate'],
  ];
  for (const [estado, ordem] of linhas)
    assert.equal(h.arranjo(g, estado).map((x) => x.chave).join(' '), ordem, JSON.stringify(estado));
});

// The majority mark parts the first `maioria` seats from the rest; where several rows have
// a dot at the mark's angle (the middle one of a row of an odd number), the mark passes
// through them.
caso('majority mark', () => {
  for (const n of [1, 2, 3, 7, 230, 231, 1000]) {
    const d = h.disposicao(n);
    const linha = h.arvore({titulo: '', lugares: n, grupos: [{nome: 'A', cor: '#111111', lugares: n}]})
      .find((f) => Array.isArray(f) && f[0] === 'line')[1];
    const angulo = Math.atan2(h.centro.y - Number(linha.y2), Number(linha.x2) - h.centro.x);
    const aEsquerda = d.pontos.filter((q) => q.angulo > angulo + 1e-4).length;
    const ate = d.pontos.filter((q) => q.angulo >= angulo - 1e-4).length;
    assert.ok(aEsquerda <= h.maioria(n) && h.maioria(n) <= ate && ate - aEsquerda <= d.filas,
      `${n} seats: ${aEsquerda} to ${ate} dots left of the mark`);
  }
});

// The picture saved: its text well formed, one dot per seat in each list's colour, the
// title, the total, the majority and the legend as text, every name escaped.
caso('the picture as a file', () => {
  for (const n of [7, 230, 1000]) {
    const grupos = listasDe(n);
    grupos[0].nome = '<b>"A & B"</b>';
    const texto = h.xml(h.arvore({titulo: 'Parlamento: ' + n, lugares: n, grupos}, true));
    for (const x of grupos)
      assert.equal(texto.split(`fill="${x.cor}"`).length - 1, x.lugares + 1, `${n} seats: the dots of ${x.nome}`);
    assert.ok(texto.startsWith('<svg xmlns="http://www.w3.org/2000/svg"'));
    assert.ok(!texto.includes('<b>') && texto.includes('&lt;b&gt;&quot;A &amp; B&quot;&lt;/b&gt;: '));
    assert.ok(texto.includes('<title>Parlamento: ' + n + '</title>'));
    assert.ok(texto.includes('>' + pt('maioria: ' + require(path.join(web, 'comum/numeros.js')).numero(h.maioria(n))) + '</text>'));
    assert.ok(!/href|url\(|@import/.test(texto), 'something from outside');
  }
  // The title in lines where it is long, above the picture; a coalition's arc over its seats,
  // its groups in bold in the legend, its sentence below; the qualified majorities asked for.
  const g = listasDe(230);
  const coligacao = [g[1].chave, g[3].chave];
  const soma = g[1].lugares + g[3].lugares;
  const titulo = 'Assembleia da República: a coligação que se pode formar depois das eleições';
  const comColigacao = h.xml(h.arvore({titulo, lugares: 230, grupos: h.arranjo(g, {coligacao}), coligacao,
    qualificadas: ['2/3', '3/5']}, true));
  const linhas = [...comColigacao.matchAll(/<text class="titulo"[^>]*>([^<]*)<\/text>/g)].map((m) => m[1]);
  assert.ok(linhas.length > 1 && linhas.join(' ') === titulo, linhas.join('|'));
  assert.equal((comColigacao.match(/class="arco-coligacao"/g) || []).length, 1);
  const negrito = [...comColigacao.matchAll(/<text x="20"[^>]*font-weight="bold"[^>]*>([^<]*)<\/text>/g)].map((m) => m[1]);
  assert.deepEqual(negrito, [g[1].nome + ': ' + g[1].lugares, g[3].nome + ': ' + g[3].lugares]);
  const frase = [...comColigacao.matchAll(/<text class="coligacao"[^>]*>([^<]*)<\/text>/g)].map((m) => m[1]).join(' ');
  assert.equal(frase, 'Coligação: ' + h.fraseDaColigacao([g[1], g[3]], 230) + '.');
  assert.ok(frase.includes(': ' + soma + ' mandatos'));
  const qualificadas = (t) => [...t.matchAll(/<text class="qualificada"[^>]*>([^<]*)<\/text>/g)].map((m) => m[1]);
  assert.deepEqual(qualificadas(comColigacao), ['3/5: 138', '2/3: 154']);
  // Two thirds and three fifths on one seat share a mark; none on the majority's or the last.
  const marcas = (n) => qualificadas(h.xml(h.arvore({titulo: 'x', lugares: n, grupos: listasDe(n),
    qualificadas: ['2/3', '3/5']}, true)));
  assert.deepEqual(marcas(7), ['2/3 e 3/5: 5']);
  assert.deepEqual(marcas(10), ['2/3: 7']);
  assert.deepEqual(marcas(3), []);
  // Every text inside the frame: the frame grows with the title's lines and the sentence's.
  const [, topo, , altura] = comColigacao.match(/viewBox="([^"]*)"/)[1].split(' ').map(Number);
  const ys = [...comColigacao.matchAll(/<text [^>]*y="(-?[\d.]+)"/g)].map((m) => Number(m[1]));
  assert.ok(Math.min(...ys) > topo + 10 && Math.max(...ys) < topo + altura, `${topo} ${altura}: ${ys}`);
  const semColigacao = h.xml(h.arvore({titulo: 'x', lugares: 230, grupos: g, coligacao: []}, true));
  assert.ok(!semColigacao.includes('coligacao') && !semColigacao.includes('qualificada'));
  // Past maxPontos, sectors.
  const texto = h.xml(h.arvore({titulo: 'x', lugares: 4294967295, grupos: [{nome: 'A', cor: '#111111', lugares: 4294967295}]}));
  assert.equal((texto.match(/<path /g) || []).length, 1);
  assert.equal((texto.match(/<circle /g) || []).length, 0);
});

// 1000 dots laid out and written out as a file, the better of five runs: measured and told,
// never failed on (a busy machine is slower).
caso('speed', () => {
  let melhor = Infinity;
  for (let k = 0; k < 5; k++) {
    const inicio = process.hrtime.bigint();
    h.xml(h.arvore({titulo: 'x', lugares: 1000, grupos: listasDe(1000)}, true));
    melhor = Math.min(melhor, Number(process.hrtime.bigint() - inicio) / 1e6);
  }
  console.error(`1000 dots laid out and written: ${melhor.toFixed(2)} ms`);
});

fim('hemiciclo: all passed');
