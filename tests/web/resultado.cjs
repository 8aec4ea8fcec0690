// The figures that the page's program hands the page after each report, under Node:
// node resultado.cjs MODULE.js. Calculations worked by hand: 5 seats among 100 80 30
// (A needs 61 more votes for a fourth seat, B 21 for a third, C 4 for a first), then 3 seats
// among 300 120 300 (A and C tied for the third, which goes to none; one vote more settles
// it for either, B needs 30); then 2 seats among 0.5, 2, 3, ..., 1002, of which the tables
// hold the first 1000 (the seats go to 999 and 1000 votes); then 50 and 51 seats among
// 7 5 3, the most seats given in the order won and one more, with no values refused. Then
// calculations from figures (Module.calcula) against the dialogue's, and under either tie
// rule against a plain allocation and against brute force.
'use strict';
const assert = require('assert/strict');
const path = require('path');

const cria = require(path.resolve(process.argv[2]));
let entrada = Buffer.from('5\n100 80 30 0\n0\n3\n300 120 300 0\n0\n2\n0.5\n' +
  Array.from({length: 1001}, (_, i) => String(i + 2)).join('\n') + '\n0\n0\n50\n7 5 3 0\n0\n51\n7 5 3 0\n1\n');
const recebidos = [];

cria({
  escreve: () => {},
  le: (maximo, entrega) => {
    const parte = entrada.subarray(0, maximo);
    entrada = entrada.subarray(parte.length);
    setImmediate(() => entrega(new Uint8Array(parte)));
  },
  resultado: (r) => recebidos.push(r),
  quit: () => {},
  onExit: (estado) => {
    try {
      confere(estado);
    } catch (erro) {
      console.error(erro.message);
      process.exit(1);
    }
  },
  print: () => {},
  printErr: (t) => process.stderr.write(t + '\n'),
}).catch((e) => { console.error(e); process.exit(1); });

function confere(estado) {
  const lista = (rotulo, votos, mandatos, empatada, maisUm, podePerder) =>
    ({rotulo, votos, mandatos, empatada, votos_para_mais_um_mandato: maisUm, votos_que_pode_perder: podePerder});
  const ordem = (...listas) => listas.map((l) => ({lista: l}));
  assert.equal(estado, 0);
  assert.equal(recebidos.length, 5);
  // A holds its third seat at 100/3 against C's 30: with 91 votes it keeps it, with 90 C's
  // equal quotient wins with fewer votes; B its second at 80/2 against 30: down to 61.
  assert.deepEqual(recebidos[0], {mandatos_a_eleger: 5, atribuidos: 5, mandatos_em_disputa: 0,
    alem_do_limite: 0, numero_listas: 3, lista_do_ultimo_mandato: 0, lista_seguinte: 2,
    mandatos_ordenados: 5, mandatos_por_ordem: 50, votos_inteiros: true,
    listas: [lista('A', 100, 3, false, 61, 9), lista('B', 80, 2, false, 21, 19), lista('C', 30, 0, false, 4, -1)],
    mandatos: ordem(0, 1, 0, 1, 0)});
  assert.deepEqual(recebidos[1], {mandatos_a_eleger: 3, atribuidos: 2, mandatos_em_disputa: 1,
    alem_do_limite: 0, numero_listas: 3, lista_do_ultimo_mandato: 2, lista_seguinte: 0,
    mandatos_ordenados: 2, mandatos_por_ordem: 50, votos_inteiros: true,
    listas: [lista('A', 300, 1, true, 1, -1), lista('B', 120, 0, false, 30, -1), lista('C', 300, 1, true, 1, -1)],
    mandatos: ordem(0, 2)});
  // 1002 values for 1000 lists: the last two left out, and counted; a fraction of a vote
  // leaves no figure for one more seat, nor for the votes a list could lose.
  const mil = recebidos[2];
  assert.deepEqual([mil.mandatos_a_eleger, mil.atribuidos, mil.mandatos_em_disputa, mil.alem_do_limite,
    mil.numero_listas, mil.votos_inteiros, mil.listas.length, mil.lista_do_ultimo_mandato, mil.lista_seguinte],
  [2, 2, 0, 2, 1000, false, 1000, 998, 997]);
  assert.deepEqual(mil.mandatos, ordem(999, 998));
  assert.deepEqual(mil.listas[0], lista('A', 0.5, 0, false, 0, -1));
  assert.deepEqual(mil.listas[999], lista('ALL', 1000, 1, false, 0, -1));
  // The calculations after it count their own refusals, none. 50 seats among 7 5 3 give
  // A 23, B 17, C 10, the last B's 5/17 above A's 7/24, which comes next; 51 give A its
  // 24th, last, and no order: one seat more than the order holds.
  for (const [k, lugares, porLista, ultimo] of [[3, 50, [23, 17, 10], 1], [4, 51, [24, 17, 10], 0]]) {
    const r = recebidos[k];
    assert.deepEqual([r.mandatos_a_eleger, r.atribuidos, r.alem_do_limite, r.numero_listas,
      r.lista_do_ultimo_mandato, r.lista_seguinte, r.mandatos_por_ordem, r.listas.map((l) => l.mandatos)],
    [lugares, lugares, 0, 3, ultimo, 0, 50, porLista], `${lugares} seats`);
    assert.equal(r.mandatos_ordenados, lugares <= 50 ? lugares : 0, `${lugares} seats`);
    assert.equal(r.mandatos.length, r.mandatos_ordenados, `${lugares} seats`);
    const tidos = [0, 0, 0];
    r.mandatos.forEach((m) => tidos[m.lista]++);
    if (lugares <= 50)
      assert.deepEqual([tidos, r.mandatos[49].lista], [porLista, ultimo], `${lugares} seats`);
  }
  console.log('figures handed to the page: 5 calculations as worked by hand');
  leituras();
  deFiguras();
}

