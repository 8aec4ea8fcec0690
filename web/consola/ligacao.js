// A calculation in a link's fragment: written, and read back only when the program would take
// every value in it.
'use strict';
const {estadoLido} = require('../comum/hemiciclo.js');

const comum = require('../comum/ligacao.js');

// The picture's state kept in a link (web/comum/hemiciclo.js's estadoLido), its lists by label;
// null when it has nothing of its own. "outras", all the small lists together in an older
// page's picture, is read and let go.
const figuraDe = (f) => estadoLido(f, (k) => /^[A-Z]{1,3}$|^outras$/.test(k));

// The link's fragment for a calculation {mandatos, votos, nomes, figura}: "calculo=" and the
// calculation as JSON, in base64url (UTF-8), so that names of any alphabet pass whole; the
// picture's state goes with it when it has one of its own.
function fragmento(c) {
  const nomes = c.nomes.some((n) => n !== '') ? c.nomes : undefined;
  const figura = figuraDe(c.figura) || undefined;
  return 'calculo=' + comum.paraBase64Url(new TextEncoder().encode(JSON.stringify({mandatos: String(c.mandatos),
    votos: c.votos.map(String), nomes, figura})));
}

// The calculation a link's fragment holds (without its "#"), or {erro} saying why there is
// none to run: a fragment damaged, too long, or holding what the program would refuse, as
// `calculo` (web/consola/calculo.js) checks it.
function deFragmento(f, calculo) {
  if (!f.startsWith('calculo='))
    return {erro: 'A ligação não tem um cálculo.'};
  const aberto = comum.leFragmento(f, 'calculo=', comum.maxFragmentoCalculo);
  if (aberto.erro)
    return {erro: aberto.erro};
  let c;
  try {
    c = JSON.parse(new TextDecoder('utf-8', {fatal: true}).decode(aberto.bytes));
  } catch (e) {
    return {erro: comum.mensagens.danificada};
  }
  const texto = (x) => typeof x === 'string';
  if (!c || typeof c !== 'object' || !texto(c.mandatos) || !Array.isArray(c.votos) || !c.votos.every(texto) ||
      (c.nomes !== undefined && (!Array.isArray(c.nomes) || c.nomes.length !== c.votos.length || !c.nomes.every(texto))))
    return {erro: comum.mensagens.danificada};
  const lido = {mandatos: c.mandatos, votos: c.votos, nomes: c.nomes || c.votos.map(() => '')};
  if (!calculo.semErros(calculo.erros(lido)))
    return {erro: 'A ligação tem valores que o programa não aceita.'};
  // A picture's state that is not one (an older page's link has none) is let go.
  const figura = figuraDe(c.figura);
  if (figura)
    lido.figura = figura;
  return {calculo: lido};
}

module.exports = {fragmento, deFragmento, figuraDe};
