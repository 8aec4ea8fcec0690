// The console's screen: the log of what the program wrote and the lines typed, the result
// views in its flow, the view following the log's end, the answer field's place, and the
// log's busy mark.
//
// Speed: what the program writes is kept and put on the screen once per frame, never per
// write, so the browser lays the page out once per frame however much is written; the text
// goes into blocks of whole lines, and a finished block is laid out again only when it
// comes into view.
//
// The field follows the prompt it answers; when that is below the screen (a long result
// read from its top), it waits at the screen's foot with the prompt's text beside it, so
// the next step is always in view. The log says whether the program is busy (aria-busy):
// false exactly while it waits for the operator, with nothing typed pending and all it
// wrote on the screen.
'use strict';
const {criaSeguimento, noProximoFotograma} = require('./seguimento.js');
const {avisa} = require('../comum/acoes.js');

// Whole lines per block: a block is closed at the first line end past this many.
const linhasPorBloco = 100;


// The screen on the page's elements. `esperando()` says whether the program waits for the
// operator with nothing typed pending; `criaVista(r)` makes the result view of a
// calculation's figures.
function criaEcra({saida, formulario, pergunta, linha, marco}, {esperando, criaVista}) {
  // What is written and not yet on the screen: [class, text] or [null, figures].
  let porMostrar = [];
  let bloco = null; // the open block, shown inline so that the answer field follows its text
  let linhasNoBloco = 0;
  let noFimDeLinha = true; // whether the text shown ends with a line end
  let ultimasLinhas = ['', '']; // the last two whole lines shown, for the field's label
  let linhaAberta = ''; // the text after the last line end shown
  const seguimento = criaSeguimento(linha);
  let ultimaVista = null; // the latest result view, which may offer a new count

  const pedeFotograma = noProximoFotograma(() => mostraAgora());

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

  // Puts on the screen what waits to be shown.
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
          ultimaVista = criaVista(conteudo);
          seguimento.novaVista(ultimaVista);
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
      seguimento.pede();
    }
    marcaOcupado();
  }

  // The prompt's text beside the field at the screen's foot: set only while it is there, so
  // that a dialogue typed line by line does not lay the field out anew at every line.
  function rotulaPergunta() {
    const rotulo = linhaAberta.trim() !== '' ? linhaAberta.trim() :
      ultimasLinhas.filter((l) => l.trim() !== '').join(' \u00B7 ');
    if (pergunta.textContent !== rotulo)
      pergunta.textContent = rotulo;
  }

  // The field waits at the screen's foot, with the prompt's text beside it, while its
  // place after the prompt is below the screen.
  if (typeof IntersectionObserver === 'function') {
    new IntersectionObserver((entradas) => {
      const e = entradas[entradas.length - 1];
      const solto = !e.isIntersecting && e.boundingClientRect.top > 0;
      if (solto)
        rotulaPergunta();
      formulario.classList.toggle('solto', solto);
    }).observe(marco);
  }

  let ocupado = 'true';
  // Sets the log's busy mark, when it changes.
  function marcaOcupado() {
    const agora = esperando() && porMostrar.length === 0 ? 'false' : 'true';
    if (agora !== ocupado) {
      ocupado = agora;
      saida.setAttribute('aria-busy', agora);
    }
  }

  return {
    // Text the program wrote ('programa', 'aviso') or the echo of typed lines ('eco'), shown
    // at the next frame.
    mostra(texto, classe) {
      porMostrar.push([classe, texto]);
      pedeFotograma();
    },
    // A calculation's figures, shown as its result view in their place in the log.
    mostraResultado(r) {
      porMostrar.push([null, r]);
      pedeFotograma();
    },
    mostraAgora,
    marcaOcupado,
    // The view follows the end again (a line sent).
    segueOFim: seguimento.retoma,
    segue: seguimento.segue,
    ultimaVista: () => ultimaVista,
    // The screen emptied for a new run of the program.
    limpa() {
      saida.textContent = '';
      porMostrar = [];
      bloco = null;
      noFimDeLinha = true;
      ultimasLinhas = ['', ''];
      linhaAberta = '';
      ultimaVista = null;
      seguimento.retoma();
      marcaOcupado();
    },
    // A message to the reader on what a control did, announced by screen readers.
    avisa,
  };
}

module.exports = {criaEcra};
