// Numbers whose digits are grouped by spaces, as a spreadsheet or a document writes
// thousands ("412 345", "1 234 567", with a plain, no-break or thin no-break space): the
// program reads each group as a value of its own, or refuses the no-break space, so the
// page asks before it sends such a text. A table's cell of votes may be grouped by dots
// too ("98.765"); both views (a paste into the console, an election's table) ask the one
// question below, from the first such value.
'use strict';

const separador = '[ \\u00A0\\u202F]';
const numeroAgrupado = new RegExp('[+-]?\\d{1,3}(?:' + separador + '\\d{3})+(?:[.,]\\d+)?', 'g');
const linhaAgrupada = new RegExp('^' + numeroAgrupado.source + '$');
const semQuebra = /\d[\u00A0\u202F]\d/;
// Votes written with their digits grouped in thousands: one to three digits, then groups of
// exactly three, each after the same separator (a space, a no-break or thin no-break space,
// or a dot).
const votosAgrupados = /^\+?\d{1,3}(?:([ \u00A0\u202F.])\d{3})(?:\1\d{3})*$/;

// The grouped numbers of a text, in order: every line that is one such number, and every
// such number parted by a no-break space wherever it stands (a plain space between numbers
// on one line is how values are typed, and asks nothing).
function agrupamentos(texto) {
  const achados = [];
  if (!/\d[ \u00A0\u202F]\d{3}/.test(texto))
    return achados;
  for (const linha of texto.split(/\r\n|\r|\n/)) {
    const limpa = linha.trim();
    if (linhaAgrupada.test(limpa))
      achados.push(limpa);
    else
      for (const m of limpa.matchAll(numeroAgrupado))
        if (semQuebra.test(m[0]))
          achados.push(m[0]);
  }
  return achados;
}

// The text with its grouped numbers read one way: `juntar`, each as one number (the
// spaces taken out); otherwise each group as a value of its own (parted by plain spaces).
function resolveAgrupamentos(texto, juntar) {
  return texto.split(/(\r\n|\r|\n)/).map((linha) => {
    const limpa = linha.trim();
    const troca = (m) => m.replace(new RegExp(separador, 'g'), juntar ? '' : ' ');
    if (linhaAgrupada.test(limpa))
      return linha.replace(limpa, troca(limpa));
    return linha.replace(numeroAgrupado, (m) => (semQuebra.test(m) ? troca(m) : m));
  }).join('');
}

// The question for grouped digits: its text and its two answers, from the first such value.
// `ficheiro`: the text is a file's, opened or dropped, and the question says so.
function perguntaAgrupados(exemplos, {ficheiro = false} = {}) {
  const sujeito = ficheiro ? 'O ficheiro' : 'O texto colado';
  const [primeiro] = exemplos;
  const visivel = primeiro.replace(/[\u00A0\u202F]/g, ' ');
  const porPontos = /\d\.\d/.test(primeiro);
  const um = primeiro.replace(/[^\d+-]/g, '');
  const mais = exemplos.length > 1 ? ' (e mais ' + (exemplos.length - 1) + ')' : '';
  if (porPontos)
    return {
      texto: sujeito + ' tem algarismos separados por pontos, como ' + visivel + mais +
        '. São milhares de um só número, ou o ponto é decimal?',
      juntar: 'Um só número: ' + um,
      separar: 'Ponto decimal: ' + visivel.replace('.', ',') + (/\..*\./.test(primeiro) ? ' (não se lê)' : ''),
    };
  return {
    texto: sujeito + ' tem algarismos separados por espaços, como ' + visivel + mais +
      '. São milhares de um só número, ou números diferentes?',
    juntar: 'Um só número: ' + resolveAgrupamentos(primeiro, true),
    separar: 'Números diferentes: ' + resolveAgrupamentos(primeiro, false).split(' ').join(' e '),
  };
}

module.exports = {agrupamentos, resolveAgrupamentos, votosAgrupados, perguntaAgrupados};
