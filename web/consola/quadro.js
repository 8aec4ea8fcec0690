// The result view's figures, apart from the page: from the figures the program hands over
// (web/resultado.js) to the rows and totals of the table, the summary, the text and CSV
// copies, and the parties of the picture. Nothing here touches the page, so the
// tests run it under Node (tests/web/quadro.cjs).
//
// The view writes numbers as a Portuguese reader does (web/comum/numeros.js). The CSV keeps the
// program's way, a point as the decimal mark and no grouping, with a comma between fields
// (RFC 4180): a file that any spreadsheet reads the same way whatever its language, where
// a decimal comma would be taken for a field separator.
'use strict';
const {numero, percentagem, agrupa} = require('../comum/numeros.js');
const {escala} = require('../comum/cores.js');

// A list's name in the view: the name the operator gave it, or else the program's label
// (A, B, ..., AA, ...). Names are the operator's text, shown as text, never as markup.
const nomeDe = (l) => l.nome || l.rotulo;
// As the legend names a list, and as a sentence does.
const listaDe = (l) => (l.nome ? l.nome : 'Lista ' + l.rotulo);
// A name in a sentence is isolated (FSI ... PDI), so that one in another direction does not
// carry the sentence's words and figures with it.
const naFrase = (l) => (l.nome ? '\u2068' + l.nome + '\u2069' : 'a lista ' + l.rotulo);

// The figures of the view: per list, its share of the votes above zero (a list with none
// has no share), of the seats, and whether it has a figure for one more seat; the totals.
function filas(r) {
  let total = 0;
  let positivos = 0;
  for (const l of r.listas) {
    total += l.votos;
    if (l.votos > 0)
      positivos += l.votos;
  }
  return {
    r,
    total,
    listas: r.listas.map((l) => ({
      ...l,
      nome: l.nome || '',
      partilhaVotos: l.votos > 0 && positivos > 0 ? l.votos / positivos : null,
      partilhaMandatos: r.mandatos_a_eleger > 0 ? l.mandatos / r.mandatos_a_eleger : null,
    })),
  };
}

const fracao = (p) => (p === null ? '' : percentagem(p, 1));
const fracaoCsv = (p) => (p === null ? '' : (100 * p).toFixed(2));
const maisUm = (l) => l.votos_para_mais_um_mandato;

// The columns, each described once: its header; its cell in the table and in the text copy
// (`texto` where the text says more than the cell); the total row's cell; its CSV header
// and field. A column with `sob` shows in the table as a second line in the cell of that
// column, so that a phone's screen holds the table.
const colunas = [
  {cabecalho: 'Lista', celula: (l) => l.rotulo, texto: (l) => (l.nome ? l.nome + ' (' + l.rotulo + ')' : l.rotulo),
    total: () => 'Total', csv: 'Lista', campo: (l) => l.rotulo},
  {cabecalho: 'Nome', csv: 'Nome', campo: (l) => l.nome || ''},
  {cabecalho: 'Votos', celula: (l) => numero(l.votos), total: (d) => numero(d.total),
    csv: 'Votos', campo: (l) => String(l.votos)},
  {cabecalho: '% dos votos', sob: 'Votos', celula: (l) => fracao(l.partilhaVotos), total: () => '',
    csv: 'Percentagem dos votos', campo: (l) => fracaoCsv(l.partilhaVotos)},
  {cabecalho: 'Mandatos', celula: (l) => numero(l.mandatos),
    texto: (l) => numero(l.mandatos) + (l.empatada ? ' (empatada)' : ''),
    total: (d) => numero(d.r.atribuidos), csv: 'Mandatos', campo: (l) => String(l.mandatos)},
  {cabecalho: '% dos mandatos', sob: 'Mandatos', celula: (l) => fracao(l.partilhaMandatos),
    total: (d) => percentagem(d.r.atribuidos, d.r.mandatos_a_eleger),
    csv: 'Percentagem dos mandatos', campo: (l) => fracaoCsv(l.partilhaMandatos)},
  {cabecalho: 'Empatada', csv: 'Empatada', campo: (l) => (l.empatada ? 'sim' : '')},
  {cabecalho: 'Votos a mais para mais um mandato',
    celula: (l) => (maisUm(l) > 0 ? numero(maisUm(l)) : '\u2014'), total: () => '',
    csv: 'Votos a mais para mais um mandato', campo: (l) => (maisUm(l) > 0 ? String(maisUm(l)) : '')},
];
const naTabela = colunas.filter((c) => c.celula);

