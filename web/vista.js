// The result view that the page shows under each finished calculation: a picture of the
// seats, a table of the lists, and the result to copy as text or CSV, save, or print. It is
// drawn from the figures the program hands over (web/resultado.js), never from its text.
// Numbers are written as the program reads them: a point as the decimal mark, no
// thousands separators, so that a vote read otherwise than meant shows as such.
'use strict';
var mandatosVista = (function () {
  // Colours of the lists with the most seats, each with contrast against the page's light
  // and dark backgrounds; the other lists share a grey.
  var cores = ['#1f6fb2', '#d1495b', '#2a9d5b', '#e09f1f', '#7b4fb3', '#139ca8', '#b65f1a',
    '#c2408f', '#5f7a1f', '#4b5fd6'];
  var corOutras = '#8a8f98';
  var maxGrupos = cores.length;

  function svg(nome, atributos) {
    var e = document.createElementNS('http://www.w3.org/2000/svg', nome);
    for (var k in atributos)
      e.setAttribute(k, atributos[k]);
    return e;
  }

  function elemento(nome, texto, classe) {
    var e = document.createElement(nome);
    if (texto !== undefined)
      e.textContent = texto;
    if (classe)
      e.className = classe;
    return e;
  }

  // A share in percent with two decimals, or an empty text when there is nothing to share.
  function percentagem(parte, todo) {
    if (!(todo > 0) || !isFinite(parte / todo))
      return '';
    return (100 * parte / todo).toFixed(2);
  }

  // The figures of the view: per list its label, votes, shares, seats, mark and the votes
  // for one more seat; the total; the seats in dispute.
  function linhas(r) {
    var total = 0;
    r.listas.forEach(function (l) { total += l.votos; });
    return {
      total: total,
      emDisputa: r.empate ? r.lugares - r.atribuidos : 0,
      listas: r.listas.map(function (l, i) {
        return {
          nome: l.nome,
          votos: String(l.votos),
          pcVotos: percentagem(l.votos, total),
          mandatos: l.mandatos,
          pcMandatos: percentagem(l.mandatos, r.lugares),
          empatada: l.empatada,
          emFalta: l.emFalta > 0 ? String(l.emFalta) : '',
        };
      }),
    };
  }

  // Lists with seats in groups for the picture: the lists with the most seats each on its
  // own (in entry order), the rest together; then the seats in dispute.
  function grupos(r) {
    var comLugares = [];
    r.listas.forEach(function (l, i) { if (l.mandatos > 0) comLugares.push(i); });
    var proprios = comLugares;
    if (comLugares.length > maxGrupos) {
      proprios = comLugares.slice().sort(function (i, j) {
        return r.listas[j].mandatos - r.listas[i].mandatos || i - j;
      }).slice(0, maxGrupos - 1).sort(function (i, j) { return i - j; });
    }
    var g = proprios.map(function (i, k) {
      return {nome: 'Lista ' + r.listas[i].nome, lugares: r.listas[i].mandatos, cor: cores[k]};
    });
    var resto = comLugares.length - proprios.length;
    if (resto > 0) {
      var lugares = 0;
      comLugares.forEach(function (i) { if (proprios.indexOf(i) < 0) lugares += r.listas[i].mandatos; });
      g.push({nome: resto + ' outras listas', lugares: lugares, cor: corOutras});
    }
    var emDisputa = r.empate ? r.lugares - r.atribuidos : 0;
    if (emDisputa > 0)
      g.push({nome: 'Em disputa (empate)', lugares: emDisputa, cor: 'none', disputa: true});
    return g;
  }

  // Seats as dots in rows of a half circle, the first list on the left, when there are few
  // enough for a dot each; rows hold seats in proportion to their length.
  var maxPontos = 600;
  function hemiciclo(g, lugares) {
    var filas = Math.max(1, Math.round(Math.sqrt(lugares * 0.27)));
    var interior = filas === 1 ? 0.7 : 0.4;
    var raios = [];
    var soma = 0;
    for (var k = 0; k < filas; k++) {
      raios.push(interior + (1 - interior) * (filas === 1 ? 0.5 : k / (filas - 1)));
      soma += raios[k];
    }
    // Seats per row by the largest remainders of their shares of the rows' length.
    var porFila = raios.map(function (r) { return Math.floor(lugares * r / soma); });
    var faltam = lugares - porFila.reduce(function (a, b) { return a + b; }, 0);
    raios.map(function (r, k) { return [lugares * r / soma - porFila[k], k]; })
      .sort(function (a, b) { return b[0] - a[0]; })
      .slice(0, faltam).forEach(function (p) { porFila[p[1]]++; });
    var posicoes = [];
    porFila.forEach(function (n, k) {
      for (var j = 0; j < n; j++) {
        var angulo = n === 1 ? Math.PI / 2 : Math.PI * (1 - j / (n - 1));
        posicoes.push({angulo: angulo, raio: raios[k]});
      }
    });
    posicoes.sort(function (a, b) { return b.angulo - a.angulo || a.raio - b.raio; });
    // Dots as large as the rows' spacing and the outer row's allow, within the drawing.
    var passo = filas === 1 ? 0.3 : (1 - interior) / (filas - 1);
    var arco = Math.PI / Math.max(1, porFila[filas - 1] - 1);
    var r = Math.max(0.8, Math.min(190 * Math.min(passo, arco) * 0.45, 24));
    var raio = 198 - r;
    // A single row of a few seats: an arc just long enough for its dots to nearly touch.
    if (filas === 1 && lugares > 1)
      raio = Math.min(raio, 2.5 * r * (lugares - 1) / Math.PI / raios[0]);
    var cx = 200, cy = raio + r + 2;
    // The drawing is cut to its dots, so that a few seats are not lost in a wide arc.
    var xs = posicoes.map(function (p) { return cx + raio * p.raio * Math.cos(p.angulo); });
    var ys = posicoes.map(function (p) { return cy - raio * p.raio * Math.sin(p.angulo); });
    var x0 = Math.min.apply(null, xs) - r - 2, y0 = Math.min.apply(null, ys) - r - 2;
    var desenho = svg('svg', {
      viewBox: [x0, y0, Math.max.apply(null, xs) + r + 2 - x0, Math.max.apply(null, ys) + r + 2 - y0]
        .map(function (v) { return v.toFixed(1); }).join(' '),
      class: 'hemiciclo',
    });
    // Drawn at the scale of the whole half circle, so that a small one stays small.
    var largura = Math.max.apply(null, xs) + r + 2 - x0;
    desenho.style.width = (24 * largura / 400).toFixed(2) + 'em';
    var p = 0;
    g.forEach(function (grupo) {
      var conjunto = svg('g', {});
      conjunto.appendChild(svg('title', {})).textContent = grupo.nome + ': ' + grupo.lugares;
      for (var s = 0; s < grupo.lugares; s++, p++) {
        var ponto = posicoes[p];
        conjunto.appendChild(svg('circle', {
          cx: (cx + raio * ponto.raio * Math.cos(ponto.angulo)).toFixed(2),
          cy: (cy - raio * ponto.raio * Math.sin(ponto.angulo)).toFixed(2),
          r: r.toFixed(2),
          fill: grupo.cor,
          class: grupo.disputa ? 'disputa' : '',
        }));
      }
      desenho.appendChild(conjunto);
    });
    return desenho;
  }

  // Seats as sectors of a half ring, each group's in proportion to its seats, when dots
  // would be too many to tell apart.
  function meiaCoroa(g, lugares) {
    var desenho = svg('svg', {viewBox: '0 0 400 210', class: 'hemiciclo'});
    desenho.style.width = '24em';
    var cx = 200, cy = 200, fora = 190, dentro = 95;
    var inicio = 0;
    function ponto(raio, fracao) {
      var angulo = Math.PI * (1 - fracao);
      return (cx + raio * Math.cos(angulo)).toFixed(2) + ' ' + (cy - raio * Math.sin(angulo)).toFixed(2);
    }
    g.forEach(function (grupo) {
      var fim = inicio + grupo.lugares / lugares;
      var grande = fim - inicio > 0.5 ? 1 : 0;
      var caminho = svg('path', {
        d: 'M ' + ponto(dentro, inicio) + ' L ' + ponto(fora, inicio) +
          ' A ' + fora + ' ' + fora + ' 0 ' + grande + ' 1 ' + ponto(fora, fim) +
          ' L ' + ponto(dentro, fim) +
          ' A ' + dentro + ' ' + dentro + ' 0 ' + grande + ' 0 ' + ponto(dentro, inicio) + ' Z',
        fill: grupo.cor,
        class: grupo.disputa ? 'disputa' : '',
      });
      caminho.appendChild(svg('title', {})).textContent = grupo.nome + ': ' + grupo.lugares;
      desenho.appendChild(caminho);
      inicio = fim;
    });
    return desenho;
  }

  function figura(r) {
    var g = grupos(r);
    var caixa = elemento('figure', undefined, 'figura');
    if (r.lugares === 0 || g.length === 0) {
      caixa.appendChild(elemento('p', r.lugares === 0 ? 'Não há mandatos a eleger.' :
        'Nenhuma lista tem votos acima de zero: nenhum mandato foi atribuído.'));
      return caixa;
    }
    var desenho = r.lugares <= maxPontos ? hemiciclo(g, r.lugares) : meiaCoroa(g, r.lugares);
    desenho.setAttribute('role', 'img');
    desenho.setAttribute('aria-label', 'Mandatos: ' + g.map(function (grupo) {
      return grupo.nome + ' ' + grupo.lugares;
    }).join(', ') + '.');
    caixa.appendChild(desenho);
    var legenda = elemento('figcaption');
    var lista = elemento('ul', undefined, 'legenda');
    g.forEach(function (grupo) {
      var item = elemento('li');
      var amostra = elemento('span', undefined, 'amostra' + (grupo.disputa ? ' disputa' : ''));
      amostra.style.background = grupo.disputa ? '' : grupo.cor;
      amostra.setAttribute('aria-hidden', 'true');
      item.appendChild(amostra);
      item.appendChild(document.createTextNode(grupo.nome + ': ' + grupo.lugares));
      lista.appendChild(item);
    });
    legenda.appendChild(lista);
    caixa.appendChild(legenda);
    return caixa;
  }

  var cabecalho = ['Lista', 'Votos', '% dos votos', 'Mandatos', '% dos mandatos',
    'Votos para mais um mandato'];

  // Lists beyond this many are shown on request: the table starts with the lists that won
  // a seat or stay tied.
  var maxLinhasVisiveis = 30;

  function tabela(r, d) {
    var t = elemento('table', undefined, 'listas');
    var legenda = elemento('caption', 'Resultado por lista');
    t.appendChild(legenda);
    var cabeca = elemento('thead');
    var linha = elemento('tr');
    cabecalho.forEach(function (c) {
      var th = elemento('th', c);
      th.scope = 'col';
      linha.appendChild(th);
    });
    cabeca.appendChild(linha);
    t.appendChild(cabeca);
    var corpo = elemento('tbody');
    var poucas = d.listas.length > maxLinhasVisiveis;
    d.listas.forEach(function (l) {
      var tr = elemento('tr', undefined, l.empatada ? 'empatada' : '');
      var th = elemento('th', l.nome);
      th.scope = 'row';
      tr.appendChild(th);
      tr.appendChild(elemento('td', l.votos));
      tr.appendChild(elemento('td', l.pcVotos));
      var mandatos = elemento('td', String(l.mandatos));
      if (l.empatada)
        mandatos.appendChild(elemento('span', ' empatada', 'marca'));
      tr.appendChild(mandatos);
      tr.appendChild(elemento('td', l.pcMandatos));
      tr.appendChild(elemento('td', l.emFalta || '\u2014'));
      if (poucas && l.mandatos === 0 && !l.empatada)
        tr.hidden = true;
      corpo.appendChild(tr);
    });
    t.appendChild(corpo);
    var pe = elemento('tfoot');
    var total = elemento('tr');
    var th = elemento('th', 'Total');
    th.scope = 'row';
    total.appendChild(th);
    total.appendChild(elemento('td', String(d.total)));
    total.appendChild(elemento('td', d.total > 0 ? '100.00' : ''));
    total.appendChild(elemento('td', String(r.atribuidos)));
    total.appendChild(elemento('td', percentagem(r.atribuidos, r.lugares)));
    total.appendChild(elemento('td', ''));
    pe.appendChild(total);
    t.appendChild(pe);
    return t;
  }

  // The result as lines of text in columns, for an article or a message.
  function texto(r) {
    var d = linhas(r);
    var filas = [cabecalho].concat(d.listas.map(function (l) {
      return [l.nome, l.votos, l.pcVotos, String(l.mandatos) + (l.empatada ? ' (empatada)' : ''),
        l.pcMandatos, l.emFalta || '-'];
    }));
    filas.push(['Total', String(d.total), d.total > 0 ? '100.00' : '', String(r.atribuidos),
      percentagem(r.atribuidos, r.lugares), '']);
    var larguras = cabecalho.map(function (_, k) {
      return Math.max.apply(null, filas.map(function (f) { return f[k].length; }));
    });
    var saida = filas.map(function (f) {
      return f.map(function (c, k) {
        return k === 0 ? c + ' '.repeat(larguras[k] - c.length) : ' '.repeat(larguras[k] - c.length) + c;
      }).join('  ').replace(/\s+$/, '');
    });
    return [resumo(r, d)].concat(saida).join('\n') + '\n';
  }

  // The result as CSV (RFC 4180): a header line and one line per list.
  function csv(r) {
    var d = linhas(r);
    var campo = function (c) { return /[",\n]/.test(c) ? '"' + c.replace(/"/g, '""') + '"' : c; };
    var filas = [['Lista', 'Votos', 'Percentagem dos votos', 'Mandatos', 'Percentagem dos mandatos',
      'Empatada', 'Votos para mais um mandato']];
    d.listas.forEach(function (l) {
      filas.push([l.nome, l.votos, l.pcVotos, String(l.mandatos), l.pcMandatos,
        l.empatada ? 'sim' : '', l.emFalta]);
    });
    return filas.map(function (f) { return f.map(campo).join(','); }).join('\r\n') + '\r\n';
  }

  function resumo(r, d) {
    var partes = [r.lugares + (r.lugares === 1 ? ' mandato' : ' mandatos') + ' a eleger entre ' +
      r.listas.length + (r.listas.length === 1 ? ' lista' : ' listas') + ', ' + d.total + ' votos.'];
    if (d.emDisputa > 0) {
      var empatadas = d.listas.filter(function (l) { return l.empatada; })
        .map(function (l) { return l.nome; });
      partes.push((d.emDisputa === 1 ? '1 mandato fica' : d.emDisputa + ' mandatos ficam') +
        ' por atribuir: empate entre as listas ' + empatadas.slice(0, -1).join(', ') + ' e ' +
        empatadas[empatadas.length - 1] + '.');
    }
    if (!r.inteiros && r.lugares > 0)
      partes.push('Os votos para mais um mandato contam-se só quando todos os votos são números inteiros.');
    return partes.join(' ');
  }

  var numero = 0;

  // The view of one calculation; `avisa(texto)` tells the reader what a button did.
  function cria(r, avisa) {
    numero++;
    var d = linhas(r);
    var seccao = elemento('section', undefined, 'resultado');
    seccao.setAttribute('aria-labelledby', 'resultado-' + numero);
    var titulo = elemento('h2', 'Resultado');
    titulo.id = 'resultado-' + numero;
    seccao.appendChild(titulo);
    seccao.appendChild(elemento('p', resumo(r, d), 'resumo'));
    seccao.appendChild(figura(r));
    var t = tabela(r, d);
    // A table wider than a phone scrolls by itself, and the page keeps its width.
    var caixa = elemento('div', undefined, 'tabela');
    caixa.appendChild(t);
    seccao.appendChild(caixa);
    var escondidas = t.querySelectorAll('tbody tr[hidden]').length;
    var acoes = elemento('div', undefined, 'acoes');
    if (escondidas > 0) {
      var todas = elemento('button', 'Mostrar as ' + d.listas.length + ' listas');
      todas.type = 'button';
      todas.className = 'todas';
      todas.addEventListener('click', function () {
        t.querySelectorAll('tbody tr[hidden]').forEach(function (tr) { tr.hidden = false; });
        todas.remove();
      });
      var nota = elemento('p', 'A tabela mostra as listas com mandatos ou empatadas; ' + escondidas +
        ' listas sem mandatos estão escondidas.', 'nota');
      seccao.appendChild(nota);
      todas.addEventListener('click', function () { nota.remove(); });
      acoes.appendChild(todas);
    }
    var botoes = [
      ['Copiar texto', function () { copia(texto(r), 'Resultado copiado como texto.', avisa); }],
      ['Copiar CSV', function () { copia(csv(r), 'Resultado copiado como CSV.', avisa); }],
      ['Guardar CSV', function () { guarda(csv(r)); }],
      ['Imprimir', function () { window.print(); }],
    ];
    botoes.forEach(function (b) {
      var botao = elemento('button', b[0]);
      botao.type = 'button';
      botao.addEventListener('click', b[1]);
      acoes.appendChild(botao);
    });
    seccao.appendChild(acoes);
    return seccao;
  }

  function copia(conteudo, mensagem, avisa) {
    var falhou = function () {
      // Without the clipboard's interface (an older browser, a page not served securely),
      // the browser's own copy of a selected text.
      var area = elemento('textarea');
      area.value = conteudo;
      area.setAttribute('readonly', '');
      area.style.position = 'fixed';
      area.style.opacity = '0';
      document.body.appendChild(area);
      area.select();
      var feito = false;
      try { feito = document.execCommand('copy'); } catch (e) { feito = false; }
      area.remove();
      avisa(feito ? mensagem : 'Não foi possível copiar: o navegador não o permitiu.');
    };
    if (navigator.clipboard && navigator.clipboard.writeText)
      navigator.clipboard.writeText(conteudo).then(function () { avisa(mensagem); }, falhou);
    else
      falhou();
  }

  function guarda(conteudo) {
    var a = elemento('a');
    a.href = 'data:text/csv;charset=utf-8,' + encodeURIComponent('\ufeff' + conteudo);
    a.download = 'mandatos.csv';
    document.body.appendChild(a);
    a.click();
    a.remove();
  }

  return {
    cria: cria,
    texto: texto,
    csv: csv,
  };
})();
