// The page in headless Chromium: node navegador.cjs PAGE.html NATIVE_PROGRAM OUT_DIR
// Each case types at the page as a person would and reads the console back; what the
// program wrote (the console's text less the echo of the typed lines) must be the native
// program's standard output and standard error for the same input, decoded from code page
// 850 by iconv. Screenshots are left in OUT_DIR.
'use strict';
const assert = require('assert/strict');
const {execFileSync} = require('child_process');
const fs = require('fs');
const http = require('http');
const path = require('path');
const {chromium} = require('playwright-core');

const [pagina, nativo, pastaSaida] = process.argv.slice(2);
const endereco = 'file://' + path.resolve(pagina);

// The native program's output for an input, both streams in the order written, decoded.
function esperado(entrada) {
  const bytes = execFileSync('sh', ['-c', '"$0" 2>&1', path.resolve(nativo)], {input: entrada});
  return execFileSync('iconv', ['-f', 'CP850', '-t', 'UTF-8'], {input: bytes}).toString('utf8');
}

// What the program wrote, what the operator typed, and the warnings, as the page shows them.
async function ecra(pagina) {
  return pagina.evaluate(() => {
    const partes = [...document.querySelectorAll('#saida > span')];
    const de = (c) => partes.filter((p) => p.className === c).map((p) => p.textContent).join('');
    return {
      programa: partes.filter((p) => p.className !== 'eco').map((p) => p.textContent).join(''),
      tudo: document.getElementById('saida').textContent,
      avisos: de('aviso'),
      eco: de('eco'),
      fim: document.getElementById('fim').hidden ? null : document.getElementById('fim').textContent,
    };
  });
}

const aEsperar = (pagina) => pagina.waitForFunction(() => window.mandatos.aEsperar());
const terminou = (pagina) => pagina.waitForSelector('#fim', {state: 'visible'});

// Types each line at the page and presses Enter, waiting for the program's next read.
async function dialogo(pagina, linhas) {
  for (const linha of linhas) {
    await aEsperar(pagina);
    await pagina.keyboard.type(linha);
    await pagina.keyboard.press('Enter');
  }
}

const casos = [];
const caso = (nome, corpo) => casos.push([nome, corpo]);

// The page stays small enough to open at once on a phone's connection.
caso('size', async () => {
  const tamanho = fs.statSync(pagina).size;
  assert.ok(tamanho < 700 * 1024, `the page is ${tamanho} bytes`);
});

// A refused value, a tie, a calculation begun again; then the page begun again.
caso('dialogue', async (contexto) => {
  const pagina = await contexto.newPage();
  const inicio = Date.now();
  await pagina.goto(endereco);
  await pagina.getByRole('log').getByText('Número de mandatos a eleger:').waitFor();
  const pronto = Date.now() - inicio;
  const tempos = await pagina.evaluate(() => [window.mandatos.primeiraLeitura, window.mandatos.programa]);
  process.stderr.write(`first prompt: ${tempos[0].toFixed(0)} ms after navigation, ` +
    `${tempos[1].toFixed(0)} ms of it the program's loading; ${pronto} ms seen by the test\n`);
  assert.ok(tempos[0] < 1000, `first prompt after ${tempos[0]} ms`);

  const linhas = ['dois', '3', '300', '120', '300', '0', '0', '2', '200', '100', '0', '1'];
  await dialogo(pagina, linhas);
  await terminou(pagina);
  const visto = await ecra(pagina);
  assert.equal(visto.programa, esperado(linhas.join('\n') + '\n'));
  assert.match(visto.programa, /As listas A e C estão empatadas para o último mandato\./);
  assert.equal(visto.avisos, 'Valor inválido: escreva um número inteiro de 0 a 4294967295.\n');
  assert.equal(visto.eco, linhas.join('\n') + '\n');
  // The echo where a console puts it: after the prompt, before the program's next line.
  assert.ok(visto.tudo.includes('Número de mandatos a eleger: dois\nValor inválido'), visto.tudo);
  assert.ok(visto.tudo.includes('Lista B --> 120\nLista C --> 300\n'), visto.tudo);
  assert.match(visto.fim, /O programa terminou\./);
  assert.equal(await pagina.evaluate(() => document.activeElement.id), 'recomeca');
  await pagina.screenshot({path: path.join(pastaSaida, 'mandatos.png'), fullPage: true});

  await pagina.getByRole('button', {name: 'Começar de novo'}).click();
  await aEsperar(pagina);
  const denovo = await ecra(pagina);
  assert.equal(denovo.fim, null);
  // The banner and the prompt, open: the native program given no input closes that line.
  assert.equal(denovo.programa + '\n', esperado(''));
  assert.equal(await pagina.evaluate(() => document.activeElement.id), 'linha');
  await dialogo(pagina, ['1', '5', '0', '1']);
  await terminou(pagina);
  assert.equal((await ecra(pagina)).programa, esperado('1\n5\n0\n1\n'));
});

// Lines typed before the program has started wait, echoed, and reach it in order.
caso('typing ahead', async (contexto) => {
  const pagina = await contexto.newPage();
  // The program's WebAssembly is held back until the test lets it go.
  await pagina.addInitScript(() => {
    const instancia = WebAssembly.instantiate;
    WebAssembly.instantiate = (...argumentos) =>
      new Promise((solta) => { window.soltaPrograma = () => solta(instancia(...argumentos)); });
  });
  await pagina.goto(endereco);
  await pagina.waitForFunction(() => window.soltaPrograma);
  const linhas = ['2', '200', '100', '0', '0', '1 1 0', '1'];
  for (const linha of linhas) {
    await pagina.keyboard.type(linha);
    await pagina.keyboard.press('Enter');
  }
  const antes = await ecra(pagina);
  assert.equal(antes.tudo, linhas.join('\n') + '\n');
  await pagina.evaluate(() => window.soltaPrograma());
  await terminou(pagina);
  const visto = await ecra(pagina);
  assert.equal(visto.programa, esperado(linhas.join('\n') + '\n'));
  assert.match(visto.programa, /Lista A --> 1\nLista B --> 1\n/);
});

