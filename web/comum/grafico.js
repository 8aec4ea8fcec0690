// The picture of a parliament on the page: the seats as dots in rows of a half circle, or as
// sectors of a half ring when they are too many for dots (web/comum/hemiciclo.js lays them out),
// each party in its colour (web/comum/cores.js, or the one the operator picks in the legend);
// the majority marked, and the qualified majorities asked for; a legend whose entries build a
// coalition; the order of the parties; a title; and the picture saved as SVG or PNG. Each
// view feeds it its parties: the console's view one constituency's lists
// (web/consola/quadro.js's parlamento), the election's view the national result
// (web/eleicao/quadros.js).
'use strict';
const {elemento, svg} = require('./elementos.js');
const {botao, avisa, descarrega} = require('./acoes.js');
const cores = require('./cores.js');
const {numero} = require('./numeros.js');
const hemiciclo = require('./hemiciclo.js');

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
// `dados`: figura's; `estado`: figura's state.
const textoSvg = (dados, estado) =>
  '<?xml version="1.0" encoding="UTF-8"?>\n' + hemiciclo.xml(hemiciclo.arvore(desenhado(dados, estado), true)) + '\n';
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

// The groups of the picture: the parties with seats, each with its colour (`dados.escala`,
// web/comum/cores.js's escala unless the view gives its own, with the colours the operator
// picked, `estado.cores`), in the order given; then the seats in dispute.
function grupos(dados, estado) {
  const partidos = dados.partidos.filter((p) => p.lugares > 0);
  const escala = (dados.escala || cores.escala)(partidos, estado.cores || {});
  const g = partidos.map((p) => ({chave: p.chave, nome: p.nome, lugares: p.lugares, cor: escala.get(p.chave)}));
  if (dados.emDisputa > 0)
    g.push({chave: '', nome: 'Em disputa (empate)', lugares: dados.emDisputa, cor: 'none', disputa: true});
  return g;
}

// The title of the picture: the operator's, or the view's.
const tituloDe = (dados, estado) => (typeof estado.titulo === 'string' && estado.titulo.trim() !== '' ?
  estado.titulo.trim() : dados.titulo);

// What hemiciclo.arvore draws from the view's figures and the picture's state.
const desenhado = (dados, estado) => ({titulo: tituloDe(dados, estado), lugares: dados.lugares,
  grupos: hemiciclo.arranjo(grupos(dados, estado), estado), coligacao: estado.coligacao || [],
  qualificadas: estado.qualificadas || []});

