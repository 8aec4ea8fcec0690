// The picture of a result: the seats as dots in a half circle, or as sectors of a half
// ring when they are too many for dots, in the colours of web/quadro.js, with a legend.
'use strict';
const {elemento, svg} = require('./elementos.js');
const {grupos} = require('./quadro.js');
const {numero} = require('./numeros.js');

// Seats as dots in rows of a half circle, the first list on the left, when there are few
// enough for a dot each; rows hold seats in proportion to their length.
const maxPontos = 600;
function hemiciclo(g, lugares) {
  let filas = Math.max(1, Math.round(Math.sqrt(lugares * 0.27)));
  let interior = filas === 1 ? 0.7 : 0.4;
  let raios = [];
  let soma = 0;
  for (let k = 0; k < filas; k++) {
    raios.push(interior + (1 - interior) * (filas === 1 ? 0.5 : k / (filas - 1)));
    soma += raios[k];
  }
  // Seats per row by the largest remainders of their shares of the rows' length.
  let porFila = raios.map((f) => Math.floor(lugares * f / soma));
  let faltam = lugares - porFila.reduce(function (a, b) { return a + b; }, 0);
  raios.map((f, k) => [lugares * f / soma - porFila[k], k])
    .sort(function (a, b) { return b[0] - a[0]; })
    .slice(0, faltam).forEach(function (p) { porFila[p[1]]++; });
  let posicoes = [];
  porFila.forEach(function (n, k) {
    for (let j = 0; j < n; j++) {
      let angulo = n === 1 ? Math.PI / 2 : Math.PI * (1 - j / (n - 1));
      posicoes.push({angulo: angulo, raio: raios[k]});
    }
  });
  posicoes.sort(function (a, b) { return b.angulo - a.angulo || a.raio - b.raio; });
  // Dots as large as the rows' spacing and the outer row's allow, within the drawing.
  let passo = filas === 1 ? 0.3 : (1 - interior) / (filas - 1);
  let arco = Math.PI / Math.max(1, porFila[filas - 1] - 1);
  let raioPonto = Math.max(0.8, Math.min(190 * Math.min(passo, arco) * 0.45, 24));
  let raio = 198 - raioPonto;
  // A single row of a few seats: an arc just long enough for its dots to nearly touch.
  if (filas === 1 && lugares > 1)
    raio = Math.min(raio, 2.5 * raioPonto * (lugares - 1) / Math.PI / raios[0]);
  let cx = 200, cy = raio + raioPonto + 2;
  // The drawing is cut to its dots, so that a few seats are not lost in a wide arc.
  let xs = posicoes.map(function (p) { return cx + raio * p.raio * Math.cos(p.angulo); });
  let ys = posicoes.map(function (p) { return cy - raio * p.raio * Math.sin(p.angulo); });
  let x0 = Math.min.apply(null, xs) - raioPonto - 2, y0 = Math.min.apply(null, ys) - raioPonto - 2;
  let desenho = svg('svg', {
    viewBox: [x0, y0, Math.max.apply(null, xs) + raioPonto + 2 - x0, Math.max.apply(null, ys) + raioPonto + 2 - y0]
      .map(function (v) { return v.toFixed(1); }).join(' '),
    class: 'hemiciclo',
  });
  // Drawn at the scale of the whole half circle, so that a small one stays small.
  let largura = Math.max.apply(null, xs) + raioPonto + 2 - x0;
  desenho.style.width = (24 * largura / 400).toFixed(2) + 'em';
  let p = 0;
  g.forEach(function (grupo) {
    let conjunto = svg('g', {});
    conjunto.appendChild(svg('title', {})).textContent = grupo.nome + ': ' + numero(grupo.lugares);
    for (let s = 0; s < grupo.lugares; s++, p++) {
      let ponto = posicoes[p];
      conjunto.appendChild(svg('circle', {
        cx: (cx + raio * ponto.raio * Math.cos(ponto.angulo)).toFixed(2),
        cy: (cy - raio * ponto.raio * Math.sin(ponto.angulo)).toFixed(2),
        r: raioPonto.toFixed(2),
        fill: grupo.cor,
        class: grupo.disputa ? 'disputa' : '',
      }));
    }
    desenho.appendChild(conjunto);
  });
  return desenho;
}

// Seats as sectors of a half ring, each group's in proportion to its seats, when dots
// would be too many to tell apart. A sector spans at most the half turn of the whole ring,
// so each of its arcs is the shorter way round (the large-arc flag 0): drawn from left to
// right, the outer arc clockwise and the inner one back, both above the centre.
function meiaCoroa(g, lugares) {
  let desenho = svg('svg', {viewBox: '0 0 400 210', class: 'hemiciclo'});
  desenho.style.width = '24em';
  let cx = 200, cy = 200, fora = 190, dentro = 95;
  let inicio = 0;
  function ponto(raio, fracao) {
    let angulo = Math.PI * (1 - fracao);
    return (cx + raio * Math.cos(angulo)).toFixed(2) + ' ' + (cy - raio * Math.sin(angulo)).toFixed(2);
  }
  g.forEach(function (grupo) {
    let fim = inicio + grupo.lugares / lugares;
    let caminho = svg('path', {
      d: 'M ' + ponto(dentro, inicio) + ' L ' + ponto(fora, inicio) +
        ' A ' + fora + ' ' + fora + ' 0 0 1 ' + ponto(fora, fim) +
        ' L ' + ponto(dentro, fim) +
        ' A ' + dentro + ' ' + dentro + ' 0 0 0 ' + ponto(dentro, inicio) + ' Z',
      fill: grupo.cor,
      class: grupo.disputa ? 'disputa' : '',
    });
    caminho.appendChild(svg('title', {})).textContent = grupo.nome + ': ' + numero(grupo.lugares);
    desenho.appendChild(caminho);
    inicio = fim;
  });
  return desenho;
}

// The picture and its legend, as a figure; a sentence where there are no seats to draw.
function figura(r) {
  const g = grupos(r);
  const lugares = r.mandatos_a_eleger;
  const caixa = elemento('figure', undefined, 'figura');
  if (lugares === 0 || g.length === 0) {
    caixa.appendChild(elemento('p', lugares === 0 ? 'Não há mandatos a eleger.' :
      'Nenhuma lista tem votos acima de zero: nenhum mandato foi atribuído.'));
    return caixa;
  }
  const desenho = lugares <= maxPontos ? hemiciclo(g, lugares) : meiaCoroa(g, lugares);
  desenho.setAttribute('role', 'img');
  desenho.setAttribute('aria-label', 'Mandatos: ' + g.map(function (grupo) {
    return grupo.nome + ' ' + numero(grupo.lugares);
  }).join(', ') + '.');
  caixa.appendChild(desenho);
  let legenda = elemento('figcaption');
  let lista = elemento('ul', undefined, 'legenda');
  g.forEach(function (grupo) {
    let item = elemento('li');
    let amostra = elemento('span', undefined, 'amostra' + (grupo.disputa ? ' disputa' : ''));
    amostra.style.background = grupo.disputa ? '' : grupo.cor;
    amostra.setAttribute('aria-hidden', 'true');
    item.appendChild(amostra);
    // A name in another direction (Hebrew, Arabic) keeps to itself, the count after it.
    item.appendChild(elemento('bdi', grupo.nome));
    item.appendChild(document.createTextNode(': ' + numero(grupo.lugares)));
    lista.appendChild(item);
  });
  legenda.appendChild(lista);
  caixa.appendChild(legenda);
  return caixa;
}

module.exports = {figura};
