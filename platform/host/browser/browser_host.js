// The page side of the browser host: shows the emulated screen on the canvas,
// fitted to the window and turned to its shape (or its play alone, enlarged,
// where the page asks for it), queues pointer, wheel and key events and the
// page's commands for the program, wakes it when it waits, hands the page the
// program's words for a screen reader, and keeps the registry file in
// localStorage.
//
// Every callback here only queues and, when the program is parked in
// zolt_host_wait_event, schedules its resumption.

mergeInto(LibraryManager.library, {
  $ZoltHost__deps: ['$FS', '$withStackSave'],
  $ZoltHost: {
    canvas: null,
    context: null,
    image: null,
    words: null,
    width: 0,
    height: 0,
    queue: [],
    wake: null,
    yielding: null,
    pointer: -1,
    frames: 0,
    messages: [],
    turning: false,  // a turn is queued and its screen not shown yet
    closed: false,
    play: null,  // [left, top, right, bottom] of the screen's play, or null
    covered: false,  // a box or the Menu's popup is open over the game

    // Event kinds, as platform/host/browser/browser_host.h numbers them.
    PEN_DOWN: 1,
    PEN_MOVE: 2,
    PEN_UP: 3,
    KEY: 4,
    ROTATE: 5,
    COMMAND: 6,
    WHEEL: 7,
    SWIPE: 8,
    STORE_CHANGED: 9,
    SETTING: 10,
    // Key flags, as browser_host.h numbers them.
    KEY_SHIFT: 1,
    KEY_CTRL: 2,
    KEY_UPPER: 4,
    KEY_REPEAT: 8,

    // CSS pixels kept free around the screen.
    MARGIN: 8,
    // A wheel's notch as browsers report it (100 pixels, or 3 lines); each
    // is a line of the game's dialogs, as an arrow key is.
    NOTCH: 100,
    wheelRest: 0,
    // CSS pixels a touch moves before it is a drag or, moving more up or down
    // than sideways, a swipe that scrolls.
    SLOP: 10,
    touch: null,
    // Whole device pixels to the emulated pixel are used while they fill at
    // least this share of the room; below it the screen takes all the room.
    WHOLE_FILL: 0.9,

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

    gcd: function (a, b) {
      return b ? ZoltHost.gcd(b, a % b) : a;
    },

    // The finest step of the layout, in CSS pixels, that is also a whole
    // number of device pixels: boxes placed and sized on it are painted on
    // whole device pixels, with no row or column stretched or blended at
    // their edges.
    grid: function (ratio) {
      for (var n = 1; n <= 16; n++) {
        if (Math.abs(n * ratio - Math.round(n * ratio)) < 1e-6) return n;
      }
      return 1;
    },

    // The size in device pixels of a w x h part of the screen for a room of
    // device pixels, both sides multiples of step: a whole number of device
    // pixels to the emulated pixel where that fills most of the room, else
    // the largest size of the part's exact shape that fits, sampled
    // nearest-neighbour (the canvas's pixelated rendering).
    scaledSize: function (room, step, w, h) {
      var exact = Math.min(room[0] / w, room[1] / h);
      var whole = Math.floor(exact);
      var onGrid = function (k, a, b) { return (a * k) % step === 0 && (b * k) % step === 0; };
      if (whole >= 1 && whole >= exact * ZoltHost.WHOLE_FILL && onGrid(whole, w, h))
        return [w * whole, h * whole];
      var g = ZoltHost.gcd(w, h);
      var k = Math.floor(Math.min(room[0] * g / w, room[1] * g / h));
      while (k > step && !onGrid(k, w / g, h / g)) k--;
      k = Math.max(k, step);
      return [k * w / g, k * h / g];
    },

    // The part of the screen shown: its play alone where the page's room
    // for it (Module.stage) asks for that and nothing covers the game, else
    // all.
    shownPart: function (stage) {
      var p = ZoltHost.play;
      if (stage && stage.play && p && !ZoltHost.covered) return p;
      return [0, 0, ZoltHost.width, ZoltHost.height];
    },

    // Sizes and centres the shown part of the screen on the layout's grid in
    // the room, the window less the margin or the page's stage; the canvas is
    // clipped to that part, so the stylus lands where it is drawn. The page's
    // Module.onFit sees the box of the whole screen first and may move it
    // sideways, on the grid, to place what goes beside it.
    fit: function () {
      var c = ZoltHost.canvas;
      var root = document.documentElement;
      var view = [root.clientWidth, root.clientHeight];
      ZoltHost.follow(view);
      var ratio = window.devicePixelRatio || 1;
      var grid = ZoltHost.grid(ratio);
      var step = Math.round(grid * ratio);
      var getStage = Module['stage'];
      var stage = getStage ? getStage(view, grid) : null;
      var area = stage || { left: 0, top: 0, width: view[0], height: view[1], margin: ZoltHost.MARGIN };
      var part = ZoltHost.shownPart(stage);
      var partSide = [part[2] - part[0], part[3] - part[1]];
      var room = [area.width, area.height].map(function (side) {
        return Math.floor((side - 2 * area.margin) / grid) * step;
      });
      var size = ZoltHost.scaledSize(room, step, partSide[0], partSide[1]);
      var unit = size[0] / partSide[0] / ratio;  // CSS pixels to the screen's pixel
      var css = size.map(function (side) { return (side / step) * grid; });
      var centre = function (i, start) {
        return start + Math.floor(([area.width, area.height][i] - css[i]) / 2 / grid) * grid;
      };
      var box = {
        left: centre(0, area.left) - part[0] * unit, top: centre(1, area.top) - part[1] * unit,
        width: ZoltHost.width * unit, height: ZoltHost.height * unit,
      };
      var onFit = Module['onFit'];
      if (onFit && !(stage && stage.play)) onFit(box, view, grid);
      c.style.left = box.left + 'px';
      c.style.top = box.top + 'px';
      c.style.width = box.width + 'px';
      c.style.height = box.height + 'px';
      var inset = [part[1], ZoltHost.width - part[2], ZoltHost.height - part[3], part[0]];
      c.style.clipPath = part[2] - part[0] === ZoltHost.width && part[3] - part[1] === ZoltHost.height
        ? '' : 'inset(' + inset.map(function (side) { return side * unit + 'px'; }).join(' ') + ')';
      c.dataset.scale = String(unit * ratio);
      c.dataset.shown = part.join(' ');
    },

    // Unless the address pins the screen, it is landscape while the window is
    // wider than tall: one turn at a time, asked for again when the turned
    // screen arrives and the window has changed its shape meanwhile.
    follow: function (view) {
      if (!Module['followWindow'] || ZoltHost.closed || ZoltHost.turning) return;
      if (view[0] === view[1] || (view[0] > view[1]) === (ZoltHost.width > ZoltHost.height)) return;
      ZoltHost.turning = true;
      ZoltHost.push(ZoltHost.ROTATE, 0, 0);
    },

    watchRatio: function () {
      var query = matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)');
      query.addEventListener('change', function () {
        ZoltHost.fit();
        ZoltHost.watchRatio();
      }, { once: true });
    },

    size: function (width, height) {
      var c = ZoltHost.canvas;
      ZoltHost.width = width;
      ZoltHost.height = height;
      c.width = width;
      c.height = height;
      ZoltHost.image = ZoltHost.context.createImageData(width, height);
      ZoltHost.words = new Uint32Array(ZoltHost.image.data.buffer);
      ZoltHost.fit();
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
    // A touch waits until it has moved or lifted: a swipe up or down scrolls
    // (the screen pixels it moved), anything else is the stylus from where
    // the touch began. True while the touch is a swipe or still undecided.
    swipe: function (e, lifted) {
      var t = ZoltHost.touch;
      if (!t) return false;
      var p = ZoltHost.screenPoint(e);
      var dx = e.clientX - t.x, dy = e.clientY - t.y;
      if (!t.swiping && !lifted && Math.max(Math.abs(dx), Math.abs(dy)) < ZoltHost.SLOP) return true;
      if (t.swiping || (!lifted && Math.abs(dy) > Math.abs(dx))) {
        t.swiping = true;
        if (p[1] !== t.last) ZoltHost.push(ZoltHost.SWIPE, p[0], p[1], t.last - p[1]);
        t.last = p[1];
        return true;
      }
      ZoltHost.touch = null;
      ZoltHost.push(ZoltHost.PEN_DOWN, t.at[0], t.at[1]);
      return false;
    },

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
        ZoltHost.touch = e.pointerType === 'touch' ? { x: e.clientX, y: e.clientY, at: p, last: p[1] } : null;
        if (!ZoltHost.touch) ZoltHost.push(ZoltHost.PEN_DOWN, p[0], p[1]);
      });
      c.addEventListener('pointermove', function (e) {
        if (e.pointerId !== ZoltHost.pointer || ZoltHost.swipe(e, false)) return;
        var p = ZoltHost.screenPoint(e);
        if (ZoltHost.onScreen(p)) ZoltHost.push(ZoltHost.PEN_MOVE, p[0], p[1]);
      });
      var lift = function (e) {
        if (e.pointerId !== ZoltHost.pointer) return;
        ZoltHost.pointer = -1;
        var swiped = ZoltHost.touch && ZoltHost.touch.swiping;
        ZoltHost.swipe(e, true);
        ZoltHost.touch = null;
        if (swiped) return;
        var p = ZoltHost.screenPoint(e);
        var x = Math.min(Math.max(p[0], 0), ZoltHost.width - 1);
        var y = Math.min(Math.max(p[1], 0), ZoltHost.height - 1);
        ZoltHost.push(ZoltHost.PEN_UP, x, y);
      };
      c.addEventListener('pointerup', lift);
      c.addEventListener('pointercancel', lift);
      c.addEventListener('contextmenu', function (e) { e.preventDefault(); });
      // The wheel and a touchpad's scrolling, in notches: a line each.
      c.addEventListener('wheel', function (e) {
        if (ZoltHost.closed) return;
        e.preventDefault();
        var pixels = e.deltaY * [1, ZoltHost.NOTCH / 3, 3 * ZoltHost.NOTCH][e.deltaMode];
        if ((pixels > 0) !== (ZoltHost.wheelRest > 0)) ZoltHost.wheelRest = 0;
        ZoltHost.wheelRest += pixels;
        var lines = Math.trunc(ZoltHost.wheelRest / ZoltHost.NOTCH);
        if (!lines) return;
        ZoltHost.wheelRest -= lines * ZoltHost.NOTCH;
        var p = ZoltHost.screenPoint(e);
        ZoltHost.push(ZoltHost.WHEEL, p[0], p[1], lines);
      }, { passive: false });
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

    // Keys go to the game from anywhere on the page except the page's own
    // controls and its open help, and not once the game has ended.
    takesKey: function (e) {
      if (ZoltHost.closed || e.metaKey || e.altKey) return false;
      var target = e.target;
      if (target !== ZoltHost.canvas && target.closest &&
          target.closest('button, a, input, select, textarea')) return false;
      return !document.querySelector(':popover-open');
    },

    // Which keys the program takes, and what they do, its key table says
    // (platform/host/window_keys.cpp): a letter by itself, any other key by
    // its code.
    listenKeys: function () {
      window.addEventListener('keydown', function (e) {
        if (!ZoltHost.takesKey(e)) return;
        var letter = ZoltHost.letter(e);
        var flags = (e.shiftKey ? ZoltHost.KEY_SHIFT : 0) | (e.ctrlKey ? ZoltHost.KEY_CTRL : 0);
        var name = letter ? letter.toUpperCase() : e.code;
        if (letter && letter === letter.toUpperCase()) flags |= ZoltHost.KEY_UPPER;
        if (e.repeat) flags |= ZoltHost.KEY_REPEAT;
        if (ZoltHost.pressKey(name, flags)) e.preventDefault();
      });
    },

    // The open message boxes go to the page as the program's words too.
    announce: function () {
      var onBox = Module['onMessageBox'];
      if (onBox) onBox(ZoltHost.messages[ZoltHost.messages.length - 1] || '');
    },

    // A key pressed as the page's controls press it (a letter or a
    // KeyboardEvent.code), if the program takes it.
    pressKey: function (name, flags) {
      var key = withStackSave(function () {
        return _zolt_page_key(allocateUTF8OnStack(name), flags);
      });
      if (key) ZoltHost.push(ZoltHost.KEY, key, flags);
      return key !== 0;
    },

    // The registry file and the unreadable ones the registry set aside beside
    // it (.bad, .bad.1 ...) are files in memory, each kept in localStorage
    // under the store's key with the same ending. Another tab of the page
    // writes there too: before each read the files take what changed there
    // since this tab last saw it, so that a write merges with it. Storage
    // may be missing (private mode), blocked or full: then progress lasts
    // this visit, and the program says so once.
    storeKey: 'zolt.registry',
    storePath: '',
    seen: {},  // by ending: the text this tab last read from or gave to storage

    storeEnding: function (suffix) {
      return /^(\.bad(\.[0-9]+)?)?$/.test(suffix);
    },

    storeFolder: function () {
      return ZoltHost.storePath.substring(0, ZoltHost.storePath.lastIndexOf('/'));
    },

    // The files' bytes as storage's text and back: UTF-8 both ways, a NUL
    // byte included.
    readStoreFile: function (file) {
      return new TextDecoder().decode(FS.readFile(file));
    },

    // The page's Module.scratchStore, when it gives one, is the store's text
    // for this visit alone: nothing of it is kept, nothing kept is read.
    scratch: function () {
      return typeof Module['scratchStore'] === 'string';
    },

    takeStore: function () {
      if (ZoltHost.scratch()) return;
      try {
        for (var i = 0; i < localStorage.length; i++) {
          var key = localStorage.key(i);
          var suffix = key.substring(ZoltHost.storeKey.length);
          if (key.indexOf(ZoltHost.storeKey) !== 0 || !ZoltHost.storeEnding(suffix)) continue;
          var text = localStorage.getItem(key);
          if (ZoltHost.seen[suffix] === text) continue;
          FS.writeFile(ZoltHost.storePath + suffix, new TextEncoder().encode(text));
          ZoltHost.seen[suffix] = text;
        }
      } catch (e) {
        // No storage: the files in memory are all there is.
      }
    },

    loadStore: function (path) {
      ZoltHost.storePath = path;
      FS.mkdirTree(ZoltHost.storeFolder());
      if (ZoltHost.scratch()) {
        FS.writeFile(path, Module['scratchStore']);
        return;
      }
      ZoltHost.takeStore();
      window.addEventListener('storage', function (e) {
        if (e.key === null || e.key.indexOf(ZoltHost.storeKey) === 0) ZoltHost.push(ZoltHost.STORE_CHANGED, 0, 0);
      });
    },

    // False when storage refused a file.
    keepStore: function () {
      if (ZoltHost.scratch()) return true;
      var name = ZoltHost.storePath.substring(ZoltHost.storeFolder().length + 1);
      var kept = true;
      FS.readdir(ZoltHost.storeFolder()).forEach(function (file) {
        var suffix = file.substring(name.length);
        if (file.indexOf(name) !== 0 || !ZoltHost.storeEnding(suffix)) return;
        var text = ZoltHost.readStoreFile(ZoltHost.storeFolder() + '/' + file);
        try {
          if (localStorage.getItem(ZoltHost.storeKey + suffix) !== text)
            localStorage.setItem(ZoltHost.storeKey + suffix, text);
          ZoltHost.seen[suffix] = text;
        } catch (e) {
          kept = false;
        }
      });
      return kept;
    },
  },

  zolt_host_open__deps: ['$ZoltHost'],
  zolt_host_open: function (width, height, storePath) {
    var c = Module['canvas'] || document.getElementById('screen');
    ZoltHost.canvas = c;
    ZoltHost.context = c.getContext('2d', { alpha: false });
    ZoltHost.size(width, height);
    window.addEventListener('resize', ZoltHost.fit);
    ZoltHost.watchRatio();
    ZoltHost.listenPointer();
    ZoltHost.listenKeys();
    ZoltHost.loadStore(UTF8ToString(storePath));
    // What the page's own controls send: a command of the program's menu,
    // a key, a drawing setting (browser_host.h's BrowserSetting).
    Module['command'] = function (id) {
      if (!ZoltHost.closed) ZoltHost.push(ZoltHost.COMMAND, id, 0);
    };
    Module['pressKey'] = function (name) {
      return !ZoltHost.closed && ZoltHost.pressKey(name, 0);
    };
    Module['setting'] = function (id, on) {
      if (!ZoltHost.closed) ZoltHost.push(ZoltHost.SETTING, id, on ? 1 : 0);
    };
    Module['refit'] = ZoltHost.fit;
    var onOpen = Module['onOpen'];
    if (onOpen) onOpen();
    c.focus();
  },

  // Copies 0x00RRGGBB pixels to the canvas as opaque RGBA.
  zolt_host_present__deps: ['$ZoltHost'],
  zolt_host_present: function (pixels, width, height, stride) {
    if (width !== ZoltHost.width || height !== ZoltHost.height) {
      ZoltHost.turning = false;
      ZoltHost.size(width, height);
    }
    var out = ZoltHost.words;
    var i = 0;
    for (var y = 0; y < height; y++) {
      var row = (pixels >> 2) + y * stride;
      for (var x = 0; x < width; x++) {
        var v = HEAPU32[row + x];
        out[i++] = 0xff000000 | ((v & 0xff) << 16) | (v & 0xff00) | ((v >> 16) & 0xff);
      }
    }
    ZoltHost.context.putImageData(ZoltHost.image, 0, 0);
    ZoltHost.canvas.dataset.frames = String(++ZoltHost.frames);
    if (ZoltHost.frames === 1) {
      var status = document.getElementById('status');
      if (status) status.textContent = '';
      var onFirstFrame = Module['onFirstFrame'];
      if (onFirstFrame) onFirstFrame();
    }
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

  // Resumes at the next display refresh; while the page asks for reduced
  // motion (Module.reducedMotion) at once, so a move shows only its end.
  zolt_host_next_frame__deps: ['$ZoltHost', '$Asyncify'],
  zolt_host_next_frame: function () {
    var reduced = Module['reducedMotion'];
    if (reduced && reduced()) return;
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

  // A message to itself: a task after whatever the page has queued, which
  // (unlike a timeout) the browser does not hold back.
  zolt_host_yield__deps: ['$ZoltHost', '$Asyncify'],
  zolt_host_yield: function () {
    return Asyncify.handleSleep(function (wakeUp) {
      if (!ZoltHost.yielding) ZoltHost.yielding = new MessageChannel();
      ZoltHost.yielding.port1.onmessage = function () { wakeUp(); };
      ZoltHost.yielding.port2.postMessage(0);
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

  // The program's words (Narration's numbers: status, focus, result, board,
  // dialog) go to the page's Module.onNarration.
  zolt_host_narrate__deps: ['$ZoltHost'],
  zolt_host_narrate: function (kind, text) {
    var onNarration = Module['onNarration'];
    if (onNarration) onNarration(['status', 'focus', 'result', 'board', 'dialog'][kind], UTF8ToString(text));
  },

  // Where the play is and whether it is covered: the shown part may change.
  zolt_host_view__deps: ['$ZoltHost'],
  zolt_host_view: function (left, top, right, bottom, covered) {
    ZoltHost.play = right > left && bottom > top ? [left, top, right, bottom] : null;
    ZoltHost.covered = covered !== 0;
    ZoltHost.fit();
  },

  zolt_host_menu__deps: ['$ZoltHost'],
  zolt_host_menu: function (items) {
    var onMenu = Module['onMenu'];
    if (onMenu) onMenu(JSON.parse(UTF8ToString(items)));
  },

  zolt_host_store_reading__deps: ['$ZoltHost'],
  zolt_host_store_reading: function () {
    ZoltHost.takeStore();
  },

  zolt_host_store_written__deps: ['$ZoltHost'],
  zolt_host_store_written: function () {
    return ZoltHost.keepStore() ? 1 : 0;
  },

  // The program's status goes to the page (Module.onStatus), which may send
  // back the commands its view names (Module.command).
  zolt_host_status__deps: ['$ZoltHost'],
  zolt_host_status: function (line, page) {
    var onStatus = Module['onStatus'];
    if (onStatus) onStatus(UTF8ToString(line), JSON.parse(UTF8ToString(page)));
  },

  // The pictures of a set (the large one, or the small one), from the page's
  // Module.pictures, copied into the program's memory once they are there. A
  // fetch that fails is the page's to tell; the program then waits for good.
  zolt_host_pictures__deps: ['$Asyncify', 'malloc'],
  zolt_host_pictures: function (large, size) {
    return Asyncify.handleSleep(function (wakeUp) {
      Module['pictures'](large ? 'hi' : 'lo').then(function (bytes) {
        var at = _malloc(bytes.length);
        HEAPU8.set(bytes, at);
        HEAP32[size >> 2] = bytes.length;
        wakeUp(at);
      }, function () {});
    });
  },

  zolt_host_fail: function (why) {
    abort(UTF8ToString(why));
  },

  // The program has ended (its window was closed): the page stops taking
  // input and says so, offering a fresh start.
  zolt_host_closed__deps: ['$ZoltHost'],
  zolt_host_closed: function () {
    ZoltHost.closed = true;
    var onClosed = Module['onClosed'];
    if (onClosed) onClosed();
  },

  zolt_host_open_url: function (url) {
    window.open(UTF8ToString(url), '_blank', 'noopener');
  },
});
