// The calculation's figures, handed by the program after each report to whoever set
// Module.resultado: the page, which draws its result view from them, or a test under Node;
// with no one to take them they are let go.
mergeInto(LibraryManager.library, {
  mandatos_resultado: function(lugares, atribuidos, empate, inteiros, listas, votos, mandatos,
                               empatada, emFalta, nomes) {
    if (!Module['resultado'])
      return;
    // A label: its letters, up to a zero byte.
    function nome(p) {
      var s = '';
      for (var k = 0; k < 4 && HEAPU8[p + k] !== 0; k++)
        s += String.fromCharCode(HEAPU8[p + k]);
      return s;
    }
    var r = {lugares: lugares >>> 0, atribuidos: atribuidos >>> 0, empate: !!empate,
      inteiros: !!inteiros, listas: []};
    for (var i = 0; i < listas; i++)
      r.listas.push({
        nome: nome(nomes + 4 * i),
        votos: HEAPF64[(votos >> 3) + i],
        mandatos: HEAPU32[(mandatos >> 2) + i],
        // The marks name the tied lists only when seats went to none of them.
        empatada: !!empate && HEAPU8[empatada + i] !== 0,
        emFalta: HEAPF64[(emFalta >> 3) + i],
      });
    Module['resultado'](r);
  },
});