// The picture and its legend, as a figure; a sentence where there are no seats to draw.
// `dados`: {titulo (the title unless the operator writes another), lugares, partidos
// ([{chave, nome, lugares}]), emDisputa (the seats in dispute), vazio (the sentence when no
// party has seats), escala (optional: (partidos, escolhidas) => a Map of the parties' colours
// by key)}. `estado` ({ordem, manual, coligacao, cores, titulo, qualificadas}: the order as
// hemiciclo.arranjo takes it, the coalition's keys, the colours picked by key, the title
// written, the keys of the qualified majorities marked) is kept in that object as the
// operator changes it, so that a picture drawn again from it keeps them; `aoMudar(estado)`
// is told of each change.
function figura(dados, estado = {}, aoMudar = () => {}) {
  const caixa = elemento('figure', undefined, 'figura');
  const {lugares} = dados;
  const todos = grupos(dados, estado);
  if (lugares === 0 || todos.length === 0) {
    caixa.appendChild(elemento('p', lugares === 0 ? 'Não há mandatos a eleger.' : dados.vazio));
    return caixa;
  }
  if (!Array.isArray(estado.coligacao))
    estado.coligacao = [];
  estado.coligacao = estado.coligacao.filter((k) => todos.some((g) => g.chave === k && !g.disputa));
  if (!estado.cores || typeof estado.cores !== 'object')
    estado.cores = {};
  if (!Array.isArray(estado.qualificadas))
    estado.qualificadas = [];
  const rotulo = 'Mandatos: ' + todos.map((g) => g.nome + ' ' + numero(g.lugares)).join(', ') + '.';
  let desenho = null;
  const titulo = elemento('p', '', 'titulo-figura');
  const legenda = elemento('figcaption');
  const lista = legenda.appendChild(elemento('ul', undefined, 'legenda'));
  const frase = elemento('p', '', 'coligacao');
  frase.setAttribute('role', 'status');
  const maioria = elemento('p', 'Maioria: ' + numero(hemiciclo.maioria(lugares)) + ' de ' + numero(lugares) +
    (lugares === 1 ? ' mandato.' : ' mandatos.') + ' Carregue nas listas para somar uma coligação.', 'nota');
  // Each party its own entry: a button that puts it in the coalition or takes it out, and
  // the colour it is drawn in, which the operator may change.
  const itens = new Map();
  for (const g of todos) {
    const item = elemento('li');
    const amostra = elemento('span', undefined, 'amostra' + (g.disputa ? ' disputa' : ''));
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
      const cor = item.appendChild(elemento('input', undefined, 'cor'));
      cor.type = 'color';
      cor.setAttribute('aria-label', 'Cor de ' + g.nome);
      cor.addEventListener('input', () => {
        estado.cores[g.chave] = cor.value.toLowerCase();
        redesenha();
      });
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
      estado.manual = hemiciclo.arranjo(todos, {...estado, ordem: 'lugares', coligacao: []}).map((g) => g.chave);
    redesenha();
  });
  const moveis = ordem.appendChild(elemento('ol', undefined, 'moveis'));
  const move = (chave, passo, qual) => {
    const base = hemiciclo.arranjo(todos, {...estado, coligacao: []}).filter((g) => !g.disputa).map((g) => g.chave);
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

  // The title, and the qualified majorities marked beside the absolute one.
  const afinar = elemento('details', undefined, 'afinar');
  afinar.appendChild(elemento('summary', 'Título e maiorias'));
  const campoTitulo = afinar.appendChild(elemento('label', 'Título da imagem: ')).appendChild(elemento('input'));
  campoTitulo.type = 'text';
  campoTitulo.placeholder = dados.titulo;
  campoTitulo.value = typeof estado.titulo === 'string' ? estado.titulo : '';
  campoTitulo.addEventListener('input', () => {
    estado.titulo = campoTitulo.value;
    redesenha();
  });
  for (const q of hemiciclo.qualificadas) {
    const k = hemiciclo.qualificada(lugares, q);
    const marca = afinar.appendChild(elemento('label', undefined, 'qualificada'));
    const caixaDeMarca = marca.appendChild(elemento('input'));
    caixaDeMarca.type = 'checkbox';
    caixaDeMarca.checked = estado.qualificadas.includes(q.chave);
    marca.appendChild(document.createTextNode(' Marcar ' + q.nome + ' (' + numero(k) + ')'));
    caixaDeMarca.addEventListener('change', () => {
      estado.qualificadas = hemiciclo.qualificadas.map((x) => x.chave).filter((c) =>
        (c === q.chave ? caixaDeMarca.checked : estado.qualificadas.includes(c)));
      redesenha();
    });
  }

  const acoes = elemento('div', undefined, 'acoes');
  acoes.appendChild(botao('Guardar imagem (SVG)', () =>
    descarrega(enderecoSvg(textoSvg(dados, estado)), nomeDeFicheiro(tituloDe(dados, estado)) + '.svg')));
  acoes.appendChild(botao('Guardar imagem (PNG)', () => {
    const largura = 2 * (desenho.getBoundingClientRect().width || 460);
    enderecoPng(textoSvg(dados, estado), largura).then((e) => descarrega(e, nomeDeFicheiro(tituloDe(dados, estado)) + '.png'),
      () => avisa('Não foi possível fazer a imagem PNG neste navegador.'));
  }));
  // Copied as an image where the browser lets a page put one on the clipboard; the notice
  // goes to the page's place for them, the coalition's sentence staying as it is.
  if (typeof ClipboardItem === 'function' && navigator.clipboard && navigator.clipboard.write) {
    acoes.appendChild(botao('Copiar imagem', () => {
      const largura = 2 * (desenho.getBoundingClientRect().width || 460);
      enderecoPng(textoSvg(dados, estado), largura).then((e) => fetch(e)).then((resposta) => resposta.blob())
        .then((png) => navigator.clipboard.write([new ClipboardItem({'image/png': png})]))
        .then(() => avisa('Imagem copiada.'),
          () => avisa('Não foi possível copiar a imagem: o navegador não o permitiu.'));
    }));
  }

  function redesenha() {
    const d = desenhado(dados, estado);
    const g = d.grupos;
    const novo = noDom(hemiciclo.arvore(d));
    novo.setAttribute('role', 'img');
    novo.setAttribute('aria-label', rotulo);
    novo.insertBefore(noDom(['title', {}, d.titulo]), novo.firstChild);
    if (desenho)
      desenho.replaceWith(novo);
    desenho = novo;
    titulo.textContent = d.titulo;
    const ativo = document.activeElement;
    // The entries are put in the picture's order only when it changed, so that a colour
    // being picked keeps its input in place.
    const agora = [...lista.children];
    if (agora.length !== g.length || g.some((x, k) => agora[k] !== itens.get(x.chave)))
      g.forEach((x) => lista.appendChild(itens.get(x.chave)));
    for (const x of g) {
      const item = itens.get(x.chave);
      const b = item.querySelector('button');
      if (b)
        b.setAttribute('aria-pressed', String(estado.coligacao.includes(x.chave)));
      if (!x.disputa) {
        item.querySelector('.amostra').style.background = x.cor;
        const cor = item.querySelector('.cor');
        if (cor.value !== x.cor)
          cor.value = x.cor;
      }
    }
    if (ativo && ativo !== document.activeElement && ativo.isConnected)
      ativo.focus();
    frase.textContent = hemiciclo.fraseDaColigacao(g.filter((x) => !x.disputa && estado.coligacao.includes(x.chave)), lugares);
    moveis.textContent = '';
    const base = hemiciclo.arranjo(todos, {...estado, coligacao: []}).filter((x) => !x.disputa);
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
  caixa.appendChild(titulo);
  caixa.appendChild(desenho);
  legenda.appendChild(frase);
  legenda.appendChild(maioria);
  if (todos.filter((x) => !x.disputa).length > 1)
    legenda.appendChild(ordem);
  legenda.appendChild(afinar);
  legenda.appendChild(acoes);
  caixa.appendChild(legenda);
  return caixa;
}

module.exports = {figura, textoSvg, desenhado};
