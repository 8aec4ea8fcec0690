// Puts the page together:
//   node monta.cjs PAGE.html PROGRAM.js CP850.cpp ENTRY.js -- LICENCE...  > OUT.html
// The program's JavaScript (its WebAssembly inlined) goes into the page's first script
// element; the page's own files, each a module that takes what it needs with require()
// and gives what it offers as module.exports (as under Node, where the tests load them),
// into the second, with a loader of a few lines; the licence texts into a comment at the
// page's end. The modules are the entry (web/pagina.js) and every module it requires,
// followed from require() to require(), so the page's list of modules is its code's: a
// require of a file that is not there fails here, when the page is built, never when it
// loads. A page file is named by its path within web/ ('consola/vista.js') and requires
// others by relative paths, as under Node. The console's table of code page 850 is the
// launcher's CP850.cpp, given to the page as the module 'tabela850.js', so that both
// decode by the same table. A file of an npm package (found on NODE_PATH, as Node finds it)
// goes in under the name the page's files require it by ('papaparse/papaparse.min.js'),
// so that the page and the tests under Node take the same file by the same name. The page's
// own files go in without their comments and indentation (terser, which changes nothing
// else: no name nor expression), so that the page stays small; the tests run them as they
// are written.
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

// The names a module's text requires, as written.
function exigidos(texto) {
  return [...texto.matchAll(/\brequire\(\s*'([^']+)'\s*\)/g)].map((m) => m[1]);
}

const relativo = (nome) => /^\.\.?\//.test(nome);

// The page's modules, from `entrada` on: [{nome, ficheiro, pacote}], each once, the entry
// first. A page file's name is its path from the entry's folder; a package's, as required.
function modulosDaPagina(entrada) {
  const raiz = path.dirname(path.resolve(entrada));
  const vistos = new Map();
  const visita = (ficheiro, nome, pacote, quem, pedido) => {
    if (vistos.has(nome))
      return;
    if (!fs.existsSync(ficheiro))
      throw new Error(`${quem} requires ${pedido}, which is not there (${ficheiro})`);
    vistos.set(nome, {nome, ficheiro, pacote});
    if (pacote)
      return;
    for (const pedido of exigidos(le(ficheiro))) {
      if (relativo(pedido)) {
        const alvo = path.resolve(path.dirname(ficheiro), pedido);
        const dele = path.relative(raiz, alvo).split(path.sep).join('/');
        if (dele.startsWith('..'))
          throw new Error(`${nome} requires ${pedido}, outside ${raiz}`);
        visita(alvo, dele, false, nome, pedido);
      } else {
        visita(require.resolve(pedido, {paths: (process.env.NODE_PATH || '').split(path.delimiter)}), pedido, true,
          nome, pedido);
      }
    }
  };
  visita(path.resolve(entrada), path.basename(entrada), false, 'the build', entrada);
  return [...vistos.values()];
}

// The modules, each under its name, and a loader that runs each once, when first required,
// with a require() that takes names relative to the module's own folder.
function modulos(lista, tabela, textos) {
  const fontes = lista.map((m, k) => [m.nome, textos[k]])
    .concat([['tabela850.js', `'use strict';\nmodule.exports = [${tabela.join(', ')}];\n`]]);
  const corpo = fontes.map(([nome, texto]) =>
    `${JSON.stringify(nome)}: function (module, exports, require) {\n${emScript(nome, texto)}},\n`).join('');
  return `var exige = (function () {
var fontes = {
${corpo}};
var feitos = {};
function resolve(de, nome) {
  if (!/^\\.\\.?\\//.test(nome))
    return nome;
  var partes = de.split('/').slice(0, -1);
  nome.split('/').forEach(function (p) {
    if (p === '..')
      partes.pop();
    else if (p !== '.')
      partes.push(p);
  });
  return partes.join('/');
}
function exige(nome) {
  if (!feitos[nome]) {
    var m = {exports: {}};
    feitos[nome] = m;
    fontes[nome](m, m.exports, function (n) { return exige(resolve(nome, n)); });
  }
  return feitos[nome].exports;
}
return exige;
})();
exige('pagina.js').inicia(criaMandatos, exige('tabela850.js'));
`;
}

// A page file's text without comments or layout; a package's file as it comes.
async function enxuto({ficheiro, pacote}) {
  const texto = le(ficheiro);
  if (pacote)
    return texto;
  const {minify} = require('terser');
  const r = await minify(texto, {compress: false, mangle: false, module: false, format: {comments: false}});
  return r.code + '\n';
}

async function monta(argumentos) {
  const separa = argumentos.indexOf('--');
  const [pagina, programa, tabela, entrada] = argumentos.slice(0, separa);
  const lista = modulosDaPagina(entrada);
  const textos = await Promise.all(lista.map(enxuto));
  const licencas = argumentos.slice(separa + 1);
  let comentario = licencas.map(le).join('\n\n');
  if (comentario.includes('--'))
    comentario = comentario.replace(/--/g, '- -');
  const partes = {
    '/* MANDATOS */': emScript(programa, le(programa)),
    '/* MODULOS */': modulos(lista, tabelaCp850(tabela), textos),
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

module.exports = {tabelaCp850, modulosDaPagina};
