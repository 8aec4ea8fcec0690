// The election view in headless Chromium: node navegador-eleicao.cjs PAGE.html NATIVE_PROGRAM OUT_DIR
// Each case feeds the view as a person would (a paste, the file field, a file dropped, the
// groups and threshold typed) and reads its tables back: Portugal's 2025 election against
// the published seats, random elections against the native program constituency by
// constituency, bad tables named, a threshold worked by hand, the link and the file, the
// way between the two views, axe-core, narrow screens, and its speed. Screenshots, and the
// timings in tempos-eleicao.txt, are left in OUT_DIR.
'use strict';
const assert = require('assert/strict');
const {execFileSync} = require('child_process');
const fs = require('fs');
const path = require('path');
const {correCasos, doisFotogramas} = require('./apoio-navegador.cjs');
const formas2025 = require('./formas-2025.cjs');
const {geraLocal} = require('./gerador-local.cjs');

const [pagina, nativo, pastaSaida] = process.argv.slice(2);
const endereco = 'file://' + path.resolve(pagina);
const pastaEleicoes = path.join(__dirname, 'eleicoes');
const le = (nome) => fs.readFileSync(path.join(pastaEleicoes, nome), 'utf8');
const tempos = [];

function anota(texto) {
  tempos.push(texto);
  process.stderr.write(texto + '\n');
}

// The view's numbers group digits with no-break spaces: back to a number.
const numeroDe = (t) => Number(t.replace(/[\s\u00A0]/g, ''));
// A text without the marks that isolate names.
const pt = (t) => t.replace(/_/g, '\u00A0');
const semIsolar = (t) => t.replace(/[\u2068\u2069]/g, '');

// The seats of each list in the last report of a native run: [label, seats] per line.
function relatorioNativo(entrada) {
  const saida = execFileSync(path.resolve(nativo), [], {input: entrada, maxBuffer: 1 << 26}).toString('latin1');
  const relatorio = saida.slice(saida.lastIndexOf('Distribuicao de mandatos\n'));
  return [...relatorio.matchAll(/^Lista ([A-Z]+) --> (\d+)$/gm)].map((m) => [m[1], Number(m[2])]);
}

// A random generator with a seed, so that a failure can be run again.
function geradorDe(semente) {
  let s = semente >>> 0;
  return (n) => {
    s = (s * 1664525 + 1013904223) >>> 0;
    return Math.floor((s / 2 ** 32) * n);
  };
}

// The view open, its rules loaded (the field of the votes there).
async function abreVista(contexto, fragmento = '#eleicao') {
  const p = await contexto.newPage();
  await p.addInitScript(() => {
    window.copiado = [];
    navigator.clipboard.writeText = (t) => { window.copiado.push(t); return Promise.resolve(); };
  });
  await p.goto(endereco + fragmento);
  await p.getByLabel('Votos por círculo', {exact: true}).waitFor();
  return p;
}

const seccao = '#eleicao .resultados-eleicao';

// Runs `accao` and waits for the calculation it starts to be over: the results section no
// longer busy (the mark is taken away first, so that the last calculation's does not count).
async function calculaCom(p, accao) {
  await p.evaluate((s) => document.querySelector(s).removeAttribute('aria-busy'), seccao);
  await accao();
  await p.waitForSelector(seccao + '[aria-busy="false"]', {state: 'attached', timeout: 60000});
  return p.evaluate((s) => !document.querySelector(s).hidden, seccao);
}

// The three ways in for the votes: pasted and Calcular, the file field, a file dropped.
const maneiras = {
  colado: (p, texto) => calculaCom(p, async () => {
    await p.getByLabel('Votos por círculo', {exact: true}).fill(texto);
    await p.getByRole('button', {name: 'Calcular'}).click();
  }),
  aberto: (p, texto, nome = 'votos.csv') => calculaCom(p, () => p.getByLabel('Abrir ficheiro', {exact: true})
    .setInputFiles({name: nome, mimeType: 'text/csv', buffer: Buffer.from(texto, 'utf8')})),
  largado: (p, texto, nome = 'votos.csv') => calculaCom(p, () => p.evaluate(([t, n]) => {
    const dados = new DataTransfer();
    dados.items.add(new File([t], n, {type: 'text/csv'}));
    const area = [...document.querySelectorAll('#eleicao textarea')][0];
    area.dispatchEvent(new DragEvent('dragover', {dataTransfer: dados, bubbles: true, cancelable: true}));
    area.dispatchEvent(new DragEvent('drop', {dataTransfer: dados, bubbles: true, cancelable: true}));
  }, [texto, nome])),
};

// A table of the results by its title: headers, body rows and foot, as text.
async function tabela(p, titulo) {
  return p.evaluate((t) => {
    const r = document.querySelector(`#eleicao [role="region"][aria-label="${t}"]`);
    const celulas = (tr) => [...tr.children].map((c) => c.textContent);
    return {
      cabecalhos: [...r.querySelectorAll('thead th')].map((c) => c.textContent),
      // (a long table's window: the rows drawn, not the space kept for the others)
      linhas: [...r.querySelectorAll('tbody tr:not(.espaco)')].map(celulas),
      total: [...r.querySelectorAll('tfoot tr')].map(celulas)[0] || null,
    };
  }, titulo);
}

// A cell of the seats of "Mandatos por círculo", "AD 7 · CH 4 · PS 4", as Map(party -> seats);
// none ("—"), an empty one.
const lugaresDe = (celula) => new Map(celula === '\u2014' ? [] : celula.split(' \u00B7 ')
  .map((p) => [p.slice(0, p.lastIndexOf(' ')), numeroDe(p.slice(p.lastIndexOf(' ') + 1))]));

// "Mandatos por círculo" as Map(círculo -> Map(party -> seats)), parties with no seat left out.
// (Of local councils, the column of each one's most voted comes before the seats.)
async function mandatosPorCirculo(p) {
  const t = await tabela(p, 'Mandatos por círculo');
  const k = t.cabecalhos.indexOf('Mandatos por partido');
  assert.ok(k === 1 || (k === 2 && t.cabecalhos[1] === 'Mais votado'), t.cabecalhos.join(', '));
  return new Map(t.linhas.map((l) => [l[0], lugaresDe(l[k])]));
}

