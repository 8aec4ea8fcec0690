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
//     podePerder (the votes it could lose and keep the seat; below 0: no figure)} or null;
//   seguinte: {nome, deNovo (the same list as the last seat's), quociente, paraMaisUm (the
//     votes it would need; 0: no figure)} or null}.
// "O último mandato, o 5.º, foi para a lista A, com o quociente 100 / 3 = 33,33; mantinha-o
// com até 9 votos a menos. A seguir vinha a lista C, com 30 / 1 = 30; com 4 votos a mais teria
// ganho mais um mandato." With seats in dispute, the lists tied for them and nothing more.
function fraseDoUltimoMandato(u) {
  if (u.emDisputa > 0)
    return conforme(u.emDisputa, 'O último mandato fica', 'Os últimos ' + numero(u.emDisputa) + ' mandatos ficam') +
      ' por atribuir: ' + juntaNomes(u.empatadas) + ' empatam' +
      (u.quocienteDoEmpate ? ' com o quociente ' + u.quocienteDoEmpate : '') + '.';
  const {ultimo, seguinte} = u;
  const partes = [];
  if (ultimo)
    partes.push('O último mandato' + (ultimo.ordem ? ', o ' + numero(ultimo.ordem) + '.\u00BA,' : '') + ' foi para ' +
      ultimo.nome + (ultimo.quociente ? ', com o quociente ' + ultimo.quociente : '') +
      (ultimo.podePerder >= 0 ? '; mantinha-o com até ' + plural(ultimo.podePerder, 'voto', 'votos') + ' a menos' : '') +
      '.');
  if (seguinte)
    partes.push('A seguir vinha ' + (seguinte.deNovo ? 'de novo ' : '') + seguinte.nome +
      (seguinte.quociente ? ', com ' + seguinte.quociente : '') + (seguinte.paraMaisUm > 0 ? '; com ' +
        plural(seguinte.paraMaisUm, 'voto', 'votos') + ' a mais teria ganho mais um mandato' : '') + '.');
  return partes.join(' ');
}

module.exports = {conforme, plural, juntaNomes, isola, fraseDoUltimoMandato};
