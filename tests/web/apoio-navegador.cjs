// What the browser tests share: the page's waits and typing, and the runner of their cases in
// headless Chromium (playwright-core), each case in a context of its own that may send no
// request anywhere but the page itself and its inlined data.
'use strict';
const assert = require('assert/strict');
const {chromium} = require('playwright-core');

// The program waits for the operator, with nothing typed pending and all it wrote on the
// screen: the log is no longer busy.
const aEsperar = (pagina, tempo) => pagina.waitForSelector('#saida[aria-busy="false"]',
  {state: 'attached', timeout: tempo || 30000});
// Two frames drawn from now: the first follows the end of the dialogue (or brings a new
// result into view), and the second lays out the field as that leaves it, in its place or
// at the screen's foot.
const doisFotogramas = (pagina) => pagina.evaluate(() =>
  new Promise((pronto) => requestAnimationFrame(() => requestAnimationFrame(() => pronto()))));
// The program waits and the screen is drawn as it then stands, scrolled where the page
// scrolls it.
async function desenhado(pagina, tempo) {
  await aEsperar(pagina, tempo);
  await doisFotogramas(pagina);
}

// Types each line at the page and presses Enter, waiting for the program's next read. A
// line longer than a screen's width goes in at once, as text dropped or pasted into the
// field does: key by key, the 1000 votes of a line took most of the test's time.
async function dialogo(pagina, linhas) {
  for (const linha of linhas) {
    await aEsperar(pagina);
    if (linha.length > 200)
      await pagina.keyboard.insertText(linha);
    else
      await pagina.keyboard.type(linha);
    await pagina.keyboard.press('Enter');
  }
}

// Runs the cases [name, body(contexto, navegador)] (those of $CASOS alone, when set, names
// parted by commas), each in a new context (`contexto`: its options besides a 1024 x 768
// viewport); a request to an address that `permitido` refuses fails the case. Then `depois()`,
// and the tally `titulo: N passed, M failed`; ends the process, with 1 when a case failed.
async function correCasos(casos, {titulo, contexto = {}, permitido = (u) => /^(file:|data:|blob:)/.test(u),
  depois = () => {}}) {
  const navegador = await chromium.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    args: ['--no-sandbox'],
  });
  const so = process.env.CASOS ? process.env.CASOS.split(',') : null;
  let passou = 0;
  let falhou = 0;
  try {
    for (const [nome, corpo] of casos) {
      if (so && !so.includes(nome))
        continue;
      const c = await navegador.newContext({viewport: {width: 1024, height: 768}, ...contexto});
      const pedidos = [];
      c.on('request', (pedido) => pedidos.push(pedido.url()));
      const inicio = Date.now();
      try {
        await corpo(c, navegador);
        assert.deepEqual(pedidos.filter((u) => !permitido(u)), [], 'requests to elsewhere');
        passou++;
        process.stderr.write(`ok: ${nome} (${((Date.now() - inicio) / 1000).toFixed(1)} s)\n`);
      } catch (erro) {
        falhou++;
        process.stderr.write(`FAILED: ${nome}\n${erro.stack}\n`);
      } finally {
        await c.close();
      }
    }
  } finally {
    await navegador.close();
  }
  depois();
  console.log(`${titulo}: ${passou} passed, ${falhou} failed`);
  process.exit(falhou ? 1 : 0);
}

module.exports = {aEsperar, doisFotogramas, desenhado, dialogo, correCasos};
