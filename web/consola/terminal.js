// The page's console: shows what the program writes, decoded from code page 850, and hands
// it the operator's lines. The line is edited in a text field of the browser's own (echo,
// Backspace, the phone's keyboard) and handed on at Enter or with the Enviar button, as a
// console does. Ctrl-D on an empty line ends the input. After each report the program's
// figures become a result view (web/consola/vista.js) in the flow of the dialogue. When the program
// ends the page says so and offers to start it again, anew.
//
// This file ties the parts together: the screen (web/consola/ecra.js), the run of the program
// (web/consola/sessao.js), the paste (web/consola/colagem.js), the checks of a correction (web/consola/calculo.js)
// and the link (web/consola/ligacao.js). What the program waits for it learns from the program; a
// value it checks, it asks the program's own read of (web/comum/nucleo.js).
'use strict';
const vista = require('./vista.js');
const colagem = require('./colagem.js');
const {criaCalculo} = require('./calculo.js');
const ligacao = require('./ligacao.js');
const {criaEcra} = require('./ecra.js');
const {comecaSessao} = require('./sessao.js');
const {copia} = require('../comum/acoes.js');
const {ligacaoCopiada} = require('../comum/ligacao.js');
const {ligaCampo} = require('./campo.js');

// An echoed line longer than this shows its start, its length and its end: the program
// still gets every character, but the browser is spared laying out megabytes of one line.
const ecoMaximo = 4000;

// The console's state, in one place that each part below takes: the page's elements
// (`e`), the program's maker and code page, the run under way (`sessao`), the checks by the
// program's reads and its rules once its second instance is ready (`calculo`, `nucleo`), the
// names given to the lists of the calculation under way (a pasted column of names, a
// correction, a link) by the list's place from 1, which the next result takes
// (`nomesPendentes`), the picture's order and coalition of a link, for its result
// (`figuraPendente`), and the screen and the answer field (`ecra`, `campo`).
function criaEstado(criaMandatos, cp850, regras) {
  const porId = (id) => document.getElementById(id);
  const e = {ecra: porId('ecra'), formulario: porId('formulario'), linha: porId('linha'), fim: porId('fim'),
    escolha: porId('escolha'), saida: porId('saida'), pergunta: porId('pergunta'), marco: porId('marco'),
    mensagemFim: porId('mensagem-fim'), recomeca: porId('recomeca'), avisoLigacao: porId('aviso-ligacao'),
    avisoColagem: porId('aviso-colagem')};
  return {e, criaMandatos, cp850, regras, sessao: null, calculo: null, nucleo: null, prontas: null,
    nomesPendentes: new Map(), figuraPendente: null, ecra: null, campo: null};
}

function largaUltimaVista(t) {
  if (t.ecra.ultimaVista())
    vista.ofereceNovaContagem(t.ecra.ultimaVista(), false);
}

// The result view of a calculation's figures, with the names and the picture's state that
// wait for it.
function criaVista(t, r) {
  largaUltimaVista(t);
  r.listas.forEach((l, i) => { l.nome = t.nomesPendentes.get(i + 1) || ''; });
  t.nomesPendentes.clear();
  const figura = t.figuraPendente;
  t.figuraPendente = null;
  return vista.cria(r, {avisa: t.ecra.avisa, novaContagem: () => novaContagem(t), recalcula: (c) => recalcula(t, c),
    partilha, calculo: () => t.calculo, figura});
}

// A new run of the program, on an empty screen.
function comeca(t) {
  const {e, ecra} = t;
  if (t.sessao)
    t.sessao.larga();
  ecra.limpa();
  e.fim.hidden = true;
  e.formulario.hidden = false;
  t.campo.limpa();
  t.sessao = comecaSessao(t.criaMandatos, {
    escreve: (fd, bytes) => ecra.mostra(t.cp850.decodifica(bytes), fd === 2 ? 'aviso' : 'programa'),
    resultado: (r) => ecra.mostraResultado(r),
    // The program waits for the operator: the screen shows all it wrote.
    espera: () => ecra.mostraAgora(),
    mudou: () => ecra.marcaOcupado(),
    acaba: (mensagem) => {
      ecra.mostraAgora();
      largaUltimaVista(t);
      e.formulario.hidden = true;
      e.mensagemFim.textContent = mensagem;
      e.fim.hidden = false;
      ecra.marcaOcupado();
      e.recomeca.focus({preventScroll: !ecra.segue()});
    },
  });
  ecra.marcaOcupado();
}

const aceitaEntrada = (t) => t.sessao && t.sessao.aceitaEntrada();
// The read the program waits at, with nothing typed pending: 'mandatos', 'votos',
// 'resposta', or null while it is busy or has ended.
const esperaPor = (t) => (aceitaEntrada(t) && t.sessao.esperando() ? t.sessao.leitura() : null);

// The echo of the typed lines, each long one shortened for the screen.
function eco(linhas) {
  return linhas.map((l) => (l.length <= ecoMaximo ? l :
    l.slice(0, ecoMaximo / 2) + ' [\u2026 linha de ' + l.length + ' caracteres \u2026] ' + l.slice(-100)))
    .join('\n') + '\n';
}

