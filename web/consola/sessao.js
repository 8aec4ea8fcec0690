// One run of the program in the page: the bytes typed and not yet read, the program's reads,
// and its time slices.
//
// Lines typed before the program asks wait in order. A program fed a long input at once runs
// in slices of time: after a few tens of milliseconds its next read waits for the next turn
// of the browser, which then draws, scrolls and takes keys.
//
// What the program is about to read (the seats, a list's votes, the restart answer) the
// program itself tells (web/resultado.js's Module.leitura): the page never reads it from
// the program's text.
'use strict';
// How long the program runs on input already typed before its next read lets the browser
// draw and take keys.
const {duracaoDaFatia: orcamentoDaFatia} = require('../comum/fatia.js');

// Starts the program made by `criaMandatos`. `escreve(fd, bytes)` takes what it writes,
// `resultado(r)` each calculation's figures, `espera()` is told when it waits for the
// operator with nothing pending, `acaba(mensagem)` when it ends, `mudou()` when whether it
// waits changes.
function comecaSessao(criaMandatos, {escreve, resultado, espera, acaba, mudou}) {
  const inicio = performance.now();
  let primeiraLeitura = true;
  let pendente = new Uint8Array(0); // the bytes typed and not yet read
  let entradaFechada = false; // Ctrl-D: the input ends once what is pending is read
  let leitura = null; // a read waiting for input: [maximo, entrega]
  let inicioDaFatia = performance.now();
  let adiada = false; // a read answered on the browser's next turn
  let ativa = true; // false once the session is let go for a new one

  const s = {acabou: false};

  function entrega() {
    if (!leitura || (pendente.length === 0 && !entradaFechada))
      return;
    const [maximo, entregar] = leitura;
    leitura = null;
    const dados = pendente.subarray(0, maximo);
    pendente = pendente.subarray(dados.length);
    mudou();
    entregar(dados);
  }

  function adiaEntrega() {
    adiada = true;
    setTimeout(() => {
      adiada = false;
      inicioDaFatia = performance.now();
      if (ativa)
        entrega();
    }, 0);
  }

  function termina(mensagem) {
    if (s.acabou || !ativa)
      return;
    s.acabou = true;
    acaba(mensagem);
  }

  const modulo = {
    escreve: (fd, bytes) => {
      if (ativa)
        escreve(fd, bytes);
    },
    resultado: (r) => {
      if (ativa)
        resultado(r);
    },
    le: (maximo, entregar) => {
      if (primeiraLeitura) {
        primeiraLeitura = false;
        performance.measure('mandatos: o programa até à primeira leitura', {start: inicio});
      }
      leitura = [maximo, entregar];
      if (pendente.length === 0 && !entradaFechada) {
        if (ativa)
          espera();
        return;
      }
      if (performance.now() - inicioDaFatia > orcamentoDaFatia)
        adiaEntrega();
      else
        entrega();
    },
    onExit: (estado) => termina('O programa terminou' + (estado === 0 ? '.' : ', com o estado ' + estado + '.')),
    onAbort: () => termina('O programa parou por um erro.'),
    print: () => {},
    printErr: () => {},
  };
  criaMandatos(modulo).catch(() => termina('O programa não conseguiu começar.'));

  // Bytes typed, handed to the program as it reads.
  s.recebe = (bytes) => {
    const junto = new Uint8Array(pendente.length + bytes.length);
    junto.set(pendente);
    junto.set(bytes, pendente.length);
    pendente = junto;
    inicioDaFatia = performance.now();
    mudou();
    if (!adiada)
      entrega();
  };
  // Ctrl-D: the input ends once what is pending is read.
  s.fechaEntrada = () => {
    entradaFechada = true;
    if (!adiada)
      entrega();
  };
  // Whether the program waits for the operator: a read waiting, nothing typed pending.
  s.esperando = () => leitura !== null && pendente.length === 0 && !adiada;
  // Whether typed lines still reach the program.
  s.aceitaEntrada = () => !s.acabou && !entradaFechada;
  // The read the program is about to make, or made last, as it tells it: {pedido, lista,
  // rotulo}, pedido 'mandatos', 'votos' or 'resposta' ('' before its first read).
  s.leitura = () => (modulo.leitura ? modulo.leitura() : {pedido: '', lista: 0, rotulo: ''});
  // Lets the run go: nothing it does reaches the page any more.
  s.larga = () => { ativa = false; };
  return s;
}

module.exports = {comecaSessao};
