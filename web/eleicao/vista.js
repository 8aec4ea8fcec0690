// The view of an election of many constituencies: the votes of every constituency pasted
// into "Votos por círculo" or opened as a file (or dropped), optionally the published seats,
// groups of list names that are one party, a threshold; then, from the program's own
// calculation of each constituency, the national result, the seats by constituency, the
// seats that hang on a few votes, the check against the published seats and the indices
// of disproportionality. The reading is web/eleicao/importacao.js's, the calculation
// web/eleicao/apuramento.js's, the tables web/eleicao/quadros.js's; this file only puts them on the
// page. A long election is read and calculated in slices of time, with its progress shown,
// so that the page keeps taking keys.
'use strict';
const {elemento} = require('../comum/elementos.js');
const {pergunta} = require('../comum/escolha.js');
const {botao, avisa, copia, guarda} = require('../comum/acoes.js');
const importacao = require('./importacao.js');
const eleicao = require('./apuramento.js');
const quadros = require('./quadros.js');
const ligacao = require('./ligacao.js');
const {ligacaoCopiada} = require('../comum/ligacao.js');
const {estadoLido} = require('../comum/hemiciclo.js');
const vistaDoCalculo = require('../consola/vista.js');
const {partilha: partilhaCalculo} = require('../consola/terminal.js');

// How long a slice of the calculation runs before the page draws and takes keys.
const {duracaoDaFatia: fatia} = require('../comum/fatia.js');
// How long a reading and calculation run before their progress shows, in milliseconds.
const mostraProgressoApos = 500;

// A text field with its label, and a file field beside it that fills it.
function campoDeTexto(raiz, rotulo, rotuloFicheiro, aoAbrir) {
  const caixa = raiz.appendChild(elemento('div', undefined, 'campo-eleicao'));
  const etiqueta = caixa.appendChild(elemento('label', rotulo));
  const area = elemento('textarea');
  area.rows = 8;
  area.spellcheck = false;
  // A row of the table stays one line, as in a spreadsheet; the field scrolls sideways.
  area.wrap = 'off';
  area.autocomplete = 'off';
  area.setAttribute('autocapitalize', 'off');
  etiqueta.appendChild(area);
  const abrir = caixa.appendChild(elemento('label', rotuloFicheiro, 'ficheiro'));
  const ficheiro = elemento('input');
  ficheiro.type = 'file';
  ficheiro.accept = '.csv,.tsv,.txt,.json,text/csv,text/tab-separated-values,text/plain,application/json';
  abrir.appendChild(ficheiro);
  const le = (f) => f.arrayBuffer().then((b) => {
    // UTF-8, UTF-16 or Windows-1252 (importacao.textoDoFicheiro), kept with its text so that
    // the reading says how the file was read.
    area.value = (area.doFicheiro = importacao.textoDoFicheiro(b)).texto;
    aoAbrir(area.value);
  });
  ficheiro.addEventListener('change', () => {
    if (ficheiro.files && ficheiro.files[0])
      le(ficheiro.files[0]);
    ficheiro.value = '';
  });
  // A file dropped on the field opens as if chosen.
  area.addEventListener('dragover', (e) => {
    if (e.dataTransfer && [...e.dataTransfer.types].includes('Files'))
      e.preventDefault();
  });
  area.addEventListener('drop', (e) => {
    if (e.dataTransfer && e.dataTransfer.files && e.dataTransfer.files[0]) {
      e.preventDefault();
      le(e.dataTransfer.files[0]);
    }
  });
  return area;
}

