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

caso('order of the lists and the coalition', () => {
  const g = [{chave: 'A', lugares: 2}, {chave: 'B', lugares: 5}, {chave: 'C', lugares: 2}, {chave: 'D', lugares: 9},
    {chave: 'outras', lugares: 7}, {chave: 'disputa', lugares: 1, disputa: true}];
  const linhas = [
    [{}, 'D B A C outras disputa'],
    [{ordem: 'entrada'}, 'A B C D outras disputa'],
    [{ordem: 'manual', manual: ['C', 'X', 'A']}, 'C A D B outras disputa'],
    [{coligacao: ['C', 'B', 'disputa']}, 'B C D A outras disputa'],
    [{ordem: 'entrada', coligacao: ['outras', 'D']}, 'D outras A B C disputa'],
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
