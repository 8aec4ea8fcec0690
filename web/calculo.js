// A calculation as the page keeps it to correct, send again or share: the seats as typed,
// each list's votes and name. Checked by the program's own rules for what it reads, so that
// nothing the program would refuse is ever sent; turned into the lines the program reads;
// and written into a link's fragment and read back from one.
'use strict';

// The program's limits: the seats it reads, the lists a calculation holds.
const maxMandatos = 4294967295;
const maxListas = 1000;
// The longest fragment a link may carry.
const maxLigacao = 200000;

const numeroDeVotos = /^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?$/;

// What is wrong with the seats as typed, or '' when the program takes them.
function erroMandatos(texto) {
  const t = String(texto).trim();
  if (!/^\+?\d+$/.test(t))
    return 'Escreva um número inteiro de 0 a 4294967295.';
  if (Number(t.replace(/^\+/, '')) > maxMandatos)
    return 'O número de mandatos vai até 4294967295.';
  return '';
}

// What is wrong with a list's votes as typed, or '' when the program takes them as a
// list's votes: a decimal number with a point, other than zero (which ends the lists),
// within the doubles' range and not so small that it would become zero.
function erroVotos(texto) {
  const t = String(texto).trim();
  if (!numeroDeVotos.test(t))
    return 'Escreva um número, com ponto decimal e sem separador de milhares.';
  const v = Number(t);
  if (!isFinite(v))
    return 'O número é grande demais.';
  if (v === 0)
    return /[1-9]/.test(t.replace(/[eE].*$/, '')) ? 'O número é pequeno demais.' :
      'Uma lista não pode ter 0 votos: o 0 termina as listas.';
  return '';
}

// The errors of a calculation: {mandatos, votos: [per list], listas}, each '' when right.
function erros(c) {
  return {
    mandatos: erroMandatos(c.mandatos),
    votos: c.votos.map(erroVotos),
    listas: c.votos.length > maxListas ? 'Um cálculo tem no máximo 1000 listas.' : '',
  };
}

const semErros = (e) => e.mandatos === '' && e.listas === '' && e.votos.every((v) => v === '');

// The lines the program reads for the calculation, from the seat prompt on: the seats, each
// list's votes as the number the program reads them to be (so "45.000" goes as 45, with no
// warning about thousands), and the 0 that ends the lists.
function linhas(c) {
  return [String(Number(String(c.mandatos).trim().replace(/^\+/, '')))]
    .concat(c.votos.map((v) => String(Number(String(v).trim()))), ['0']);
}

// The calculation of a result as the program handed it: the seats, the votes as it read
// them, and the names the lists have in the view.
function deResultado(r) {
  return {
    mandatos: String(r.mandatos_a_eleger),
    votos: r.listas.map((l) => String(l.votos)),
    nomes: r.listas.map((l) => l.nome || ''),
  };
}

function paraBase64Url(texto) {
  const bytes = new TextEncoder().encode(texto);
  let binario = '';
  for (let i = 0; i < bytes.length; i += 8192)
    binario += String.fromCharCode.apply(null, bytes.subarray(i, i + 8192));
  return btoa(binario).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
}

function deBase64Url(texto) {
  const binario = atob(texto.replace(/-/g, '+').replace(/_/g, '/'));
  return new TextDecoder('utf-8', {fatal: true}).decode(Uint8Array.from(binario, (c) => c.charCodeAt(0)));
}

// The link's fragment for a calculation: "calculo=" and the calculation as JSON, in
// base64url (UTF-8), so that names of any alphabet pass whole.
function fragmento(c) {
  const nomes = c.nomes.some((n) => n !== '') ? c.nomes : undefined;
  return 'calculo=' + paraBase64Url(JSON.stringify({mandatos: String(c.mandatos), votos: c.votos.map(String), nomes}));
}

// The calculation a link's fragment holds (without its "#"), or {erro} saying why there is
// none to run: a fragment damaged, too long, or holding what the program would refuse.
function deFragmento(f) {
  if (!f.startsWith('calculo='))
    return {erro: 'A ligação não tem um cálculo.'};
  if (f.length > maxLigacao)
    return {erro: 'A ligação é longa demais.'};
  let c;
  try {
    c = JSON.parse(deBase64Url(f.slice('calculo='.length)));
  } catch (e) {
    return {erro: 'A ligação está danificada.'};
  }
  const texto = (x) => typeof x === 'string';
  if (!c || typeof c !== 'object' || !texto(c.mandatos) || !Array.isArray(c.votos) || !c.votos.every(texto) ||
      (c.nomes !== undefined && (!Array.isArray(c.nomes) || c.nomes.length !== c.votos.length || !c.nomes.every(texto))))
    return {erro: 'A ligação está danificada.'};
  const calculo = {mandatos: c.mandatos, votos: c.votos, nomes: c.nomes || c.votos.map(() => '')};
  const e = erros(calculo);
  if (!semErros(e))
    return {erro: 'A ligação tem valores que o programa não aceita.'};
  return {calculo};
}

// The label of list k, counting from 1, as the program names it: A to Z, AA, AB, ...
function rotuloDe(k) {
  let s = '';
  for (; k > 0; k = Math.floor((k - 1) / 26))
    s = String.fromCharCode(65 + (k - 1) % 26) + s;
  return s;
}

// The place of a label, counting from 1: the inverse of rotuloDe.
function ordemDe(rotulo) {
  let n = 0;
  for (const letra of rotulo)
    n = n * 26 + (letra.charCodeAt(0) - 64);
  return n;
}

module.exports = {rotuloDe, ordemDe, erroMandatos, erroVotos, erros, semErros, linhas, deResultado, fragmento, deFragmento,
  maxListas};
