// The README's pictures, remade from real runs: node imagens.cjs PAGE.html COMMAND OUT_DIR
// The page with a result, on a phone (360 px wide) and on a desktop (1280 px wide, cut to
// the result), in headless Chromium started as the browser test starts it; and a session
// of the command `mandatos` (the launcher, COMMAND) typed in a terminal of tmux's, its
// screen captured as text and drawn as a terminal in the same Chromium. Each picture is
// written to OUT_DIR as a PNG.
'use strict';
const {execFileSync} = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const {chromium} = require('playwright-core');

const [pagina, comando, pastaSaida] = process.argv.slice(2);
const endereco = 'file://' + path.resolve(pagina);

// The calculation that the page's pictures show: the seats, then each list's name and votes.
const mandatos = '21';
const listas = [['Norte', '48210'], ['Sul', '39150'], ['Leste', '17840'], ['Oeste', '9260'], ['Centro', '4120']];

// The dialogue of the terminal's picture: what the operator types, one line per read.
const sessao = ['5', '100', '80', '30', '0', '1'];

// The program waits for the operator, with nothing pending and all it wrote on the screen.
const aEsperar = (p) => p.waitForSelector('#saida[aria-busy="false"]', {state: 'attached', timeout: 30000});

// Types the calculation at the page, line by line, and names the lists in the result's table.
async function calcula(p) {
  await p.goto(endereco);
  for (const linha of [mandatos, ...listas.map(([, votos]) => votos), '0']) {
    await aEsperar(p);
    await p.keyboard.type(linha);
    await p.keyboard.press('Enter');
  }
  await p.waitForSelector('.resultado');
  await aEsperar(p);
  const relatorio = 'Lista A --> 9\nLista B --> 8\nLista C --> 3\nLista D --> 1\nLista E --> 0\n';
  if (!(await p.locator('#saida').textContent()).includes(relatorio))
    throw new Error('the page did not report the seats of 48210, 39150, 17840, 9260 and 4120 votes');
  for (const [k, [nome]] of listas.entries())
    await p.getByLabel('Nome da lista ' + String.fromCharCode(65 + k)).fill(nome);
  // The view where the page leaves it after a result, the names' field left.
  await p.evaluate(() => document.activeElement.blur());
}

// The page on a phone: the screen as the operator sees it after the result.
async function telefone(navegador) {
  const contexto = await navegador.newContext({
    viewport: {width: 360, height: 720}, deviceScaleFactor: 1, isMobile: true, hasTouch: true,
    colorScheme: 'light',
  });
  const p = await contexto.newPage();
  await calcula(p);
  // The result from its top, where the page itself brings it after a report.
  await p.evaluate(() => document.querySelector('.resultado').scrollIntoView({block: 'start'}));
  await p.screenshot({path: path.join(pastaSaida, 'pagina-telefone.png')});
  await contexto.close();
}

// The page on a desktop, from the report to the end of the result view. The window is
// made as tall as the page first, so that the answer field sits in its place below the
// result instead of at the window's foot.
async function computador(navegador) {
  const contexto = await navegador.newContext({viewport: {width: 1280, height: 800}, colorScheme: 'light'});
  const p = await contexto.newPage();
  await calcula(p);
  const altura = await p.evaluate(() => document.documentElement.scrollHeight);
  await p.setViewportSize({width: 1280, height: altura + 100});
  await aEsperar(p);
  const caixa = await p.evaluate(() => {
    const titulo = 'Distribuicao de mandatos';
    const texto = [...document.querySelectorAll('#saida .bloco > span')]
      .find((s) => s.textContent.includes(titulo)).firstChild;
    const linha = document.createRange();
    linha.setStart(texto, texto.data.indexOf(titulo));
    linha.setEnd(texto, texto.data.indexOf(titulo) + titulo.length);
    const topo = linha.getBoundingClientRect().top;
    const v = document.querySelector('.resultado').getBoundingClientRect();
    return {x: 0, y: Math.floor(topo) - 12, width: Math.ceil(v.right) + 12, height: Math.ceil(v.bottom - topo) + 24};
  });
  await p.screenshot({path: path.join(pastaSaida, 'pagina-computador.png'), clip: caixa});
  await contexto.close();
}

