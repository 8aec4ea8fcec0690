// The parties' colours under Node: node cores.cjs. A party's colour follows its name whatever
// its place, two parties of a picture never share one while the palette lasts, a colour
// picked is kept; the palette told apart under the common colour-vision deficiencies and
// legible against the page's backgrounds; the console's lists coloured by name or label.
'use strict';
const assert = require('assert/strict');
const path = require('path');

const web = path.join(__dirname, '..', '..', 'web');
const cores = require(path.join(web, 'comum/cores.js'));
const quadro = require(path.join(web, 'consola/quadro.js'));

const {caso, fim} = require('./casos.cjs').casos();

// Spain's Congress of November 2019, the parties in the order of their seats.
const espanha = [['PSOE', 120], ['PP', 89], ['Vox', 52], ['UP', 35], ['ERC', 13], ['Cs', 10], ['JxCat', 8],
  ['PNV', 6], ['EH Bildu', 5], ['Más País', 3], ['CUP', 2], ['CC-NC', 2], ['NA+', 2], ['BNG', 1], ['PRC', 1],
  ['TE', 1]].map(([chave, lugares]) => ({chave, nome: chave, lugares}));
const cor = (partidos, chave, escolhidas) => cores.escala(partidos, escolhidas).get(chave);

caso('a party keeps its colour wherever it stands', () => {
  const todas = cores.escala(espanha);
  // Reversed, shuffled, a party gone from the end: the same colours.
  const baralhados = [espanha.slice().reverse(), espanha.filter((_, k) => k % 2).concat(espanha.filter((_, k) => k % 2 === 0))];
  for (const outra of baralhados)
    for (const p of espanha)
      assert.equal(cor(outra, p.chave), todas.get(p.chave), p.chave);
  // A threshold that takes the smallest parties away leaves the others their colours.
  for (let n = 1; n <= espanha.length; n++)
    for (const p of espanha.slice(0, n))
      assert.equal(cor(espanha.slice(0, n), p.chave), todas.get(p.chave), `${p.chave} among the ${n} largest`);
  // The same name, the same colour in another parliament of other seats.
  const outro = [{chave: 'PP', lugares: 137}, {chave: 'PSOE', lugares: 121}, {chave: 'Vox', lugares: 33}];
  assert.equal(cor(outro, 'PSOE'), todas.get('PSOE'));
  assert.equal(cor(outro, 'PP'), todas.get('PP'));
});

caso('two parties never share a colour while the palette lasts', () => {
  const n = cores.paleta.length;
  // Names that all prefer the same colour, and the parliaments of 1 to n of Spain's parties.
  const mesmas = [];
  for (let i = 0; mesmas.length < n; i++)
    if (cores.preferida('P' + i) === 0)
      mesmas.push({chave: 'P' + i, lugares: i % 7 + 1});
  assert.equal(new Set(cores.escala(mesmas).values()).size, n);
  for (let k = 1; k <= n; k++)
    assert.equal(new Set(cores.escala(espanha.slice(0, k)).values()).size, k, `${k} parties`);
  assert.ok([...cores.escala(espanha).values()].every((c) => cores.paleta.includes(c)));
  // Parties of equal seats take their colours by name, whichever comes first.
  const iguais = mesmas.map((p) => ({...p, lugares: 1}));
  assert.deepEqual(cores.escala(iguais.slice().reverse()), new Map([...cores.escala(iguais)].reverse()));
  // A colour picked is the party's, and no other party takes it.
  const escolhidas = {PP: cores.escala(espanha).get('PSOE'), Vox: '#123456', UP: 'vermelho'};
  const e = cores.escala(espanha.slice(0, n), escolhidas);
  assert.equal(e.get('PP'), escolhidas.PP);
  assert.equal(e.get('Vox'), '#123456');
  assert.ok(cores.paleta.includes(e.get('UP')), 'a colour that is none is not taken');
  for (const mau of ['#ABCDEF', ' #123456', '#1234567', 'x#123456', '#12345g', 123456])
    assert.ok(cores.paleta.includes(cores.escala(espanha.slice(0, 3), {PP: mau}).get('PP')), String(mau));
  for (const nenhumas of [null, 'x', undefined])
    assert.deepEqual(cores.escala(espanha, nenhumas), cores.escala(espanha));
  assert.equal([...e.values()].filter((c) => c === escolhidas.PP).length, 1);
});

