// The result view that the page shows under each finished calculation: the summary, the
// picture of the seats (web/comum/grafico.js), the table of the lists with a name for each, the
// D'Hondt table of quotients with a sentence on the last seat, and buttons to start a new
// count, correct the calculation and run it again, share it as a link, copy the result as
// text or CSV, save the CSV and print this result alone. It is drawn from the figures the
// program hands over (web/resultado.js), never from its text; the figures, the columns and
// the copies are web/consola/quadro.js's, the checks of a corrected calculation web/consola/calculo.js's.
// Names are the operator's text and go into the page as text only.
'use strict';
const {elemento} = require('../comum/elementos.js');
const {botao, copia, guarda} = require('../comum/acoes.js');
const quadro = require('./quadro.js');
const {deResultado} = require('./calculo.js');
const {figura} = require('../comum/grafico.js');


// Lists beyond this many are shown on request: the table starts with the lists that won
// a seat or stay tied.
const maxLinhasVisiveis = 30;

// A table cell: the column's figure, and under it the figures of the columns shown with it.
function celula(tipo, coluna, comSob, texto) {
  const c = elemento(tipo);
  c.appendChild(document.createTextNode(texto(coluna)));
  for (const outra of comSob.get(coluna.cabecalho) || []) {
    const valor = texto(outra);
    if (valor !== '')
      c.appendChild(elemento('span', valor, 'sob'));
  }
  return c;
}

// The table of the lists, from the columns' description; the columns shown under another
// go in its cells. With many lists, the lists with no seat and no tie are hidden at first.
function tabela(d, aoNomear) {
  const principais = quadro.naTabela.filter((c) => !c.sob);
  const comSob = new Map();
  for (const c of quadro.naTabela.filter((c) => c.sob))
    comSob.set(c.sob, (comSob.get(c.sob) || []).concat([c]));
  const t = elemento('table', undefined, 'listas');
  t.appendChild(elemento('caption', 'Resultado por lista'));
  const cabeca = t.appendChild(elemento('thead')).appendChild(elemento('tr'));
  for (const c of principais) {
    const th = celula('th', c, comSob, (k) => k.cabecalho);
    th.scope = 'col';
    cabeca.appendChild(th);
  }
  const corpo = t.appendChild(elemento('tbody'));
  const muitas = d.listas.length > maxLinhasVisiveis;
  for (const l of d.listas) {
    const tr = corpo.appendChild(elemento('tr', undefined, l.empatada ? 'empatada' : ''));
    principais.forEach((c, k) => {
      const cel = tr.appendChild(celula(k === 0 ? 'th' : 'td', c, comSob, (col) => col.celula(l)));
      if (k === 0) {
        cel.scope = 'row';
        // A name, when the list has one, comes first, its label after it; a long one wraps
        // onto more lines rather than being cut. A name is one line: Enter adds none.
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
      if (c.cabecalho === 'Mandatos' && l.empatada)
        cel.appendChild(elemento('span', 'empatada', 'marca'));
    });
    if (muitas && l.mandatos === 0 && !l.empatada)
      tr.hidden = true;
  }
  const total = t.appendChild(elemento('tfoot')).appendChild(elemento('tr'));
  principais.forEach((c, k) => {
    const cel = total.appendChild(celula(k === 0 ? 'th' : 'td', c, comSob, (col) => col.total(d)));
    if (k === 0)
      cel.scope = 'row';
  });
  return t;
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
  const rolo = partes.appendChild(elemento('div', undefined, 'tabela'));
  rolo.setAttribute('role', 'region');
  rolo.setAttribute('aria-label', 'Tabela de quocientes');
  rolo.tabIndex = 0;
  const tq = rolo.appendChild(elemento('table', undefined, 'listas quocientes'));
  tq.appendChild(elemento('caption', 'Os votos de cada lista divididos por 1, 2, 3, ...; cada ' +
    'quociente que ganhou um mandato leva o número do mandato, pela ordem em que foi ganho.'));
  const cabeca = tq.appendChild(elemento('thead')).appendChild(elemento('tr'));
  const canto = cabeca.appendChild(elemento('th', 'Divisor'));
  canto.scope = 'col';
  for (const l of t.listas) {
    const th = cabeca.appendChild(elemento('th'));
    th.appendChild(elemento('bdi', l.nome));
    th.scope = 'col';
  }
  const corpo = tq.appendChild(elemento('tbody'));
  for (let k = 0; k < t.divisores; k++) {
    const tr = corpo.appendChild(elemento('tr'));
    const th = tr.appendChild(elemento('th', String(k + 1)));
    th.scope = 'row';
    for (const l of t.listas) {
      const c = l.celulas[k];
      const td = tr.appendChild(elemento('td', c.quociente, c.mandato ? 'ganho' : c.disputa ? 'disputa' : ''));
      if (c.mandato)
        td.appendChild(elemento('span', c.mandato + '.\u00BA', 'ordem'));
      else if (c.disputa)
        td.appendChild(elemento('span', 'em disputa', 'ordem'));
    }
  }
  return caixa;
}

// The form that corrects a calculation: the seats, then each list's name and votes, each
// checked as it is typed by the program's own reads (`calculo`, web/consola/calculo.js's checks);
// "Recalcular" hands it to `recalcula`, which runs it as a new round, and only when the
// program would take every value in it whole.
function formulario(r, calculo, recalcula, fecha) {
  const c = deResultado(r);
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
// the link.
function cria(r, opcoes) {
  numero++;
  let d = quadro.filas(r);
  const seccao = elemento('section', undefined, 'resultado');
  seccao.setAttribute('aria-labelledby', 'resultado-' + numero);
  const titulo = seccao.appendChild(elemento('h2', 'Resultado ' + numero));
  titulo.id = 'resultado-' + numero;
  const topo = seccao.appendChild(elemento('div', undefined, 'topo'));
  const resumo = topo.appendChild(elemento('p', quadro.resumo(d), 'resumo'));
  topo.appendChild(botao('Nova contagem', () => opcoes.novaContagem(), 'nova'));
  // The picture's state (order, coalition, colours picked, title, marks), kept as the picture
  // is drawn again.
  const estadoFigura = opcoes.figura ? {...opcoes.figura} : {};
  const desenhaFigura = () => figura(quadro.parlamento(r, 'Resultado ' + numero + ': mandatos'), estadoFigura);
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
  const t = tabela(d, nomeia);
  // A table still wider than the screen scrolls sideways, says so, and takes the keyboard.
  const caixa = colunaDaTabela.appendChild(elemento('div', undefined, 'tabela'));
  caixa.setAttribute('role', 'region');
  caixa.setAttribute('aria-label', 'Tabela do resultado ' + numero);
  caixa.appendChild(t);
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
  const corrigir = acoes.appendChild(botao('Corrigir', () => {
    const f = formulario(r, opcoes.calculo(), opcoes.recalcula, () => {
      f.remove();
      corrigir.hidden = false;
      corrigir.focus();
    });
    corrigir.hidden = true;
    seccao.insertBefore(f, acoes);
    f.querySelector('input').focus();
  }, 'corrigir'));
  acoes.appendChild(botao('Partilhar', () => opcoes.partilha({...deResultado(r), figura: estadoFigura})));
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
