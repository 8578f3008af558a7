// Build steps of the site, run by web/web.cmake:
//   node site.mjs compress FILE
//     writes FILE.gz and FILE.br beside it (the same bytes from every run);
//   node site.mjs worker TEMPLATE OUT FILE... [-- LATER...]
//     writes the service worker OUT from TEMPLATE for the site files FILE...
//     (paths in the site folder), kept when it is installed, and LATER...,
//     kept once first fetched (the level editor's): each with its digest, and
//     a build name made from them all.

import { createHash } from 'node:crypto';
import { readFileSync, writeFileSync } from 'node:fs';
import { basename } from 'node:path';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';

function compress(file) {
  const bytes = readFileSync(file);
  writeFileSync(`${file}.gz`, gzipSync(bytes, { level: 9 }));
  writeFileSync(`${file}.br`, brotliCompressSync(bytes, {
    params: {
      [constants.BROTLI_PARAM_QUALITY]: constants.BROTLI_MAX_QUALITY,
      [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length,
    },
  }));
}

function worker(template, out, files) {
  const split = files.indexOf('--');
  const digests = (list) => list.map((file) =>
    [basename(file), `sha256-${createHash('sha256').update(readFileSync(file)).digest('base64')}`]);
  const now = digests(split < 0 ? files : files.slice(0, split));
  const later = digests(split < 0 ? [] : files.slice(split + 1));
  const build = createHash('sha256').update(JSON.stringify([now, later])).digest('hex').slice(0, 16);
  const list = (entries) => `[\n${entries.map((e) => `  ${JSON.stringify(e)}`).join(',\n')},\n]`;
  const text = readFileSync(template, 'utf8')
    .replace('@BUILD@', build)
    .replace('@FILES@', list(now))
    .replace('@LATER@', list(later));
  writeFileSync(out, text);
}

const [command, ...args] = process.argv.slice(2);
if (command === 'compress' && args.length === 1) {
  compress(args[0]);
} else if (command === 'worker' && args.length >= 3) {
  worker(args[0], args[1], args.slice(2));
} else {
  console.error('usage: node site.mjs compress FILE | worker TEMPLATE OUT FILE...');
  process.exit(2);
}