// The editor of groups: rows of a group's name and the list names in it, one per line.
// `aoRetirar` is told when a group is taken away (typing is told by the form's events).
function editorDeGrupos(raiz, aoRetirar) {
  const caixa = raiz.appendChild(elemento('fieldset', undefined, 'grupos'));
  caixa.appendChild(elemento('legend', 'Grupos de listas'));
  caixa.appendChild(elemento('p', 'Um partido com vários nomes (uma coligação que muda de nome num círculo) ' +
    'conta uma só vez no resultado nacional quando os seus nomes formam um grupo.', 'nota'));
  const lista = caixa.appendChild(elemento('ol', undefined, 'linhas-grupos'));
  const filas = [];
  const renumera = () => filas.forEach((f, k) => {
    f.nome.setAttribute('aria-label', 'Nome do grupo ' + (k + 1));
    f.listas.setAttribute('aria-label', 'Listas do grupo ' + (k + 1) + ', uma por linha');
  });
  function acrescenta(nome = '', listas = []) {
    const li = lista.appendChild(elemento('li'));
    const n = li.appendChild(elemento('input'));
    n.type = 'text';
    n.value = nome;
    n.placeholder = 'Nome do grupo';
    const l = li.appendChild(elemento('textarea'));
    l.rows = 2;
    l.value = listas.join('\n');
    l.placeholder = 'Uma lista por linha';
    const fila = {li, nome: n, listas: l};
    li.appendChild(botao('Retirar grupo', () => {
      li.remove();
      filas.splice(filas.indexOf(fila), 1);
      renumera();
      aoRetirar();
    }));
    filas.push(fila);
    renumera();
    return fila;
  }
  caixa.appendChild(botao('Acrescentar grupo', () => acrescenta().nome.focus()));
  return {
    // The groups as typed: those with a name and at least one list.
    grupos: () => filas.map((f) => ({nome: f.nome.value.trim(),
      listas: f.listas.value.split(/\r\n|\r|\n/).map((x) => x.trim()).filter((x) => x !== '')}))
      .filter((g) => g.nome !== '' && g.listas.length > 0),
    poe(grupos) {
      filas.slice().forEach((f) => f.li.remove());
      filas.length = 0;
      grupos.forEach((g) => acrescenta(g.nome, g.listas));
    },
    // A new group of `listas`, named after the first.
    junta: (listas) => acrescenta(listas[0], listas),
    // In the group named `grupo`, the line `lista` becomes `por`.
    troca(grupo, lista, por) {
      for (const f of filas.filter((x) => x.nome.value.trim() === grupo))
        f.listas.value = f.listas.value.split(/\r\n|\r|\n/).map((x) => (x.trim() === lista ? por : x)).join('\n');
    },
  };
}

// The threshold's controls: none, of each constituency's votes, or of the election's.
function controlosDoLimiar(raiz) {
  const caixa = raiz.appendChild(elemento('fieldset', undefined, 'limiar'));
  caixa.appendChild(elemento('legend', 'Limiar'));
  const tipo = caixa.appendChild(elemento('label', 'Limiar: '));
  const escolha = tipo.appendChild(elemento('select'));
  for (const [valor, texto] of [['', 'nenhum'], ['circulo', 'dos votos de cada círculo'],
    ['eleicao', 'dos votos de toda a eleição']]) {
    const o = escolha.appendChild(elemento('option', texto));
    o.value = valor;
  }
  const pct = caixa.appendChild(elemento('label', ' Percentagem: '));
  const valor = pct.appendChild(elemento('input'));
  valor.type = 'text';
  valor.inputMode = 'decimal';
  valor.size = 5;
  pct.appendChild(document.createTextNode(' %'));
  caixa.appendChild(elemento('p', 'As listas abaixo do limiar não entram na distribuição. A percentagem é ' +
    'dos votos escritos em cada lista: as leis diferem quanto aos votos brancos e nulos.', 'nota'));
  const sincroniza = () => { valor.disabled = escolha.value === ''; };
  escolha.addEventListener('change', sincroniza);
  sincroniza();
  return {
    limiar: () => ({tipo: escolha.value, percentagem: valor.value.trim()}),
    poe(l) {
      escolha.value = l.tipo;
      valor.value = l.percentagem;
      sincroniza();
    },
  };
}

// The threshold as the calculation's options take it ({limiarCirculo} or {limiarNacional},
// a percentage), or {erro}.
function limiarLido(l) {
  if (l.tipo === '')
    return {opcoes: {}};
  const t = l.percentagem.replace(',', '.');
  if (!/^\d{1,3}(\.\d+)?$/.test(t) || Number(t) <= 0 || Number(t) > 100)
    return {erro: 'Escreva a percentagem do limiar como um número acima de 0 e até 100 (por exemplo 3 ou 3,5).'};
  return {opcoes: l.tipo === 'circulo' ? {limiarCirculo: Number(t)} : {limiarNacional: Number(t)}};
}

