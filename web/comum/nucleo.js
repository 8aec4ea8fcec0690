// The program's own rules, asked of the program: what its read at a prompt makes of a text,
// its limits and its lists' labels. The page checks a value by asking, never by a grammar of
// its own. Asked of an instance of the program that never runs its dialogue (made with
// noInitialRun; web/resultado.js gives its questions), so that asking leaves the dialogue
// in the console as it was.
'use strict';

// The rules of `instancia`, a program made with noInitialRun, whose texts cross in code page
// 850 (`codifica`, `decodifica`: web/comum/cp850.js).
function criaNucleo(instancia, {codifica, decodifica}) {
  const limites = instancia.limites();
  const bytes = (t) => Uint8Array.from(t, (c) => c.charCodeAt(0));
  const rotulos = [''];
  return {
    // {max_listas, max_mandatos, mandatos_por_ordem}
    limites,
    // The label of list k, from 1 ('' below 1).
    rotuloDe(k) {
      if (k > limites.max_listas + 1)
        return instancia.rotulo(k);
      while (rotulos.length <= k)
        rotulos.push(instancia.rotulo(rotulos.length));
      return rotulos[Math.max(k, 0)];
    },
    // What the console makes of `texto` typed as a line at the prompt of `pedido`
    // ('mandatos', 'votos' of list `lista`, from 1, or 'resposta'): {tomado, inteiro, valor,
    // aviso, recusa}, as web/principal.cpp's mandatos_le_valor says, the texts decoded.
    le(pedido, texto, lista = 1) {
      // Asked once per cell of a table of thousands: the texts, mostly empty, are decoded
      // only when there is one.
      // Text of ASCII alone, the commonest, is its own bytes in code page 850.
      const t = String(texto);
      const v = instancia.leValor(pedido, lista, /^[\x00-\x7F]*$/.test(t) ? t : codifica(t));
      v.aviso = v.aviso === '' ? '' : decodifica(bytes(v.aviso));
      v.recusa = v.recusa === '' ? '' : decodifica(bytes(v.recusa));
      return v;
    },
  };
}

module.exports = {criaNucleo};
