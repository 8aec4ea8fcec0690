// The words that both views' sentences share: a count with its noun in the singular or the
// plural, names joined as a reader lists them, a name isolated in a sentence, and the
// sentence on the last seat of a calculation. Pure, tested under Node (tests/web/textos.cjs).
'use strict';
const {numero} = require('./numeros.js');

// The form for a count: the singular for exactly one, the plural for any other (0, 2,
// 1,5 votes). For the sentences whose singular has no figure: "O círculo concorda", "Os 3
// círculos concordam".
const conforme = (n, um, varios) => (n === 1 ? um : varios);

// A count written as a Portuguese reader does, with its words: "1 mandato", "2 mandatos",
// "1 234 votos", "1 mandato fica", "3 mandatos ficam".
const plural = (n, um, varios) => numero(n) + ' ' + conforme(n, um, varios);

// Names as a reader lists them: "A", "A e B", "A, B e C"; none, nothing.
function juntaNomes(nomes) {
  if (nomes.length <= 1)
    return nomes.join('');
  return nomes.slice(0, -1).join(', ') + ' e ' + nomes[nomes.length - 1];
}

// A name in a sentence, isolated (FSI ... PDI), so that one written right to left does not
// carry the sentence's words and figures with it.
const isola = (nome) => '\u2068' + nome + '\u2069';

// The sentence on the last seat of one calculation. `u`: {
//   emDisputa (the seats tied, 0 for none), empatadas (the tied lists, as the sentence names
//   them), quocienteDoEmpate (their quotient as written, or none);
//   ultimo: {nome, ordem (the seat's number, or none), quociente ('100 / 3 = 33,33', or none),
//     podePerder (the votes it could lose and keep the seat; below 0: no figure), paraQuem
//     (the list that would take it then, or none), emDisputa (the lists it would then stay
//     in dispute between instead, or none)} or null;
//   seguinte: {nome, deNovo (the same list as the last seat's), quociente} or null;
//   maisPerto: {nome, paraGanhar (the fewest votes more that win a list a seat, of every
//     list's), paraEmpatar (one vote fewer, where it only ties the last seat, or none),
//     quemPerde (the list that would lose the seat), emDisputa (the lists that would tie
//     for the seat left instead, or none), eASeguinte (it is the list that came next)} or
//     null}.
// "O último mandato, o 5.º, foi para a lista A, com o quociente 100 / 3 = 33,33; mantinha-o
// com até 9 votos a menos, e com 10 a menos passava para a lista C. A seguir vinha a lista
// C, com 30 / 1 = 30. Era a lista mais perto de um mandato: com 4 votos a mais ganhava um,
// e a lista A perdia-o." Where fewer votes only tie: "com 684 votos a mais empatava o último
// mandato; com 685 ganhava-o, e CDS-PP perdia-o". With seats in dispute, the lists tied for them and nothing more.
function fraseDoUltimoMandato(u) {
  if (u.emDisputa > 0)
    return conforme(u.emDisputa, 'O último mandato fica', 'Os últimos ' + numero(u.emDisputa) + ' mandatos ficam') +
      ' por atribuir: ' + juntaNomes(u.empatadas) + ' empatam' +
      (u.quocienteDoEmpate ? ' com o quociente ' + u.quocienteDoEmpate : '') + '.';
  const {ultimo, seguinte, maisPerto} = u;
  const partes = [];
  if (ultimo)
    partes.push('O último mandato' + (ultimo.ordem ? ', o ' + numero(ultimo.ordem) + '.\u00BA,' : '') + ' foi para ' +
      ultimo.nome + (ultimo.quociente ? ', com o quociente ' + ultimo.quociente : '') +
      (ultimo.podePerder >= 0 ? '; mantinha-o com até ' + plural(ultimo.podePerder, 'voto', 'votos') + ' a menos' +
        (ultimo.emDisputa && ultimo.emDisputa.length > 0 ? ', e com ' + numero(ultimo.podePerder + 1) +
          ' a menos ficava em disputa entre ' + juntaNomes(ultimo.emDisputa) :
          ultimo.paraQuem ? ', e com ' + numero(ultimo.podePerder + 1) + ' a menos passava para ' + ultimo.paraQuem : '') :
        '') + '.');
  if (seguinte)
    partes.push('A seguir vinha ' + (seguinte.deNovo ? 'de novo ' : '') + seguinte.nome +
      (seguinte.quociente ? ', com ' + seguinte.quociente : '') + '.');
  if (maisPerto) {
    const p = maisPerto;
    const empata = p.paraEmpatar !== null && p.paraEmpatar !== undefined;
    // At 0 votes more the list ties the last seat already, and the tie rule gave the seat to
    // the list with fewer votes.
    const desde = !empata ? ' com ' + plural(p.paraGanhar, 'voto', 'votos') + ' a mais ganhava um' :
      p.paraEmpatar === 0 ? ' empatava já o último mandato, que o desempate deu a quem tinha menos votos; com ' +
        plural(p.paraGanhar, 'voto', 'votos') + ' a mais ganhava-o' :
        ' com ' + plural(p.paraEmpatar, 'voto', 'votos') + ' a mais empatava o último mandato; com ' +
          numero(p.paraGanhar) + ' ganhava-o';
    partes.push((p.eASeguinte ? 'Era a lista mais perto de um mandato:' :
      'A lista mais perto de um mandato era ' + p.nome + ':') + desde +
      (p.emDisputa && p.emDisputa.length > 0 ? ', e o mandato que sobrava ficava em disputa entre ' +
        juntaNomes(p.emDisputa) : p.quemPerde ? ', e ' + p.quemPerde + ' perdia-o' : '') + '.');
  }
  return partes.join(' ');
}

module.exports = {conforme, plural, juntaNomes, isola, fraseDoUltimoMandato};
