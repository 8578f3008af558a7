// The page side of the browser host: shows the emulated screen on the canvas,
// queues pointer and key events for the program, wakes it when it waits, and
// keeps the registry file in localStorage.
//
// The program runs only inside its own calls; every callback here just queues
// and, when the program is parked in zolt_host_wait_event, resumes it.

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

    // Event kinds, as platform/host/browser/browser_host.h numbers them.
    PEN_DOWN: 1,
    PEN_MOVE: 2,
    PEN_UP: 3,
    KEY: 4,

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

    resume: function () {
      var wake = ZoltHost.wake;
      if (wake) {
        ZoltHost.wake = null;
        wake();
      }
    },

    // Whole-number scale that fits the stage, in device pixels, so that every
    // emulated pixel covers the same square of physical pixels.
    fit: function () {
      var c = ZoltHost.canvas;
      var stage = c.parentElement || document.body;
      var ratio = window.devicePixelRatio || 1;
      var fitX = Math.floor((stage.clientWidth * ratio) / ZoltHost.width);
      var fitY = Math.floor((stage.clientHeight * ratio) / ZoltHost.height);
      var scale = Math.max(1, Math.min(fitX, fitY));
      c.style.width = (ZoltHost.width * scale) / ratio + 'px';
      c.style.height = (ZoltHost.height * scale) / ratio + 'px';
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

    // Mouse, touch and pen alike are the stylus: the primary button only, one
    // contact at a time, captured so that the lift arrives off the canvas too.
    listenPointer: function () {
      var c = ZoltHost.canvas;
      c.addEventListener('pointerdown', function (e) {
        if (ZoltHost.pointer !== -1 || !e.isPrimary || e.button !== 0) return;
        e.preventDefault();
        c.focus();
        ZoltHost.pointer = e.pointerId;
        c.setPointerCapture(e.pointerId);
        var p = ZoltHost.screenPoint(e);
        ZoltHost.push(ZoltHost.PEN_DOWN, p[0], p[1]);
      });
      c.addEventListener('pointermove', function (e) {
        if (e.pointerId !== ZoltHost.pointer) return;
        var p = ZoltHost.screenPoint(e);
        ZoltHost.push(ZoltHost.PEN_MOVE, p[0], p[1]);
      });
      var lift = function (e) {
        if (e.pointerId !== ZoltHost.pointer) return;
        ZoltHost.pointer = -1;
        var p = ZoltHost.screenPoint(e);
        ZoltHost.push(ZoltHost.PEN_UP, p[0], p[1]);
      };
      c.addEventListener('pointerup', lift);
      c.addEventListener('pointercancel', lift);
      c.addEventListener('contextmenu', function (e) { e.preventDefault(); });
    },

    // Virtual-key codes of the keys the program knows by key; printable ASCII
    // keys also carry their character.
    KEYS: {
      ArrowLeft: 0x25, ArrowUp: 0x26, ArrowRight: 0x27, ArrowDown: 0x28,
      ' ': 0x20, Enter: 0x0d, Escape: 0x1b, Tab: 0x09, Backspace: 0x08,
    },

    virtualKey: function (key) {
      if (key in ZoltHost.KEYS) return ZoltHost.KEYS[key];
      if (/^[a-z0-9]$/i.test(key)) return key.toUpperCase().charCodeAt(0);
      return 0;
    },

    listenKeys: function () {
      window.addEventListener('keydown', function (e) {
        if (e.ctrlKey || e.metaKey || e.altKey) return;  // leave the browser's shortcuts alone
        var vk = ZoltHost.virtualKey(e.key);
        var ch = e.key.length === 1 ? e.key.charCodeAt(0) : 0;
        if (ch > 0x7e) ch = 0;
        if (!vk && !ch) return;
        e.preventDefault();
        ZoltHost.push(ZoltHost.KEY, vk, ch, e.repeat ? 1 : 0);
      });
    },

    storeKey: 'zolt.registry',
    storePath: '',

    // The registry file lives in memory; its text is loaded from localStorage
    // before the program starts and written back whenever the file is closed
    // after writing or renamed into place.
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
        if (written) ZoltHost.saveStore();
        return result;
      };
      var rename = FS.rename;
      FS.rename = function (from, to) {
        var result = rename.apply(this, arguments);
        if (to === ZoltHost.storePath) ZoltHost.saveStore();
        return result;
      };
    },

    saveStore: function () {
      try {
        localStorage.setItem(ZoltHost.storeKey,
                             FS.readFile(ZoltHost.storePath, { encoding: 'utf8' }));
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
    var status = document.getElementById('status');
    if (status) status.textContent = '';
  },

  // Resumes at the next display refresh.
  zolt_host_next_frame__deps: ['$ZoltHost', '$Asyncify'],
  zolt_host_next_frame: function () {
    return Asyncify.handleSleep(function (wakeUp) {
      requestAnimationFrame(function () { wakeUp(); });
    });
  },

  // Resumes when an event is queued, or after timeout milliseconds (< 0: none).
  zolt_host_wait_event__deps: ['$ZoltHost', '$Asyncify'],
  zolt_host_wait_event: function (timeout) {
    return Asyncify.handleSleep(function (wakeUp) {
      if (ZoltHost.queue.length) {
        setTimeout(wakeUp, 0);
        return;
      }
      var timer = timeout >= 0 ? setTimeout(function () { ZoltHost.resume(); }, timeout) : 0;
      ZoltHost.wake = function () {
        clearTimeout(timer);
        wakeUp();
      };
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

  zolt_host_open_url: function (url) {
    window.open(UTF8ToString(url), '_blank', 'noopener');
  },
});
