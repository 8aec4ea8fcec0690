// The result view's figures, apart from the page: from the figures the program hands over
// (web/resultado.js) to the columns of the table (web/comum/tabela.js draws it and writes its
// text and CSV copies), the summary, the sentence on the last seat, and the parties of the
// picture. Nothing here touches the page, so the tests run it under Node
// (tests/web/quadro.cjs).
//
// The view writes numbers as a Portuguese reader does (web/comum/numeros.js). The CSV keeps the
// program's way, a point as the decimal mark and no grouping, with a comma between fields
// (RFC 4180): a file that any spreadsheet reads the same way whatever its language, where
// a decimal comma would be taken for a field separator.
'use strict';
const {numero, percentagem, agrupa} = require('../comum/numeros.js');
const {plural, juntaNomes, isola, fraseDoUltimoMandato} = require('../comum/textos.js');
const {disputa} = require('../comum/disputa.js');
const {escala} = require('../comum/cores.js');
const tabela = require('../comum/tabela.js');
const {fracao, fracaoCsv} = tabela;

// A list's name in the view: the name the operator gave it, or else the program's label
// (A, B, ..., AA, ...). Names are the operator's text, shown as text, never as markup.
const nomeDe = (l) => l.nome || l.rotulo;
// As the legend names a list, and as a sentence does.
const listaDe = (l) => (l.nome ? l.nome : 'Lista ' + l.rotulo);
// As a sentence names a list: its name isolated (web/comum/textos.js's isola), or "a lista A".
const listaNaFrase = (l) => (l.nome ? isola(l.nome) : 'a lista ' + l.rotulo);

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

const maisUm = (l) => l.votos_para_mais_um_mandato;

// The table's columns (web/comum/tabela.js says what each part is): the rows are filas'
// lists, the totals read filas' figures.
const colunas = [
  {cabecalho: 'Lista', celula: (l) => l.rotulo, emTexto: (l) => (l.nome ? l.nome + ' (' + l.rotulo + ')' : l.rotulo),
    total: () => 'Total', campo: (l) => l.rotulo},
  {cabecalho: 'Nome', campo: (l) => l.nome || ''},
  {cabecalho: 'Votos', celula: (l) => numero(l.votos), total: (d) => numero(d.total), campo: (l) => String(l.votos)},
  {cabecalho: '% dos votos', sob: 'Votos', celula: (l) => fracao(l.partilhaVotos),
    cabecalhoCsv: 'Percentagem dos votos', campo: (l) => fracaoCsv(l.partilhaVotos)},
  {cabecalho: 'Mandatos', celula: (l) => numero(l.mandatos),
    emTexto: (l) => numero(l.mandatos) + (l.empatada ? ' (empatada)' : ''),
    total: (d) => numero(d.r.atribuidos), campo: (l) => String(l.mandatos)},
  {cabecalho: '% dos mandatos', sob: 'Mandatos', celula: (l) => fracao(l.partilhaMandatos),
    total: (d) => percentagem(d.r.atribuidos, d.r.mandatos_a_eleger),
    cabecalhoCsv: 'Percentagem dos mandatos', campo: (l) => fracaoCsv(l.partilhaMandatos)},
  {cabecalho: 'Empatada', campo: (l) => (l.empatada ? 'sim' : '')},
  {cabecalho: 'Votos a mais para mais um mandato',
    celula: (l) => (maisUm(l) > 0 ? numero(maisUm(l)) : '\u2014'),
    campo: (l) => (maisUm(l) > 0 ? String(maisUm(l)) : '')},
];

// The table of the lists of a result's figures (filas').
const tabelaDasListas = (d) => tabela.nova('Resultado por lista', colunas, d.listas, d);