// Ctrl-D on an empty line ends the input, and the program with it; on a line with text it
// does nothing. Backspace edits the line before Enter hands it on.
caso('Ctrl-D and Backspace', async (contexto) => {
  const pagina = await contexto.newPage();
  await pagina.goto(endereco);
  await aEsperar(pagina);
  await pagina.keyboard.type('37');
  await pagina.keyboard.press('Backspace');
  await pagina.keyboard.press('Control+D');
  assert.equal(await pagina.getByRole('textbox', {name: 'Resposta'}).inputValue(), '3');
  await pagina.keyboard.press('Enter');
  await aEsperar(pagina);
  await pagina.keyboard.type('300');
  await pagina.keyboard.press('Enter');
  await aEsperar(pagina);
  await pagina.keyboard.press('Control+D');
  await terminou(pagina);
  const visto = await ecra(pagina);
  assert.equal(visto.programa, esperado('3\n300\n'));
  assert.equal(visto.eco, '3\n300\n');
  assert.match(visto.fim, /O programa terminou\./);
});

// A phone: the page fits its width, a tap on the console brings the line (and so the
// keyboard) up, and a dialogue runs.
caso('phone', async (_, navegador) => {
  const contexto = await navegador.newContext({
    viewport: {width: 360, height: 640}, deviceScaleFactor: 2, isMobile: true, hasTouch: true,
  });
  try {
    const pagina = await contexto.newPage();
    await pagina.goto(endereco);
    await aEsperar(pagina);
    await pagina.evaluate(() => document.activeElement.blur());
    await pagina.tap('#ecra', {position: {x: 100, y: 60}});
    assert.equal(await pagina.evaluate(() => document.activeElement.id), 'linha');
    const linhas = ['3', '300', '120', '300', '0'];
    await dialogo(pagina, linhas);
    await aEsperar(pagina);
    const larguras = await pagina.evaluate(() =>
      [document.documentElement.scrollWidth, document.documentElement.clientWidth]);
    assert.ok(larguras[0] <= larguras[1], `page ${larguras[0]} px wide in ${larguras[1]} px`);
    assert.equal((await ecra(pagina)).programa, esperado(linhas.join('\n') + '\n'));
    await pagina.screenshot({path: path.join(pastaSaida, 'mandatos-telefone.png'), fullPage: true});
  } finally {
    await contexto.close();
  }
});

// The page's code page table against iconv's, the whole upper half, both ways.
caso('code page 850', async (contexto) => {
  const pagina = await contexto.newPage();
  await pagina.goto(endereco);
  const metade = Buffer.from(Array.from({length: 128}, (_, i) => 0x80 + i));
  const deIconv = execFileSync('iconv', ['-f', 'CP850', '-t', 'UTF-8'], {input: metade}).toString('utf8');
  const [texto, bytes] = await pagina.evaluate((b) => {
    const t = window.mandatos.decodifica(new Uint8Array(b));
    return [t, [...window.mandatos.codifica(t)]];
  }, [...metade]);
  assert.equal(texto, deIconv);
  assert.deepEqual(bytes, [...metade]);
});

// The same page from a web server of its own on the loopback address.
caso('from a server', async (contexto) => {
  const html = fs.readFileSync(pagina);
  const servidor = http.createServer((_, resposta) => {
    resposta.writeHead(200, {'Content-Type': 'text/html; charset=utf-8'});
    resposta.end(html);
  });
  await new Promise((pronto) => servidor.listen(0, '127.0.0.1', pronto));
  try {
    const p = await contexto.newPage();
    await p.goto(`http://127.0.0.1:${servidor.address().port}/mandatos.html`);
    await dialogo(p, ['1', '5', '0', '1']);
    await terminou(p);
    assert.equal((await ecra(p)).programa, esperado('1\n5\n0\n1\n'));
  } finally {
    servidor.close();
  }
});

(async () => {
  const navegador = await chromium.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    args: ['--no-sandbox'],
  });
  let passou = 0;
  let falhou = 0;
  try {
    for (const [nome, corpo] of casos) {
      const contexto = await navegador.newContext({viewport: {width: 1024, height: 768}});
      // No request leaves for anywhere but the page itself and its inlined data.
      const pedidos = [];
      contexto.on('request', (pedido) => pedidos.push(pedido.url()));
      try {
        await corpo(contexto, navegador);
        const alheios = pedidos.filter((u) => !/^(file:|data:|http:\/\/127\.0\.0\.1:)/.test(u));
        assert.deepEqual(alheios, [], 'requests to elsewhere');
        passou++;
        process.stderr.write(`ok: ${nome}\n`);
      } catch (erro) {
        falhou++;
        process.stderr.write(`FAILED: ${nome}\n${erro.stack}\n`);
      } finally {
        await contexto.close();
      }
    }
  } finally {
    await navegador.close();
  }
  console.log(`browser: ${passou} passed, ${falhou} failed`);
  process.exit(falhou ? 1 : 0);
})();
