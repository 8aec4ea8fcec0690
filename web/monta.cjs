// Puts the page together: node monta.cjs PAGE.html PROGRAM.js TERMINAL.js LICENCES... > OUT.html
// The program's JavaScript (its WebAssembly inlined) and the console's script go into the
// page's two script elements; the licence texts into a comment at its end.
'use strict';
const fs = require('fs');

const [pagina, programa, terminal, ...licencas] = process.argv.slice(2);
const le = (f) => fs.readFileSync(f, 'utf8');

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
  '/* TERMINAL */': emScript(terminal, le(terminal)),
  '/* LICENCAS */': comentario,
};
let html = le(pagina);
for (const [marca, texto] of Object.entries(partes)) {
  if (html.split(marca).length !== 2)
    throw new Error(`${pagina} must hold ${marca} once`);
  html = html.replace(marca, () => texto);
}
process.stdout.write(html);
