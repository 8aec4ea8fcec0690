// The picture of a parliament on the page: the seats as dots in rows of a half circle, or as
// sectors of a half ring when they are too many for dots (web/comum/hemiciclo.js lays them out),
// in the colours of web/consola/quadro.js; the majority marked; a legend whose entries build a
// coalition; the order of the lists; and the picture saved as SVG or PNG. For one
// constituency's result (deResultado) and for an election's national result (deNacional).
'use strict';
const {elemento, svg} = require('./elementos.js');
const {botao, descarrega} = require('./acoes.js');
const {grupos} = require('../consola/quadro.js');
const {numero} = require('./numeros.js');
const hemiciclo = require('./hemiciclo.js');

// The picture's figures from a result as the program hands it over (web/resultado.js).
function deResultado(r, titulo = 'Mandatos') {
  return {titulo, lugares: r.mandatos_a_eleger, grupos: grupos(r),
    vazio: r.mandatos_a_eleger === 0 ? 'Não há mandatos a eleger.' :
      'Nenhuma lista tem votos acima de zero: nenhum mandato foi atribuído.'};
}

// The picture's figures from an election's national result (web/eleicao/apuramento.js's `nacional`:
// the seats to elect, the parties with their seats, the seats in dispute), a party's name
// standing for its label so that its colour stays with it.
function deNacional(n, titulo = 'Parlamento') {
  const r = {mandatos_a_eleger: n.mandatos, mandatos_em_disputa: n.emDisputa,
    listas: n.partidos.map((p) => ({rotulo: p.nome, nome: p.nome, mandatos: p.mandatos}))};
  return {...deResultado(r, titulo), vazio: 'Nenhum partido tem mandatos.'};
}

// A tree of hemiciclo.arvore's as SVG elements of the page.
function noDom(no) {
  if (typeof no === 'string')
    return document.createTextNode(no);
  const [nome, atributos, ...filhos] = no;
  const e = svg(nome, atributos);
  filhos.forEach((f) => e.appendChild(noDom(f)));
  return e;
}

// The picture on its own as an SVG file's text.
const textoSvg = (dados, estado) =>
  '<?xml version="1.0" encoding="UTF-8"?>\n' + hemiciclo.xml(hemiciclo.arvore({...dados,
    grupos: hemiciclo.arranjo(dados.grupos, estado)}, true)) + '\n';
const enderecoSvg = (texto) => 'data:image/svg+xml;charset=utf-8,' + encodeURIComponent(texto);

// The same picture as PNG, `largura` pixels wide: the SVG drawn through an image onto a
// canvas. Gives a promise of the PNG's data: address.
function enderecoPng(texto, largura) {
  return new Promise((pronto, falha) => {
    const imagem = new Image();
    imagem.onload = () => {
      const tela = document.createElement('canvas');
      tela.width = Math.round(largura);
      tela.height = Math.round(largura * imagem.naturalHeight / imagem.naturalWidth);
      tela.getContext('2d').drawImage(imagem, 0, 0, tela.width, tela.height);
      pronto(tela.toDataURL('image/png'));
    };
    imagem.onerror = () => falha(new Error('A imagem não se pôde desenhar.'));
    imagem.src = enderecoSvg(texto);
  });
}

const nomeDeFicheiro = (titulo) => (titulo.normalize('NFD').replace(/[\u0300-\u036f]/g, '').toLowerCase()
  .replace(/[^a-z0-9]+/g, '-').replace(/^-|-$/g, '') || 'mandatos');

