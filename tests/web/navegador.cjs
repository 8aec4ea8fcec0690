// The page in headless Chromium: node navegador.cjs PAGE.html NATIVE_PROGRAM OUT_DIR REFERENCE
// Each case types at the page as a person would and reads the console back; what the
// program wrote (the console's text less the echo of the typed lines) must be the native
// program's standard output and standard error for the same input, decoded from code page
// 850 by iconv. The result view under each report must agree with the native program's
// report and with the votes typed, and its table of quotients with the tests' reference
// (REFERENCE, tests/comum/referencia_dhondt); its look on a phone, its colours and its print
// are checked too. Each case waits for the state it needs (the program waiting, the view
// drawn), never for a time; no case fails on a time: the timings are measured as a
// benchmark measures them, the better of several runs, and reported. Screenshots, and the
// timings in tempos.txt, are left in OUT_DIR.
'use strict';
const assert = require('assert/strict');
const {execFileSync} = require('child_process');
const fs = require('fs');
const http = require('http');
const path = require('path');
const {aEsperar, doisFotogramas, desenhado, dialogo, correCasos} = require('./apoio-navegador.cjs');

const [pagina, nativo, pastaSaida, comandoReferencia] = process.argv.slice(2);
const endereco = 'file://' + path.resolve(pagina);
const programaNode = path.join(path.dirname(pagina), 'mandatos.js');
const tempos = [];

function anota(texto) {
  tempos.push(texto);
  process.stderr.write(texto + '\n');
}

// The native program's output for an input, both streams in the order written, decoded.
function esperado(entrada) {
  const bytes = execFileSync('sh', ['-c', '"$0" 2>&1', path.resolve(nativo)],
    {input: entrada, maxBuffer: 1 << 28});
  return execFileSync('iconv', ['-f', 'CP850', '-t', 'UTF-8'], {input: bytes, maxBuffer: 1 << 28})
    .toString('utf8');
}

// The seats of each list in the last report of a native run: [label, seats] per line.
function relatorioNativo(saida) {
  const relatorio = saida.slice(saida.lastIndexOf('Distribuicao de mandatos\n'));
  return [...relatorio.matchAll(/^Lista ([A-Z]+) --> (\d+)$/gm)].map((m) => [m[1], m[2]]);
}

// The tests' reference on a calculation: per list, in the order entered, its label, seats
// and whether it stays tied; the seats in the order won and the quotients in dispute, each
// as [list index, divisor]. Every quotient compared exactly, by the reference.
function referencia(lugares, votos) {
  if (!comandoReferencia)
    throw new Error('no reference command: node navegador.cjs PAGE.html NATIVE_PROGRAM OUT_DIR REFERENCE');
  const linhas = execFileSync(path.resolve(comandoReferencia), {input: `${lugares} ${votos.join(' ')}\n`})
    .toString('utf8').split('\n').filter((l) => l !== '').map((l) => l.split(' '));
  const listas = linhas.filter((l) => l[0] === 'lista')
    .map(([, rotulo, mandatos, marca]) => ({rotulo, mandatos: Number(mandatos), empatada: marca === 'empatada'}));
  const indice = (rotulo) => listas.findIndex((l) => l.rotulo === rotulo);
  const quocientes = (tipo) => linhas.filter((l) => l[0] === tipo).map(([, rotulo, d]) => [indice(rotulo), Number(d)]);
  return {listas, indice, mandatos: quocientes('mandato'), disputa: quocientes('disputa')};
}

// The better of n runs of a measure, as a benchmark takes it: one run on a busy machine can
// take twice as long or more.
async function melhorDe(n, mede) {
  let melhor = Infinity;
  for (let k = 0; k < n; k++)
    melhor = Math.min(melhor, await mede());
  return melhor;
}
// Runs per timing.
const vezes = 3;

// The same input through the page's program under Node, timed: milliseconds. What it warns
// of is left out of the test's own messages.
function tempoEmNode(entrada) {
  const inicio = process.hrtime.bigint();
  execFileSync('node', [path.join(__dirname, 'corre.cjs'), programaNode],
    {input: entrada, maxBuffer: 1 << 28, stdio: ['pipe', 'pipe', 'ignore']});
  return Number(process.hrtime.bigint() - inicio) / 1e6;
}

// What the program wrote, what the operator typed, and the warnings, as the page shows them.
async function ecra(pagina) {
  return pagina.evaluate(() => {
    const partes = [...document.querySelectorAll('#saida .bloco > span')];
    const de = (c) => partes.filter((p) => p.className === c).map((p) => p.textContent).join('');
    return {
      programa: partes.filter((p) => p.className !== 'eco').map((p) => p.textContent).join(''),
      tudo: partes.map((p) => p.textContent).join(''),
      avisos: de('aviso'),
      eco: de('eco'),
      fim: document.getElementById('fim').hidden ? null : document.getElementById('fim').textContent,
    };
  });
}

// The result views' tables: per view, the summary, the body's rows (cells' text, whether
// marked tied and whether shown), the foot, and the picture's dots or sectors.
async function vistas(pagina) {
  return pagina.evaluate(() => [...document.querySelectorAll('.resultado')].map((v) => ({
    resumo: v.querySelector('.resumo').textContent,
    cabecalho: [...v.querySelectorAll('table.listas:not(.quocientes) thead th')].map((c) => [...c.childNodes].map((n) => n.textContent).join(' | ')),
    linhas: [...v.querySelectorAll('table.listas:not(.quocientes) tbody tr')].map((tr) => ({
      // A cell's figure and those shown under it, parted by " | ".
      celulas: [...tr.children].map((c) => [...c.childNodes].filter((n) => !(n.classList && n.classList.contains('nome-lista')))
        .map((n) => n.textContent).join(' | ')),
      nome: tr.querySelector('.nome-lista') ? tr.querySelector('.nome-lista').value : null,
      empatada: tr.classList.contains('empatada'),
      visivel: !tr.hidden,
    })),
    total: [...v.querySelectorAll('table.listas:not(.quocientes) tfoot :is(td, th)')].map((c) => [...c.childNodes].map((n) => n.textContent).join(' | ')),
    pontos: v.querySelectorAll('svg circle').length,
    emDisputa: v.querySelectorAll('svg .disputa').length,
    sectores: v.querySelectorAll('svg path').length,
    legenda: [...v.querySelectorAll('.legenda li')].map((l) => l.textContent),
  })));
}

const terminou = (pagina) => pagina.waitForSelector('#fim', {state: 'visible'});

// Pastes a text into the answer field, as the browser does from the clipboard.
async function cola(pagina, texto) {
  await pagina.evaluate((t) => {
    const dados = new DataTransfer();
    dados.setData('text/plain', t);
    const evento = new ClipboardEvent('paste', {clipboardData: dados, bubbles: true, cancelable: true});
    const linha = document.getElementById('linha');
    if (linha.dispatchEvent(evento))
      linha.value += t.replace(/[\r\n]/g, '');
  }, texto);
}

// Expected texts write a no-break space, as the view puts between digit groups and before
// "%", as "_".
const pt = (texto) => texto.replace(/_/g, '\u00A0');

// A page whose copies to the clipboard are kept, in order, in window.copiado, and whose
// addresses offered to the system's share sheet in window.partilhado.
async function paginaQueGuardaCopias(contexto) {
  const pagina = await contexto.newPage();
  await pagina.addInitScript(() => {
    window.copiado = [];
    navigator.clipboard.writeText = (t) => { window.copiado.push(t); return Promise.resolve(); };
    window.partilhado = [];
    navigator.share = (d) => { window.partilhado.push(d.url); return Promise.resolve(); };
  });
  return pagina;
}

// "Partilhar" pressed under a result of 5 seats among 100, 80 and 30 votes, typed at the page
// at `onde`: the notice it gives, what it copied and what it offered to the share sheet.
async function partilhado(contexto, onde) {
  const p = await paginaQueGuardaCopias(contexto);
  await p.goto(onde);
  await dialogo(p, ['5', '100', '80', '30', '0']);
  await desenhado(p);
  await p.getByRole('button', {name: 'Partilhar'}).click();
  await p.waitForFunction(() => window.copiado.length === 1 && document.getElementById('mensagens').textContent !== '');
  return p.evaluate(() => ({aviso: document.getElementById('mensagens').textContent, copiado: window.copiado,
    partilhado: window.partilhado}));
}

const casos = [];
const caso = (nome, corpo) => casos.push([nome, corpo]);

// The page stays small enough to open at once on a phone's connection.
caso('size', async () => {
  const tamanho = fs.statSync(pagina).size;
  anota(`page: ${tamanho} bytes`);
  assert.ok(tamanho < 700 * 1024, `the page is ${tamanho} bytes`);
});

