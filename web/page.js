// The page around the game: chooses the screen, loads the program and names
// what failed when it cannot, shows the handheld screen or its board enlarged
// with the page's own controls, the game's status line and the levels
// reached, passes the game's words to screen readers, places the help, keeps
// the player's settings, offers a fresh start once the game has closed and a
// new version once it is kept, and keeps an offline copy of the site once it
// runs. The levels played are packs.js's to choose.
'use strict';

(function () {
  document.documentElement.classList.add('running');

  // CSS pixels: the help's narrowest and widest column beside the screen and
  // the gap on either side of it; the help button's side and its distance
  // from the window's edges; the margin around the enlarged board.
  var HELP_MIN = 180;
  var HELP_MAX = 300;
  var GAP = 24;
  var BUTTON = 44;
  var BUTTON_EDGE = 4;
  var LARGE_MARGIN = 2;
  // Below this many CSS pixels to a cell with the whole screen shown, the
  // page starts with the board enlarged.
  var SMALL_CELL = 36;
  // The screen's size in cells, upright (its 32-pixel cells at 480 x 640).
  var SCREEN_CELLS = [15, 20];
  var SETTINGS_KEY = 'zolt.page';
  var DARK_BOARD = 1;  // browser_host.h's BROWSER_DARK_BOARD
  // CSS pixels between the status line and what it stands beside.
  var LINE_GAP = 8;

  function element(id) {
    return document.getElementById(id);
  }

  // The player's choices: the view ('large' or 'handheld'; unset: by the
  // window's size), the dark board, moves at once ('reduce', 'full'; unset:
  // as the system asks).
  var settings = (function () {
    try {
      return JSON.parse(localStorage.getItem(SETTINGS_KEY)) || {};
    } catch (e) {
      return {};
    }
  })();

  function keepSettings() {
    try {
      localStorage.setItem(SETTINGS_KEY, JSON.stringify(settings));
    } catch (e) {
      // No storage: the choices last this visit.
    }
  }

  // The level in play, kept for this tab and the levels the address chooses:
  // a reload (the new version's, or the player's) starts the game on it
  // again, if it is reached already.
  function levelKey() { return 'zolt.level' + location.hash; }
  function keepLevel(index) {
    try {
      sessionStorage.setItem(levelKey(), String(index + 1));
    } catch (e) {
      // No storage: a reload starts on the highest level reached.
    }
  }

  function keptLevel() {
    try {
      var level = sessionStorage.getItem(levelKey());
      return /^[1-9][0-9]{0,3}$/.test(level) ? level : null;
    } catch (e) {
      return null;
    }
  }

  var systemReduces = matchMedia('(prefers-reduced-motion: reduce)');
  function reducedMotion() {
    return settings.motion ? settings.motion === 'reduce' : systemReduces.matches;
  }

  var failed = false;

  function fail(error) {
    if (failed) return;
    failed = true;
    element('status').textContent = '';
    element('failure-text').textContent = error.message;
    element('failure').hidden = false;
    element('retry').focus();
  }

  function fetchFile(name) {
    return fetch(name).then(function (response) {
      if (response.ok) return response;
      var reason = response.statusText ? ' (' + response.statusText + ')' : '';
      throw new Error('The server answered ' + response.status + reason + ' for ' + name + '.');
    }, function () {
      throw new Error('The network is down or the server cannot be reached: ' + name +
                      ' could not be fetched.');
    });
  }

  // Compiles while the file arrives where the server names its type.
  function instantiate(response, imports) {
    var type = response.headers.get('Content-Type') || '';
    var made = WebAssembly.instantiateStreaming && /^application\/wasm\b/.test(type)
      ? WebAssembly.instantiateStreaming(response, imports)
      : response.arrayBuffer().then(function (bytes) {
        return WebAssembly.instantiate(bytes, imports);
      });
    return made.catch(function (error) {
      if (error instanceof WebAssembly.LinkError)
        throw new Error('zolt.js and zolt.wasm come from different builds: ' + error.message);
      if (error instanceof WebAssembly.CompileError)
        throw new Error('zolt.wasm is not a program this browser can run: ' + error.message);
      if (error instanceof TypeError) {
        throw new Error('The network is down or the server cannot be reached: zolt.wasm ' +
                        'could not be fetched whole.');
      }
      throw new Error('Zolt could not start: ' + error.message);
    });
  }

  function loadScript(name) {
    return new Promise(function (resolve, reject) {
      var script = document.createElement('script');
      script.src = name;
      script.addEventListener('load', resolve);
      // The element does not say why; asking again does.
      script.addEventListener('error', function () {
        fetchFile(name).then(function () {
          reject(new Error(name + ' was fetched but could not be run.'));
        }, reject);
      });
      document.head.appendChild(script);
    });
  }

  // The view: the whole handheld screen, or its board enlarged where the
  // whole screen leaves cells too small for a finger (or as chosen).
  function wholeScreenCell(view) {
    var cells = view[0] > view[1] ? [SCREEN_CELLS[1], SCREEN_CELLS[0]] : SCREEN_CELLS;
    return Math.min((view[0] - 16) / cells[0], (view[1] - 16) / cells[1]);
  }

  function largeView(view) {
    return settings.view ? settings.view === 'large' : wholeScreenCell(view) < SMALL_CELL;
  }

  // The room the program fits the screen into: in the large-board view the
  // stage between the page's bar and controls, where the board alone is
  // shown; in the handheld view the window, less the help button's band
  // where the help cannot go beside the screen.
  function stage(view) {
    var large = largeView(view);
    document.body.classList.toggle('large', large);
    document.body.classList.toggle('wide', view[0] > view[1]);
    element('view-button').textContent = large ? 'Handheld view' : 'Large board';
    element('large-board').checked = large;
    if (large) {
      // The status line goes in the bar.
      document.body.classList.remove('help-beside', 'line-in-card');
      element('line').removeAttribute('style');
      element('line').classList.remove('unseen');
      var box = element('stage').getBoundingClientRect();
      return { left: box.left, top: box.top, width: box.width, height: box.height,
        margin: LARGE_MARGIN, play: true };
    }
    var screen = element('screen');
    var wide = view[0] > view[1];
    var unit = wholeScreenCell(view) / 32;
    var beside = view[0] - screen.width * unit - 3 * GAP >= HELP_MIN;
    if (beside || !screen.width) return null;
    var band = BUTTON + 2 * BUTTON_EDGE;
    return wide ? { left: 0, top: 0, width: view[0] - band, height: view[1], margin: 8, play: false }
      : { left: 0, top: band, width: view[0], height: view[1] - band, margin: 8, play: false };
  }

  // In the handheld view the help goes beside the screen where the window
  // leaves room for it, the screen and the help then centred together (the
  // screen staying on the layout's grid), under the status line; elsewhere
  // behind the "?" button.
  function placeAround(box, view, grid) {
    var help = element('help');
    var width = Math.min(HELP_MAX, view[0] - box.width - 3 * GAP);
    var beside = width >= HELP_MIN;
    document.body.classList.toggle('help-beside', beside);
    if (!beside) {
      help.removeAttribute('style');
      placeLine(box, view);
      return;
    }
    showHelp(false);
    box.left = Math.floor((view[0] - box.width - GAP - width) / 2 / grid) * grid;
    var left = box.left + box.width + GAP;
    var below = placeLineAt(left, box.top, width) + LINE_GAP;
    help.style.left = left + 'px';
    help.style.top = box.top + below + 'px';
    help.style.width = width + 'px';
    help.style.height = box.height - below + 'px';
  }

  // The line's height once placed at left, top and width.
  function placeLineAt(left, top, width) {
    var line = element('line');
    line.classList.remove('unseen');
    document.body.classList.remove('line-in-card');
    line.style.left = left + 'px';
    line.style.top = top + 'px';
    line.style.width = width + 'px';
    return line.offsetHeight;
  }

  // Without a column beside the screen, the line goes in the band under it,
  // else in the band over it clear of the "?" button, else out of sight,
  // where screen readers still read it, and the "?" card shows it.
  function placeLine(box, view) {
    var line = element('line');
    var height = placeLineAt(box.left, 0, box.width) || 20;
    var under = box.top + box.height + LINE_GAP;
    var button = element('help-button').getBoundingClientRect();
    var over = box.top - LINE_GAP - height;
    var clear = Math.min(box.width, button.left - LINE_GAP - box.left);
    var top = under + height <= view[1] ? under
      : over >= 0 && (button.top >= box.top || clear >= HELP_MIN) ? over : -1;
    document.body.classList.toggle('line-in-card', top < 0);
    if (top < 0) {
      line.removeAttribute('style');
      line.classList.add('unseen');
      return;
    }
    line.style.top = top + 'px';
    if (top === over && button.top < box.top) line.style.width = clear + 'px';
  }

  // The status line, and the levels reached, each a button with the
  // player's best against its fewest moves (a star where they are equal).
  function showStatus(line, view) {
    ZoltPacks.status(view);
    keepLevel(view.level);
    element('line').textContent = line;
    element('help').dataset.line = line;
    var list = element('level-list');
    var shown = JSON.stringify([view.level, view.levels]);
    if (list.dataset.shown === shown) return;
    list.dataset.shown = shown;
    var focused = list.contains(document.activeElement) ? document.activeElement.dataset.level : '';
    list.textContent = '';
    view.levels.forEach(function (figures, level) {
      list.appendChild(levelItem(level, figures[0], figures[1], view));
    });
    element('levels').hidden = false;
    var again = focused && list.querySelector('[data-level="' + focused + '"]');
    if (again) again.focus();
  }

  function levelItem(level, best, fewest, view) {
    var star = best !== 0 && best === fewest;
    var button = document.createElement('button');
    button.type = 'button';
    button.dataset.level = String(level);
    button.textContent = (level + 1) + ' \u00b7 ' + (best || '\u2013') + ' / ' + (fewest || '?') +
      (star ? ' \u2605' : '');
    button.setAttribute('aria-label', 'Level ' + (level + 1) + ', ' +
      (best ? 'best ' + best : 'not cleared yet') + (fewest ? ', fewest ' + fewest : '') +
      (star ? ', cleared in the fewest' : ''));
    if (level === view.level) button.setAttribute('aria-current', 'true');
    button.addEventListener('click', function () {
      if (Module.command) Module.command(view.goto + level);
      showHelp(false);
      element('screen').focus();
    });
    var item = document.createElement('li');
    item.appendChild(button);
    return item;
  }

  function refit() {
    if (window.Module && Module.refit) Module.refit();
  }

  // Closing a panel gives the keys back to the game.
  function showHelp(open) {
    var wasOpen = document.body.classList.contains('help-open');
    document.body.classList.toggle('help-open', open);
    element('help-button').setAttribute('aria-expanded', String(open));
    if (open) element('dark-board').focus();
    if (wasOpen && !open) element('screen').focus();
  }

  function showMenu(open) {
    var menu = element('menu');
    var wasOpen = !menu.hidden;
    menu.hidden = !open;
    element('menu-button').setAttribute('aria-expanded', String(open));
    if (open && menu.firstChild) menu.firstChild.focus();
    if (wasOpen && !open) element('screen').focus();
  }

  // The program's Menu, as page buttons that send its commands.
  function fillMenu(items) {
    var menu = element('menu');
    menu.textContent = '';
    items.forEach(function (item) {
      var button = document.createElement('button');
      button.type = 'button';
      button.textContent = item[0];
      button.addEventListener('click', function () {
        showMenu(false);
        Module.command(item[1]);
      });
      menu.appendChild(button);
    });
  }

  function listenControls() {
    element('help-button').addEventListener('click', function () {
      showMenu(false);
      showHelp(!document.body.classList.contains('help-open'));
    });
    element('menu-button').addEventListener('click', function () {
      showHelp(false);
      showMenu(element('menu').hidden);
    });
    element('read-board').addEventListener('click', function () {
      if (window.Module && Module.pressKey) Module.pressKey('L');
    });
    var chooseView = function (large) {
      settings.view = large ? 'large' : 'handheld';
      keepSettings();
      refit();
    };
    element('view-button').addEventListener('click', function () {
      chooseView(!document.body.classList.contains('large'));
      element('view-button').focus();
    });
    element('large-board').addEventListener('change', function (e) { chooseView(e.target.checked); });
    element('dark-board').checked = !!settings.dark;
    element('dark-board').addEventListener('change', function (e) {
      settings.dark = e.target.checked;
      keepSettings();
      if (window.Module && Module.setting) Module.setting(DARK_BOARD, settings.dark);
    });
    element('reduced-motion').checked = reducedMotion();
    element('reduced-motion').addEventListener('change', function (e) {
      settings.motion = e.target.checked ? 'reduce' : 'full';
      keepSettings();
    });
    // Escape and a press elsewhere close the open help or Menu, and are not
    // the game's.
    var open = function () {
      return document.body.classList.contains('help-open') || !element('menu').hidden;
    };
    var close = function () {
      showHelp(false);
      showMenu(false);
    };
    window.addEventListener('keydown', function (e) {
      if (e.key !== 'Escape' || !open()) return;
      e.preventDefault();
      e.stopPropagation();
      close();
    }, true);
    window.addEventListener('pointerdown', function (e) {
      if (!open() || e.target.closest('#help, #help-button, #menu, #menu-button')) return;
      e.stopPropagation();
      close();
    }, true);
  }

  // The game's words to the screen reader, those of one turn of the program
  // read together.
  var spoken = [];
  function say(text) {
    if (!spoken.length) {
      setTimeout(function () {
        element('narration').textContent = spoken.join('. ');
        spoken = [];
      }, 0);
    }
    spoken.push(text);
  }

  // The game reached its first frame (marked for whoever measures the
  // start): from now on the site is kept for playing offline (a build that
  // cannot start is never kept), and a new build found on a later visit is
  // offered once it is kept.
  function keepOffline() {
    performance.mark('zolt-first-frame');
    if (!('serviceWorker' in navigator)) return;
    var hadWorker = !!navigator.serviceWorker.controller;
    navigator.serviceWorker.register('sw.js', { updateViaCache: 'none' }).then(function (registration) {
      registration.addEventListener('updatefound', function () {
        var worker = registration.installing;
        if (!hadWorker || !worker) return;
        worker.addEventListener('statechange', function () {
          if (worker.state !== 'activated') return;
          element('update').hidden = false;
          refit();
        });
      });
    }).catch(function () {
      // No offline copy (a private window, storage refused): play online.
    });
  }

  function showClosed() {
    element('closed').hidden = false;
    element('again').focus();
  }

  function start() {
    element('retry').addEventListener('click', function () { location.reload(); });
    element('again').addEventListener('click', function () { location.reload(); });
    element('reload').addEventListener('click', function () { location.reload(); });
    listenControls();
    if (location.protocol === 'file:') {
      fail(new Error('Zolt cannot load from a file address. Serve this folder with a web ' +
                     'server and open its http:// address.'));
      return;
    }
    if (typeof WebAssembly !== 'object') {
      fail(new Error('This browser cannot run WebAssembly, which Zolt needs.'));
      return;
    }
    // The address's flags pin the screen as the desktop program's flags do;
    // without them it is turned to the window's shape and follows it.
    var flags = new URLSearchParams(location.search);
    var pinned = ['qvga', 'vga', 'landscape'].filter(function (f) { return flags.has(f); });
    var root = document.documentElement;
    var args = pinned.map(function (f) { return '--' + f; });
    if (!pinned.length && root.clientWidth > root.clientHeight) args.push('--landscape');
    var level = keptLevel();
    if (level) args.push('--start-level', level);

    var wasm = fetchFile('zolt.wasm');
    wasm.catch(fail);
    // The program's pictures, a file a set, fetched beside it: the set its
    // screen draws with (the small one for --qvga) at once, another only if
    // the program asks for it.
    var pictureSets = {};
    var pictures = function (set) {
      if (!pictureSets[set]) {
        var name = 'zolt-' + set + '.pack';
        pictureSets[set] = fetchFile(name).then(function (response) {
          return response.arrayBuffer().then(function (bytes) { return new Uint8Array(bytes); }, function () {
            throw new Error('The network is down or the server cannot be reached: ' + name +
                            ' could not be fetched whole.');
          });
        });
        pictureSets[set].catch(fail);
      }
      return pictureSets[set];
    };
    pictures(pinned.indexOf('qvga') >= 0 && pinned.indexOf('vga') < 0 ? 'lo' : 'hi');
    window.Module = {
      canvas: element('screen'),
      arguments: args,
      followWindow: pinned.length === 0,
      stage: stage,
      onFit: placeAround,
      onOpen: function () { if (settings.dark) Module.setting(DARK_BOARD, true); },
      onStatus: showStatus,
      onFirstFrame: keepOffline,
      onClosed: showClosed,
      onNarration: function (kind, text) { say(text); },
      onMessageBox: function (text) { element('announce').textContent = text; },
      onMenu: fillMenu,
      reducedMotion: reducedMotion,
      pictures: pictures,
      instantiateWasm: function (imports, receive) {
        wasm.then(function (response) { return instantiate(response, imports); })
          .then(function (made) { receive(made.instance, made.module); })
          .catch(fail);
        return {};
      },
      onAbort: function (what) {
        fail(new Error('Zolt stopped: ' + what));
      },
    };
    ZoltPacks.prepare(Module).then(function () { return loadScript('zolt.js'); }).catch(fail);
  }

  start();
})();