// The summary: the seats, the lists and the votes; the seats in dispute and the lists tied
// for them; the values left out past the tables' capacity; why the votes for one more seat
// are missing, when they are.
function resumo(d) {
  const r = d.r;
  const plural = (n, um, varios) => numero(n) + ' ' + (n === 1 ? um : varios);
  const partes = [plural(r.mandatos_a_eleger, 'mandato', 'mandatos') + ' a eleger entre ' +
    plural(r.listas.length, 'lista', 'listas') + ', ' + plural(d.total, 'voto', 'votos') + '.'];
  if (r.mandatos_em_disputa > 0) {
    const empatadas = d.listas.filter((l) => l.empatada).map(nomeDe);
    partes.push((r.mandatos_em_disputa === 1 ? '1 mandato fica' :
      numero(r.mandatos_em_disputa) + ' mandatos ficam') + ' por atribuir: empate entre as listas ' +
      empatadas.slice(0, -1).join(', ') + ' e ' + empatadas[empatadas.length - 1] + '.');
  }
  if (r.alem_do_limite > 0)
    partes.push((r.alem_do_limite === 1 ? '1 valor escrito depois da lista ' :
      numero(r.alem_do_limite) + ' valores escritos depois da lista ') +
      r.listas[r.listas.length - 1].rotulo + ' ficaram de fora: o cálculo tem no máximo ' +
      numero(r.listas.length) + ' listas.');
  if (!r.votos_inteiros && r.mandatos_a_eleger > 0)
    partes.push('Os votos a mais para mais um mandato contam-se só quando todos os votos são ' +
      'números inteiros.');
  return partes.join(' ');
}

// The result as lines of text in columns, for an article or a message.
function texto(r) {
  const d = filas(r);
  const grelha = [naTabela.map((c) => c.cabecalho)]
    .concat(d.listas.map((l) => naTabela.map((c) => (c.texto || c.celula)(l))))
    .concat([naTabela.map((c) => c.total(d))]);
  const larguras = naTabela.map((_, k) => Math.max(...grelha.map((f) => f[k].length)));
  const saida = grelha.map((f) => f.map((c, k) => (k === 0 ? c.padEnd(larguras[k]) :
    c.padStart(larguras[k]))).join('  ').trimEnd());
  return [resumo(d)].concat(saida).join('\n') + '\n';
}

