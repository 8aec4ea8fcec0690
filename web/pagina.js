// The page: the console, its first view, and the election of many constituencies, a view of
// its own. The address's fragment chooses the view ("#eleicao" and what starts so, the
// election; anything else, the console), so that a reload or a link stays where it was;
// the link at the top of each view goes to the other. Both views take the program's rules
// from one instance of the program that never runs the dialogue.
'use strict';
const criaCp850 = require('./comum/cp850.js');
const {criaNucleo} = require('./comum/nucleo.js');
const terminal = require('./consola/terminal.js');
const vistaEleicao = require('./eleicao/vista.js');

function inicia(criaMandatos, tabela850) {
  const cp850 = criaCp850(tabela850);
  const regras = criaMandatos({noInitialRun: true, print: () => {}, printErr: () => {}})
    .then((instancia) => ({instancia, nucleo: criaNucleo(instancia, cp850)}));
  const consola = document.getElementById('ecra');
  const eleicao = document.getElementById('eleicao');
  let eleicaoLigada = null;

  function mostraVista() {
    const naEleicao = location.hash.startsWith('#eleicao');
    if (naEleicao && !eleicaoLigada)
      eleicaoLigada = vistaEleicao.liga(eleicao, regras, {escolha: document.getElementById('escolha')});
    consola.hidden = naEleicao;
    eleicao.hidden = !naEleicao;
    document.title = naEleicao ? 'mandatos: eleição com vários círculos' :
      'mandatos: distribuição de mandatos pelo método d\'Hondt';
    if (naEleicao)
      eleicaoLigada.mostrada(location.hash.slice(1));
  }
  terminal.inicia(criaMandatos, cp850, regras);
  window.addEventListener('hashchange', mostraVista);
  mostraVista();
}

module.exports = {inicia};