// A refused value, a tie, a calculation begun again; then the page begun again. The first
// prompt is timed from the start of navigation (the better of a few loads).
caso('dialogue', async (contexto) => {
  const carrega = async () => {
    const p = await contexto.newPage();
    const inicio = Date.now();
    await p.goto(endereco);
    await p.getByRole('log').getByText('Número de mandatos a eleger:').waitFor();
    const visto = Date.now() - inicio;
    const [depois, programa] = await p.evaluate(() => {
      const [m] = performance.getEntriesByName('mandatos: o programa até à primeira leitura');
      return [m.startTime + m.duration, m.duration];
    });
    return {p, depois, programa, visto};
  };
  const cargas = [];
  for (let k = 0; k < vezes; k++)
    cargas.push(await carrega());
  const t = cargas.reduce((a, b) => (b.depois < a.depois ? b : a));
  anota(`first prompt: ${t.depois.toFixed(0)} ms after navigation, ` +
    `${t.programa.toFixed(0)} ms of it the program's loading; ${t.visto} ms seen by the test ` +
    `(the better of ${vezes} loads)`);
  const pagina = cargas[0].p;
  for (const c of cargas.slice(1))
    await c.p.close();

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
  // A result view under each of the two reports, between the report and the restart question.
  assert.equal((await vistas(pagina)).length, 2);
  assert.ok(await pagina.evaluate(() => {
    const v = document.querySelector('.resultado');
    return v.previousSibling.textContent.endsWith('para o último mandato.\n') &&
      v.nextSibling.textContent.startsWith('\n\nPara recomeçar');
  }));
  await pagina.screenshot({path: path.join(pastaSaida, 'mandatos.png'), fullPage: true});

  await pagina.getByRole('button', {name: 'Começar de novo'}).click();
  await aEsperar(pagina);
  const denovo = await ecra(pagina);
  assert.equal(denovo.fim, null);
  assert.equal((await vistas(pagina)).length, 0);
  // The banner and the prompt, open: the native program given no input closes that line.
  assert.equal(denovo.programa + '\n', esperado(''));
  assert.equal(await pagina.evaluate(() => document.activeElement.id), 'linha');
  await dialogo(pagina, ['1', '5', '0', '1']);
  await terminou(pagina);
  assert.equal((await ecra(pagina)).programa, esperado('1\n5\n0\n1\n'));
});

// The view of a plain calculation, worked by hand: 5 seats, votes 100 80 30 give A 3, B 2,
// C 0. A needs 61 more (at 160 its fourth quotient ties B's second, 40, and the seat goes
// to B, with fewer votes), B 21 (at 100 its third quotient ties A's with equal votes: an
// unsettled tie, no seat), C 4 (34 passes A's third quotient, 33.3).
caso('result view', async (contexto) => {
  const pagina = await contexto.newPage();
  await pagina.goto(endereco);
  await dialogo(pagina, ['5', '100', '80', '30', '0']);
  await desenhado(pagina);
  const [v] = await vistas(pagina);
  assert.equal(v.resumo, '5 mandatos a eleger entre 3 listas, 210 votos.');
  assert.deepEqual(v.cabecalho, ['Lista', 'Votos | % dos votos', 'Mandatos | % dos mandatos',
    'Votos a mais para mais um mandato']);
  assert.deepEqual(v.linhas.map((l) => l.celulas), [
    ['A', '100 | 47,62_%', '3 | 60,00_%', '61'],
    ['B', '80 | 38,10_%', '2 | 40,00_%', '21'],
    ['C', '30 | 14,29_%', '0 | 0,00_%', '4'],
  ].map((l) => l.map(pt)));
  assert.deepEqual(v.total, ['Total', '210', pt('5 | 100,00_%'), '']);
  assert.ok(v.linhas.every((l) => !l.empatada && l.visivel));
  assert.equal(v.pontos, 5);
  assert.deepEqual(v.legenda, ['Lista A: 3', 'Lista B: 2']);
  const figura = await pagina.$('.resultado svg');
  assert.match(await figura.getAttribute('aria-label'), /^Mandatos: Lista A 3, Lista B 2\.$/);
  await (await pagina.$('.resultado')).screenshot({path: path.join(pastaSaida, 'resultado.png')});
});

// A tie with seats in dispute: 3 seats, A and C with 300 votes, B 120. A and C get one each
// and stay tied for the third, which goes to none; one vote more settles it for either,
// and B at 150 would tie them at 150 and win with fewer votes.
caso('result view of a tie', async (contexto) => {
  const pagina = await contexto.newPage();
  await pagina.goto(endereco);
  await dialogo(pagina, ['3', '300 120 300 0']);
  await desenhado(pagina);
  const [v] = await vistas(pagina);
  assert.equal(v.resumo, '3 mandatos a eleger entre 3 listas, 720 votos. ' +
    '1 mandato fica por atribuir: empate entre as listas A e C.');
  assert.deepEqual(v.linhas.map((l) => [l.celulas, l.empatada]), [
    [['A', '300 | 41,67_%', '1 | 33,33_% | empatada', '1'], true],
    [['B', '120 | 16,67_%', '0 | 0,00_%', '30'], false],
    [['C', '300 | 41,67_%', '1 | 33,33_% | empatada', '1'], true],
  ].map(([c, e]) => [c.map(pt), e]));
  assert.deepEqual(v.total, ['Total', '720', pt('2 | 66,67_%'), '']);
  assert.equal(v.pontos, 3);
  assert.equal(v.emDisputa, 1);
  assert.deepEqual(v.legenda, ['Lista A: 1', 'Lista C: 1', 'Em disputa (empate): 1']);
  await (await pagina.$('.resultado')).screenshot({path: path.join(pastaSaida, 'resultado-empate.png')});
});

// Votes that are not whole numbers give no figure for one more seat, and the view says why;
// a vote read otherwise than meant shows as the program read it.
caso('result view of fractional votes', async (contexto) => {
  const pagina = await contexto.newPage();
  await pagina.goto(endereco);
  await dialogo(pagina, ['4', '1.234.567 987.654 45.000 0']);
  await desenhado(pagina);
  const [v] = await vistas(pagina);
  assert.deepEqual(v.linhas.map((l) => [l.celulas[0], l.celulas[1].split(' | ')[0], l.celulas[3]]),
    [['A', '1,234', '\u2014'], ['B', '0,567', '\u2014'], ['C', '987,654', '\u2014'], ['D', '45', '\u2014']]);
  assert.match(v.resumo, /Os votos a mais para mais um mandato contam-se só quando todos os votos são números inteiros\./);
});

// Copied as CSV, the result reads back as one header line and one line per list; copied
// as text, it is the table in columns.
caso('copy as CSV and as text', async (contexto) => {
  const pagina = await paginaQueGuardaCopias(contexto);
  await pagina.goto(endereco);
  await dialogo(pagina, ['3', '300 120 300 0']);
  await desenhado(pagina);
  await pagina.getByRole('button', {name: 'Copiar CSV'}).click();
  await pagina.getByRole('status').getByText('Resultado copiado como CSV.').waitFor();
  await pagina.getByRole('button', {name: 'Copiar texto'}).click();
  await pagina.getByRole('status').getByText('Resultado copiado como texto.').waitFor();
  const [csv, texto] = await pagina.evaluate(() => window.copiado);
  const linhas = csv.split('\r\n');
  assert.equal(linhas.pop(), '');
  assert.deepEqual(linhas.map((l) => l.split(',')), [
    ['Lista', 'Nome', 'Votos', 'Percentagem dos votos', 'Mandatos', 'Percentagem dos mandatos', 'Empatada',
      'Votos a mais para mais um mandato'],
    ['A', '', '300', '41.67', '1', '33.33', 'sim', '1'],
    ['B', '', '120', '16.67', '0', '0.00', '', '30'],
    ['C', '', '300', '41.67', '1', '33.33', 'sim', '1'],
  ]);
  assert.equal(texto, pt([
    '3 mandatos a eleger entre 3 listas, 720 votos. 1 mandato fica por atribuir: empate entre as listas A e C.',
    'Lista  Votos  % dos votos      Mandatos  % dos mandatos  Votos a mais para mais um mandato',
    'A        300      41,67_%  1 (empatada)         33,33_%                                  1',
    'B        120      16,67_%             0          0,00_%                                 30',
    'C        300      41,67_%  1 (empatada)         33,33_%                                  1',
    'Total    720                          2         66,67_%',
    ''].join('\n')));
});

