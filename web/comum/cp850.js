// Code page 850, the program's: its bytes to text for the screen, and the operator's text
// to its bytes. `tabela` holds the code points of bytes 80 to FF; 00 to 7F are ASCII.
'use strict';

module.exports = function (tabela) {
  const paraByte = new Map();
  tabela.forEach((ponto, i) => paraByte.set(ponto, 0x80 + i));

  function decodifica(bytes) {
    // Most writes are a few bytes of ASCII (a prompt, a line end): those at once.
    if (bytes.length <= 8192) {
      let ascii = true;
      for (let k = 0; k < bytes.length && ascii; k++)
        ascii = bytes[k] < 0x80;
      if (ascii)
        return String.fromCharCode.apply(null, bytes);
    }
    const partes = [];
    for (let i = 0; i < bytes.length; i += 8192) {
      const pedaco = bytes.subarray(i, i + 8192);
      const codigos = new Array(pedaco.length);
      for (let k = 0; k < pedaco.length; k++)
        codigos[k] = pedaco[k] < 0x80 ? pedaco[k] : tabela[pedaco[k] - 0x80];
      partes.push(String.fromCharCode.apply(null, codigos));
    }
    return partes.join('');
  }

  // A character that code page 850 lacks goes as "?", as a console's conversion does.
  function codifica(texto) {
    // One byte per character, and no more than one per UTF-16 unit.
    const bytes = new Uint8Array(texto.length);
    let n = 0;
    for (let i = 0; i < texto.length; i++) {
      const ponto = texto.codePointAt(i);
      if (ponto > 0xFFFF)
        i++;
      bytes[n++] = ponto < 0x80 ? ponto : paraByte.has(ponto) ? paraByte.get(ponto) : 0x3F;
    }
    return bytes.subarray(0, n);
  }

  return {decodifica, codifica};
};
