// The level editor: a 9 x 9 grid painted with the game's own cell pictures
// by mouse, touch or keys; the verdict of the game's solver and analyser on
// each edit, from a worker; the pack's 64 levels in a strip (the player's
// first, then those of a generated pack at their places); Play in the game
// and back; the pack file and a share link out, a file or a link in.
'use strict';

(function () {
  var SIDE = 9;
  var CELLS = SIDE * SIDE;
  var LEVELS = 64;
  var TILE = 32;
  var THUMB_TILE = 8;  // the strip's pictures
  var WALL = 9;
  var EMPTY = 0;
  var VERDICT_AT_ONCE = 100;  // ms: a longer verdict shows that it is under way
  var STATE_KEY = 'zolt.editor';
  var TRY_KEY = 'zolt.try';
  var ORIGIN = 'made in the level editor';
  var MARK = /^# Zolt level pack, made in the level editor: levels (\d+) to 64 from pack (\d+)\r?$/m;
  var PAINTS = [[WALL, 'Wall'], [EMPTY, 'Empty']].concat(
    [1, 2, 3, 4, 5, 6, 7, 8].map(function (c) { return [c, 'Colour ' + c]; }));

  function element(id) {
    return document.getElementById(id);
  }

  // A bare room: the border walled, the rest empty.
  function bareCells() {
    var cells = '';
    for (var i = 0; i < CELLS; i++) {
      var col = i % SIDE;
      var row = Math.floor(i / SIDE);
      var border = row === 0 || row === SIDE - 1 || col === 0 || col === SIDE - 1;
      cells += border ? WALL : EMPTY;
    }
    return cells;
  }

  // own: the player's boards (81 digits each, 1 to 64 of them); fill: the
  // boards of pack fillNumber at their places (null where not made yet).
  var state = {
    own: [bareCells()],
    fillNumber: 1,
    fillEdition: 0,
    fill: [],
    selected: 0,
  };
  var paint = 1;
  var cursor = SIDE + 1;
  var pictures = {};
  var edition = 0;
  var wasm = null;

  function notice(text) {
    element('notice-text').textContent = text;
    element('notice').hidden = false;
    element('notice-close').focus();
  }

  function save() {
    try {
      localStorage.setItem(STATE_KEY, JSON.stringify(state));
    } catch (e) {
      // No storage: the pack lasts this visit.
    }
  }

  function load() {
    try {
      var kept = JSON.parse(localStorage.getItem(STATE_KEY) || 'null');
      if (kept && Array.isArray(kept.own) && kept.own.length >= 1 && kept.own.length <= LEVELS &&
          kept.own.every(function (c) { return /^[0-9]{81}$/.test(c); })) {
        state = kept;
        state.fill = Array.isArray(kept.fill) ? kept.fill : [];
        state.selected = Math.min(Math.max(kept.selected | 0, 0), LEVELS - 1);
      }
    } catch (e) {
      // A draft that cannot be read starts afresh.
    }
  }

  function isOwn(index) {
    return index < state.own.length;
  }

  // The board at a place of the pack, or null where its fill is not made yet.
  function boardAt(index) {
    return isOwn(index) ? state.own[index] : state.fill[index] || null;
  }

  function fillReady() {
    for (var i = state.own.length; i < LEVELS; i++) if (!state.fill[i]) return false;
    return state.fillEdition === edition;
  }

  // Pictures: the game's, as its frame draws each cell.
  function picture(cells, index) {
    var code = Number(cells[index]);
    var col = index % SIDE;
    var row = Math.floor(index / SIDE);
    var border = row === 0 || row === SIDE - 1 || col === 0 || col === SIDE - 1;
    if (code === EMPTY) return pictures[(col + row) % 2 === 0 ? 'alt0' : '0'];
    if (code === WALL && !border) return pictures.alt9;
    return pictures[String(code)];
  }

  function loadPictures() {
    var names = ['0', '1', '2', '3', '4', '5', '6', '7', '8', '9', 'alt0', 'alt9'];
    return Promise.all(names.map(function (name) {
      return new Promise(function (resolve) {
        var image = new Image();
        image.onload = image.onerror = function () { resolve(); };
        image.src = 'cell-' + name + '.png';
        pictures[name] = image;
      });
    }));
  }

  function drawBoard(canvas, cells, tile, withCursor) {
    var context = canvas.getContext('2d');
    context.imageSmoothingEnabled = false;
    for (var i = 0; i < CELLS; i++) {
      var image = picture(cells, i);
      var x = (i % SIDE) * tile;
      var y = Math.floor(i / SIDE) * tile;
      if (image && image.complete && image.naturalWidth) context.drawImage(image, x, y, tile, tile);
    }
    if (!withCursor) return;
    context.strokeStyle = '#ffffff';
    context.lineWidth = 2;
    context.strokeRect((cursor % SIDE) * tile + 1, Math.floor(cursor / SIDE) * tile + 1,
                       tile - 2, tile - 2);
  }

  function drawGrid() {
    var cells = boardAt(state.selected) || bareCells();
    drawBoard(element('grid'), cells, TILE, document.activeElement === element('grid'));
    element('grid').dataset.cells = cells;
    var own = isOwn(state.selected);
    element('level-title').textContent = 'Level ' + (state.selected + 1) +
      (own ? '' : ', from pack ' + state.fillNumber);
    var note = element('fill-note');
    note.hidden = own;
    note.textContent = own ? '' : 'This level comes from pack ' + state.fillNumber +
      '. Duplicate it to make it one of yours.';
  }

  // The strip: a small picture of each of the 64 levels, the filled ones marked.
  function drawStrip() {
    var strip = element('strip');
    var focused = strip.contains(document.activeElement) ? document.activeElement.dataset.index : '';
    strip.textContent = '';
    for (var i = 0; i < LEVELS; i++) {
      var button = document.createElement('button');
      button.type = 'button';
      button.dataset.index = String(i);
      var own = isOwn(i);
      if (!own) button.classList.add('filled');
      if (i === state.selected) button.setAttribute('aria-current', 'true');
      var cells = boardAt(i);
      var thumb = document.createElement('canvas');
      thumb.width = thumb.height = SIDE * THUMB_TILE;
      if (cells) drawBoard(thumb, cells, THUMB_TILE, false);
      button.appendChild(thumb);
      var label = document.createElement('span');
      label.textContent = (i + 1) + (own ? '' : ' \u00b7 pack');
      button.appendChild(label);
      button.setAttribute('aria-label', 'Level ' + (i + 1) + (own ? ', yours' : ', from pack ' +
        state.fillNumber + (cells ? '' : ', not made yet')));
      button.addEventListener('click', select.bind(null, i));
      var item = document.createElement('li');
      item.appendChild(button);
      strip.appendChild(item);
    }
    var again = focused && strip.querySelector('[data-index="' + focused + '"]');
    if (again) again.focus();
    var selectedOwn = isOwn(state.selected);
    element('delete').disabled = !selectedOwn || state.own.length === 1;
    element('earlier').disabled = !selectedOwn || state.selected === 0;
    element('later').disabled = !selectedOwn || state.selected >= state.own.length - 1;
    element('add').disabled = state.own.length >= LEVELS;
    element('duplicate').disabled = state.own.length >= LEVELS || !boardAt(state.selected);
  }

  function showAll() {
    drawGrid();
    drawStrip();
    showFill();
    askVerdict();
  }

  function select(index) {
    state.selected = index;
    save();
    showAll();
  }

  // --- the workers -------------------------------------------------------

  function compileProgram() {
    if (!wasm) {
      wasm = fetch('zolt-edit.wasm').then(function (response) {
        if (!response.ok) throw new Error('zolt-edit.wasm: the server answered ' + response.status);
        return response.arrayBuffer();
      }).then(function (bytes) { return WebAssembly.compile(bytes); });
    }
    return wasm;
  }

  // A worker running the game's code; ask(request) answers a promise, or
  // calls onPart for each of a request's answers.
  function Helper() {
    this.next = 1;
    this.calls = {};
    this.start();
  }

  Helper.prototype.start = function () {
    var self = this;
    var ready;
    this.ready = new Promise(function (resolve) { ready = resolve; });
    this.worker = new Worker('edit-worker.js');
    this.worker.onmessage = function (event) {
      var data = event.data;
      if (data.ready) {
        edition = data.edition;
        ready();
        return;
      }
      if (data.progress !== undefined) {
        if (self.onProgress) self.onProgress(data.progress);
        return;
      }
      var call = self.calls[data.id];
      if (!call) return;
      if (call.part) {
        call.part(data);
        return;
      }
      delete self.calls[data.id];
      call.resolve(data);
    };
    compileProgram().then(function (module) {
      self.worker.postMessage({ module: module });
    }, function (error) {
      notice('The editor cannot measure levels: ' + error.message);
    });
  };

  // Drops what it was doing (a long analysis) and starts afresh.
  Helper.prototype.restart = function () {
    this.worker.terminate();
    this.calls = {};
    this.start();
  };

  Helper.prototype.ask = function (request, part) {
    var self = this;
    request.id = this.next++;
    return new Promise(function (resolve) {
      self.calls[request.id] = { resolve: resolve, part: part };
      self.worker.postMessage(request);
    });
  };

  var measurer = new Helper();
  var filler = null;

  // --- the verdict -------------------------------------------------------

  var refusedBoard = null;  // the last board shown refused
  var asked = null;  // the board whose verdict is on its way
  var askedAt = 0;
  var pending = null;  // the board drawn since
  var slow = 0;

  function askVerdict() {
    var cells = boardAt(state.selected);
    if (!cells) {
      element('verdict-body').textContent = 'This level of pack ' + state.fillNumber +
        ' is being made.';
      return;
    }
    if (asked !== null) {
      pending = cells;
      // A long analysis of a board drawn over since is not waited for.
      if (performance.now() - askedAt > VERDICT_AT_ONCE) {
        measurer.restart();
        send(pending);
      }
      return;
    }
    send(cells);
  }

  function send(cells) {
    asked = cells;
    pending = null;
    askedAt = performance.now();
    clearTimeout(slow);
    slow = setTimeout(function () {
      element('measuring').hidden = false;
      element('measured').textContent = '';
    }, VERDICT_AT_ONCE);
    measurer.ask({ verdict: cells }).then(function (data) {
      if (asked !== cells) return;
      asked = null;
      clearTimeout(slow);
      if (pending !== null) {
        send(pending);
        return;
      }
      element('measuring').hidden = true;
      showVerdict(cells, data.verdict);
    });
  }

  measurer.onProgress = function (boards) {
    element('measuring').hidden = false;
    element('measured').textContent = boards.toLocaleString('en') + ' boards listed';
  };

  function row(list, term, value, kind) {
    var dt = document.createElement('dt');
    dt.textContent = term;
    var dd = document.createElement('dd');
    dd.textContent = value;
    if (kind) dd.className = kind;
    list.appendChild(dt);
    list.appendChild(dd);
  }

  function percent(part, whole) {
    return whole ? Math.round(100 * part / whole) + ' %' : '\u2013';
  }

  function figures(cells) {
    var counts = { blocks: 0, walls: 0, empty: 0, colours: {} };
    for (var i = 0; i < CELLS; i++) {
      var code = Number(cells[i]);
      if (code === WALL) counts.walls++;
      else if (code === EMPTY) counts.empty++;
      else {
        counts.blocks++;
        counts.colours[code] = (counts.colours[code] || 0) + 1;
      }
    }
    return counts;
  }

  // The refusal or the warnings, then the measures: the same as
  // zolt-solve --analyse says of the level.
  function showVerdict(cells, lines) {
    var body = element('verdict-body');
    body.textContent = '';
    var list = document.createElement('dl');
    var level = '';
    var warnings = [];
    lines.forEach(function (line) {
      if (line[0] === 'level') level = line[1];
      if (line[0] === 'warning') warnings.push(line[1]);
      if (line[0] === 'refused') {
        row(list, 'Refused', 'the pack format refuses it: ' + line[1], 'refused');
        refusedBoard = cells;
      }
      if (line[0] === 'analysis') body.dataset.analysis = line[1];
    });
    body.dataset.level = level;
    var counts = figures(cells);
    row(list, 'Figures', counts.blocks + ' blocks of ' + Object.keys(counts.colours).length +
      ' colours, ' + counts.walls + ' walls, ' + counts.empty + ' empty cells, ' +
      level.length + ' characters');
    warnings.forEach(function (warning) { row(list, 'Warning', warning, 'warning'); });
    var analysis = lines.filter(function (line) { return line[0] === 'analysis'; })[0];
    // The game ends a level only after a move, so a board with no block never ends.
    if (analysis && !counts.blocks) {
      row(list, 'Solvable', 'no: there is no block to move, so the level never ends', 'refused');
    } else if (analysis) {
      measures(list, JSON.parse(analysis[1]));
    }
    body.appendChild(list);
  }

  function measures(list, a) {
    if (!a.complete) {
      row(list, 'Solvable', 'undecided: more boards than the analyser lists (1,000,000)', 'warning');
      return;
    }
    if (!a.solvable) {
      row(list, 'Solvable', 'no: no line of moves clears it (' + a.boards + ' boards)', 'refused');
      return;
    }
    row(list, 'Solvable', 'yes', 'good');
    row(list, 'Fewest moves', String(a.moves));
    row(list, 'Shortest solutions', (a.solutionsCapped ? 'at least ' : '') + a.solutions +
      ' distinct');
    row(list, 'Losing first moves', a.losingFirstMoves + ' of ' + a.firstMoves + ' (' +
      percent(a.losingFirstMoves, a.firstMoves) + ')');
    // The analyser's model: 2 x counter-intuitive moves + planning depth + moves / 2 + traps / 4.
    row(list, 'Difficulty', a.difficulty.toFixed(2) + ' (' + a.counterMoves +
      ' counter-intuitive moves, planned ' + a.planningDepth + ' deep, ' + a.traps + ' traps)');
    row(list, 'A random player wins', a.winChance >= 0.01 ? a.winChance.toFixed(2)
      : a.winChance.toPrecision(2));
    row(list, 'Boards', a.boards + ', ' + a.deadBoards + ' of them lost');
    row(list, 'Chain reaction', a.chain);
    row(list, 'Every solution uses', a.needs.length ? a.needs.join(', ') : 'no special idea');
  }

  // --- drawing -----------------------------------------------------------

  // True when the cell changed: the grid is drawn again, and of the strip
  // only the level's own picture (a paint changes nothing else there).
  function paintCell(index, code) {
    if (!isOwn(state.selected)) return false;
    var cells = state.own[state.selected];
    if (Number(cells[index]) === code) return false;
    state.own[state.selected] = cells.slice(0, index) + code + cells.slice(index + 1);
    save();
    drawGrid();
    var thumb = element('strip').querySelector('[data-index="' + state.selected + '"] canvas');
    drawBoard(thumb, state.own[state.selected], THUMB_TILE, false);
    askVerdict();
    return true;
  }

  function cellAt(event) {
    var box = element('grid').getBoundingClientRect();
    var col = Math.floor((event.clientX - box.left) / box.width * SIDE);
    var row = Math.floor((event.clientY - box.top) / box.height * SIDE);
    if (col < 0 || col >= SIDE || row < 0 || row >= SIDE) return -1;
    return row * SIDE + col;
  }

  function listenGrid() {
    var grid = element('grid');
    var drawing = false;
    grid.addEventListener('pointerdown', function (e) {
      var index = cellAt(e);
      if (index < 0) return;
      drawing = true;
      grid.setPointerCapture(e.pointerId);
      grid.focus();
      cursor = index;
      if (!paintCell(index, paint)) drawGrid();
    });
    grid.addEventListener('pointermove', function (e) {
      if (!drawing) return;
      var index = cellAt(e);
      if (index >= 0) {
        cursor = index;
        if (!paintCell(index, paint)) drawGrid();
      }
    });
    var stop = function () { drawing = false; };
    grid.addEventListener('pointerup', stop);
    grid.addEventListener('pointercancel', stop);
    grid.addEventListener('focus', drawGrid);
    grid.addEventListener('blur', drawGrid);
    grid.addEventListener('keydown', function (e) {
      if (e.ctrlKey || e.altKey || e.metaKey) return;
      var col = cursor % SIDE;
      var row = Math.floor(cursor / SIDE);
      var moves = { ArrowLeft: [-1, 0], ArrowRight: [1, 0], ArrowUp: [0, -1], ArrowDown: [0, 1] };
      var code = null;
      if (moves[e.key]) {
        col = Math.min(SIDE - 1, Math.max(0, col + moves[e.key][0]));
        row = Math.min(SIDE - 1, Math.max(0, row + moves[e.key][1]));
        cursor = row * SIDE + col;
        drawGrid();
      } else if (/^[1-8]$/.test(e.key)) {
        code = Number(e.key);
      } else if (e.key === 'w' || e.key === 'W') {
        code = WALL;
      } else if (['0', 'e', 'E', 'Delete', 'Backspace'].indexOf(e.key) >= 0) {
        code = EMPTY;
      } else if (e.key === ' ' || e.key === 'Enter') {
        code = paint;
      } else {
        return;
      }
      e.preventDefault();
      if (code === null) return;
      choosePaint(code);
      paintCell(cursor, code);
    });
  }

  function choosePaint(code) {
    paint = code;
    Array.prototype.forEach.call(element('palette').children, function (button) {
      button.setAttribute('aria-checked', String(Number(button.dataset.code) === code));
    });
  }

  function makePalette() {
    var palette = element('palette');
    PAINTS.forEach(function (entry) {
      var button = document.createElement('button');
      button.type = 'button';
      button.setAttribute('role', 'radio');
      button.dataset.code = String(entry[0]);
      var image = document.createElement('img');
      image.alt = '';
      image.src = 'cell-' + (entry[0] === WALL ? 'alt9' : entry[0] === EMPTY ? 'alt0' : entry[0]) +
        '.png';
      button.appendChild(image);
      button.appendChild(document.createTextNode(entry[1]));
      button.addEventListener('click', function () { choosePaint(entry[0]); });
      palette.appendChild(button);
    });
    choosePaint(paint);
  }

  // --- the strip ---------------------------------------------------------

  function listenStrip() {
    element('add').addEventListener('click', function () {
      var at = isOwn(state.selected) ? state.selected + 1 : state.own.length;
      state.own.splice(at, 0, bareCells());
      select(at);
    });
    element('duplicate').addEventListener('click', function () {
      var cells = boardAt(state.selected);
      var at = isOwn(state.selected) ? state.selected + 1 : state.own.length;
      state.own.splice(at, 0, cells);
      select(at);
    });
    element('delete').addEventListener('click', function () {
      state.own.splice(state.selected, 1);
      select(Math.min(state.selected, state.own.length - 1));
    });
    var move = function (by) {
      var from = state.selected;
      var moved = state.own.splice(from, 1)[0];
      state.own.splice(from + by, 0, moved);
      select(from + by);
    };
    element('earlier').addEventListener('click', function () { move(-1); });
    element('later').addEventListener('click', function () { move(1); });
  }

  // --- the fill ----------------------------------------------------------

  function startFill(number) {
    if (filler) filler.worker.terminate();
    if (state.fillNumber !== number || state.fillEdition !== edition) {
      state.fillNumber = number;
      state.fill = [];
    }
    save();
    filler = new Helper();
    var made = 0;
    filler.ask({ fill: number }, function (data) {
      if (data.failed) {
        notice('Pack ' + number + ' cannot be made whole. Choose another pack for the rest.');
        return;
      }
      data.cells.forEach(function (cells) { state.fill[made++] = cells; });
      state.fillEdition = edition;
      save();
      drawStrip();
      showFill();
      if (!isOwn(state.selected) && made === state.selected + 1) {
        drawGrid();
        askVerdict();
      }
      if (made === LEVELS) filler.worker.terminate();
    });
    showFill();
  }

  function showFill() {
    var made = state.fill.filter(Boolean).length;
    var ready = fillReady();
    element('fill-number').placeholder = String(state.fillNumber);
    element('fill-state').textContent = state.own.length === LEVELS ? 'All 64 levels are yours.'
      : 'Levels ' + (state.own.length + 1) + ' to 64 from pack ' + state.fillNumber +
        (ready ? '.' : ': ' + made + ' of 64 made');
    var progress = element('fill-progress');
    progress.hidden = ready || state.own.length === LEVELS;
    progress.value = made;
  }

  function listenFill() {
    element('fill-form').addEventListener('submit', function (e) {
      e.preventDefault();
      var text = element('fill-number').value.trim();
      var n = ZoltLink.number(text);
      if (!n) {
        notice(ZoltLink.notNumber(text) + '.');
        return;
      }
      startFill(n);
      showAll();
    });
    element('fill-new').addEventListener('click', function () {
      startFill(ZoltLink.randomPack());
      showAll();
    });
  }

  // --- out: the file, the link, Play -------------------------------------

  function origin() {
    return state.own.length === LEVELS ? ORIGIN
      : ORIGIN + ': levels ' + (state.own.length + 1) + ' to 64 from pack ' + state.fillNumber;
  }

  // The pack file's text, once every level is there.
  function packText() {
    if (!fillReady()) {
      notice('The rest of the pack, from pack ' + state.fillNumber + ', is still being made (' +
             state.fill.filter(Boolean).length + ' of 64). Try again in a moment.');
      return Promise.reject(new Error('not ready'));
    }
    var cells = [];
    for (var i = 0; i < LEVELS; i++) cells.push(boardAt(i));
    return measurer.ask({ pack: { origin: origin(), cells: cells } }).then(function (data) {
      return data.text;
    });
  }

  function share(text) {
    ZoltLink.levelsFragment(new TextEncoder().encode(text)).then(function (fragment) {
      var play = ZoltLink.address('index.html', fragment);
      var edit = ZoltLink.address('edit.html', fragment);
      if (Math.max(play.length, edit.length) > ZoltLink.MOST_LINK) {
        notice('The pack makes a link of ' + edit.length + ' characters, longer than ' +
               ZoltLink.MOST_LINK + ': share the pack file instead.');
        return;
      }
      element('link-play').value = play;
      element('link-edit').value = edit;
      element('link-size').textContent = play.length + ' characters; a share link holds at most ' +
        ZoltLink.MOST_LINK + '.';
      element('links').hidden = false;
    });
  }

  // The level in the game at once: the pack with the level drawn, where the
  // rest is not made yet the same level again, played from a store of its own.
  function play() {
    var cells = [];
    for (var i = 0; i < LEVELS; i++) cells.push(boardAt(i) || boardAt(state.selected));
    if (refusedBoard === boardAt(state.selected)) {
      notice('The pack format refuses this level, so the game cannot play it: see the verdict.');
      return;
    }
    measurer.ask({ pack: { origin: origin(), cells: cells } }).then(function (data) {
      sessionStorage.setItem(TRY_KEY, JSON.stringify({
        text: data.text, level: state.selected, back: 'edit.html',
      }));
      location.href = 'index.html#try';
    });
  }

  function listenOut() {
    element('export').addEventListener('click', function () {
      packText().then(function (text) { ZoltLink.download('zolt-pack.txt', text); }, function () {});
    });
    element('share').addEventListener('click', function () {
      packText().then(share, function () {});
    });
    element('play').addEventListener('click', play);
    Array.prototype.forEach.call(document.querySelectorAll('.copy'), function (button) {
      button.addEventListener('click', function () {
        var text = element(button.dataset.for).value;
        if (navigator.clipboard) navigator.clipboard.writeText(text).catch(function () {});
      });
    });
    element('notice-close').addEventListener('click', function () {
      element('notice').hidden = true;
      element('grid').focus();
    });
  }

  // --- in: a file or a link ----------------------------------------------

  // The pack read by the game's code; its own levels and fill as its
  // comment says the editor made them, else all 64 its own.
  function importPack(name, bytes) {
    if (bytes.length > ZoltLink.PACK_LIMIT) {
      notice(name + ': larger than 64 KiB, so it is not a pack. Nothing was changed.');
      return Promise.resolve(false);
    }
    return measurer.ask({ read: { name: name, bytes: bytes } }).then(function (data) {
      var refused = data.read.filter(function (line) { return line[0] === 'refused'; })[0];
      if (refused) {
        notice(refused[1] + '. Nothing was changed.');
        return false;
      }
      var boards = data.read.filter(function (line) { return line[0] === 'cells'; })
        .map(function (line) { return line[1]; });
      var mark = MARK.exec(new TextDecoder().decode(bytes));
      var own = mark ? Math.min(Math.max(Number(mark[1]) - 1, 1), LEVELS) : LEVELS;
      state.own = boards.slice(0, own);
      if (mark && ZoltLink.number(mark[2])) {
        state.fillNumber = Number(mark[2]);
        state.fillEdition = edition;
        state.fill = [];
        for (var i = own; i < LEVELS; i++) state.fill[i] = boards[i];
      }
      state.selected = 0;
      save();
      showAll();
      if (!fillReady() && state.own.length < LEVELS) startFill(state.fillNumber);
      var warnings = data.read.filter(function (line) { return line[0] === 'warning'; });
      if (warnings.length) notice(warnings.map(function (line) { return line[1]; }).join('\n'));
      return true;
    });
  }

  function importFile(file) {
    if (!file) return;
    file.arrayBuffer().then(function (buffer) {
      importPack(file.name, new Uint8Array(buffer));
    }, function () {
      notice(file.name + ' could not be read. Nothing was changed.');
    });
  }

  function importLink(text, asking) {
    return ZoltLink.read(ZoltLink.fragmentOf(text)).then(function (chosen) {
      if (chosen.kind !== 'levels') {
        notice('That is not a link to a pack file. Nothing was changed.');
        return false;
      }
      if (asking && !window.confirm('Open the pack of the link in the editor, in place of yours?'))
        return false;
      return importPack('the pack link', chosen.bytes);
    }, function (error) {
      notice(error.reason + '. ' + (error.advice ? error.advice + ' ' : '') + 'Nothing was changed.');
      return false;
    });
  }

  function listenIn() {
    element('import-file').addEventListener('change', function (e) {
      importFile(e.target.files[0]);
      e.target.value = '';
    });
    element('import-link-form').addEventListener('submit', function (e) {
      e.preventDefault();
      importLink(element('import-link').value, false);
    });
    ZoltLink.listenForDrops(importFile);
  }

  // A draft that is more than one bare level is worth asking about.
  function hasDraft() {
    return state.own.length > 1 || state.own[0] !== bareCells();
  }

  function start() {
    load();
    makePalette();
    listenGrid();
    listenStrip();
    listenFill();
    listenOut();
    listenIn();
    Promise.all([loadPictures(), measurer.ready]).then(function () {
      showAll();
      var fromLink = location.hash.indexOf('#levels=') === 0;
      var opened = fromLink ? importLink(location.hash, hasDraft()) : Promise.resolve(false);
      opened.then(function () {
        if (fromLink) history.replaceState(null, '', location.pathname);
        if (!fillReady() && state.own.length < LEVELS) startFill(state.fillNumber);
      });
    });
    // The site's worker keeps the editor's files too, for editing offline.
    if ('serviceWorker' in navigator) {
      navigator.serviceWorker.register('sw.js').then(function () {
        return navigator.serviceWorker.ready;
      }).then(function (registration) {
        registration.active.postMessage('keep the editor');
      }).catch(function () {
        // No offline copy: edit online.
      });
    }
  }

  start();
})();
