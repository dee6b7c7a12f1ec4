// The page's side of the browser host (web_host.cpp): the canvas, whose
// bitmap is always exactly its size in device pixels, with the screen drawn
// in its middle at the largest whole factor that fits (without smoothing), or
// scaled down smoothly where not even a factor of 1 fits; the canvas's mouse,
// wheel, touch and keyboard events, queued for the program in the platform's
// pixels and virtual keys; and the wait of the message loop, which gives the
// browser its turn until an event comes or a timer is due.
//
// The module is given its canvas as Module.canvas. It reports each frame it
// shows in Module.frames and the time of the first in Module.firstFrameAt
// (milliseconds since the page's navigation started); Module.idle() tells
// whether it is waiting with no event left to take; Module.stop() ends its
// hold on the canvas. Module.frame is the screen at one pixel per platform
// pixel; Module.picture() is where the screen lies in the canvas's bitmap
// (left, top, width, height in device pixels, and the factor). The program
// calls Module.onLeave() when it gives the keyboard back to the page, and
// Module.onPlace(words) with the words of each new place it shows (its
// screen, and on the databases screen the database and the theme);
// Module.goTo(words) asks it to go to a place. Module.clickAt(x, y) clicks
// the left button at a platform pixel; Module.onAccessible(tree, said) is
// called with the windows' accessible tree (web_accessibility.h) each time it
// changes and what a reader should say of the change, and
// Module.accessibleTree() gives the last one. The keyboard is taken on the
// canvas and on the elements of Module.mirror, if given (the page's elements
// that stand for the program's controls, which take the focus in its place).

