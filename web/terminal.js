// The page's console: shows what the program writes, decoded from code page 850, and hands
// it the operator's lines. The line is edited in a text field of the browser's own (echo,
// Backspace, the phone's keyboard) and handed on at Enter or with the Enviar button, as a
// console does. Ctrl-D on an empty line ends the input. After each report the program's
// figures become a result view (web/vista.js) in the flow of the dialogue. When the program
// ends the page says so and offers to start it again, anew.
//
// This file ties the parts together: the screen (web/ecra.js), the run of the program
// (web/sessao.js), the paste (web/colagem.js), the checks of a correction (web/calculo.js)
// and the link (web/ligacao.js). What the program waits for it learns from the program; a
// value it checks, it asks the program's own read of (web/nucleo.js).
'use strict';
const criaCp850 = require('./cp850.js');
const vista = require('./vista.js');
const colagem = require('./colagem.js');
const {criaCalculo} = require('./calculo.js');
const ligacao = require('./ligacao.js');
const {criaNucleo} = require('./nucleo.js');
const {criaEcra} = require('./ecra.js');
const {comecaSessao} = require('./sessao.js');

// An echoed line longer than this shows its start, its length and its end: the program
// still gets every character, but the browser is spared laying out megabytes of one line.
const ecoMaximo = 4000;