// The operator's choice of a table's columns, when its header is not understood: the shape,
// then a list for each column that the shape takes, its options the header's cells. Each
// list is labelled; "Ler com estas colunas" gives the choice to `aoLer`.
const nomesDasFormas = [['larga', 'Uma linha por círculo, uma coluna por lista'],
  ['longa', 'Uma linha por lista e círculo']];
const nomesDasColunas = {circulo: 'Círculo', mandatos: 'Mandatos', lista: 'Lista', votos: 'Votos',
  publicados: 'Mandatos publicados (opcional)'};
function controlosDasColunas(raiz, aoLer) {
  const caixa = raiz.appendChild(elemento('fieldset', undefined, 'colunas-eleicao'));
  caixa.hidden = true;
  caixa.appendChild(elemento('legend', 'Colunas da tabela'));
  const nota = caixa.appendChild(elemento('p', '', 'nota'));
  // A list with its label, side by side with the others where the screen is wide.
  const lista = (onde, id, rotulo) => {
    const par = onde.appendChild(elemento('div', undefined, 'coluna'));
    par.appendChild(elemento('label', rotulo)).htmlFor = id;
    const s = par.appendChild(elemento('select'));
    s.id = id;
    return s;
  };
  const forma = lista(caixa, 'coluna-forma', 'Forma da tabela');
  for (const [valor, texto] of nomesDasFormas)
    forma.appendChild(elemento('option', texto)).value = valor;
  const colunas = caixa.appendChild(elemento('div', undefined, 'colunas-escolhidas'));
  const acoes = caixa.appendChild(elemento('div', undefined, 'acoes'));
  let celulas = [];
  let listas = {};
  // The lists of the shape chosen, each on the column `escolha` gives it.
  const poeColunas = (escolha) => {
    colunas.textContent = '';
    listas = {};
    for (const qual of Object.keys(escolha).filter((q) => q !== 'forma')) {
      const s = lista(colunas, 'coluna-' + qual, nomesDasColunas[qual]);
      if (qual === 'publicados')
        s.appendChild(elemento('option', 'Nenhuma')).value = '';
      celulas.forEach((c, k) => {
        const nome = c === '' ? '(sem nome)' : c.length > 30 ? c.slice(0, 27) + '...' : c;
        s.appendChild(elemento('option', 'Coluna ' + (k + 1) + ': ' + nome)).value = String(k);
      });
      s.value = escolha[qual] === null ? '' : String(escolha[qual]);
      listas[qual] = s;
    }
  };
  forma.addEventListener('change', () => poeColunas(importacao.colunasSugeridas(celulas, forma.value)));
  acoes.appendChild(botao('Ler com estas colunas', () => {
    const escolha = {forma: forma.value};
    for (const [qual, s] of Object.entries(listas))
      escolha[qual] = s.value === '' ? null : Number(s.value);
    aoLer(escolha);
  }));
  return {
    // Shown for a header (the reading's `cabecalho`): its cells, and the choice in effect or
    // the columns it names.
    mostra(cabecalho) {
      const mudou = caixa.hidden || cabecalho.celulas.join('\t') !== celulas.join('\t');
      celulas = cabecalho.celulas;
      nota.textContent = cabecalho.escolha ? 'A tabela foi lida com as colunas escolhidas.'
        : 'O cabeçalho não foi entendido. Diga que coluna da tabela é cada uma:';
      if (mudou || cabecalho.escolha) {
        const escolha = cabecalho.escolha || importacao.colunasSugeridas(celulas, cabecalho.forma);
        // A link's choice may name a shape that the view has not: the first is offered.
        forma.value = nomesDasFormas.some(([f]) => f === escolha.forma) ? escolha.forma : 'larga';
        poeColunas(importacao.colunasSugeridas(celulas, forma.value));
        for (const [qual, s] of Object.entries(listas))
          s.value = escolha[qual] === null || escolha[qual] === undefined ? '' : String(escolha[qual]);
      }
      caixa.hidden = false;
    },
    esconde() {
      caixa.hidden = true;
    },
  };
}