// "Resultado nacional" as {party name: seats}.
async function nacional(p) {
  const t = await tabela(p, 'Resultado nacional');
  const k = t.cabecalhos.indexOf('Mandatos');
  return Object.fromEntries(t.linhas.map((l) => [l[0].replace(/ \(.*$/, ''), numeroDe(l[k])]).filter(([, m]) => m > 0));
}

const confronto = (p) => p.evaluate(() => [...document.querySelectorAll('#eleicao .confronto p, #eleicao .confronto li')]
  .map((e) => e.textContent.replace(/[\u2068\u2069]/g, '')));

// Opens the options and types the published seats, the groups and the threshold.
async function opcoes(p, {publicados, grupos = [], limiar}) {
  const detalhes = p.locator('#eleicao details.opcoes');
  if (!(await detalhes.evaluate((d) => d.open)))
    await detalhes.locator('summary').click();
  if (publicados !== undefined)
    await p.getByLabel(/^Mandatos publicados/).fill(publicados);
  for (const [k, g] of grupos.entries()) {
    await p.getByRole('button', {name: 'Acrescentar grupo'}).click();
    await p.getByLabel('Nome do grupo ' + (k + 1)).fill(g.nome);
    await p.getByLabel('Listas do grupo ' + (k + 1) + ', uma por linha').fill(g.listas.join('\n'));
  }
  if (limiar) {
    await p.getByLabel('Limiar:').selectOption(limiar.tipo);
    await p.getByLabel('Percentagem:').fill(limiar.percentagem);
  }
}

// Portugal 2025: the published seats, each constituency's and the nation's.
const votos2025 = le('legislativas-2025-votos.csv');
const publicados2025 = le('legislativas-2025-mandatos-publicados.csv');
const longo2025 = le('legislativas-2025-longo.csv');
const grupoAD = {nome: 'AD', listas: ['PPD/PSD.CDS-PP', 'PPD/PSD.CDS-PP.PPM']};
const nacional2025 = {AD: 91, CH: 60, PS: 58, IL: 9, L: 6, 'PCP-PEV': 3, 'B.E.': 1, PAN: 1, JPP: 1};
const porCirculo2025 = (() => {
  const [cabecalho, ...filas] = publicados2025.split(/\r?\n/).filter((l) => l !== '').map((l) => l.split(';'));
  const partido = (n) => (grupoAD.listas.includes(n) ? 'AD' : n);
  return new Map(filas.map((f) => [f[0], new Map(cabecalho.slice(1).map((n, k) => [partido(n), Number(f[k + 1] || 0)])
    .filter(([, m]) => m > 0))]));
})();

async function confere2025(p, como) {
  const vistos = await mandatosPorCirculo(p);
  assert.equal(vistos.size, 22, como);
  for (const [c, m] of porCirculo2025)
    assert.deepEqual(vistos.get(c), m, `${como}: ${c}`);
  assert.deepEqual(await nacional(p), nacional2025, como);
  // The foot of "Mandatos por círculo": each party's total and the whole, as the rows add up.
  const t = await tabela(p, 'Mandatos por círculo');
  const somas = new Map();
  for (const m of vistos.values())
    m.forEach((n, partido) => somas.set(partido, (somas.get(partido) || 0) + n));
  assert.deepEqual(lugaresDe(t.total[1]), new Map([...somas].sort((a, b) => b[1] - a[1])), como);
  assert.deepEqual([...lugaresDe(t.total[1]).keys()], Object.keys(nacional2025), como);
  assert.equal(t.linhas.reduce((s, l) => s + numeroDe(l[l.length - 1]), 0), 230, como);
  assert.equal(numeroDe(t.total[t.total.length - 1]), 230, como);
  assert.deepEqual(await confronto(p), ['Os 22 círculos concordam com os mandatos publicados'], como);
  const resumo = await p.locator('#eleicao .resumo').textContent();
  assert.equal(resumo, '230 mandatos em 22 círculos; 230 atribuídos.', como);
}

const casos = [];
const caso = (nome, corpo) => casos.push([nome, corpo]);

caso('size', async () => {
  const tamanho = fs.statSync(pagina).size;
  anota(`page: ${tamanho} bytes`);
  // A budget that catches a page grown by accident (a package bundled whole, a file put in
  // twice), with room for what the views do: 310 kB on 2026-12-18, of which the program and
  // its WebAssembly are 128 kB.
  assert.ok(tamanho <= 400 * 1024, `the page is ${tamanho} bytes`);
});

// Both files of 2025 through each way in, AD grouped: every seat as published.
caso('2025', async (contexto) => {
  for (const [maneira, entra] of Object.entries(maneiras)) {
    for (const forma of ['larga', 'longa']) {
      const p = await abreVista(contexto);
      const como = `${forma}, ${maneira}`;
      await opcoes(p, {publicados: forma === 'larga' ? publicados2025 : undefined, grupos: [grupoAD]});
      assert.ok(await entra(p, forma === 'larga' ? votos2025 : longo2025), como);
      await confere2025(p, como);
      await p.close();
    }
  }
  // One published seat changed by hand is named, in either shape.
  const p = await abreVista(contexto);
  await opcoes(p, {grupos: [grupoAD]});
  await maneiras.colado(p, longo2025.replace('Aveiro,16,PS,90010,4', 'Aveiro,16,PS,90010,5'));
  assert.deepEqual(await confronto(p), ['1 círculo não concorda com os mandatos publicados, de 22:',
    'Aveiro, PS: 5 mandatos publicados, 4 calculados.']);
  await opcoes(p, {publicados: publicados2025.replace(/^Beja;1;1;1;/m, 'Beja;1;1;2;')});
  await maneiras.colado(p, votos2025);
  assert.deepEqual(await confronto(p), ['1 círculo não concorda com os mandatos publicados, de 22:',
    'Beja, CH: 2 mandatos publicados, 1 calculado.']);
});

// 2025 in the shapes and encodings people keep (tests/web/formas-2025.cjs) opened with the
// file field: the lists down the side in Windows-1252 and UTF-16, the wide shape with the
// electorate, blank and null columns and a row of sums in Windows-1252; every seat as
// published, and the view says what was no list and how the file was read.
caso('2025 in other shapes', async (contexto) => {
  for (const f of formas2025.ficheiros.filter((x) => x.codificacao !== 'UTF-8')) {
    const p = await abreVista(contexto);
    await opcoes(p, {publicados: publicados2025, grupos: [grupoAD]});
    assert.ok(await calculaCom(p, () => p.getByLabel('Abrir ficheiro', {exact: true})
      .setInputFiles({name: f.nome, mimeType: 'text/csv', buffer: f.bytes})), f.nome);
    await confere2025(p, f.nome);
    const lido = await p.locator('#eleicao .lido').textContent();
    assert.ok(lido.includes(' ' + f.aParte + ' '), `${f.nome}: ${lido}`);
    assert.ok(lido.endsWith(' Ficheiro lido como ' + f.codificacao + '.'), `${f.nome}: ${lido}`);
    assert.ok((await p.getByLabel('Votos por círculo', {exact: true}).inputValue()).includes('Bragança'), f.nome);
    // Typed over, the text is no longer the file's: its encoding is not said.
    await maneiras.colado(p, votos2025);
    assert.ok(!(await p.locator('#eleicao .lido').textContent()).includes('Ficheiro lido'), f.nome);
    await p.close();
  }
});

// Random elections: every constituency's seats are the native program's for its seats and
// votes (the lists with no votes left out, as the console cannot take them).
caso('random elections', async (contexto) => {
  const acaso = geradorDe(20250518);
  const p = await abreVista(contexto);
  for (let eleicao = 0; eleicao < 4; eleicao++) {
    const nListas = 1 + acaso(14);
    const nomes = Array.from({length: nListas}, (_, k) => 'P' + (k + 1));
    const circulos = Array.from({length: 1 + acaso(25)}, (_, c) => {
      // Votes from a few values, so that ties come often; some lists stand nowhere here.
      const base = 1 + acaso(eleicao % 2 ? 20 : 50000);
      return {nome: 'C' + (c + 1), mandatos: acaso(eleicao === 3 ? 300 : 25),
        votos: nomes.map(() => (acaso(5) === 0 ? '' : acaso(4) === 0 ? String(base) : String(acaso(2 * base + 1))))};
    });
    const texto = ['Círculo;Mandatos;' + nomes.join(';')].concat(circulos.map((c) => c.nome + ';' + c.mandatos + ';' +
      c.votos.join(';'))).join('\n') + '\n';
    assert.ok(await maneiras.colado(p, texto));
    const t = await tabela(p, 'Mandatos por círculo');
    for (const [k, c] of circulos.entries()) {
      const linha = t.linhas[k];
      assert.equal(linha[0], c.nome);
      const entram = nomes.filter((_, i) => Number(c.votos[i]) > 0);
      const votos = c.votos.filter((v) => Number(v) > 0);
      const esperado = entram.length === 0 ? [] : relatorioNativo(c.mandatos + '\n' + votos.join('\n') + '\n0\n1\n');
      const lugares = lugaresDe(linha[1]);
      const visto = entram.map((n) => lugares.get(n) || 0);
      assert.deepEqual(visto, esperado.map(([, m]) => m), `${c.nome}: ${c.mandatos} seats, votes ${votos.join(' ')}`);
      const disputa = t.cabecalhos.includes('Em disputa') ? numeroDe(linha[linha.length - 2]) : 0;
      assert.equal(c.mandatos - visto.reduce((a, b) => a + b, 0), entram.length === 0 ? c.mandatos : disputa,
        `${c.nome}: seats in dispute`);
    }
  }
});

// A table with a cell that is no count, and a constituency twice: nothing calculated (the
// last result taken away too), each error named by its line, column and text.
caso('bad tables', async (contexto) => {
  const p = await abreVista(contexto);
  assert.ok(await maneiras.colado(p, 'Círculo;Mandatos;A;B\nNorte;5;100;80\n'));
  const maus = [
    ['Círculo;Mandatos;A;PS\nNorte;5;100;80\nSul;3;40;12a\n',
      'linha 3, coluna «PS»: «12a»: não é um número de votos'],
    ['Círculo;Mandatos;A;B\nNorte;5;100;80\nSul;3;10;40\nNorte;2;1;1\n',
      'linha 4, coluna «Círculo»: «Norte»: o círculo já foi dado na linha 2'],
    ['circulo,mandatos,lista,votos\nNorte,5,A,100\nNorte,5,B,-3\n', 'linha 3, coluna «votos»: «-3»: '],
  ];
  for (const [texto, nomeado] of maus) {
    assert.equal(await maneiras.colado(p, texto), false, texto);
    const aviso = await p.locator('#eleicao .erros-eleicao').textContent();
    assert.ok(aviso.startsWith('Nada foi calculado: a tabela tem um erro: '), aviso);
    assert.ok(aviso.includes(nomeado), aviso);
    assert.ok(await p.locator('#eleicao .erros-eleicao').isVisible());
  }
});

// How many times the page's question dialog has opened.
const perguntasFeitas = (p) => p.evaluate(() => window.perguntas);
async function contaPerguntas(p) {
  await p.evaluate(() => {
    window.perguntas = 0;
    const abre = HTMLDialogElement.prototype.showModal;
    HTMLDialogElement.prototype.showModal = function () {
      window.perguntas++;
      return abre.call(this);
    };
  });
}

// Votes grouped in thousands by dots are asked about once for the whole table, showing
// both readings of the first; answered one number, each goes as its digits; Cancel
// calculates nothing and asks again. The answer holds while the text stays: "Calcular"
// again and a threshold ask nothing; a text changed asks again, and the other answer says
// in one message why it reads nothing, with a button to the first. A file's question says
// that it is a file's.
caso('grouped digits asked', async (contexto) => {
  const p = await abreVista(contexto);
  await contaPerguntas(p);
  const texto = 'Círculo;Mandatos;A;B\nNorte;5;98.765;1.234\nSul;3;12;40.000\n';
  await p.getByLabel('Votos por círculo', {exact: true}).fill(texto);
  await p.getByRole('button', {name: 'Calcular'}).click();
  await p.getByRole('dialog').waitFor();
  assert.match(await p.locator('#escolha-texto').textContent(), /como 98\.765 \(e mais 2\)/);
  await p.getByRole('button', {name: 'Cancelar'}).click();
  await p.getByRole('dialog').waitFor({state: 'hidden'});
  assert.equal(await p.locator(seccao).isHidden(), true);
  assert.ok(await calculaCom(p, async () => {
    await p.getByRole('button', {name: 'Calcular'}).click();
    await p.getByRole('button', {name: 'Um só número: 98765'}).click();
  }));
  assert.match(await p.locator('#eleicao .lido').textContent(), /Lidos 2 círculos, 4 listas e 140\u00A0011 votos\./);
  const t = await tabela(p, 'Resultado nacional');
  assert.deepEqual(t.linhas.map((l) => [l[0], l[1]]), [['A', '98\u00A0777'], ['B', '41\u00A0234']]);
  assert.equal(await perguntasFeitas(p), 2);
  assert.ok(await calculaCom(p, () => p.getByRole('button', {name: 'Calcular'}).click()));
  await opcoes(p, {limiar: {tipo: 'circulo', percentagem: '1'}});
  assert.ok(await calculaCom(p, () => p.getByRole('button', {name: 'Calcular'}).click()));
  assert.ok(await calculaCom(p, () => p.getByRole('button', {name: 'Calcular'}).click()));
  assert.equal(await perguntasFeitas(p), 2);
  assert.deepEqual((await tabela(p, 'Resultado nacional')).linhas.map((l) => [l[0], l[1]]), t.linhas.map((l) => [l[0], l[1]]));

  await p.getByLabel('Votos por círculo', {exact: true}).fill(texto + 'Centro;2;1.500;7\n');
  assert.equal(await calculaCom(p, async () => {
    await p.getByRole('button', {name: 'Calcular'}).click();
    await p.getByRole('button', {name: 'Ponto decimal: 98,765'}).click();
  }), false);
  assert.equal(await perguntasFeitas(p), 3);
  const erros = p.locator('#eleicao .erros-eleicao');
  assert.equal(await erros.locator('p').count(), 1);
  assert.equal(await erros.locator('p').textContent(), 'Nada foi calculado: 4 células de votos têm algarismos separados ' +
    'por pontos (a primeira: linha 2, coluna «A»: «98.765»): com o ponto decimal, não fazem um número inteiro de votos. ' +
    'Para os ler como milhares de um só número, use «Ler como um só número».');
  assert.ok(await calculaCom(p, () => erros.getByRole('button', {name: 'Ler como um só número'}).click()));
  assert.match(await p.locator('#eleicao .lido').textContent(), /Lidos 3 círculos, 6 listas e 141\u00A0518 votos\./);
  assert.equal(await perguntasFeitas(p), 3);
  assert.ok(await calculaCom(p, () => p.getByRole('button', {name: 'Calcular'}).click()));
  assert.equal(await perguntasFeitas(p), 3);

  // A file's question says so; its answer holds over "Calcular" too.
  assert.ok(await calculaCom(p, async () => {
    await p.getByLabel('Abrir ficheiro', {exact: true}).setInputFiles({name: 'votos.csv', mimeType: 'text/csv',
      buffer: Buffer.from(texto.replace('98.765', '98 765'), 'utf8')});
    await p.getByRole('dialog').waitFor();
    assert.match(await p.locator('#escolha-texto').textContent(),
      /^O ficheiro tem algarismos separados por espaços, como 98 765 \(e mais 2\)\. São milhares/);
    await p.getByRole('button', {name: 'Um só número: 98765'}).click();
  }));
  assert.ok(await calculaCom(p, () => p.getByRole('button', {name: 'Calcular'}).click()));
  assert.equal(await perguntasFeitas(p), 4);
});

// A header in a language the view does not know: the view shows its cells in the message
// and offers a list per column; the operator says by keyboard which is which, a column
// named twice is refused in one message, and the table is then read and calculated. The
// choice holds over "Calcular", goes in the link, and passes axe-core, phone and desktop,
// light and dark (screenshots at 360 and 1280 px).
const semNomes = 'Wahlkreis;Sitze;Partei;Stimmen\nNord;3;A;100\nNord;3;B;50\nSüd;2;A;7\nSüd;2;B;9\n';
caso('columns chosen', async (contexto, navegador) => {
  const p = await abreVista(contexto);
  assert.equal(await maneiras.colado(p, semNomes), false);
  const erros = p.locator('#eleicao .erros-eleicao');
  assert.match(await erros.textContent(), /o cabeçalho \(«Wahlkreis», «Sitze», «Partei», «Stimmen»\) não tem a coluna dos mandatos/);
  assert.match(await erros.textContent(), /Diga em «Colunas da tabela» que coluna é cada uma/);
  const colunas = p.getByRole('group', {name: 'Colunas da tabela'});
  assert.ok(await colunas.isVisible());
  assert.deepEqual(await p.getByLabel('Círculo', {exact: true}).locator('option').allTextContents(),
    ['Coluna 1: Wahlkreis', 'Coluna 2: Sitze', 'Coluna 3: Partei', 'Coluna 4: Stimmen']);
  // From "Calcular", by keys alone: the shape, then the votes put on the list's column.
  await p.getByRole('button', {name: 'Calcular'}).focus();
  await p.keyboard.press('Tab');
  assert.equal(await p.evaluate(() => document.activeElement.id), 'coluna-forma');
  await p.keyboard.press('ArrowDown');
  for (let k = 0; k < 4; k++)
    await p.keyboard.press('Tab');
  assert.equal(await p.evaluate(() => document.activeElement.id), 'coluna-votos');
  await p.keyboard.press('ArrowUp');
  await p.keyboard.press('Tab');
  await p.keyboard.press('Tab');
  assert.equal(await calculaCom(p, () => p.keyboard.press('Enter')), false);
  assert.equal(await erros.textContent(), 'Nada foi calculado: a coluna 3 («Partei») foi escolhida para a lista e para os ' +
    'votos: escolha uma coluna diferente para cada.');
  await p.keyboard.press('Shift+Tab');
  await p.keyboard.press('Shift+Tab');
  await p.keyboard.press('ArrowDown');
  await p.keyboard.press('Tab');
  await p.keyboard.press('Tab');
  assert.ok(await calculaCom(p, () => p.keyboard.press('Enter')));
  assert.deepEqual(await nacional(p), {A: 3, B: 2});
  assert.equal(await colunas.locator('.nota').textContent(), 'A tabela foi lida com as colunas escolhidas.');
  assert.ok(await calculaCom(p, () => p.getByRole('button', {name: 'Calcular'}).click()));
  const visto = await tudo(p);

  await p.getByRole('button', {name: 'Partilhar'}).click();
  await p.waitForFunction(() => window.copiado.length === 1);
  const outra = await contexto.newPage();
  await outra.goto(await p.evaluate(() => window.copiado[0]));
  await outra.waitForSelector(seccao + ':not([hidden])[aria-busy="false"]');
  assert.deepEqual(await tudo(outra), visto);
  assert.equal(await outra.getByLabel('Votos', {exact: true}).inputValue(), '3');
  await outra.close();
  // A text changed forgets the choice.
  assert.equal(await maneiras.colado(p, semNomes.replace('Nord;3;B;50', 'Nord;3;B;51')), false);
  assert.equal(await colunas.locator('.nota').textContent(), 'O cabeçalho não foi entendido. Diga que coluna da tabela é cada uma:');

  const axe = require.resolve('axe-core/axe.min.js');
  for (const [largura, altura] of [[1280, 800], [360, 640]]) {
    for (const esquema of ['light', 'dark']) {
      const c = await navegador.newContext({viewport: {width: largura, height: altura}, colorScheme: esquema});
      try {
        const q = await abreVista(c);
        for (const quando of ['not understood', 'chosen']) {
          if (quando === 'not understood')
            assert.equal(await maneiras.colado(q, semNomes), false);
          else
            assert.ok(await calculaCom(q, async () => {
              await q.getByLabel('Forma da tabela').selectOption('longa');
              await q.getByRole('button', {name: 'Ler com estas colunas'}).click();
            }));
          await q.addScriptTag({path: axe});
          const violacoes = await q.evaluate(async () => (await window.axe.run(document)).violations
            .map((v) => `${v.id} (${v.impact}): ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`));
          assert.deepEqual(violacoes, [], `${largura}, ${esquema}, ${quando}`);
          assert.ok(await q.evaluate(() => document.documentElement.scrollWidth <= document.documentElement.clientWidth),
            `${largura}, ${esquema}, ${quando}: wider than the screen`);
        }
        await q.getByRole('group', {name: 'Colunas da tabela'}).scrollIntoViewIfNeeded();
        await q.screenshot({path: path.join(pastaSaida, `eleicao-colunas-${largura}-${esquema === 'light' ? 'claro' : 'escuro'}.png`),
          fullPage: true});
      } finally {
        await c.close();
      }
    }
  }
});

// A threshold of 3% of each constituency, worked by hand. 40 seats in each. Norte: A 971,
// B 29 (2.9%): without a threshold B's 29 comes before A's 34th quotient (28.6), so A 39,
// B 1; with it B stands out and A takes all 40. Sul: A 970, B 30, exactly 3%: B stands, and
// its 30 comes after A's 32nd quotient (30.3) and before its 33rd (29.4): A 39, B 1.
// Nationally A 79 (98.75% of the seats, 97.05% of the votes), B 1 (1.25%, 2.95%): both
// indices are 1.70 points.
// Braga, 2019 (19 seats, the final results as published, the six lists above 2 %; the
// others change no figure): the list closest to a seat is PCP-PEV, 684 votes to tie the last
// seat (CDS-PP's 19 127 / 1, on equal votes) and 685 to win it; the table named PS, whose
// quotient came next, and its 2 676 votes. The holder, CDS-PP, keeps it with 297 fewer.
caso('the seat closest to changing in Braga 2019', async (contexto) => {
  const p = await abreVista(contexto);
  const braga = 'Círculo;Mandatos;PS;PPD/PSD;B.E.;CDS-PP;PCP-PEV;PAN\nBraga;19;169468;158652;41331;19127;18443;11934\n';
  assert.ok(await maneiras.colado(p, braga));
  const t = await tabela(p, 'Mandatos mais disputados');
  assert.deepEqual(t.cabecalhos, ['Círculo', 'Último mandato', 'Votos que pode perder', 'Passaria para',
    'Mais perto de um mandato', 'Votos para empatar', 'Votos para ganhar', 'Perderia o mandato']);
  assert.deepEqual(t.linhas.map((l) => l.map(semIsolar).map((c) => c.replace(/\u00A0/g, ' '))),
    [['Braga', 'CDS-PP', '297', 'PS', 'PCP-PEV', '684', '685', 'CDS-PP']]);
});

caso('threshold', async (contexto) => {
  const p = await abreVista(contexto);
  const texto = 'Círculo;Mandatos;A;B\nNorte;40;971;29\nSul;40;970;30\n';
  await maneiras.colado(p, texto);
  assert.deepEqual([...await mandatosPorCirculo(p)].map(([c, m]) => [c, [...m]]),
    [['Norte', [['A', 39], ['B', 1]]], ['Sul', [['A', 39], ['B', 1]]]]);
  await opcoes(p, {limiar: {tipo: 'circulo', percentagem: '3'}});
  await maneiras.colado(p, texto);
  assert.deepEqual([...await mandatosPorCirculo(p)].map(([c, m]) => [c, [...m]]),
    [['Norte', [['A', 40]]], ['Sul', [['A', 39], ['B', 1]]]]);
  assert.deepEqual(await nacional(p), {A: 79, B: 1});
  assert.deepEqual(await como(p), ['Limiar: 3\u00A0% dos votos de cada círculo; ficou de fora 1 lista: Norte: B.']);
  const indices = await p.locator('#eleicao .indices li').allTextContents();
  assert.ok(indices[0].startsWith('Índice de Gallagher (mínimos quadrados): 1,70 — '), indices[0]);
  assert.ok(indices[1].startsWith('Índice de Loosemore–Hanby: 1,70 — '), indices[1]);
  // A percentage that is none is named, and nothing calculated.
  await opcoes(p, {limiar: {tipo: 'circulo', percentagem: '3%'}});
  assert.equal(await maneiras.colado(p, texto), false);
  assert.match(await p.locator('#eleicao .erros-eleicao').textContent(), /percentagem do limiar/);
});

// What the result says of how it was made, and its warnings on the groups.
const como = (p) => p.locator('#eleicao .como li').allTextContents().then((t) => t.map(semIsolar));
const avisosDosGrupos = (p) => p.locator('#eleicao .avisos-grupos li').allTextContents().then((t) => t.map(semIsolar));
const velho = (p) => p.evaluate(() => {
  const n = document.querySelector('#eleicao .desatualizado');
  const s = document.querySelector('#eleicao .resultados-eleicao');
  return {visto: !n.hidden && n.getBoundingClientRect().height > 0, texto: n.textContent, papel: n.getAttribute('role'),
    descrito: s.getAttribute('aria-describedby') === n.id};
});

// 2025 with the coalition's first name mistyped: that name is named with the list meant, a
// button puts that list in its place and calculates again, and every seat is as published;
// names that differ only in punctuation are offered as one group, which a button makes.
caso('groups that say what they did', async (contexto) => {
  const p = await abreVista(contexto);
  await opcoes(p, {grupos: [{nome: 'AD', listas: ['PPD/PSD.CDS', 'PPD/PSD.CDS-PP.PPM']}]});
  await maneiras.colado(p, votos2025);
  assert.deepEqual(await avisosDosGrupos(p), ['«PPD/PSD.CDS», do grupo AD, não corresponde a nenhuma lista; ' +
    'será «PPD/PSD.CDS-PP»?Trocar «PPD/PSD.CDS» por «PPD/PSD.CDS-PP»']);
  assert.equal((await nacional(p))['PPD/PSD.CDS-PP'], 88);
  assert.deepEqual(await como(p), ['Sem limiar: entram todas as listas com votos.',
    'Grupo: AD (PPD/PSD.CDS-PP.PPM).']);
  assert.ok(await calculaCom(p, () => p.getByRole('button', {name: 'Trocar «PPD/PSD.CDS» por «PPD/PSD.CDS-PP»'}).click()));
  assert.equal(await p.getByLabel('Listas do grupo 1, uma por linha').inputValue(), 'PPD/PSD.CDS-PP\nPPD/PSD.CDS-PP.PPM');
  assert.deepEqual(await nacional(p), nacional2025);
  assert.deepEqual(await avisosDosGrupos(p), []);
  assert.deepEqual((await como(p))[1], 'Grupo: AD (PPD/PSD.CDS-PP e PPD/PSD.CDS-PP.PPM).');
  assert.equal((await velho(p)).visto, false);

  const q = await abreVista(contexto);
  await maneiras.colado(q, 'circulo,mandatos,lista,votos\nNorte,5,B.E.,100\nNorte,5,PS,80\nSul,3,BE,40\nSul,3,PS,50\n');
  assert.deepEqual(await avisosDosGrupos(q), ['«B.E.» e «BE» diferem só em maiúsculas, espaços ou pontuação: ' +
    'contam como partidos diferentes enquanto não forem um grupo.Agrupar «B.E.» e «BE»']);
  assert.deepEqual(await nacional(q), {PS: 4, 'B.E.': 3, BE: 1});
  assert.ok(await calculaCom(q, () => q.getByRole('button', {name: 'Agrupar «B.E.» e «BE»'}).click()));
  assert.deepEqual(await nacional(q), {'B.E.': 4, PS: 4});
  assert.equal(await q.getByLabel('Nome do grupo 1').inputValue(), 'B.E.');
  assert.deepEqual(await avisosDosGrupos(q), []);
  // Twenty offered, the rest counted.
  await q.getByRole('button', {name: 'Retirar grupo'}).click();
  await maneiras.colado(q, 'circulo,mandatos,lista,votos\n' + Array.from({length: 22}, (_, k) =>
    `Norte,5,P${k},${k + 1}\nSul,3,p-${k},${k + 1}\n`).join(''));
  const avisos = await avisosDosGrupos(q);
  assert.equal(avisos.length, 21);
  assert.ok(avisos[19].endsWith('Agrupar «P19» e «p-19»'), avisos[19]);
  assert.equal(avisos[20], 'E mais 2 conjuntos de nomes assim.');
});

// After "Calcular" the result's heading is at the top of a phone's screen and in view on a
// desktop's, with the keyboard's focus; so too for a result from a link.
caso('result in view', async (_, navegador) => {
  for (const [largura, altura] of [[360, 640], [1280, 800]]) {
    const contexto = await navegador.newContext({viewport: {width: largura, height: altura}});
    try {
      const p = await abreVista(contexto);
      await opcoes(p, {grupos: [grupoAD], limiar: {tipo: 'eleicao', percentagem: '1'}});
      const onde = async (como) => {
        await doisFotogramas(p);
        const r = await p.evaluate(() => ({topo: document.querySelector('#eleicao .resultados-eleicao h2')
          .getBoundingClientRect().top, focado: document.activeElement.outerHTML.slice(0, 40)}));
        assert.ok(r.topo >= 0 && r.topo <= altura / 3, `${largura}, ${como}: the heading at ${r.topo}`);
        assert.equal(r.focado, '<h2 tabindex="-1">Resultado</h2>', `${largura}, ${como}`);
      };
      await maneiras.colado(p, votos2025);
      await onde('Calcular');
      // Pressed again from the form, scrolled back up.
      await p.evaluate(() => window.scrollTo(0, 0));
      await maneiras.colado(p, votos2025);
      await onde('Calcular again');
      await p.getByRole('button', {name: 'Partilhar'}).click();
      await p.waitForFunction(() => window.copiado.length === 1);
      const outra = await contexto.newPage();
      await outra.goto(await p.evaluate(() => window.copiado[0]));
      await outra.waitForSelector(seccao + ':not([hidden])[aria-busy="false"]');
      const r = await outra.evaluate(() => ({topo: document.querySelector('#eleicao .resultados-eleicao h2')
        .getBoundingClientRect().top, focado: document.activeElement.tagName}));
      assert.ok(r.topo >= 0 && r.topo <= altura / 3, `${largura}, link: the heading at ${r.topo}`);
      assert.equal(r.focado, 'H2', `${largura}, link`);
    } finally {
      await contexto.close();
    }
  }
});

// A change of the threshold, a group or the published seats marks the result shown as not
// matching, visibly and for a screen reader, until it is calculated again or undone.
caso('stale result marked', async (contexto) => {
  const p = await abreVista(contexto);
  const texto = 'Círculo;Mandatos;A;B\nNorte;40;971;29\nSul;40;970;30\n';
  await maneiras.colado(p, texto);
  assert.deepEqual(await velho(p), {visto: false, texto: '', papel: 'status', descrito: false});
  await opcoes(p, {limiar: {tipo: 'circulo', percentagem: '3'}});
  assert.deepEqual(await velho(p), {visto: true, papel: 'status', descrito: true, texto: 'Este resultado já não ' +
    'corresponde aos votos e opções acima: carregue em "Calcular" para o refazer.'});
  // Undone, the result matches again.
  await p.getByLabel('Limiar:').selectOption('');
  assert.equal((await velho(p)).visto, false);
  await p.getByLabel('Limiar:').selectOption('circulo');
  assert.equal((await velho(p)).visto, true);
  await p.getByRole('button', {name: 'Calcular'}).click();
  await p.waitForSelector(seccao + '[aria-busy="false"]', {state: 'attached'});
  await p.waitForFunction(() => document.querySelector('#eleicao .desatualizado').hidden);
  assert.deepEqual(await como(p), ['Limiar: 3\u00A0% dos votos de cada círculo; ficou de fora 1 lista: Norte: B.']);
  for (const [muda, desfaz] of [
    [() => opcoes(p, {grupos: [{nome: 'G', listas: ['A']}]}), () => p.getByRole('button', {name: 'Retirar grupo'}).click()],
    [() => opcoes(p, {publicados: 'Norte;40;40;0\n'}), () => opcoes(p, {publicados: ''})],
    [() => p.getByLabel('Percentagem:').fill('3,5'), () => p.getByLabel('Percentagem:').fill('3')],
  ]) {
    await muda();
    assert.equal((await velho(p)).visto, true, String(muda));
    await desfaz();
    assert.equal((await velho(p)).visto, false, String(desfaz));
  }
});

// Everything the view shows of a result, to compare two views of one election.
const tudo = (p) => p.evaluate(() => [...document.querySelectorAll('#eleicao .resultados-eleicao :is(p, li, th, td)')]
  .map((e) => e.textContent));

// "Partilhar" copies a link that replays the election with its groups and threshold (from a
// file, saying that it opens on this computer only and offering the file instead); a
// damaged link runs nothing and says so; "Guardar eleição" saves a file that "Abrir
// ficheiro" opens to the same tables.
caso('link and file', async (contexto) => {
  const p = await abreVista(contexto);
  await opcoes(p, {publicados: publicados2025, grupos: [grupoAD], limiar: {tipo: 'circulo', percentagem: '5,5'}});
  await maneiras.colado(p, votos2025);
  const visto = await tudo(p);
  // 5.5% of each constituency leaves lists out, and seats move away from the published ones.
  assert.ok((await confronto(p))[0].endsWith('círculos não concordam com os mandatos publicados, de 22:'));
  await p.getByRole('button', {name: 'Partilhar'}).click();
  await p.waitForFunction(() => window.copiado.length === 1);
  const ligacao = await p.evaluate(() => window.copiado[0]);
  assert.ok(ligacao.startsWith(endereco + '#eleicao='), ligacao.slice(0, 80));
  // From a file, the link opens on this computer only: the view says so, and offers the file.
  assert.equal(await p.locator('#mensagens').textContent(), 'Ligação copiada, mas só abre neste computador: a ' +
    'página foi aberta de um ficheiro. Para enviar a eleição, use "Guardar eleição" e envie o ficheiro, que esta ' +
    'página abre com "Abrir ficheiro".');

  const outra = await contexto.newPage();
  await outra.goto(ligacao);
  await outra.waitForSelector(seccao + ':not([hidden])[aria-busy="false"]');
  assert.deepEqual(await tudo(outra), visto);
  assert.equal(await outra.getByLabel('Nome do grupo 1').inputValue(), 'AD');
  assert.equal(await outra.getByLabel('Percentagem:').inputValue(), '5,5');
  await outra.close();

  for (const mau of ['eleicao=%%%', 'eleicao=AAAA', ligacao.split('#')[1].slice(0, -12)]) {
    const q = await contexto.newPage();
    await q.goto(endereco + '#' + mau);
    const aviso = q.locator('#eleicao .erros-eleicao');
    await aviso.waitFor();
    assert.match(await aviso.textContent(), /^A ligação está danificada\. Não foi feito nenhum cálculo\.$/, mau.slice(0, 30));
    assert.ok(await q.locator(seccao).isHidden());
    await q.close();
  }

  const [descarga] = await Promise.all([p.waitForEvent('download'),
    p.getByRole('button', {name: 'Guardar eleição'}).click()]);
  assert.equal(descarga.suggestedFilename(), 'eleicao.mandatos.json');
  const guardado = fs.readFileSync(await descarga.path(), 'utf8');
  const r = await abreVista(contexto);
  assert.ok(await maneiras.aberto(r, guardado, 'eleicao.mandatos.json'));
  assert.deepEqual(await tudo(r), visto);
});

// The way between the views: the console's link to the election, a reload that stays, and
// the way back to the console's dialogue as it was.
caso('views', async (contexto) => {
  const p = await contexto.newPage();
  await p.goto(endereco);
  const aEsperar = () => p.waitForSelector('#saida[aria-busy="false"]', {state: 'attached'});
  for (const linha of ['5', '100']) {
    await aEsperar();
    await p.keyboard.type(linha);
    await p.keyboard.press('Enter');
  }
  await aEsperar();
  const dialogo = await p.locator('#saida').textContent();
  const ligacao = p.locator('#ecra').getByRole('link', {name: /^Eleição/});
  assert.equal(await ligacao.boundingBox().then((b) => b.y < 40), true, 'the link at the top');
  await ligacao.click();
  await p.getByRole('heading', {name: 'Eleição com vários círculos'}).waitFor();
  assert.equal(new URL(p.url()).hash, '#eleicao');
  assert.ok(await p.locator('#ecra').isHidden());
  await p.getByRole('link', {name: 'Consola: um só círculo'}).click();
  await p.locator('#saida').waitFor();
  assert.equal(await p.locator('#saida').textContent(), dialogo);
  await p.locator('#linha').focus();
  await p.keyboard.type('80');
  await p.keyboard.press('Enter');
  await aEsperar();
  assert.ok((await p.locator('#saida').textContent()).endsWith('Lista C --> '));
  await ligacao.click();
  await p.reload();
  await p.getByRole('heading', {name: 'Eleição com vários círculos'}).waitFor();
  assert.ok(await p.locator('#ecra').isHidden());
  assert.equal(new URL(p.url()).hash, '#eleicao');
});

// axe-core finds nothing wrong with the view open and with the results of 2025 (a group's
// name that is no list warned of), then marked as not matching a threshold since chosen,
// phone and desktop, light and dark; at 320 px nothing scrolls sideways but the tables, each
// a region that takes the keyboard. Screenshots at 320, 360 and 1280 px: the whole page, and
// the screen as "Calcular" leaves it.
caso('accessible and narrow', async (_, navegador) => {
  const axe = require.resolve('axe-core/axe.min.js');
  for (const [largura, altura] of [[1280, 800], [360, 640], [320, 568]]) {
    for (const esquema of ['light', 'dark']) {
      const contexto = await navegador.newContext({viewport: {width: largura, height: altura}, colorScheme: esquema});
      try {
        const p = await abreVista(contexto);
        const examina = async (quando) => {
          await p.addScriptTag({path: axe});
          const violacoes = await p.evaluate(async () => (await window.axe.run(document)).violations
            .map((v) => `${v.id} (${v.impact}): ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`));
          assert.deepEqual(violacoes, [], `${largura}x${altura}, ${esquema}, ${quando}`);
        };
        if (largura !== 320)
          await examina('open');
        await opcoes(p, {publicados: publicados2025.replace(/^Beja;1;1;1;/m, 'Beja;1;1;2;'),
          grupos: [grupoAD, {nome: 'Bloco', listas: ['BE']}]});
        await maneiras.colado(p, votos2025);
        const nome = `eleicao-${largura}-${esquema === 'light' ? 'claro' : 'escuro'}`;
        await doisFotogramas(p);
        await p.screenshot({path: path.join(pastaSaida, nome + '-calculado.png')});
        if (largura !== 320)
          await examina('with results');
        await opcoes(p, {limiar: {tipo: 'circulo', percentagem: '5'}});
        assert.ok((await velho(p)).visto);
        if (largura !== 320)
          await examina('marked as not matching');
        const medidas = await p.evaluate(() => ({
          largo: document.documentElement.scrollWidth, visto: document.documentElement.clientWidth,
          regioes: [...document.querySelectorAll('#eleicao .tabela')].map((r) => [r.getAttribute('role'),
            r.getAttribute('aria-label'), r.tabIndex]),
          // What is wider than its box, other than the tables in their regions.
          largos: [...document.querySelectorAll('#eleicao *')].filter((e) => !e.closest('.tabela') &&
            e.getBoundingClientRect().right > document.documentElement.clientWidth + 0.5)
            .map((e) => e.tagName + '.' + e.className),
        }));
        assert.ok(medidas.largo <= medidas.visto, `${largura}, ${esquema}: ${medidas.largo} > ${medidas.visto}`);
        assert.deepEqual(medidas.largos, [], `${largura}, ${esquema}`);
        assert.deepEqual(medidas.regioes, ['Resultado nacional', 'Mandatos por círculo', 'Mandatos mais disputados']
          .map((t) => ['region', t, 0]));
        await p.screenshot({path: path.join(pastaSaida, nome + '.png'), fullPage: true});
      } finally {
        await contexto.close();
      }
    }
  }
});

// A long table scrolled to its end, a screen at a time down from the middle and then to the
// bottom, as a reader drags the bar: each step's milliseconds (from the scroll to the second
// frame after, the rows of the window drawn), the last row drawn (its header and its
// aria-rowindex) and the rows drawn.
function aoFundo(p, titulo) {
  return p.evaluate(async (t) => {
    const r = document.querySelector(`#eleicao [role="region"][aria-label="${t}"]`);
    const quadro = () => new Promise((f) => requestAnimationFrame(() => requestAnimationFrame(f)));
    const passos = [];
    const passo = async (topo) => {
      const inicio = performance.now();
      r.scrollTop = topo;
      await quadro();
      passos.push(performance.now() - inicio);
    };
    await passo(r.scrollHeight / 2);
    for (let k = 0; k < 5; k++)
      await passo(r.scrollTop + r.clientHeight);
    // To the bottom, again while the rows' height measured moves it.
    for (let k = 0; k < 5 && r.scrollTop + r.clientHeight < r.scrollHeight - 1; k++)
      await passo(r.scrollHeight);
    const filas = [...r.querySelectorAll('tbody tr:not(.espaco)')];
    const ultima = filas[filas.length - 1];
    return {ms: Math.max(...passos), passos: passos.length, desenhadas: filas.length,
      ultima: [ultima.firstChild.textContent, ultima.getAttribute('aria-rowindex')]};
  }, titulo);
}

// 300 councils generated as local elections are published (tests/web/gerador-local.cjs):
// taken for local councils by the figures, with no parliament and no majority line; the
// councils won by each party as the votes give them, counted here from the text (first alone,
// first in a tie, named) and from the seats drawn (more than half); each council's winner in
// "Mandatos por círculo"; a square per council in the picture. axe-core finds nothing wrong,
// phone and desktop, light and dark; screenshots at 360 and 1280 px.
const local300 = geraLocal({circulos: 300, listas: 1200, nomes: 700});
// The councils of a long table "Círculo;Mandatos;Lista;Votos": [{nome, mandatos, listas: [[lista, votos]]}].
const concelhosDe = (texto) => {
  const m = new Map();
  for (const [c, n, l, v] of texto.trim().split('\n').slice(1).map((x) => x.split(';'))) {
    if (!m.has(c))
      m.set(c, {nome: c, mandatos: Number(n), listas: []});
    m.get(c).listas.push([l, Number(v)]);
  }
  return [...m.values()];
};

// A result view's own figures (web/consola/vista.js's): its summary, the rows of its table
// of lists (the names in their fields), the D'Hondt table and the sentence on the last seat.
const doCartao = (p, seletor) => p.evaluate((s) => {
  const v = document.querySelector(s);
  const celulas = (tr) => [...tr.children].map((c) => [...c.childNodes].map((n) => (n.value !== undefined ? n.value : n.textContent))
    .join(' | '));
  return {resumo: v.querySelector('.resumo').textContent,
    linhas: [...v.querySelectorAll('table.listas:not(.quocientes) tr')].map(celulas),
    quocientes: [...v.querySelectorAll('table.quocientes tr')].map(celulas),
    ultimo: (v.querySelector('.ultimo') || {}).textContent || ''};
}, seletor);

caso('local councils', async (_, navegador) => {
  const axe = require.resolve('axe-core/axe.min.js');
  const concelhos = concelhosDe(local300.texto);
  // Expected: each council's lists with the most votes.
  const primeiros = concelhos.map((c) => {
    const mais = Math.max(...c.listas.map(([, v]) => v));
    return c.listas.filter(([, v]) => v === mais).map(([l]) => l);
  });
  for (const [largura, altura] of [[1280, 800], [360, 640]]) {
    for (const esquema of ['light', 'dark']) {
      const contexto = await navegador.newContext({viewport: {width: largura, height: altura}, colorScheme: esquema});
      try {
        const p = await abreVista(contexto);
        // Set as a paste sets it: typing 40 kB through the keyboard's path measures the browser.
        assert.ok(await calculaCom(p, async () => {
          await p.getByLabel('Votos por círculo', {exact: true}).evaluate((a, t) => { a.value = t; }, local300.texto);
          await p.getByRole('button', {name: 'Calcular'}).click();
        }));
        const tipo = p.getByLabel('Tipo de eleição:');
        assert.equal(await tipo.inputValue(), '');
        assert.equal(await tipo.locator('option:checked').textContent(), 'conforme os dados: órgãos locais');
        assert.match(await p.locator('#eleicao .tipo-eleicao .nota').textContent(), /^Órgãos locais, pelos dados: 300 círculos, \d+ com listas só suas\./);
        // No chamber: neither its picture nor a majority of the whole.
        assert.equal(await p.locator('#eleicao .parlamento').count(), 0);
        assert.ok(!(await p.locator(seccao).textContent()).includes('maioria:'));
        // The figures once; the looks and axe-core at each size and scheme.
        if (largura === 1280 && esquema === 'light') {
          const ganhos = await tabela(p, 'Círculos ganhos');
          assert.deepEqual(ganhos.cabecalhos, ['Partido', 'Mais votado', 'Com maioria absoluta', 'Empatado em primeiro']);
          const contados = new Map();
          const empatados = new Map();
          primeiros.forEach((ps, k) => {
            if (ps.length === 1)
              contados.set(ps[0], (contados.get(ps[0]) || 0) + 1);
            else
              ps.forEach((x) => empatados.set(x, (empatados.get(x) || []).concat([concelhos[k].nome])));
          });
          const vistos = new Map(ganhos.linhas.map((l) => [l[0], l]));
          for (const [partido, n] of contados)
            assert.equal(numeroDe(vistos.get(partido)[1]), n, partido);
          for (const [partido, cs] of empatados)
            assert.equal(vistos.get(partido)[3], cs.length + ' (' + cs.join(', ') + ')', partido);
          const porPrimeiro = ganhos.linhas.map((l) => numeroDe(l[1]));
          assert.deepEqual(porPrimeiro, porPrimeiro.slice().sort((a, b) => b - a));
          assert.equal(numeroDe(ganhos.total[1]), primeiros.filter((ps) => ps.length === 1).length);
          // The winner of each council, and the majorities from the seats drawn.
          // (Read from the CSV of a column per party: a long table shows a window of its rows.)
          const [descarga] = await Promise.all([p.waitForEvent('download'),
            p.getByRole('button', {name: 'Guardar CSV, uma coluna por partido: Mandatos por círculo'}).click()]);
          const [cabecalhos, ...linhasCsv] = fs.readFileSync(await descarga.path(), 'utf8').replace(/^\uFEFF/, '')
            .trim().split('\r\n').map((l) => l.split(','));
          assert.equal(cabecalhos[1], 'Mais votado');
          assert.deepEqual(linhasCsv.map((l) => l[1]), primeiros.map((ps) => ps.join('; ')));
          const partidos = cabecalhos.slice(2, -2);
          const maiorias = new Map();
          for (const [k, l] of linhasCsv.entries())
            partidos.forEach((nome, j) => {
              if (2 * Number(l[j + 2]) > concelhos[k].mandatos)
                maiorias.set(nome, (maiorias.get(nome) || 0) + 1);
            });
          for (const l of ganhos.linhas)
            assert.equal(numeroDe(l[2]), maiorias.get(l[0]) || 0, l[0]);
          // A square per council, and its council named in its title.
          assert.equal(await p.locator('#eleicao .grelha svg rect').count(), 300);
          assert.equal(await p.locator('#eleicao .grelha svg rect title').first().textContent().then((t) => t.split(':')[0].startsWith('Obec ')), true);
        }
        const nome = `eleicao-local-${largura}-${esquema === 'light' ? 'claro' : 'escuro'}`;
        await doisFotogramas(p);
        await p.screenshot({path: path.join(pastaSaida, nome + '.png')});
        await p.locator('#eleicao .camaras').screenshot({path: path.join(pastaSaida, nome + '-grelha.png')});
        // The new parts alone (the whole page of 300 councils takes axe-core a minute, these
        // 13 s): the desktop's light scheme and the phone's dark one.
        if ((largura === 1280) === (esquema === 'light')) {
          await p.addScriptTag({path: axe});
          const violacoes = await p.evaluate(async () => (await window.axe.run({include: [['#eleicao .tipo-eleicao'],
            ['#eleicao .camaras'], ['#eleicao [aria-label="Círculos ganhos"]']]})).violations
            .map((v) => `${v.id} (${v.impact}): ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`));
          assert.deepEqual(violacoes, [], `${largura}, ${esquema}`);
        }
        const largo = await p.evaluate(() => [...document.querySelectorAll('#eleicao *')].filter((e) => !e.closest('.tabela') &&
          e.getBoundingClientRect().right > document.documentElement.clientWidth + 0.5).map((e) => e.tagName + '.' + e.className));
        assert.deepEqual(largo, [], `${largura}, ${esquema}`);
      } finally {
        await contexto.close();
      }
    }
  }
});

// The kind chosen by the operator: 2025 is a parliament by its figures, drawn as local
// councils when asked (the councils won, no chamber), and back; the choice goes in the link
// and in the file. The 300 councils, chosen a parliament, are one.
caso('kind switched and kept', async (contexto) => {
  const p = await abreVista(contexto);
  await opcoes(p, {grupos: [grupoAD]});
  await maneiras.colado(p, votos2025);
  const tipo = p.getByLabel('Tipo de eleição:');
  assert.equal(await tipo.locator('option:checked').textContent(), 'conforme os dados: parlamento');
  assert.equal(await p.locator('#eleicao .parlamento').count(), 1);
  assert.equal(await p.locator('#eleicao [role="region"][aria-label="Círculos ganhos"]').count(), 0);
  const parlamento = await tudo(p);
  await tipo.selectOption('local');
  assert.equal(await p.locator('#eleicao .parlamento').count(), 0);
  assert.equal(await p.evaluate(() => document.activeElement.closest('.tipo-eleicao') !== null), true);
  const ganhos = await tabela(p, 'Círculos ganhos');
  // Every constituency is won once, or tied for.
  assert.equal(ganhos.linhas.reduce((s, l) => s + numeroDe(l[1]), 0) + numeroDe(ganhos.total[3] || '0'), 22);
  assert.equal((await tabela(p, 'Mandatos por círculo')).cabecalhos[1], 'Mais votado');
  const local = await tudo(p);
  await p.getByRole('button', {name: 'Partilhar'}).click();
  await p.waitForFunction(() => window.copiado.length === 1);
  const outra = await contexto.newPage();
  await outra.goto(await p.evaluate(() => window.copiado[0]));
  await outra.waitForSelector(seccao + ':not([hidden])[aria-busy="false"]');
  assert.equal(await outra.getByLabel('Tipo de eleição:').inputValue(), 'local');
  assert.deepEqual(await tudo(outra), local);
  await outra.close();
  const [descarga] = await Promise.all([p.waitForEvent('download'), p.getByRole('button', {name: 'Guardar eleição'}).click()]);
  const guardado = fs.readFileSync(await descarga.path(), 'utf8');
  assert.equal(JSON.parse(guardado).tipo, 'local');
  const r = await abreVista(contexto);
  assert.ok(await maneiras.aberto(r, guardado, 'eleicao.mandatos.json'));
  assert.deepEqual(await tudo(r), local);
  await tipo.selectOption('');
  assert.deepEqual(await tudo(p), parlamento);
  // A file made before the kind was kept opens as the figures say.
  const antigo = JSON.stringify({...JSON.parse(guardado), tipo: undefined});
  assert.ok(await maneiras.aberto(r, antigo, 'eleicao.mandatos.json'));
  assert.deepEqual(await tudo(r), parlamento);
  await maneiras.colado(r, local300.texto);
  await r.getByLabel('Tipo de eleição:').selectOption('parlamento');
  assert.equal(await r.locator('#eleicao .parlamento').count(), 1);
  assert.ok((await r.locator('#eleicao .parlamento').textContent()).includes('Parlamento: '));
});

// A constituency opened whole from its row: its own result as the console's view draws it,
// equal to the console's own view of the same calculation (opened from its "Partilhar" link)
// and its seats to the native program's; the lists left out said; "Voltar" back to the row.
caso('constituency opened whole', async (contexto) => {
  const p = await abreVista(contexto);
  await opcoes(p, {grupos: [grupoAD], limiar: {tipo: 'circulo', percentagem: '3'}});
  await maneiras.colado(p, longo2025);
  const circulos = new Map();
  for (const [c, m, l, v] of longo2025.trim().split(/\r?\n/).slice(1).map((x) => x.split(','))) {
    if (!circulos.has(c))
      circulos.set(c, {mandatos: Number(m), listas: []});
    circulos.get(c).listas.push([l, Number(v)]);
  }
  for (const [nome, tabelaDe] of [['Lisboa', 'Mandatos por círculo'], ['Portalegre', 'Mandatos mais disputados']]) {
    const botao = p.locator(`#eleicao [role="region"][aria-label="${tabelaDe}"]`).getByRole('button', {name: 'Abrir o círculo ' + nome, exact: true});
    await botao.click();
    const cartao = p.locator('#eleicao .circulo-aberto');
    await cartao.getByRole('heading', {name: nome, exact: true}).waitFor();
    assert.ok(await p.locator(seccao).isHidden());
    assert.equal(await p.evaluate(() => document.activeElement.tagName), 'H2');
    const c = circulos.get(nome);
    const total = c.listas.reduce((s, [, v]) => s + v, 0);
    const entram = c.listas.filter(([, v]) => 100 * v >= 3 * total);
    const fora = c.listas.filter(([, v]) => 100 * v < 3 * total);
    assert.equal(await cartao.locator('> .nota').textContent(), 'Fora do cálculo: ' +
      fora.map(([l]) => l + ' (abaixo do limiar do círculo)').join(', ') + '.');
    const visto = await doCartao(p, '#eleicao .circulo-aberto .resultado');
    const nativo = relatorioNativo(c.mandatos + '\n' + entram.map(([, v]) => v).join('\n') + '\n0\n1\n');
    const kMandatos = visto.linhas[0].findIndex((x) => x.split(' | ')[0] === 'Mandatos');
    assert.deepEqual(visto.linhas.slice(1, -1).map((l) => numeroDe(l[kMandatos].split(' | ')[0])), nativo.map(([, m]) => m), nome);
    assert.deepEqual(visto.linhas.slice(1, -1).map((l) => l[0].split(' | ')[0]), entram.map(([l]) => l), nome);
    assert.equal(await cartao.getByRole('button', {name: 'Corrigir'}).count(), 0);
    assert.equal(await cartao.getByRole('button', {name: 'Nova contagem'}).count(), 0);
    await cartao.getByText('Tabela de quocientes').click();
    const comQuocientes = await doCartao(p, '#eleicao .circulo-aberto .resultado');
    // The console's view of the same calculation, from the card's link.
    await cartao.getByRole('button', {name: 'Partilhar'}).click();
    await p.waitForFunction(() => window.copiado.length > 0);
    const ligacao = await p.evaluate(() => window.copiado.pop());
    assert.ok(ligacao.startsWith(endereco + '#calculo='), ligacao.slice(0, 60));
    const consola = await contexto.newPage();
    await consola.goto(ligacao);
    await consola.waitForSelector('.resultado');
    await consola.waitForSelector('#saida[aria-busy="false"]', {state: 'attached'});
    await consola.locator('.resultado').getByText('Tabela de quocientes').click();
    assert.deepEqual(await doCartao(consola, '.resultado'), comQuocientes, nome);
    await consola.close();
    await p.screenshot({path: path.join(pastaSaida, `eleicao-circulo-${nome.toLowerCase()}.png`), fullPage: true});
    await cartao.getByRole('button', {name: 'Voltar à eleição'}).click();
    assert.equal(await p.locator('#eleicao .circulo-aberto').count(), 0);
    assert.ok(await p.locator(seccao).isVisible());
    assert.equal(await p.evaluate(() => document.activeElement.getAttribute('aria-label')), 'Abrir o círculo ' + nome);
  }
  // axe-core on a card.
  await p.locator('#eleicao').getByRole('button', {name: 'Abrir o círculo Aveiro', exact: true}).first().click();
  await p.locator('#eleicao .circulo-aberto h2').waitFor();
  await p.addScriptTag({path: require.resolve('axe-core/axe.min.js')});
  const violacoes = await p.evaluate(async () => (await window.axe.run(document)).violations
    .map((v) => `${v.id} (${v.impact}): ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`));
  assert.deepEqual(violacoes, []);
});

// The better of two runs of `corre` (milliseconds).
async function melhorDeDuas(corre) {
  const a = await corre();
  const b = await corre();
  return a.ms <= b.ms ? a : b;
}

// In the page: "Calcular" pressed (or, with `clica` false, whatever starts the calculation
// next: the promise of the figures is left in window.medida), and the time until the tables
// are drawn (the section no longer busy, and the frame after), the time until the reading's
// and the calculation's last slices ended, the longest gap between animation frames
// meanwhile, and whether the progress showed, and whether it showed while reading.
const mideCalculo = (p, clica = true) => p.evaluate((clica) => { const medida = new Promise((fim) => {
  const s = document.querySelector('#eleicao .resultados-eleicao');
  const progresso = document.querySelector('#eleicao .progresso');
  const barra = progresso.querySelector('progress');
  s.removeAttribute('aria-busy');
  performance.clearMeasures();
  let mostrouProgresso = false;
  let mostrouLeitura = false;
  const veProgresso = () => {
    if (!progresso.hidden) {
      mostrouProgresso = true;
      mostrouLeitura = mostrouLeitura || barra.getAttribute('aria-label') === 'Leitura da tabela';
    }
  };
  let maiorIntervalo = 0;
  const intervalos = [];
  let anterior = performance.now();
  let ativo = true;
  const quadro = (t) => {
    maiorIntervalo = Math.max(maiorIntervalo, t - anterior);
    intervalos.push([t, t - anterior]);
    anterior = t;
    veProgresso();
    if (ativo)
      requestAnimationFrame(quadro);
  };
  requestAnimationFrame(quadro);
  const inicio = performance.now();
  const observa = new MutationObserver(() => {
    veProgresso();
    if (s.getAttribute('aria-busy') === 'false') {
      observa.disconnect();
      requestAnimationFrame(() => {
        ativo = false;
        const medidaDe = (nome) => performance.getEntriesByName(nome, 'measure').pop();
        const fimDe = (nome) => {
          const m = medidaDe(nome);
          return m ? m.startTime + m.duration - inicio : 0;
        };
        const duracao = (nome) => (medidaDe(nome) ? medidaDe(nome).duration : 0);
        // The gaps between frames that ended before the calculation did: while reading and calculating.
        const calculo = medidaDe('mandatos: o cálculo da eleição');
        const antesDasTabelas = intervalos.filter(([t]) => calculo && t <= calculo.startTime + calculo.duration)
          .reduce((m, [, d]) => Math.max(m, d), 0);
        fim({ms: performance.now() - inicio, maiorIntervalo: Math.max(maiorIntervalo, performance.now() - anterior),
          antesDasTabelas,
          calculado: fimDe('mandatos: o cálculo da eleição'), leitura: duracao('mandatos: a leitura da eleição'),
          calculo: duracao('mandatos: o cálculo da eleição'), tabelas: duracao('mandatos: as tabelas da eleição'),
          mostrouProgresso, mostrouLeitura, desenhado: !s.hidden});
      });
    }
  });
  observa.observe(document.getElementById('eleicao'), {attributes: true, subtree: true,
    attributeFilter: ['aria-busy', 'hidden', 'aria-label']});
  if (clica)
    document.querySelector('#eleicao form.entrada-eleicao button[type="submit"]').click();
});
if (clica)
  return medida;
window.medida = medida;
return null;
}, clica);

caso('speed', async (contexto) => {
  const p = await abreVista(contexto);
  await opcoes(p, {grupos: [grupoAD]});
  await p.getByLabel('Votos por círculo', {exact: true}).fill(votos2025);
  const real = await melhorDeDuas(() => mideCalculo(p));
  assert.ok(real.desenhado);
  anota(`2025, 22 constituencies, paste to tables: ${real.ms.toFixed(0)} ms (target 200 ms)`);
  assert.ok(real.ms < 2000, `${real.ms} ms`);

  const acaso = geradorDe(5000);
  const nomes = Array.from({length: 30}, (_, k) => 'Lista ' + (k + 1));
  const linhas = ['Círculo\tMandatos\t' + nomes.join('\t')];
  for (let c = 0; c < 5000; c++)
    linhas.push('Círculo ' + (c + 1) + '\t' + (1 + acaso(50)) + '\t' +
      nomes.map(() => (acaso(4) === 0 ? '' : String(1 + acaso(200000)))).join('\t'));
  // Set as a paste sets it: typing 900 kB through the keyboard's path measures the browser.
  await p.getByLabel('Votos por círculo', {exact: true}).evaluate((a, t) => { a.value = t; }, linhas.join('\n') + '\n');
  const grande = await melhorDeDuas(() => mideCalculo(p));
  assert.ok(grande.desenhado);
  anota(`5000 constituencies of up to 30 lists: ${grande.ms.toFixed(0)} ms (target 2000 ms), ` +
    `longest gap between frames ${grande.maiorIntervalo.toFixed(0)} ms (target 200 ms), progress ${grande.mostrouProgresso ? 'shown' : 'not shown'}`);
  assert.ok(grande.ms < 20000, `${grande.ms} ms`);
  // The long tables in windows: the first rows drawn, the last reached by scrolling.
  const primeiros = [...(await mandatosPorCirculo(p)).keys()];
  assert.deepEqual(primeiros, linhas.slice(1, 1 + primeiros.length).map((l) => l.split('\t')[0]));
  assert.ok(primeiros.length < 200, `${primeiros.length} rows drawn`);
  const fundo = await aoFundo(p, 'Mandatos por círculo');
  anota(`5000 constituencies: the end of "Mandatos por círculo" reached by scrolling in ${fundo.ms.toFixed(0)} ms`);
  assert.deepEqual(fundo.ultima, ['Círculo 5000', '5001']);
  // The progress shows at the end of the first slice of the calculation that ends half a
  // second after the click, reading included; a slice lasts 30 ms.
  if (grande.calculado > 650)
    assert.ok(grande.mostrouProgresso, `no progress shown, the calculation ended ${grande.calculado.toFixed(0)} ms after the click`);
  // The page answers meanwhile: frames 200 ms apart at most (the target; fails at 10 times).
  assert.ok(grande.maiorIntervalo < 2000, `a frame waited ${grande.maiorIntervalo} ms`);

  // A local election of 5,000 councils opened as a file: read and calculated in slices, the
  // times reported (the names kept few, as the table of seats by council has a column for
  // each, drawn in one go).
  const local = geraLocal({circulos: 5000, listas: 25000, nomes: 100});
  const abre = async () => {
    await mideCalculo(p, false);
    await p.getByLabel('Abrir ficheiro', {exact: true}).setInputFiles({name: 'autarquicas.csv', mimeType: 'text/csv',
      buffer: Buffer.from(local.texto, 'utf8')});
    return p.evaluate(() => window.medida);
  };
  const diz = (como, m) => anota(`local election, 5000 councils of ${local.listas} lists ` +
    `(${(local.texto.length / 1e6).toFixed(1)} MB) opened${como}: ${m.ms.toFixed(0)} ms to the tables: read in ` +
    `${m.leitura.toFixed(0)} ms, calculated in ${m.calculo.toFixed(0)} ms, tables drawn in ${m.tabelas.toFixed(0)} ms; ` +
    `longest gap between frames ${m.antesDasTabelas.toFixed(0)} ms while reading and calculating, ` +
    `${m.maiorIntervalo.toFixed(0)} ms in all; progress ` +
    `${m.mostrouProgresso ? 'shown' : 'not shown'}${m.mostrouLeitura ? ', while reading too' : ''}`);
  const aberto = await melhorDeDuas(abre);
  assert.ok(aberto.desenhado);
  assert.match(await p.locator('#eleicao .lido').textContent(), /^Lidos 5\u00A0000 círculos, 25\u00A0000 listas/);
  diz('', aberto);
  // Again on a computer four times slower (Chromium's CPU throttling), where the reading
  // alone takes past half a second: its progress shows.
  const cdp = await p.context().newCDPSession(p);
  await cdp.send('Emulation.setCPUThrottlingRate', {rate: 4});
  const lento = await abre();
  await cdp.send('Emulation.setCPUThrottlingRate', {rate: 1});
  assert.ok(lento.desenhado);
  diz(' four times slower', lento);
});

// Czechia's municipal councils at their real size (tests/web/gerador-local.cjs: 5,000
// councils, 25,000 lists under 15,000 names) opened: every table there, in windows of few
// rows; a filter by name, a sort by a column and the end of the longest table by scrolling,
// each right and timed; the page's nodes counted; printing draws every row; axe-core finds
// nothing wrong with the long tables.
caso('local elections at real size', async (contexto) => {
  const {geraLocal} = require('./gerador-local.cjs');
  const g = geraLocal();
  const p = await abreVista(contexto);
  await p.getByLabel('Abrir ficheiro', {exact: true}).waitFor({state: 'attached'});
  let inicio = Date.now();
  assert.ok(await maneiras.aberto(p, g.texto, 'obce.csv'));
  anota(`Czech councils (${g.circulos} councils, ${g.listas} lists, ${g.nomes} names): opened to tables in ${Date.now() - inicio} ms`);
  const titulos = ['Resultado nacional', 'Mandatos por círculo', 'Mandatos mais disputados'];
  const contas = await p.evaluate((ts) => ts.map((t) => {
    const r = document.querySelector(`#eleicao [role="region"][aria-label="${t}"]`);
    return [r.querySelectorAll('tbody tr:not(.espaco)').length, r.querySelector('table').getAttribute('aria-rowcount')];
  }), titulos);
  anota(`Czech councils: rows drawn of ${titulos.map((t, k) => `"${t}" ${contas[k][0]} of ${contas[k][1] - 2}`).join(', ')}`);
  for (const [k, [desenhadas, todas]] of contas.entries())
    assert.ok(desenhadas > 0 && desenhadas < 200 && Number(todas) > 1000, `${titulos[k]}: ${desenhadas} of ${todas}`);
  // The page's elements, and those of the tables' regions (the parliament's picture, with a
  // legend entry per party of 12,787 with seats, is most of the rest).
  const nos = () => p.evaluate(() => [document.getElementsByTagName('*').length,
    [...document.querySelectorAll('#eleicao .tabela')].reduce((s, r) => s + r.getElementsByTagName('*').length, 0)]);
  let [pagina, tabelas] = await nos();
  anota(`Czech councils: the page holds ${pagina} elements, the tables ${tabelas}`);
  assert.ok(tabelas < 5000, `the tables hold ${tabelas} elements`);

  // A filter by name: one council of 5,000 (not "Obec 1" and its like), then all again.
  // (By CSS: the accessible names of a page of 140,000 elements take Playwright minutes.)
  // (Found by its label: local councils' "Círculos ganhos" comes first, windowed too.)
  const controlos = p.locator('#eleicao .filtro-tabela', {hasText: 'Filtrar Mandatos por círculo por nome'});
  const filtro = controlos.locator('input');
  assert.deepEqual(await filtro.evaluate((c) => [c.type, c.labels[0].textContent]),
    ['search', 'Filtrar Mandatos por círculo por nome: ']);
  // A step timed in the page: from the key or the click to the frame that shows it.
  const mede = (alvo, valor) => alvo.evaluate((e, v) => new Promise((fim) => {
    const inicio = performance.now();
    if (v === null)
      e.click();
    else {
      e.value = v;
      e.dispatchEvent(new Event('input', {bubbles: true}));
    }
    requestAnimationFrame(() => setTimeout(() => fim(performance.now() - inicio), 0));
  }), valor);
  let ms = await mede(filtro, 'obec 4321');
  let vistos = await mandatosPorCirculo(p);
  assert.deepEqual([...vistos.keys()], ['Obec 4321']);
  assert.equal(await controlos.locator('.conta-linhas').textContent(), pt('1 de 5_000 linhas.'));
  anota(`Czech councils: "Mandatos por círculo" filtered by name in ${ms.toFixed(0)} ms`);
  ms = await mede(filtro, '');
  anota(`Czech councils: "Mandatos por círculo" unfiltered in ${ms.toFixed(0)} ms`);
  assert.equal((await tabela(p, 'Mandatos por círculo')).linhas[0][0], 'Obec 1');
  // A sort by the total, most first, then fewest; rows of equal totals in their order.
  const regiao = p.locator('#eleicao [role="region"][aria-label="Mandatos por círculo"]');
  const total = regiao.locator('thead th:last-child button');
  assert.equal(await total.textContent(), 'Total');
  ms = await mede(total, null);
  const th = regiao.locator('thead th').last();
  assert.equal(await th.getAttribute('aria-sort'), 'descending');
  let t = await tabela(p, 'Mandatos por círculo');
  assert.deepEqual(t.linhas.slice(0, 3).map((l) => l[l.length - 1]), ['35', '35', '35']);
  const primeiros = t.linhas.filter((l) => l[l.length - 1] === '35').map((l) => Number(l[0].slice(5)));
  assert.deepEqual(primeiros, [...primeiros].sort((a, b) => a - b));
  anota(`Czech councils: "Mandatos por círculo" sorted by its total in ${ms.toFixed(0)} ms`);
  await total.click();
  assert.equal(await th.getAttribute('aria-sort'), 'ascending');
  t = await tabela(p, 'Mandatos por círculo');
  assert.equal(t.linhas[0][t.linhas[0].length - 1], '5');
  // The end of the longest table, the national result of 15,000 names, by scrolling.
  const fundo = await aoFundo(p, 'Resultado nacional');
  anota(`Czech councils: the end of "Resultado nacional" (${contas[0][1] - 2} rows) reached by scrolling, ` +
    `${fundo.passos} steps, the longest ${fundo.ms.toFixed(0)} ms, ${fundo.desenhadas} rows drawn`);
  assert.equal(fundo.ultima[1], String(contas[0][1] - 1));
  assert.ok(fundo.desenhadas < 200, `${fundo.desenhadas} rows drawn`);
  [pagina, tabelas] = await nos();
  anota(`Czech councils: the page holds ${pagina} elements, the tables ${tabelas}, scrolled`);
  assert.ok(tabelas < 5000, `the tables hold ${tabelas} elements`);

  // axe-core on the long tables, their filters and sorting headers.
  await p.addScriptTag({path: require.resolve('axe-core/axe.min.js')});
  const violacoes = await p.evaluate(async () => (await window.axe.run({include: [['#eleicao .resultados-eleicao']]})).violations
    .map((v) => `${v.id} (${v.impact}): ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`));
  assert.deepEqual(violacoes, []);

  // Printing draws every row (in the order the reader chose), and the window again after.
  const impresso = await p.evaluate(() => {
    const inicio = performance.now();
    window.dispatchEvent(new Event('beforeprint'));
    const r = document.querySelector('#eleicao [role="region"][aria-label="Mandatos por círculo"]');
    const filas = r.querySelectorAll('tbody tr:not(.espaco)').length;
    const ms = performance.now() - inicio;
    window.dispatchEvent(new Event('afterprint'));
    return {filas, ms, depois: r.querySelectorAll('tbody tr:not(.espaco)').length};
  });
  anota(`Czech councils: every row drawn for printing in ${impresso.ms.toFixed(0)} ms`);
  assert.equal(impresso.filas, 5000);
  assert.ok(impresso.depois < 200, `${impresso.depois} rows after printing`);
  // The same scroll with the picture taken away (a parliament's has a legend entry per party;
  // local councils, as this election is taken for, have a grid of councils instead).
  await p.evaluate(() => document.querySelectorAll('#eleicao .parlamento, #eleicao .camaras').forEach((f) => f.remove()));
  const semFigura = await aoFundo(p, 'Mandatos por círculo');
  anota(`Czech councils: the end of "Mandatos por círculo" reached by scrolling without the picture, ` +
    `the longest of ${semFigura.passos} steps ${semFigura.ms.toFixed(0)} ms`);
  assert.deepEqual(semFigura.ultima, [semFigura.ultima[0], '5001']);
});

correCasos(casos, {
  titulo: 'election view in the browser',
  contexto: {acceptDownloads: true},
  depois: () => fs.writeFileSync(path.join(pastaSaida, 'tempos-eleicao.txt'), tempos.join('\n') + '\n'),
});
