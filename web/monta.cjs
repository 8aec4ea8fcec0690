// Puts the page together:
//   node monta.cjs PAGE.html PROGRAM.js CP850.cpp MODULE.js... -- LICENCE...  > OUT.html
// The program's JavaScript (its WebAssembly inlined) goes into the page's first script
// element; the page's own files, each a module that takes what it needs with require()
// and gives what it offers as module.exports (as under Node, where the tests load them),
// into the second, with a loader of a few lines; the licence texts into a comment at the
// page's end. The console's table of code page 850 is the launcher's CP850.cpp, given to the
// page as the module ./tabela850.js, so that both decode by the same table. A file of an npm
// package (.../node_modules/papaparse/papaparse.min.js) goes in under the name that Node's
// require() gives it from the page's files ('papaparse/papaparse.min.js'), so that the page
// and the tests under Node take the same file by the same name. The page's own files go in
// without their comments and indentation (terser, which changes nothing else: no name nor
// expression), so that the page stays small; the tests run them as they are written.
'use strict';
const fs = require('fs');
const path = require('path');

const le = (f) => fs.readFileSync(f, 'utf8');

// The 128 code points of bytes 80 to FF, as the C++ array `caracteres` lists them.
function tabelaCp850(fonte) {
  const corpo = /caracteres\[128\] = \{([^}]*)\}/.exec(le(fonte));
  const pontos = corpo ? corpo[1].match(/0x[0-9A-Fa-f]{4}/g) : null;
  if (!pontos || pontos.length !== 128)
    throw new Error(`${fonte} does not hold the 128 characters of code page 850`);
  return pontos.map(Number);
}

function emScript(nome, texto) {
  if (/<\/script|<!--/i.test(texto))
    throw new Error(`${nome} holds text that would end its script element`);
  return texto;
}

// The name that require() gives a module: './vista.js' for the page's own files, the path
// within node_modules for a package's.
function nomeDoModulo(ficheiro) {
  const partes = ficheiro.split(/[\\/]node_modules[\\/]/);
  return partes.length > 1 ? partes[partes.length - 1].replace(/\\/g, '/') : './' + path.basename(ficheiro);
}

// The modules, each under the name that require() gives it, and a loader that runs each
// once, when first required.
function modulos(ficheiros, tabela, textos) {
  const fontes = ficheiros.map((f, k) => [nomeDoModulo(f), textos[k]])
    .concat([['./tabela850.js', `'use strict';\nmodule.exports = [${tabela.join(', ')}];\n`]]);
  const corpo = fontes.map(([nome, texto]) =>
    `${JSON.stringify(nome)}: function (module, exports, require) {\n${emScript(nome, texto)}},\n`).join('');
  return `var exige = (function () {
var fontes = {
${corpo}};
var feitos = {};
function exige(nome) {
  if (!feitos[nome]) {
    var m = {exports: {}};
    feitos[nome] = m;
    fontes[nome](m, m.exports, exige);
  }
  return feitos[nome].exports;
}
return exige;
})();
exige('./pagina.js').inicia(criaMandatos, exige('./tabela850.js'));
`;
}

// A page file's text without comments or layout; a package's file as it comes.
async function enxuto(ficheiro) {
  const texto = le(ficheiro);
  if (nomeDoModulo(ficheiro) !== './' + path.basename(ficheiro))
    return texto;
  const {minify} = require('terser');
  const r = await minify(texto, {compress: false, mangle: false, module: false, format: {comments: false}});
  return r.code + '\n';
}

async function monta(argumentos) {
  const separa = argumentos.indexOf('--');
  const [pagina, programa, tabela, ...ficheiros] = argumentos.slice(0, separa);
  const textos = await Promise.all(ficheiros.map(enxuto));
  const licencas = argumentos.slice(separa + 1);
  let comentario = licencas.map(le).join('\n\n');
  if (comentario.includes('--'))
    comentario = comentario.replace(/--/g, '- -');
  const partes = {
    '/* MANDATOS */': emScript(programa, le(programa)),
    '/* MODULOS */': modulos(ficheiros, tabelaCp850(tabela), textos),
    '/* LICENCAS */': comentario,
  };
  let html = le(pagina);
  for (const [marca, texto] of Object.entries(partes)) {
    if (html.split(marca).length !== 2)
      throw new Error(`${pagina} must hold ${marca} once`);
    html = html.replace(marca, () => texto);
  }
  return html;
}

if (require.main === module)
  monta(process.argv.slice(2)).then((html) => process.stdout.write(html), (erro) => {
    console.error(erro);
    process.exit(1);
  });

module.exports = {tabelaCp850};
