// Local elections at their real size, generated: thousands of councils, each with lists of
// its own, as a long table (one row per council and list) like those published. The shape
// of Czechia's municipal councils of 2010 by default: 5,000 councils, 25,000 lists under
// 15,000 different names (a few national parties standing in many councils, most lists a
// council's own), councils of 5 to 35 seats. The same seed gives the same text.
//
//   node gerador-local.cjs [CIRCULOS LISTAS NOMES] > FILE.csv
'use strict';

function criaAcaso(semente) {
  return (n) => { semente = (semente * 1103515245 + 12345) % 2147483648; return Math.floor(semente / 65536) % n; };
}

// {texto (the long table, with its header), circulos, listas, nomes (different names)}.
function geraLocal({circulos = 5000, listas = 25000, nomes = 15000, semente = 2010} = {}) {
  const acaso = criaAcaso(semente);
  const nacionais = ['ODS', 'ČSSD', 'KSČM', 'KDU-ČSL', 'TOP 09', 'Věci veřejné', 'Strana zelených', 'SNK ED',
    'Starostové a nezávislí', 'Suverenita'];
  // Of the lists, those of a council's own make up the names beyond the national ones.
  const proprias = nomes - nacionais.length;
  // Each council's number of lists, from 1 to as many as there are national parties (so that
  // a council with no own lists left to give still finds a party not yet standing there).
  if (listas > circulos * nacionais.length)
    throw new RangeError('more lists than the councils hold');
  const porCirculo = Array.from({length: circulos}, () => 1);
  for (let resto = listas - circulos; resto > 0;) {
    const c = acaso(circulos);
    if (porCirculo[c] < nacionais.length) {
      porCirculo[c]++;
      resto--;
    }
  }
  const linhas = ['Círculo;Mandatos;Lista;Votos'];
  let propriasFeitas = 0;
  let feitas = 0;
  const usados = new Set();
  for (let c = 0; c < circulos; c++) {
    const nome = 'Obec ' + (c + 1);
    const mandatos = 5 + 2 * acaso(16);
    const naturais = new Set();
    for (let k = 0; k < porCirculo[c]; k++) {
      // A council's own list while they are due (so that the names come out as asked), else
      // a national party not yet standing there.
      const faltam = listas - feitas;
      let lista;
      if (propriasFeitas < proprias && (acaso(faltam) < proprias - propriasFeitas || naturais.size >= nacionais.length)) {
        // A second own list of a council by a letter ("Obec 1 B"): by a number ("Obec 1 2")
        // it would be named as another council's ("Obec 12") but for a space.
        lista = 'Nezávislí – ' + nome + (k > 0 ? ' ' + String.fromCharCode(65 + k) : '');
        propriasFeitas++;
      } else {
        do lista = nacionais[acaso(nacionais.length)]; while (naturais.has(lista));
        naturais.add(lista);
      }
      usados.add(lista);
      feitas++;
      linhas.push([nome, mandatos, lista, 1 + acaso(3000)].join(';'));
    }
  }
  return {texto: linhas.join('\n') + '\n', circulos, listas: feitas, nomes: usados.size};
}

if (require.main === module) {
  const [c, l, n] = process.argv.slice(2).map(Number);
  const g = geraLocal(c ? {circulos: c, listas: l, nomes: n} : {});
  process.stdout.write(g.texto);
  console.error(`${g.circulos} councils, ${g.listas} lists, ${g.nomes} names`);
}

module.exports = {geraLocal};
