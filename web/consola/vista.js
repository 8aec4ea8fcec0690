// The result view that the page shows under each finished calculation: the summary, the
// picture of the seats (web/comum/grafico.js), the table of the lists with a name for each, the
// D'Hondt table of quotients with a sentence on the last seat, and buttons to start a new
// count, correct the calculation and run it again, share it as a link, copy the result as
// text or CSV, save the CSV and print this result alone. It is drawn from the figures the
// program hands over (web/resultado.js), never from its text; the figures, the columns and
// the copies are web/consola/quadro.js's, the tables drawn by web/comum/tabela.js, the checks of a
// corrected calculation web/consola/calculo.js's.
// Names are the operator's text and go into the page as text only.
'use strict';
const {elemento} = require('../comum/elementos.js');
const {botao, copia, guarda} = require('../comum/acoes.js');
const tabela = require('../comum/tabela.js');
const quadro = require('./quadro.js');
const {calculoDe} = require('./calculo.js');
const {figura} = require('../comum/grafico.js');


// Lists beyond this many are shown on request: the table starts with the lists that won
// a seat or stay tied.
const maxLinhasVisiveis = 30;

// The table of the lists (web/consola/quadro.js's columns), each list's name in its first
// cell. With many lists, the lists with no seat and no tie are hidden at first.
function desenhaListas(d, aoNomear) {
  const muitas = d.listas.length > maxLinhasVisiveis;
  return tabela.desenha(quadro.tabelaDasListas(d), {
    classeDaFila: (l) => (l.empatada ? 'empatada' : ''),
    escondida: (l) => muitas && l.mandatos === 0 && !l.empatada,
    poe: (cel, l, c, k) => {
      if (k === 0)
        poeNome(cel, l, aoNomear);
      if (c.cabecalho === 'Mandatos' && l.empatada)
        cel.appendChild(elemento('span', 'empatada', 'marca'));
    },
  }).desenho;
}

// A name, when the list has one, comes first, its label after it; a long one wraps onto
// more lines rather than being cut. A name is one line: Enter adds none.
function poeNome(cel, l, aoNomear) {
  const nome = elemento('textarea', undefined, 'nome-lista');
  nome.rows = 1;
  nome.value = l.nome;
  nome.placeholder = 'nome';
  nome.setAttribute('aria-label', 'Nome da lista ' + l.rotulo);
  nome.autocomplete = 'off';
  nome.spellcheck = false;
  nome.dir = 'auto';
  if (l.nome)
    cel.insertBefore(nome, cel.firstChild);
  else
    cel.appendChild(nome);
  cel.classList.toggle('com-nome', !!l.nome);
  nome.addEventListener('keydown', (e) => {
    if (e.key === 'Enter')
      e.preventDefault();
  });
  nome.addEventListener('input', () => {
    if (/[\r\n]/.test(nome.value))
      nome.value = nome.value.replace(/[\r\n]+/g, ' ');
    aoNomear(l.rotulo, nome.value);
  });
}

// The D'Hondt table, in a part that opens on request, and the sentence on the last seat.
function quocientes(r) {
  const caixa = elemento('div', undefined, 'quocientes');
  const frase = quadro.ultimoMandato(r);
  if (frase)
    caixa.appendChild(elemento('p', frase, 'ultimo'));
  const t = quadro.tabelaDeQuocientes(r);
  if (!t) {
    if (r.listas.some((l) => l.votos > 0))
      caixa.appendChild(elemento('p', 'A tabela de quocientes mostra-se para cálculos de até ' +
        r.mandatos_por_ordem + ' mandatos e ' + quadro.quocientesAte.listas + ' listas.', 'nota'));
    return caixa;
  }
  const partes = caixa.appendChild(elemento('details'));
  partes.appendChild(elemento('summary', 'Tabela de quocientes'));
  // A quotient that won a seat takes the seat's number; one in dispute says so. The rows
  // are the divisors, the columns after the first the lists.
  const marca = (td, d, c, k) => {
    const q = k > 0 && t.listas[k - 1].celulas[d];
    if (q && (q.mandato || q.disputa)) {
      td.className = q.mandato ? 'ganho' : 'disputa';
      td.appendChild(elemento('span', q.mandato ? q.mandato + '.\u00BA' : 'em disputa', 'ordem'));
    }
  };
  const {desenho} = tabela.desenha(quadro.descreveQuocientes(t), {classe: 'quocientes', poe: marca,
    legenda: 'Os votos de cada lista divididos por 1, 2, 3, ...; cada quociente que ganhou um mandato leva o ' +
      'número do mandato, pela ordem em que foi ganho.'});
  partes.appendChild(tabela.regiao('Tabela de quocientes', desenho));
  return caixa;
}

