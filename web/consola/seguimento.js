// The view following the end of the console's dialogue: while it follows, the end stays in
// view as text comes, and a new result is brought into view from its summary; the reader's
// own scrolling away stops it, and scrolling back to the end, or sending a line, resumes it.
'use strict';

// A call of `f` at the next frame, asked for once however many times it is asked.
function noProximoFotograma(f) {
  let pedido = false;
  return () => {
    if (!pedido) {
      pedido = true;
      requestAnimationFrame(() => {
        pedido = false;
        f();
      });
    }
  };
}

// The following of the end, for a page whose answer field is `linha`.
function criaSeguimento(linha) {
  // True until the reader scrolls away by hand, and again when they send a line or come
  // back to the end.
  let segue = true;
  let vistaNova = null; // a result view come since the last frame

  // The view follows the end once per frame, in the frame's own layout: asking where the
  // end lies at every write would lay the page out each time. A new result is brought into
  // view from its summary; the field, at the screen's foot, stays in view too.
  const pedeRolagem = noProximoFotograma(() => {
    // Hidden (the election's view shown), the console scrolls nothing: the page is the other
    // view's then.
    if (!segue || linha.closest('[hidden]'))
      return;
    const v = vistaNova;
    vistaNova = null;
    const raiz = document.scrollingElement || document.documentElement;
    // Where the view starts, counted from the end of the dialogue: more than a screen
    // away, the end would leave its summary above the screen.
    const daqui = v ? raiz.scrollHeight - (v.getBoundingClientRect().top + raiz.scrollTop) : 0;
    if (v && daqui > window.innerHeight) {
      v.scrollIntoView({block: 'start'});
      segue = false;
    } else {
      raiz.scrollTop = raiz.scrollHeight;
    }
    proprio = raiz.scrollTop;
  });

  // The reader's own scrolling (wheel, touch, keys, the scroll bar) stops the view from
  // following; scrolling back to the end resumes it. A scroll that the page's own layout
  // causes (a block laid out as it comes into view) changes nothing: only scrolls within a
  // moment of the reader's last gesture count, the whole of a smooth scroll among them. Nor
  // does the page's own scroll to the end: its event comes a frame later, when more text
  // may have landed below, and it lands where the page put it, which the reader's does not.
  let proprio = null; // where the page last scrolled to
  let ultimoGesto = -Infinity;
  const gesto = () => { ultimoGesto = performance.now(); };
  for (const evento of ['wheel', 'touchmove', 'pointerdown'])
    window.addEventListener(evento, gesto, {passive: true});
  window.addEventListener('keydown', (e) => {
    if (e.target !== linha && /^(PageUp|PageDown|ArrowUp|ArrowDown|Home|End| )$/.test(e.key))
      gesto();
  });
  window.addEventListener('scroll', () => {
    if (performance.now() - ultimoGesto > 1000)
      return;
    const raiz = document.scrollingElement || document.documentElement;
    if (raiz.scrollTop === proprio)
      return;
    proprio = null;
    segue = raiz.scrollTop + raiz.clientHeight >= raiz.scrollHeight - 48;
  }, {passive: true});

  return {
    // New text on the screen: the end is brought into view at the next frame, if followed.
    pede() {
      if (segue)
        pedeRolagem();
    },
    // A new result view, brought into view from its top at the next frame.
    novaVista(v) { vistaNova = v; },
    retoma() { segue = true; },
    segue: () => segue,
  };
}

module.exports = {criaSeguimento, noProximoFotograma};
