// The seat that hangs on the fewest votes in one calculation: the last seat's holder, the
// most votes it could lose and keep it and the list that would take it then; and, of every
// list, the one that needs the fewest votes more to win a seat, that number, the list that
// would lose the seat to it, and where one vote fewer would only tie the last seat, that
// number too. From the program's own figures (web/resultado.js: each list's
// votos_para_mais_um_mandato and votos_que_pode_perder, the tie rule included), with the
// quotients compared exactly. Pure, so that Node tests it against a count by brute force.
'use strict';

// Quotient a / b against c / d, for whole votes and divisors: -1, 0 or 1.
function compara(a, b, c, d) {
  const x = BigInt(a) * BigInt(d);
  const y = BigInt(c) * BigInt(b);
  return x < y ? -1 : x > y ? 1 : 0;
}

// Whether list i's quotient over di is won before list j's over dj, as the program orders
// seats: the higher quotient first; at equal quotients the list with fewer votes, and at
// equal votes the list entered first.
function ganhoAntes(listas, i, di, j, dj) {
  const c = compara(listas[i].votos, di, listas[j].votos, dj);
  if (c !== 0)
    return c > 0;
  if (listas[i].votos !== listas[j].votos)
    return listas[i].votos < listas[j].votos;
  return i < j;
}

// Of the lists other than `exceto` that hold a seat, the one whose last seat was won last:
// the seat another list would take first. -1 when none.
function ultimoSemContar(listas, exceto) {
  let u = -1;
  listas.forEach((l, j) => {
    if (j !== exceto && l.mandatos > 0 && (u < 0 || ganhoAntes(listas, u, listas[u].mandatos, j, l.mandatos)))
      u = j;
  });
  return u;
}

// Of the lists other than `exceto` that are counted and have votes, the one whose next
// quotient comes first: the list that takes a seat another loses. -1 when none.
function seguinteSemContar(listas, exceto) {
  let s = -1;
  listas.forEach((l, j) => {
    if (j !== exceto && !l.fora && l.votos > 0 &&
        (s < 0 || ganhoAntes(listas, j, l.mandatos + 1, s, listas[s].mandatos + 1)))
      s = j;
  });
  return s;
}

// One calculation's closest seat. `listas`: [{votos, mandatos, votos_para_mais_um_mandato (0
// for none), votos_que_pode_perder (-1 for none), fora (true for a list the calculation left
// out, as a threshold does)}]; `ultimo`: the place of the list that won the last seat (-1 for
// none); `emDisputa`: the seats that stay tied (the closest list would take one of those,
// which no list loses). Gives {ultimo: {lista, podePerder, paraQuem (-1: none), emDisputa (the
// lists the seat would then stay in dispute between, instead of going to one; else empty)}
// or null, maisPerto:
// {lista, paraGanhar, paraEmpatar (or null), quemPerde (-1: none), emDisputa (the lists that
// would then tie for the seat left, each losing one; else empty)} or null, votos: the fewest
// votes that move a seat there (Infinity when no figure)}, each list by its place.
function disputa(listas, ultimo, emDisputa = 0) {
  let u = null;
  if (ultimo >= 0) {
    const h = listas[ultimo];
    const m = h.votos_que_pode_perder;
    const g = m >= 0 ? seguinteSemContar(listas, ultimo) : -1;
    // The seat may stay in dispute instead: between the next list and those of its votes and
    // seats (whose next quotient is the same), and the holder itself where, with one vote
    // fewer than it could lose, its quotient comes level with theirs on equal votes.
    let empatadas = [];
    if (g >= 0) {
      const x = listas[g];
      empatadas = listas.map((l, j) => j).filter((j) => j !== ultimo && !listas[j].fora &&
        listas[j].votos === x.votos && listas[j].mandatos === x.mandatos);
      if (h.votos - m - 1 === x.votos && compara(h.votos - m - 1, h.mandatos, x.votos, x.mandatos + 1) === 0)
        empatadas = empatadas.concat([ultimo]).sort((i, j) => i - j);
    }
    const emDisputaDepois = empatadas.length > 1 ? empatadas : [];
    u = {lista: ultimo, podePerder: m >= 0 ? m : null, paraQuem: emDisputaDepois.length > 0 ? -1 : g,
      emDisputa: emDisputaDepois};
  }
  let perto = -1;
  listas.forEach((l, i) => {
    if (!l.fora && l.votos_para_mais_um_mandato > 0 &&
        (perto < 0 || l.votos_para_mais_um_mandato < listas[perto].votos_para_mais_um_mandato))
      perto = i;
  });
  let p = null;
  if (perto >= 0) {
    const l = listas[perto];
    const t = l.votos_para_mais_um_mandato;
    let perde = emDisputa > 0 ? -1 : ultimoSemContar(listas, perto);
    // A list of the same votes and seats as the one that loses ties it for what is left: both
    // lose a seat, and one stays in dispute between them.
    const empatadas = perde < 0 ? [] : listas.map((x, j) => j).filter((j) => j !== perto &&
      listas[j].mandatos === listas[perde].mandatos && listas[j].votos === listas[perde].votos);
    if (empatadas.length > 1)
      perde = -1;
    // One vote fewer ties the seat exactly when it brings the list's next quotient level
    // with the quotient of the seat it would take (and the tie rule then keeps the seat
    // where it is, or leaves it to no one).
    const empata = perde >= 0 && compara(l.votos + t - 1, l.mandatos + 1, listas[perde].votos, listas[perde].mandatos) === 0;
    p = {lista: perto, paraGanhar: t, paraEmpatar: empata ? t - 1 : null, quemPerde: perde,
      emDisputa: empatadas.length > 1 ? empatadas : []};
  }
  const votos = Math.min(u && u.podePerder !== null ? u.podePerder + 1 : Infinity, p ? p.paraGanhar : Infinity);
  return {ultimo: u, maisPerto: p, votos};
}

module.exports = {disputa, compara, ganhoAntes};
