// make mutacao: StrykerJS mutates the page's pure modules and runs the Node tests against
// each mutant, in a copy of the checkout (run from its top; the Makefile passes the built
// programs and the packages' directories through the environment). The command holds every
// Node test that requires one of the mutated modules, the quickest first, so that most
// mutants are killed within a second; eleicao.cjs, the slowest, comes last.
const modulo = '"$MANDATOS_MODULO"';
const nativo = '"$MANDATOS_NATIVO"';
const testes = ['quadro.cjs', 'tabela.cjs', 'textos.cjs', 'propriedades.cjs', 'comum.cjs', 'cores.cjs', 'hemiciclo.cjs',
  'disputa.cjs ' + modulo, 'importacao.cjs ' + modulo, 'quadros-eleicao.cjs ' + modulo,
  'regras.cjs ' + modulo + ' ' + nativo, 'eleicao.cjs ' + modulo + ' ' + nativo];
module.exports = {
  testRunner: 'command',
  // MANDATOS_MUTACAO: the tests judge no time here (eleicao.cjs's 5000 constituencies), for
  // the mutated modules run instrumented, four runs at once: a slow run is no fault found.
  commandRunner: {command: 'export MANDATOS_MUTACAO=1; ' + testes.map((t) => 'node tests/web/' + t).join(' && ')},
  // The modules that touch no page (tabela.js's drawing, which does, is marked off in the
  // file). terminal.js, ecra.js, sessao.js, vista.js and the picture need the browser's
  // document and are tested in Chromium (navegador*.cjs); the election's modules and
  // consola/quadro.js are not mutated here.
  mutate: ['web/comum/tabela.js', 'web/comum/textos.js', 'web/comum/disputa.js', 'web/comum/ligacao.js',
    'web/comum/celulas.js', 'web/comum/agrupamentos.js', 'web/comum/numeros.js', 'web/comum/cp850.js',
    'web/comum/nucleo.js', 'web/consola/colagem.js', 'web/consola/calculo.js', 'web/consola/ligacao.js',
    'web/comum/cores.js', 'web/comum/hemiciclo.js'],
  ignorePatterns: ['/build*', '/dist', '/doc', '/bench', '/fuzz', '/debian', '/windows', '/man'],
  concurrency: 4,
  tempDirName: 'build-mutacao/tmp',
  cleanTempDir: 'always',
  reporters: ['clear-text', 'progress', 'html', 'json'],
  htmlReporter: {fileName: 'build-mutacao/mutacao.html'},
  jsonReporter: {fileName: 'build-mutacao/mutacao.json'},
};
