// The game page's choice of levels: the built-in ones, a new generated pack
// (a random number, shown), pack N, a pack file opened or dropped on the
// page, a pack link, and the editor's level being tried (#try). The address
// says what is played, and a new choice is a new visit to it. A pack that
// is refused never reaches the program: a message says why and the levels
// played, and their progress, stay as they were.
'use strict';

var ZoltPacks = (function () {
  var LEVELS = 64;
  var TRY_KEY = 'zolt.try';  // sessionStorage: the editor's pack and level to try
  var choice = { kind: 'builtin' };
  var name = '';  // the pack file's, for messages
  var bytes = null;  // the pack file's
  var view = null;  // the game's last status

  function element(id) {
    return document.getElementById(id);
  }

  function notice(text) {
    element('pack-notice-text').textContent = text;
    element('pack-notice').hidden = false;
    element('pack-notice-close').focus();
  }

  // The program's answer (text up to its NUL) to a call with the buffer
  // holding head's bytes, then body.
  function call(module, head, body, fn, argument) {
    var headBytes = new TextEncoder().encode(head);
    var at = module._zolt_page_buffer(headBytes.length + body.length);
    module.HEAPU8.set(headBytes, at);
    module.HEAPU8.set(body, at + headBytes.length);
    var answer = module[fn](argument === undefined ? headBytes.length : argument);
    var heap = module.HEAPU8;
    var end = answer;
    while (heap[end]) end++;
    return new TextDecoder().decode(heap.subarray(answer, end));
  }

  // The game's own check of a pack: { refused } or { valueName, warnings }.
  function check(module, packName, packBytes) {
    var lines = call(module, packName, packBytes, '_zolt_check_pack').split('\n');
    if (lines[0] === 'refused') return { refused: lines[1] };
    return { valueName: lines[1], warnings: lines.slice(2) };
  }

  // A store of its own for a level tried: the pack's progress at the level.
  function scratchStore(valueName, level) {
    var hex = [level & 255, (level >> 8) & 255, 0, 0].map(function (b) {
      return (b < 16 ? '0' : '') + b.toString(16);
    });
    return 'REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Quarndle\\Zolt]\r\n"' + valueName +
      '"=hex:' + hex.join(',') + '\r\n';
  }

  function dropFragment() {
    history.replaceState(null, '', location.pathname + location.search);
  }

  // Once the program can answer, before it starts: the pack is checked and
  // kept as the file --levels reads, or refused and left out of the run.
  function usePack(module) {
    var result = check(module, name, bytes);
    var args = module.arguments;
    var at = args.indexOf('--levels');
    if (result.refused) {
      args.splice(at, 2);
      notice(result.refused + '. The built-in levels are played.');
      choice = { kind: 'builtin' };
      dropFragment();
      return;
    }
    args[at + 1] = call(module, '', bytes, '_zolt_keep_pack', 0);
    if (choice.kind === 'try') module.scratchStore = scratchStore(result.valueName, choice.level);
    if (result.warnings.length) notice(result.warnings.join('\n'));
  }

  function tried() {
    var kept = null;
    try {
      kept = JSON.parse(sessionStorage.getItem(TRY_KEY) || 'null');
    } catch (e) {
      kept = null;
    }
    if (!kept || typeof kept.text !== 'string') {
      throw new Error('There is no level to try: open it from the editor with Play. The ' +
                      'built-in levels are played.');
    }
    return kept;
  }

  // Adds to the program's arguments what the address chooses.
  function prepare(module) {
    return ZoltLink.read(location.hash).then(function (chosen) {
      choice = chosen;
      if (chosen.kind === 'try') {
        var kept = tried();
        choice = { kind: 'try', level: kept.level | 0, back: kept.back || 'edit.html' };
        // A level tried starts on itself, not on the level a reload kept.
        var at = module.arguments.indexOf('--start-level');
        if (at >= 0) module.arguments.splice(at, 2);
        bytes = new TextEncoder().encode(kept.text);
        name = 'the level tried';
      } else if (chosen.kind === 'levels') {
        bytes = chosen.bytes;
        name = 'the pack link';
      }
      if (chosen.kind === 'pack') module.arguments.push('--pack', String(chosen.number));
      if (bytes) {
        module.arguments.push('--levels', '');
        module.onRuntimeInitialized = function () { usePack(module); };
      }
      show();
    }).catch(function (error) {
      choice = { kind: 'builtin' };
      bytes = null;
      dropFragment();
      notice(error.message);
      show();
    });
  }

  // Another choice: the page is visited again at its address.
  function go(fragment) {
    if (fragment === location.hash || (fragment === '' && location.hash === '')) {
      location.reload();
      return;
    }
    location.hash = fragment;  // the hash change reloads
  }

  function goWithBytes(packName, packBytes) {
    if (packBytes.length > ZoltLink.PACK_LIMIT) {
      notice(packName + ': larger than 64 KiB, so it is not a pack. Nothing was changed.');
      return;
    }
    if (window.Module && window.Module.calledRun) {
      var result = check(window.Module, packName, packBytes);
      if (result.refused) {
        notice(result.refused + '. Nothing was changed.');
        return;
      }
    }
    ZoltLink.levelsFragment(packBytes).then(go);
  }

  function openFile(file) {
    if (!file) return;
    if (file.size > ZoltLink.PACK_LIMIT) {
      notice(file.name + ': larger than 64 KiB, so it is not a pack. Nothing was changed.');
      return;
    }
    file.arrayBuffer().then(function (buffer) {
      goWithBytes(file.name, new Uint8Array(buffer));
    }, function () {
      notice(file.name + ' could not be read. Nothing was changed.');
    });
  }

  // A link pasted: its fragment is checked here before the page goes to it.
  function openLink(text) {
    ZoltLink.read(ZoltLink.fragmentOf(text)).then(function (chosen) {
      if (chosen.kind === 'levels') goWithBytes('the pack link', chosen.bytes);
      else if (chosen.kind === 'pack') go('#pack=' + chosen.number);
      else notice('That is not a pack link. Nothing was changed.');
    }, function (error) {
      notice(error.reason + '. Nothing was changed.');
    });
  }

  function made() {
    return view && view.pack ? view.made : 0;
  }

  // What is played, how far a generated pack is made, and what can be done
  // with it.
  function show() {
    var now = element('pack-now');
    if (!now) return;
    var text = choice.kind === 'pack' ? 'Pack ' + choice.number
      : choice.kind === 'levels' ? 'A pack from a link'
      : choice.kind === 'try' ? 'The editor\'s pack, from level ' + (choice.level + 1)
      : 'The built-in levels';
    if (choice.kind === 'pack') text += made() < LEVELS ? ': ' + made() + ' of 64 levels made' : '';
    now.textContent = text;
    var progress = element('pack-made');
    progress.hidden = choice.kind !== 'pack' || made() >= LEVELS;
    progress.value = made();
    element('pack-share').hidden = choice.kind !== 'pack' && choice.kind !== 'levels';
    element('pack-save').hidden = choice.kind === 'builtin' || choice.kind === 'try' ||
      (choice.kind === 'pack' && made() < LEVELS);
    element('pack-back').hidden = choice.kind !== 'try';
    var making = view && view.making >= 0;
    var wait = element('making');
    wait.hidden = !making;
    if (making) {
      element('making-text').textContent = 'Making level ' + (view.making + 1) + ': ' +
        view.made + ' of ' + (view.making + 1) + ' made';
      element('making-bar').max = view.making + 1;
      element('making-bar').value = view.made;
    }
  }

  function status(gameView) {
    view = gameView;
    show();
  }

  function listen() {
    window.addEventListener('hashchange', function () { location.reload(); });
    element('pack-notice-close').addEventListener('click', function () {
      element('pack-notice').hidden = true;
      element('screen').focus();
    });
    element('pack-builtin').addEventListener('click', function () { go(''); });
    element('pack-new').addEventListener('click', function () {
      go('#pack=' + ZoltLink.randomPack());
    });
    element('pack-number-form').addEventListener('submit', function (e) {
      e.preventDefault();
      var text = element('pack-number').value.trim();
      var n = ZoltLink.number(text);
      if (n) go('#pack=' + n);
      else notice(ZoltLink.notNumber(text) + '.');
    });
    element('pack-link-form').addEventListener('submit', function (e) {
      e.preventDefault();
      openLink(element('pack-link').value);
    });
    element('pack-file').addEventListener('change', function (e) {
      openFile(e.target.files[0]);
      e.target.value = '';
    });
    ZoltLink.listenForDrops(openFile);
    element('pack-share').addEventListener('click', function () {
      var link = location.href;
      var done = function () { notice('The link to this pack is copied:\n' + link); };
      if (navigator.clipboard) navigator.clipboard.writeText(link).then(done, done);
      else done();
    });
    element('pack-save').addEventListener('click', function () {
      if (choice.kind === 'pack') {
        ZoltLink.download('zolt-pack-' + choice.number + '.txt',
                          call(window.Module, '', new Uint8Array(0), '_zolt_pack_text', 0));
      } else if (bytes) {
        ZoltLink.download('zolt-pack.txt', bytes);
      }
    });
    element('pack-back').addEventListener('click', function () {
      location.href = choice.back;
    });
  }

  listen();

  return {
    prepare: prepare,
    status: status,
    // The choice in play, for the tests and the editor's link.
    chosen: function () { return choice; },
  };
})();