// The result as CSV (RFC 4180): a header line and one line per list.
function csv(r) {
  const d = filas(r);
  const campo = (c) => (/[",\r\n]/.test(c) ? '"' + c.replace(/"/g, '""') + '"' : c);
  const grelha = [colunas.map((c) => c.csv)].concat(d.listas.map((l) => colunas.map((c) => c.campo(l))));
  return grelha.map((f) => f.map(campo).join(',')).join('\r\n') + '\r\n';
}

// The parliament picture's figures of a result (web/comum/grafico.js's figura): the lists with
// seats as its parties, each keyed by its label (the picture's order, coalition and colours
// picked are kept by label), its colour chosen by its name, or its label where it has none
// (web/comum/cores.js), so that a list keeps its colour from one calculation to the next and
// a list named as a party of the election's view has that party's colour.
function parlamento(r, titulo = 'Mandatos') {
  const partidos = r.listas.filter((l) => l.mandatos > 0).map((l) => ({chave: l.rotulo, nome: listaDe(l), lugares: l.mandatos}));
  const nomes = new Map(r.listas.map((l) => [l.rotulo, l.nome || l.rotulo]));
  return {titulo, lugares: r.mandatos_a_eleger, partidos, emDisputa: r.mandatos_em_disputa,
    escala: (ps, escolhidas) => escala(ps, escolhidas, (p) => nomes.get(p.chave)),
    vazio: r.mandatos_a_eleger === 0 ? 'Não há mandatos a eleger.' :
      'Nenhuma lista tem votos acima de zero: nenhum mandato foi atribuído.'};
}

// The D'Hondt table is shown for calculations of this many lists at most, and of no more
// seats than the program gives in the order won (mandatos_por_ordem).
const quocientesAte = {listas: 20};

// A quotient as the table shows it: whole, or to two decimals.
// For whole votes the two decimals are worked out exactly, rounded half up (107 / 40 =
// 2,675 shows as 2,68, which the double nearest 2.675, a little below it, would not give),
// and written both (90 626,50).
function quociente(votos, divisor) {
  const q = votos / divisor;
  if (Number.isInteger(q))
    return numero(q);
  if (!Number.isInteger(votos) || !Number.isInteger(divisor))
    return numero(Number(q.toFixed(2)));
  const d = BigInt(divisor);
  const centimos = (BigInt(votos) * 200n + d) / (2n * d);
  const negativo = centimos < 0n;
  const a = negativo ? -centimos : centimos;
  return (negativo ? '-' : '') + agrupa(String(a / 100n)) + ',' + String(a % 100n).padStart(2, '0');
}

// The D'Hondt table of a result: a column per list, a row per divisor from 1 to one past
// the most seats a list won; each cell its quotient, the number of the seat it won (in the
// order the program gives), or whether it is in dispute. null when the calculation is
// larger than the table is shown for, or has no list with votes above zero.
function tabelaDeQuocientes(r) {
  if (r.mandatos_a_eleger > r.mandatos_por_ordem || r.listas.length > quocientesAte.listas ||
      r.mandatos_ordenados !== r.atribuidos || !r.listas.some((l) => l.votos > 0))
    return null;
  const divisores = Math.max(...r.listas.map((l) => l.mandatos)) + 1;
  const numeroDoMandato = r.listas.map(() => []);
  const tidos = r.listas.map(() => 0);
  r.mandatos.forEach((m, k) => { numeroDoMandato[m.lista][++tidos[m.lista]] = k + 1; });
  return {
    divisores,
    listas: r.listas.map((l, i) => ({
      nome: nomeDe(l),
      celulas: Array.from({length: divisores}, (_, k) => {
        const d = k + 1;
        if (!(l.votos > 0))
          return {quociente: '\u2014', mandato: 0, disputa: false};
        return {quociente: quociente(l.votos, d), mandato: numeroDoMandato[i][d] || 0,
          disputa: r.mandatos_em_disputa > 0 && l.empatada && d === l.mandatos + 1};
      }),
    })),
  };
}

// One sentence on the last seat: which list won it, with which quotient, and the votes it
// could lose and keep it; which list's quotient came next, and the votes it would need for
// one more seat. With seats in dispute, the lists tied for them.
function ultimoMandato(r) {
  const ordinal = (n) => numero(n) + '.\u00BA';
  const q = (l, d) => numero(l.votos) + ' / ' + numero(d) + ' = ' + quociente(l.votos, d);
  const partes = [];
  if (r.mandatos_em_disputa > 0) {
    const empatadas = r.listas.filter((l) => l.empatada);
    const l = empatadas[0];
    partes.push((r.mandatos_em_disputa === 1 ? 'O último mandato fica' :
      'Os últimos ' + numero(r.mandatos_em_disputa) + ' mandatos ficam') + ' por atribuir: ' +
      empatadas.slice(0, -1).map(naFrase).join(', ') + ' e ' + naFrase(empatadas[empatadas.length - 1]) +
      ' empatam com o quociente ' + quociente(l.votos, l.mandatos + 1) + '.');
  } else if (r.lista_do_ultimo_mandato >= 0) {
    const l = r.listas[r.lista_do_ultimo_mandato];
    partes.push('O último mandato, o ' + ordinal(r.atribuidos) + ', foi para ' + naFrase(l) + ', com o quociente ' +
      q(l, l.mandatos) + (l.votos_que_pode_perder >= 0 ? '; mantinha-o com até ' +
        numero(l.votos_que_pode_perder) + (l.votos_que_pode_perder === 1 ? ' voto' : ' votos') + ' a menos' : '') + '.');
  }
  if (r.lista_seguinte >= 0 && r.mandatos_em_disputa === 0) {
    const s = r.listas[r.lista_seguinte];
    const propria = r.lista_seguinte === r.lista_do_ultimo_mandato;
    partes.push('A seguir vinha ' + (propria ? 'de novo ' : '') + naFrase(s) + ', com ' + q(s, s.mandatos + 1) +
      (s.votos_para_mais_um_mandato > 0 ? '; com ' + numero(s.votos_para_mais_um_mandato) +
        (s.votos_para_mais_um_mandato === 1 ? ' voto' : ' votos') + ' a mais teria ganho mais um mandato' : '') + '.');
  }
  return partes.join(' ');
}

module.exports = {filas, colunas, naTabela, resumo, texto, csv, parlamento, listaDe,
  quocientesAte, quociente, tabelaDeQuocientes, ultimoMandato};
