// What both views share, under Node: node comum.cjs (no package needed).
//
// - base64url: any bytes there and back, in the URL alphabet without padding, as Node's own
//   encoder writes them; a text that is none refused.
// - The links' limits: a fragment exactly at each view's limit is read, one character past
//   it is too long, through the shared read and through each view's; the two messages; the
//   notice of a link copied from a page opened from a file.
// - Links made by the page before these pieces were shared still open, byte for byte.
// - A cell's white space trimmed; the grouped votes of a cell and the question on them.
'use strict';
const assert = require('assert/strict');
const path = require('path');
require('./compressao.cjs');

const web = path.join(__dirname, '..', '..', 'web');
const comum = require(path.join(web, 'comum/ligacao.js'));
const ligacaoCalculo = require(path.join(web, 'consola/ligacao.js'));
const ligacaoEleicao = require(path.join(web, 'eleicao/ligacao.js'));
const {apara} = require(path.join(web, 'comum/celulas.js'));
const {votosAgrupados, perguntaAgrupados} = require(path.join(web, 'comum/agrupamentos.js'));

const {caso, fim} = require('./casos.cjs').casos();

// A stream of bytes from a seed, the same on every run.
function bytesDe(n, semente) {
  const b = new Uint8Array(n);
  for (let i = 0; i < n; i++) {
    semente = (semente * 1103515245 + 12345) % 2147483648;
    b[i] = semente >> 16;
  }
  return b;
}

// The checks the console's link asks of a calculation: here, every calculation passes.
const aceitaTudo = {erros: () => ({}), semErros: () => true};

caso('base64url there and back', () => {
  // Every length around the 3-byte groups and the 8192-byte pieces the encoder works in.
  const comprimentos = [0, 1, 2, 3, 4, 5, 255, 256, 8191, 8192, 8193, 3 * 8192 + 1, 100000];
  for (const n of comprimentos) {
    const bytes = bytesDe(n, n + 1);
    const texto = comum.paraBase64Url(bytes);
    assert.equal(texto, Buffer.from(bytes).toString('base64url'), 'length ' + n);
    assert.match(texto, /^[A-Za-z0-9_-]*$/);
    assert.deepEqual(comum.deBase64Url(texto), bytes, 'length ' + n);
  }
  const todos = Uint8Array.from({length: 256}, (_, i) => i);
  assert.deepEqual(comum.deBase64Url(comum.paraBase64Url(todos)), todos);
  // "-" and "_" stand for "+" and "/": bytes that give both.
  assert.equal(comum.paraBase64Url(Uint8Array.of(0xFB, 0xFF)), '-_8');
  for (const mau of ['%%%', 'A', 'AAAAA', 'a=bc', 'ab\u00E9c'])
    assert.throws(() => comum.deBase64Url(mau), undefined, mau);
});

const limites = caso('each link\'s limit, exactly at it and one past it', async () => {
  const {longa, danificada} = comum.mensagens;
  assert.equal(longa, 'A ligação é longa demais.');
  assert.equal(danificada, 'A ligação está danificada.');
  assert.equal(comum.maxFragmentoCalculo, 200000);
  assert.equal(comum.maxFragmentoEleicao, 32000);
  // A fragment of "A"s is base64url of zeros: read when within the limit (and then damaged
  // to either view, for zeros are no state), too long one past it.
  const de = (prefixo, n) => prefixo + 'A'.repeat(n - prefixo.length);
  for (const [prefixo, maximo] of [['calculo=', comum.maxFragmentoCalculo], ['eleicao=', comum.maxFragmentoEleicao]]) {
    const noLimite = comum.leFragmento(de(prefixo, maximo), prefixo, maximo);
    assert.equal(noLimite.erro, undefined, prefixo);
    assert.equal(noLimite.bytes.length, Math.floor((maximo - prefixo.length) * 3 / 4));
    assert.ok(noLimite.bytes.every((b) => b === 0));
    assert.deepEqual(comum.leFragmento(de(prefixo, maximo + 1), prefixo, maximo), {erro: longa}, prefixo);
    assert.deepEqual(comum.leFragmento(prefixo + 'A', prefixo, maximo), {erro: danificada}, prefixo);
  }
  const calculo = (n) => ligacaoCalculo.deFragmento(de('calculo=', n), aceitaTudo).erro;
  assert.equal(calculo(comum.maxFragmentoCalculo), danificada);
  assert.equal(calculo(comum.maxFragmentoCalculo + 1), longa);
  const eleicao = async (n) => (await ligacaoEleicao.deFragmento(de('eleicao=', n))).erro;
  assert.equal(await eleicao(comum.maxFragmentoEleicao), danificada);
  assert.equal(await eleicao(comum.maxFragmentoEleicao + 1), longa);
  assert.equal(await eleicao(comum.maxFragmentoCalculo), longa);
});