// The console's lists: by label, or by the name the operator gave, which is then the colour
// of the party of that name in the election's view.
caso('the console colours a list by its name or its label', () => {
  const lista = (rotulo, mandatos, nome = '') => ({rotulo, nome, votos: mandatos * 100, mandatos});
  const r = (listas) => ({mandatos_a_eleger: 20, mandatos_em_disputa: 0, listas});
  const escala = (x) => { const d = quadro.parlamento(x); return d.escala(d.partidos, {}); };
  const semNomes = escala(r([lista('A', 3), lista('B', 5), lista('C', 0)]));
  assert.deepEqual([...semNomes.keys()].sort(), ['A', 'B']);
  assert.equal(semNomes.get('B'), cores.escala([{chave: 'B', lugares: 5}, {chave: 'A', lugares: 3}]).get('B'));
  const comNomes = escala(r([lista('A', 120, 'PSOE'), lista('B', 89, 'PP')]));
  const eleicao = cores.escala([{chave: 'PSOE', lugares: 120}, {chave: 'PP', lugares: 89}]);
  assert.equal(comNomes.get('A'), eleicao.get('PSOE'));
  assert.equal(comNomes.get('B'), eleicao.get('PP'));
});

// sRGB to linear light and to CIELAB (D65), as IEC 61966-2-1 and CIE 15 define them.
const linear = (h) => [1, 3, 5].map((i) => parseInt(h.substr(i, 2), 16) / 255)
  .map((v) => (v <= 0.04045 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4));
function lab([r, g, b]) {
  const xyz = [[0.4124, 0.3576, 0.1805], [0.2126, 0.7152, 0.0722], [0.0193, 0.1192, 0.9505]]
    .map((f) => f[0] * r + f[1] * g + f[2] * b);
  const f = (t) => (t > (6 / 29) ** 3 ? Math.cbrt(t) : t / (3 * (6 / 29) ** 2) + 4 / 29);
  const [fx, fy, fz] = [f(xyz[0] / 0.95047), f(xyz[1]), f(xyz[2] / 1.08883)];
  return [116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)];
}

// CIEDE2000 (CIE 142-2001), as Sharma, Wu and Dalal (2005) set it out for implementation,
// with its mean hue and hue difference taken across 0/360 degrees.
function ciede2000([L1, a1, b1], [L2, a2, b2]) {
  const rad = Math.PI / 180;
  const Cm = (Math.hypot(a1, b1) + Math.hypot(a2, b2)) / 2;
  const G = 0.5 * (1 - Math.sqrt(Cm ** 7 / (Cm ** 7 + 25 ** 7)));
  const [A1, A2] = [(1 + G) * a1, (1 + G) * a2];
  const [C1, C2] = [Math.hypot(A1, b1), Math.hypot(A2, b2)];
  const matiz = (b, a) => (b === 0 && a === 0 ? 0 : (Math.atan2(b, a) / rad + 360) % 360);
  const [h1, h2] = [matiz(b1, A1), matiz(b2, A2)];
  let dh = 0;
  let hm = h1 + h2;
  if (C1 * C2 !== 0) {
    dh = h2 - h1 > 180 ? h2 - h1 - 360 : h2 - h1 < -180 ? h2 - h1 + 360 : h2 - h1;
    hm = Math.abs(h1 - h2) <= 180 ? hm / 2 : hm < 360 ? (hm + 360) / 2 : (hm - 360) / 2;
  }
  const dL = L2 - L1, dC = C2 - C1, dH = 2 * Math.sqrt(C1 * C2) * Math.sin(dh * rad / 2);
  const Lm = (L1 + L2) / 2, Cmp = (C1 + C2) / 2;
  const T = 1 - 0.17 * Math.cos((hm - 30) * rad) + 0.24 * Math.cos(2 * hm * rad) +
    0.32 * Math.cos((3 * hm + 6) * rad) - 0.20 * Math.cos((4 * hm - 63) * rad);
  const SL = 1 + 0.015 * (Lm - 50) ** 2 / Math.sqrt(20 + (Lm - 50) ** 2);
  const SC = 1 + 0.045 * Cmp, SH = 1 + 0.015 * Cmp * T;
  const RT = -Math.sin(60 * Math.exp(-(((hm - 275) / 25) ** 2)) * rad) * 2 * Math.sqrt(Cmp ** 7 / (Cmp ** 7 + 25 ** 7));
  return Math.sqrt((dL / SL) ** 2 + (dC / SC) ** 2 + (dH / SH) ** 2 + RT * (dC / SC) * (dH / SH));
}

