// The page's side of the browser host (web_host.cpp): the canvas, scaled by
// the largest whole factor that fits its container at the device's pixel
// ratio and drawn without smoothing; the canvas's mouse, wheel and keyboard
// events, queued for the program in the platform's pixels and virtual keys;
// and the wait of the message loop, which gives the browser its turn until
// an event comes or a timer is due.
//
// The module is given its canvas as Module.canvas. It reports each frame it
// shows in Module.frames and the time of the first in Module.firstFrameAt
// (milliseconds since the page's navigation started); Module.idle() tells
// whether it is waiting with no event left to take; Module.stop() ends its
// hold on the canvas.

mergeInto(LibraryManager.library, {
  $QuilvarHost: {
    width: 640,
    height: 480,
    canvas: null,
    frame: null,  // the last frame, at one canvas pixel per platform pixel
    scale: 1,
    queue: [],
    wake: null,
    timer: 0,
    wheelRest: 0,
    keysDown: new Set(),
    listeners: [],

    // Virtual keys of the keys that have no character of their own.
    namedKeys: {
      Backspace: 0x08, Tab: 0x09, Enter: 0x0D, NumpadEnter: 0x0D, Escape: 0x1B,
      Space: 0x20, PageUp: 0x21, PageDown: 0x22, End: 0x23, Home: 0x24,
      ArrowLeft: 0x25, ArrowUp: 0x26, ArrowRight: 0x27, ArrowDown: 0x28,
      ShiftLeft: 0x10, ShiftRight: 0x10, ControlLeft: 0x11, ControlRight: 0x11,
      AltLeft: 0x12, AltRight: 0x12,
    },

    virtualKey: function(e) {
      if (e.key && e.key.length === 1 && /[a-z0-9]/i.test(e.key)) return e.key.toUpperCase().charCodeAt(0);
      var f = /^F([1-9]|1[0-2])$/.exec(e.code);
      if (f) return 0x70 + Number(f[1]) - 1;
      return QuilvarHost.namedKeys[e.code] || 0;
    },

    // The canvas pixel under a mouse event, in the platform's pixels.
    pointAt: function(e) {
      var r = QuilvarHost.canvas.getBoundingClientRect();
      return [Math.floor((e.clientX - r.left) * QuilvarHost.width / r.width),
              Math.floor((e.clientY - r.top) * QuilvarHost.height / r.height)];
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

    fit: function() {
      var canvas = QuilvarHost.canvas;
      var box = canvas.parentElement.getBoundingClientRect();
      var ratio = window.devicePixelRatio || 1;
      var scale = Math.max(1, Math.floor(Math.min(box.width * ratio / QuilvarHost.width,
                                                  box.height * ratio / QuilvarHost.height)));
      QuilvarHost.scale = scale;
      canvas.width = QuilvarHost.width * scale;
      canvas.height = QuilvarHost.height * scale;
      canvas.style.width = (canvas.width / ratio) + 'px';
      canvas.style.height = (canvas.height / ratio) + 'px';
      QuilvarHost.draw();
    },

    draw: function() {
      var canvas = QuilvarHost.canvas;
      var context = canvas.getContext('2d');
      context.imageSmoothingEnabled = false;
      context.drawImage(QuilvarHost.frame, 0, 0, canvas.width, canvas.height);
    },

    listen: function(target, type, handler) {
      target.addEventListener(type, handler, {passive: false});
      QuilvarHost.listeners.push([target, type, handler]);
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
    Module['frames'] = 0;
    // True while the program waits for input with none queued.
    Module['idle'] = function() { return H.wake !== null && H.queue.length === 0; };
    // The page drops a program it replaces: its events stop and it never wakes.
    Module['stop'] = _quilvar_host_detach;
    var canvas = H.canvas;
    if (!canvas.hasAttribute('tabindex')) canvas.setAttribute('tabindex', '0');

    H.listen(canvas, 'pointerdown', function(e) {
      canvas.focus();
      canvas.setPointerCapture(e.pointerId);
    });
    H.listen(canvas, 'mousedown', function(e) {
      var p = H.pointAt(e);
      H.post(2, p[0], p[1], e.button);
      e.preventDefault();
    });
    H.listen(canvas, 'mouseup', function(e) {
      var p = H.pointAt(e);
      H.post(3, p[0], p[1], e.button);
      e.preventDefault();
    });
    H.listen(canvas, 'mousemove', function(e) {
      var p = H.pointAt(e);
      H.post(1, p[0], p[1], 0);
    });
    H.listen(canvas, 'contextmenu', function(e) { e.preventDefault(); });
    H.listen(canvas, 'wheel', function(e) {
      e.preventDefault();
      // A notch is 100 pixels or 3 lines of the page; what is left over
      // counts towards the next one.
      var perNotch = e.deltaMode === 0 ? 100 : e.deltaMode === 1 ? 3 : 1;
      H.wheelRest += e.deltaY / perNotch;
      var notches = H.wheelRest > 0 ? Math.floor(H.wheelRest) : Math.ceil(H.wheelRest);
      if (notches === 0) return;
      H.wheelRest -= notches;
      var p = H.pointAt(e);
      H.post(4, p[0], p[1], -notches);  // positive away from the user
    });
    H.listen(canvas, 'keydown', function(e) {
      var vk = H.virtualKey(e);
      if (!vk) return;
      // Tab stays in the program; with Ctrl, Alt or Meta a key is the browser's.
      if (vk === 0x09 && !e.ctrlKey && !e.altKey && !e.metaKey) e.preventDefault();
      else if (e.ctrlKey || e.altKey || e.metaKey) return;
      else e.preventDefault();
      H.keysDown.add(vk);
      H.post(5, 0, 0, vk);
    });
    H.listen(canvas, 'keyup', function(e) {
      var vk = H.virtualKey(e);
      if (!vk || !H.keysDown.has(vk)) return;
      H.keysDown.delete(vk);
      H.post(6, 0, 0, vk);
      e.preventDefault();
    });
    // Keys held when the canvas loses the keyboard are let go.
    H.listen(canvas, 'blur', function() {
      H.keysDown.forEach(function(vk) { H.post(6, 0, 0, vk); });
      H.keysDown.clear();
    });
    H.listen(window, 'resize', H.fit);
    H.fit();
  },

  quilvar_host_detach__deps: ['$QuilvarHost'],
  quilvar_host_detach: function() {
    var H = QuilvarHost;
    H.listeners.forEach(function(l) { l[0].removeEventListener(l[1], l[2], {passive: false}); });
    H.listeners = [];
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

  quilvar_host_title: function(utf8) {
    document.title = UTF8ToString(utf8);
  },
});