// The notice of a copied link: from a page opened from a file, it says that the link opens
// here only, and what to send instead.
caso('the notice of a copied link', () => {
  assert.equal(comum.ligacaoCopiada('https:', 'Envie o ficheiro.'), 'Ligação copiada.');
  assert.equal(comum.ligacaoCopiada('http:', 'Envie o ficheiro.'), 'Ligação copiada.');
  assert.equal(comum.ligacaoCopiada('file:', 'Envie o ficheiro.'), 'Ligação copiada, mas só abre neste computador: ' +
    'a página foi aberta de um ficheiro. Envie o ficheiro.');
});

// Fragments written by the page before its links' pieces were shared.
const antigas = caso('links made before still open', async () => {
  const calculo = 'calculo=eyJtYW5kYXRvcyI6IjciLCJ2b3RvcyI6WyIxMjM0IiwiNTY3LjUiLCI4OSJdLCJub21lcyI6WyLDgXJ2b3JlIMKrUFPCuyI' +
    'sIteQ15EiLCIiXSwiZmlndXJhIjp7Im9yZGVtIjoibWFudWFsIiwiY29saWdhY2FvIjpbIkEiLCJDIl0sIm1hbnVhbCI6WyJDIiwiQSIsIkIiXX19';
  const feito = {mandatos: '7', votos: ['1234', '567.5', '89'], nomes: ['Árvore «PS»', '\u05D0\u05D1', ''],
    figura: {ordem: 'manual', coligacao: ['A', 'C'], manual: ['C', 'A', 'B']}};
  assert.deepEqual(ligacaoCalculo.deFragmento(calculo, aceitaTudo), {calculo: feito});
  assert.equal(ligacaoCalculo.fragmento(feito), calculo);
  const eleicao = 'eleicao=NY49bsMwDIV3noLgnAIOiizW5KBjb9BkoBU1UGGJhn6yBD5STpGLFWSQieB773vkHZB-pSRuQiNS4nzhJvUjLCF6' +
    'FtoB0i2UymrvbZMmVbP--Si-L-LekJvc8ZS_Y52F3afbD4M7DKdsHWufl-j58kJN-uu5caERW-lBhSWmaMIdEKnF1V7y0a4ogrSG4kNufA1JvQ' +
    'MBbopeS1-t-gfQcKQsKWhm-jJU62vjdwaRppeOdCSdZ0DcAM-wwT8';
  assert.deepEqual(await ligacaoEleicao.deFragmento(eleicao), {estado: {votos: 'círculo;mandatos;A;B\nLisboa;3;100;50\n',
    publicados: '', juntar: true, limiar: {tipo: 'circulo', percentagem: '5'}, grupos: [{nome: 'AD', listas: ['A', 'B']}]}});
});

caso('a cell trimmed', () => {
  const casos = [['  12 345 ', '12 345'], ['\u00A0\u202FNorte\t', 'Norte'], ['\r\n', ''], ['a\u00A0b', 'a\u00A0b'], ['', '']];
  for (const [celula, aparada] of casos)
    assert.equal(apara(celula), aparada, JSON.stringify(celula));
});

// The votes of a cell grouped in thousands, and the question both views ask about them.
caso('grouped votes and their question', () => {
  const agrupados = ['1 234', '12\u00A0345\u00A0678', '98.765', '+1\u202F000', '1.000.000'];
  const nao = ['1234', '1 23', '1 2345', '1.234,5', '1 234.567', '1.234 567', '-1 234', '1 234 ', ''];
  for (const v of agrupados)
    assert.ok(votosAgrupados.test(v), v);
  for (const v of nao)
    assert.ok(!votosAgrupados.test(v), JSON.stringify(v));
  assert.deepEqual(perguntaAgrupados(['12\u00A0345', '1 000']), {
    texto: 'O texto colado tem algarismos separados por espaços, como 12 345 (e mais 1). ' +
      'São milhares de um só número, ou números diferentes?',
    juntar: 'Um só número: 12345', separar: 'Números diferentes: 12 e 345'});
  assert.deepEqual(perguntaAgrupados(['98.765']), {
    texto: 'O texto colado tem algarismos separados por pontos, como 98.765. São milhares de um só número, ou o ' +
      'ponto é decimal?', juntar: 'Um só número: 98765', separar: 'Ponto decimal: 98,765'});
  assert.equal(perguntaAgrupados(['1.000.000']).separar, 'Ponto decimal: 1,000.000 (não se lê)');
});


Promise.all([limites, antigas]).then(() => fim('the pieces both views share: as expected'));
