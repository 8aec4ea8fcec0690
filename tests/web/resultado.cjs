// The figures that the page's program hands the page after each report, under Node:
// node resultado.cjs MODULE.js. Two calculations worked by hand: 5 seats among 100 80 30
// (A needs 61 more votes for a fourth seat, B 21 for a third, C 4 for a first), then 3 seats
// among 300 120 300 (A and C tied for the third, which goes to none; one vote more settles
// it for either, B needs 30).
'use strict';
const assert = require('assert/strict');
const path = require('path');

const cria = require(path.resolve(process.argv[2]));
let entrada = Buffer.from('5\n100 80 30 0\n0\n3\n300 120 300 0\n1\n');
const recebidos = [];

cria({
  escreve: () => {},
  le: (maximo, entrega) => {
    const parte = entrada.subarray(0, maximo);
    entrada = entrada.subarray(parte.length);
    setImmediate(() => entrega(new Uint8Array(parte)));
  },
  resultado: (r) => recebidos.push(r),
  onExit: (estado) => {
    try {
      confere(estado);
    } catch (erro) {
      console.error(erro.message);
      process.exit(1);
    }
  },
  print: () => {},
  printErr: (t) => process.stderr.write(t + '\n'),
}).catch((e) => { console.error(e); process.exit(1); });

function confere(estado) {
  const listas = (r) => r.listas.map((l) => [l.nome, l.votos, l.mandatos, l.empatada, l.emFalta]);
  assert.equal(estado, 0);
  assert.equal(recebidos.length, 2);
  assert.deepEqual([recebidos[0].lugares, recebidos[0].atribuidos, recebidos[0].empate, recebidos[0].inteiros],
    [5, 5, false, true]);
  assert.deepEqual(listas(recebidos[0]), [['A', 100, 3, false, 61], ['B', 80, 2, false, 21], ['C', 30, 0, false, 4]]);
  assert.deepEqual([recebidos[1].lugares, recebidos[1].atribuidos, recebidos[1].empate], [3, 2, true]);
  assert.deepEqual(listas(recebidos[1]), [['A', 300, 1, true, 1], ['B', 120, 0, false, 30], ['C', 300, 1, true, 1]]);
  console.log('figures handed to the page: 2 calculations as worked by hand');
}