mergeInto(LibraryManager.library, {
  $QuilvarHost: {
    width: 640,
    height: 480,
    canvas: null,
    frame: null,  // the last frame, at one canvas pixel per platform pixel
    // Where the frame is drawn in the canvas's bitmap, in device pixels.
    picture: {left: 0, top: 0, width: 640, height: 480, factor: 1},
    queue: [],
    wake: null,
    timer: 0,
    wheelRest: 0,
    keysDown: new Set(),
    listeners: [],
    observer: null,
    ratioQuery: null,
    lastEntry: null,
    touch: null,
    place: null,  // the place asked for, in Windows-1252 bytes
    accessible: '[]',  // the last accessible tree told, in JSON

    // The characters of Windows-1252's bytes 0x80 to 0x9F; the others are
    // those of their code points.
    high1252: '\u20AC\u0081\u201A\u0192\u201E\u2026\u2020\u2021\u02C6\u2030\u0160\u2039\u0152\u008D' +
              '\u017D\u008F\u0090\u2018\u2019\u201C\u201D\u2022\u2013\u2014\u02DC\u2122\u0161\u203A' +
              '\u0153\u009D\u017E\u0178',

    // A text in Windows-1252; a character it has not becomes '?'.
    to1252: function(text) {
      var H = QuilvarHost, bytes = [];
      for (var i = 0; i < text.length; ++i) {
        var c = text.charCodeAt(i), high = H.high1252.indexOf(text[i]);
        bytes.push(high >= 0 ? 0x80 + high : c < 0x100 && (c < 0x80 || c > 0x9F) ? c : 0x3F);
      }
      return bytes;
    },

    // The focus ring is drawn inside the canvas's edge, in this many CSS
    // pixels that the screen leaves free.
    ringWidth: 4,
    // A finger that stays this long without moving presses as a mouse
    // button; one that moves this many CSS pixels first is a swipe, whose
    // travel in platform pixels turns the wheel a notch for each step.
    holdMs: 300,
    slopCss: 10,
    swipeStep: 40,

    // Virtual keys of the keys the program uses that have no character of
    // their own; every other key (the function keys among them) is the
    // browser's.
    namedKeys: {
      Backspace: 0x08, Tab: 0x09, Enter: 0x0D, NumpadEnter: 0x0D, Escape: 0x1B,
      Space: 0x20, PageUp: 0x21, PageDown: 0x22, End: 0x23, Home: 0x24,
      ArrowLeft: 0x25, ArrowUp: 0x26, ArrowRight: 0x27, ArrowDown: 0x28,
      ShiftLeft: 0x10, ShiftRight: 0x10, ControlLeft: 0x11, ControlRight: 0x11,
      AltLeft: 0x12, AltRight: 0x12,
    },

    virtualKey: function(e) {
      if (e.key && e.key.length === 1 && /[a-z0-9]/i.test(e.key)) return e.key.toUpperCase().charCodeAt(0);
      return QuilvarHost.namedKeys[e.code] || 0;
    },

    // The platform pixel under a point of the page (CSS pixels of the client
    // area); it may lie off the screen, beside the picture.
    pointAt: function(clientX, clientY) {
      var H = QuilvarHost, canvas = H.canvas, p = H.picture;
      var r = canvas.getBoundingClientRect();
      var x = (clientX - r.left) * canvas.width / r.width - p.left;
      var y = (clientY - r.top) * canvas.height / r.height - p.top;
      return [Math.floor(x * H.width / p.width), Math.floor(y * H.height / p.height)];
    },

    post: function(kind, x, y, value) {
      var q = QuilvarHost.queue;
      var last = q[q.length - 1];
      // Moves in a row are one move: the program sees where the mouse is now.
      if (kind === 1 && last && last[0] === 1) q.pop();
      q.push([kind, x, y, value]);
      QuilvarHost.wakeUp();
    },

    wakeUp: function() {
      var wake = QuilvarHost.wake;
      if (!wake) return;
      QuilvarHost.wake = null;
      clearTimeout(QuilvarHost.timer);
      try {
        wake();
      } catch (e) {
        // The program ended (exit unwinds the JavaScript stack).
        if (!(e && e.name === 'ExitStatus')) throw e;
      }
    },

    // Gives the canvas's bitmap the canvas's size in device pixels and
    // places the screen in it.
    fit: function(deviceWidth, deviceHeight) {
      var H = QuilvarHost, canvas = H.canvas;
      var ring = Math.ceil(H.ringWidth * (window.devicePixelRatio || 1));
      var room = Math.min((deviceWidth - 2 * ring) / H.width, (deviceHeight - 2 * ring) / H.height);
      var factor = room >= 1 ? Math.floor(room) : Math.max(room, 1 / H.width);
      var width = room >= 1 ? H.width * factor : Math.max(1, Math.floor(H.width * factor));
      var height = room >= 1 ? H.height * factor : Math.max(1, Math.floor(H.height * factor));
      H.picture = {left: Math.max(0, Math.floor((deviceWidth - width) / 2)),
                   top: Math.max(0, Math.floor((deviceHeight - height) / 2)),
                   width: width, height: height, factor: factor};
      if (canvas.width !== deviceWidth) canvas.width = deviceWidth;
      if (canvas.height !== deviceHeight) canvas.height = deviceHeight;
      H.draw();
    },

    // The canvas's size in device pixels: exact where the browser reports
    // it, else its CSS size at the device's pixel ratio. A report that does
    // not agree with the ratio (an emulated one, or a report from before
    // the ratio changed) is not taken.
    measure: function(entry) {
      var H = QuilvarHost, ratio = window.devicePixelRatio || 1;
      var exact = entry && entry.devicePixelContentBoxSize && entry.devicePixelContentBoxSize[0];
      var css = entry && entry.contentBoxSize && entry.contentBoxSize[0];
      if (exact && css && Math.abs(exact.inlineSize - css.inlineSize * ratio) <= 1.5 &&
          Math.abs(exact.blockSize - css.blockSize * ratio) <= 1.5)
        return H.fit(exact.inlineSize, exact.blockSize);
      var r = H.canvas.getBoundingClientRect();
      H.fit(Math.max(1, Math.round(r.width * ratio)), Math.max(1, Math.round(r.height * ratio)));
    },

    // Follows the canvas's size and the device's pixel ratio, which changes
    // with the browser's zoom and when the window moves to another screen.
    observe: function() {
      var H = QuilvarHost;
      H.lastEntry = null;
      if (window.ResizeObserver) {
        H.observer = new ResizeObserver(function(entries) {
          H.lastEntry = entries[entries.length - 1];
          H.measure(H.lastEntry);
        });
        try {
          H.observer.observe(H.canvas, {box: 'device-pixel-content-box'});
        } catch (e) {
          H.observer.observe(H.canvas);
        }
      } else {
        H.listen(window, 'resize', function() { H.measure(null); });
      }
      var watchRatio = function() {
        if (H.ratioQuery) H.ratioQuery.removeEventListener('change', H.ratioChanged);
        H.ratioQuery = window.matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)');
        H.ratioQuery.addEventListener('change', H.ratioChanged);
      };
      H.ratioChanged = function() {
        watchRatio();
        H.measure(H.lastEntry);
      };
      watchRatio();
      H.measure(null);
    },

    draw: function() {
      var H = QuilvarHost, canvas = H.canvas, p = H.picture;
      var context = canvas.getContext('2d');
      context.clearRect(0, 0, canvas.width, canvas.height);
      context.imageSmoothingEnabled = p.factor < 1;
      context.imageSmoothingQuality = 'high';
      context.drawImage(H.frame, p.left, p.top, p.width, p.height);
    },

    listen: function(target, type, handler) {
      target.addEventListener(type, handler, {passive: false});
      QuilvarHost.listeners.push([target, type, handler]);
    },

    // A finger on the canvas: a tap clicks where it lands, a finger held
    // still presses there as a held button does (and drags while it moves),
    // a swipe turns the wheel over what it started on.
    touchDown: function(e) {
      var H = QuilvarHost;
      if (H.touch) {
        // A second finger is the browser's (pinch to zoom): the gesture ends.
        H.touchEnd(H.touch.pressed ? H.touch.last : null);
        H.touch = {id: null};
        return;
      }
      var t = {id: e.pointerId, x: e.clientX, y: e.clientY, at: H.pointAt(e.clientX, e.clientY),
               swiping: false, pressed: false, rest: 0, lastY: e.clientY};
      t.last = t.at;
      t.timer = setTimeout(function() {
        if (H.touch !== t) return;
        t.pressed = true;
        H.post(1, t.at[0], t.at[1], 0);
        H.post(2, t.at[0], t.at[1], 0);
      }, H.holdMs);
      H.touch = t;
    },

    touchMove: function(e) {
      var H = QuilvarHost, t = H.touch;
      if (!t || t.id !== e.pointerId) return;
      t.last = H.pointAt(e.clientX, e.clientY);
      if (t.pressed) {
        H.post(1, t.last[0], t.last[1], 0);
        return;
      }
      if (!t.swiping && Math.hypot(e.clientX - t.x, e.clientY - t.y) < H.slopCss) return;
      if (!t.swiping) {
        clearTimeout(t.timer);
        t.swiping = true;
      }
      var r = H.canvas.getBoundingClientRect();
      var perCss = H.canvas.height / r.height * H.height / H.picture.height;
      // A finger moving up brings on what lies below, as a wheel turned towards the user.
      t.rest += (e.clientY - t.lastY) * perCss / H.swipeStep;
      t.lastY = e.clientY;
      var notches = t.rest > 0 ? Math.floor(t.rest) : Math.ceil(t.rest);
      if (notches === 0) return;
      t.rest -= notches;
      H.post(4, t.at[0], t.at[1], notches);
    },

    touchUp: function(e, cancelled) {
      var H = QuilvarHost, t = H.touch;
      if (!t) return;
      if (t.id === null || t.id === e.pointerId) H.touch = null;
      if (t.id !== e.pointerId) return;
      clearTimeout(t.timer);
      if (t.pressed) {
        H.touchEnd(t.last);
      } else if (!t.swiping && !cancelled) {
        H.post(1, t.at[0], t.at[1], 0);
        H.post(2, t.at[0], t.at[1], 0);
        H.post(3, t.at[0], t.at[1], 0);
      }
    },

    touchEnd: function(at) {
      var H = QuilvarHost;
      if (H.touch) clearTimeout(H.touch.timer);
      if (at) H.post(3, at[0], at[1], 0);
    },
  },

  quilvar_host_attach__deps: ['$QuilvarHost', 'quilvar_host_detach'],
  quilvar_host_attach: function(width, height) {
    var H = QuilvarHost;
    H.width = width;
    H.height = height;
    H.canvas = Module['canvas'];
    H.frame = document.createElement('canvas');
    H.frame.width = width;
    H.frame.height = height;
    H.queue = [];
    H.keysDown = new Set();
    H.wheelRest = 0;
    H.touch = null;
    Module['frames'] = 0;
    Module['frame'] = H.frame;
    Module['picture'] = function() { return Object.assign({}, H.picture); };
    Module['clickAt'] = function(x, y) {
      H.post(1, x, y, 0);
      H.post(2, x, y, 0);
      H.post(3, x, y, 0);
    };
    H.accessible = '[]';
    Module['accessibleTree'] = function() { return JSON.parse(H.accessible); };
    Module['goTo'] = function(words) {
      H.place = H.to1252(words.join('\n'));
      H.post(7, 0, 0, 0);
    };
    // True while the program waits for input with none queued.
    Module['idle'] = function() { return H.wake !== null && H.queue.length === 0; };
    // The page drops a program it replaces: its events stop and it never wakes.
    Module['stop'] = _quilvar_host_detach;
    var canvas = H.canvas;
    if (!canvas.hasAttribute('tabindex')) canvas.setAttribute('tabindex', '0');

    H.listen(canvas, 'pointerdown', function(e) {
      canvas.focus();
      canvas.setPointerCapture(e.pointerId);
      if (e.pointerType !== 'touch') return;
      // No mouse events follow a finger: the program sees the touch as above.
      e.preventDefault();
      H.touchDown(e);
    });
    H.listen(canvas, 'pointermove', function(e) { if (e.pointerType === 'touch') H.touchMove(e); });
    H.listen(canvas, 'pointerup', function(e) { if (e.pointerType === 'touch') H.touchUp(e, false); });
    H.listen(canvas, 'pointercancel', function(e) { if (e.pointerType === 'touch') H.touchUp(e, true); });
    H.listen(canvas, 'mousedown', function(e) {
      var p = H.pointAt(e.clientX, e.clientY);
      H.post(2, p[0], p[1], e.button);
      e.preventDefault();
    });
    H.listen(canvas, 'mouseup', function(e) {
      var p = H.pointAt(e.clientX, e.clientY);
      H.post(3, p[0], p[1], e.button);
      e.preventDefault();
    });
    H.listen(canvas, 'mousemove', function(e) {
      var p = H.pointAt(e.clientX, e.clientY);
      H.post(1, p[0], p[1], 0);
    });
    H.listen(canvas, 'contextmenu', function(e) { e.preventDefault(); });
    H.listen(canvas, 'wheel', function(e) {
      // Ctrl with the wheel (and a pinch on a touchpad) zooms the page.
      if (e.ctrlKey) return;
      e.preventDefault();
      // A notch is 100 pixels or 3 lines of the page; what is left over
      // counts towards the next one.
      var perNotch = e.deltaMode === 0 ? 100 : e.deltaMode === 1 ? 3 : 1;
      H.wheelRest += e.deltaY / perNotch;
      var notches = H.wheelRest > 0 ? Math.floor(H.wheelRest) : Math.ceil(H.wheelRest);
      if (notches === 0) return;
      H.wheelRest -= notches;
      var p = H.pointAt(e.clientX, e.clientY);
      H.post(4, p[0], p[1], -notches);  // positive away from the user
    });
    // Keys on the canvas or on an element of the mirror are the program's,
    // once each: both are inside `keyboard`.
    var mirror = Module['mirror'] || null;
    var ours = function(target) { return target === canvas || (mirror !== null && mirror.contains(target)); };
    var keyboard = mirror ? canvas.parentNode : canvas;
    H.listen(keyboard, 'keydown', function(e) {
      var vk = H.virtualKey(e);
      // With Ctrl, Alt or Meta a key is the browser's, as is any key the
      // program does not use.
      if (!ours(e.target) || !vk || e.ctrlKey || e.altKey || e.metaKey) return;
      e.preventDefault();
      H.keysDown.add(vk);
      H.post(5, 0, 0, vk);
    });
    H.listen(keyboard, 'keyup', function(e) {
      var vk = H.virtualKey(e);
      if (!ours(e.target) || !vk || !H.keysDown.has(vk)) return;
      H.keysDown.delete(vk);
      H.post(6, 0, 0, vk);
      e.preventDefault();
    });
    // Keys held when the program loses the keyboard are let go; the focus
    // moving between the canvas and the mirror keeps it.
    H.listen(keyboard, 'focusout', function(e) {
      if (!ours(e.target) || (e.relatedTarget && ours(e.relatedTarget))) return;
      H.keysDown.forEach(function(vk) { H.post(6, 0, 0, vk); });
      H.keysDown.clear();
    });
    H.observe();
  },

  quilvar_host_detach__deps: ['$QuilvarHost'],
  quilvar_host_detach: function() {
    var H = QuilvarHost;
    H.listeners.forEach(function(l) { l[0].removeEventListener(l[1], l[2], {passive: false}); });
    H.listeners = [];
    if (H.observer) H.observer.disconnect();
    H.observer = null;
    if (H.ratioQuery) H.ratioQuery.removeEventListener('change', H.ratioChanged);
    H.ratioQuery = null;
    if (H.touch) clearTimeout(H.touch.timer);
    H.touch = null;
    H.queue = [];
    clearTimeout(H.timer);
    H.wake = null;
  },

  quilvar_host_wait__deps: ['$QuilvarHost'],
  quilvar_host_wait: function(milliseconds) {
    var H = QuilvarHost;
    // While the stack is rewound after a wait, the call must reach
    // handleSleep, which ends the rewinding, whatever is queued by then.
    if (Asyncify.state === Asyncify.State.Normal && (H.queue.length > 0 || milliseconds === 0)) return;
    return Asyncify.handleSleep(function(wakeUp) {
      H.wake = wakeUp;
      if (milliseconds > 0) H.timer = setTimeout(H.wakeUp, milliseconds);
    });
  },

  quilvar_host_next_event__deps: ['$QuilvarHost'],
  quilvar_host_next_event: function(event) {
    var next = QuilvarHost.queue.shift();
    if (!next) return 0;
    for (var i = 0; i < 4; ++i) HEAP32[(event >> 2) + i] = next[i];
    return 1;
  },

  quilvar_host_present__deps: ['$QuilvarHost'],
  quilvar_host_present: function(rgba, width, height) {
    var H = QuilvarHost;
    var pixels = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4), width, height);
    H.frame.getContext('2d').putImageData(pixels, 0, 0);
    H.draw();
    if (!Module['frames']) Module['firstFrameAt'] = performance.now();
    Module['frames'] = (Module['frames'] || 0) + 1;
  },

  quilvar_host_place: function(utf8) {
    if (Module['onPlace']) Module['onPlace'](UTF8ToString(utf8).split('\n'));
  },

  quilvar_host_take_place__deps: ['$QuilvarHost'],
  quilvar_host_take_place: function(buffer, size) {
    var bytes = (QuilvarHost.place || []).slice(0, size);
    QuilvarHost.place = null;
    HEAPU8.set(bytes, buffer);
    return bytes.length;
  },

  quilvar_host_accessible__deps: ['$QuilvarHost'],
  quilvar_host_accessible: function(json, announcement) {
    var H = QuilvarHost;
    H.accessible = UTF8ToString(json);
    if (Module['onAccessible']) Module['onAccessible'](JSON.parse(H.accessible), UTF8ToString(announcement));
  },

  quilvar_host_title: function(utf8) {
    document.title = UTF8ToString(utf8);
  },

  // The program has no use for the key: the keyboard goes back to the page.
  quilvar_host_leave: function() {
    if (Module['onLeave']) Module['onLeave']();
    else if (document.activeElement) document.activeElement.blur();
  },
});
