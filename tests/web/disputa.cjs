// The closest seat of a calculation (web/comum/disputa.js) against a count by brute force,
// under Node: node disputa.cjs MODULE.js (the page's program, build-web/mandatos.js, whose
// calcula gives the program's own allocation and figures).
//
// For random small calculations, many with ties: every list given 0, 1, 2, ... votes more
// until the program gives it one more seat; the list that needs the fewest is the one named,
// with that number, and the list that then has a seat fewer is the one said to lose it; one
// vote fewer ties the last seat exactly when the quotients say so. The holder of the last
// seat, losing one vote more than the most it could lose, gives it to the list named.
// And Braga 2019, the case that the knife-edge table used to name wrong.
'use strict';
const assert = require('assert/strict');
const path = require('path');

const web = path.join(__dirname, '..', '..', 'web');
const {disputa, compara} = require(path.join(web, 'comum', 'disputa.js'));

const [modulo] = process.argv.slice(2).map((f) => path.resolve(f));
const {caso, fim} = require('./casos.cjs').casos();

function criaAcaso(semente) {
  return (n) => { semente = (semente * 1103515245 + 12345) % 2147483648; return Math.floor(semente / 65536) % n; };
}

require(modulo)({noInitialRun: true, print: () => {}, printErr: () => {}}).then((instancia) => {
  const seats = (mandatos, votos) => instancia.calcula(mandatos, votos).listas.map((l) => l.mandatos);
  const deCalculo = (r) => disputa(r.listas, r.lista_do_ultimo_mandato, r.mandatos_em_disputa);

  // One calculation checked against brute force: the list named closest, the votes it needs
  // and the list that loses; the tie one vote fewer; the holder of the last seat, losing one
  // vote more than the most it could lose, giving it to the list named. Gives the figures.
  const vistos = {comEmpate: 0, emDisputa: 0};
  function confere(mandatos, votos) {
    const r = instancia.calcula(mandatos, votos);
    const d = deCalculo(r);
    const antes = r.listas.map((l) => l.mandatos);
    // Brute force: the fewest votes more that give each list one more seat.
    const precisa = votos.map((v, i) => {
      if (antes[i] >= mandatos)
        return 0;
      for (let t = 1; t < 100000; t++) {
        const depois = seats(mandatos, votos.map((w, j) => (j === i ? w + t : w)));
        if (depois[i] > antes[i])
          return t;
      }
      throw new Error('no seat');
    });
    const menor = Math.min(...precisa.filter((t) => t > 0));
    if (!isFinite(menor)) {
      assert.equal(d.maisPerto, null, JSON.stringify(votos));
      return d;
    }
    const i = precisa.findIndex((t) => t === menor);
    assert.equal(d.maisPerto.lista, i, JSON.stringify({mandatos, votos}));
    assert.equal(d.maisPerto.paraGanhar, menor);
    // The list that loses a seat when list i takes one.
    const depois = seats(mandatos, votos.map((w, j) => (j === i ? w + menor : w)));
    const perdem = depois.map((m, j) => (j !== i && m < antes[j] ? j : -1)).filter((j) => j >= 0);
    // With seats in dispute the list takes one of those, which no list loses.
    if (r.mandatos_em_disputa > 0)
      assert.equal(d.maisPerto.quemPerde, -1);
    else if (perdem.length === 1)
      assert.deepEqual([d.maisPerto.quemPerde, d.maisPerto.emDisputa], [perdem[0], []], JSON.stringify({mandatos, votos}));
    else
      assert.deepEqual([d.maisPerto.quemPerde, d.maisPerto.emDisputa], [-1, perdem], JSON.stringify({mandatos, votos}));
    // One vote fewer: a tie exactly when list i's next quotient equals the quotient of the
    // seat it would take.
    const l = d.maisPerto.quemPerde;
    const empata = l >= 0 && compara(votos[i] + menor - 1, antes[i] + 1, votos[l], antes[l]) === 0;
    assert.equal(d.maisPerto.paraEmpatar, empata ? menor - 1 : null);
    if (empata)
      vistos.comEmpate++;
    // The holder of the last seat: losing one vote more than it could, it loses a seat to
    // the list named.
    if (d.ultimo && d.ultimo.podePerder !== null) {
      const h = d.ultimo.lista;
      const menos = seats(mandatos, votos.map((w, j) => (j === h ? w - d.ultimo.podePerder - 1 : w)));
      const mantem = seats(mandatos, votos.map((w, j) => (j === h ? w - d.ultimo.podePerder : w)));
      assert.equal(mantem[h], antes[h]);
      assert.ok(menos[h] < antes[h]);
      const ganham = menos.map((m, j) => (j !== h && m > antes[j] ? j : -1)).filter((j) => j >= 0);
      // The seat goes to the list named, or stays in dispute between the two.
      const disputado = instancia.calcula(mandatos, votos.map((w, j) => (j === h ? w - d.ultimo.podePerder - 1 : w)));
      assert.equal(d.ultimo.emDisputa.length > 0, disputado.mandatos_em_disputa > 0, JSON.stringify({mandatos, votos}));
      if (d.ultimo.emDisputa.length > 0) {
        assert.deepEqual(d.ultimo.emDisputa, disputado.listas.map((l, j) => (l.empatada ? j : -1)).filter((j) => j >= 0),
          JSON.stringify({mandatos, votos}));
        assert.equal(d.ultimo.paraQuem, -1);
        vistos.emDisputa++;
      } else {
        assert.deepEqual(ganham, [d.ultimo.paraQuem], JSON.stringify({mandatos, votos}));
      }
    }
    assert.equal(d.votos, Math.min(menor, d.ultimo && d.ultimo.podePerder !== null ? d.ultimo.podePerder + 1 : Infinity));
    return d;
  }

  caso('the closest list against brute force, ties included', () => {
    const acaso = criaAcaso(41);
    for (let n = 0; n < 400; n++) {
      const mandatos = 1 + acaso(8);
      // Votes from a few round values, so that quotients often tie.
      confere(mandatos, Array.from({length: 2 + acaso(4)}, () => [10, 20, 30, 40, 60, 90, 120][acaso(7)] +
        (acaso(3) === 0 ? acaso(7) : 0)));
    }
    // The random cases reach what the fixture is for.
    assert.ok(vistos.comEmpate > 10 && vistos.emDisputa > 3, `${vistos.comEmpate} ties, ${vistos.emDisputa} seats left in dispute`);
  });

  // The holder's figure at its edges, checked against brute force as above: 0 votes to lose
  // is a figure (the seat goes with 1 vote fewer); one vote past the figure the holder's
  // quotient equals the next list's, but on more votes, so the seat goes to it and stays in
  // no dispute; on equal votes it stays in dispute between the two, unless their quotients
  // differ (9 seats for 1, 3 and 5 votes: with 2 votes fewer the holder has the next list's
  // 3 votes, but its fifth seat's 3 / 5 is below that list's next, 3 / 4).
  caso('the holder of the last seat at its edges', () => {
    const casos = [[[2, [10, 40, 20, 15]], 2, 0, 1, []], [[3, [15, 40, 20]], 1, 9, 0, []], [[1, [10, 9]], 0, 0, -1, [0, 1]],
      [[9, [1, 3, 5]], 2, 1, 1, []]];
    for (const [[mandatos, votos], lista, podePerder, paraQuem, emDisputa] of casos)
      assert.deepEqual(confere(mandatos, votos).ultimo, {lista, podePerder, paraQuem, emDisputa}, JSON.stringify(votos));
  });

  // Braga, 2019 (19 seats; the final results as published, the six lists above 2 %: the
  // others, each far below the last seat's quotient, change no figure here). The lowest
  // winning quotient is CDS-PP's 19 127 / 1; PCP-PEV's 18 443 / 1 ties it with 684 votes
  // more (equal votes: the seat would stay in dispute) and wins it with 685; PS, whose
  // quotient came next, needs 9 x 19 127 - 169 468 = 2 675 to tie, 2 676 to win.
  caso('Braga 2019: PCP-PEV, 684 votes to tie and 685 to win', () => {
    const listas = [['PS', 169468], ['PPD/PSD', 158652], ['B.E.', 41331], ['CDS-PP', 19127], ['PCP-PEV', 18443],
      ['PAN', 11934]];
    const r = instancia.calcula(19, listas.map(([, v]) => v));
    assert.deepEqual(r.listas.map((l) => l.mandatos), [8, 8, 2, 1, 0, 0]);
    const d = deCalculo(r);
    const nome = (i) => listas[i][0];
    assert.deepEqual([nome(d.maisPerto.lista), d.maisPerto.paraEmpatar, d.maisPerto.paraGanhar, nome(d.maisPerto.quemPerde)],
      ['PCP-PEV', 684, 685, 'CDS-PP']);
    assert.equal(nome(r.lista_seguinte), 'PS');
    assert.equal(r.listas[0].votos_para_mais_um_mandato, 2676);
    // The nation's closest figure there is the holder's: CDS-PP keeps the seat with up to 297
    // votes fewer (18 830 / 1 still beats PS's 169 468 / 9 = 18 829.8), and with 298 fewer
    // PS takes it.
    assert.deepEqual([d.ultimo.podePerder, nome(d.ultimo.paraQuem), d.votos], [297, 'PS', 298]);
  });

  caso('no figure: fractional votes, every seat held, nothing to elect', () => {
    assert.equal(deCalculo(instancia.calcula(3, [2.5, 1])).maisPerto, null);
    assert.equal(deCalculo(instancia.calcula(3, [2.5, 1])).ultimo.podePerder, null);
    assert.equal(deCalculo(instancia.calcula(2, [100])).maisPerto, null);
    const nada = deCalculo(instancia.calcula(0, [100, 50]));
    assert.deepEqual([nada.ultimo, nada.votos], [null, Infinity]);
  });

  fim('closest seat');
});