// A column of votes pasted from a spreadsheet: each line goes to the program as typed.
caso('pasted lines', async (contexto) => {
  const pagina = await contexto.newPage();
  await pagina.goto(endereco);
  await aEsperar(pagina);
  await cola(pagina, '5\r\n100\r\n80\r\n30\r\n0\r\n3');
  await aEsperar(pagina);
  assert.equal(await pagina.inputValue('#linha'), '3');
  const visto = await ecra(pagina);
  assert.equal(visto.eco, '5\n100\n80\n30\n0\n');
  assert.equal(visto.programa, esperado('5\n100\n80\n30\n0\n'));
});

// 1000 lists pasted in one line: the report and its view, the view's table (every list
// shown on request) the native program's report and the votes typed. Typed one line after
// another, the same input gives the same dialogue. Both are timed, from the paste or the
// first line to the report and view on the screen (the better of a few runs, each on a page
// of its own).
caso('1000 lists', async (contexto) => {
  const votos = Array.from({length: 1000}, (_, i) => 1000 + (i * 7919) % 5000);
  const entrada = ['20', votos.join(' ') + ' 0'];
  const nativo = esperado(entrada.join('\n') + '\n');
  const colaNumaPagina = async () => {
    const p = await contexto.newPage();
    await p.goto(endereco);
    await dialogo(p, entrada.slice(0, 1));
    await aEsperar(p);
    await p.keyboard.insertText(entrada[1]);
    const tempo = await p.evaluate(() => {
      const inicio = performance.now();
      document.getElementById('formulario').requestSubmit();
      return new Promise((pronto) => {
        const espera = () => (document.getElementById('saida').getAttribute('aria-busy') === 'false' && document.querySelector('.resultado')
          ? requestAnimationFrame(() => pronto(performance.now() - inicio)) : setTimeout(espera, 1));
        espera();
      });
    });
    assert.equal((await ecra(p)).programa, nativo);
    return {p, tempo};
  };
  const {p: pagina, tempo: primeiro} = await colaNumaPagina();
  const colado = Math.min(primeiro, await melhorDe(vezes - 1, async () => {
    const {p, tempo} = await colaNumaPagina();
    await p.close();
    return tempo;
  }));
  await desenhado(pagina);

  let [v] = await vistas(pagina);
  const relatorio = relatorioNativo(nativo);
  assert.equal(relatorio.length, 1000);
  const comLugares = relatorio.filter((l) => l[1] !== '0');
  assert.deepEqual(v.linhas.filter((l) => l.visivel).map((l) => l.celulas[0]), comLugares.map((l) => l[0]));
  await pagina.getByRole('button', {name: 'Mostrar as 1000 listas'}).click();
  [v] = await vistas(pagina);
  const semGrupos = (c) => c.split(' | ')[0].replace(/\u00A0/g, '');
  assert.deepEqual(v.linhas.map((l) => [l.celulas[0], semGrupos(l.celulas[1]), semGrupos(l.celulas[2])]),
    relatorio.map((l, i) => [l[0], String(votos[i]), l[1]]));
  assert.ok(v.linhas.every((l) => l.visivel));
  // More lists with seats than colours: each still its own entry in the legend.
  assert.deepEqual(v.legenda.slice().sort(), comLugares.map((l) => 'Lista ' + l[0] + ': ' + l[1]).sort());

  // The same lines typed one after another, each sent as the operator sends a line.
  const teclaNumaPagina = async () => {
    const umaAUma = await contexto.newPage();
    await umaAUma.goto(endereco);
    await dialogo(umaAUma, entrada.slice(0, 1));
    await aEsperar(umaAUma);
    const tempo = await umaAUma.evaluate((linhas) => {
      const inicio = performance.now();
      const linha = document.getElementById('linha');
      const formulario = document.getElementById('formulario');
      // Each line in a task of its own, as keys come: a message to the page itself, which
      // unlike a timer is not held back to 4 ms.
      const canal = new MessageChannel();
      let k = 0;
      return new Promise((pronto) => {
        canal.port1.onmessage = () => {
          if (k < linhas.length) {
            linha.value = linhas[k++];
            formulario.requestSubmit();
            canal.port2.postMessage(0);
          } else if (document.getElementById('saida').getAttribute('aria-busy') === 'false' &&
                     document.querySelector('.resultado')) {
            requestAnimationFrame(() => pronto(performance.now() - inicio));
          } else {
            setTimeout(() => canal.port2.postMessage(0), 1);
          }
        };
        canal.port2.postMessage(0);
      });
    }, votos.map(String).concat(['0']));
    assert.equal((await ecra(umaAUma)).programa, esperado(['20'].concat(votos, ['0']).join('\n') + '\n'));
    await umaAUma.close();
    return tempo;
  };
  const tecladas = await melhorDe(vezes, teclaNumaPagina);
  anota(`1000 lists pasted in one line: report and view on the screen ${colado.toFixed(0)} ms after the paste; ` +
    `typed one line at a time, ${tecladas.toFixed(0)} ms, ${(tecladas / colado).toFixed(1)} times the paste ` +
    `(each the better of ${vezes} runs)`);
  await pagina.screenshot({path: path.join(pastaSaida, 'mil-listas.png')});
});

// Long inputs: 100000 values pasted as lines (each past the 1000th refused with a warning)
// and a 10 MB number. While the long one runs, the page answers, stays where the reader
// scrolls, and takes Ctrl-D, which ends the input after what was pasted. Each is timed
// beside the same input under Node (the better of a few runs on each side, the page's each
// on a page of its own), and so is how long the page took to answer meanwhile.
caso('long inputs', async (contexto) => {
  const valores = Array.from({length: 100000}, (_, i) => String(i + 1));
  const entrada = '2\n' + valores.join('\n') + '\n';
  const pagina = await contexto.newPage();
  await pagina.goto(endereco);
  await dialogo(pagina, ['2']);
  await aEsperar(pagina);
  const inicio = Date.now();
  await cola(pagina, valores.join('\n') + '\n');
  // The page answers while the program runs.
  const respostas = [];
  let correndo = true;
  while (correndo) {
    const antes = Date.now();
    correndo = await pagina.evaluate(() => document.getElementById('saida').getAttribute('aria-busy') !== 'false' && !document.querySelector('#fim:not([hidden])'));
    respostas.push(Date.now() - antes);
    if (respostas.length === 3) {
      // The reader scrolls up by hand while the program writes on: the view stays about
      // where they put it (blocks laid out as they come into view move it a little), far
      // from the end it was following.
      await pagina.mouse.move(200, 200);
      await pagina.mouse.wheel(0, -1e7);
      await pagina.waitForFunction(() => window.scrollY < document.documentElement.scrollHeight / 2);
      const [posto, blocos] = await pagina.evaluate(() => [window.scrollY, document.querySelectorAll('#saida .bloco').length]);
      // More written and drawn, or the run over.
      await pagina.waitForFunction((n) => document.querySelectorAll('#saida .bloco').length >= n + 3 ||
        document.getElementById('saida').getAttribute('aria-busy') === 'false' || !document.getElementById('fim').hidden, blocos);
      await doisFotogramas(pagina);
      const [depois, altura] = await pagina.evaluate(() => [window.scrollY, document.documentElement.scrollHeight]);
      assert.ok(Math.abs(depois - posto) < 5000 && depois < altura / 2,
        `the page did not stay where scrolled: at ${posto}, then ${depois} of ${altura}`);
      await pagina.keyboard.press('Control+D');
    }
  }
  await terminou(pagina);
  const primeira = Date.now() - inicio;
  assert.ok(respostas.length > 3, 'the run ended before the page could be scrolled');
  assert.equal((await ecra(pagina)).programa, esperado(entrada));

  // The other runs in the page: from the paste to the program waiting again, the screen drawn.
  const colaEMede = (t) => {
    const inicio = performance.now();
    const dados = new DataTransfer();
    dados.setData('text/plain', t === undefined ? window.numero : t);
    document.getElementById('linha').dispatchEvent(
      new ClipboardEvent('paste', {clipboardData: dados, bubbles: true, cancelable: true}));
    return new Promise((pronto) => {
      const espera = () => (document.getElementById('saida').getAttribute('aria-busy') === 'false'
        ? requestAnimationFrame(() => pronto(performance.now() - inicio)) : setTimeout(espera, 5));
      setTimeout(espera, 5);
    });
  };
  const pagina100k = Math.round(Math.min(primeira, await melhorDe(vezes - 1, async () => {
    const outra = await contexto.newPage();
    await outra.goto(endereco);
    await dialogo(outra, ['2']);
    await aEsperar(outra);
    const tempo = await outra.evaluate(colaEMede, valores.join('\n') + '\n');
    await outra.close();
    return tempo;
  })));
  const node100k = await melhorDe(vezes, () => tempoEmNode(entrada));
  anota(`100000 values pasted as lines: ${pagina100k} ms in the page, ${node100k.toFixed(0)} ms under Node ` +
    `(${(pagina100k / node100k).toFixed(1)} times); the page answered within ${Math.max(...respostas)} ms ` +
    `while it ran (${respostas.length} times)`);

  // The number pasted with its line end, as a line copied whole comes.
  const token = '7'.repeat(10 * 1000 * 1000);
  let vistoToken = null;
  const paginaToken = await melhorDe(vezes, async () => {
    const outra = await contexto.newPage();
    await outra.goto(endereco);
    await aEsperar(outra);
    await outra.evaluate((t) => { window.numero = t + '\n'; }, token);
    const tempo = await outra.evaluate(colaEMede);
    if (vistoToken === null)
      vistoToken = (await ecra(outra)).programa;
    await outra.close();
    return tempo;
  });
  const nodeToken = await melhorDe(vezes, () => tempoEmNode(token + '\n'));
  anota(`a 10 MB number pasted: ${paginaToken.toFixed(0)} ms in the page, ${nodeToken.toFixed(0)} ms under Node ` +
    `(${(paginaToken / nodeToken).toFixed(1)} times; each the better of ${vezes} runs)`);
  assert.equal(vistoToken + '\n', esperado(token + '\n'));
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
  await pagina.waitForFunction((n) => document.getElementById('saida').textContent.split('\n').length > n,
    linhas.length);
  const antes = await ecra(pagina);
  assert.equal(antes.tudo, linhas.join('\n') + '\n');
  await pagina.evaluate(() => window.soltaPrograma());
  await terminou(pagina);
  const visto = await ecra(pagina);
  assert.equal(visto.programa, esperado(linhas.join('\n') + '\n'));
  assert.match(visto.programa, /Lista A --> 1\nLista B --> 1\n/);
});

