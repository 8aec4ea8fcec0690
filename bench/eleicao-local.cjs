// The election view's pure work on local elections at their real size, under Node: a
// generated election of Czechia's shape (5,000 councils, 25,000 lists, 15,000 different
// names) and one of Portugal's parishes (3,000 councils, 540 names), each read as a long
// table, calculated and its tables described, as the view does before drawing; the time of
// each step (the better of three runs) and the memory the result holds.
//
//   node --expose-gc bench/eleicao-local.cjs MODULE.js   (NODE_PATH on the page's packages)
//
// MODULE.js is the page's program (build-web/mandatos.js). A benchmark: it asserts nothing
// of the times, only that every council was read and calculated.
'use strict';
const path = require('path');

const raiz = path.join(__dirname, '..');
const web = path.join(raiz, 'web');
const criaCp850 = require(path.join(web, 'comum', 'cp850.js'));
const {tabelaCp850} = require(path.join(web, 'monta.cjs'));
const {criaNucleo} = require(path.join(web, 'comum', 'nucleo.js'));
const {planeiaImportacao} = require(path.join(web, 'eleicao', 'importacao.js'));
const {apuraEleicao} = require(path.join(web, 'eleicao', 'apuramento.js'));
const quadros = require(path.join(web, 'eleicao', 'quadros.js'));
const {geraLocal} = require(path.join(raiz, 'tests', 'web', 'gerador-local.cjs'));

const [modulo] = process.argv.slice(2).map((f) => path.resolve(f));
const cp850 = criaCp850(tabelaCp850(path.join(raiz, 'lancador', 'cp850.cpp')));

const memoria = () => {
  if (global.gc) {
    global.gc();
    global.gc();
  }
  return process.memoryUsage().heapUsed;
};
const mb = (b) => (b / 1e6).toFixed(0) + ' MB';

function melhorDeTres(f) {
  let melhor = Infinity;
  let valor;
  for (let k = 0; k < 3; k++) {
    const inicio = process.hrtime.bigint();
    valor = f();
    melhor = Math.min(melhor, Number(process.hrtime.bigint() - inicio) / 1e6);
  }
  return {ms: melhor, valor};
}

// One election of the shape `forma` read, calculated and described: its line of figures. The
// memory is what the read election, its result and its tables hold together.
function mede(nome, forma, nucleo, calcula) {
  const g = geraLocal(forma);
  const antes = memoria();
  const leitura = melhorDeTres(() => planeiaImportacao(g.texto, nucleo).resolve(true));
  const lido = leitura.valor;
  if (lido.erros.length > 0 || lido.eleicao.circulos.length !== g.circulos)
    throw new Error(`${nome}: read ${lido.eleicao.circulos.length} councils, ${lido.erros.length} errors`);
  const calculo = melhorDeTres(() => apuraEleicao(lido.eleicao, calcula));
  const tabelas = melhorDeTres(() => quadros.tabelas(calculo.valor));
  const celulas = tabelas.valor.reduce((n, t) => n + t.linhas.length * t.cabecalhos.length, 0);
  const depois = memoria();
  return `${nome} (${g.circulos} councils, ${g.listas} lists, ${g.nomes} names, ${(g.texto.length / 1e6).toFixed(1)} MB): ` +
    `read ${leitura.ms.toFixed(0)} ms, calculated ${calculo.ms.toFixed(0)} ms, tables described ` +
    `${tabelas.ms.toFixed(0)} ms (${celulas} cells), ${(leitura.ms + calculo.ms + tabelas.ms).toFixed(0)} ms in all; ` +
    `held ${mb(depois - antes)}`;
}

require(modulo)({noInitialRun: true, print: () => {}, printErr: () => {}}).then((instancia) => {
  const nucleo = criaNucleo(instancia, cp850);
  for (const [nome, forma] of [['Czech councils', {}], ['Portuguese parishes', {circulos: 3000, listas: 15000, nomes: 540}]])
    console.log(mede(nome, forma, nucleo, instancia.calcula));
});
