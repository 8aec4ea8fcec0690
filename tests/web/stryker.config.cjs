// make mutacao: StrykerJS mutates the page's pure modules and runs the Node tests against
// each mutant, in a copy of the checkout (run from its top; the Makefile passes the built
// programs and the packages' directory through the environment).
module.exports = {
  testRunner: 'command',
  commandRunner: {
    command: 'node tests/web/quadro.cjs && node tests/web/tabela.cjs && node tests/web/textos.cjs && ' +
      'node tests/web/comum.cjs && node tests/web/cores.cjs && node tests/web/hemiciclo.cjs && ' +
      'node tests/web/propriedades.cjs && ' +
      'node tests/web/regras.cjs "$MANDATOS_MODULO" "$MANDATOS_NATIVO"',
  },
  // The modules that touch no page; terminal.js, ecra.js, sessao.js, vista.js and
  // grafico.js need the browser's document and are tested in Chromium (navegador.cjs).
  mutate: ['web/consola/colagem.js', 'web/comum/agrupamentos.js', 'web/comum/ligacao.js', 'web/comum/celulas.js',
    'web/consola/calculo.js', 'web/consola/ligacao.js', 'web/comum/nucleo.js', 'web/consola/quadro.js',
    'web/comum/numeros.js', 'web/comum/cp850.js', 'web/comum/textos.js', 'web/comum/cores.js',
    'web/comum/hemiciclo.js'],
  ignorePatterns: ['/build*', '/dist', '/doc', '/bench', '/fuzz', '/debian', '/windows', '/man'],
  concurrency: 4,
  tempDirName: 'build-mutacao/tmp',
  cleanTempDir: 'always',
  reporters: ['clear-text', 'progress', 'html', 'json'],
  htmlReporter: {fileName: 'build-mutacao/mutacao.html'},
  jsonReporter: {fileName: 'build-mutacao/mutacao.json'},
};