// Ctrl-D on an empty line ends the input, and the program with it (after a list typed, with
// the note that nothing was calculated); on a line with text it does nothing. Backspace edits the line before Enter hands it on.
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
  assert.equal(visto.avisos, 'Aviso: a entrada terminou antes do 0 que fecha as listas; não foi feito nenhum cálculo.\n');
  assert.match(visto.fim, /O programa terminou\./);
});

// Whether the page is wider than its window, and the answer field's and buttons' sizes.
async function medidas(pagina) {
  return pagina.evaluate(() => {
    const linha = document.getElementById('linha');
    const envia = document.getElementById('envia').getBoundingClientRect();
    return {
      largura: document.documentElement.scrollWidth,
      janela: document.documentElement.clientWidth,
      letra: parseFloat(getComputedStyle(linha).fontSize),
      teclado: linha.inputMode,
      botao: [envia.width, envia.height],
    };
  });
}

// A phone: the page fits its width, a tap on the console brings the line (and so the
// keyboard) up, the Enviar button sends it, the field's text is 16 px (no zoom on focus)
// with a keyboard of digits, and the result view fits, its table scrolling by itself.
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
    for (const linha of linhas) {
      await aEsperar(pagina);
      await pagina.keyboard.type(linha);
      await pagina.tap('#envia');
    }
    await desenhado(pagina);
    const m = await medidas(pagina);
    assert.ok(m.largura <= m.janela, `page ${m.largura} px wide in ${m.janela} px`);
    assert.ok(m.letra >= 16, `the answer field's text is ${m.letra} px`);
    assert.equal(m.teclado, 'numeric');
    assert.ok(m.botao[0] >= 44 && m.botao[1] >= 44, `the button is ${m.botao} px`);
    assert.equal((await ecra(pagina)).programa, esperado(linhas.join('\n') + '\n'));
    assert.equal((await vistas(pagina)).length, 1);
    await pagina.screenshot({path: path.join(pastaSaida, 'mandatos-telefone.png'), fullPage: true});
  } finally {
    await contexto.close();
  }
});

// At 320 px wide, and at 200% zoom (a 1024 px window seen as 512 CSS pixels), nothing is
// wider than the window.
caso('narrow and zoomed', async (_, navegador) => {
  for (const [largura, escala, nome] of [[320, 1, 'estreito'], [360, 1, 'telefone'], [512, 2, 'zoom-200']]) {
    const contexto = await navegador.newContext({viewport: {width: largura, height: 600}, deviceScaleFactor: escala});
    try {
      const pagina = await contexto.newPage();
      await pagina.goto(endereco);
      await dialogo(pagina, ['230', '2302 1866 1200 401 327 290 156 94 45 12 0']);
      await desenhado(pagina);
      const m = await medidas(pagina);
      assert.ok(m.largura <= m.janela, `${nome}: page ${m.largura} px wide in ${m.janela} px`);
      // The result's table holds in the screen, with no sideways scroll of its own.
      const tabela = await pagina.evaluate(() => {
        const t = document.querySelector('.resultado .tabela');
        return [t.scrollWidth, t.clientWidth, document.querySelector('.resultado .desliza').hidden];
      });
      assert.ok(tabela[0] <= tabela[1] && tabela[2], `${nome}: the table is ${tabela[0]} px wide in ${tabela[1]} px`);
      await pagina.screenshot({path: path.join(pastaSaida, `mandatos-${nome}.png`), fullPage: true});
    } finally {
      await contexto.close();
    }
  }
});

// Every text's contrast against what lies behind it, in the light and the dark scheme: at
// least 4.5:1 (WCAG's level AA for normal text).
async function contrastes(pagina) {
  return pagina.evaluate(() => {
    const rgb = (c) => (c.match(/[\d.]+/g) || []).map(Number);
    const luz = (c) => {
      const [r, g, b] = rgb(c).map((v) => v / 255).map((v) => v <= 0.03928 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4);
      return 0.2126 * r + 0.7152 * g + 0.0722 * b;
    };
    const fundo = (e) => {
      for (; e; e = e.parentElement) {
        const c = getComputedStyle(e).backgroundColor;
        const v = rgb(c);
        if (v.length === 3 || (v.length === 4 && v[3] > 0))
          return c;
      }
      return 'rgb(255, 255, 255)';
    };
    const seletores = ['#saida .programa', '#saida .aviso', '#saida .eco', '#linha', '#envia',
      '.resultado h2', '.resultado .resumo', '.resultado caption', '.resultado thead th',
      '.resultado tbody th', '.resultado td', '.resultado tr.empatada td', '.resultado .marca',
      '.resultado .legenda li', '.resultado .nota', '.resultado .acoes button', '.resultado .sob',
      '.resultado .nova'];
    return seletores.filter((s) => document.querySelector(s)).map((s) => {
      const e = document.querySelector(s);
      const a = luz(getComputedStyle(e).color);
      const b = luz(fundo(e));
      return [s, (Math.max(a, b) + 0.05) / (Math.min(a, b) + 0.05)];
    });
  });
}

caso('contrast in both schemes', async (_, navegador) => {
  for (const esquema of ['light', 'dark']) {
    const contexto = await navegador.newContext({viewport: {width: 1024, height: 768}, colorScheme: esquema});
    try {
      const pagina = await contexto.newPage();
      await pagina.goto(endereco);
      const votos = Array.from({length: 40}, (_, i) => String(100 + 3 * i));
      await dialogo(pagina, ['x', '3', '300 120 300 0', '0', '5', votos.join(' ') + ' 0']);
      await desenhado(pagina);
      const medidos = await contrastes(pagina);
      assert.ok(medidos.length >= 15, `only ${medidos.map((m) => m[0])} found`);
      const fracos = medidos.filter((m) => m[1] < 4.5);
      assert.deepEqual(fracos, [], `${esquema}: contrast below 4.5:1`);
      anota(`${esquema} scheme: lowest contrast ${Math.min(...medidos.map((m) => m[1])).toFixed(2)}:1`);
      await pagina.screenshot({path: path.join(pastaSaida, `mandatos-${esquema === 'light' ? 'claro' : 'escuro'}.png`), fullPage: true});
    } finally {
      await contexto.close();
    }
  }
});

// Printed: dark text on white, the dialogue and the result view with every list, without the
// answer field and the buttons.
caso('print', async (_, navegador) => {
  const contexto = await navegador.newContext({viewport: {width: 1024, height: 768}, colorScheme: 'dark'});
  try {
    const pagina = await contexto.newPage();
    await pagina.goto(endereco);
    const votos = Array.from({length: 40}, (_, i) => String(100 + 3 * i));
    await dialogo(pagina, ['x', '5', votos.join(' ') + ' 0']);
    await desenhado(pagina);
    await pagina.emulateMedia({media: 'print'});
    const visto = await pagina.evaluate(() => {
      const cor = (s) => getComputedStyle(document.querySelector(s)).color;
      const mostrado = (s) => getComputedStyle(document.querySelector(s)).display !== 'none';
      return {
        cores: ['#saida .programa', '#saida .aviso', '#saida .eco', '.resultado td'].map(cor),
        fundo: getComputedStyle(document.getElementById('ecra')).backgroundColor,
        formulario: mostrado('#formulario'),
        botoes: mostrado('.resultado .acoes'),
        linhas: [...document.querySelectorAll('.resultado tbody tr')].filter((tr) => getComputedStyle(tr).display !== 'none').length,
      };
    });
    assert.deepEqual(visto.cores, Array(4).fill('rgb(0, 0, 0)'));
    assert.equal(visto.fundo, 'rgb(255, 255, 255)');
    assert.equal(visto.formulario, false);
    assert.equal(visto.botoes, false);
    assert.equal(visto.linhas, 40);
    await pagina.screenshot({path: path.join(pastaSaida, 'mandatos-impresso.png'), fullPage: true});
    await pagina.pdf({path: path.join(pastaSaida, 'mandatos.pdf')});
  } finally {
    await contexto.close();
  }
});

