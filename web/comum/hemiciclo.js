// The parliament picture's pure parts: the seats laid out as dots in rows of a half circle,
// the order of the lists and the coalition, the majority, and the picture as a tree of SVG
// elements that the page puts on the screen (web/comum/grafico.js) or writes out as a file.
'use strict';
const {numero} = require('./numeros.js');

// Beyond this many seats the picture is a half ring of sectors instead of dots.
const maxPontos = 1000;
// The drawing's frame: the half circle's centre and outer radius, in SVG units (y down).
const cx = 200, cy = 200, raioExterior = 190;

// The majority of `lugares` seats: half of them plus one, halves dropped (116 of 230 and
// of 231).
const maioria = (lugares) => Math.floor(lugares / 2) + 1;

// The seats that each of `n` rows can hold, the inner row first, in a half circle of outer
// radius 1 whose inner row lies at radius 1/2: the rows are 1/(2n - 1) apart, the outer one
// half that inside the outer arc; in a row the dots' centres are at least the rows' spacing
// apart, and its end dots stand half the spacing above the base line.
function capacidades(n) {
  const espessura = 1 / (2 * n - 1);
  return Array.from({length: n}, (_, i) => {
    const raio = 0.5 + i * espessura;
    const inicio = Math.asin(Math.min(1, espessura / (2 * raio)));
    return Math.floor(raio * (Math.PI - 2 * inicio) / espessura + 1e-9) + 1;
  });
}

// The fewest rows that hold `lugares` seats.
function numeroDeFilas(lugares) {
  let n = 1;
  while (capacidades(n).reduce((a, b) => a + b, 0) < lugares)
    n++;
  return n;
}

// The seats of the rows: each row's share of `lugares` in proportion to what it can hold,
// the seats left by the halves dropped going to the rows with the largest remainders.
function lugaresPorFila(lugares, capacidade) {
  const total = capacidade.reduce((a, b) => a + b, 0);
  const quotas = capacidade.map((c) => lugares * c / total);
  const porFila = quotas.map(Math.floor);
  let faltam = lugares - porFila.reduce((a, b) => a + b, 0);
  quotas.map((q, i) => [q - porFila[i], i]).sort((a, b) => b[0] - a[0] || b[1] - a[1])
    .slice(0, faltam).forEach(([, i]) => { porFila[i]++; });
  return porFila;
}

// The dots of `lugares` seats (1 to maxPontos): {filas, raio (of a dot), pontos: [{x, y,
// angulo}]}, the points from left to right (by angle from the right end of the base line,
// the larger first; the inner row first where two share an angle), in SVG units. Giving the
// seats of the lists in this order to each list in turn makes each list's seats one wedge.
function disposicao(lugares) {
  const n = numeroDeFilas(lugares);
  const espessura = 1 / (2 * n - 1);
  const porFila = lugaresPorFila(lugares, capacidades(n));
  const pontos = [];
  porFila.forEach((k, i) => {
    const raio = 0.5 + i * espessura;
    const inicio = Math.asin(Math.min(1, espessura / (2 * raio)));
    for (let j = 0; j < k; j++) {
      const angulo = k === 1 ? Math.PI / 2 : Math.PI - inicio - (Math.PI - 2 * inicio) * j / (k - 1);
      pontos.push({angulo, fila: i, x: cx + raioExterior * raio * Math.cos(angulo),
        y: cy - raioExterior * raio * Math.sin(angulo)});
    }
  });
  pontos.sort((a, b) => b.angulo - a.angulo || a.fila - b.fila);
  return {filas: n, raio: raioExterior * Math.min(0.4 * espessura, 0.12), pontos};
}

// The groups ({chave, nome, lugares, cor}, the seats in dispute one group marked `disputa`) in
// the picture's order, from left to right. `estado.ordem`: 'lugares' (the most seats first,
// ties in entry order, the default), 'entrada' (as given), or 'manual' (the keys of
// `estado.manual`, others after them by seats); the seats in dispute stay at the right end.
// The groups of the coalition (`estado.coligacao`, keys) come first, in the order above.
function arranjo(grupos, estado = {}) {
  const fixo = (g) => g.disputa === true;
  const proprios = grupos.filter((g) => !fixo(g));
  const porLugares = proprios.map((g, i) => [g, i]).sort((a, b) => b[0].lugares - a[0].lugares || a[1] - b[1])
    .map(([g]) => g);
  let base = estado.ordem === 'entrada' ? proprios : porLugares;
  if (estado.ordem === 'manual' && Array.isArray(estado.manual)) {
    const pela = estado.manual.map((k) => proprios.find((g) => g.chave === k)).filter(Boolean);
    base = pela.concat(porLugares.filter((g) => !pela.includes(g)));
  }
  base = base.concat(grupos.filter(fixo));
  const escolhidos = estado.coligacao || [];
  const dentro = (g) => !fixo(g) && escolhidos.includes(g.chave);
  return base.filter(dentro).concat(base.filter((g) => !dentro(g)));
}

