// The page's console: shows what the program writes, decoded from code page 850, and
// hands it the operator's lines. The line is edited in a text field of the browser's own
// (echo, Backspace, the phone's keyboard) and handed on at Enter or with the Enviar button,
// as a console does; lines typed before the program asks wait in order. Ctrl-D on an empty
// line ends the input. After each report the program's figures become a result view
// (web/vista.js) in the flow of the dialogue. When the program ends the page says so and
// offers to start it again, anew.
//
// The field follows the prompt it answers; when that is below the screen (a long result
// read from its top), it waits at the screen's foot with the prompt's text beside it, so
// the next step is always in view. The log says whether the program is busy (aria-busy):
// false exactly while it waits for the operator, with nothing typed pending and all it
// wrote on the screen.
//
// Speed: what the program writes is kept and put on the screen once per frame, never per
// write, so the browser lays the page out once per frame however much is written; the text
// goes into blocks of whole lines, and a finished block is laid out again only when it
// comes into view. A program fed a long input at once runs in slices of time: after a few
// tens of milliseconds its next read waits for the next turn of the browser, which then
// draws, scrolls and takes keys.
'use strict';
const criaCp850 = require('./cp850.js');
const vista = require('./vista.js');
const {agrupamentos, resolveAgrupamentos} = require('./agrupamentos.js');
const calculo = require('./calculo.js');

// How long the program runs on input already typed before its next read lets the browser
// draw and take keys, in milliseconds.
const orcamentoDaFatia = 30;
// Whole lines per block: a block is closed at the first line end past this many.
const linhasPorBloco = 100;
// An echoed line longer than this shows its start, its length and its end: the program
// still gets every character, but the browser is spared laying out megabytes of one line.
const ecoMaximo = 4000;

