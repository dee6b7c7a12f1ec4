// The program's windows for screen readers: HTML elements that stand for its
// windows, controls and painted texts, made from the accessible tree the
// program tells the page each time it changes. They lie over their controls
// on the canvas, unseen, and let the mouse through to it. The program keeps
// the keyboard (its host takes keys on these elements as on the canvas) and
// the page's focus follows the program's; a click that comes to one of them
// (a screen reader's) is the program's click in the middle of that control.
'use strict';

window.QuilvarEspelho = (function () {
  const LARGURA = 640, ALTURA = 480;
  const canvas = document.getElementById('canvas');
  const raiz = document.getElementById('espelho');
  const janelas = document.getElementById('janelas');
  const anuncio = document.getElementById('anuncio');
  let modulo = null;
  // The element of each node, by the node's id, and the nodes last shown.
  let elementos = new Map();
  let nos = new Map();
  // Whether the program had the keyboard when the page's focus last moved.
  let comTeclado = false;
  // The tree told and not yet shown, and what is to be said with it: the
  // elements change after the program's turn, not inside it.
  let pendente = null;
  let agendado = 0;

  // The element that stands for each role, and what it is told.
  const FEITIO = {
    window: () => comPapel('section', null),
    dialog: () => comPapel('div', 'dialog'),
    alert: () => comPapel('div', 'alertdialog'),
    button: () => {
      const e = document.createElement('button');
      e.type = 'button';
      return e;
    },
    text: () => {
      const e = document.createElement('textarea');
      e.readOnly = true;
      return e;
    },
    list: () => comPapel('div', null),
    listitem: () => comPapel('div', null),
    scrollbar: () => comPapel('div', 'scrollbar'),
    label: () => document.createElement('div'),
    picture: () => comPapel('div', 'img'),
    table: () => comPapel('div', 'table'),
    row: () => comPapel('div', 'row'),
    columnheader: () => comPapel('div', 'columnheader'),
    cell: () => comPapel('div', 'cell'),
  };

  const FOCAVEIS = new Set(['window', 'dialog', 'alert', 'button', 'text', 'list', 'scrollbar']);

  function comPapel(etiqueta, papel) {
    const e = document.createElement(etiqueta);
    if (papel) e.setAttribute('role', papel);
    return e;
  }

  function atributo(e, nome, valor) {
    if (valor === null || valor === undefined) e.removeAttribute(nome);
    else if (e.getAttribute(nome) !== String(valor)) e.setAttribute(nome, valor);
  }

  function texto(e, t) {
    if (e.textContent !== t) e.textContent = t;
  }

  // A table's heads and cells, grouped into rows.
  function linhas(no) {
    const filas = new Map();
    for (const c of no.c || []) {
      const chave = c.row === undefined ? -1 : c.row;
      if (!filas.has(chave)) filas.set(chave, []);
      filas.get(chave).push(c);
    }
    return [...filas.keys()].sort((a, b) => a - b).map((chave) => {
      const celulas = filas.get(chave);
      const b = celulas.reduce((u, c) => [Math.min(u[0], c.b[0]), Math.min(u[1], c.b[1]),
                                          Math.max(u[2], c.b[2]), Math.max(u[3], c.b[3])], celulas[0].b);
      return {id: no.id + '.' + chave, r: 'row', b: b, c: celulas};
    });
  }

  function filhos(no) {
    return no.r === 'table' ? linhas(no) : no.c || [];
  }

  function elemento(no) {
    let e = elementos.get(no.id);
    if (!e || e.dataset.papel !== no.r) {
      e = (FEITIO[no.r] || FEITIO.label)();
      e.dataset.papel = no.r;
      e.id = 'q' + no.id;
      // Focusable by the program only: Tab is the program's.
      if (FOCAVEIS.has(no.r)) e.tabIndex = -1;
    }
    return e;
  }

  // Makes `no`'s element say what the node is, placed inside `caixa` (its
  // parent's box on the screen).
  function descreve(no, caixa) {
    const e = elemento(no);
    elementos.set(no.id, e);
    nos.set(no.id, no);
    const b = no.b;
    e.style.left = (b[0] - caixa[0]) + 'px';
    e.style.top = (b[1] - caixa[1]) + 'px';
    e.style.width = Math.max(0, b[2] - b[0]) + 'px';
    e.style.height = Math.max(0, b[3] - b[1]) + 'px';
    const nome = no.n || '';
    switch (no.r) {
      case 'window':
      case 'dialog':
      case 'alert':
        atributo(e, 'aria-label', nome || null);
        atributo(e, 'aria-modal', no.m ? 'true' : null);
        break;
      case 'button':
        texto(e, nome);
        e.disabled = no.e === 0;
        break;
      case 'text':
        if (e.value !== (no.t || '')) e.value = no.t || '';
        atributo(e, 'aria-label', no.lb || nome || null);
        break;
      case 'list': {
        // A list whose items have levels is read best as a tree.
        atributo(e, 'role', (no.c || []).some((c) => c.lv) ? 'tree' : 'listbox');
        atributo(e, 'aria-label', no.lb || nome || null);
        const escolhido = (no.c || []).find((c) => c.s);
        atributo(e, 'aria-activedescendant', escolhido ? 'q' + escolhido.id : null);
        atributo(e, 'aria-disabled', no.e === 0 ? 'true' : null);
        break;
      }
      case 'listitem':
        texto(e, nome);
        atributo(e, 'role', no.lv ? 'treeitem' : 'option');
        atributo(e, 'aria-selected', no.s ? 'true' : 'false');
        atributo(e, 'aria-level', no.lv || null);
        break;
      case 'scrollbar':
        atributo(e, 'aria-valuenow', no.v[0]);
        atributo(e, 'aria-valuemin', no.v[1]);
        atributo(e, 'aria-valuemax', no.v[2]);
        atributo(e, 'aria-orientation', b[2] - b[0] > b[3] - b[1] ? 'horizontal' : 'vertical');
        atributo(e, 'aria-disabled', no.e === 0 ? 'true' : null);
        break;
      case 'picture':
        atributo(e, 'aria-label', nome);
        break;
      case 'row':
      case 'table':
        break;
      default:
        texto(e, nome);
    }
    if (no.r !== 'button' && no.r !== 'text' && no.r !== 'listitem' && no.r !== 'label' &&
        no.r !== 'columnheader' && no.r !== 'cell')
      ponFilhos(e, filhos(no).map((c) => descreve(c, b)));
    // A message box's text is what it says: read with its caption.
    if (no.r === 'alert') {
      const textos = (no.c || []).filter((c) => c.r === 'label').map((c) => 'q' + c.id);
      atributo(e, 'aria-describedby', textos.join(' ') || null);
    }
    return e;
  }

  // Puts `lista` as the children of `pai`, in order, moving only what is not
  // in its place already: the focused element stays where it is.
  function ponFilhos(pai, lista) {
    for (let i = 0; i < lista.length; ++i)
      if (pai.children[i] !== lista[i]) pai.insertBefore(lista[i], pai.children[i] || null);
    while (pai.children.length > lista.length) pai.lastElementChild.remove();
  }

  // The screen's box in the canvas, in the mirror's CSS pixels.
  function coloca() {
    if (!modulo || !modulo.picture) return;
    const p = modulo.picture(), r = canvas.getBoundingClientRect();
    if (!canvas.width || !canvas.height) return;
    const sx = r.width / canvas.width, sy = r.height / canvas.height;
    janelas.style.left = p.left * sx + 'px';
    janelas.style.top = p.top * sy + 'px';
    janelas.style.transform = 'scale(' + (p.width * sx / LARGURA) + ',' + (p.height * sy / ALTURA) + ')';
  }

  function focado(lista) {
    for (const no of lista) {
      if (no.f) return no;
      const dentro = focado(no.c || []);
      if (dentro) return dentro;
    }
    return null;
  }

  function mostra(arvore, dito) {
    const antes = elementos;
    elementos = new Map();
    nos = new Map();
    ponFilhos(janelas, arvore.map((no) => descreve(no, [0, 0])));
    antes.forEach((e, id) => {
      if (!elementos.has(id)) e.remove();
    });
    // Under a modal dialog nothing else can be reached.
    const modal = arvore.some((no) => no.m);
    arvore.forEach((no) => { elementos.get(no.id).inert = modal && !no.m; });
    coloca();
    if (dito) texto(anuncio, dito);
    segueFoco(arvore);
  }

  // The page's focus goes where the program's is, while the program has the keyboard.
  function segueFoco(arvore) {
    const activo = document.activeElement;
    const perdido = !activo || activo === document.body;
    if (!(activo === canvas || raiz.contains(activo) || (perdido && comTeclado))) return;
    const no = focado(arvore);
    const alvo = no ? elementos.get(no.id) : canvas;
    if (alvo && alvo !== activo) alvo.focus({preventScroll: true});
  }

  function esvazia() {
    clearTimeout(agendado);
    agendado = 0;
    pendente = null;
    ponFilhos(janelas, []);
    elementos = new Map();
    nos = new Map();
    anuncio.textContent = '';
  }

  document.addEventListener('focusin', (e) => {
    comTeclado = e.target === canvas || raiz.contains(e.target);
  });

  // A click that comes to a button or an item (no pointer reaches these
  // elements: it is a screen reader's) clicks the middle of its control.
  raiz.addEventListener('click', (e) => {
    const alvo = e.target.closest('[data-papel]');
    const no = alvo && nos.get(alvo.id.slice(1));
    e.preventDefault();
    if (!no || !modulo || !modulo.clickAt || (no.r !== 'button' && no.r !== 'listitem')) return;
    modulo.clickAt(Math.floor((no.b[0] + no.b[2]) / 2), Math.floor((no.b[1] + no.b[3]) / 2));
  });

  if (window.ResizeObserver) new ResizeObserver(coloca).observe(canvas);

  // Mirrors the program `m`, just started.
  function segue(m) {
    esvazia();
    modulo = m;
    m.mirror = raiz;
    m.onAccessible = (arvore, dito) => {
      if (modulo !== m) return;
      const antes = pendente && pendente.dito;
      pendente = {arvore: arvore, dito: antes && dito ? antes + ', ' + dito : antes || dito};
      if (!agendado) agendado = setTimeout(aplica, 0);
    };
  }

  function aplica() {
    agendado = 0;
    const p = pendente;
    pendente = null;
    if (p) mostra(p.arvore, p.dito);
  }

  // Whether the elements show the last tree told.
  const emDia = () => pendente === null;

  return {segue: segue, esvazia: esvazia, emDia: emDia};
})();
