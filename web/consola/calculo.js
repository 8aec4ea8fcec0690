// A calculation as the page keeps it to correct, send again or share: the seats as typed,
// each list's votes and name. Checked by the program's own reads (web/comum/nucleo.js), so that
// the page takes exactly what the console takes whole and nothing it would refuse is ever
// sent; and turned into the lines the program reads.
'use strict';

// The checks of a calculation by the rules of `nucleo` (web/comum/nucleo.js).
function criaCalculo(nucleo) {
  // Why a value that the console reads at `pedido` is not taken whole, or ''.
  const porque = (lido) => {
    if (lido.inteiro)
      return '';
    if (lido.recusa !== '')
      return lido.recusa;
    if (lido.aviso !== '')
      return lido.aviso;
    return 'O programa lê aqui mais de um valor: escreva um só.';
  };

  // What is wrong with the seats as typed, or '' when the program takes them whole.
  const erroMandatos = (texto) => porque(nucleo.le('mandatos', texto));

  // What is wrong with the votes of list `lista` (from 1) as typed, or '' when the program
  // takes them whole as that list's votes: a zero would end the lists there.
  function erroVotos(texto, lista = 1) {
    const lido = nucleo.le('votos', texto, lista);
    if (lido.inteiro && lido.valor === 0)
      return 'Uma lista não pode ter 0 votos: o 0 termina as listas.';
    return porque(lido);
  }

  // The errors of a calculation {mandatos, votos}: {mandatos, votos: [per list]}, each ''
  // when right.
  const erros = (c) => ({mandatos: erroMandatos(c.mandatos), votos: c.votos.map((v, k) => erroVotos(v, k + 1))});

  const semErros = (e) => e.mandatos === '' && e.votos.every((v) => v === '');

  // The lines the program reads for a calculation without errors, from the seat prompt on:
  // the seats and each list's votes as typed, which the program takes whole, and the 0 that
  // ends the lists.
  const linhas = (c) => [String(c.mandatos).trim()].concat(c.votos.map((v) => String(v).trim()), ['0']);

  return {erroMandatos, erroVotos, erros, semErros, linhas, rotuloDe: nucleo.rotuloDe};
}

// The calculation of a result as the program handed it: the seats, the votes as it read
// them, and the names the lists have in the view.
function calculoDe(r) {
  return {
    mandatos: String(r.mandatos_a_eleger),
    votos: r.listas.map((l) => String(l.votos)),
    nomes: r.listas.map((l) => l.nome || ''),
  };
}

module.exports = {criaCalculo, calculoDe};
