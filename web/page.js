// The page around the game: chooses the screen, loads the program and names
// what failed when it cannot, places the help, shows the game's status line
// and the levels reached, offers a fresh start once the game has closed, and
// keeps an offline copy of the site once it runs.
'use strict';

(function () {
  // CSS pixels: the help's narrowest and widest column beside the screen and
  // the gap on either side of it; the help button's largest and smallest
  // side and its distance from the window's edges.
  var HELP_MIN = 180;
  var HELP_MAX = 300;
  var GAP = 24;
  var BUTTON_MAX = 32;
  var BUTTON_MIN = 20;
  var BUTTON_EDGE = 4;
  // CSS pixels between the status line and what it stands beside.
  var LINE_GAP = 8;

  function element(id) {
    return document.getElementById(id);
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

  // The help goes beside the screen where the window leaves room for it,
  // the screen and the help then centred together (the screen staying on the
  // layout's grid), under the status line; elsewhere behind the "?" button.
  function placeAround(box, view, grid) {
    var help = element('help');
    var width = Math.min(HELP_MAX, view[0] - box.width - 3 * GAP);
    var beside = width >= HELP_MIN;
    document.body.classList.toggle('help-beside', beside);
    if (!beside) {
      help.removeAttribute('style');
      placeButton(box, view);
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

  // The button takes the top right corner, as large as the wider of the
  // bands the screen leaves free there (right of it, or above it) allows.
  // Where both are too narrow it sits over the screen's lower right corner,
  // the empty end of the menu bar.
  function placeButton(box, view) {
    var button = element('help-button');
    button.hidden = false;
    var band = Math.max(view[0] - box.left - box.width, box.top) - 2 * BUTTON_EDGE;
    var side = Math.min(BUTTON_MAX, Math.max(BUTTON_MIN, Math.floor(band)));
    button.style.width = side + 'px';
    button.style.height = side + 'px';
    button.style.right = BUTTON_EDGE + 'px';
    button.style.top = band >= BUTTON_MIN ? BUTTON_EDGE + 'px' : 'auto';
    button.style.bottom = band >= BUTTON_MIN ? 'auto' : BUTTON_EDGE + 'px';
  }

  // Closing the help gives the keys back to the game.
  function showHelp(open) {
    var wasOpen = document.body.classList.contains('help-open');
    document.body.classList.toggle('help-open', open);
    element('help-button').setAttribute('aria-expanded', String(open));
    if (wasOpen && !open) element('screen').focus();
  }

  function listenHelp() {
    element('help-button').addEventListener('click', function () {
      showHelp(!document.body.classList.contains('help-open'));
    });
    // Escape and a press elsewhere close the open help, and are not the game's.
    window.addEventListener('keydown', function (e) {
      if (e.key !== 'Escape' || !document.body.classList.contains('help-open')) return;
      e.preventDefault();
      e.stopPropagation();
      showHelp(false);
    }, true);
    window.addEventListener('pointerdown', function (e) {
      if (!document.body.classList.contains('help-open')) return;
      if (e.target.closest('#help, #help-button')) return;
      e.stopPropagation();
      showHelp(false);
    }, true);
  }

  // The game reached its first frame (marked for whoever measures the
  // start): from now on the site is kept for playing offline (a build that
  // cannot start is never kept).
  function keepOffline() {
    performance.mark('zolt-first-frame');
    if (!('serviceWorker' in navigator)) return;
    navigator.serviceWorker.register('sw.js').catch(function () {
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
    listenHelp();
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

    var wasm = fetchFile('zolt.wasm');
    wasm.catch(fail);
    window.Module = {
      canvas: element('screen'),
      arguments: args,
      followWindow: pinned.length === 0,
      onFit: placeAround,
      onStatus: showStatus,
      onFirstFrame: keepOffline,
      onClosed: showClosed,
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
    loadScript('zolt.js').catch(fail);
  }

  start();
})();