// The picture and its legend, as a figure; a sentence where there are no seats to draw.
// `dados`: deResultado's or deNacional's. `estado` ({ordem, manual, coligacao}, as
// hemiciclo.arranjo takes it) is kept in that object as the operator changes it, so that a
// picture drawn again from it (a list named) keeps them; `aoMudar(estado)` is told of each
// change.
function figura(dados, estado = {}, aoMudar = () => {}) {
  const caixa = elemento('figure', undefined, 'figura');
  const {lugares} = dados;
  if (lugares === 0 || dados.grupos.length === 0) {
    caixa.appendChild(elemento('p', lugares === 0 ? 'Não há mandatos a eleger.' : dados.vazio));
    return caixa;
  }
  if (!Array.isArray(estado.coligacao))
    estado.coligacao = [];
  estado.coligacao = estado.coligacao.filter((k) => dados.grupos.some((g) => g.chave === k && !g.disputa));
  const rotulo = 'Mandatos: ' + dados.grupos.map((g) => g.nome + ' ' + numero(g.lugares)).join(', ') + '.';
  let desenho = null;
  const legenda = elemento('figcaption');
  const lista = legenda.appendChild(elemento('ul', undefined, 'legenda'));
  const frase = elemento('p', '', 'coligacao');
  frase.setAttribute('role', 'status');
  const maioria = elemento('p', 'Maioria: ' + numero(hemiciclo.maioria(lugares)) + ' de ' + numero(lugares) +
    (lugares === 1 ? ' mandato.' : ' mandatos.') + ' Carregue nas listas para somar uma coligação.', 'nota');
  const itens = new Map();
  for (const g of dados.grupos) {
    const item = elemento('li');
    const amostra = elemento('span', undefined, 'amostra' + (g.disputa ? ' disputa' : ''));
    amostra.style.background = g.disputa ? '' : g.cor;
    amostra.setAttribute('aria-hidden', 'true');
    // A name in another direction (Hebrew, Arabic) keeps to itself, the count after it.
    const partes = [amostra, elemento('bdi', g.nome), document.createTextNode(': ' + numero(g.lugares))];
    if (g.disputa) {
      partes.forEach((p) => item.appendChild(p));
    } else {
      const b = item.appendChild(botao('', () => {
        const k = estado.coligacao.indexOf(g.chave);
        if (k >= 0)
          estado.coligacao.splice(k, 1);
        else
          estado.coligacao.push(g.chave);
        redesenha();
        b.focus();
      }, 'entrada'));
      partes.forEach((p) => b.appendChild(p));
    }
    itens.set(g.chave, item);
  }

  // The order of the lists: by seats, as typed, or by hand, each list moved left or right.
  const ordem = elemento('details', undefined, 'ordem');
  ordem.appendChild(elemento('summary', 'Ordem das listas'));
  const escolha = ordem.appendChild(elemento('label', 'Ordem: '));
  const seletor = escolha.appendChild(elemento('select'));
  [['lugares', 'por mandatos'], ['entrada', 'como escritas'], ['manual', 'à escolha']].forEach(([v, t]) => {
    const o = seletor.appendChild(elemento('option', t));
    o.value = v;
  });
  seletor.value = estado.ordem || 'lugares';
  seletor.addEventListener('change', () => {
    estado.ordem = seletor.value;
    if (estado.ordem === 'manual' && !estado.manual)
      estado.manual = hemiciclo.arranjo(dados.grupos, {...estado, ordem: 'lugares', coligacao: []}).map((g) => g.chave);
    redesenha();
  });
  const moveis = ordem.appendChild(elemento('ol', undefined, 'moveis'));
  const move = (chave, passo, qual) => {
    const base = hemiciclo.arranjo(dados.grupos, {...estado, coligacao: []}).filter((g) => !g.disputa && g.chave !== 'outras')
      .map((g) => g.chave);
    const i = base.indexOf(chave);
    const j = i + passo;
    if (j < 0 || j >= base.length)
      return;
    [base[i], base[j]] = [base[j], base[i]];
    estado.ordem = 'manual';
    estado.manual = base;
    seletor.value = 'manual';
    redesenha();
    const alvo = moveis.querySelector('[data-chave="' + CSS.escape(chave) + '"] .' + qual);
    if (alvo)
      alvo.focus();
  };

  const acoes = elemento('div', undefined, 'acoes');
  acoes.appendChild(botao('Guardar imagem (SVG)', () =>
    descarrega(enderecoSvg(textoSvg(dados, estado)), nomeDeFicheiro(dados.titulo) + '.svg')));
  acoes.appendChild(botao('Guardar imagem (PNG)', () => {
    const largura = 2 * (desenho.getBoundingClientRect().width || 460);
    enderecoPng(textoSvg(dados, estado), largura).then((e) => descarrega(e, nomeDeFicheiro(dados.titulo) + '.png'),
      () => { frase.textContent = 'Não foi possível fazer a imagem PNG neste navegador.'; });
  }));
  // Copied as an image where the browser lets a page put one on the clipboard.
  if (typeof ClipboardItem === 'function' && navigator.clipboard && navigator.clipboard.write) {
    acoes.appendChild(botao('Copiar imagem', () => {
      const largura = 2 * (desenho.getBoundingClientRect().width || 460);
      enderecoPng(textoSvg(dados, estado), largura).then((e) => fetch(e)).then((resposta) => resposta.blob())
        .then((png) => navigator.clipboard.write([new ClipboardItem({'image/png': png})]))
        .then(() => { frase.textContent = 'Imagem copiada.'; },
          () => { frase.textContent = 'Não foi possível copiar a imagem: o navegador não o permitiu.'; });
    }));
  }

  function redesenha() {
    const g = hemiciclo.arranjo(dados.grupos, estado);
    const novo = noDom(hemiciclo.arvore({...dados, grupos: g}));
    novo.setAttribute('role', 'img');
    novo.setAttribute('aria-label', rotulo);
    novo.insertBefore(noDom(['title', {}, dados.titulo]), novo.firstChild);
    if (desenho)
      desenho.replaceWith(novo);
    desenho = novo;
    const ativo = document.activeElement;
    for (const x of g) {
      const item = itens.get(x.chave);
      lista.appendChild(item);
      const b = item.querySelector('button');
      if (b)
        b.setAttribute('aria-pressed', String(estado.coligacao.includes(x.chave)));
    }
    if (ativo && ativo !== document.activeElement && ativo.isConnected)
      ativo.focus();
    frase.textContent = hemiciclo.fraseDaColigacao(g.filter((x) => estado.coligacao.includes(x.chave)), lugares);
    moveis.textContent = '';
    const base = hemiciclo.arranjo(dados.grupos, {...estado, coligacao: []}).filter((x) => !x.disputa && x.chave !== 'outras');
    base.forEach((x, k) => {
      const li = moveis.appendChild(elemento('li'));
      li.dataset.chave = x.chave;
      li.appendChild(elemento('bdi', x.nome));
      const esquerda = li.appendChild(botao('\u25C0', () => move(x.chave, -1, 'esquerda'), 'esquerda'));
      esquerda.setAttribute('aria-label', 'Mover ' + x.nome + ' para a esquerda');
      esquerda.disabled = k === 0;
      const direita = li.appendChild(botao('\u25B6', () => move(x.chave, 1, 'direita'), 'direita'));
      direita.setAttribute('aria-label', 'Mover ' + x.nome + ' para a direita');
      direita.disabled = k === base.length - 1;
    });
    aoMudar(estado);
  }
  redesenha();
  caixa.appendChild(desenho);
  legenda.appendChild(frase);
  legenda.appendChild(maioria);
  if (dados.grupos.filter((x) => !x.disputa && x.chave !== 'outras').length > 1)
    legenda.appendChild(ordem);
  legenda.appendChild(acoes);
  caixa.appendChild(legenda);
  return caixa;
}

module.exports = {figura, deResultado, deNacional, textoSvg};
