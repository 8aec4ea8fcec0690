// The result view that the page shows under each finished calculation: the summary, the
// picture of the seats (web/grafico.js), the table of the lists, and buttons to copy the
// result as text or CSV, save the CSV, print this result alone, and start a new count. It
// is drawn from the figures the program hands over (web/resultado.js), never from its text;
// the figures, the columns and the copies are web/figuras.js's.
'use strict';
const figuras = require('./figuras.js');
const {figura} = require('./grafico.js');

function elemento(nome, texto, classe) {
  const e = document.createElement(nome);
  if (texto !== undefined)
    e.textContent = texto;
  if (classe)
    e.className = classe;
  return e;
}

function botao(texto, classe, accao) {
  const b = elemento('button', texto, classe);
  b.type = 'button';
  b.addEventListener('click', accao);
  return b;
}

// Lists beyond this many are shown on request: the table starts with the lists that won
// a seat or stay tied.
const maxLinhasVisiveis = 30;

// A table cell: the column's figure, and under it the figures of the columns shown with it.
function celula(tipo, coluna, comSob, texto) {
  const c = elemento(tipo);
  c.appendChild(document.createTextNode(texto(coluna)));
  for (const outra of comSob.get(coluna.cabecalho) || []) {
    const valor = texto(outra);
    if (valor !== '')
      c.appendChild(elemento('span', valor, 'sob'));
  }
  return c;
}

// The table of the lists, from the columns' description; the columns shown under another
// go in its cells. With many lists, the lists with no seat and no tie are hidden at first.
function tabela(d) {
  const principais = figuras.naTabela.filter((c) => !c.sob);
  const comSob = new Map();
  for (const c of figuras.naTabela.filter((c) => c.sob))
    comSob.set(c.sob, (comSob.get(c.sob) || []).concat([c]));
  const t = elemento('table', undefined, 'listas');
  t.appendChild(elemento('caption', 'Resultado por lista'));
  const cabeca = t.appendChild(elemento('thead')).appendChild(elemento('tr'));
  for (const c of principais) {
    const th = celula('th', c, comSob, (k) => k.cabecalho);
    th.scope = 'col';
    cabeca.appendChild(th);
  }
  const corpo = t.appendChild(elemento('tbody'));
  const muitas = d.listas.length > maxLinhasVisiveis;
  for (const l of d.listas) {
    const tr = corpo.appendChild(elemento('tr', undefined, l.empatada ? 'empatada' : ''));
    principais.forEach((c, k) => {
      const cel = tr.appendChild(celula(k === 0 ? 'th' : 'td', c, comSob, (col) => col.celula(l)));
      if (k === 0)
        cel.scope = 'row';
      if (c.cabecalho === 'Mandatos' && l.empatada)
        cel.appendChild(elemento('span', 'empatada', 'marca'));
    });
    if (muitas && l.mandatos === 0 && !l.empatada)
      tr.hidden = true;
  }
  const total = t.appendChild(elemento('tfoot')).appendChild(elemento('tr'));
  principais.forEach((c, k) => {
    const cel = total.appendChild(celula(k === 0 ? 'th' : 'td', c, comSob, (col) => col.total(d)));
    if (k === 0)
      cel.scope = 'row';
  });
  return t;
}

let numero = 0;

// The view of one calculation. `opcoes.avisa(texto)` tells the reader what a button did;
// `opcoes.novaContagem()` answers the restart question with 0, as if typed.
function cria(r, opcoes) {
  numero++;
  const d = figuras.linhas(r);
  const seccao = elemento('section', undefined, 'resultado');
  seccao.setAttribute('aria-labelledby', 'resultado-' + numero);
  const titulo = seccao.appendChild(elemento('h2', 'Resultado ' + numero));
  titulo.id = 'resultado-' + numero;
  const topo = seccao.appendChild(elemento('div', undefined, 'topo'));
  topo.appendChild(elemento('p', figuras.resumo(d), 'resumo'));
  topo.appendChild(botao('Nova contagem', 'nova', () => opcoes.novaContagem()));
  seccao.appendChild(figura(r));

  const t = tabela(d);
  // A table still wider than the screen scrolls sideways, says so, and takes the keyboard.
  const caixa = seccao.appendChild(elemento('div', undefined, 'tabela'));
  caixa.setAttribute('role', 'region');
  caixa.setAttribute('aria-label', 'Tabela do resultado ' + numero);
  caixa.appendChild(t);
  const desliza = seccao.appendChild(elemento('p', 'Deslize a tabela para o lado para ver as outras colunas.',
    'nota desliza'));
  desliza.hidden = true;
  if (typeof ResizeObserver === 'function') {
    new ResizeObserver(() => {
      const larga = caixa.scrollWidth > caixa.clientWidth + 1;
      desliza.hidden = !larga;
      if (larga)
        caixa.tabIndex = 0;
      else
        caixa.removeAttribute('tabindex');
    }).observe(caixa);
  }

  const acoes = elemento('div', undefined, 'acoes');
  const escondidas = t.querySelectorAll('tbody tr[hidden]').length;
  if (escondidas > 0) {
    const nota = elemento('p', 'A tabela mostra as listas com mandatos ou empatadas; ' + escondidas +
      ' listas sem mandatos estão escondidas.', 'nota');
    seccao.appendChild(nota);
    const todas = botao('Mostrar as ' + d.listas.length + ' listas', 'todas', () => {
      t.querySelectorAll('tbody tr[hidden]').forEach((tr) => { tr.hidden = false; });
      todas.remove();
      nota.remove();
    });
    acoes.appendChild(todas);
  }
  acoes.appendChild(botao('Copiar texto', '', () =>
    copia(figuras.texto(r), 'Resultado copiado como texto.', opcoes.avisa)));
  acoes.appendChild(botao('Copiar CSV', '', () =>
    copia(figuras.csv(r), 'Resultado copiado como CSV.', opcoes.avisa)));
  acoes.appendChild(botao('Guardar CSV', '', () => guarda(figuras.csv(r))));
  acoes.appendChild(botao('Imprimir', '', () => imprime(seccao)));
  seccao.appendChild(acoes);
  return seccao;
}

// Whether the view still offers to start a new count: only while the program waits for
// the answer to the question after this result.
function ofereceNovaContagem(seccao, sim) {
  const b = seccao.querySelector('.nova');
  if (b)
    b.hidden = !sim;
}

// Prints this result alone, on a page of its own where it fits; the browser's own print
// command still prints the whole session.
function imprime(seccao) {
  document.body.classList.add('imprime-um');
  seccao.classList.add('a-imprimir');
  window.addEventListener('afterprint', () => {
    document.body.classList.remove('imprime-um');
    seccao.classList.remove('a-imprimir');
  }, {once: true});
  window.print();
}

function copia(conteudo, mensagem, avisa) {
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
    avisa(feito ? mensagem : 'Não foi possível copiar: o navegador não o permitiu.');
  };
  if (navigator.clipboard && navigator.clipboard.writeText)
    navigator.clipboard.writeText(conteudo).then(() => avisa(mensagem), falhou);
  else
    falhou();
}

function guarda(conteudo) {
  const a = elemento('a');
  a.href = 'data:text/csv;charset=utf-8,' + encodeURIComponent('\ufeff' + conteudo);
  a.download = 'mandatos.csv';
  document.body.appendChild(a);
  a.click();
  a.remove();
}

module.exports = {cria, ofereceNovaContagem};
