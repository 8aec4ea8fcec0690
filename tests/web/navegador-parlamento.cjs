// The parliament picture in headless Chromium: node navegador-parlamento.cjs PAGE.html OUT_DIR
// The picture saved as SVG (well formed, loading as an image, one dot per seat in each
// list's colour) and as PNG (twice the picture's size on the screen); the coalition built
// from the keyboard; the picture on a phone and a desktop, light and dark, in screenshots
// left in OUT_DIR; axe-core with the picture shown. Each case waits for the state it needs,
// never for a time; the time to draw 1000 dots is measured and told, never failed on.
'use strict';
const assert = require('assert/strict');
const fs = require('fs');
const path = require('path');
const {desenhado, dialogo, correCasos} = require('./apoio-navegador.cjs');

const [pagina, pastaSaida] = process.argv.slice(2);
const endereco = 'file://' + path.resolve(pagina);

// A page whose downloads through a link are kept, in order, in window.guardados, not made.
async function paginaQueGuarda(contexto) {
  const p = await contexto.newPage();
  await p.addInitScript(() => {
    window.guardados = [];
    const clica = HTMLAnchorElement.prototype.click;
    HTMLAnchorElement.prototype.click = function () {
      if (this.download)
        window.guardados.push({nome: this.download, endereco: this.href});
      else
        clica.call(this);
    };
  });
  return p;
}

// The result of 10 seats among 100, 300 and 200 votes, on a page whose texts copied (a
// link) are kept, in order, in window.copiado.
async function resultadoQueCopia(contexto) {
  const p = await contexto.newPage();
  await p.addInitScript(() => {
    window.copiado = [];
    Object.defineProperty(navigator, 'clipboard', {value: {writeText: (t) => { window.copiado.push(t); return Promise.resolve(); }}});
  });
  await p.goto(endereco);
  await dialogo(p, ['10', '100 300 200 0']);
  await desenhado(p);
  return p;
}

const casos = [];
const caso = (nome, corpo) => casos.push([nome, corpo]);

