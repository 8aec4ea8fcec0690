// The words both views' sentences share, under Node: node textos.cjs. A count with its
// noun, names joined, and the sentence on the last seat in the shapes neither view's own
// tests reach (tests/web/quadro.cjs and eleicao.cjs check it as each view writes it).
'use strict';
const assert = require('assert/strict');
const path = require('path');

const web = path.join(__dirname, '..', '..', 'web');
const {conforme, plural, juntaNomes, isola, fraseDoUltimoMandato} = require(path.join(web, 'comum/textos.js'));

const {caso, fim} = require('./casos.cjs').casos();
const pt = (s) => s.replace(/_/g, '\u00A0');

// The singular for exactly one; a fraction, none or a negative count take the plural.
caso('a count with its noun', () => {
  const linhas = [[1, '1 voto'], [0, '0 votos'], [2, '2 votos'], [1.5, '1,5 votos'], [0.5, '0,5 votos'],
    [-1, '-1 votos'], [1234, '1_234 votos']];
  for (const [n, escrito] of linhas)
    assert.equal(plural(n, 'voto', 'votos'), pt(escrito), String(n));
  assert.equal(plural(1, 'mandato fica', 'mandatos ficam'), '1 mandato fica');
  assert.equal(conforme(1, 'O círculo concorda', 'Os 3 círculos concordam'), 'O círculo concorda');
  assert.equal(conforme(3, 'O círculo concorda', 'Os 3 círculos concordam'), 'Os 3 círculos concordam');
});

caso('names joined', () => {
  const linhas = [[[], ''], [['A'], 'A'], [['A', 'B'], 'A e B'], [['A', 'B', 'C'], 'A, B e C'],
    [['PS', 'CH', 'IL', 'L'], 'PS, CH, IL e L'], [[isola('\u05D0'), 'B'], '\u2068\u05D0\u2069 e B']];
  for (const [nomes, escrito] of linhas)
    assert.equal(juntaNomes(nomes), escrito, JSON.stringify(nomes));
});

// Without quotients or the seat's number (as the election has them), a vote either way in
// the singular, none to lose (0 is a figure, below 0 none), the next list the same one; the
// list closest to a seat, with a tie on the way or none, the list that came next or another.
caso('the sentence on the last seat', () => {
  const ultimo = (podePerder, paraQuem) => ({nome: 'PS', podePerder, paraQuem});
  const perto = (nome, paraGanhar, paraEmpatar = null, eASeguinte = false) =>
    ({nome, paraGanhar, paraEmpatar, quemPerde: 'PS', eASeguinte});
  const linhas = [
    [{emDisputa: 0, ultimo: ultimo(1, 'CH'), seguinte: {nome: 'CH'}, maisPerto: perto('CH', 1, null, true)},
      'O último mandato foi para PS; mantinha-o com até 1 voto a menos, e com 2 a menos passava para CH. A seguir ' +
      'vinha CH. Era a lista mais perto de um mandato: com 1 voto a mais ganhava um, e PS perdia-o.'],
    [{emDisputa: 0, ultimo: ultimo(0), seguinte: null}, 'O último mandato foi para PS; mantinha-o com até 0 votos a menos.'],
    [{emDisputa: 0, ultimo: ultimo(-1), seguinte: {nome: 'PS', deNovo: true}},
      'O último mandato foi para PS. A seguir vinha de novo PS.'],
    [{emDisputa: 0, ultimo: ultimo(2675, 'PS'), seguinte: {nome: 'PS'}, maisPerto: perto('PCP-PEV', 685, 684)},
      pt('O último mandato foi para PS; mantinha-o com até 2_675 votos a menos, e com 2_676 a menos passava para PS. ' +
      'A seguir vinha PS. A lista mais perto de um mandato era PCP-PEV: com 684 votos a mais empatava o último ' +
      'mandato; com 685 ganhava-o, e PS perdia-o.')],
    [{emDisputa: 0, ultimo: null, seguinte: {nome: 'CH'}, maisPerto: perto('CH', 1, 0, true)},
      'A seguir vinha CH. Era a lista mais perto de um mandato: empatava já o último mandato, que o desempate deu a ' +
      'quem tinha menos votos; com 1 voto a mais ganhava-o, e PS perdia-o.'],
    [{emDisputa: 0, ultimo: null, seguinte: null}, ''],
    // A tie one vote away, in the singular; a tie already there, and then 2 votes to win.
    [{emDisputa: 0, ultimo: null, seguinte: null, maisPerto: perto('IL', 2, 1)},
      'A lista mais perto de um mandato era IL: com 1 voto a mais empatava o último mandato; com 2 ganhava-o, e PS ' +
      'perdia-o.'],
    [{emDisputa: 0, ultimo: null, seguinte: null, maisPerto: perto('IL', 2, 0)},
      'A lista mais perto de um mandato era IL: empatava já o último mandato, que o desempate deu a quem tinha menos ' +
      'votos; com 2 votos a mais ganhava-o, e PS perdia-o.'],
    // A closest list whose tie figure is left out (undefined, as null): no tie to name.
    [{emDisputa: 0, ultimo: null, seguinte: null, maisPerto: {nome: 'IL', paraGanhar: 2, quemPerde: 'PS'}},
      'A lista mais perto de um mandato era IL: com 2 votos a mais ganhava um, e PS perdia-o.'],
    // Seats in dispute: the tied lists alone, whatever came next.
    [{emDisputa: 1, empatadas: ['A', 'B'], ultimo: ultimo(3), seguinte: {nome: 'A'}, maisPerto: perto('A', 1)},
      'O último mandato fica por atribuir: A e B empatam.'],
    [{emDisputa: 2, empatadas: ['A', 'B', 'C'], quocienteDoEmpate: '7,50'},
      'Os últimos 2 mandatos ficam por atribuir: A, B e C empatam com o quociente 7,50.'],
  ];
  for (const [u, frase] of linhas)
    assert.equal(fraseDoUltimoMandato(u), frase, JSON.stringify(u));
});

fim('the sentences\' shared words: as expected');