// The half ring's sectors (past 1000 seats) lie within the ring, whatever share a list has: each sector's
// outline, sampled along its length, stays between the inner and the outer radius and above
// the centre line; together the sectors span the half ring from left to right.
caso('chart geometry', async (contexto) => {
  const pagina = await contexto.newPage();
  await pagina.goto(endereco);
  const calculos = [['1001', '300 301 0'], ['1050', '600 400 0'], ['2000', '500 500 0'],
    ['1100', '5 0'], ['4294967295', '600 400 0'], ['1001', '5 4 3 2 1 0']];
  for (const [lugares, votos] of calculos) {
    await dialogo(pagina, [lugares, votos]);
    await desenhado(pagina);
    const sectores = await pagina.evaluate(() => {
      const vistas = document.querySelectorAll('.resultado');
      return [...vistas[vistas.length - 1].querySelectorAll('svg path')].map((p) => {
        const comprimento = p.getTotalLength();
        const pontos = [];
        for (let k = 0; k <= 200; k++) {
          const q = p.getPointAtLength(comprimento * k / 200);
          pontos.push([q.x, q.y]);
        }
        return pontos;
      });
    });
    const nome = `${lugares} seats, votes ${votos}`;
    assert.ok(sectores.length > 0, nome);
    for (const pontos of sectores)
      for (const [x, y] of pontos) {
        const raio = Math.hypot(x - 200, y - 200);
        assert.ok(raio >= 94 && raio <= 191 && y <= 200.5, `${nome}: a point of a sector at ${x}, ${y}`);
      }
    const xs = sectores.flat().map(([x]) => x);
    assert.ok(Math.min(...xs) < 11 && Math.max(...xs) > 389, `${nome}: the sectors span ${Math.min(...xs)} to ${Math.max(...xs)}`);
    await dialogo(pagina, ['0']);
  }
  await (await pagina.$$('.resultado'))[1].screenshot({path: path.join(pastaSaida, 'meia-coroa-1050.png')});
});

// Whether the latest result's summary and the answer field are both on the screen.
async function proximoPasso(pagina) {
  return pagina.evaluate(() => {
    const dentro = (e) => {
      const r = e.getBoundingClientRect();
      return r.top >= 0 && r.bottom <= window.innerHeight && r.height > 0;
    };
    const resumos = document.querySelectorAll('.resultado .resumo');
    return {resumo: dentro(resumos[resumos.length - 1]), linha: dentro(document.getElementById('linha'))};
  });
}

// After each result, at a phone's size and a desktop's, the screen shows the result's
// summary and the field that takes the next answer; "Nova contagem" answers 0.
caso('the next step in view', async (_, navegador) => {
  const votos20 = Array.from({length: 20}, (_, i) => String(1000 + 137 * i)).join(' ') + ' 0';
  const votos1000 = Array.from({length: 1000}, (_, i) => String(1000 + (i * 7919) % 5000)).join(' ') + ' 0';
  for (const [largura, altura] of [[360, 640], [1280, 800]]) {
    const contexto = await navegador.newContext({viewport: {width: largura, height: altura}});
    try {
      const pagina = await contexto.newPage();
      await pagina.goto(endereco);
      const calculos = [['5', '100 80 30 0'], ['20', votos20], ['20', votos1000]];
      for (const [k, [lugares, votos]] of calculos.entries()) {
        await dialogo(pagina, [lugares, votos]);
        await desenhado(pagina);
        const nome = `${largura}x${altura}, ${votos.split(' ').length - 1} lists`;
        assert.deepEqual(await proximoPasso(pagina), {resumo: true, linha: true}, nome);
        await pagina.screenshot({path: path.join(pastaSaida, `proximo-passo-${largura}-${k}.png`)});
        const nova = pagina.getByRole('button', {name: 'Nova contagem'}).last();
        await nova.click();
        await aEsperar(pagina);
        assert.equal(await nova.isVisible(), false, 'an answered result still offers a new count');
      }
      // The native program, its input ended at the seat prompt, closes that line.
      const visto = await ecra(pagina);
      assert.ok(visto.programa + '\n' === esperado(calculos.map((c) => c.join('\n') + '\n0\n').join('')),
        'the dialogue is not the native program\'s');
    } finally {
      await contexto.close();
    }
  }
});

// A reader who comes to the end of a long result as the field goes back in place beneath its
// prompt, from the band at the screen's foot, finds what was on the screen where it was: a
// button pressed then (Corrigir) is still under the pointer when released, and acts.
caso('the field back in place', async (_, navegador) => {
  for (const [largura, altura] of [[1024, 768], [360, 640]]) {
    const nome = `${largura}x${altura}`;
    const contexto = await navegador.newContext({viewport: {width: largura, height: altura}});
    try {
      const pagina = await contexto.newPage();
      await pagina.goto(endereco);
      await dialogo(pagina, ['5', '100 80 30 0']);
      await desenhado(pagina);
      assert.equal(await pagina.evaluate(() => document.getElementById('formulario').className), 'solto', nome);
      // To the end at once, and where the button is before the field has moved.
      const [x, y, sob] = await pagina.evaluate(() => {
        const raiz = document.scrollingElement || document.documentElement;
        raiz.scrollTop = raiz.scrollHeight;
        const r = document.querySelector('.resultado .corrigir').getBoundingClientRect();
        const [cx, cy] = [r.left + r.width / 2, r.top + r.height / 2];
        return [cx, cy, document.elementFromPoint(cx, cy).className];
      });
      assert.equal(sob, 'corrigir', nome);
      await pagina.mouse.move(x, y);
      await pagina.mouse.down();
      await pagina.waitForFunction(() => !document.getElementById('formulario').classList.contains('solto'));
      await doisFotogramas(pagina);
      const depois = await pagina.evaluate(() => {
        const r = document.querySelector('.resultado .corrigir').getBoundingClientRect();
        return r.top + r.height / 2;
      });
      await pagina.mouse.up();
      assert.equal(depois, y, `${nome}: the button moved from ${y} to ${depois}`);
      assert.equal(await pagina.locator('form.correcao').count(), 1, `${nome}: no correction form`);
    } finally {
      await contexto.close();
    }
  }
});

// 100000 values pasted as lines, then the 0: the view reaches the result, whose summary
// says how many values were left out past the 1000 lists.
caso('a long input reaches its result', async (contexto) => {
  const pagina = await contexto.newPage();
  await pagina.goto(endereco);
  await dialogo(pagina, ['2']);
  await aEsperar(pagina);
  await cola(pagina, Array.from({length: 100000}, (_, i) => String(i + 1)).join('\n') + '\n0\n');
  await pagina.waitForSelector('.resultado', {timeout: 60000});
  await desenhado(pagina, 60000);
  const [v] = await vistas(pagina);
  assert.match(v.resumo, new RegExp(pt('99_000 valores escritos depois da lista ALL ficaram de fora: ' +
    'o cálculo tem no máximo 1_000 listas\\.')));
  assert.deepEqual(await proximoPasso(pagina), {resumo: true, linha: true});
});

