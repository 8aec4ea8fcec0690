// The page's console: shows what the program writes, decoded from code page 850, and
// hands it the operator's lines. The line is edited in a text field of the browser's own
// (echo, Backspace, the phone's keyboard) and handed on at Enter or with the Enviar button,
// as a console does; lines typed before the program asks wait in order. Ctrl-D on an empty
// line ends the input. After each report the program's figures become a result view
// (web/vista.js) in the flow of the dialogue. When the program ends the page says so and
// offers to start it again, anew.
//
// Speed: what the program writes is kept and put on the screen once per frame, never per
// write, so the browser lays the page out once per frame however much is written; the text
// goes into blocks of whole lines, and a finished block is laid out again only when it
// comes into view. A program fed a long input at once runs in slices: after a few tens of
// milliseconds its next read waits for the next turn of the browser, which then draws,
// scrolls and takes keys.
'use strict';
(function () {
  // Code page 850, bytes 80 to FF, as Unicode code points; 00 to 7F are ASCII. The table is
  // the launcher's (lancador/cp850.cpp), put in by monta.cjs as it builds the page.
  var cp850 = [/* CP850 */];
  var paraByte = new Map();
  cp850.forEach(function (ponto, i) { paraByte.set(ponto, 0x80 + i); });

  function decodifica(bytes) {
    var partes = [];
    for (var i = 0; i < bytes.length; i += 8192) {
      var fatia = bytes.subarray(i, i + 8192);
      var codigos = new Array(fatia.length);
      for (var k = 0; k < fatia.length; k++)
        codigos[k] = fatia[k] < 0x80 ? fatia[k] : cp850[fatia[k] - 0x80];
      partes.push(String.fromCharCode.apply(null, codigos));
    }
    return partes.join('');
  }

  // A character that code page 850 lacks goes as "?", as a console's conversion does.
  function codifica(texto) {
    var bytes = new Uint8Array(texto.length * 2);
    var n = 0;
    for (var i = 0; i < texto.length; i++) {
      var ponto = texto.codePointAt(i);
      if (ponto > 0xFFFF)
        i++;
      bytes[n++] = ponto < 0x80 ? ponto : paraByte.has(ponto) ? paraByte.get(ponto) : 0x3F;
    }
    return bytes.subarray(0, n);
  }

  var ecra = document.getElementById('ecra');
  var saida = document.getElementById('saida');
  var formulario = document.getElementById('formulario');
  var linha = document.getElementById('linha');
  var fim = document.getElementById('fim');
  var mensagemFim = document.getElementById('mensagem-fim');
  var recomeca = document.getElementById('recomeca');
  var estado = document.getElementById('estado');

  var sessao = null;

  // --- The screen -------------------------------------------------------------------------

  // What is written and not yet on the screen: [class, text] or [null, figures].
  var porMostrar = [];
  var agendado = false;
  // Whole lines per block: a block is closed at the first line end past this many.
  var linhasPorBloco = 100;
  var bloco = null; // the open block, shown inline so that the answer field follows its text
  var linhasNoBloco = 0;
  var noFimDeLinha = true; // whether the text shown ends with a line end
  // Whether the view follows the end of the dialogue: true until the reader scrolls away
  // from the bottom, and again when they send a line.
  var segue = true;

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
    var ultimo = bloco.lastChild;
    if (!ultimo || ultimo.className !== classe) {
      ultimo = document.createElement('span');
      ultimo.className = classe;
      bloco.appendChild(ultimo);
    }
    ultimo.appendChild(document.createTextNode(texto));
    for (var i = texto.indexOf('\n'); i >= 0; i = texto.indexOf('\n', i + 1))
      linhasNoBloco++;
    noFimDeLinha = texto.charCodeAt(texto.length - 1) === 10;
  }

  function mostraAgora() {
    agendado = false;
    if (porMostrar.length === 0)
      return;
    var itens = porMostrar;
    porMostrar = [];
    var vista = null;
    // Writes of the same kind in a row become one node.
    var classe = null;
    var junto = [];
    var larga = function () {
      if (junto.length > 0)
        acrescenta(classe, junto.join(''));
      junto = [];
    };
    for (var k = 0; k < itens.length; k++) {
      var item = itens[k];
      if (item[0] === null) {
        larga();
        vista = mandatosVista.cria(item[1], avisa);
        novoBloco();
        saida.insertBefore(vista, bloco);
        continue;
      }
      if (item[0] !== classe)
        larga();
      classe = item[0];
      junto.push(item[1]);
    }
    larga();
    if (vista)
      vistaNova = vista;
    if (segue && !rolagemAgendada) {
      rolagemAgendada = true;
      requestAnimationFrame(rola);
    }
  }

  // The view follows the end of the dialogue, once per frame, where the browser lays the
  // page out anyway: asking where the end lies at every write would lay it out each time.
  var rolagemAgendada = false;
  var vistaNova = null; // a result view come since the last frame
  function rola() {
    rolagemAgendada = false;
    var vista = vistaNova;
    vistaNova = null;
    if (!segue)
      return;
    if (vista && vista.offsetHeight > window.innerHeight * 0.6) {
      // A long result is read from its top; the reader scrolls on to the question.
      vista.scrollIntoView({block: 'start'});
      segue = false;
    } else {
      var raiz = document.scrollingElement || document.documentElement;
      raiz.scrollTop = raiz.scrollHeight;
    }
  }

  function mostra(texto, classe) {
    porMostrar.push([classe, texto]);
    if (!agendado) {
      agendado = true;
      requestAnimationFrame(mostraAgora);
    }
  }

  window.addEventListener('scroll', function () {
    var raiz = document.scrollingElement || document.documentElement;
    segue = raiz.scrollTop + raiz.clientHeight >= raiz.scrollHeight - 48;
  }, {passive: true});

  function avisa(texto) {
    estado.textContent = '';
    estado.textContent = texto;
  }

  // The field is as wide as its text, so that it sits after the prompt like typed text.
  function ajustaLinha() {
    linha.style.width = (Math.min(Math.max(linha.value.length, 1), 200) + 1) + 'ch';
  }

  // --- One run of the program -------------------------------------------------------------

  // How long the program runs on input already typed before its next read lets the browser
  // draw and take keys.
  var fatia = 30;

  function comeca() {
    var inicio = performance.now();
    var estaSessao = {
      pendente: new Uint8Array(0), // the bytes typed and not yet read
      acabou: false, // Ctrl-D: the input ends once what is pending is read
      espera: null, // a read waiting for input: [maximo, entrega]
      terminou: false,
      inicioDaFatia: performance.now(),
      adiada: false, // a read answered on the browser's next turn
    };
    sessao = estaSessao;
    saida.textContent = '';
    porMostrar = [];
    bloco = null;
    noFimDeLinha = true;
    segue = true;
    fim.hidden = true;
    formulario.hidden = false;
    linha.value = '';
    ajustaLinha();

    function entrega() {
      if (!estaSessao.espera || (estaSessao.pendente.length === 0 && !estaSessao.acabou))
        return;
      var maximo = estaSessao.espera[0];
      var entregar = estaSessao.espera[1];
      estaSessao.espera = null;
      var dados = estaSessao.pendente.subarray(0, maximo);
      estaSessao.pendente = estaSessao.pendente.subarray(dados.length);
      entregar(dados);
    }

    function adiaEntrega() {
      estaSessao.adiada = true;
      setTimeout(function () {
        estaSessao.adiada = false;
        estaSessao.inicioDaFatia = performance.now();
        if (sessao === estaSessao)
          entrega();
      }, 0);
    }

    estaSessao.recebe = function (bytes) {
      var junto = new Uint8Array(estaSessao.pendente.length + bytes.length);
      junto.set(estaSessao.pendente);
      junto.set(bytes, estaSessao.pendente.length);
      estaSessao.pendente = junto;
      estaSessao.inicioDaFatia = performance.now();
      if (!estaSessao.adiada)
        entrega();
    };
    estaSessao.termina = function () {
      estaSessao.acabou = true;
      if (!estaSessao.adiada)
        entrega();
    };

    function terminou(mensagem) {
      if (estaSessao.terminou || sessao !== estaSessao)
        return;
      estaSessao.terminou = true;
      mostraAgora();
      formulario.hidden = true;
      mensagemFim.textContent = mensagem;
      fim.hidden = false;
      recomeca.focus({preventScroll: !segue});
    }

    criaMandatos({
      escreve: function (fd, bytes) {
        if (sessao === estaSessao)
          mostra(decodifica(bytes), fd === 2 ? 'aviso' : 'programa');
      },
      resultado: function (figuras) {
        if (sessao !== estaSessao)
          return;
        porMostrar.push([null, figuras]);
        if (!agendado) {
          agendado = true;
          requestAnimationFrame(mostraAgora);
        }
      },
      le: function (maximo, entregar) {
        if (!window.mandatos.primeiraLeitura) {
          window.mandatos.primeiraLeitura = performance.now();
          window.mandatos.programa = performance.now() - inicio;
        }
        estaSessao.espera = [maximo, entregar];
        if (estaSessao.pendente.length === 0 && !estaSessao.acabou) {
          // The program waits for the operator: the screen shows all it wrote.
          mostraAgora();
          return;
        }
        if (performance.now() - estaSessao.inicioDaFatia > fatia)
          adiaEntrega();
        else
          entrega();
      },
      onExit: function (estado) {
        terminou('O programa terminou' + (estado === 0 ? '.' : ', com o estado ' + estado + '.'));
      },
      onAbort: function () {
        terminou('O programa parou por um erro.');
      },
      print: function () {},
      printErr: function () {},
    }).catch(function () {
      terminou('O programa não conseguiu começar.');
    });
  }

  formulario.addEventListener('submit', function (evento) {
    evento.preventDefault();
    if (!sessao || sessao.terminou || sessao.acabou)
      return;
    var texto = linha.value;
    linha.value = '';
    ajustaLinha();
    segue = true;
    enviaLinha(texto);
    linha.focus({preventScroll: true});
  });

  // The echo of the typed lines. A line too long to read (a number of millions of digits)
  // shows its start, its length and its end: the program still gets every character, but
  // the browser is spared laying out megabytes of one line.
  var ecoMaximo = 4000;
  function eco(linhas) {
    return linhas.map(function (l) {
      if (l.length <= ecoMaximo)
        return l;
      return l.slice(0, ecoMaximo / 2) + ' [\u2026 linha de ' + l.length + ' caracteres \u2026] ' +
        l.slice(-100);
    }).join('\n') + '\n';
  }

  // Lines handed on as they are, each one at a time: the field takes one line.
  function enviaLinha(texto) {
    mostra(eco([texto]), 'eco');
    sessao.recebe(codifica(texto + '\n'));
  }

  // Text pasted with line ends (a column of votes from a spreadsheet) is taken as lines
  // typed one after another, as a console takes it; the field alone would join them into
  // one number. What follows the last line end stays in the field.
  linha.addEventListener('paste', function (evento) {
    var colado = evento.clipboardData ? evento.clipboardData.getData('text/plain') : '';
    if (!/[\r\n]/.test(colado) || !sessao || sessao.terminou || sessao.acabou)
      return;
    evento.preventDefault();
    var partes = colado.split(/\r\n|\r|\n/);
    var inicio = linha.selectionStart === null ? linha.value.length : linha.selectionStart;
    var fimSelecao = linha.selectionEnd === null ? linha.value.length : linha.selectionEnd;
    var depois = linha.value.slice(fimSelecao);
    partes[0] = linha.value.slice(0, inicio) + partes[0];
    segue = true;
    // Every line but the last goes to the program at once, in one hand-over.
    var linhas = partes.slice(0, -1);
    mostra(eco(linhas), 'eco');
    sessao.recebe(codifica(linhas.join('\n') + '\n'));
    linha.value = partes[partes.length - 1] + depois;
    ajustaLinha();
  });

  linha.addEventListener('input', ajustaLinha);
  linha.addEventListener('keydown', function (evento) {
    if (evento.ctrlKey && !evento.altKey && (evento.key === 'd' || evento.key === 'D')) {
      evento.preventDefault();
      if (linha.value === '' && sessao && !sessao.acabou)
        sessao.termina();
    }
  });

  // A tap or a click on the console's text goes to the line, which brings up the keyboard
  // on a touch screen; a selection of text, and the result views' own controls, are left
  // alone.
  ecra.addEventListener('click', function (evento) {
    if (evento.target.closest && evento.target.closest('.resultado, button, a'))
      return;
    if (!formulario.hidden && String(window.getSelection()) === '')
      linha.focus({preventScroll: true});
  });

  recomeca.addEventListener('click', function () {
    comeca();
    linha.focus();
  });

  // For the tests and for anyone curious: the code page, and whether the program waits
  // for a line with none pending and all it wrote is on the screen.
  window.mandatos = {
    decodifica: decodifica,
    codifica: codifica,
    aEsperar: function () {
      return !!(sessao && sessao.espera && sessao.pendente.length === 0 && !sessao.adiada &&
        porMostrar.length === 0);
    },
  };
  comeca();
  linha.focus();
})();