function inicia(criaMandatos, tabela850) {
  const cp850 = criaCp850(tabela850);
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

  const ecra = criaEcra({saida: porId('saida'), formulario, pergunta: porId('pergunta'), linha,
    marco: porId('marco'), mensagens: porId('mensagens')},
  {esperando: () => !sessao || sessao.acabou || sessao.esperando(), criaVista});

  function largaUltimaVista() {
    if (ecra.ultimaVista())
      vista.ofereceNovaContagem(ecra.ultimaVista(), false);
  }

  function criaVista(r) {
    largaUltimaVista();
    r.listas.forEach((l, i) => { l.nome = nomesPendentes.get(i + 1) || ''; });
    nomesPendentes.clear();
    return vista.cria(r, {avisa: ecra.avisa, novaContagem, recalcula, partilha, calculo: () => calculo});
  }

  // The field is as wide as its text, so that it sits after the prompt like typed text.
  function ajustaLinha() {
    linha.style.width = (Math.min(Math.max(linha.value.length, 1), 200) + 1) + 'ch';
  }

  function comeca() {
    if (sessao)
      sessao.larga();
    ecra.limpa();
    fim.hidden = true;
    formulario.hidden = false;
    avisoColagem.hidden = true;
    linha.value = '';
    ajustaLinha();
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
    avisoColagem.hidden = true;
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
    vista.copia(endereco, 'Ligação copiada.', ecra.avisa);
    if (navigator.share)
      navigator.share({title: document.title, url: endereco}).catch(() => {});
  }

  function novaContagem() {
    if (aceitaEntrada())
      enviaLinhas(['0']);
    linha.focus({preventScroll: true});
  }

  formulario.addEventListener('submit', (evento) => {
    evento.preventDefault();
    if (!aceitaEntrada())
      return;
    const texto = linha.value;
    linha.value = '';
    ajustaLinha();
    enviaLinhas([texto]);
    linha.focus({preventScroll: true});
  });

  // Text pasted with line ends (a column of votes, a table of names and votes) is taken as
  // lines typed one after another, as a console takes it, by web/colagem.js's plan; the
  // field alone would join them into one number. What follows the last line end stays in
  // the field. A question on grouped digits is asked first, and nothing is sent before it
  // is answered; a table with a line that cannot be read is refused whole, and says which.
  linha.addEventListener('paste', (evento) => {
    const colado = evento.clipboardData ? evento.clipboardData.getData('text/plain') : '';
    const tabela = colagem.emColunas(colado);
    if (!aceitaEntrada() || (!tabela && !/[\r\n]/.test(colado) && !colagem.planeia(colado, null, 1).pergunta))
      return;
    evento.preventDefault();
    const inicio = linha.selectionStart === null ? linha.value.length : linha.selectionStart;
    const fimSelecao = linha.selectionEnd === null ? linha.value.length : linha.selectionEnd;
    const antes = linha.value.slice(0, inicio);
    const depois = linha.value.slice(fimSelecao);
    // A table's votes are checked by the program's read, once its rules are there.
    if (tabela && !nucleoDaPagina)
      prontas.then(() => trataColagem(colado, antes, depois));
    else
      trataColagem(colado, antes, depois);
  });

  // A paste taken from the field, with what the field held before and after the caret.
  function trataColagem(colado, antes, depois) {
    if (!aceitaEntrada())
      return;
    const leitura = esperaPor();
    const primeira = leitura && leitura.pedido === 'votos' ? leitura.lista : 1;
    const plano = colagem.planeia(colado, (t) => nucleoDaPagina.le('votos', t), primeira);
    const cola = (juntar) => {
      const r = plano.resolve(juntar);
      if (r.erro !== '') {
        avisoColagem.textContent = r.erro;
        avisoColagem.hidden = false;
        avisoColagem.scrollIntoView({block: 'nearest'});
        linha.focus({preventScroll: true});
        return;
      }
      r.nomes.forEach((nome, lista) => nomesPendentes.set(lista, nome));
      const linhas = r.linhas.slice();
      if (linhas.length > 0) {
        linhas[0] = antes + linhas[0];
        linha.value = r.resto + depois;
      } else {
        linha.value = antes + r.resto + depois;
      }
      ajustaLinha();
      if (linhas.length > 0)
        enviaLinhas(linhas);
      linha.focus({preventScroll: true});
    };
    if (plano.pergunta)
      pergunta(plano.pergunta, cola);
    else
      cola(true);
  }

  // Asks the question of a paste (its text and the two readings of its first value); the
  // answer goes to `responde` (true: one number), and Cancel sends nothing.
  function pergunta(p, responde) {
    escolha.querySelector('.texto').textContent = p.texto;
    escolha.querySelector('.juntar').textContent = p.juntar;
    escolha.querySelector('.separar').textContent = p.separar;
    // The focus goes back to the field anew, once the dialog has closed: a field that
    // the closing dialog hands the focus back to is left where no key reaches it.
    escolha.onclose = () => setTimeout(() => {
      linha.blur();
      if (escolha.returnValue === 'juntar' || escolha.returnValue === 'separar')
        responde(escolha.returnValue === 'juntar');
      else
        linha.focus({preventScroll: true});
    }, 0);
    escolha.returnValue = '';
    escolha.showModal();
  }

  linha.addEventListener('input', ajustaLinha);
  linha.addEventListener('keydown', (evento) => {
    if (evento.ctrlKey && !evento.altKey && (evento.key === 'd' || evento.key === 'D')) {
      evento.preventDefault();
      if (linha.value === '' && aceitaEntrada()) {
        largaUltimaVista();
        sessao.fechaEntrada();
      }
    }
  });

  // A tap or a click on the console's text goes to the line, which brings up the keyboard
  // on a touch screen; a selection of text, and the result views' own controls, are left
  // alone.
  ecraDoPrograma.addEventListener('click', (evento) => {
    if (evento.target.closest && evento.target.closest('.resultado, button, a, dialog'))
      return;
    if (!formulario.hidden && String(window.getSelection()) === '')
      linha.focus({preventScroll: true});
  });

  porId('recomeca').addEventListener('click', () => {
    comeca();
    linha.focus();
  });

  // The program's rules come from a second instance of it, which never runs the dialogue.
  // The console starts at once: lines typed meanwhile wait for the program, as ever.
  let nucleoDaPagina = null;
  const prontas = criaMandatos({noInitialRun: true, print: () => {}, printErr: () => {}}).then((instancia) => {
    nucleoDaPagina = criaNucleo(instancia, cp850);
    calculo = criaCalculo(nucleoDaPagina);
  });
  comeca();
  linha.focus();
  // A link's calculation runs as if typed, once the program's rules have checked it; a link
  // that holds none runs nothing.
  if (location.hash.length > 1) {
    prontas.then(() => {
      const lido = ligacao.deFragmento(location.hash.slice(1), calculo);
      const aviso = porId('aviso-ligacao');
      if (lido.erro) {
        aviso.textContent = lido.erro + ' Não foi feito nenhum cálculo.';
        aviso.hidden = false;
      } else if (aceitaEntrada()) {
        nomeia(lido.calculo.nomes, 1);
        enviaLinhas(calculo.linhas(lido.calculo));
      }
    });
  }
}

module.exports = {inicia};
