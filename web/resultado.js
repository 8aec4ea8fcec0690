// The calculation's figures, handed by the program after each report to whoever set
// Module.resultado: the page, which draws its result view from them, or a test under Node;
// with no one to take them they are let go. They cross as records described field by field
// by the program (web/principal.cpp): each field is read by the name and kind it has there.
mergeInto(LibraryManager.library, {
  mandatos_resultado: function (calculo, doCalculo, listas, dasListas, mandatos, dosMandatos) {
    if (!Module['resultado'])
      return;
    // A description: [{nome, tipo, posicao, tamanho}], and the size of one record.
    function descricao(p) {
      var campos = [];
      var inicio = HEAPU32[p >> 2], numero = HEAP32[(p >> 2) + 1];
      for (var k = 0; k < numero; k++) {
        var c = (inicio >> 2) + 4 * k;
        campos.push({nome: texto(HEAPU32[c], Infinity), tipo: String.fromCharCode(HEAPU8[(c + 1) << 2]),
          posicao: HEAPU32[c + 2], tamanho: HEAPU32[c + 3]});
      }
      return {campos: campos, tamanho: HEAPU32[(p >> 2) + 2]};
    }
    // Text of ASCII letters up to a zero byte, or `maximo` bytes.
    function texto(p, maximo) {
      var s = '';
      for (var k = 0; k < maximo && HEAPU8[p + k] !== 0; k++)
        s += String.fromCharCode(HEAPU8[p + k]);
      return s;
    }
    function registo(p, d) {
      var r = {};
      d.campos.forEach(function (c) {
        var a = p + c.posicao;
        r[c.nome] = c.tipo === 'd' ? HEAPF64[a >> 3] : c.tipo === 'u' ? HEAPU32[a >> 2] :
          c.tipo === 'i' ? HEAP32[a >> 2] : c.tipo === 'b' ? HEAPU8[a] !== 0 : texto(a, c.tamanho);
      });
      return r;
    }
    var r = registo(calculo, descricao(doCalculo));
    function registos(p, d, n) {
      var lista = [];
      for (var i = 0; i < n; i++)
        lista.push(registo(p + i * d.tamanho, d));
      return lista;
    }
    r.listas = registos(listas, descricao(dasListas), r.numero_listas);
    r.mandatos = registos(mandatos, descricao(dosMandatos), r.mandatos_ordenados);
    Module['resultado'](r);
  },
});