// The view's state, in one place that each part below takes: its elements (`e`), the
// program's rules (`regras`, a promise of {instancia, nucleo}), the page's question dialog
// (`escolha`), the answer on grouped digits (`juntar`) and the choice of the columns
// (`colunas`) that the link and the file keep, both the operator's for the votes' text
// `respostasDe` and forgotten when it changes, the calculation under way (`corrida`: a newer
// one lets the older go), the link's fragment last replayed (`repetida`, so that showing
// the view again does not repeat it), what the form held (`chave`) when the calculation
// under way started (`pedido`) and when the result shown started (`mostrado`), so that the
// view says when they no longer match, the parliament picture's state, kept from one
// calculation to the next (`estadoFigura`), the kind of election the operator chose (`tipo`:
// '' for the figures' guess, 'parlamento' or 'local'), and the result shown (`resultado`),
// whose constituencies open whole.
function criaEstado(raiz, regras, escolha) {
  return {raiz, regras, escolha, e: {}, juntar: null, colunas: null, respostasDe: null, corrida: 0, repetida: '',
    pedido: null, mostrado: null, estadoFigura: {}, tipo: '', resultado: null};
}

// The view's elements: the way to the console, the title and the note, the form (the votes,
// the published seats, the groups and the threshold), the line on what was read, the errors,
// the progress and the results.
function montaVista(v) {
  const {raiz, e} = v;
  raiz.textContent = '';
  const nav = raiz.appendChild(elemento('nav', undefined, 'vistas'));
  nav.setAttribute('aria-label', 'Vistas');
  const volta = nav.appendChild(elemento('a', 'Consola: um só círculo'));
  volta.href = '#';
  e.titulo = raiz.appendChild(elemento('h1', 'Eleição com vários círculos'));
  e.titulo.tabIndex = -1;
  raiz.appendChild(elemento('p', 'Cole os votos de cada círculo de uma folha de cálculo, ou abra um ficheiro ' +
    '(CSV, TSV, texto). Uma linha por círculo (o nome, os mandatos, e uma coluna por lista com os nomes das ' +
    'listas no cabeçalho), ou uma linha por lista e círculo (círculo, mandatos, lista, votos e, se quiser, ' +
    'mandatos_publicados). Cada círculo é calculado pelo programa da consola, com a mesma regra de desempate.',
    'nota'));
  montaFormulario(v);
  e.lido = raiz.appendChild(elemento('p', '', 'lido'));
  e.lido.setAttribute('role', 'status');
  e.erros = raiz.appendChild(elemento('div', undefined, 'erros-eleicao'));
  e.erros.setAttribute('role', 'alert');
  e.erros.hidden = true;
  e.colunas = controlosDasColunas(raiz, (escolha) => {
    v.colunas = escolha;
    calcula(v);
  });
  e.progresso = raiz.appendChild(elemento('div', undefined, 'progresso'));
  e.progresso.hidden = true;
  e.barra = e.progresso.appendChild(elemento('progress'));
  e.barra.max = 1;
  e.barra.setAttribute('aria-label', 'Cálculo da eleição');
  e.porCento = e.progresso.appendChild(elemento('span'));
  // Said (and shown) when the form no longer holds what the result shown was calculated
  // from; the result is described by it meanwhile.
  e.velho = raiz.appendChild(elemento('p', '', 'desatualizado'));
  e.velho.id = 'eleicao-desatualizado';
  e.velho.setAttribute('role', 'status');
  e.velho.hidden = true;
  e.resultados = raiz.appendChild(elemento('section', undefined, 'resultados-eleicao'));
  e.resultados.setAttribute('aria-label', 'Resultado da eleição');
  e.resultados.hidden = true;
  ocupado(v, false);
}

