// The page's list of modules, which web/monta.cjs follows from web/pagina.js's require()s:
// every module of web/'s folders is in it (none left unused), each once, packages by the
// name they are required by; and a require of a file that is not there fails the build
// with its name, not the page when it loads.
'use strict';
const assert = require('assert/strict');
const fs = require('fs');
const os = require('os');
const path = require('path');

const web = path.join(__dirname, '..', '..', 'web');
const {modulosDaPagina} = require(path.join(web, 'monta.cjs'));
const {caso, fim} = require('./casos.cjs').casos();

caso('the page holds every module of its folders, each once', () => {
  const lista = modulosDaPagina(path.join(web, 'pagina.js'));
  const nomes = lista.map((m) => m.nome);
  assert.equal(nomes[0], 'pagina.js');
  assert.equal(new Set(nomes).size, nomes.length);
  const proprios = ['comum', 'consola', 'eleicao'].flatMap((pasta) =>
    fs.readdirSync(path.join(web, pasta)).filter((f) => f.endsWith('.js')).map((f) => pasta + '/' + f));
  assert.deepEqual(nomes.filter((n) => !lista.find((m) => m.nome === n).pacote && n !== 'pagina.js').sort(),
    proprios.sort());
  assert.deepEqual(lista.filter((m) => m.pacote).map((m) => m.nome), ['papaparse/papaparse.min.js']);
});

caso('a module required and missing, or outside the page, fails with its name', () => {
  const pasta = fs.mkdtempSync(path.join(os.tmpdir(), 'monta-'));
  try {
    fs.mkdirSync(path.join(pasta, 'a'));
    fs.writeFileSync(path.join(pasta, 'pagina.js'), "require('./a/b.js');\n");
    fs.writeFileSync(path.join(pasta, 'a', 'b.js'), "const c = require('../c.js');\n");
    assert.throws(() => modulosDaPagina(path.join(pasta, 'pagina.js')), /a\/b\.js requires \.\.\/c\.js, which is not there/);
    fs.writeFileSync(path.join(pasta, 'c.js'), "require('../../fora.js');\n");
    assert.throws(() => modulosDaPagina(path.join(pasta, 'pagina.js')), /c\.js requires \.\.\/\.\.\/fora\.js, outside/);
    fs.writeFileSync(path.join(pasta, 'c.js'), "require('./a/b.js');\n");
    assert.deepEqual(modulosDaPagina(path.join(pasta, 'pagina.js')).map((m) => m.nome), ['pagina.js', 'a/b.js', 'c.js']);
  } finally {
    fs.rmSync(pasta, {recursive: true});
  }
});

fim('page modules');
