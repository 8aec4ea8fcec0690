// What the page's buttons do that both views share: the button itself, copying a text,
// saving a file, and the notice that tells the reader what a control did.
'use strict';
const {elemento} = require('./elementos.js');

// A button of text `texto` that does `accao` when pressed; of class `classe`, if given.
function botao(texto, accao, classe) {
  const b = elemento('button', texto, classe);
  b.type = 'button';
  if (accao)
    b.addEventListener('click', accao);
  return b;
}

// A notice to the reader in the page's one place for them (#mensagens), announced by screen
// readers: emptied first, so that the same text twice is announced twice. The notice stays
// at the foot of the screen, over the page: the page keeps as much room below its end, so
// that the controls there (the buttons that gave the notice) can still be scrolled clear.
function avisa(texto) {
  const mensagens = document.getElementById('mensagens');
  mensagens.textContent = '';
  mensagens.textContent = texto;
  if (!mensagens.dataset.medido && typeof ResizeObserver === 'function') {
    mensagens.dataset.medido = 'sim';
    new ResizeObserver(() => {
      document.body.style.paddingBottom = mensagens.offsetHeight > 0 ? 'calc(' + mensagens.offsetHeight + 'px + 1em)' : '';
    }).observe(mensagens);
  }
}

// Copies a text to the clipboard and says so, in `mensagem`, or says it could not.
function copia(conteudo, mensagem, aviso = avisa) {
  const falhou = () => {
    // Without the clipboard's interface (an older browser, a page not served securely),
    // the browser's own copy of a selected text.
    const area = elemento('textarea');
    area.value = conteudo;
    area.setAttribute('readonly', '');
    area.style.position = 'fixed';
    area.style.opacity = '0';
    document.body.appendChild(area);
    area.select();
    let feito = false;
    try { feito = document.execCommand('copy'); } catch (e) { feito = false; }
    area.remove();
    aviso(feito ? mensagem : 'Não foi possível copiar: o navegador não o permitiu.');
  };
  if (navigator.clipboard && navigator.clipboard.writeText)
    navigator.clipboard.writeText(conteudo).then(() => aviso(mensagem), falhou);
  else
    falhou();
}

// Saves what an address holds (a data: address) under a file name, by the browser's own
// download of a link, which needs no server and no permission.
function descarrega(endereco, nome) {
  const a = elemento('a');
  a.href = endereco;
  a.download = nome;
  document.body.appendChild(a);
  a.click();
  a.remove();
}

// Saves a text as a file of the given name and type (a CSV by default; a CSV starts with a
// byte order mark, so that spreadsheets read it as UTF-8).
function guarda(conteudo, nome = 'mandatos.csv', tipo = 'text/csv') {
  descarrega('data:' + tipo + ';charset=utf-8,' + encodeURIComponent((tipo === 'text/csv' ? '\ufeff' : '') + conteudo),
    nome);
}

module.exports = {botao, avisa, copia, guarda, descarrega};