// The form: the votes (a file of the view's own opens as the election it holds), and in a
// part that opens on request the published seats, the groups and the threshold.
function montaFormulario(v) {
  const {e} = v;
  const formulario = v.raiz.appendChild(elemento('form', undefined, 'entrada-eleicao'));
  formulario.noValidate = true;
  e.votos = campoDeTexto(formulario, 'Votos por círculo', 'Abrir ficheiro', (texto) => {
    const guardado = ligacao.deFicheiro(texto);
    if (guardado)
      repoe(v, guardado);
    else
      calcula(v);
  });
  e.outros = formulario.appendChild(elemento('details', undefined, 'opcoes'));
  e.outros.appendChild(elemento('summary', 'Mandatos publicados, grupos e limiar'));
  e.publicados = campoDeTexto(e.outros, 'Mandatos publicados (opcional, uma linha por círculo)',
    'Abrir ficheiro dos mandatos publicados', () => calcula(v));
  e.grupos = editorDeGrupos(e.outros, () => confere(v));
  e.limiar = controlosDoLimiar(e.outros);
  // Any change of the form (the votes, the published seats, a group, the threshold) is
  // checked against the result shown.
  formulario.addEventListener('input', () => confere(v));
  formulario.addEventListener('change', () => confere(v));
  const acoesEntrada = formulario.appendChild(elemento('div', undefined, 'acoes'));
  e.calcular = acoesEntrada.appendChild(elemento('button', 'Calcular'));
  e.calcular.type = 'submit';
  formulario.addEventListener('submit', (evento) => {
    evento.preventDefault();
    calcula(v);
  });
}

// Busy from the moment a calculation starts until its tables are drawn or its errors
// shown, so that a screen reader (and the browser test) knows when the tables are this
// calculation's, not the last one's.
function ocupado(v, sim) {
  v.e.resultados.setAttribute('aria-busy', String(sim));
}

// What the form holds, as one text to compare: the state the link keeps but for the answer on
// grouped digits (which the votes ask again), and no percentage without a threshold.
function chave(v) {
  const {votos, publicados, limiar} = estado(v);
  return JSON.stringify([votos, publicados, limiar.tipo, limiar.tipo === '' ? '' : limiar.percentagem,
    v.e.grupos.grupos()]);
}

// The note on a result that the form no longer matches: shown, and the result described by
// it, while the result is shown and the form differs from what it was calculated from. Not
// calculated again by itself: a group is typed a letter at a time, and each calculation of a
// long election takes a second or two and brings the result into view.
function confere(v) {
  const {velho, resultados} = v.e;
  const antigo = !resultados.hidden && v.mostrado !== null && chave(v) !== v.mostrado;
  if (antigo === !velho.hidden)
    return;
  velho.textContent = antigo ? 'Este resultado já não corresponde aos votos e opções acima: carregue em ' +
    '"Calcular" para o refazer.' : '';
  velho.hidden = !antigo;
  if (antigo)
    resultados.setAttribute('aria-describedby', velho.id);
  else
    resultados.removeAttribute('aria-describedby');
}

// The message that keeps the election from being calculated, or none; `accao`, when given,
// a button after it ({texto, faz}).
function mostraErros(v, linhas, accao) {
  const {erros, resultados} = v.e;
  erros.textContent = '';
  linhas.forEach((l) => erros.appendChild(elemento('p', l)));
  if (linhas.length > 0)
    fechaCirculo(v, false);
  if (accao)
    erros.appendChild(botao(accao.texto, accao.faz));
  erros.hidden = linhas.length === 0;
  if (linhas.length > 0) {
    resultados.hidden = true;
    ocupado(v, false);
    confere(v);
  }
}

// The state the link and the file keep: the answers only while they are the text's.
function estado(v) {
  const {votos, publicados, limiar, grupos} = v.e;
  const deste = v.respostasDe === votos.value;
  const figura = estadoLido(v.estadoFigura, () => true);
  return {votos: votos.value, publicados: publicados.value, juntar: deste ? v.juntar : null, limiar: limiar.limiar(),
    grupos: grupos.grupos(), ...(deste && v.colunas ? {colunas: v.colunas} : {}), ...(figura ? {figura} : {}),
    ...(v.tipo ? {tipo: v.tipo} : {})};
}

// The form filled from a link's or a file's state, and calculated with its answer.
function repoe(v, guardado) {
  const {votos, publicados, limiar, grupos, outros} = v.e;
  votos.value = guardado.votos;
  publicados.value = guardado.publicados;
  limiar.poe(guardado.limiar);
  grupos.poe(guardado.grupos);
  v.estadoFigura = guardado.figura ? {...guardado.figura} : {};
  v.tipo = guardado.tipo || '';
  if (guardado.publicados !== '' || guardado.grupos.length > 0 || guardado.limiar.tipo !== '')
    outros.open = true;
  v.juntar = guardado.juntar;
  v.colunas = guardado.colunas || null;
  // The field's text, as the field keeps it (its line ends made LF).
  v.respostasDe = votos.value;
  calcula(v);
}