// 7 seats among four lists, one named: the SVG saved parses, loads as an image, holds the
// title, the legend and the majority as text, and one dot per seat in each list's colour;
// the PNG is twice the picture's width on the screen.
caso('picture saved', async (contexto) => {
  const p = await paginaQueGuarda(contexto);
  await p.goto(endereco);
  await dialogo(p, ['7', '100 80 30 20 0']);
  await desenhado(p);
  await p.getByLabel('Nome da lista A').fill('Norte & <Sul>');
  await p.getByRole('button', {name: 'Guardar imagem (SVG)'}).click();
  const visto = await p.evaluate(async () => {
    const {nome, endereco} = window.guardados[0];
    const texto = decodeURIComponent(endereco.slice(endereco.indexOf(',') + 1));
    const doc = new DOMParser().parseFromString(texto, 'image/svg+xml');
    const legenda = [...document.querySelectorAll('.resultado .legenda li')].map((li) =>
      [li.textContent, getComputedStyle(li.querySelector('.amostra')).backgroundColor]);
    const cor = (c) => { const e = document.createElement('i'); e.style.color = c; document.body.appendChild(e);
      const v = getComputedStyle(e).color; e.remove(); return v; };
    const pontos = {};
    for (const c of doc.querySelectorAll('circle')) {
      const k = cor(c.getAttribute('fill'));
      pontos[k] = (pontos[k] || 0) + 1;
    }
    const imagem = new Image();
    const carregada = await new Promise((pronto) => {
      imagem.onload = () => pronto(imagem.naturalWidth);
      imagem.onerror = () => pronto(0);
      imagem.src = endereco;
    });
    return {nome, erro: doc.querySelector('parsererror') ? doc.querySelector('parsererror').textContent : null,
      textos: [...doc.querySelectorAll('text')].map((t) => t.textContent), titulo: doc.querySelector('title').textContent,
      legenda, pontos, carregada, externo: /href=|url\(|@import/.test(texto)};
  });
  assert.equal(visto.erro, null);
  assert.equal(visto.nome, 'resultado-1-mandatos.svg');
  assert.equal(visto.titulo, 'Resultado 1: mandatos');
  assert.ok(visto.carregada > 0, 'the SVG does not load as an image');
  assert.equal(visto.externo, false);
  assert.ok(visto.textos.includes('maioria: 4'), visto.textos.join('|'));
  assert.ok(visto.textos.includes('7'));
  for (const [entrada, cor] of visto.legenda) {
    assert.ok(visto.textos.includes(entrada), `${entrada} not in the SVG's legend`);
    // One dot per seat, and the legend's own dot.
    assert.equal(visto.pontos[cor], Number(entrada.split(': ')[1]) + 1, `the dots of ${entrada}`);
  }
  assert.deepEqual(visto.legenda.map((l) => l[0]), ['Norte & <Sul>: 3', 'Lista B: 3', 'Lista C: 1']);

  await p.getByRole('button', {name: 'Guardar imagem (PNG)'}).click();
  await p.waitForFunction(() => window.guardados.length === 2);
  const png = await p.evaluate(async () => {
    const {nome, endereco} = window.guardados[1];
    const imagem = new Image();
    await new Promise((pronto) => { imagem.onload = pronto; imagem.src = endereco; });
    return {nome, endereco, largura: imagem.naturalWidth, altura: imagem.naturalHeight,
      ecra: document.querySelector('.resultado svg').getBoundingClientRect().width};
  });
  assert.equal(png.nome, 'resultado-1-mandatos.png');
  const bytes = Buffer.from(png.endereco.slice(png.endereco.indexOf(',') + 1), 'base64');
  assert.equal(bytes.subarray(1, 4).toString('latin1'), 'PNG');
  assert.equal(bytes.readUInt32BE(16), png.largura);
  assert.equal(png.largura, Math.round(2 * png.ecra));
  assert.ok(png.altura > png.largura / 2, `${png.largura}x${png.altura}`);
  fs.writeFileSync(path.join(pastaSaida, 'parlamento-guardado.png'), bytes);
});

// The coalition from the keyboard: Tab to a legend entry (past each entry's colour), Enter
// and Space press it and release it; its dots go to the left and its sum is said.
caso('coalition by keyboard', async (contexto) => {
  const p = await contexto.newPage();
  await p.goto(endereco);
  await dialogo(p, ['230', '1000 800 300 200 100 50 0']);
  await desenhado(p);
  const entradas = p.locator('.resultado .legenda button');
  const textos = await entradas.allTextContents();
  const lugares = textos.map((t) => Number(t.split(': ')[1]));
  // To the third entry by Tab from the first, past the first two entries' colours.
  await entradas.first().focus();
  for (let k = 0; k < 4; k++)
    await p.keyboard.press('Tab');
  await p.keyboard.press('Enter');
  assert.equal(await entradas.nth(0).getAttribute('aria-pressed'), 'true', await p.evaluate(() => document.activeElement.outerHTML));
  const nome = textos[2].split(': ')[0];
  const frase = p.locator('.resultado .coligacao');
  assert.equal(await frase.textContent(), `${nome}: ${lugares[2]} mandatos; faltam ${116 - lugares[2]} para a maioria (116)`);
  // The list pressed leads the legend and keeps the keyboard.
  assert.equal((await entradas.first().textContent()), textos[2]);
  assert.equal(await p.evaluate(() => document.activeElement.textContent), textos[2]);
  await p.keyboard.press('Tab');
  await p.keyboard.press('Tab');
  await p.keyboard.press('Space');
  const soma = lugares[0] + lugares[2];
  assert.equal(await frase.textContent(), `${textos[0].split(': ')[0]} + ${nome}: ${soma} mandatos; maioria com ${soma - 116} mandatos de folga`);
  // The first seats of the picture are the coalition's colour.
  const esquerda = await p.evaluate(() => [...document.querySelectorAll('.resultado svg circle')].slice(0, 1)
    .map((c) => c.getAttribute('fill'))[0]);
  const cores = await p.evaluate(() => [...document.querySelectorAll('.resultado .legenda .amostra')].map((a) => a.style.background));
  assert.equal(await p.evaluate((c) => { const e = document.createElement('i'); e.style.color = c; return e.style.color; }, esquerda), cores[0]);
  // Released again: the first list goes back to its place, the keyboard with it.
  await p.keyboard.press('Enter');
  await p.keyboard.press('Shift+Tab');
  await p.keyboard.press('Shift+Tab');
  await p.keyboard.press('Enter');
  assert.equal(await frase.textContent(), '');
  assert.equal(await p.locator('.resultado .legenda [aria-pressed="true"]').count(), 0);
});

// The order of the lists: as typed, and a list moved left by its button.
caso('order of the lists', async (contexto) => {
  const p = await contexto.newPage();
  await p.goto(endereco);
  await dialogo(p, ['10', '100 300 200 0']);
  await desenhado(p);
  const legenda = () => p.locator('.resultado .legenda li').allTextContents();
  assert.deepEqual(await legenda(), ['Lista B: 5', 'Lista C: 3', 'Lista A: 2']);
  await p.locator('.resultado .ordem summary').click();
  await p.locator('.resultado .ordem select').selectOption('entrada');
  assert.deepEqual(await legenda(), ['Lista A: 2', 'Lista B: 5', 'Lista C: 3']);
  await p.getByRole('button', {name: 'Mover Lista C para a esquerda'}).click();
  assert.deepEqual(await legenda(), ['Lista A: 2', 'Lista C: 3', 'Lista B: 5']);
  assert.equal(await p.locator('.resultado .ordem select').inputValue(), 'manual');
  // A name typed keeps the order.
  await p.getByLabel('Nome da lista B').fill('Centro');
  assert.deepEqual(await legenda(), ['Lista A: 2', 'Lista C: 3', 'Centro: 5']);
});

// The picture's order and coalition go with the result's link: opened, it draws them again.
caso('order and coalition in the link', async (contexto) => {
  const p = await resultadoQueCopia(contexto);
  await p.locator('.resultado .ordem summary').click();
  await p.locator('.resultado .ordem select').selectOption('entrada');
  await p.getByRole('button', {name: /^Lista C: 3/}).click();
  const legenda = (q) => q.locator('.resultado .legenda li').allTextContents();
  const antes = await legenda(p);
  const frase = await p.locator('.resultado .coligacao').textContent();
  await p.getByRole('button', {name: 'Partilhar'}).click();
  await p.waitForFunction(() => window.copiado.length > 0);
  const ligacao = await p.evaluate(() => window.copiado[0]);
  const outra = await contexto.newPage();
  await outra.goto(ligacao);
  await outra.waitForSelector('.resultado');
  await desenhado(outra);
  assert.deepEqual(await legenda(outra), antes);
  assert.equal(await outra.locator('.resultado .coligacao').textContent(), frase);
  assert.equal(await outra.locator('.resultado .ordem select').inputValue(), 'entrada');
  assert.deepEqual(await outra.locator('.resultado .legenda [aria-pressed="true"]').allTextContents(), ['Lista C: 3']);
  await outra.close();
});

// "Copiar imagem" puts the picture on the clipboard as a PNG, where the browser allows it, and
// says so in the page's notices: the coalition's sentence stays as it was, for the print.
caso('picture copied', async (contexto) => {
  const p = await contexto.newPage();
  await p.addInitScript(() => {
    window.copiadas = [];
    navigator.clipboard.write = async (itens) => {
      for (const i of itens)
        for (const tipo of i.types)
          window.copiadas.push({tipo, bytes: [...new Uint8Array(await (await i.getType(tipo)).arrayBuffer()).slice(0, 8)]});
    };
  });
  await p.goto(endereco);
  await dialogo(p, ['7', '100 80 30 0']);
  await desenhado(p);
  await p.getByRole('button', {name: /^Lista B: 3/}).click();
  const frase = await p.locator('.resultado p.coligacao').textContent();
  assert.equal(frase, 'Lista B: 3 mandatos; falta 1 para a maioria (4)');
  await p.getByRole('button', {name: 'Copiar imagem'}).click();
  await p.locator('#mensagens', {hasText: 'Imagem copiada.'}).waitFor();
  assert.equal(await p.locator('.resultado p.coligacao').textContent(), frase);
  const copiadas = await p.evaluate(() => window.copiadas);
  assert.deepEqual(copiadas.map((c) => c.tipo), ['image/png']);
  assert.deepEqual(copiadas[0].bytes, [0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A]);
});

// Spain's Congress of November 2019 as one constituency of 350 seats (votes in proportion
// to the seats, so that D'Hondt gives them back), the lists named: the investiture's
// coalition of seven, five of them small, built from the keyboard alone (Tab to each entry,
// Space); its sum against the majority; the title written; the saved SVG holding the title,
// the coalition's arc, its parties in bold and its sentence; the two-thirds mark.
const espanha = [['PSOE', 120], ['PP', 89], ['Vox', 52], ['UP', 35], ['ERC', 13], ['Cs', 10], ['JxCat', 8],
  ['PNV', 6], ['EH Bildu', 5], ['Más País', 3], ['CUP', 2], ['CC-NC', 2], ['NA+', 2], ['BNG', 1], ['PRC', 1], ['TE', 1]];
const investidura = ['PSOE', 'UP', 'PNV', 'Más País', 'BNG', 'CC-NC', 'TE'];

caso('small parties coalition by keyboard', async (contexto) => {
  const p = await paginaQueGuarda(contexto);
  await p.goto(endereco);
  await dialogo(p, ['350', espanha.map(([, m]) => String(m * 1000)).join(' ') + ' 0']);
  await desenhado(p);
  for (const [k, [nome]] of espanha.entries())
    await p.getByLabel('Nome da lista ' + String.fromCharCode(65 + k)).fill(nome);
  const entradas = p.locator('.resultado .legenda button');
  assert.equal(await entradas.count(), espanha.length, 'one entry per party');
  await entradas.first().focus();
  const faltam = new Set(investidura);
  for (let passos = 0; faltam.size > 0 && passos < 200; passos++) {
    const nome = await p.evaluate(() => (document.activeElement.matches('.legenda button') &&
      document.activeElement.getAttribute('aria-pressed') === 'false' ? document.activeElement.textContent.split(': ')[0] : ''));
    if (faltam.has(nome)) {
      await p.keyboard.press('Space');
      faltam.delete(nome);
    } else {
      await p.keyboard.press('Tab');
    }
  }
  assert.deepEqual([...faltam], [], 'not reached by Tab');
  const frase = 'PSOE + UP + PNV + Más País + CC-NC + BNG + TE: 168 mandatos; faltam 8 para a maioria (176)';
  assert.equal(await p.locator('.resultado p.coligacao').textContent(), frase);
  assert.deepEqual((await p.locator('.resultado .legenda [aria-pressed="true"]').allTextContents()).map((t) => t.split(': ')[0]),
    ['PSOE', 'UP', 'PNV', 'Más País', 'CC-NC', 'BNG', 'TE']);
  await p.locator('.resultado .afinar summary').click();
  await p.getByLabel('Título da imagem').fill('Investidura de 2020');
  await p.getByLabel(/Marcar dois terços/).check();
  assert.equal(await p.locator('.resultado .titulo-figura').textContent(), 'Investidura de 2020');
  assert.equal(await p.locator('.resultado svg text.qualificada').textContent(), '2/3: 234');
  await p.getByRole('button', {name: 'Guardar imagem (SVG)'}).click();
  const svg = await p.evaluate(() => {
    const {nome, endereco} = window.guardados[0];
    const doc = new DOMParser().parseFromString(decodeURIComponent(endereco.slice(endereco.indexOf(',') + 1)), 'image/svg+xml');
    return {nome, titulo: doc.querySelector('title').textContent, textoTitulo: doc.querySelector('text.titulo').textContent,
      arco: doc.querySelectorAll('path.arco-coligacao').length, frase: [...doc.querySelectorAll('text.coligacao')].map((t) => t.textContent).join(' '),
      negrito: [...doc.querySelectorAll('text[font-weight="bold"]')].map((t) => t.textContent),
      qualificada: [...doc.querySelectorAll('text.qualificada')].map((t) => t.textContent)};
  });
  assert.equal(svg.nome, 'investidura-de-2020.svg');
  assert.equal(svg.titulo, 'Investidura de 2020');
  assert.equal(svg.textoTitulo, 'Investidura de 2020');
  assert.equal(svg.arco, 1);
  assert.equal(svg.frase, 'Coligação: ' + frase + '.');
  for (const [nome, m] of espanha)
    assert.equal(svg.negrito.includes(nome + ': ' + m), investidura.includes(nome), nome);
  assert.deepEqual(svg.qualificada, ['2/3: 234']);
  await p.locator('.resultado .figura').screenshot({path: path.join(pastaSaida, 'parlamento-coligacao.png')});
});

// A colour picked in the legend draws the party's seats, and goes with the result's link
// with the title and the marks: opened, the picture is drawn the same.
caso('colour picked kept in the link', async (contexto) => {
  const p = await resultadoQueCopia(contexto);
  await p.getByLabel('Cor de Lista C', {exact: true}).fill('#ff00aa');
  const pontos = (q) => q.evaluate(() => [...document.querySelectorAll('.resultado svg circle')].map((c) => c.getAttribute('fill')));
  const antes = await pontos(p);
  // Lista B's 5 seats, then Lista C's 3 in the colour picked, then Lista A's 2.
  assert.deepEqual(antes.map((c) => c === '#ff00aa'), [0, 0, 0, 0, 0, 1, 1, 1, 0, 0].map(Boolean));
  assert.equal(await p.locator('.resultado .legenda li', {hasText: 'Lista C'}).locator('.amostra')
    .evaluate((a) => getComputedStyle(a).backgroundColor), 'rgb(255, 0, 170)');
  await p.locator('.resultado .afinar summary').click();
  await p.getByLabel('Título da imagem').fill('Assembleia de Arroios');
  await p.getByLabel(/Marcar dois terços/).check();
  await p.getByRole('button', {name: 'Partilhar'}).click();
  await p.waitForFunction(() => window.copiado.length > 0);
  const outra = await contexto.newPage();
  await outra.goto(await p.evaluate(() => window.copiado[0]));
  await outra.waitForSelector('.resultado svg');
  await desenhado(outra);
  assert.deepEqual(await pontos(outra), antes);
  assert.equal(await outra.getByLabel('Cor de Lista C', {exact: true}).inputValue(), '#ff00aa');
  assert.equal(await outra.locator('.resultado .titulo-figura').textContent(), 'Assembleia de Arroios');
  assert.equal(await outra.getByLabel(/Marcar dois terços/).isChecked(), true);
  assert.equal(await outra.locator('.resultado svg text.qualificada').textContent(), '2/3: 7');
  await outra.close();
});

// The election's parties keep their colours when a threshold takes some of them away and
// reorders the rest (Portugal 2025, then a threshold of 20 % of each constituency's votes,
// which leaves the Azores' coalition fourth).
caso('colours kept through a threshold', async (contexto) => {
  const p = await contexto.newPage();
  await p.goto(endereco + '#eleicao');
  const votos = fs.readFileSync(path.join(__dirname, 'eleicoes', 'legislativas-2025-votos.csv'), 'utf8');
  const figura = p.locator('#eleicao .parlamento .figura');
  const cores = () => figura.locator('.legenda li').evaluateAll((lis) => lis.map((li) =>
    [li.querySelector('bdi').textContent, getComputedStyle(li.querySelector('.amostra')).backgroundColor]));
  await p.getByLabel('Votos por círculo').fill(votos);
  await p.getByRole('button', {name: 'Calcular'}).click();
  await figura.locator('svg').waitFor();
  const antes = new Map(await cores());
  const ordemAntes = [...antes.keys()];
  await p.locator('#eleicao details.opcoes summary').click();
  await p.getByLabel('Limiar:').selectOption('circulo');
  await p.getByLabel('Percentagem:').fill('20');
  await p.evaluate(() => document.querySelector('#eleicao .parlamento').remove());
  await p.getByRole('button', {name: 'Calcular'}).click();
  await figura.locator('svg').waitFor();
  const depois = await cores();
  assert.ok(depois.length < antes.size, 'the threshold took no party away');
  assert.ok(depois.some(([n], k) => ordemAntes.indexOf(n) !== k), 'the threshold moved no party');
  for (const [nome, cor] of depois)
    assert.equal(cor, antes.get(nome), nome);
});

// The majority's and the qualified majorities' labels, drawn by Chromium's fonts, cover
// none of the others and stay inside the picture, from 7 seats (two marks on one seat) to
// past the dots' limit; the page's picture and the saved one alike.
caso('marks apart', async (contexto) => {
  const h = require('../../web/comum/hemiciclo.js');
  const p = await contexto.newPage();
  for (const n of [7, 10, 13, 21, 48, 100, 230, 350, 1001, 4000]) {
    const grupos = [{chave: 'A', nome: 'A', cor: '#0072b2', lugares: Math.ceil(n / 2)},
      {chave: 'B', nome: 'B', cor: '#d55e00', lugares: Math.floor(n / 2)}];
    for (const autonomo of [false, true]) {
      await p.setContent('<body style="margin:0">' + h.xml(h.arvore({titulo: 'x', lugares: n, grupos, coligacao: ['A'],
        qualificadas: ['2/3', '3/5']}, autonomo)) + '</body>');
      const caixas = await p.evaluate(() => {
        const svg = document.querySelector('svg');
        const [x, y, w, a] = svg.getAttribute('viewBox').split(' ').map(Number);
        return {quadro: {x, y, w, a}, textos: [...svg.querySelectorAll('text.maioria, text.qualificada')].map((t) => {
          const b = t.getBBox();
          return {texto: t.textContent, x: b.x, y: b.y, w: b.width, a: b.height};
        })};
      });
      const nome = `${n} seats${autonomo ? ', saved' : ''}`;
      const marcas = new Set(h.qualificadas.map((q) => h.qualificada(n, q)).filter((k) => k > h.maioria(n) && k < n));
      assert.equal(caixas.textos.length, 1 + marcas.size, `${nome}: ${caixas.textos.map((t) => t.texto)}`);
      for (const [i, t] of caixas.textos.entries()) {
        const q = caixas.quadro;
        assert.ok(t.x >= q.x && t.y >= q.y && t.x + t.w <= q.x + q.w && t.y + t.a <= q.y + q.a, `${nome}: ${t.texto} outside`);
        for (const u of caixas.textos.slice(i + 1))
          assert.ok(t.x + t.w <= u.x || u.x + u.w <= t.x || t.y + t.a <= u.y || u.y + u.a <= t.y,
            `${nome}: ${t.texto} covers ${u.texto}`);
      }
    }
  }
});

// 1000 seats drawn again as a coalition is pressed: the time to lay out and draw the dots.
caso('1000 dots', async (contexto) => {
  const p = await contexto.newPage();
  await p.goto(endereco);
  await dialogo(p, ['1000', '500 300 150 50 0']);
  await desenhado(p);
  assert.equal(await p.locator('.resultado svg circle').count(), 1000);
  let melhor = Infinity;
  for (let k = 0; k < 5; k++) {
    const t = await p.evaluate(() => {
      const inicio = performance.now();
      document.querySelectorAll('.resultado .legenda button')[1].click();
      document.querySelector('.resultado svg').getBoundingClientRect();
      return performance.now() - inicio;
    });
    melhor = Math.min(melhor, t);
  }
  process.stderr.write(`1000 dots laid out and drawn: ${melhor.toFixed(1)} ms (the better of 5)\n`);
});

// The election of 2025 (tests/web/eleicoes): the national result's parliament, 230 dots,
// each party's in its colour, the majority 116; a coalition summed; a colour picked and the
// coalition kept in the election's file.
caso('election parliament', async (contexto) => {
  const p = await contexto.newPage();
  await p.goto(endereco + '#eleicao');
  const votos = fs.readFileSync(path.join(__dirname, 'eleicoes', 'legislativas-2025-votos.csv'), 'utf8');
  await p.getByLabel('Votos por círculo').fill(votos);
  await p.getByRole('button', {name: 'Calcular'}).click();
  const figura = p.locator('#eleicao .parlamento .figura');
  await figura.locator('svg').waitFor();
  assert.equal(await figura.locator('svg circle').count(), 230);
  assert.equal(await figura.locator('svg text.maioria').textContent(), 'maioria: 116');
  const entradas = await figura.locator('.legenda li').allTextContents();
  const lugares = entradas.map((t) => Number(t.split(': ')[1]));
  assert.equal(lugares.reduce((a, b) => a + b, 0), 230);
  assert.deepEqual(lugares, [...lugares].sort((a, b) => b - a), entradas.join('|'));
  await figura.locator('.legenda button').nth(0).click();
  await figura.locator('.legenda button').nth(2).click();
  const [a, b] = [entradas[0], entradas[2]].map((t) => t.split(': '));
  const soma = Number(a[1]) + Number(b[1]);
  assert.equal(await figura.locator('.coligacao').textContent(), `${a[0]} + ${b[0]}: ${soma} mandatos; ` +
    (soma >= 116 ? `maioria com ${soma - 116} mandatos de folga` : `faltam ${116 - soma} para a maioria (116)`));
  await figura.screenshot({path: path.join(pastaSaida, 'parlamento-eleicao.png')});
  // A colour picked goes in the election's file, and the file opened draws it again.
  const partido = a[0];
  await figura.getByLabel('Cor de ' + partido, {exact: true}).fill('#ff00aa');
  await p.evaluate(() => {
    window.guardados = [];
    HTMLAnchorElement.prototype.click = function () { window.guardados.push(this.href); };
  });
  await p.getByRole('button', {name: 'Guardar eleição'}).click();
  const ficheiro = await p.evaluate(() => decodeURIComponent(window.guardados[0].slice(window.guardados[0].indexOf(',') + 1)));
  assert.deepEqual(JSON.parse(ficheiro).figura.cores, {[partido]: '#ff00aa'});
  const outra = await contexto.newPage();
  await outra.goto(endereco + '#eleicao');
  await outra.getByLabel('Abrir ficheiro', {exact: true}).setInputFiles({name: 'eleicao.mandatos.json',
    mimeType: 'application/json', buffer: Buffer.from(ficheiro, 'utf8')});
  const denovo = outra.locator('#eleicao .parlamento .figura');
  await denovo.locator('svg').waitFor();
  assert.equal(await denovo.getByLabel('Cor de ' + partido, {exact: true}).inputValue(), '#ff00aa');
  assert.deepEqual(await denovo.locator('.legenda [aria-pressed="true"]').allTextContents(), [entradas[0], entradas[2]]);
  await outra.close();
});

// On a phone and a desktop, light and dark: the picture within the screen, screenshots,
// and axe-core finding nothing wrong with a result shown.
caso('phone and desktop', async (_, navegador) => {
  const axe = require.resolve('axe-core/axe.min.js');
  for (const largura of [320, 1280]) {
    for (const esquema of ['light', 'dark']) {
      const contexto = await navegador.newContext({viewport: {width: largura, height: 800}, colorScheme: esquema});
      try {
        const p = await contexto.newPage();
        await p.goto(endereco);
        await dialogo(p, ['230', '1000 800 300 200 100 50 0']);
        await desenhado(p);
        await p.locator('.resultado .legenda button').nth(1).click();
        const m = await p.evaluate(() => ({
          direita: document.querySelector('.resultado svg').getBoundingClientRect().right,
          esquerda: document.querySelector('.resultado svg').getBoundingClientRect().left,
          janela: document.documentElement.clientWidth,
          pagina: document.documentElement.scrollWidth,
        }));
        const nome = `${largura} px, ${esquema}`;
        assert.ok(m.esquerda >= 0 && m.direita <= m.janela, `${nome}: the picture from ${m.esquerda} to ${m.direita}`);
        assert.ok(m.pagina <= m.janela, `${nome}: the page ${m.pagina} px wide`);
        await p.locator('.resultado .figura').screenshot({path: path.join(pastaSaida, `parlamento-${largura}-${esquema}.png`)});
        await p.addScriptTag({path: axe});
        const violacoes = await p.evaluate(async () => (await window.axe.run(document)).violations
          .map((v) => `${v.id} (${v.impact}): ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`));
        assert.deepEqual(violacoes, [], nome);
      } finally {
        await contexto.close();
      }
    }
  }
});

correCasos(casos, {
  titulo: 'parliament picture',
});
