// Properties of the view's numbers and CSV copy, under Node with fast-check: node
// propriedades.cjs. Any number reads back from its Portuguese form; a share is its
// figure to two decimals; a CSV copy parsed back (RFC 4180) gives every field, whatever the
// names hold, with the numbers in the program's form. FC_EXECUCOES caps each property's runs.
'use strict';
const assert = require('assert/strict');
const path = require('path');
const fc = require('fast-check');

const web = path.join(__dirname, '..', '..', 'web');
const {numero, percentagem} = require(path.join(web, 'comum/numeros.js'));
const quadro = require(path.join(web, 'consola/quadro.js'));

const execucoes = (n) => Math.min(n, Number(process.env.FC_EXECUCOES) || n);
const {caso, fim} = require('./casos.cjs').casos();

// A Portuguese number back to the one JavaScript reads: no groups, a decimal point.
const deVolta = (s) => Number(s.replace(/\u00A0/g, '').replace(',', '.'));
const agrupado = /^-?\d{1,3}(?:\u00A0\d{3})*(?:,\d+)?$/;

caso('a number reads back from its Portuguese form', () => {
  fc.assert(fc.property(fc.oneof(fc.double({noNaN: true, noDefaultInfinity: true}), fc.maxSafeInteger()), (v) => {
    const s = numero(v);
    assert.equal(deVolta(s), v === 0 ? 0 : v, s);
    if (!/e/.test(s))
      assert.match(s, agrupado);
    else
      assert.doesNotMatch(s, /\u00A0/);
  }), {numRuns: execucoes(2000)});
});

// The view asks for shares of a whole: a part no greater than the whole.
caso('a share is its figure to two decimals, grouped', () => {
  fc.assert(fc.property(fc.oneof(fc.integer({min: -5, max: 2 ** 40}), fc.double({min: -1, max: 1e12, noNaN: true})),
    fc.oneof(fc.integer({min: -3, max: 2 ** 40}), fc.double({min: -1, max: 1e12, noNaN: true})), (parte, todo) => {
      const s = percentagem(parte, todo);
      if (!(todo > 0) || !(parte >= 0) || !isFinite(parte / todo)) {
        assert.equal(s, '');
        return;
      }
      if (parte > todo)
        return;
      assert.match(s, /^\d{1,3}(?:\u00A0\d{3})*,\d\d\u00A0%$/);
      assert.equal(s.replace(/\u00A0/g, '').replace(',', '.').slice(0, -1), (100 * parte / todo).toFixed(2));
    }), {numRuns: execucoes(2000)});
});

// RFC 4180 read back: fields parted by commas, lines by CR LF, a quoted field holding
// anything with its quotes doubled.
function leCsv(texto) {
  const linhas = [];
  let linha = [];
  let i = 0;
  while (i < texto.length) {
    let campo = '';
    if (texto[i] === '"') {
      for (i++; ; i++) {
        assert.ok(i < texto.length, 'a quoted field is closed');
        if (texto[i] === '"' && texto[i + 1] === '"')
          campo += texto[i++];
        else if (texto[i] === '"')
          break;
        else
          campo += texto[i];
      }
      i++;
    } else {
      while (i < texto.length && !/[,\r"]/.test(texto[i]) && texto[i] !== '\n')
        campo += texto[i++];
    }
    linha.push(campo);
    if (texto[i] === ',') {
      i++;
    } else {
      assert.equal(texto.slice(i, i + 2), '\r\n', 'a field ends at a comma or CR LF');
      i += 2;
      linhas.push(linha);
      linha = [];
    }
  }
  return linhas;
}

caso('a CSV copy gives back every field', () => {
  const nome = fc.string({unit: fc.constantFrom('a', 'Z', ' ', ',', '"', '\n', '\r', ';', 'ã', '\u05D0', '<'), maxLength: 12});
  const lista = fc.record({rotulo: fc.stringMatching(/^[A-Z]{1,3}$/), nome, votos: fc.oneof(fc.integer({min: -1000, max: 2 ** 53}),
    fc.double({min: -1e9, max: 1e300, noNaN: true})), mandatos: fc.integer({min: 0, max: 4294967295}), empatada: fc.boolean(),
    votos_para_mais_um_mandato: fc.oneof(fc.constant(0), fc.integer({min: 1, max: 2 ** 53}))});
  fc.assert(fc.property(fc.array(lista, {minLength: 1, maxLength: 12}), fc.oneof(fc.constant(0), fc.integer({min: 0, max: 4294967295})), (listas, aEleger) => {
    const r = {mandatos_a_eleger: aEleger, atribuidos: 0, mandatos_em_disputa: 0, alem_do_limite: 0,
      numero_listas: listas.length, votos_inteiros: true, listas};
    const linhas = leCsv(quadro.csv(r));
    assert.deepEqual(linhas[0], ['Lista', 'Nome', 'Votos', 'Percentagem dos votos', 'Mandatos',
      'Percentagem dos mandatos', 'Empatada', 'Votos a mais para mais um mandato']);
    assert.equal(linhas.length, listas.length + 1);
    const positivos = listas.reduce((s, l) => s + (l.votos > 0 ? l.votos : 0), 0);
    let partes = 0;
    listas.forEach((l, k) => {
      const [rotulo, n, votos, pv, mandatos, pm, empatada, maisUm] = linhas[k + 1];
      assert.deepEqual([rotulo, n, Number(mandatos), empatada, maisUm], [l.rotulo, l.nome, l.mandatos, l.empatada ? 'sim' : '',
          l.votos_para_mais_um_mandato > 0 ? String(l.votos_para_mais_um_mandato) : '']);
      // The program's form: a decimal point, no groups, as String() writes the number.
      assert.equal(votos, String(l.votos));
      assert.equal(pv, l.votos > 0 ? (100 * l.votos / positivos).toFixed(2) : '');
      assert.equal(pm, aEleger > 0 ? (100 * l.mandatos / aEleger).toFixed(2) : '');
      partes += pv === '' ? 0 : Number(pv);
    });
    if (positivos > 0 && isFinite(positivos))
      assert.ok(Math.abs(partes - 100) <= 0.005 * listas.length + 1e-9, String(partes));
  }), {numRuns: execucoes(500)});
});

fim('the view\'s numbers and CSV copy: as expected');
