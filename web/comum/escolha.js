// The page's one question dialog: a text and two answers, and Cancel.
'use strict';

// Asks `p` ({texto, juntar, separar}: the question and its two answers) in the dialog
// `escolha`; the answer goes to `responde` (true for the first), and Cancel sends nothing.
// `devolve` (an element) takes the focus once the dialog has closed, anew: an element that
// the closing dialog hands the focus back to is left where no key reaches it.
function pergunta(escolha, p, responde, devolve) {
  escolha.querySelector('.texto').textContent = p.texto;
  escolha.querySelector('.juntar').textContent = p.juntar;
  escolha.querySelector('.separar').textContent = p.separar;
  escolha.onclose = () => setTimeout(() => {
    devolve.blur();
    if (escolha.returnValue === 'juntar' || escolha.returnValue === 'separar')
      responde(escolha.returnValue === 'juntar');
    else
      devolve.focus({preventScroll: true});
  }, 0);
  escolha.returnValue = '';
  escolha.showModal();
}

module.exports = {pergunta};
