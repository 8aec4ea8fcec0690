// Puts the page together:
//   node monta.cjs PAGE.html PROGRAM.js VIEW.js TERMINAL.js CP850.cpp LICENCES... > OUT.html
// The program's JavaScript (its WebAssembly inlined), the result view's script and the
// console's script go into the page's three script elements; the licence texts into a comment at its end. The console's
// table of code page 850 is the one of the launcher's CP850.cpp, so that both decode by
// the same table.
'use strict';
const fs = require('fs');

const [pagina, programa, vista, terminal, tabela, ...licencas] = process.argv.slice(2);
const le = (f) => fs.readFileSync(f, 'utf8');

// The 128 code points of bytes 80 to FF, as the C++ array `caracteres` lists them.
function tabelaCp850(fonte) {
  const corpo = /caracteres\[128\] = \{([^}]*)\}/.exec(le(fonte));
  const pontos = corpo ? corpo[1].match(/0x[0-9A-Fa-f]{4}/g) : null;
  if (!pontos || pontos.length !== 128)
    throw new Error(`${fonte} does not hold the 128 characters of code page 850`);
  return pontos.join(', ');
}

function emScript(nome, texto) {
  if (/<\/script|<!--/i.test(texto))
    throw new Error(`${nome} holds text that would end its script element`);
  return texto;
}
let comentario = licencas.map(le).join('\n\n');
if (comentario.includes('--'))
  comentario = comentario.replace(/--/g, '- -');

const partes = {
  '/* MANDATOS */': emScript(programa, le(programa)),
  '/* VISTA */': emScript(vista, le(vista)),
  '/* TERMINAL */': emScript(terminal, le(terminal).replace('/* CP850 */', () => tabelaCp850(tabela))),
  '/* LICENCAS */': comentario,
};
let html = le(pagina);
for (const [marca, texto] of Object.entries(partes)) {
  if (html.split(marca).length !== 2)
    throw new Error(`${pagina} must hold ${marca} once`);
  html = html.replace(marca, () => texto);
}
process.stdout.write(html);