function inicia(criaMandatos, tabela850) {
  const {decodifica, codifica} = criaCp850(tabela850);
  const ecra = document.getElementById('ecra');
  const saida = document.getElementById('saida');
  const formulario = document.getElementById('formulario');
  const pergunta = document.getElementById('pergunta');
  const linha = document.getElementById('linha');
  const fim = document.getElementById('fim');
  const mensagemFim = document.getElementById('mensagem-fim');
  const recomeca = document.getElementById('recomeca');
  const mensagens = document.getElementById('mensagens');
  const escolha = document.getElementById('escolha');
  const avisoLigacao = document.getElementById('aviso-ligacao');

  let sessao = null;

  // --- The screen -------------------------------------------------------------------------

  // What is written and not yet on the screen: [class, text] or [null, figures].
  let porMostrar = [];
  let bloco = null; // the open block, shown inline so that the answer field follows its text
  let linhasNoBloco = 0;
  let noFimDeLinha = true; // whether the text shown ends with a line end
  let ultimasLinhas = ['', '']; // the last two whole lines shown, for the field's label
  let linhaAberta = ''; // the text after the last line end shown
  // Whether the view follows the end of the dialogue: true until the reader scrolls away
  // by hand, and again when they send a line or come back to the end.
  let segue = true;
  let vistaNova = null; // a result view come since the last frame
  let ultimaVista = null; // the latest result view, which may offer a new count
  // The names given to the lists of the calculation under way (a pasted column of names, a
  // correction, a link), by label; the next result takes them.
  const nomesPendentes = new Map();

  // A call of `f` at the next frame, asked for once however many times it is asked.
  function noProximoQuadro(f) {
    let pedido = false;
    return () => {
      if (!pedido) {
        pedido = true;
        requestAnimationFrame(() => {
          pedido = false;
          f();
        });
      }
    };
  }
  // What waits is put on the screen at the next frame, or at once where the program waits.
  const pedeQuadro = noProximoQuadro(() => mostraAgora());

  function novoBloco() {
    if (bloco)
      bloco.className = 'bloco fechado';
    bloco = document.createElement('span');
    bloco.className = 'bloco';
    saida.appendChild(bloco);
    linhasNoBloco = 0;
  }

  // New text is added as a node of its own, so that a screen reader announces only it.
  function acrescenta(classe, texto) {
    if (!bloco || (linhasNoBloco >= linhasPorBloco && noFimDeLinha))
      novoBloco();
    let ultimo = bloco.lastChild;
    if (!ultimo || ultimo.className !== classe) {
      ultimo = document.createElement('span');
      ultimo.className = classe;
      bloco.appendChild(ultimo);
    }
    ultimo.appendChild(document.createTextNode(texto));
    for (let i = texto.indexOf('\n'); i >= 0; i = texto.indexOf('\n', i + 1))
      linhasNoBloco++;
    noFimDeLinha = texto.charCodeAt(texto.length - 1) === 10;
    notaLinhas(texto);
  }

  // Keeps the screen's last lines, which label the field when it waits at the foot: the
  // open line, after the last line end (a typed line's echo ends it, as on a console), and
  // the two whole lines before it. Only the end of a long text is looked at.
  function notaLinhas(texto) {
    const partes = (linhaAberta + texto.slice(-4000)).split('\n');
    linhaAberta = partes.pop().slice(-2000);
    if (partes.length >= 2)
      ultimasLinhas = partes.slice(-2);
    else if (partes.length === 1)
      ultimasLinhas = [ultimasLinhas[1], partes[0]];
  }

  function mostraAgora() {
    if (porMostrar.length > 0) {
      const itens = porMostrar;
      porMostrar = [];
      // Writes of the same kind in a row become one node.
      let classe = null;
      let junto = [];
      const larga = () => {
        if (junto.length > 0)
          acrescenta(classe, junto.join(''));
        junto = [];
      };
      for (const [tipo, conteudo] of itens) {
        if (tipo === null) {
          larga();
          if (ultimaVista)
            vista.ofereceNovaContagem(ultimaVista, false);
          for (const l of conteudo.listas)
            l.nome = nomesPendentes.get(l.rotulo) || '';
          nomesPendentes.clear();
          ultimaVista = vista.cria(conteudo, {avisa, novaContagem, recalcula, partilha});
          vistaNova = ultimaVista;
          novoBloco();
          saida.insertBefore(ultimaVista, bloco);
          continue;
        }
        if (tipo !== classe)
          larga();
        classe = tipo;
        junto.push(conteudo);
      }
      larga();
      if (formulario.classList.contains('solto'))
        rotulaPergunta();
      if (segue)
        pedeRolagem();
    }
    marcaOcupado();
  }

  // The view follows the end of the dialogue once per frame, in the frame's own layout:
  // asking where the end lies at every write would lay the page out each time. A new
  // result is brought into view from its summary; the field, at the screen's foot, stays
  // in view too.
  const pedeRolagem = noProximoQuadro(() => rola());

  function rola() {
    if (!segue)
      return;
    const v = vistaNova;
    vistaNova = null;
    const raiz = document.scrollingElement || document.documentElement;
    // Where the view starts, counted from the end of the dialogue: more than a screen
    // away, the end would leave its summary above the screen.
    const daqui = v ? raiz.scrollHeight - (v.getBoundingClientRect().top + raiz.scrollTop) : 0;
    if (v && daqui > window.innerHeight) {
      v.scrollIntoView({block: 'start'});
      segue = false;
    } else {
      raiz.scrollTop = raiz.scrollHeight;
    }
  }

  // The prompt's text beside the field at the screen's foot: set only while it is there, so
  // that a dialogue typed line by line does not lay the field out anew at every line.
  function rotulaPergunta() {
    const rotulo = linhaAberta.trim() !== '' ? linhaAberta.trim() :
      ultimasLinhas.filter((l) => l.trim() !== '').join(' \u00B7 ');
    if (pergunta.textContent !== rotulo)
      pergunta.textContent = rotulo;
  }

  function mostra(texto, classe) {
    porMostrar.push([classe, texto]);
    pedeQuadro();
  }

  // The reader's own scrolling (wheel, touch, keys, the scroll bar) stops the view from
  // following; scrolling back to the end resumes it. A scroll that the page's own layout
  // causes (a block laid out as it comes into view) changes nothing: only scrolls within a
  // moment of the reader's last gesture count, the whole of a smooth scroll among them.
  let ultimoGesto = -Infinity;
  const gesto = () => { ultimoGesto = performance.now(); };
  for (const evento of ['wheel', 'touchmove', 'pointerdown'])
    window.addEventListener(evento, gesto, {passive: true});
  window.addEventListener('keydown', (e) => {
    if (e.target !== linha && /^(PageUp|PageDown|ArrowUp|ArrowDown|Home|End| )$/.test(e.key))
      gesto();
  });
  window.addEventListener('scroll', () => {
    if (performance.now() - ultimoGesto > 1000)
      return;
    const raiz = document.scrollingElement || document.documentElement;
    segue = raiz.scrollTop + raiz.clientHeight >= raiz.scrollHeight - 48;
  }, {passive: true});

  // The field waits at the screen's foot, with the prompt's text beside it, while its
  // place after the prompt is below the screen.
  const marco = document.getElementById('marco');
  if (typeof IntersectionObserver === 'function') {
    new IntersectionObserver((entradas) => {
      const e = entradas[entradas.length - 1];
      const solto = !e.isIntersecting && e.boundingClientRect.top > 0;
      if (solto)
        rotulaPergunta();
      formulario.classList.toggle('solto', solto);
    }).observe(marco);
  }

  function avisa(texto) {
    mensagens.textContent = '';
    mensagens.textContent = texto;
  }

  // The field is as wide as its text, so that it sits after the prompt like typed text.
  function ajustaLinha() {
    linha.style.width = (Math.min(Math.max(linha.value.length, 1), 200) + 1) + 'ch';
  }

  let ocupado = 'true';
  function marcaOcupado() {
    const esperando = !!(sessao && sessao.leitura && sessao.pendente.length === 0 && !sessao.adiada &&
      porMostrar.length === 0);
    const agora = esperando || !sessao || sessao.acabou ? 'false' : 'true';
    if (agora !== ocupado) {
      ocupado = agora;
      saida.setAttribute('aria-busy', agora);
    }
  }

  // --- One run of the program -------------------------------------------------------------

  function comeca() {
    const inicio = performance.now();
    let primeiraLeitura = true;
    const s = {
      pendente: new Uint8Array(0), // the bytes typed and not yet read
      entradaFechada: false, // Ctrl-D: the input ends once what is pending is read
      leitura: null, // a read waiting for input: [maximo, entrega]
      acabou: false, // the program has ended
      inicioDaFatia: performance.now(),
      adiada: false, // a read answered on the browser's next turn
    };
    sessao = s;
    saida.textContent = '';
    porMostrar = [];
    bloco = null;
    noFimDeLinha = true;
    ultimasLinhas = ['', ''];
    linhaAberta = '';
    ultimaVista = null;
    segue = true;
    fim.hidden = true;
    formulario.hidden = false;
    linha.value = '';
    ajustaLinha();
    marcaOcupado();

    function entrega() {
      if (!s.leitura || (s.pendente.length === 0 && !s.entradaFechada))
        return;
      const [maximo, entregar] = s.leitura;
      s.leitura = null;
      const dados = s.pendente.subarray(0, maximo);
      s.pendente = s.pendente.subarray(dados.length);
      marcaOcupado();
      entregar(dados);
    }

    function adiaEntrega() {
      s.adiada = true;
      setTimeout(() => {
        s.adiada = false;
        s.inicioDaFatia = performance.now();
        if (sessao === s)
          entrega();
      }, 0);
    }

    s.recebe = (bytes) => {
      const junto = new Uint8Array(s.pendente.length + bytes.length);
      junto.set(s.pendente);
      junto.set(bytes, s.pendente.length);
      s.pendente = junto;
      s.inicioDaFatia = performance.now();
      marcaOcupado();
      if (!s.adiada)
        entrega();
    };
    s.fechaEntrada = () => {
      s.entradaFechada = true;
      if (!s.adiada)
        entrega();
    };

    function programaAcabou(mensagem) {
      if (s.acabou || sessao !== s)
        return;
      s.acabou = true;
      mostraAgora();
      if (ultimaVista)
        vista.ofereceNovaContagem(ultimaVista, false);
      formulario.hidden = true;
      mensagemFim.textContent = mensagem;
      fim.hidden = false;
      marcaOcupado();
      recomeca.focus({preventScroll: !segue});
    }

    criaMandatos({
      escreve: (fd, bytes) => {
        if (sessao === s)
          mostra(decodifica(bytes), fd === 2 ? 'aviso' : 'programa');
      },
      resultado: (r) => {
        if (sessao !== s)
          return;
        porMostrar.push([null, r]);
        pedeQuadro();
      },
      le: (maximo, entregar) => {
        if (primeiraLeitura) {
          primeiraLeitura = false;
          performance.measure('mandatos: o programa até à primeira leitura', {start: inicio});
        }
        s.leitura = [maximo, entregar];
        if (s.pendente.length === 0 && !s.entradaFechada) {
          // The program waits for the operator: the screen shows all it wrote.
          mostraAgora();
          return;
        }
        if (performance.now() - s.inicioDaFatia > orcamentoDaFatia)
          adiaEntrega();
        else
          entrega();
      },
      onExit: (estado) => {
        programaAcabou('O programa terminou' + (estado === 0 ? '.' : ', com o estado ' + estado + '.'));
      },
      onAbort: () => programaAcabou('O programa parou por um erro.'),
      print: () => {},
      printErr: () => {},
    }).catch(() => programaAcabou('O programa não conseguiu começar.'));
  }

  const aceitaEntrada = () => sessao && !sessao.acabou && !sessao.entradaFechada;

  // The echo of the typed lines, each long one shortened for the screen.
  function eco(linhas) {
    return linhas.map((l) => (l.length <= ecoMaximo ? l :
      l.slice(0, ecoMaximo / 2) + ' [\u2026 linha de ' + l.length + ' caracteres \u2026] ' + l.slice(-100)))
      .join('\n') + '\n';
  }

  // Lines handed on as typed, in one hand-over.
  function enviaLinhas(linhas) {
    segue = true;
    if (ultimaVista)
      vista.ofereceNovaContagem(ultimaVista, false);
    mostra(eco(linhas), 'eco');
    sessao.recebe(codifica(linhas.join('\n') + '\n'));
  }

  // Whether the program waits for the answer to the question after a result.
  function naPerguntaFinal() {
    return aceitaEntrada() && sessao.leitura !== null && sessao.pendente.length === 0 && linhaAberta === '' &&
      ultimasLinhas[1] === 'Para sair carregue no 1';
  }

  // The names of a calculation about to be sent, for its lists from the first.
  function nomeia(nomes, primeira) {
    nomes.forEach((n, k) => {
      if (n !== '')
        nomesPendentes.set(calculo.rotuloDe(primeira + k), n);
    });
  }

  // A corrected calculation run as a new round, as if typed: the answer 0, the seats, the
  // votes and the closing 0. Says why not when the program is not at the question.
  function recalcula(c) {
    if (!naPerguntaFinal())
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
    const endereco = location.href.split('#')[0] + '#' + calculo.fragmento(c);
    vista.copia(endereco, 'Ligação copiada.', avisa);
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

  // Text pasted with line ends (a column of votes from a spreadsheet) is taken as lines
  // typed one after another, as a console takes it; the field alone would join them into
  // one number. What follows the last line end stays in the field. Numbers whose digits
  // are grouped by spaces ("412 345") are first shown to the operator, who says whether
  // each is one number or several.
  linha.addEventListener('paste', (evento) => {
    let colado = evento.clipboardData ? evento.clipboardData.getData('text/plain') : '';
    // Two columns, names then votes, parted by a tab or a ";": the votes go to the
    // program, the names to the lists they name; a line whose second column is no number
    // (a header) goes nowhere.
    const colunas = /[\t;]/.test(colado) ?
      colado.split(/\r\n|\r|\n/).map((l) => /^(.*?)[\t;]\s*([^\t;]*?)\s*$/.exec(l)) : [];
    const emColunas = colunas.some((m) => m);
    if (emColunas && aceitaEntrada()) {
      const aberta = /Lista ([A-Z]+) --> $/.exec(linhaAberta);
      let proxima = aberta ? calculo.ordemDe(aberta[1]) : 1;
      const votos = [];
      colado.split(/\r\n|\r|\n/).forEach((l, k) => {
        const m = colunas[k];
        if (!m) {
          votos.push(l);
          return;
        }
        if (calculo.erroVotos(m[2]) !== '' && !/^\s*0\s*$/.test(m[2]))
          return;
        if (m[1].trim() !== '')
          nomesPendentes.set(calculo.rotuloDe(proxima), m[1].trim());
        proxima++;
        votos.push(m[2]);
      });
      colado = votos.join('\n');
    }
    const comLinhas = /[\r\n]/.test(colado);
    const exemplos = agrupamentos(colado);
    if ((!comLinhas && !emColunas && exemplos.length === 0) || !aceitaEntrada())
      return;
    evento.preventDefault();
    const inicio = linha.selectionStart === null ? linha.value.length : linha.selectionStart;
    const fimSelecao = linha.selectionEnd === null ? linha.value.length : linha.selectionEnd;
    const antes = linha.value.slice(0, inicio);
    const depois = linha.value.slice(fimSelecao);
    const cola = (texto) => {
      const partes = texto.split(/\r\n|\r|\n/);
      partes[0] = antes + partes[0];
      linha.value = partes.pop() + depois;
      ajustaLinha();
      if (partes.length > 0)
        enviaLinhas(partes);
      linha.focus({preventScroll: true});
    };
    if (exemplos.length === 0)
      cola(colado);
    else
      perguntaAgrupamentos(colado, exemplos, cola);
  });

  // Asks whether space-grouped digits are thousands (one number) or separate values,
  // showing what each reading gives; nothing is sent until the operator says.
  function perguntaAgrupamentos(colado, exemplos, cola) {
    const [primeiro] = exemplos;
    const um = resolveAgrupamentos(primeiro, true);
    const varios = resolveAgrupamentos(primeiro, false).split(' ').join(' e ');
    escolha.querySelector('.texto').textContent = 'O texto colado tem algarismos separados por espaços, ' +
      'como ' + primeiro.replace(/[\u00A0\u202F]/g, ' ') + (exemplos.length > 1 ? ' (e mais ' +
      (exemplos.length - 1) + ')' : '') + '. São milhares de um só número, ou números diferentes?';
    const juntar = escolha.querySelector('.juntar');
    const separar = escolha.querySelector('.separar');
    juntar.textContent = 'Um só número: ' + um;
    separar.textContent = 'Números diferentes: ' + varios;
    // The focus goes back to the field anew, once the dialog has closed: a field that
    // the closing dialog hands the focus back to is left where no key reaches it.
    escolha.onclose = () => setTimeout(() => {
      linha.blur();
      if (escolha.returnValue === 'juntar' || escolha.returnValue === 'separar')
        cola(resolveAgrupamentos(colado, escolha.returnValue === 'juntar'));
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
        if (ultimaVista)
          vista.ofereceNovaContagem(ultimaVista, false);
        sessao.fechaEntrada();
      }
    }
  });

  // A tap or a click on the console's text goes to the line, which brings up the keyboard
  // on a touch screen; a selection of text, and the result views' own controls, are left
  // alone.
  ecra.addEventListener('click', (evento) => {
    if (evento.target.closest && evento.target.closest('.resultado, button, a, dialog'))
      return;
    if (!formulario.hidden && String(window.getSelection()) === '')
      linha.focus({preventScroll: true});
  });

  recomeca.addEventListener('click', () => {
    comeca();
    linha.focus();
  });

  comeca();
  linha.focus();
  // A link's calculation runs at once, as if typed; a link that holds none runs nothing.
  if (location.hash.length > 1) {
    const lido = calculo.deFragmento(location.hash.slice(1));
    if (lido.erro) {
      avisoLigacao.textContent = lido.erro + ' Não foi feito nenhum cálculo.';
      avisoLigacao.hidden = false;
    } else {
      nomeia(lido.calculo.nomes, 1);
      enviaLinhas(calculo.linhas(lido.calculo));
    }
  }
}

module.exports = {inicia};
