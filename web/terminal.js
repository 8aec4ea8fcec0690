// The page's console: shows what the program writes, decoded from code page 850, and
// hands it the operator's lines. The line is edited in a text field of the browser's own
// (echo, Backspace, the phone's keyboard) and handed on at Enter, as a console does; lines
// typed before the program asks wait in order. Ctrl-D on an empty line ends the input.
// When the program ends the page says so and offers to start it again, anew.
'use strict';
(function () {
  // Code page 850, bytes 80 to FF, as Unicode code points; 00 to 7F are ASCII. The table is
  // the launcher's (lancador/cp850.cpp), put in by monta.cjs as it builds the page.
  var cp850 = [/* CP850 */];
  var paraByte = new Map();
  cp850.forEach(function (ponto, i) { paraByte.set(ponto, 0x80 + i); });

  function decodifica(bytes) {
    var texto = '';
    for (var i = 0; i < bytes.length; i++)
      texto += String.fromCharCode(bytes[i] < 0x80 ? bytes[i] : cp850[bytes[i] - 0x80]);
    return texto;
  }

  // A character that code page 850 lacks goes as "?", as a console's conversion does.
  function codifica(texto) {
    var bytes = [];
    for (var c of texto) {
      var ponto = c.codePointAt(0);
      bytes.push(ponto < 0x80 ? ponto : paraByte.has(ponto) ? paraByte.get(ponto) : 0x3F);
    }
    return new Uint8Array(bytes);
  }

  var ecra = document.getElementById('ecra');
  var saida = document.getElementById('saida');
  var formulario = document.getElementById('formulario');
  var linha = document.getElementById('linha');
  var fim = document.getElementById('fim');
  var mensagemFim = document.getElementById('mensagem-fim');
  var recomeca = document.getElementById('recomeca');

  var sessao = null;

  // New text is added as a node of its own, so that a screen reader announces only it.
  function mostra(texto, classe) {
    var ultimo = saida.lastChild;
    if (!ultimo || ultimo.className !== classe) {
      ultimo = document.createElement('span');
      ultimo.className = classe;
      saida.appendChild(ultimo);
    }
    ultimo.appendChild(document.createTextNode(texto));
    linha.scrollIntoView({block: 'nearest'});
  }

  // The field is as wide as its text, so that it sits after the prompt like typed text.
  function ajustaLinha() {
    linha.style.width = (Math.max(linha.value.length, 1) + 1) + 'ch';
  }

  // One run of the program: its pending input, and a read that waits for a line.
  function comeca() {
    var inicio = performance.now();
    var estaSessao = {
      pendente: new Uint8Array(0), // the bytes typed and not yet read
      acabou: false, // Ctrl-D: the input ends once what is pending is read
      espera: null, // a read waiting for input: [maximo, entrega]
      terminou: false,
    };
    sessao = estaSessao;
    saida.textContent = '';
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
    estaSessao.recebe = function (bytes) {
      var junto = new Uint8Array(estaSessao.pendente.length + bytes.length);
      junto.set(estaSessao.pendente);
      junto.set(bytes, estaSessao.pendente.length);
      estaSessao.pendente = junto;
      entrega();
    };
    estaSessao.termina = function () {
      estaSessao.acabou = true;
      entrega();
    };

    function terminou(mensagem) {
      if (estaSessao.terminou || sessao !== estaSessao)
        return;
      estaSessao.terminou = true;
      formulario.hidden = true;
      mensagemFim.textContent = mensagem;
      fim.hidden = false;
      recomeca.focus();
    }

    criaMandatos({
      escreve: function (fd, bytes) {
        if (sessao === estaSessao)
          mostra(decodifica(bytes), fd === 2 ? 'aviso' : 'programa');
      },
      le: function (maximo, entregar) {
        if (!window.mandatos.primeiraLeitura) {
          window.mandatos.primeiraLeitura = performance.now();
          window.mandatos.programa = performance.now() - inicio;
        }
        estaSessao.espera = [maximo, entregar];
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
    mostra(texto + '\n', 'eco');
    sessao.recebe(codifica(texto + '\n'));
  });

  linha.addEventListener('input', ajustaLinha);
  linha.addEventListener('keydown', function (evento) {
    if (evento.ctrlKey && !evento.altKey && (evento.key === 'd' || evento.key === 'D')) {
      evento.preventDefault();
      if (linha.value === '' && sessao && !sessao.acabou)
        sessao.termina();
    }
  });

  // A tap or a click anywhere on the console goes to the line, which brings up the
  // keyboard on a touch screen; a selection of text is left alone.
  ecra.addEventListener('click', function () {
    if (!formulario.hidden && String(window.getSelection()) === '')
      linha.focus();
  });

  recomeca.addEventListener('click', comeca);

  // For the tests and for anyone curious: the code page, and whether the program waits
  // for a line with none pending.
  window.mandatos = {
    decodifica: decodifica,
    codifica: codifica,
    aEsperar: function () {
      return !!(sessao && sessao.espera && sessao.pendente.length === 0);
    },
  };
  comeca();
  linha.focus();
})();
