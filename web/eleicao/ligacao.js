// An election as a link's fragment and as a file of its own: what was pasted or opened (the
// votes, the published seats), the answer on grouped digits, the choice of the columns, the
// groups, the threshold and the parliament picture's state, so that opening either gives the
// same election. The fragment is the state as JSON, compressed (deflate-raw, the browser's
// own CompressionStream) and written in base64url; a file is the same JSON, plain.
'use strict';
const {estadoLido} = require('../comum/hemiciclo.js');
const {tiposDeEleicao} = require('./apuramento.js');

const comum = require('../comum/ligacao.js');

const formato = 'mandatos-eleicao';

// The choice of a table's columns, when there is one: its shape's name and each column's
// number from 0, or null (what the reading then makes of it is the reading's to say).
const colunasValidas = (c) => c && typeof c === 'object' && !Array.isArray(c) && typeof c.forma === 'string' &&
  Object.entries(c).every(([qual, k]) => qual === 'forma' || k === null || Number.isInteger(k));

// The state's fields, each checked as it is read back; `colunas` may be missing (a state
// from before the columns could be chosen) and is then left out; so may `tipo`, the kind of
// election the operator chose ('parlamento' or 'local'; missing, the figures' guess, as in a
// file or link made before the kind could be chosen); the picture's (its parties
// by name), which a file or link made before the picture kept one lacks, as the picture
// reads it (web/comum/hemiciclo.js's estadoLido).
function confere(e) {
  const texto = (x) => typeof x === 'string';
  if (!e || typeof e !== 'object' || e.formato !== formato || e.versao !== 1 || !texto(e.votos) ||
      !texto(e.publicados) || !(e.juntar === null || typeof e.juntar === 'boolean') ||
      !e.limiar || !['', 'circulo', 'eleicao'].includes(e.limiar.tipo) || !texto(e.limiar.percentagem) ||
      !Array.isArray(e.grupos) || !e.grupos.every((g) => g && texto(g.nome) && Array.isArray(g.listas) &&
        g.listas.every(texto)) || !(e.colunas === undefined || e.colunas === null || colunasValidas(e.colunas)) ||
      !(e.tipo === undefined || tiposDeEleicao.includes(e.tipo)))
    return null;
  const figura = estadoLido(e.figura, () => true);
  return {votos: e.votos, publicados: e.publicados, juntar: e.juntar,
    limiar: {tipo: e.limiar.tipo, percentagem: e.limiar.percentagem},
    grupos: e.grupos.map((g) => ({nome: g.nome, listas: g.listas.slice()})),
    ...(e.colunas ? {colunas: {...e.colunas}} : {}), ...(figura ? {figura} : {}), ...(e.tipo ? {tipo: e.tipo} : {})};
}

// The file of an election {votos, publicados, juntar, limiar: {tipo, percentagem}, grupos,
// colunas (the choice of the columns) when the operator made one, figura when the picture
// has a state of its own, tipo when the operator chose the kind of election}.
function ficheiro(estado) {
  return JSON.stringify({formato, versao: 1, ...estado}, null, 1) + '\n';
}

// The election a file's text holds, or null when it is no such file.
function deFicheiro(texto) {
  try {
    return confere(JSON.parse(texto.replace(/^\uFEFF/, '')));
  } catch (e) {
    return null;
  }
}

async function passa(bytes, transformacao) {
  const fluxo = new Blob([bytes]).stream().pipeThrough(transformacao);
  return new Uint8Array(await new Response(fluxo).arrayBuffer());
}

// The fragment of an election: "eleicao=" and its state compressed. {fragmento} or, when it
// would be longer than a link carries, {longa: its length}.
async function fragmento(estado) {
  const comprimido = await passa(new TextEncoder().encode(ficheiro(estado)), new CompressionStream('deflate-raw'));
  const f = 'eleicao=' + comum.paraBase64Url(comprimido);
  return f.length > comum.maxFragmentoEleicao ? {longa: f.length} : {fragmento: f};
}

// The election a fragment holds (without its "#"): {estado}, or {erro} saying why there is
// none.
async function deFragmento(f) {
  if (!f.startsWith('eleicao='))
    return {erro: 'A ligação não tem uma eleição.'};
  const aberto = comum.leFragmento(f, 'eleicao=', comum.maxFragmentoEleicao);
  if (aberto.erro)
    return {erro: aberto.erro};
  try {
    const bytes = await passa(aberto.bytes, new DecompressionStream('deflate-raw'));
    const estado = deFicheiro(new TextDecoder('utf-8', {fatal: true}).decode(bytes));
    return estado ? {estado} : {erro: comum.mensagens.danificada};
  } catch (e) {
    return {erro: comum.mensagens.danificada};
  }
}

module.exports = {fragmento, deFragmento, ficheiro, deFicheiro};