// The summary: the seats, the lists and the votes; the seats in dispute and the lists tied
// for them; the values left out past the tables' capacity; why the votes for one more seat
// are missing, when they are.
function resumo(d) {
  const r = d.r;
  const partes = [plural(r.mandatos_a_eleger, 'mandato', 'mandatos') + ' a eleger entre ' +
    plural(r.listas.length, 'lista', 'listas') + ', ' + plural(d.total, 'voto', 'votos') + '.'];
  if (r.mandatos_em_disputa > 0) {
    const empatadas = d.listas.filter((l) => l.empatada).map(nomeDe);
    partes.push(plural(r.mandatos_em_disputa, 'mandato fica', 'mandatos ficam') +
      ' por atribuir: empate entre as listas ' + juntaNomes(empatadas) + '.');
  }
  if (r.alem_do_limite > 0)
    partes.push(plural(r.alem_do_limite, 'valor escrito', 'valores escritos') + ' depois da lista ' +
      r.listas[r.listas.length - 1].rotulo + ' ficaram de fora: o cálculo tem no máximo ' +
      numero(r.listas.length) + ' listas.');
  if (!r.votos_inteiros && r.mandatos_a_eleger > 0)
    partes.push('Os votos a mais para mais um mandato contam-se só quando todos os votos são ' +
      'números inteiros.');
  return partes.join(' ');
}

// The result as lines of text, for an article or a message: the summary, then the table in
// columns.
function texto(r) {
  const d = filas(r);
  return resumo(d) + '\n' + tabela.texto(tabelaDasListas(d));
}

// The result as CSV: a header line and one line per list.
const csv = (r) => tabela.csv(tabelaDasListas(filas(r)));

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

// The D'Hondt table (tabelaDeQuocientes') as a table of columns (web/comum/tabela.js): a row
// per divisor, the divisor first, then a column per list with its quotients.
const descreveQuocientes = (q) => tabela.nova('Tabela de quocientes',
  [{cabecalho: 'Divisor', celula: (k) => String(k + 1)}].concat(q.listas.map((l) =>
    ({cabecalho: l.nome, cabecalhoIsolado: true, celula: (k) => l.celulas[k].quociente}))),
  Array.from({length: q.divisores}, (_, k) => k));

// One sentence on the last seat: which list won it, with which quotient, the votes it could
// lose and keep it and the list that would take it then; which list's quotient came next;
// and the list that needed the fewest votes more to win a seat (web/comum/disputa.js), with
// those votes, and the list that would lose it. With seats in dispute, the lists tied for
// them.
function ultimoMandato(r) {
  const q = (l, d) => numero(l.votos) + ' / ' + numero(d) + ' = ' + quociente(l.votos, d);
  const empatadas = r.listas.filter((l) => l.empatada);
  const u = r.lista_do_ultimo_mandato >= 0 ? r.listas[r.lista_do_ultimo_mandato] : null;
  const s = r.lista_seguinte >= 0 ? r.listas[r.lista_seguinte] : null;
  const d = disputa(r.listas, r.lista_do_ultimo_mandato, r.mandatos_em_disputa);
  const nomeDe = (i) => (i >= 0 ? listaNaFrase(r.listas[i]) : '');
  const p = d.maisPerto;
  return fraseDoUltimoMandato({
    emDisputa: r.mandatos_em_disputa,
    empatadas: empatadas.map(listaNaFrase),
    quocienteDoEmpate: empatadas.length > 0 ? quociente(empatadas[0].votos, empatadas[0].mandatos + 1) : '',
    ultimo: u && {nome: listaNaFrase(u), ordem: r.atribuidos, quociente: q(u, u.mandatos),
      podePerder: u.votos_que_pode_perder, paraQuem: d.ultimo ? nomeDe(d.ultimo.paraQuem) : '',
      emDisputa: d.ultimo ? d.ultimo.emDisputa.map(nomeDe) : []},
    seguinte: s && {nome: listaNaFrase(s), deNovo: r.lista_seguinte === r.lista_do_ultimo_mandato,
      quociente: q(s, s.mandatos + 1)},
    maisPerto: p && {nome: nomeDe(p.lista), paraGanhar: p.paraGanhar, paraEmpatar: p.paraEmpatar,
      quemPerde: nomeDe(p.quemPerde), emDisputa: p.emDisputa.map(nomeDe), eASeguinte: p.lista === r.lista_seguinte},
  });
}

module.exports = {filas, colunas, tabelaDasListas, resumo, texto, csv, parlamento, listaDe,
  quocientesAte, quociente, tabelaDeQuocientes, descreveQuocientes, ultimoMandato};