// A result's own "Imprimir" prints it alone, on one page; the session prints whole.
caso('print one result', async (contexto) => {
  const pagina = await contexto.newPage();
  await pagina.addInitScript(() => { window.print = () => { window.impresso = (window.impresso || 0) + 1; }; });
  await pagina.goto(endereco);
  const votos = Array.from({length: 12}, (_, i) => String(900 - 37 * i)).join(' ') + ' 0';
  await dialogo(pagina, ['8', votos, '0', '5', '100 80 30 0']);
  await desenhado(pagina);
  const paginas = (pdf) => (pdf.toString('latin1').match(/\/Type\s*\/Page[^s]/g) || []).length;
  await pagina.emulateMedia({media: 'print'});
  const sessao = await pagina.pdf({path: path.join(pastaSaida, 'sessao.pdf')});
  await pagina.emulateMedia({media: 'screen'});
  await pagina.getByRole('button', {name: 'Imprimir'}).first().click();
  assert.equal(await pagina.evaluate(() => window.impresso), 1);
  await pagina.emulateMedia({media: 'print'});
  const so = await pagina.evaluate(() => [...document.querySelectorAll('#saida > *')]
    .filter((e) => getComputedStyle(e).display !== 'none').map((e) => e.querySelector('h2') ?
      e.querySelector('h2').textContent : e.className));
  assert.deepEqual(so, ['Resultado 1']);
  const um = await pagina.pdf({path: path.join(pastaSaida, 'resultado-impresso.pdf')});
  assert.equal(paginas(um), 1);
  assert.ok(paginas(sessao) > 1, `the session printed on ${paginas(sessao)} page`);
  await pagina.evaluate(() => window.dispatchEvent(new Event('afterprint')));
  assert.equal(await pagina.evaluate(() => document.querySelectorAll('.a-imprimir, .imprime-um').length), 0);
});

// A column with digits grouped by spaces: the page asks, shows both readings, and sends
// what the operator chose; nothing is sent on Cancel.
caso('space-grouped paste', async (contexto) => {
  const pagina = await contexto.newPage();
  await pagina.goto(endereco);
  await dialogo(pagina, ['3']);
  await aEsperar(pagina);
  const dialogo_ = pagina.getByRole('dialog');
  await cola(pagina, '412 345\r\n1 234 567\r\n0\r\n');
  await dialogo_.waitFor();
  assert.equal(await pagina.locator('#escolha-texto').textContent(), 'O texto colado tem algarismos ' +
    'separados por espaços, como 412 345 (e mais 1). São milhares de um só número, ou números diferentes?');
  await pagina.getByRole('button', {name: 'Números diferentes: 412 e 345'}).waitFor();
  await pagina.getByRole('button', {name: 'Um só número: 412345'}).click();
  await aEsperar(pagina);
  let visto = await ecra(pagina);
  assert.equal(visto.eco, '3\n412345\n1234567\n0\n');
  assert.equal(visto.programa, esperado('3\n412345\n1234567\n0\n'));

  await dialogo(pagina, ['0', '3']);
  await aEsperar(pagina);
  await cola(pagina, '412\u00A0345\n0\n');
  await pagina.getByRole('button', {name: 'Números diferentes: 412 e 345'}).click();
  await aEsperar(pagina);
  visto = await ecra(pagina);
  assert.ok(visto.eco.endsWith('0\n3\n412 345\n0\n'), visto.eco);

  await dialogo(pagina, ['0', '3']);
  await aEsperar(pagina);
  await cola(pagina, '7 000\n');
  await pagina.getByRole('button', {name: 'Cancelar'}).click();
  // The dialog closed and its answer taken: the field has the keys again.
  await pagina.waitForFunction(() => !document.getElementById('escolha').open &&
    document.activeElement === document.getElementById('linha'));
  await doisFotogramas(pagina);
  assert.ok((await ecra(pagina)).eco.endsWith('0\n3\n'));
  assert.equal(await pagina.inputValue('#linha'), '');
});

// A list keeps its colour from one calculation to the next, whatever its rank.
caso('colours stay with the lists', async (contexto) => {
  const pagina = await contexto.newPage();
  await pagina.goto(endereco);
  // B second of two lists with seats, then third of three.
  await dialogo(pagina, ['5', '100 80 30 0', '0', '8', '10 80 300 200 0']);
  await desenhado(pagina);
  const cores = await pagina.evaluate(() => [...document.querySelectorAll('.resultado')].map((v) =>
    Object.fromEntries([...v.querySelectorAll('.legenda li')].map((l) =>
      [l.textContent.split(':')[0], l.querySelector('.amostra').style.background]))));
  assert.equal(cores[0]['Lista B'], cores[1]['Lista B']);
  assert.notEqual(cores[1]['Lista B'], cores[1]['Lista C']);
});

// axe-core finds nothing wrong at the start and with results on the screen, on a desktop
// and a phone, in the light and the dark scheme.
caso('accessibility', async (_, navegador) => {
  const axe = require.resolve('axe-core/axe.min.js');
  for (const [largura, altura] of [[1280, 800], [360, 640]]) {
    for (const esquema of ['light', 'dark']) {
      const contexto = await navegador.newContext({viewport: {width: largura, height: altura}, colorScheme: esquema});
      try {
        const pagina = await contexto.newPage();
        await pagina.goto(endereco);
        await aEsperar(pagina);
        const examina = async (quando) => {
          await pagina.addScriptTag({path: axe});
          const violacoes = await pagina.evaluate(async () => (await window.axe.run(document)).violations
            .map((v) => `${v.id} (${v.impact}): ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`));
          assert.deepEqual(violacoes, [], `${largura}x${altura}, ${esquema}, ${quando}`);
        };
        await examina('at the start');
        const votos = Array.from({length: 40}, (_, i) => String(100 + 3 * i)).join(' ') + ' 0';
        await dialogo(pagina, ['3', '300 120 300 0', '0', '5', votos]);
        await desenhado(pagina);
        await examina('with two results');
        await pagina.locator('.quocientes summary').first().click();
        await pagina.getByRole('button', {name: 'Corrigir'}).first().click();
        await pagina.locator('form.correcao').getByLabel('Votos').first().fill('1,5');
        await pagina.locator('form.correcao').getByRole('button', {name: 'Recalcular'}).click();
        await examina('with the table of quotients and a correction marked');
      } finally {
        await contexto.close();
      }
    }
  }
});

// The latest result view's names, as the legend, the summary and the table of quotients
// show them.
async function nomesVistos(pagina) {
  return pagina.evaluate(() => {
    const vs = document.querySelectorAll('.resultado');
    const v = vs[vs.length - 1];
    return {
      legenda: [...v.querySelectorAll('.legenda li')].map((l) => l.textContent),
      // The names set apart from the text around them (bdi), so that one written right to
      // left does not carry the count with it.
      isolados: [...v.querySelectorAll('.legenda bdi, table.quocientes thead bdi')].map((b) => b.textContent),
      quocientes: [...v.querySelectorAll('table.quocientes thead th')].map((c) => c.textContent),
      scripts: document.querySelectorAll('#ecra script, #ecra b').length,
      titulos: [...v.querySelectorAll('svg title')].map((t) => t.textContent),
    };
  });
}

// A results table pasted as two columns, its digits grouped by spaces, no-break spaces or
// dots: asked once, and every line a list with its name (the page once took each such line
// for a header and calculated without it). A table with a line it cannot read sends
// nothing, and names the line.
caso('pasted table with grouped digits', async (contexto) => {
  const pagina = await contexto.newPage();
  await pagina.goto(endereco);
  await dialogo(pagina, ['5']);
  await aEsperar(pagina);
  await cola(pagina, 'PSOE\t123 456\nPP\t98\u00A0765\nIU\t45 678\n0\n');
  await pagina.getByRole('dialog').waitFor();
  await pagina.getByRole('button', {name: 'Um só número: 123456'}).click();
  await aEsperar(pagina);
  let visto = await ecra(pagina);
  assert.equal(visto.eco, '5\n123456\n98765\n45678\n0\n');
  assert.equal(visto.programa, esperado('5\n123456\n98765\n45678\n0\n'));
  assert.deepEqual((await nomesVistos(pagina)).legenda, ['PSOE: 2', 'PP: 2', 'IU: 1']);

  await dialogo(pagina, ['0', '3']);
  await aEsperar(pagina);
  await cola(pagina, 'Partido;Votos\nPP;98.765\nPSOE;1.234.567\n0\n');
  await pagina.getByRole('button', {name: 'Um só número: 98765'}).click();
  await aEsperar(pagina);
  assert.ok((await ecra(pagina)).eco.endsWith('0\n3\n98765\n1234567\n0\n'));

  await dialogo(pagina, ['0', '3']);
  await aEsperar(pagina);
  await cola(pagina, 'A;10\nB;dez\nC;30\n');
  const aviso = pagina.locator('#aviso-colagem');
  await aviso.waitFor();
  assert.match(await aviso.textContent(), /linha 2 \(\u201CB;dez\u201D\)/);
  assert.ok((await ecra(pagina)).eco.endsWith('0\n3\n'));
  await dialogo(pagina, ['7', '0']);
  await aEsperar(pagina);
  assert.equal(await aviso.isHidden(), true);
});