// The form that corrects a calculation: the seats, then each list's name and votes, each
// checked as it is typed by the program's own reads (`calculo`, web/consola/calculo.js's checks);
// "Recalcular" hands it to `recalcula`, which runs it as a new round, and only when the
// program would take every value in it whole.
function formulario(r, calculo, recalcula, fecha) {
  const c = calculoDe(r);
  const f = elemento('form', undefined, 'correcao');
  f.noValidate = true;
  f.appendChild(elemento('h3', 'Corrigir o cálculo'));
  const campo = (rotulo, valor, classe, modo) => {
    const e = elemento('label', undefined, classe);
    e.appendChild(elemento('span', rotulo));
    const i = e.appendChild(elemento('input'));
    i.type = 'text';
    i.value = valor;
    i.autocomplete = 'off';
    if (modo)
      i.inputMode = modo;
    const erro = e.appendChild(elemento('span', '', 'erro'));
    erro.id = 'erro-' + Math.random().toString(36).slice(2);
    i.setAttribute('aria-describedby', erro.id);
    return {e, i, erro};
  };
  const mandatos = campo('Mandatos a eleger', c.mandatos, 'campo-mandatos', 'numeric');
  f.appendChild(mandatos.e);
  const linhas = f.appendChild(elemento('ol', undefined, 'linhas'));
  const filas = [];
  // Each row says which list it is, by the label the program will give it.
  const renumera = () => filas.forEach((x, k) => {
    const rotulo = calculo.rotuloDe(k + 1);
    x.titulo.textContent = 'Lista ' + rotulo;
    x.n.i.setAttribute('aria-label', 'Nome da lista ' + rotulo);
    x.v.i.setAttribute('aria-label', 'Votos da lista ' + rotulo);
  });
  const acrescenta = (nome, votos) => {
    const li = linhas.appendChild(elemento('li'));
    const titulo = li.appendChild(elemento('span', '', 'rotulo-linha'));
    const n = campo('Nome', nome, 'campo-nome');
    const v = campo('Votos', votos, 'campo-votos', 'decimal');
    li.appendChild(n.e);
    li.appendChild(v.e);
    const fila = {li, titulo, n, v};
    li.appendChild(botao('Retirar', () => {
      li.remove();
      filas.splice(filas.indexOf(fila), 1);
      renumera();
    }, 'retira'));
    filas.push(fila);
    renumera();
    v.i.addEventListener('input', () => marca(v, calculo.erroVotos(v.i.value, filas.indexOf(fila) + 1)));
    return fila;
  };
  const marca = (x, erro) => {
    x.erro.textContent = erro;
    x.i.setAttribute('aria-invalid', erro ? 'true' : 'false');
  };
  c.votos.forEach((v, k) => acrescenta(c.nomes[k], v));
  mandatos.i.addEventListener('input', () => marca(mandatos, calculo.erroMandatos(mandatos.i.value)));
  const geral = elemento('p', '', 'erro');
  geral.setAttribute('role', 'alert');
  const acoes = elemento('div', undefined, 'acoes');
  acoes.appendChild(botao('Acrescentar lista', () => acrescenta('', '').v.i.focus()));
  const recalcular = acoes.appendChild(elemento('button', 'Recalcular'));
  recalcular.type = 'submit';
  acoes.appendChild(botao('Cancelar', fecha));
  f.appendChild(acoes);
  f.appendChild(geral);
  f.addEventListener('submit', (e) => {
    e.preventDefault();
    const novo = {mandatos: mandatos.i.value, votos: filas.map((x) => x.v.i.value), nomes: filas.map((x) => x.n.i.value)};
    const erros = calculo.erros(novo);
    marca(mandatos, erros.mandatos);
    filas.forEach((x, k) => marca(x.v, erros.votos[k]));
    geral.textContent = '';
    if (!calculo.semErros(erros)) {
      const primeiro = f.querySelector('[aria-invalid="true"]');
      if (primeiro)
        primeiro.focus();
      return;
    }
    const nao = recalcula(novo);
    if (nao)
      geral.textContent = nao;
    else
      fecha();
  });
  return f;
}

let numero = 0;

