// What crosses between the program and the page, as records described field by field by the
// program (web/principal.cpp): each field is read by the name and kind it has there.
//
// - After each report, the calculation's figures go to whoever set Module.resultado: the
//   page, which draws its result view from them, or a test under Node; with no one to take
//   them they are let go.
// - Module.leitura() gives the read the program is about to make, or made last, from the
//   record the program tells once, before its dialogue starts: {pedido, lista, rotulo}.
// - Module.leValor(pedido, lista, bytes) (bytes an array, or a string of ASCII), Module.limites() and Module.rotulo(k) ask the
//   program itself what its reads make of a text, its limits and a list's label, and
//   Module.calcula(mandatos, votos, regra) gives the figures of one calculation from figures,
//   a tie at the last seats going to the lists with fewer votes (regra 'menos', or none: the
//   dialogue's rule) or to those with more ('mais'); asked of an instance that does not run
//   the dialogue (made with noInitialRun).
mergeInto(LibraryManager.library, {
  $descritos: {
    // A description: [{nome, tipo, posicao, tamanho}], and the size of one record. Each is
    // read once: a description never changes.
    descricoes: {},
    descricao: function (p) {
      var feita = descritos.descricoes[p];
      if (feita)
        return feita;
      var campos = [];
      var inicio = HEAPU32[p >> 2], numero = HEAP32[(p >> 2) + 1];
      for (var k = 0; k < numero; k++) {
        var c = (inicio >> 2) + 4 * k;
        campos.push({nome: descritos.texto(HEAPU32[c], Infinity), tipo: String.fromCharCode(HEAPU8[(c + 1) << 2]),
          posicao: HEAPU32[c + 2], tamanho: HEAPU32[c + 3]});
      }
      feita = {campos: campos, tamanho: HEAPU32[(p >> 2) + 2]};
      descritos.descricoes[p] = feita;
      return feita;
    },
    // Bytes up to a zero byte, or `maximo` bytes, each as the character of its number: text
    // of ASCII letters as it is, code-page-850 bytes for the page to decode.
    texto: function (p, maximo) {
      var s = '';
      for (var k = 0; k < maximo && HEAPU8[p + k] !== 0; k++)
        s += String.fromCharCode(HEAPU8[p + k]);
      return s;
    },
    registo: function (p, d) {
      var r = {};
      d.campos.forEach(function (c) {
        var a = p + c.posicao;
        r[c.nome] = c.tipo === 'd' ? HEAPF64[a >> 3] : c.tipo === 'u' ? HEAPU32[a >> 2] :
          c.tipo === 'i' ? HEAP32[a >> 2] : c.tipo === 'b' ? HEAPU8[a] !== 0 : descritos.texto(a, c.tamanho);
      });
      return r;
    },
    registos: function (p, d, n) {
      var lista = [];
      for (var i = 0; i < n; i++)
        lista.push(descritos.registo(p + i * d.tamanho, d));
      return lista;
    },
    // A calculation's figures: its record, with its lists and its seats in order won.
    calculo: function (calculo, doCalculo, listas, dasListas, mandatos, dosMandatos) {
      var r = descritos.registo(calculo, descritos.descricao(doCalculo));
      r.listas = descritos.registos(listas, descritos.descricao(dasListas), r.numero_listas);
      r.mandatos = descritos.registos(mandatos, descritos.descricao(dosMandatos), r.mandatos_ordenados);
      return r;
    },
    // The record of a `descrito` (its record's address, then its description's), or null.
    le: function (p) {
      return p === 0 ? null : descritos.registo(HEAPU32[p >> 2], descritos.descricao(HEAPU32[(p >> 2) + 1]));
    },
  },
  $descritos__postset: [
    "Module['limites'] = function () { return descritos.le(_mandatos_limites()); };",
    "Module['rotulo'] = function (k) { return descritos.le(_mandatos_rotulo(k)).rotulo; };",
    // The text's bytes and the read's name go to the program in memory of its own, let go
    // after the answer is read.
    // A calculation from figures: seats, an array of votes and the tie rule's name (none for
    // the dialogue's) in, its figures out (null when the program refuses them, or the rule is
    // not a name). The name goes as bytes below 128 and above 0; any other character as 127,
    // which no name holds, so that the program refuses it.
    "Module['calcula'] = function (mandatos, votos, regra) {",
    "  if (regra !== undefined && typeof regra !== 'string') return null;",
    "  var p = _malloc(8 * Math.max(1, votos.length));",
    "  var nome = regra === undefined ? 0 : _malloc(regra.length + 1);",
    "  HEAPF64.set(votos, p >> 3);",
    "  for (var k = 0; nome !== 0 && k <= regra.length; k++) {",
    "    var c = k < regra.length ? regra.charCodeAt(k) : 0;",
    "    HEAPU8[nome + k] = k === regra.length || (c > 0 && c < 128) ? c : 127;",
    "  }",
    "  try {",
    "    var d = _mandatos_calcula(mandatos, p, votos.length, nome);",
    "    if (d === 0) return null;",
    "    var u = d >> 2;",
    "    return descritos.calculo(HEAPU32[u], HEAPU32[u + 1], HEAPU32[u + 2], HEAPU32[u + 3], HEAPU32[u + 4], HEAPU32[u + 5]);",
    "  } finally { _free(p); if (nome !== 0) _free(nome); }",
    "};",
    "Module['leValor'] = function (pedido, lista, bytes) {",
    "  var nome = _malloc(pedido.length + 1), texto = _malloc(Math.max(1, bytes.length));",
    "  for (var k = 0; k < pedido.length; k++) HEAPU8[nome + k] = pedido.charCodeAt(k) & 0x7F;",
    "  HEAPU8[nome + pedido.length] = 0;",
    // The text's bytes: an array of them, or a string of characters below 128.
    "  if (typeof bytes === 'string') for (var j = 0; j < bytes.length; j++) HEAPU8[texto + j] = bytes.charCodeAt(j);",
    "  else HEAPU8.set(bytes, texto);",
    "  try { return descritos.le(_mandatos_le_valor(nome, lista, texto, bytes.length)); }",
    "  finally { _free(nome); _free(texto); }",
    "};",
  ].join('\n'),
  $descritos__deps: ['malloc', 'free'],

  mandatos_resultado__deps: ['$descritos'],
  mandatos_resultado: function (calculo, doCalculo, listas, dasListas, mandatos, dosMandatos) {
    if (!Module['resultado'])
      return;
    Module['resultado'](descritos.calculo(calculo, doCalculo, listas, dasListas, mandatos, dosMandatos));
  },

  mandatos_leituras__deps: ['$descritos'],
  mandatos_leituras: function (leitura) {
    Module['leitura'] = function () { return descritos.le(leitura); };
  },
});