// The simulation of dichromacy of Machado, Oliveira and Fernandes, "A Physiologically-based
// Model for Simulation of Color Vision Deficiency", IEEE TVCG 15(6), 2009: their matrices of
// severity 1.0 (protanopia, deuteranopia, tritanopia), as published with the paper (the
// authors' page of supplementary data, reproduced in the colour-science and colorspacious
// packages), applied to linear sRGB and clipped to its gamut, as R's colorspace package's
// simulate_cvd does by default.
const dicromacias = {
  protanopia: [[0.152286, 1.052583, -0.204868], [0.114503, 0.786281, 0.099216], [-0.003882, -0.048116, 1.051998]],
  deuteranopia: [[0.367322, 0.860646, -0.227968], [0.280085, 0.672501, 0.047413], [-0.011820, 0.042940, 0.968881]],
  tritanopia: [[1.255528, -0.076749, -0.178779], [-0.078411, 0.930809, 0.147602], [0.004733, 0.691367, 0.303900]],
};
const simula = (m, c) => m.map((f) => Math.min(1, Math.max(0, f[0] * c[0] + f[1] * c[1] + f[2] * c[2])));

// The difference measured is CIEDE2000, not CIE76: CIE76's plain distance in CIELAB counts
// differences of chroma among saturated colours several times over what the eye sees,
// which would pass palettes that look alike; CIEDE2000 corrects for that, so that a floor
// on it means about the same in every part of the palette. The floor, 9, is some five times
// a difference that observers just notice (about 1 to 2), so that two small dots apart in
// the picture, not two patches side by side, still tell apart.
const minimo = 9;

caso('the palette told apart with and without colour-vision deficiencies', () => {
  // CIEDE2000 itself against pairs of Sharma, Wu and Dalal's test data (their table 1).
  for (const [x, y, d] of [[[50, 2.6772, -79.7751], [50, 0, -82.7485], 2.0425], [[50, 3.1571, -77.2803], [50, 0, -82.7485], 2.8615],
    [[50, 2.8361, -74.02], [50, 0, -82.7485], 3.4412], [[50, -1.3802, -84.2814], [50, 0, -82.7485], 1.0]])
    assert.ok(Math.abs(ciede2000(x, y) - d) < 5e-5, `${x} ${y}: ${ciede2000(x, y)}`);
  const visoes = {normal: (c) => c, ...Object.fromEntries(Object.entries(dicromacias).map(([n, m]) => [n, (c) => simula(m, c)]))};
  const p = cores.paleta;
  for (const [visao, ve] of Object.entries(visoes)) {
    let pior = Infinity;
    for (let i = 0; i < p.length; i++)
      for (let j = i + 1; j < p.length; j++) {
        const d = ciede2000(lab(ve(linear(p[i]))), lab(ve(linear(p[j]))));
        assert.ok(d >= minimo, `${visao}: ${p[i]} and ${p[j]} ${d.toFixed(2)} apart`);
        pior = Math.min(pior, d);
      }
    process.stderr.write(`${visao}: the closest two colours ${pior.toFixed(1)} apart (CIEDE2000)\n`);
  }
  // The check sees a palette that it should refuse: two blues that deuteranopes confuse.
  const [azul, roxo] = ['#1f6fb2', '#7b4fb3'].map(linear);
  assert.ok(ciede2000(lab(azul), lab(roxo)) >= minimo);
  assert.ok(ciede2000(lab(simula(dicromacias.deuteranopia, azul)), lab(simula(dicromacias.deuteranopia, roxo))) < minimo);
});

// Every colour at 3:1 or more against the light and the dark background (WCAG 2's contrast
// of non-text marks, its relative luminance).
caso('colour contrast', () => {
  const luz = (h) => linear(h).reduce((s, v, i) => s + v * [0.2126, 0.7152, 0.0722][i], 0);
  const contraste = (a, b) => (Math.max(luz(a), luz(b)) + 0.05) / (Math.min(luz(a), luz(b)) + 0.05);
  for (const c of cores.paleta)
    for (const fundo of ['#ffffff', '#101418'])
      assert.ok(contraste(c, fundo) >= 3, `${c} on ${fundo}: ${contraste(c, fundo).toFixed(2)}:1`);
});

fim('colours: as expected');
