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
const {ligaCampo} = require('./campo.js');

// An echoed line longer than this shows its start, its length and its end: the program
// still gets every character, but the browser is spared laying out megabytes of one line.
const ecoMaximo = 4000;

// Starts the console on the page's elements: the program made by `criaMandatos`, its texts
// in code page 850 (`cp850`: web/comum/cp850.js), its rules from `regras`, a promise of
// {nucleo} (web/comum/nucleo.js). A link's calculation (a fragment "calculo=...") runs at once.
function inicia(criaMandatos, cp850, regras) {
  const {decodifica, codifica} = cp850;
  const porId = (id) => document.getElementById(id);
  const ecraDoPrograma = porId('ecra');
  const formulario = porId('formulario');
  const linha = porId('linha');
  const fim = porId('fim');
  const escolha = porId('escolha');
  const avisoColagem = porId('aviso-colagem');

  let sessao = null;
  let calculo = null; // the checks by the program's reads, once its second instance is ready
  // The names given to the lists of the calculation under way (a pasted column of names, a
  // correction, a link), by the list's place from 1; the next result takes them.
  const nomesPendentes = new Map();
  let figuraPendente = null; // the picture's order and coalition of a link, for its result

  const ecra = criaEcra({saida: porId('saida'), formulario, pergunta: porId('pergunta'), linha,
    marco: porId('marco')},
  {esperando: () => !sessao || sessao.acabou || sessao.esperando(), criaVista});

  function largaUltimaVista() {
    if (ecra.ultimaVista())
      vista.ofereceNovaContagem(ecra.ultimaVista(), false);
  }

  function criaVista(r) {
    largaUltimaVista();
    r.listas.forEach((l, i) => { l.nome = nomesPendentes.get(i + 1) || ''; });
    nomesPendentes.clear();
    const figura = figuraPendente;
    figuraPendente = null;
    return vista.cria(r, {avisa: ecra.avisa, novaContagem, recalcula, partilha, calculo: () => calculo, figura});
  }

  function comeca() {
    if (sessao)
      sessao.larga();
    ecra.limpa();
    fim.hidden = true;
    formulario.hidden = false;
    campo.limpa();
    sessao = comecaSessao(criaMandatos, {
      escreve: (fd, bytes) => ecra.mostra(decodifica(bytes), fd === 2 ? 'aviso' : 'programa'),
      resultado: (r) => ecra.mostraResultado(r),
      // The program waits for the operator: the screen shows all it wrote.
      espera: () => ecra.mostraAgora(),
      mudou: () => ecra.marcaOcupado(),
      acaba: (mensagem) => {
        ecra.mostraAgora();
        largaUltimaVista();
        formulario.hidden = true;
        porId('mensagem-fim').textContent = mensagem;
        fim.hidden = false;
        ecra.marcaOcupado();
        porId('recomeca').focus({preventScroll: !ecra.segue()});
      },
    });
    ecra.marcaOcupado();
  }

  const aceitaEntrada = () => sessao && sessao.aceitaEntrada();
  // The read the program waits at, with nothing typed pending: 'mandatos', 'votos',
  // 'resposta', or null while it is busy or has ended.
  const esperaPor = () => (aceitaEntrada() && sessao.esperando() ? sessao.leitura() : null);

  // The echo of the typed lines, each long one shortened for the screen.
  function eco(linhas) {
    return linhas.map((l) => (l.length <= ecoMaximo ? l :
      l.slice(0, ecoMaximo / 2) + ' [\u2026 linha de ' + l.length + ' caracteres \u2026] ' + l.slice(-100)))
      .join('\n') + '\n';
  }

  // Lines handed on as typed, in one hand-over.
  function enviaLinhas(linhas) {
    ecra.segueOFim();
    campo.semAviso();
    largaUltimaVista();
    ecra.mostra(eco(linhas), 'eco');
    sessao.recebe(codifica(linhas.join('\n') + '\n'));
  }

  // Names for the lists from the place `primeira` on.
  function nomeia(nomes, primeira) {
    nomes.forEach((n, k) => {
      if (n !== '')
        nomesPendentes.set(primeira + k, n);
    });
  }

  // A corrected calculation run as a new round, as if typed: the answer 0, the seats, the
  // votes and the closing 0. Says why not when the program is not at the question.
  function recalcula(c) {
    const leitura = esperaPor();
    if (!leitura || leitura.pedido !== 'resposta')
      return 'O programa não está à espera da resposta à pergunta final: termine primeiro o cálculo em curso.';
    nomesPendentes.clear();
    nomeia(c.nomes, 1);
    enviaLinhas(['0'].concat(calculo.linhas(c)));
    linha.focus({preventScroll: true});
    return '';
  }

  // A link that gives the same calculation, the page's own address before its fragment:
  // copied, and offered to the system's share sheet where the browser has one.
  function partilha(c) {
    const endereco = location.href.split('#')[0] + '#' + ligacao.fragmento(c);
    copia(endereco, 'Ligação copiada.');
    if (navigator.share)
      navigator.share({title: document.title, url: endereco}).catch(() => {});
  }

  function novaContagem() {
    if (aceitaEntrada())
      enviaLinhas(['0']);
    linha.focus({preventScroll: true});
  }

  const campo = ligaCampo({formulario, linha, escolha, avisoColagem, ecraDoPrograma}, {
    aceitaEntrada,
    envia: enviaLinhas,
    fechaEntrada: () => {
      largaUltimaVista();
      sessao.fechaEntrada();
    },
    // A paste's plan, by the program's read of a list's votes, with the names from the list
    // the program waits for; a table's waits for the program's rules.
    planeia: (colado, pronto) => {
      const plano = () => {
        const leitura = esperaPor();
        const primeira = leitura && leitura.pedido === 'votos' ? leitura.lista : 1;
        return colagem.planeia(colado, (t) => nucleoDaPagina.le('votos', t), primeira);
      };
      if (colagem.emColunas(colado) && !nucleoDaPagina)
        prontas.then(() => pronto(plano()));
      else
        pronto(plano());
    },
    nomeia: (nomes) => nomes.forEach((nome, lista) => nomesPendentes.set(lista, nome)),
  });

  porId('recomeca').addEventListener('click', () => {
    comeca();
    linha.focus();
  });

  // The program's rules come from a second instance of it, which never runs the dialogue.
  // The console starts at once: lines typed meanwhile wait for the program, as ever.
  let nucleoDaPagina = null;
  const prontas = regras.then(({nucleo}) => {
    nucleoDaPagina = nucleo;
    calculo = criaCalculo(nucleo);
  });
  comeca();
  linha.focus();
  // A link's calculation runs as if typed, once the program's rules have checked it; a link
  // that holds none runs nothing.
  if (location.hash.length > 1 && !location.hash.startsWith('#eleicao')) {
    prontas.then(() => {
      const lido = ligacao.deFragmento(location.hash.slice(1), calculo);
      const aviso = porId('aviso-ligacao');
      if (lido.erro) {
        aviso.textContent = lido.erro + ' Não foi feito nenhum cálculo.';
        aviso.hidden = false;
      } else if (aceitaEntrada()) {
        nomeia(lido.calculo.nomes, 1);
        figuraPendente = lido.calculo.figura || null;
        enviaLinhas(calculo.linhas(lido.calculo));
      }
    });
  }
}

module.exports = {inicia};
