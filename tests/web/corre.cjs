// Runs the browser build's program under Node as a command: node corre.cjs MODULE.js.
// Standard input is read as the program asks for it, at most as many bytes as it asks
// for, each read answered later rather than at once; what the program writes leaves on
// standard output and standard error as raw bytes; the program's exit status is this
// process's. A trap or an abort exits with 99 and says so on standard error.
'use strict';
const fs = require('fs');
const path = require('path');

const modulo = path.resolve(process.argv[2]);
const cria = require(modulo);

function escreveTudo(fd, bytes) {
  let feito = 0;
  while (feito < bytes.length)
    feito += fs.writeSync(fd, bytes, feito, bytes.length - feito);
}

// Each read waits for the system's answer, as a read in the page waits for the operator:
// the program sleeps under Asyncify at every read, as it does there.
let lidoAte = false;
function le(maximo, entrega) {
  if (lidoAte) {
    setImmediate(() => entrega(new Uint8Array(0)));
    return;
  }
  const buffer = Buffer.alloc(Math.max(1, maximo));
  fs.read(0, buffer, 0, buffer.length, null, (erro, n) => {
    if (erro) {
      escreveTudo(2, Buffer.from(`corre.cjs: standard input: ${erro.message}\n`));
      entrega(null);
      return;
    }
    if (n === 0)
      lidoAte = true;
    entrega(new Uint8Array(buffer.buffer, buffer.byteOffset, n));
  });
}

function falha(motivo) {
  escreveTudo(2, Buffer.from(`corre.cjs: the program stopped: ${motivo}\n`));
  process.exit(99);
}

cria({
  escreve: escreveTudo,
  le,
  onExit: (estado) => process.exit(estado),
  onAbort: (motivo) => falha(motivo),
  print: (t) => falha(`unexpected console output: ${t}`),
  printErr: (t) => escreveTudo(2, Buffer.from(`corre.cjs: ${t}\n`)),
}).catch((e) => falha(e));
