// Level packs in the address, for the game page and the editor (and the
// files both take in and give out): #pack=N is
// generated pack N; #levels=DATA is a pack file's bytes, deflated (zlib,
// whose checksum finds a link that was damaged on its way) and written in
// base64url. A link is at most MOST_LINK characters when made here; one
// that arrives is read whatever its length, up to the pack file's limit once
// inflated.
'use strict';

var ZoltLink = (function () {
  var MOST_LINK = 8000;
  var PACK_LIMIT = 65536;  // bytes, as the program reads a pack file
  var MOST_PACK = 2147483647;

  function bytesToBase64Url(bytes) {
    var text = '';
    for (var i = 0; i < bytes.length; i += 0x8000)
      text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(text).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
  }

  function base64UrlToBytes(data) {
    if (!/^[A-Za-z0-9_-]+$/.test(data) || data.length % 4 === 1) return null;
    var text = atob(data.replace(/-/g, '+').replace(/_/g, '/'));
    var bytes = new Uint8Array(text.length);
    for (var i = 0; i < text.length; i++) bytes[i] = text.charCodeAt(i);
    return bytes;
  }

  // A link refused: its message says what is wrong (reason), what the game's
  // start does about it (then) and what the player can do (advice); a page
  // that is asked for a link says reason and advice, then its own words.
  function refusal(reason, then, advice) {
    var error = new Error(reason + then + (advice ? ' ' + advice : ''));
    error.reason = reason;
    error.advice = advice || '';
    return error;
  }

  function damaged(why) {
    return refusal('This pack link is damaged (' + why + ')', ', so it was not opened.',
                   'Ask for the link again, or for the pack as a file.');
  }

  function notNumber(text) {
    return '"' + text.slice(0, 20) + '" is not a pack number: a pack is a whole number from 1 to ' +
      MOST_PACK;
  }

  // A generated pack's number, at random.
  function randomPack() {
    var values = new Uint32Array(1);
    crypto.getRandomValues(values);
    return values[0] % MOST_PACK + 1;
  }

  // The fragment of a link pasted, or of the fragment alone.
  function fragmentOf(text) {
    var at = text.indexOf('#');
    return at < 0 ? '#' + text.trim() : text.slice(at).trim();
  }

  // Reads the stream whole, refusing more than PACK_LIMIT bytes.
  function readBounded(stream) {
    var reader = stream.getReader();
    var parts = [];
    var total = 0;
    function next() {
      return reader.read().then(function (chunk) {
        if (chunk.done) {
          var bytes = new Uint8Array(total);
          var at = 0;
          parts.forEach(function (part) { bytes.set(part, at); at += part.length; });
          return bytes;
        }
        total += chunk.value.length;
        if (total > PACK_LIMIT) {
          reader.cancel();
          var tooLarge = refusal('This pack link holds more than a pack file may (64 KiB)',
                                 ', so it was not opened.');
          tooLarge.tooLarge = true;
          throw tooLarge;
        }
        parts.push(chunk.value);
        return next();
      });
    }
    return next();
  }

  function inflate(bytes) {
    var stream = new Blob([bytes]).stream().pipeThrough(new DecompressionStream('deflate'));
    return readBounded(stream).catch(function (error) {
      if (error.tooLarge) throw error;
      throw damaged('its data does not unpack');
    });
  }

  function deflate(bytes) {
    var stream = new Blob([bytes]).stream().pipeThrough(new CompressionStream('deflate'));
    return new Response(stream).arrayBuffer().then(function (buffer) {
      return new Uint8Array(buffer);
    });
  }

  // A pack's number from text, or 0 when it is none.
  function number(text) {
    if (!/^[0-9]{1,10}$/.test(text)) return 0;
    var n = Number(text);
    return n >= 1 && n <= MOST_PACK ? n : 0;
  }

  // What an address's fragment names: { kind: 'builtin' }, { kind: 'pack',
  // number }, { kind: 'levels', bytes } or { kind: 'try' }; a promise that
  // fails with the message to show.
  function read(hash) {
    var fragment = hash.replace(/^#/, '');
    if (fragment === '') return Promise.resolve({ kind: 'builtin' });
    if (fragment === 'try') return Promise.resolve({ kind: 'try' });
    var match = /^(pack|levels)=(.*)$/.exec(fragment);
    if (!match) {
      return Promise.reject(refusal('The address names no pack (#' + fragment.slice(0, 40) + ')',
                                    ', so the built-in levels are played.'));
    }
    if (match[1] === 'pack') {
      var n = number(decodeURIComponent(match[2]));
      if (n) return Promise.resolve({ kind: 'pack', number: n });
      return Promise.reject(refusal(notNumber(decodeURIComponent(match[2])), '.'));
    }
    var bytes = base64UrlToBytes(match[2]);
    if (!bytes) return Promise.reject(damaged('it holds characters no pack link has'));
    return inflate(bytes).then(function (text) { return { kind: 'levels', bytes: text }; });
  }

  // The fragment for a pack file's bytes.
  function levelsFragment(bytes) {
    return deflate(bytes).then(function (packed) { return '#levels=' + bytesToBase64Url(packed); });
  }

  // The address of page (a file of this site) with the fragment.
  function address(page, fragment) {
    return new URL(page + fragment, location.href).href;
  }

  // A file dropped anywhere on the page goes to open.
  function listenForDrops(open) {
    document.addEventListener('dragover', function (e) {
      if (e.dataTransfer && Array.prototype.indexOf.call(e.dataTransfer.types, 'Files') >= 0)
        e.preventDefault();
    });
    document.addEventListener('drop', function (e) {
      if (!e.dataTransfer || !e.dataTransfer.files.length) return;
      e.preventDefault();
      open(e.dataTransfer.files[0]);
    });
  }

  // Saves data (text or bytes) as a download named fileName.
  function download(fileName, data) {
    var link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([data], { type: 'text/plain' }));
    link.download = fileName;
    document.body.appendChild(link);
    link.click();
    link.remove();
  }

  return {
    MOST_LINK: MOST_LINK,
    PACK_LIMIT: PACK_LIMIT,
    MOST_PACK: MOST_PACK,
    number: number,
    notNumber: notNumber,
    randomPack: randomPack,
    fragmentOf: fragmentOf,
    read: read,
    levelsFragment: levelsFragment,
    address: address,
    listenForDrops: listenForDrops,
    download: download,
  };
})();