// A calculation from figures (Module.calcula) gives exactly the figures that the dialogue
// hands the page for the same seats and votes typed: 60 random calculations, ties among
// them, typed in one run and then calculated from figures in the opposite order, so that
// a figure left over from the calculation before shows (more lists before fewer, and
// fewer before more).
function deFiguras() {
  let semente = 12345;
  const acaso = (n) => { semente = (semente * 1103515245 + 12345) % 2147483648; return semente % n; };
  const calculos = Array.from({length: 60}, () => {
    const n = 1 + acaso(12);
    const votos = Array.from({length: n}, () => (acaso(4) === 0 ? 300 : 1 + acaso(1000)));
    return {mandatos: acaso(31), votos};
  });
  const texto = calculos.map((c) => c.mandatos + '\n' + c.votos.join(' ') + ' 0\n').join('0\n') + '1\n';
  let falta = Buffer.from(texto);
  const doDialogo = [];
  cria({
    escreve: () => {},
    le: (maximo, entrega) => {
      const parte = falta.subarray(0, maximo);
      falta = falta.subarray(parte.length);
      setImmediate(() => entrega(new Uint8Array(parte)));
    },
    resultado: (r) => doDialogo.push(r),
    quit: () => {},
    onExit: () => {
      cria({noInitialRun: true, print: () => {}, printErr: () => {}}).then((m) => {
        try {
          assert.equal(doDialogo.length, calculos.length);
          for (let k = calculos.length - 1; k >= 0; k--)
            assert.deepEqual(m.calcula(calculos[k].mandatos, calculos[k].votos), doDialogo[k], `calculation ${k}`);
          assert.equal(m.calcula(5, [1, NaN]), null);
          assert.equal(m.calcula(5, new Array(1001).fill(1)), null);
        } catch (erro) {
          console.error(erro.message);
          process.exit(1);
        }
        console.log('calculations from figures: ' + calculos.length + ' as the dialogue gives them');
        regras(m);
      });
    },
    print: () => {},
    printErr: (t) => console.error(t),
  });
}

