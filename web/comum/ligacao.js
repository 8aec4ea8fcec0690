// What both views' links share: bytes written in a link's fragment as base64url (RFC 4648's
// URL alphabet, without its padding), read back; the longest fragment each view's link
// carries; and the two messages of a fragment that cannot be read. Each view puts its own
// state in the bytes (web/consola/ligacao.js, web/eleicao/ligacao.js): links made before keep
// opening, for the bytes are written as they always were.
'use strict';

// The longest fragment of a calculation that the console reads back: 1000 lists with long
// names fit.
const maxFragmentoCalculo = 200000;
// The longest fragment of an election that its view offers as a link, or reads back: beyond,
// many programs that carry links cut them, and the view offers the file instead.
const maxFragmentoEleicao = 32000;

const longa = 'A ligação é longa demais.';
const danificada = 'A ligação está danificada.';

// Bytes (a Uint8Array) as base64url.
function paraBase64Url(bytes) {
  let binario = '';
  for (let i = 0; i < bytes.length; i += 8192)
    binario += String.fromCharCode.apply(null, bytes.subarray(i, i + 8192));
  return btoa(binario).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
}

// The bytes of a base64url text; throws when the text is none.
function deBase64Url(texto) {
  const binario = atob(texto.replace(/-/g, '+').replace(/_/g, '/'));
  return Uint8Array.from(binario, (c) => c.charCodeAt(0));
}

// The bytes of a fragment `f` after its `prefixo` (which the caller has checked), when `f`
// is no longer than `maximo`: {bytes}, or {erro} with the message that says why not.
function leFragmento(f, prefixo, maximo) {
  if (f.length > maximo)
    return {erro: longa};
  try {
    return {bytes: deBase64Url(f.slice(prefixo.length))};
  } catch (e) {
    return {erro: danificada};
  }
}

// The notice once a link is copied. A page opened from a file (`protocolo`, the address's,
// is 'file:') gives a link to that file on this computer, which opens nowhere else: the
// notice says so, and `envio` what to send instead.
function ligacaoCopiada(protocolo, envio) {
  if (protocolo !== 'file:')
    return 'Ligação copiada.';
  return 'Ligação copiada, mas só abre neste computador: a página foi aberta de um ficheiro. ' + envio;
}

module.exports = {paraBase64Url, deBase64Url, leFragmento, ligacaoCopiada, maxFragmentoCalculo, maxFragmentoEleicao,
  mensagens: {longa, danificada}};
