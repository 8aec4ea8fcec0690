// Runs the browser build's program under Node as a command: node corre.cjs MODULE.js.
// Standard input is read as the program asks for it, at most as many bytes as it asks
// for; what the program writes leaves on standard output and standard error as raw bytes;
// the program's exit status is this process's. A trap or an abort exits with 99 and says
// so on standard error.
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

let lidoAte = false;
function le(maximo, entrega) {
  if (lidoAte) {
    entrega(new Uint8Array(0));
    return;
  }
  const buffer = Buffer.alloc(Math.max(1, maximo));
  let n;
  for (;;) {
    try {
      n = fs.readSync(0, buffer, 0, buffer.length, null);
      break;
    } catch (e) {
      if (e.code === 'EAGAIN')
        continue;
      if (e.code === 'EOF')
        n = 0;
      else
        throw e;
      break;
    }
  }
  if (n === 0)
    lidoAte = true;
  entrega(new Uint8Array(buffer.buffer, buffer.byteOffset, n));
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
