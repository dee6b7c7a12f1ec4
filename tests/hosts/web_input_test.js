// The browser host's input arithmetic, in Node: web_host.js loaded as the
// WebAssembly build loads it, its canvas and window made up, and its mouse
// and wheel handlers given events. Exits 1 with each case that failed.
//
//   node web_input_test.js path/to/web_host.js
'use strict';
const fs = require('fs');

const library = {};
globalThis.LibraryManager = {library};
globalThis.mergeInto = (target, entries) => Object.assign(target, entries);
eval(fs.readFileSync(process.argv[2], 'utf8'));
globalThis.QuilvarHost = library.$QuilvarHost;
globalThis._quilvar_host_detach = library.quilvar_host_detach;

// A canvas of `cssWidth` x `cssHeight` CSS pixels at the page's origin,
// whose handlers are kept by event type.
function FakeCanvas(cssWidth, cssHeight) {
  const handlers = {};
  return {
    width: 0, height: 0, handlers,
    addEventListener: (type, handler) => { handlers[type] = handler; },
    removeEventListener: () => {},
    getBoundingClientRect: () => ({left: 0, top: 0, width: cssWidth, height: cssHeight}),
    hasAttribute: () => true, setAttribute: () => {}, focus: () => {}, setPointerCapture: () => {},
    getContext: () => ({clearRect: () => {}, drawImage: () => {}, putImageData: () => {}}),
  };
}

// The host attached to a canvas that holds the screen at `factor` on a
// device of pixel ratio `ratio`, with the focus ring around it.
function Attach(factor, ratio) {
  const ring = Math.ceil(QuilvarHost.ringWidth * ratio);
  const canvas = FakeCanvas((640 * factor + 2 * ring) / ratio, (480 * factor + 2 * ring) / ratio);
  globalThis.window = {
    devicePixelRatio: ratio, addEventListener: () => {}, removeEventListener: () => {},
    matchMedia: () => ({addEventListener: () => {}, removeEventListener: () => {}}),
  };
  globalThis.document = {createElement: () => FakeCanvas(640, 480)};
  globalThis.Module = {canvas};
  library.quilvar_host_attach(640, 480);
  QuilvarHost.wake = null;
  return canvas;
}

const failures = [];
function Expect(what, got, want) {
  if (JSON.stringify(got) !== JSON.stringify(want))
    failures.push(what + ': ' + JSON.stringify(got) + ' instead of ' + JSON.stringify(want));
}

// A click at the last device pixel of a column, and at its first, is in that
// column: the position is truncated, never rounded.
for (const factor of [1, 2, 3]) {
  const canvas = Attach(factor, 1);
  const p = QuilvarHost.picture;
  Expect('factor ' + factor + ' on ratio 1', p.factor, factor);
  for (const column of [0, 1, 319, 639]) {
    for (const [which, offset] of [['first', 0], ['last', factor - 1]]) {
      QuilvarHost.queue = [];
      const x = p.left + column * factor + offset, y = p.top + 7 * factor + offset;
      canvas.handlers.mousedown({clientX: x, clientY: y, button: 0, preventDefault: () => {}});
      Expect('factor ' + factor + ', the ' + which + ' device pixel of column ' + column,
             QuilvarHost.queue, [[2, column, 7, 0]]);
    }
  }
}

// Wheel deltas below, at and past a notch add up: each notch's worth is one
// notch, whatever events it came in, and what is left over counts on.
const wheels = [
  {what: 'below a notch, three times', deltas: [40, 40, 40], mode: 0, notches: [0, 0, -1]},
  {what: 'a notch', deltas: [100], mode: 0, notches: [-1]},
  {what: 'past a notch, then the rest of the next', deltas: [150, 50], mode: 0, notches: [-1, -1]},
  {what: 'away from the user past a notch', deltas: [-150, -50], mode: 0, notches: [1, 1]},
  {what: 'turned back before a notch', deltas: [60, -60, 60], mode: 0, notches: [0, 0, 0]},
  {what: 'lines', deltas: [1, 1, 1, 4], mode: 1, notches: [0, 0, -1, -1]},
  {what: 'pages', deltas: [2], mode: 2, notches: [-2]},
];
for (const w of wheels) {
  const canvas = Attach(2, 1);
  const p = QuilvarHost.picture;
  const got = [];
  for (const delta of w.deltas) {
    QuilvarHost.queue = [];
    canvas.handlers.wheel({deltaY: delta, deltaMode: w.mode, clientX: p.left + 20, clientY: p.top + 20,
                           ctrlKey: false, preventDefault: () => {}});
    const posted = QuilvarHost.queue.filter((e) => e[0] === 4);
    got.push(posted.length ? posted[0][3] : 0);
    if (posted.length)
      Expect(w.what + ': where', posted[0].slice(1, 3), [10, 10]);
  }
  Expect('wheel ' + w.what, got, w.notches);
}

if (failures.length) {
  console.log(failures.join('\n'));
  process.exit(1);
}
console.log('ok');