// A session of the command in tmux, on a server of its own: the shell's prompt, the
// command, the dialogue typed as each prompt comes, and the shell's prompt again.
function ecraDoTerminal() {
  const pasta = fs.mkdtempSync(path.join(os.tmpdir(), 'mandatos-imagens-'));
  const ambiente = {
    PATH: path.dirname(path.resolve(comando)) + ':/usr/bin:/bin', HOME: pasta,
    LANG: 'C.UTF-8', TMUX_TMPDIR: pasta,
  };
  const tmux = (...argumentos) => execFileSync('tmux', ['-L', 'imagens', '-f', '/dev/null', ...argumentos],
    {env: ambiente, encoding: 'utf8'});
  const ecra = () => tmux('capture-pane', '-p', '-t', 'sessao').replace(/\s+$/, '');
  // Waits until the screen's last line ends with the text given.
  const espera = (fim) => {
    const ate = Date.now() + 10000;
    while (!ecra().endsWith(fim)) {
      if (Date.now() > ate)
        throw new Error(`the terminal never showed '${fim}':\n${ecra()}`);
      execFileSync('sleep', ['0.05']);
    }
  };
  try {
    // A shell that tmux starts through 'sh -c' would lose PS1 on the way.
    tmux('new-session', '-d', '-s', 'sessao', '-x', '80', '-y', '40', '-c', pasta,
      "exec env PS1='$ ' HISTFILE=/dev/null bash --norc --noprofile");
    espera('$');
    tmux('send-keys', '-t', 'sessao', '-l', 'mandatos');
    tmux('send-keys', '-t', 'sessao', 'Enter');
    const perguntas = ['eleger:', 'Lista A -->', 'Lista B -->', 'Lista C -->', 'Lista D -->', 'carregue no 1'];
    for (const [k, linha] of sessao.entries()) {
      espera(perguntas[k]);
      tmux('send-keys', '-t', 'sessao', '-l', linha);
      tmux('send-keys', '-t', 'sessao', 'Enter');
    }
    espera('$');
    const texto = ecra();
    // The launcher's conversion to UTF-8, and the seats of 100, 80 and 30 votes.
    for (const linha of ['Departamento de Quembálita', 'Lista A --> 3\nLista B --> 2\nLista C --> 0\n'])
      if (!texto.includes(linha))
        throw new Error(`the terminal lacks '${linha}':\n${texto}`);
    return texto;
  } finally {
    try { tmux('kill-server'); } catch (_) { /* the server had gone */ }
    // The server takes its socket away as it ends.
    fs.rmSync(pasta, {recursive: true, force: true, maxRetries: 20});
  }
}

// The captured screen drawn as a terminal: light text on a dark ground, in a monospace font.
async function terminal(navegador, texto) {
  const contexto = await navegador.newContext({viewport: {width: 800, height: 600}});
  const p = await contexto.newPage();
  await p.setContent(`<!DOCTYPE html><meta charset="utf-8"><style>
    body { margin: 0; background: transparent; }
    pre { display: inline-block; margin: 0; padding: 12px 16px; border-radius: 6px;
      background: #1e1e1e; color: #d4d4d4; font: 14px/1.3 "DejaVu Sans Mono", monospace; }
    </style><pre></pre>`);
  await p.evaluate((t) => { document.querySelector('pre').textContent = t + '\n'; }, texto);
  // Transparent beyond the rounded corners, on a light page or a dark one.
  await (await p.$('pre')).screenshot({path: path.join(pastaSaida, 'sessao-terminal.png'), omitBackground: true});
  await contexto.close();
}

(async () => {
  // The folder holds these pictures alone: make imagens takes every one it finds there.
  fs.rmSync(pastaSaida, {recursive: true, force: true});
  fs.mkdirSync(pastaSaida, {recursive: true});
  const texto = ecraDoTerminal();
  const navegador = await chromium.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    args: ['--no-sandbox'],
  });
  try {
    await telefone(navegador);
    await computador(navegador);
    await terminal(navegador, texto);
  } finally {
    await navegador.close();
  }
  for (const nome of ['pagina-telefone.png', 'pagina-computador.png', 'sessao-terminal.png'])
    console.log(`${path.join(pastaSaida, nome)}: ${fs.statSync(path.join(pastaSaida, nome)).size} bytes`);
})().catch((erro) => {
  console.error(erro.stack);
  process.exit(1);
});