// The view of one calculation. `opcoes.avisa(texto)` tells the reader what a button did;
// `opcoes.novaContagem()` answers the restart question with 0, as if typed; `opcoes.calculo()`
// gives the checks of a correction (web/consola/calculo.js) that `opcoes.recalcula` runs; `opcoes.figura`,
// when given, the picture's state to start with (a link's); `opcoes.partilha` makes
// the link. Without novaContagem, or without recalcula, the view offers no new count, or no
// correction (a constituency of the election's view, which no dialogue runs); `opcoes.titulo`,
// when given, is its heading and the picture's, instead of "Resultado N".
function cria(r, opcoes) {
  numero++;
  let d = quadro.filas(r);
  const seccao = elemento('section', undefined, 'resultado');
  seccao.setAttribute('aria-labelledby', 'resultado-' + numero);
  const nome = opcoes.titulo || 'Resultado ' + numero;
  const titulo = seccao.appendChild(elemento('h2', nome));
  titulo.id = 'resultado-' + numero;
  const topo = seccao.appendChild(elemento('div', undefined, 'topo'));
  const resumo = topo.appendChild(elemento('p', quadro.resumo(d), 'resumo'));
  if (opcoes.novaContagem)
    topo.appendChild(botao('Nova contagem', () => opcoes.novaContagem(), 'nova'));
  // The picture's state (order, coalition, colours picked, title, marks), kept as the picture
  // is drawn again.
  const estadoFigura = opcoes.figura ? {...opcoes.figura} : {};
  const desenhaFigura = () => figura(quadro.parlamento(r, nome + ': mandatos'), estadoFigura);
  // The picture and the table side by side where the screen is wide enough, one above
  // the other on a phone.
  const lado = seccao.appendChild(elemento('div', undefined, 'lado-a-lado'));
  let desenho = lado.appendChild(desenhaFigura());
  const colunaDaTabela = lado.appendChild(elemento('div', undefined, 'coluna-tabela'));

  // A name typed in the table shows at once in the summary, the picture and the table of
  // quotients; the copies, the print and the link take it when made.
  let caixaQuocientes = null;
  const nomeia = (rotulo, nome) => {
    const l = r.listas.find((x) => x.rotulo === rotulo);
    l.nome = nome;
    d = quadro.filas(r);
    resumo.textContent = quadro.resumo(d);
    const novo = desenhaFigura();
    desenho.replaceWith(novo);
    desenho = novo;
    const outro = quocientes(r);
    const aberto = caixaQuocientes.querySelector('details');
    if (aberto && aberto.open)
      outro.querySelector('details').open = true;
    caixaQuocientes.replaceWith(outro);
    caixaQuocientes = outro;
  };
  const t = desenhaListas(d, nomeia);
  // A table still wider than the screen scrolls sideways, says so, and takes the keyboard.
  const caixa = colunaDaTabela.appendChild(tabela.regiao(opcoes.titulo ? 'Tabela: ' + opcoes.titulo :
    'Tabela do resultado ' + numero, t, false));
  const desliza = colunaDaTabela.appendChild(elemento('p', 'Deslize a tabela para o lado para ver as outras colunas.',
    'nota desliza'));
  desliza.hidden = true;
  if (typeof ResizeObserver === 'function') {
    new ResizeObserver(() => {
      const larga = caixa.scrollWidth > caixa.clientWidth + 1;
      desliza.hidden = !larga;
      if (larga)
        caixa.tabIndex = 0;
      else
        caixa.removeAttribute('tabindex');
    }).observe(caixa);
  }

  caixaQuocientes = seccao.appendChild(quocientes(r));

  const acoes = elemento('div', undefined, 'acoes');
  const escondidas = t.querySelectorAll('tbody tr[hidden]').length;
  if (escondidas > 0) {
    const nota = elemento('p', 'A tabela mostra as listas com mandatos ou empatadas; ' + escondidas +
      ' listas sem mandatos estão escondidas.', 'nota');
    seccao.appendChild(nota);
    const todas = botao('Mostrar as ' + d.listas.length + ' listas', () => {
      t.querySelectorAll('tbody tr[hidden]').forEach((tr) => { tr.hidden = false; });
      todas.remove();
      nota.remove();
    }, 'todas');
    acoes.appendChild(todas);
  }
  const corrigir = opcoes.recalcula && acoes.appendChild(botao('Corrigir', () => {
    const f = formulario(r, opcoes.calculo(), opcoes.recalcula, () => {
      f.remove();
      corrigir.hidden = false;
      corrigir.focus();
    });
    corrigir.hidden = true;
    seccao.insertBefore(f, acoes);
    f.querySelector('input').focus();
  }, 'corrigir'));
  acoes.appendChild(botao('Partilhar', () => opcoes.partilha({...calculoDe(r), figura: estadoFigura})));
  acoes.appendChild(botao('Copiar texto', () =>
    copia(quadro.texto(r), 'Resultado copiado como texto.', opcoes.avisa)));
  acoes.appendChild(botao('Copiar CSV', () =>
    copia(quadro.csv(r), 'Resultado copiado como CSV.', opcoes.avisa)));
  acoes.appendChild(botao('Guardar CSV', () => guarda(quadro.csv(r))));
  acoes.appendChild(botao('Imprimir', () => imprime(seccao)));
  seccao.appendChild(acoes);
  return seccao;
}

// Whether the view still offers to start a new count: only while the program waits for
// the answer to the question after this result.
function ofereceNovaContagem(seccao, sim) {
  const b = seccao.querySelector('.nova');
  if (b)
    b.hidden = !sim;
}

// Prints this result alone, on a page of its own where it fits; the browser's own print
// command still prints the whole session.
function imprime(seccao) {
  document.body.classList.add('imprime-um');
  seccao.classList.add('a-imprimir');
  window.addEventListener('afterprint', () => {
    document.body.classList.remove('imprime-um');
    seccao.classList.remove('a-imprimir');
  }, {once: true});
  window.print();
}

module.exports = {cria, ofereceNovaContagem};