// The qualified majorities the picture can mark beside the absolute one: a fraction of the
// seats, rounded up (two thirds of 230 are 154 seats, three fifths 138).
const qualificadas = [{chave: '2/3', nome: 'dois terços', num: 2, den: 3}, {chave: '3/5', nome: 'três quintos', num: 3, den: 5}];
const qualificada = (lugares, {num, den}) => Math.floor((num * lugares + den - 1) / den);

// The picture's state as a link or a file keeps it, checked as it is read back: its order
// ('lugares', 'entrada' or 'manual', with the keys in that order), the keys of its coalition,
// the colours picked (#rrggbb) by key, the title written and the qualified majorities
// marked; each key one that `eChave` takes. What is not one of those is let go; null when
// nothing is left of its own (an older link, which has only the order and the coalition,
// reads as before).
function estadoLido(f, eChave) {
  if (!f || typeof f !== 'object')
    return null;
  const chaves = (x) => Array.isArray(x) && x.every((k) => typeof k === 'string' && eChave(k));
  const ordem = ['lugares', 'entrada', 'manual'].includes(f.ordem) ? f.ordem : 'lugares';
  const feito = {ordem, coligacao: chaves(f.coligacao) ? f.coligacao.slice() : []};
  if (ordem === 'manual')
    feito.manual = chaves(f.manual) ? f.manual.slice() : [];
  if (f.cores && typeof f.cores === 'object' && !Array.isArray(f.cores)) {
    const cores = Object.entries(f.cores).filter(([k, c]) => eChave(k) && typeof c === 'string' && /^#[0-9a-f]{6}$/.test(c));
    if (cores.length > 0)
      feito.cores = Object.fromEntries(cores);
  }
  if (typeof f.titulo === 'string' && f.titulo.trim() !== '')
    feito.titulo = f.titulo.slice(0, 200);
  if (Array.isArray(f.qualificadas)) {
    const q = qualificadas.map((x) => x.chave).filter((c) => f.qualificadas.includes(c));
    if (q.length > 0)
      feito.qualificadas = q;
  }
  return Object.keys(feito).length === 2 && ordem === 'lugares' && feito.coligacao.length === 0 ? null : feito;
}

// The sentence on a coalition of `grupos` among `lugares` seats: its sum, and what it
// lacks for the majority or has to spare. Empty with no group.
function fraseDaColigacao(grupos, lugares) {
  if (grupos.length === 0)
    return '';
  const soma = grupos.reduce((a, g) => a + g.lugares, 0);
  const m = maioria(lugares);
  const inicio = grupos.map((g) => g.nome).join(' + ') + ': ' + numero(soma) + (soma === 1 ? ' mandato' : ' mandatos') + '; ';
  if (soma < m)
    return inicio + (m - soma === 1 ? 'falta 1' : 'faltam ' + numero(m - soma)) + ' para a maioria (' + numero(m) + ')';
  if (soma === m)
    return inicio + 'maioria (' + numero(m) + ') sem mandatos de folga';
  return inicio + 'maioria com ' + numero(soma - m) + (soma - m === 1 ? ' mandato' : ' mandatos') + ' de folga';
}

// The colours of the page's light scheme, for a picture saved on its own.
const tinta = '#1b1f24', fundo = '#ffffff';

// A text in lines of at most `largura` characters, broken at spaces (a longer word stays
// whole on its line).
function emLinhas(texto, largura) {
  const linhas = [];
  for (const palavra of texto.split(' ')) {
    const ultima = linhas.length - 1;
    if (ultima >= 0 && linhas[ultima].length + 1 + palavra.length <= largura)
      linhas[ultima] += ' ' + palavra;
    else
      linhas.push(palavra);
  }
  return linhas;
}

// The picture as a tree of [name, attributes, ...children] and texts: `dados` {titulo,
// lugares, grupos (in the picture's order), coligacao (the keys of the coalition's groups,
// which lead the order), qualificadas (the keys of the qualified majorities marked)}; the
// dots (or, past maxPontos seats, the sectors) in each group's colour, the seats in dispute
// outlined; the total in the centre; the majority, and each qualified majority marked,
// drawn across the half circle and written; the coalition's seats under an arc outside the
// half circle. `autonomo`: a picture on its own (a file), with a background, the title
// above, the legend below (the coalition's groups in bold) and the coalition's sentence,
// and its colours written in, where the page's picture takes them from the page's style.
function arvore(dados, autonomo = false) {
  const {lugares, grupos} = dados;
  const coligacao = grupos.filter((g) => !g.disputa && (dados.coligacao || []).includes(g.chave));
  const soma = coligacao.reduce((t, g) => t + g.lugares, 0);
  const m = maioria(lugares);
  const filhos = [];
  // The angle of the line that parts the first `k` seats (0 < k < lugares) from the rest.
  let angulo;
  if (lugares <= maxPontos) {
    const d = disposicao(lugares);
    let p = 0;
    for (const g of grupos) {
      const pontos = [];
      for (let s = 0; s < g.lugares; s++, p++) {
        const q = d.pontos[p];
        pontos.push(['circle', {cx: q.x.toFixed(2), cy: q.y.toFixed(2), r: d.raio.toFixed(2),
          ...(g.disputa ? {class: 'disputa', fill: 'none', stroke: tinta, 'stroke-width': 1.5, 'stroke-dasharray': '2 2'} :
            {fill: g.cor})}]);
      }
      filhos.push(['g', {}, ['title', {}, g.nome + ': ' + numero(g.lugares)], ...pontos]);
    }
    const a = d.pontos.map((q) => q.angulo);
    angulo = (k) => (k < lugares ? (a[k - 1] + a[k]) / 2 : a[lugares - 1] / 2);
  } else {
    const ponto = (raio, fracao) => {
      const angulo = Math.PI * (1 - fracao);
      return (cx + raio * Math.cos(angulo)).toFixed(2) + ' ' + (cy - raio * Math.sin(angulo)).toFixed(2);
    };
    const fora = raioExterior, dentro = 95;
    let inicio = 0;
    // Each sector's arcs are the shorter way round (the large-arc flag 0): the outer arc
    // clockwise and the inner one back, both above the centre.
    for (const g of grupos) {
      const fim = inicio + g.lugares / lugares;
      filhos.push(['path', {
        d: 'M ' + ponto(dentro, inicio) + ' L ' + ponto(fora, inicio) + ' A ' + fora + ' ' + fora + ' 0 0 1 ' +
          ponto(fora, fim) + ' L ' + ponto(dentro, fim) + ' A ' + dentro + ' ' + dentro + ' 0 0 0 ' + ponto(dentro, inicio) + ' Z',
        ...(g.disputa ? {class: 'disputa', fill: 'none', stroke: tinta, 'stroke-width': 1.5, 'stroke-dasharray': '2 2'} :
          {fill: g.cor, stroke: fundo, 'stroke-width': 1.5}),
      }, ['title', {}, g.nome + ': ' + numero(g.lugares)]]);
      inicio = fim;
    }
    angulo = (k) => Math.PI * (1 - k / lugares);
  }
  // The coalition's arc, from the left end of the base line to the end of its seats.
  if (soma > 0) {
    const raio = raioExterior + 9;
    const fim = soma < lugares ? angulo(soma) : 0;
    filhos.push(['path', {class: 'arco-coligacao', d: 'M ' + (cx - raio) + ' ' + cy + ' A ' + raio + ' ' + raio + ' 0 0 1 ' +
      (cx + raio * Math.cos(fim)).toFixed(2) + ' ' + (cy - raio * Math.sin(fim)).toFixed(2),
    fill: 'none', stroke: tinta, 'stroke-width': 3, 'stroke-linecap': 'round'},
    ['title', {}, 'Coligação: ' + numero(soma) + (soma === 1 ? ' mandato' : ' mandatos')]]);
  }
  // Each mark a line across the half circle and its label beyond the arch; a label that
  // would cover one already written (marks a seat or two apart) moves beside it, on the
  // side away from the centre line, where nothing else is drawn at that height. The qualified majorities that fall on the same seat share one mark.
  const escritos = [];
  const marca = (k, classe, tracado, texto) => {
    const c = Math.cos(angulo(k)), s = Math.sin(angulo(k));
    const [r0, r1] = [raioExterior * 0.42, raioExterior + 6];
    filhos.push(['line', {class: classe, x1: (cx + r0 * c).toFixed(2), y1: (cy - r0 * s).toFixed(2),
      x2: (cx + r1 * c).toFixed(2), y2: (cy - r1 * s).toFixed(2), stroke: tinta, 'stroke-width': 1.5, 'stroke-dasharray': tracado}]);
    let ancora = c > 0.3 ? 'start' : c < -0.3 ? 'end' : 'middle';
    // The label's box, at 13 units a line and about 7.5 a character.
    const largura = 7.5 * texto.length;
    const rotulo = raioExterior + 16;
    let x = cx + rotulo * c, y = Math.min(cy - rotulo * s, cy - 4);
    const caixa = () => {
      const x0 = ancora === 'start' ? x : ancora === 'end' ? x - largura : x - largura / 2;
      return {x0, x1: x0 + largura, y};
    };
    for (let vez = 0; vez < 3; vez++) {
      const q = caixa();
      const e = escritos.find((o) => q.x0 < o.x1 && o.x0 < q.x1 && Math.abs(q.y - o.y) < 15);
      if (!e)
        break;
      if (c >= 0) {
        ancora = 'start';
        x = e.x1 + 6;
      } else {
        ancora = 'end';
        x = e.x0 - 6;
      }
    }
    escritos.push(caixa());
    filhos.push(['text', {class: classe, x: x.toFixed(2), y: y.toFixed(2), 'text-anchor': ancora, 'font-size': 13,
      fill: tinta}, texto]);
  };
  marca(m, 'maioria', '5 3', 'maioria: ' + numero(m));
  const porLugar = new Map();
  for (const q of qualificadas.filter((x) => (dados.qualificadas || []).includes(x.chave))) {
    const k = qualificada(lugares, q);
    if (k > m && k < lugares)
      porLugar.set(k, (porLugar.has(k) ? porLugar.get(k) + ' e ' : '') + q.chave);
  }
  [...porLugar].sort((x, y) => x[0] - y[0]).forEach(([k, nomes]) => marca(k, 'qualificada', '1 3', nomes + ': ' + numero(k)));
  filhos.push(['text', {class: 'total', x: cx, y: cy - 4, 'text-anchor': 'middle', 'font-size': 34, 'font-weight': 'bold', fill: tinta},
    numero(lugares)]);
  const fonte = 'system-ui, sans-serif';
  if (!autonomo)
    return ['svg', {viewBox: '-30 -22 460 226', class: 'hemiciclo', 'font-family': fonte}, ...filhos];
  const legenda = grupos.map((g, k) => ['g', {}, ['circle', {cx: 8, cy: 232 + 20 * k, r: 6,
    ...(g.disputa ? {fill: 'none', stroke: tinta, 'stroke-dasharray': '2 2'} : {fill: g.cor})}],
  ['text', {x: 20, y: 237 + 20 * k, 'font-size': 14, fill: tinta, ...(coligacao.includes(g) ? {'font-weight': 'bold'} : {})},
    g.nome + ': ' + numero(g.lugares)]]);
  const frase = soma > 0 ? emLinhas('Coligação: ' + fraseDaColigacao(coligacao, lugares) + '.', 58) : [];
  const fraseY = 237 + 20 * grupos.length + 8;
  const textoDaFrase = frase.map((l, k) => ['text', {class: 'coligacao', x: 0, y: fraseY + 20 * k, 'font-size': 14,
    'font-weight': 'bold', fill: tinta}, l]);
  const titulo = emLinhas(dados.titulo, 46);
  const topo = -50 - 20 * (titulo.length - 1);
  const altura = 226 + 64 + 20 * grupos.length + (frase.length ? 8 + 20 * frase.length : 0) - topo - 50;
  return ['svg', {xmlns: 'http://www.w3.org/2000/svg', viewBox: '-30 ' + topo + ' 460 ' + altura, width: 460, height: altura,
    'font-family': fonte}, ['title', {}, dados.titulo],
  ['rect', {x: -30, y: topo, width: 460, height: altura, fill: fundo}],
  ...titulo.map((l, k) => ['text', {class: 'titulo', x: 200, y: topo + 20 + 20 * k, 'text-anchor': 'middle', 'font-size': 16,
    'font-weight': 'bold', fill: tinta}, l]),
  ...filhos, ...legenda, ...textoDaFrase];
}

// A tree of arvore's as XML text, every text and attribute escaped.
function xml(no) {
  if (typeof no === 'string')
    return escapa(no);
  const [nome, atributos, ...filhos] = no;
  const a = Object.entries(atributos).map(([k, v]) => ' ' + k + '="' + escapa(String(v)) + '"').join('');
  return '<' + nome + a + (filhos.length ? '>' + filhos.map(xml).join('') + '</' + nome + '>' : '/>');
}
// The control characters that XML cannot hold are left out.
const escapa = (t) => t.replace(/[\u0000-\u0008\u000B\u000C\u000E-\u001F\uFFFE\uFFFF]/g, '')
  .replace(/[&<>"]/g, (c) => ({'&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;'})[c]);

module.exports = {maxPontos, maioria, qualificadas, qualificada, capacidades, numeroDeFilas, disposicao, arranjo,
  estadoLido, fraseDaColigacao, emLinhas, arvore, xml,
  raioExterior, centro: {x: cx, y: cy}};