// In the table a named list shows its name first and its label after it, and on a phone a
// long name wraps onto more lines in its cell, whole, instead of being cut; on a desktop
// the picture stands beside the table.
caso('names first and wrapped', async (contexto) => {
  const longo = 'Partido Comunista dos Trabalhadores Portugueses';
  for (const largura of [360, 1280]) {
    const pagina = await contexto.newPage();
    await pagina.setViewportSize({width: largura, height: 800});
    await pagina.goto(endereco);
    await dialogo(pagina, ['5']);
    await aEsperar(pagina);
    await cola(pagina, longo + '\t100\n\t80\n0\n');
    await desenhado(pagina);
    const visto = await pagina.evaluate(() => {
      const celulas = [...document.querySelectorAll('.resultado table.listas:not(.quocientes) tbody th')];
      const campo = celulas[0].querySelector('.nome-lista');
      const figura = document.querySelector('.resultado .figura').getBoundingClientRect();
      const tabela = document.querySelector('.resultado .tabela').getBoundingClientRect();
      return {primeiro: celulas.map((c) => c.firstChild.classList ? c.firstChild.classList.contains('nome-lista') : false),
        valor: campo.value, altura: campo.getBoundingClientRect().height, linha: parseFloat(getComputedStyle(campo).lineHeight) ||
          parseFloat(getComputedStyle(campo).fontSize) * 1.2, inteiro: campo.scrollWidth <= campo.clientWidth + 1,
        lado: tabela.left >= figura.right - 1 && tabela.top < figura.bottom};
    });
    assert.deepEqual(visto.primeiro, [true, false], String(largura));
    assert.equal(visto.valor, longo);
    assert.ok(visto.inteiro, `${largura}: the name is cut`);
    if (largura === 360)
      assert.ok(visto.altura > 1.5 * visto.linha, `360: the long name takes one line of ${visto.altura} px`);
    assert.equal(visto.lado, largura === 1280, `${largura}: the picture beside the table`);
    await pagina.close();
  }
});

// Names typed in the table and pasted with the votes reach the legend, the table of
// quotients, the CSV, the print and the link, as text: markup stays text, right-to-left
// and long names pass whole.
caso('names', async (contexto) => {
  const pagina = await paginaQueGuardaCopias(contexto);
  await pagina.goto(endereco);
  await dialogo(pagina, ['5']);
  await aEsperar(pagina);
  await cola(pagina, 'Partido;Votos\nNorte\t100\nSul;80\n\t30\n0\n');
  await desenhado(pagina);
  assert.equal((await ecra(pagina)).programa, esperado('5\n100\n80\n30\n0\n'));
  let visto = await nomesVistos(pagina);
  assert.deepEqual(visto.legenda, ['Norte: 3', 'Sul: 2']);
  const marcacao = '<script>window.atacado = 1</script><b>x</b>';
  const direita = '\u05E9\u05DC\u05D5\u05DD \u0645\u0631\u062D\u0628\u0627';
  const longo = 'Lista '.repeat(34).slice(0, 200);
  await pagina.getByLabel('Nome da lista A').fill(marcacao);
  await pagina.getByLabel('Nome da lista B').fill(direita);
  await pagina.getByLabel('Nome da lista C').fill(longo);
  await pagina.locator('.quocientes summary').last().click();
  visto = await nomesVistos(pagina);
  assert.deepEqual(visto.legenda, [marcacao + ': 3', direita + ': 2']);
  assert.deepEqual(visto.quocientes, ['Divisor', marcacao, direita, longo]);
  assert.deepEqual(visto.isolados, [marcacao, direita, marcacao, direita, longo]);
  assert.equal(visto.scripts, 0);
  assert.equal(await pagina.evaluate(() => window.atacado), undefined);
  await pagina.getByRole('button', {name: 'Copiar CSV'}).click();
  await pagina.getByRole('button', {name: 'Partilhar'}).click();
  await pagina.getByRole('status').getByText('Ligação copiada').waitFor();
  const [csv, ligacao] = await pagina.evaluate(() => window.copiado);
  assert.deepEqual(csv.split('\r\n').slice(1, 4).map((l) => l.split(',').slice(0, 2)),
    [['A', marcacao], ['B', direita], ['C', longo]]);
  const {deFragmento} = require(path.join(__dirname, '..', '..', 'web', 'consola', 'ligacao.js'));
  const aceitaTudo = {erros: () => ({}), semErros: () => true};
  assert.deepEqual(deFragmento(ligacao.split('#')[1], aceitaTudo).calculo,
    {mandatos: '5', votos: ['100', '80', '30'], nomes: [marcacao, direita, longo]});
  assert.ok(ligacao.startsWith(endereco + '#calculo='), ligacao.slice(0, 80));
  await pagina.emulateMedia({media: 'print'});
  assert.equal(await pagina.evaluate(() => getComputedStyle(document.querySelector('.nome-lista')).display), 'block');
  await pagina.emulateMedia({media: 'screen'});
  await (await pagina.$('.resultado')).screenshot({path: path.join(pastaSaida, 'nomes.png')});
});

// A link opened replays its calculation in the console, as if typed, with its names; a
// link damaged, too long or holding what the program refuses runs nothing and says so.
caso('link', async (contexto) => {
  const {fragmento} = require(path.join(__dirname, '..', '..', 'web', 'consola', 'ligacao.js'));
  const pagina = await contexto.newPage();
  await pagina.goto(endereco + '#' + fragmento({mandatos: '7', votos: ['1000', '800', '300', '200'],
    nomes: ['Norte', '', 'Leste', '']}));
  await pagina.waitForSelector('.resultado');
  await desenhado(pagina);
  const visto = await ecra(pagina);
  assert.equal(visto.eco, '7\n1000\n800\n300\n200\n0\n');
  assert.equal(visto.programa, esperado('7\n1000\n800\n300\n200\n0\n').slice(0, visto.programa.length));
  assert.match(visto.programa, /Para sair carregue no 1\n$/);
  assert.deepEqual((await nomesVistos(pagina)).legenda, ['Norte: 3', 'Lista B: 3', 'Leste: 1']);
  const maus = ['calculo=%%%', 'calculo=eyJtYW5kYXRvcyI6', fragmento({mandatos: '5', votos: ['0'], nomes: ['']}),
    fragmento({mandatos: '5', votos: ['1,5'], nomes: ['']}), 'calculo=' + 'A'.repeat(300000)];
  for (const mau of maus) {
    const outra = await contexto.newPage();
    await outra.goto(endereco + '#' + mau);
    await aEsperar(outra);
    const aviso = await outra.getByRole('alert').textContent();
    assert.match(aviso, /Não foi feito nenhum cálculo\.$/, mau.slice(0, 30));
    assert.equal((await ecra(outra)).eco, '', mau.slice(0, 30));
    await outra.close();
  }
});

// "Corrigir" opens the calculation as a form; entries the program would refuse are marked
// and nothing is sent; "Recalcular" runs it as a new round, the console's dialogue exactly
// as if typed, and the new result as that calculation gives it.
caso('correct and recalculate', async (contexto) => {
  const pagina = await contexto.newPage();
  await pagina.goto(endereco);
  await dialogo(pagina, ['5', '100 80 30 0']);
  await desenhado(pagina);
  await pagina.getByRole('button', {name: 'Corrigir'}).click();
  const form = pagina.locator('form.correcao');
  await form.getByLabel('Mandatos a eleger').fill('6');
  const votos = form.getByLabel('Votos');
  await votos.nth(1).fill('1,5');
  await form.getByLabel('Nome').nth(2).fill('Leste');
  await form.getByRole('button', {name: 'Recalcular'}).click();
  assert.equal(await votos.nth(1).getAttribute('aria-invalid'), 'true');
  assert.match(await form.locator('.campo-votos .erro').nth(1).textContent(), /ponto decimal/);
  assert.equal((await ecra(pagina)).eco, '5\n100 80 30 0\n');
  await votos.nth(1).fill('90');
  await form.getByRole('button', {name: 'Acrescentar lista'}).click();
  // What the console takes only with a warning, the form refuses with that warning.
  await votos.nth(3).fill('45.000');
  await form.getByRole('button', {name: 'Recalcular'}).click();
  assert.match(await form.locator('.campo-votos .erro').nth(3).textContent(), /^Aviso: em 45\.000, o ponto foi lido/);
  await votos.nth(3).fill('45');
  await form.getByRole('button', {name: 'Recalcular'}).click();
  await pagina.waitForFunction(() => document.querySelectorAll('.resultado').length === 2);
  await desenhado(pagina);
  const visto = await ecra(pagina);
  assert.equal(visto.eco, '5\n100 80 30 0\n0\n6\n100\n90\n30\n45\n0\n');
  const nativo = esperado('5\n100 80 30 0\n0\n6\n100\n90\n30\n45\n0\n');
  assert.equal(visto.programa, nativo);
  const [, v] = await vistas(pagina);
  assert.deepEqual(v.linhas.map((l) => [l.celulas[0], l.nome, l.celulas[2].split(' | ')[0]]),
    relatorioNativo(nativo).map(([rotulo, mandatos], i) => [rotulo, i === 2 ? 'Leste' : '', mandatos]));
  assert.equal(await pagina.locator('form.correcao').count(), 0);
});