// Lines handed on as typed, in one hand-over.
function enviaLinhas(t, linhas) {
  t.ecra.segueOFim();
  t.campo.semAviso();
  largaUltimaVista(t);
  t.ecra.mostra(eco(linhas), 'eco');
  t.sessao.recebe(t.cp850.codifica(linhas.join('\n') + '\n'));
}

// Names for the lists from the place `primeira` on.
function nomeia(t, nomes, primeira) {
  nomes.forEach((n, k) => {
    if (n !== '')
      t.nomesPendentes.set(primeira + k, n);
  });
}

// A corrected calculation run as a new round, as if typed: the answer 0, the seats, the
// votes and the closing 0. Says why not when the program is not at the question.
function recalcula(t, c) {
  const leitura = esperaPor(t);
  if (!leitura || leitura.pedido !== 'resposta')
    return 'O programa não está à espera da resposta à pergunta final: termine primeiro o cálculo em curso.';
  t.nomesPendentes.clear();
  nomeia(t, c.nomes, 1);
  enviaLinhas(t, ['0'].concat(t.calculo.linhas(c)));
  t.e.linha.focus({preventScroll: true});
  return '';
}

// A link that gives the same calculation, the page's own address before its fragment:
// copied, and offered to the system's share sheet where the browser has one. A page opened
// from a file gives a link that opens on this computer only: the notice says so and offers
// the page's own way to keep a result, and no share sheet is offered for it.
function partilha(c) {
  const endereco = location.href.split('#')[0] + '#' + ligacao.fragmento(c);
  copia(endereco, ligacaoCopiada(location.protocol, 'Para enviar o resultado, use "Guardar CSV" e envie o ficheiro; ' +
    'esta página não abre um cálculo guardado.'));
  if (navigator.share && location.protocol !== 'file:')
    navigator.share({title: document.title, url: endereco}).catch(() => {});
}

function novaContagem(t) {
  if (aceitaEntrada(t))
    enviaLinhas(t, ['0']);
  t.e.linha.focus({preventScroll: true});
}

// A paste's plan, by the program's read of a list's votes, with the names from the list
// the program waits for; a table's waits for the program's rules.
function planeia(t, colado, pronto) {
  const plano = () => {
    const leitura = esperaPor(t);
    const primeira = leitura && leitura.pedido === 'votos' ? leitura.lista : 1;
    return colagem.planeia(colado, (texto) => t.nucleo.le('votos', texto), primeira);
  };
  if (colagem.emColunas(colado) && !t.nucleo)
    t.prontas.then(() => pronto(plano()));
  else
    pronto(plano());
}

// A link's calculation runs as if typed, once the program's rules have checked it; a link
// that holds none runs nothing.
function abreLigacao(t, fragmento) {
  const lido = ligacao.deFragmento(fragmento, t.calculo);
  const aviso = t.e.avisoLigacao;
  if (lido.erro) {
    aviso.textContent = lido.erro + ' Não foi feito nenhum cálculo.';
    aviso.hidden = false;
  } else if (aceitaEntrada(t)) {
    nomeia(t, lido.calculo.nomes, 1);
    t.figuraPendente = lido.calculo.figura || null;
    enviaLinhas(t, t.calculo.linhas(lido.calculo));
  }
}

// Starts the console on the page's elements: the program made by `criaMandatos`, its texts
// in code page 850 (`cp850`: web/comum/cp850.js), its rules from `regras`, a promise of
// {nucleo} (web/comum/nucleo.js). A link's calculation (a fragment "calculo=...") runs at once.
function inicia(criaMandatos, cp850, regras) {
  const t = criaEstado(criaMandatos, cp850, regras);
  const {e} = t;
  t.ecra = criaEcra({saida: e.saida, formulario: e.formulario, pergunta: e.pergunta, linha: e.linha, marco: e.marco},
    {esperando: () => !t.sessao || t.sessao.acabou || t.sessao.esperando(), criaVista: (r) => criaVista(t, r)});
  t.campo = ligaCampo({formulario: e.formulario, linha: e.linha, escolha: e.escolha, avisoColagem: e.avisoColagem,
    ecraDoPrograma: e.ecra}, {
    aceitaEntrada: () => aceitaEntrada(t),
    envia: (linhas) => enviaLinhas(t, linhas),
    fechaEntrada: () => {
      largaUltimaVista(t);
      t.sessao.fechaEntrada();
    },
    planeia: (colado, pronto) => planeia(t, colado, pronto),
    nomeia: (nomes) => nomes.forEach((nome, lista) => t.nomesPendentes.set(lista, nome)),
  });
  e.recomeca.addEventListener('click', () => {
    comeca(t);
    e.linha.focus();
  });
  // The program's rules come from a second instance of it, which never runs the dialogue.
  // The console starts at once: lines typed meanwhile wait for the program, as ever.
  t.prontas = regras.then(({nucleo}) => {
    t.nucleo = nucleo;
    t.calculo = criaCalculo(nucleo);
  });
  comeca(t);
  e.linha.focus();
  if (location.hash.length > 1 && !location.hash.startsWith('#eleicao'))
    t.prontas.then(() => abreLigacao(t, location.hash.slice(1)));
}

module.exports = {inicia, partilha};
