// The console's answer field: a line edited in a text field of the browser's own (echo,
// Backspace, the phone's keyboard) and handed on at Enter or with the Enviar button, as a
// console does; Ctrl-D on an empty line ends the input; a paste with line ends goes as
// lines typed one after another (web/consola/colagem.js's plan), a question on grouped digits asked
// first.
'use strict';
const {pergunta} = require('../comum/escolha.js');

// Binds the field's elements. `aceitaEntrada()`: whether typed lines still reach the
// program; `envia(linhas)` hands lines on; `fechaEntrada()` ends the input; `planeia(texto,
// pronto)` makes a paste's plan and gives it to `pronto`; `nomeia(nomes)` names the lists of
// a pasted table (a Map from list place to name).
function ligaCampo({formulario, linha, escolha, avisoColagem, ecraDoPrograma}, {aceitaEntrada, envia, fechaEntrada, planeia, nomeia}) {
  // The field is as wide as its text, so that it sits after the prompt like typed text.
  function ajusta() {
    linha.style.width = (Math.min(Math.max(linha.value.length, 1), 200) + 1) + 'ch';
  }

  formulario.addEventListener('submit', (evento) => {
    evento.preventDefault();
    if (!aceitaEntrada())
      return;
    const texto = linha.value;
    linha.value = '';
    ajusta();
    envia([texto]);
    linha.focus({preventScroll: true});
  });

  // Text pasted with line ends (a column of votes, a table of names and votes) is taken as
  // lines typed one after another, as a console takes it; the field alone would join them
  // into one number. What follows the last line end stays in the field. Nothing is sent
  // before a question is answered; a table with a line that cannot be read is refused
  // whole, and the page says which.
  linha.addEventListener('paste', (evento) => {
    const colado = evento.clipboardData ? evento.clipboardData.getData('text/plain') : '';
    if (!aceitaEntrada())
      return;
    const inicio = linha.selectionStart === null ? linha.value.length : linha.selectionStart;
    const fimSelecao = linha.selectionEnd === null ? linha.value.length : linha.selectionEnd;
    const antes = linha.value.slice(0, inicio);
    const depois = linha.value.slice(fimSelecao);
    let sincrono = true;
    let tomado = false;
    planeia(colado, (plano) => {
      // A text of one line with no question goes into the field as the browser puts it.
      if (sincrono && !plano.tabela && !/[\r\n]/.test(colado) && !plano.pergunta)
        return;
      tomado = true;
      if (aceitaEntrada())
        segue(plano, antes, depois);
    });
    sincrono = false;
    if (tomado || colado.search(/[\t;\r\n]/) >= 0)
      evento.preventDefault();
  });

  // A paste's plan carried out: asked first when it has a question.
  function segue(plano, antes, depois) {
    const cola = (juntar) => {
      const r = plano.resolve(juntar);
      if (r.erro !== '') {
        avisoColagem.textContent = r.erro;
        avisoColagem.hidden = false;
        avisoColagem.scrollIntoView({block: 'nearest'});
        linha.focus({preventScroll: true});
        return;
      }
      nomeia(r.nomes);
      const linhas = r.linhas.slice();
      if (linhas.length > 0) {
        linhas[0] = antes + linhas[0];
        linha.value = r.resto + depois;
      } else {
        linha.value = antes + r.resto + depois;
      }
      ajusta();
      if (linhas.length > 0)
        envia(linhas);
      linha.focus({preventScroll: true});
    };
    if (plano.pergunta)
      pergunta(escolha, plano.pergunta, cola, linha);
    else
      cola(true);
  }

  linha.addEventListener('input', ajusta);
  linha.addEventListener('keydown', (evento) => {
    if (evento.ctrlKey && !evento.altKey && (evento.key === 'd' || evento.key === 'D')) {
      evento.preventDefault();
      if (linha.value === '' && aceitaEntrada())
        fechaEntrada();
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

  return {
    ajusta,
    // The field emptied, and no refusal shown, for a new run.
    limpa() {
      avisoColagem.hidden = true;
      linha.value = '';
      ajusta();
    },
    // The refusal of a paste is let go once a line is sent.
    semAviso() { avisoColagem.hidden = true; },
  };
}

module.exports = {ligaCampo};