// What the program waits for, as it tells the page: a dialogue given one line at each read
// that waits, the read asked at each wait (a refused value and its prompt again, the 27th
// list, the restart question, a second calculation).
function leituras() {
  const linhas = ['3', '10', 'x', '20', ...Array.from({length: 25}, () => '1'), '0', '0', '4', '0', '1'];
  const vistas = [];
  const m = {
    escreve: () => {},
    le: (maximo, entrega) => {
      const l = m.leitura();
      vistas.push(l.pedido + (l.pedido === 'votos' ? ' ' + l.lista + ' ' + l.rotulo : ''));
      setImmediate(() => entrega(linhas.length > 0 ? Buffer.from(linhas.shift() + '\n') : new Uint8Array(0)));
    },
    quit: () => {},
    onExit: () => {
      const esperadas = ['mandatos', 'votos 1 A', 'votos 2 B', 'votos 2 B',
        ...Array.from({length: 26}, (_, k) => 'votos ' + (k + 3) + ' ' + ['C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L',
          'M', 'N', 'O', 'P', 'Q', 'R', 'S', 'T', 'U', 'V', 'W', 'X', 'Y', 'Z', 'AA', 'AB'][k]),
        'resposta', 'mandatos', 'votos 1 A', 'resposta'];
      try {
        assert.deepEqual(vistas, esperadas);
      } catch (erro) {
        console.error(erro.message);
        process.exit(1);
      }
      console.log('the reads told to the page: ' + vistas.length + ' waits, each as the program said');
    },
    print: () => {},
    printErr: (t) => console.error(t),
  };
  cria(m);
}

// The seats one at a time, for whole votes small enough that every product is exact: each to
// the highest quotient; when more lists share it than seats are left, those go in the rule's
// order of votes ('menos': fewer first, 'mais': more first), equal votes together, and the
// first vote count whose lists do not all fit gets none of them, its lists left tied.
function semAsem(lugares, votos, regra) {
  const mandatos = votos.map(() => 0);
  const empatada = votos.map(() => false);
  const acima = (i, j) => votos[i] * (mandatos[j] + 1) - votos[j] * (mandatos[i] + 1);
  for (let livres = lugares; livres > 0;) {
    let melhor = -1;
    votos.forEach((v, i) => { if (v > 0 && (melhor < 0 || acima(i, melhor) > 0)) melhor = i; });
    if (melhor < 0)
      break;
    const grupo = votos.map((v, i) => i).filter((i) => votos[i] > 0 && acima(i, melhor) === 0);
    if (grupo.length <= livres) {
      grupo.forEach((i) => mandatos[i]++);
      livres -= grupo.length;
      continue;
    }
    grupo.sort((i, j) => (regra === 'mais' ? votos[j] - votos[i] : votos[i] - votos[j]));
    for (let k = 0; k < grupo.length && livres > 0;) {
      let fim = k;
      while (fim < grupo.length && votos[grupo[fim]] === votos[grupo[k]])
        fim++;
      if (fim - k > livres) {
        grupo.slice(k, fim).forEach((i) => { empatada[i] = true; });
        break;
      }
      grupo.slice(k, fim).forEach((i) => mandatos[i]++);
      livres -= fim - k;
      k = fim;
    }
    break;
  }
  return {mandatos, empatada};
}