// Whether the votes' text is that of the file last opened.
function doFicheiro(v) {
  const {doFicheiro: f, value} = v.e.votos;
  const linhas = (t) => String(t).replace(/\r\n?/g, '\n');
  return Boolean(f) && linhas(f.texto) === linhas(value);
}

// Reads, asks what must be asked, and calculates. The answer on grouped digits and the
// choice of columns are asked once for a text, and kept while the votes' text is that text.
async function calcula(v) {
  const esta = ++v.corrida;
  v.pedido = chave(v);
  // The operator waits from here (or from the answer to the question): the progress
  // shows half a second after it, however that time went, reading or calculating.
  let desde = performance.now();
  ocupado(v, true);
  const {instancia, nucleo} = await v.regras;
  if (esta !== v.corrida)
    return;
  const lim = limiarLido(v.e.limiar.limiar());
  if (lim.erro) {
    mostraErros(v, [lim.erro]);
    return;
  }
  const inicioDaLeitura = performance.now();
  const texto = v.e.votos.value;
  if (texto !== v.respostasDe) {
    v.juntar = null;
    v.colunas = null;
    v.respostasDe = texto;
  }
  const importa = importacao.criaImportacao(texto, nucleo, {colunas: v.colunas, ficheiro: doFicheiro(v)});
  // The reading with the answer `juntar`, in slices (a second reading only where grouped
  // digits are read as no thousands), then the calculation.
  const segue = (plano, juntar) => emFatias(v, esta, plano.leitura(juntar), desde, leituraEmCurso, (leitura) => {
    const e = leEleicao(v, leitura.resultado(), nucleo, inicioDaLeitura);
    if (e)
      corre(v, esta, e, lim.opcoes, instancia, desde);
  });
  emFatias(v, esta, importa, desde, leituraEmCurso, () => {
    const plano = importa.plano();
    if (plano.pergunta && v.juntar === null) {
      ocupado(v, false);
      pergunta(v.escolha, plano.pergunta, (juntar) => {
        if (esta !== v.corrida)
          return;
        v.juntar = juntar;
        desde = performance.now();
        ocupado(v, true);
        segue(plano, juntar);
      }, v.e.votos);
    }
    else
      segue(plano, v.juntar === null ? true : v.juntar);
  });
}

// The progress of the reading and of the calculation: the bar's name, and what its figure says.
const leituraEmCurso = {nome: 'Leitura da tabela', antes: ' A ler a tabela: '};
const calculoEmCurso = {nome: 'Cálculo da eleição', antes: ' '};

// A piece of work in slices (`trabalho`: avanca(ate_ms), the fraction done, 1 at its end),
// the page answering between them, its progress shown (`emCurso`) once half a second has
// gone since the operator's action `desde`; then `depois(trabalho)`, unless a newer
// calculation started meanwhile. An error of the work is shown, and ends it.
function emFatias(v, esta, trabalho, desde, emCurso, depois) {
  const {progresso, barra, porCento} = v.e;
  const passo = () => {
    if (esta !== v.corrida)
      return;
    let feito;
    try {
      feito = trabalho.avanca(performance.now() + fatia);
    } catch (erro) {
      progresso.hidden = true;
      mostraErros(v, [String(erro.message || erro)]);
      return;
    }
    if (feito < 1) {
      if (performance.now() - desde > mostraProgressoApos) {
        progresso.hidden = false;
        barra.setAttribute('aria-label', emCurso.nome);
        barra.value = feito;
        porCento.textContent = emCurso.antes + Math.floor(100 * feito) + ' %';
      }
      setTimeout(passo, 0);
      return;
    }
    progresso.hidden = true;
    depois(trabalho);
  };
  passo();
}

