// The page side of the browser host: shows the emulated screen on the canvas,
// queues pointer and key events for the program, wakes it when it waits, and
// keeps the registry file in localStorage.
//
// Every callback here only queues and, when the program is parked in
// zolt_host_wait_event, schedules its resumption.

mergeInto(LibraryManager.library, {
  $ZoltHost__deps: ['$FS'],
  $ZoltHost: {
    canvas: null,
    context: null,
    image: null,
    words: null,
    width: 0,
    height: 0,
    queue: [],
    wake: null,
    pointer: -1,
    frames: 0,
    messages: [],

    // Event kinds, as platform/host/browser/browser_host.h numbers them.
    PEN_DOWN: 1,
    PEN_MOVE: 2,
    PEN_UP: 3,
    KEY: 4,
    MENU_KEY: 5,

    push: function (kind, a, b, c) {
      var q = ZoltHost.queue;
      var last = q[q.length - 1];
      // A drag only matters where it is now.
      if (kind === ZoltHost.PEN_MOVE && last && last[0] === kind) {
        last[1] = a;
        last[2] = b;
      } else {
        q.push([kind, a, b, c || 0]);
      }
      ZoltHost.resume();
    },

    // The program resumes in a task of its own, never inside a callback.
    resume: function () {
      var wake = ZoltHost.wake;
      if (wake) {
        ZoltHost.wake = null;
        setTimeout(wake, 0);
      }
    },

    // Whole-number scale that fits the stage, in device pixels, so that every
    // emulated pixel covers the same square of physical pixels; the canvas is
    // centred on whole device pixels.
    fit: function () {
      var c = ZoltHost.canvas;
      var stage = c.parentElement || document.body;
      var ratio = window.devicePixelRatio || 1;
      var room = [stage.clientWidth * ratio, stage.clientHeight * ratio];
      var scale = Math.max(1, Math.min(Math.floor(room[0] / ZoltHost.width),
                                       Math.floor(room[1] / ZoltHost.height)));
      var size = [ZoltHost.width * scale, ZoltHost.height * scale];
      c.style.width = size[0] / ratio + 'px';
      c.style.height = size[1] / ratio + 'px';
      // Whole CSS pixels too where they are whole device pixels.
      var step = Number.isInteger(ratio) ? ratio : 1;
      var offset = function (i) {
        return Math.max(0, Math.floor((room[i] - size[i]) / 2 / step) * step) / ratio + 'px';
      };
      c.style.left = offset(0);
      c.style.top = offset(1);
      c.dataset.scale = String(scale);
    },

    watchRatio: function () {
      var query = matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)');
      query.addEventListener('change', function () {
        ZoltHost.fit();
        ZoltHost.watchRatio();
      }, { once: true });
    },

    screenPoint: function (e) {
      var r = ZoltHost.canvas.getBoundingClientRect();
      return [
        Math.floor(((e.clientX - r.left) * ZoltHost.width) / r.width),
        Math.floor(((e.clientY - r.top) * ZoltHost.height) / r.height),
      ];
    },

    onScreen: function (p) {
      return p[0] >= 0 && p[1] >= 0 && p[0] < ZoltHost.width && p[1] < ZoltHost.height;
    },

    // Mouse, touch and pen alike are the stylus, as the desktop's mouse is: the
    // primary button only, one contact at a time, captured so that the lift
    // arrives off the canvas too. A drag off the screen is dropped; the lift
    // happens where the pointer left the screen.
    listenPointer: function () {
      var c = ZoltHost.canvas;
      c.addEventListener('pointerdown', function (e) {
        if (ZoltHost.pointer !== -1 || !e.isPrimary || e.button !== 0) return;
        var p = ZoltHost.screenPoint(e);
        if (!ZoltHost.onScreen(p)) return;
        e.preventDefault();
        c.focus();
        ZoltHost.pointer = e.pointerId;
        c.setPointerCapture(e.pointerId);
        ZoltHost.push(ZoltHost.PEN_DOWN, p[0], p[1]);
      });
      c.addEventListener('pointermove', function (e) {
        if (e.pointerId !== ZoltHost.pointer) return;
        var p = ZoltHost.screenPoint(e);
        if (ZoltHost.onScreen(p)) ZoltHost.push(ZoltHost.PEN_MOVE, p[0], p[1]);
      });
      var lift = function (e) {
        if (e.pointerId !== ZoltHost.pointer) return;
        ZoltHost.pointer = -1;
        var p = ZoltHost.screenPoint(e);
        var x = Math.min(Math.max(p[0], 0), ZoltHost.width - 1);
        var y = Math.min(Math.max(p[1], 0), ZoltHost.height - 1);
        ZoltHost.push(ZoltHost.PEN_UP, x, y);
      };
      c.addEventListener('pointerup', lift);
      c.addEventListener('pointercancel', lift);
      c.addEventListener('contextmenu', function (e) { e.preventDefault(); });
    },

    // The desktop's keys: letters (key and character), Space, the arrows,
    // Enter and Escape, with the device's key repeat; F10 and the menu key
    // stand in for a tap on the Menu button.
    KEYS: {
      Space: 0x20, ArrowLeft: 0x25, ArrowUp: 0x26, ArrowRight: 0x27, ArrowDown: 0x28,
      Enter: 0x0d, NumpadEnter: 0x0d, Escape: 0x1b,
    },

    // The letter a key press types, in its case; a layout without Latin
    // letters falls back to the key's place on the keyboard.
    letter: function (e) {
      if (/^[a-z]$/i.test(e.key)) return e.key;
      var place = /^Key([A-Z])$/.exec(e.code);
      if (!place) return '';
      var upper = e.getModifierState('Shift') !== e.getModifierState('CapsLock');
      return upper ? place[1] : place[1].toLowerCase();
    },

    listenKeys: function () {
      window.addEventListener('keydown', function (e) {
        if (e.ctrlKey || e.metaKey || e.altKey) return;  // leave the browser's shortcuts alone
        if (e.code === 'F10' || e.code === 'ContextMenu') {
          e.preventDefault();
          if (!e.repeat) ZoltHost.push(ZoltHost.MENU_KEY, 0, 0);
          return;
        }
        var vk = ZoltHost.KEYS[e.code] || 0;
        var ch = 0;
        var letter = ZoltHost.letter(e);
        if (letter) {
          vk = letter.toUpperCase().charCodeAt(0);
          ch = letter.charCodeAt(0);
        }
        if (!vk) return;
        e.preventDefault();
        ZoltHost.push(ZoltHost.KEY, vk, ch, e.repeat ? 1 : 0);
      });
    },

    announce: function () {
      var region = document.getElementById('announce');
      if (region) region.textContent = ZoltHost.messages[ZoltHost.messages.length - 1] || '';
    },

    storeKey: 'zolt.registry',
    storePath: '',

    // The registry file lives in memory; its text is loaded from localStorage
    // before the program starts and written back whenever the file is closed
    // after writing or renamed into place. Text that was no store, moved
    // aside by the registry (path.bad ...), is kept under the matching key.
    attachStore: function (path) {
      ZoltHost.storePath = path;
      FS.mkdirTree(path.substring(0, path.lastIndexOf('/')));
      var text = null;
      try { text = localStorage.getItem(ZoltHost.storeKey); } catch (e) {}
      if (text !== null) FS.writeFile(path, text);
      var close = FS.close;
      FS.close = function (stream) {
        var written = stream.path === ZoltHost.storePath && (stream.flags & 3) !== 0;
        var result = close.apply(this, arguments);
        if (written) ZoltHost.keep(ZoltHost.storePath);
        return result;
      };
      var rename = FS.rename;
      FS.rename = function (from, to) {
        var result = rename.apply(this, arguments);
        if (from === ZoltHost.storePath || to === ZoltHost.storePath) ZoltHost.keep(to);
        return result;
      };
    },

    keep: function (path) {
      if (path.indexOf(ZoltHost.storePath) !== 0) return;
      try {
        localStorage.setItem(ZoltHost.storeKey + path.substring(ZoltHost.storePath.length),
                             FS.readFile(path, { encoding: 'utf8' }));
      } catch (e) {
        // No storage (private mode, quota): play on; progress lasts this visit.
      }
    },
  },

  zolt_host_open__deps: ['$ZoltHost'],
  zolt_host_open: function (width, height, storePath) {
    var c = Module['canvas'] || document.getElementById('screen');
    ZoltHost.canvas = c;
    ZoltHost.width = width;
    ZoltHost.height = height;
    c.width = width;
    c.height = height;
    ZoltHost.context = c.getContext('2d', { alpha: false });
    ZoltHost.image = ZoltHost.context.createImageData(width, height);
    ZoltHost.words = new Uint32Array(ZoltHost.image.data.buffer);
    ZoltHost.fit();
    window.addEventListener('resize', ZoltHost.fit);
    ZoltHost.watchRatio();
    ZoltHost.listenPointer();
    ZoltHost.listenKeys();
    ZoltHost.attachStore(UTF8ToString(storePath));
    c.focus();
  },

  // Copies 0x00RRGGBB pixels to the canvas as opaque RGBA.
  zolt_host_present__deps: ['$ZoltHost'],
  zolt_host_present: function (pixels, stride) {
    var out = ZoltHost.words;
    var w = ZoltHost.width;
    var h = ZoltHost.height;
    var i = 0;
    for (var y = 0; y < h; y++) {
      var row = (pixels >> 2) + y * stride;
      for (var x = 0; x < w; x++) {
        var v = HEAPU32[row + x];
        out[i++] = 0xff000000 | ((v & 0xff) << 16) | (v & 0xff00) | ((v >> 16) & 0xff);
      }
    }
    ZoltHost.context.putImageData(ZoltHost.image, 0, 0);
    ZoltHost.canvas.dataset.frames = String(++ZoltHost.frames);
    var status = document.getElementById('status');
    if (status) status.textContent = '';
  },

  // The open message boxes, innermost last, are read out to assistive
  // technology through the page's live region.
  zolt_host_message_shown__deps: ['$ZoltHost'],
  zolt_host_message_shown: function (caption, text) {
    ZoltHost.messages.push(UTF8ToString(caption) + ': ' + UTF8ToString(text));
    ZoltHost.announce();
  },

  zolt_host_message_closed__deps: ['$ZoltHost'],
  zolt_host_message_closed: function () {
    ZoltHost.messages.pop();
    ZoltHost.announce();
  },

  // Resumes at the next display refresh.
  zolt_host_next_frame__deps: ['$ZoltHost', '$Asyncify'],
  zolt_host_next_frame: function () {
    return Asyncify.handleSleep(function (wakeUp) {
      requestAnimationFrame(function () { wakeUp(); });
    });
  },

  // Resumes when an event is queued.
  zolt_host_wait_event__deps: ['$ZoltHost', '$Asyncify'],
  zolt_host_wait_event: function () {
    return Asyncify.handleSleep(function (wakeUp) {
      if (ZoltHost.queue.length) setTimeout(wakeUp, 0);
      else ZoltHost.wake = wakeUp;
    });
  },

  // Takes the oldest event into out[0..3] (kind, a, b, c); false when none is queued.
  zolt_host_take_event__deps: ['$ZoltHost'],
  zolt_host_take_event: function (out) {
    var e = ZoltHost.queue.shift();
    if (!e) return 0;
    HEAP32[out >> 2] = e[0];
    HEAP32[(out >> 2) + 1] = e[1];
    HEAP32[(out >> 2) + 2] = e[2];
    HEAP32[(out >> 2) + 3] = e[3];
    return 1;
  },

  // The program has ended (its window was closed): the page says so and
  // offers a fresh start.
  zolt_host_closed: function () {
    var closed = document.getElementById('closed');
    if (!closed) return;
    closed.hidden = false;
    var again = closed.querySelector('button');
    if (again) again.focus();
  },

  zolt_host_open_url: function (url) {
    window.open(UTF8ToString(url), '_blank', 'noopener');
  },
});
