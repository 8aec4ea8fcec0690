// Numbers as a Portuguese reader writes them, for the result view: digits in groups of three
// parted by a no-break space (13 457 932), a decimal comma (0,345), and "%" after a space.
// The CSV and the console keep the program's own way (web/consola/quadro.js says why).
'use strict';

const espaco = '\u00A0'; // no-break: a number never breaks across lines

// Digits in groups of three from the right: "13457932" -> "13 457 932".
function agrupa(digitos) {
  let s = '';
  for (let i = 0; i < digitos.length; i++) {
    if (i > 0 && (digitos.length - i) % 3 === 0)
      s += espaco;
    s += digitos[i];
  }
  return s;
}

// A number as JavaScript writes it at its shortest (the digits that give back the same
// double, as the program read it), with its whole part grouped and a decimal comma:
// 1234.5 -> "1 234,5", -0.345 -> "-0,345"; numbers written with an exponent keep it
// (1e+300 -> "1e+300", 1.5e-7 -> "1,5e-7").
function numero(valor) {
  const s = String(valor);
  const m = /^(-?)(\d+)(?:\.(\d+))?(e[+-]\d+)?$/.exec(s);
  if (!m)
    return s;
  return m[1] + (m[4] ? m[2] : agrupa(m[2])) + (m[3] ? ',' + m[3] : '') + (m[4] || '');
}

// A share of a whole as a percentage with two decimals, "30,01 %"; an empty text where a
// share means nothing (no whole above zero, a part below zero).
function percentagem(parte, todo) {
  if (!(todo > 0) || !(parte >= 0) || !isFinite(parte / todo))
    return '';
  const [inteira, decimais] = (100 * parte / todo).toFixed(2).split('.');
  return agrupa(inteira) + ',' + decimais + espaco + '%';
}

module.exports = {numero, percentagem, agrupa, espaco};