// The election that the votes read (`lidos`, the reading's outcome) make, with the published
// seats joined to it when there are any; or null, its errors shown.
function leEleicao(v, lidos, nucleo, inicioDaLeitura) {
  performance.measure('mandatos: a leitura da eleição', {start: inicioDaLeitura});
  if (lidos.cabecalho)
    v.e.colunas.mostra(lidos.cabecalho);
  else
    v.e.colunas.esconde();
  v.e.lido.textContent = quadros.frasesDaLeitura(lidos.contagem) +
    importacao.notasDaLeitura(lidos, v.e.votos.doFicheiro, v.e.votos.value);
  let e = lidos.eleicao;
  let aParte = [];
  const publicados = v.e.publicados.value;
  if (lidos.erros.length === 0 && publicados.trim() !== '') {
    const extra = importacao.lePublicados(publicados, nucleo);
    aParte = extra.erros;
    if (aParte.length === 0) {
      const juntos = importacao.juntaPublicados(e, extra);
      e = juntos.eleicao;
      aParte = juntos.erros;
    }
  }
  if (lidos.erros.length > 0 || aParte.length > 0) {
    v.e.resultados.hidden = true;
    // Grouped votes read as no thousands are no counts: the other answer is a button away.
    const milhares = lidos.separados ? {texto: 'Ler como um só número', faz: () => {
      v.juntar = true;
      v.e.calcular.focus({preventScroll: true});
      calcula(v);
    }} : undefined;
    mostraErros(v, [lidos.erros.length > 0 ? importacao.mensagemDaLeitura(lidos) :
      'Mandatos publicados: ' + importacao.mensagemErros(aParte)], milhares);
    return null;
  }
  mostraErros(v, []);
  return e;
}

// The calculation in slices, its progress shown once half a second has gone since the
// operator's action `desde`, then the tables.
function corre(v, esta, e, opcoesDoLimiar, instancia, desde) {
  const inicio = performance.now();
  let apuramento;
  try {
    apuramento = eleicao.criaApuramentoEleitoral(e, instancia.calcula, {grupos: v.e.grupos.grupos(), ...opcoesDoLimiar});
  } catch (erro) {
    mostraErros(v, [String(erro.message || erro)]);
    return;
  }
  emFatias(v, esta, apuramento, desde, calculoEmCurso, () => {
    const resultado = apuramento.resultado();
    performance.measure('mandatos: o cálculo da eleição', {start: inicio});
    const inicioDoDesenho = performance.now();
    desenha(v, resultado);
    performance.measure('mandatos: as tabelas da eleição', {start: inicioDoDesenho});
    performance.measure('mandatos: a eleição do cálculo às tabelas', {start: inicio});
  });
}

// The result drawn, and brought into view with the keyboard's focus on its heading, so that
// a screen reader follows: at the top of the screen, unless its heading is in the screen's
// top third already.
function desenha(v, r, focoNoTipo = false) {
  const {resultados, grupos, outros} = v.e;
  fechaCirculo(v, false);
  v.resultado = r;
  resultados.textContent = '';
  const mudaGrupos = (f) => {
    f();
    outros.open = true;
    calcula(v, v.juntar);
  };
  const titulo = quadros.desenha(resultados, r, {
    copia: (texto, mensagem) => copia(texto, mensagem),
    guarda: (texto, nome) => guarda(texto, nome),
    partilha: () => partilha(v),
    guardaEleicao: () => guarda(ligacao.ficheiro(estado(v)), 'eleicao.mandatos.json', 'application/json'),
    figura: v.estadoFigura,
    troca: (grupo, lista, por) => mudaGrupos(() => grupos.troca(grupo, lista, por)),
    agrupa: (nomes) => mudaGrupos(() => grupos.junta(nomes)),
    tipo: v.tipo,
    // The kind changes the drawing alone: the same result, drawn again.
    mudaTipo: (tipo) => {
      v.tipo = tipo;
      desenha(v, r, true);
    },
    abreCirculo: (k, botao) => abreCirculo(v, k, botao),
  });
  resultados.hidden = false;
  if (focoNoTipo) {
    resultados.querySelector('.tipo-eleicao select').focus();
    return;
  }
  v.mostrado = v.pedido;
  confere(v);
  ocupado(v, false);
  const topo = titulo.getBoundingClientRect().top;
  if (topo < 0 || topo > window.innerHeight / 3)
    titulo.scrollIntoView({block: 'start'});
  titulo.focus({preventScroll: true});
}

