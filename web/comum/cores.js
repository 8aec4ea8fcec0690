// The parties' colours in the parliament picture, the same in both views: a party's colour
// follows its name (or, for a list without one, its label), not its place, so that a
// threshold, a group or another calculation that reorders the parties leaves each with
// its colour, and the same name has the same colour in the console's view and in the
// election's. The operator may pick another colour for a party; the picture keeps it.
//
// The palette tells its colours apart for the common colour-vision deficiencies
// (protanopia, deuteranopia, tritanopia) as well as for normal vision, and each colour
// stands at 3:1 or more against the page's light and dark backgrounds: tests/web/cores.cjs
// checks both. Nothing here touches the page.
'use strict';

const paleta = ['#0072b2', '#d55e00', '#009e73', '#905070', '#b880a0', '#8088f0', '#507048', '#b83810',
  '#b81890', '#709048'];

// A colour as an <input type=color> gives it and as the link keeps it: #rrggbb, lower case.
const eCor = (c) => typeof c === 'string' && /^#[0-9a-f]{6}$/.test(c);

// The palette's place that a name prefers: the name's FNV-1a hash (32 bits, over its UTF-16
// units), modulo the palette's length.
function preferida(nome) {
  let h = 0x811c9dc5;
  for (let i = 0; i < nome.length; i++) {
    h ^= nome.charCodeAt(i);
    h = Math.imul(h, 0x01000193) >>> 0;
  }
  return h % paleta.length;
}

// The colours of a picture's parties ({chave, lugares}): a Map from each party's key to its
// colour. `escolhidas`: the colours the operator picked, by key; `nome(p)`: the name that
// chooses a party's colour (its key unless told). A party picked keeps its pick; every other
// takes the palette's colour its name prefers, or, where a party already has that one, the
// next one free, so that two parties of one picture never share a colour while the palette
// lasts (past it, each takes the colour it prefers). The parties take their colours in
// order of seats, the most first (ties by name): a party's colour hangs on its name and on
// the larger parties beside it, never on the smaller ones that a threshold takes away.
function escala(partidos, escolhidas = {}, nome = (p) => p.chave) {
  const cores = new Map();
  const usadas = new Set();
  const proprias = escolhidas && typeof escolhidas === 'object' ? escolhidas : {};
  for (const p of partidos) {
    const c = Object.prototype.hasOwnProperty.call(proprias, p.chave) ? proprias[p.chave] : null;
    if (eCor(c)) {
      cores.set(p.chave, c);
      usadas.add(c);
    }
  }
  const resto = partidos.filter((p) => !cores.has(p.chave)).map((p) => [p, String(nome(p))])
    .sort((a, b) => b[0].lugares - a[0].lugares || (a[1] < b[1] ? -1 : a[1] > b[1] ? 1 : 0));
  for (const [p, n] of resto) {
    const k = preferida(n);
    let cor = paleta[k];
    // Past the palette the search comes round to the colour preferred.
    for (let passo = 1; passo <= paleta.length && usadas.has(cor); passo++)
      cor = paleta[(k + passo) % paleta.length];
    cores.set(p.chave, cor);
    usadas.add(cor);
  }
  return cores;
}

module.exports = {paleta, eCor, preferida, escala};
