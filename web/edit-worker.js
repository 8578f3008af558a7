// The level editor's worker: the game's own code (zolt-edit.wasm) answering
// the editor. The first message brings the compiled program; then each
// message asks one thing and is answered with the same id:
//   { verdict: cells }          the board's level string and verdict
//   { pack: { origin, cells } } the pack file's text of 64 boards
//   { read: { name, bytes } }   a pack file checked and read
//   { fill: seed }              generated pack seed, posted as it is made:
//                               { filled: count, cells: [new boards] }
'use strict';

var program = null;

function answer(fn, head, body, argument) {
  var headBytes = new TextEncoder().encode(head);
  var bodyBytes = typeof body === 'string' ? new TextEncoder().encode(body) : body;
  var at = program._zolt_edit_buffer(headBytes.length + bodyBytes.length);
  program.HEAPU8.set(headBytes, at);
  program.HEAPU8.set(bodyBytes, at + headBytes.length);
  return text(program[fn](argument === undefined ? headBytes.length : argument));
}

function text(at) {
  var heap = program.HEAPU8;
  var end = at;
  while (heap[end]) end++;
  return new TextDecoder().decode(heap.subarray(at, end));
}

// Lines of a tag, a tab and a text, as [tag, text] pairs.
function lines(answered) {
  return answered.split('\n').filter(Boolean).map(function (line) {
    var tab = line.indexOf('\t');
    return [line.slice(0, tab), line.slice(tab + 1)];
  });
}

function fill(id, seed) {
  program._zolt_edit_fill_start(seed);
  var posted = 0;
  for (;;) {
    var made = program._zolt_edit_fill_step();
    if (made < 0) {
      postMessage({ id: id, failed: true });
      return;
    }
    if (made > posted) {
      var cells = [];
      for (; posted < made; posted++) cells.push(text(program._zolt_edit_fill_cells(posted)));
      postMessage({ id: id, filled: made, cells: cells });
    }
    if (made === 64) return;
  }
}

function serve(request) {
  var id = request.id;
  if ('verdict' in request) {
    postMessage({ id: id, verdict: lines(answer('_zolt_edit_verdict', '', request.verdict, 0)) });
  } else if ('pack' in request) {
    postMessage({ id: id, text: answer('_zolt_edit_pack', request.pack.origin,
                                       request.pack.cells.join('')) });
  } else if ('read' in request) {
    postMessage({ id: id, read: lines(answer('_zolt_edit_read', request.read.name,
                                             request.read.bytes)) });
  } else if ('fill' in request) {
    fill(id, request.fill);
  }
}

var waiting = [];

onmessage = function (event) {
  if (event.data.module) {
    self.Module = {
      instantiateWasm: function (imports, receive) {
        WebAssembly.instantiate(event.data.module, imports).then(function (instance) {
          receive(instance, event.data.module);
        });
        return {};
      },
      onRuntimeInitialized: function () {
        program = self.Module;
        postMessage({ ready: true, edition: program._zolt_edit_pack_edition() });
        waiting.splice(0).forEach(serve);
      },
    };
    importScripts('zolt-edit.js');
    return;
  }
  if (program) serve(event.data);
  else waiting.push(event.data);
};