// The page's table of quotients against the tests' reference, on random calculations and
// on ties: each seat's number in the order won and the quotients in dispute; and the
// sentence on the last seat, its figures checked by recalculating with the reference.
caso('table of quotients', async (contexto) => {
  const pagina = await contexto.newPage();
  await pagina.goto(endereco);
  let semente = 7;
  const acaso = (n) => { semente = (semente * 1103515245 + 12345) % 2147483648; return 1 + semente % n; };
  // Ties: for the last seat (A and C stay tied for it), between equal votes (A and B), and
  // between a quotient of fewer votes and one of more (B's 100 / 1 is won before A's 200 / 2,
  // and with one seat left, it alone wins).
  const calculos = [[3, [300, 120, 300]], [4, [100, 100, 10]], [3, [200, 100, 50]], [2, [200, 100]]];
  for (let k = 0; k < 12; k++)
    calculos.push([acaso(50), Array.from({length: acaso(20)}, () => acaso(k % 2 ? 40 : 100000))]);
  let lidas = 0; // the last-seat sentences read and checked
  for (const [lugares, votos] of calculos) {
    await dialogo(pagina, [String(lugares), votos.join(' ') + ' 0']);
    await desenhado(pagina);
    const vista = pagina.locator('.resultado').last();
    const tabela = await vista.evaluate((v) => [...v.querySelectorAll('table.quocientes tbody tr')].map((tr) =>
      [...tr.querySelectorAll('td')].map((td) => (td.querySelector('.ordem') ? td.querySelector('.ordem').textContent : ''))));
    const ref = referencia(lugares, votos);
    const marcas = new Map(ref.mandatos.map(([i, d], k) => [i + '/' + d, (k + 1) + '.\u00BA'])
      .concat(ref.disputa.map(([i, d]) => [i + '/' + d, 'em disputa'])));
    const nome = `${lugares} seats, votes ${votos.join(' ')}`;
    tabela.forEach((fila, d) => fila.forEach((marca, i) =>
      assert.equal(marca, marcas.get(i + '/' + (d + 1)) || '', `${nome}: list ${i}, divisor ${d + 1}`)));
    const marcadas = tabela.flat().filter((m) => m !== '').length;
    assert.equal(marcadas, marcas.size, nome);
    const [v] = (await vistas(pagina)).slice(-1);
    assert.deepEqual(v.linhas.map((l) => [l.celulas[0], Number(l.celulas[2].split(' | ')[0]), l.empatada]),
      ref.listas.map((l) => [l.rotulo, l.mandatos, l.empatada]), nome);

    const frase = await vista.locator('.ultimo').textContent();
    const m = new RegExp('foi para a lista (?<ultima>[A-Z]+), .*mantinha-o com até (?<margem>[\\d\u00A0]+) votos? a menos, e ' +
      'com [\\d\u00A0]+ a menos (?:passava para a lista (?<paraQuem>[A-Z]+)|ficava em disputa entre (?<disputaMenos>[^.]+))\\. ' +
      'A seguir vinha (?:de novo )?a lista (?<seguinte>[A-Z]+), [^.]*\\.(?: A lista mais perto de um mandato era a lista ' +
      '(?<perto>[A-Z]+)| Era a lista mais perto de um mandato):(?: com (?<empata>[\\d\u00A0]+) votos? a mais empatava o último ' +
      'mandato; com| (?<ja>empatava já) o último mandato, que o desempate deu a quem tinha menos votos; com| com) ' +
      '(?<falta>[\\d\u00A0]+)(?: votos? a mais ganhava um| votos? a mais ganhava-o| ganhava-o), e (?:a lista (?<perde>[A-Z]+) ' +
      'perdia-o|o mandato que sobrava ficava em disputa entre (?<disputaMais>[^.]+))\\.$').exec(frase);
    if (m) {
      const g = m.groups;
      const n = (t) => Number(t.replace(/\u00A0/g, ''));
      const listas = (t) => t.split(/, | e /).map((x) => ref.indice(x.replace(/^a lista /, '')));
      const mandatos = (vs) => referencia(lugares, vs).listas.map((l) => l.mandatos);
      const empatadas = (vs) => referencia(lugares, vs).listas.map((l, j) => (l.empatada ? j : -1)).filter((j) => j >= 0);
      const antes = mandatos(votos);
      const com = (i, delta) => votos.map((v, j) => (j === i ? v + delta : v));
      const ultima = ref.indice(g.ultima), margem = n(g.margem);
      const perto = ref.indice(g.perto || g.seguinte), falta = n(g.falta);
      assert.ok(ultima >= 0 && perto >= 0, `${nome}: ${frase}`);
      // The holder keeps its seat with the votes said fewer, and with one more fewer the seat
      // goes to the list said, or stays in dispute between the lists said.
      assert.equal(mandatos(com(ultima, -margem))[ultima], antes[ultima], `${nome}: ${frase}`);
      const menos = mandatos(com(ultima, -margem - 1));
      assert.ok(menos[ultima] < antes[ultima], `${nome}: ${frase}`);
      if (g.paraQuem)
        assert.ok(menos[ref.indice(g.paraQuem)] > antes[ref.indice(g.paraQuem)], `${nome}: ${frase}`);
      else
        assert.deepEqual(empatadas(com(ultima, -margem - 1)), listas(g.disputaMenos), `${nome}: ${frase}`);
      // The closest list wins a seat with the votes said more, which the list said loses or
      // the lists said tie for; no list wins one with fewer votes more.
      const mais = mandatos(com(perto, falta));
      assert.ok(mais[perto] > antes[perto], `${nome}: ${frase}`);
      if (g.perde)
        assert.ok(mais[ref.indice(g.perde)] < antes[ref.indice(g.perde)], `${nome}: ${frase}`);
      else
        assert.deepEqual(empatadas(com(perto, falta)), listas(g.disputaMais), `${nome}: ${frase}`);
      votos.forEach((v, j) => assert.ok(v <= 0 || mandatos(com(j, falta - 1))[j] === antes[j], `${nome}: list ${j}, ${frase}`));
      // Where the sentence says a tie comes first, it is one vote fewer.
      if (g.empata !== undefined || g.ja !== undefined)
        assert.equal(g.ja ? 0 : n(g.empata), falta - 1, `${nome}: ${frase}`);
      lidas++;
    } else if (/foi para a lista/.test(frase) && /mais perto/.test(frase)) {
      assert.fail(`${nome}: a sentence the test cannot read: ${frase}`);
    }
    await dialogo(pagina, ['0']);
  }
  assert.ok(lidas >= 6, `${lidas} last-seat sentences read`);
  await pagina.setViewportSize({width: 360, height: 640});
  await dialogo(pagina, ['5', '100 80 30 0']);
  await desenhado(pagina);
  await pagina.locator('.quocientes summary').last().click();
  await pagina.locator('.quocientes').last().screenshot({path: path.join(pastaSaida, 'quocientes-telefone.png')});
});

// A page opened from a file gives a link to that file, which opens on this computer only:
// "Partilhar" still copies it, says so, and names the page's own way to keep a result; it
// offers no share sheet.
caso('link from a file', async (contexto) => {
  const {aviso, copiado, partilhado: oferecido} = await partilhado(contexto, endereco);
  assert.equal(aviso, 'Ligação copiada, mas só abre neste computador: a página foi aberta de um ficheiro. ' +
    'Para enviar o resultado, use "Guardar CSV" e envie o ficheiro; esta página não abre um cálculo guardado.');
  assert.equal(copiado.length, 1);
  assert.ok(copiado[0].startsWith(endereco + '#calculo='), copiado[0].slice(0, 80));
  assert.deepEqual(oferecido, []);
});

// The same page from a web server of its own on the loopback address; there its link opens
// anywhere, copied and offered to the share sheet.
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
    const onde = `http://127.0.0.1:${servidor.address().port}/mandatos.html`;
    const {aviso, copiado, partilhado: oferecido} = await partilhado(contexto, onde);
    assert.equal(aviso, 'Ligação copiada.');
    assert.equal(copiado.length, 1);
    assert.ok(copiado[0].startsWith(onde + '#calculo='), copiado[0]);
    assert.deepEqual(oferecido, copiado);
  } finally {
    servidor.close();
  }
});

correCasos(casos, {
  titulo: 'browser',
  permitido: (u) => /^(file:|data:|http:\/\/127\.0\.0\.1:)/.test(u),
  depois: () => fs.writeFileSync(path.join(pastaSaida, 'tempos.txt'), tempos.join('\n') + '\n'),
});