// Constituency k of the result shown, opened whole in the election's place: its own result
// as the console's view draws one (web/consola/vista.js), from the program's figures for the
// seats and the votes of the lists that took part (Module.calcula, the calculation that gave
// the election its seats there), each list by its name; the lists left out said above it;
// and "Voltar" back to the election, to the row it was opened from (`de`).
async function abreCirculo(v, k, de) {
  const {instancia} = await v.regras;
  const c = v.resultado.circulos[k];
  const entram = c.listas.filter((l) => l.deFora === null);
  const r = instancia.calcula(c.mandatos, entram.map((l) => l.votos));
  r.listas.forEach((l, i) => { l.nome = entram[i].nome; });
  fechaCirculo(v, false);
  const caixa = elemento('section', undefined, 'circulo-aberto');
  caixa.setAttribute('aria-label', 'Círculo ' + c.nome);
  const volta = () => fechaCirculo(v, true);
  caixa.appendChild(elemento('div', undefined, 'acoes')).appendChild(botao('Voltar à eleição', volta));
  const porque = {[eleicao.deFora.semVotos]: 'sem votos', [eleicao.deFora.limiarCirculo]: 'abaixo do limiar do círculo',
    [eleicao.deFora.limiarNacional]: 'abaixo do limiar nacional'};
  const fora = c.listas.filter((l) => l.deFora !== null);
  if (fora.length > 0)
    caixa.appendChild(elemento('p', 'Fora do cálculo: ' + fora.map((l) => l.nome + ' (' + porque[l.deFora] + ')')
      .join(', ') + '.', 'nota'));
  const cartao = caixa.appendChild(vistaDoCalculo.cria(r, {avisa, partilha: partilhaCalculo, titulo: c.nome}));
  caixa.appendChild(elemento('div', undefined, 'acoes')).appendChild(botao('Voltar', volta));
  v.aberto = {caixa, de};
  v.e.resultados.hidden = true;
  v.e.resultados.after(caixa);
  const titulo = cartao.querySelector('h2');
  titulo.tabIndex = -1;
  titulo.scrollIntoView({block: 'start'});
  titulo.focus({preventScroll: true});
}

// The constituency opened whole closed, the election shown again; `foco`: the keyboard back
// on the row it was opened from.
function fechaCirculo(v, foco) {
  if (!v.aberto)
    return;
  const {caixa, de} = v.aberto;
  v.aberto = null;
  caixa.remove();
  v.e.resultados.hidden = false;
  if (foco && de && de.isConnected) {
    de.scrollIntoView({block: 'center'});
    de.focus({preventScroll: true});
  }
}

// A link that replays the whole election; when it would be too long, the view says so
// and offers the file instead, as it does when the page was opened from a file, whose link
// opens on this computer only (the link is copied all the same).
async function partilha(v) {
  const f = await ligacao.fragmento(estado(v));
  if (f.longa) {
    avisa('A ligação teria ' + f.longa + ' caracteres, longa demais para um endereço: use "Guardar eleição", ' +
      'e abra o ficheiro com "Abrir ficheiro".');
    return;
  }
  const endereco = location.href.split('#')[0] + '#' + f.fragmento;
  copia(endereco, ligacaoCopiada(location.protocol, 'Para enviar a eleição, use "Guardar eleição" e envie o ' +
    'ficheiro, que esta página abre com "Abrir ficheiro".'));
}

// The view shown, with the address's fragment: "eleicao=..." replays a link, once.
async function mostrada(v, fragmento) {
  if (fragmento.startsWith('eleicao=') && fragmento !== v.repetida) {
    v.repetida = fragmento;
    const lidoDaLigacao = await ligacao.deFragmento(fragmento);
    if (lidoDaLigacao.erro)
      mostraErros(v, [lidoDaLigacao.erro + ' Não foi feito nenhum cálculo.']);
    else
      repoe(v, lidoDaLigacao.estado);
  } else if (!fragmento.startsWith('eleicao=')) {
    v.e.titulo.focus({preventScroll: true});
  }
}

// Binds the view to its element `raiz`, the program's rules from `regras` (a promise of
// {instancia, nucleo}) and the page's question dialog. Gives {mostrada(fragmento)}, told
// each time the view is shown, with the address's fragment: "eleicao=..." replays a link.
function liga(raiz, regras, {escolha}) {
  const v = criaEstado(raiz, regras, escolha);
  montaVista(v);
  return {mostrada: (fragmento) => mostrada(v, fragmento)};
}

module.exports = {liga};
