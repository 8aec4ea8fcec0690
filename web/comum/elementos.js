// New elements of the page: HTML with its text, as text (the operator's names included,
// never read as markup), and SVG with its attributes.
'use strict';

// An HTML element `nome`, with `texto` as its text and `classe` as its class, each if given.
function elemento(nome, texto, classe) {
  const e = document.createElement(nome);
  if (texto !== undefined)
    e.textContent = texto;
  if (classe)
    e.className = classe;
  return e;
}

// An SVG element `nome` with the given attributes.
function svg(nome, atributos) {
  const e = document.createElementNS('http://www.w3.org/2000/svg', nome);
  for (const k in atributos)
    e.setAttribute(k, atributos[k]);
  return e;
}

module.exports = {elemento, svg};