// The tie rule as Module.calcula's third argument. Worked by hand: 2 seats among 200 100 give
// A 1 and B 1 by the program's rule (B's 100 ties A's 200/2 and wins, with fewer votes), A 2
// by 'mais'; there B needs 1 vote more to pass A's 100, and A holds its second seat down to
// 200 votes, where it still wins the tie. A name the program does not know is refused. Then
// random calculations with ties, under each rule: the seats and marks as the plain
// allocation gives them, and each list's figures by brute force, the list given 0, 1, 2, ...
// votes more until it wins a seat more, and 0, 1, 2, ... fewer until it loses one.
function regras(m) {
  try {
    const porDefeito = m.calcula(2, [200, 100]);
    assert.deepEqual(m.calcula(2, [200, 100], 'menos'), porDefeito);
    assert.deepEqual(porDefeito.listas.map((l) => l.mandatos), [1, 1]);
    const mais = m.calcula(2, [200, 100], 'mais');
    assert.deepEqual([mais.atribuidos, mais.mandatos_em_disputa, mais.lista_do_ultimo_mandato, mais.lista_seguinte,
      mais.mandatos, mais.listas.map((l) => [l.mandatos, l.empatada, l.votos_para_mais_um_mandato, l.votos_que_pode_perder])],
    [2, 0, 0, 1, [{lista: 0}, {lista: 0}], [[2, false, 0, 0], [0, false, 1, -1]]]);
    // Equal votes stay tied under either rule; the page's last rule does not stay behind.
    for (const regra of ['mais', 'menos']) {
      const r = m.calcula(3, [300, 120, 300], regra);
      assert.deepEqual([r.atribuidos, r.mandatos_em_disputa, r.listas.map((l) => [l.mandatos, l.empatada])],
        [2, 1, [[1, true], [0, false], [1, true]]], regra);
    }
    assert.deepEqual(m.calcula(2, [200, 100]), porDefeito);
    for (const nome of ['Mais', 'mai', 'maisx', 'mais\0', 'm\u00e1is', '', 1, null])
      assert.equal(m.calcula(2, [200, 100], nome), null, JSON.stringify(nome));

    let semente = 777;
    const acaso = (n) => { semente = (semente * 1103515245 + 12345) % 2147483648; return semente % n; };
    const bases = [1, 2, 3, 5, 12];
    let figuras = 0;
    for (let k = 0; k < 150; k++) {
      const lugares = acaso(13);
      const votos = Array.from({length: 1 + acaso(5)}, () => bases[acaso(5)] * (1 + acaso(6)));
      for (const regra of ['menos', 'mais']) {
        const onde = `${lugares} seats among ${votos.join(' ')}, '${regra}'`;
        const r = m.calcula(lugares, votos, regra);
        const plano = semAsem(lugares, votos, regra);
        assert.deepEqual([r.listas.map((l) => l.mandatos), r.listas.map((l) => l.empatada)],
          [plano.mandatos, plano.empatada], onde);
        const com = (i, v) => m.calcula(lugares, votos.map((x, j) => (j === i ? v : x)), regra).listas[i].mandatos;
        r.listas.forEach((l, i) => {
          const aqui = `${onde}, list ${l.rotulo}`;
          if (l.votos_para_mais_um_mandato === 0) {
            assert.ok(l.mandatos >= lugares, aqui + ': no figure for one more seat');
          } else {
            for (let t = 0; t < l.votos_para_mais_um_mandato; t++)
              assert.equal(com(i, votos[i] + t), l.mandatos, `${aqui}: ${t} votes more`);
            assert.ok(com(i, votos[i] + l.votos_para_mais_um_mandato) > l.mandatos, aqui + ': the votes for one more seat');
          }
          if (l.votos_que_pode_perder < 0) {
            assert.ok(l.mandatos === 0 || r.mandatos_em_disputa > 0, aqui + ': no margin');
          } else {
            for (let t = 0; t <= l.votos_que_pode_perder; t++)
              assert.equal(com(i, votos[i] - t), l.mandatos, `${aqui}: ${t} votes fewer`);
            assert.ok(com(i, votos[i] - l.votos_que_pode_perder - 1) < l.mandatos, aqui + ': one vote past the margin');
          }
          figuras++;
        });
      }
    }
    console.log('the tie rule of calculations from figures: worked by hand, and ' + figuras +
      ' lists under either rule by brute force');
  } catch (erro) {
    console.error(erro.message);
    process.exit(1);
  }
}
