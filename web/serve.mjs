// Serves the built site: each file with its type, precompressed (Brotli or
// gzip, from the .br and .gz files beside it) where the browser accepts it,
// revalidated on every use (the names carry no version), and under a strict
// content security policy.
//   node serve.mjs SITE_DIR [PORT]      serves on http://127.0.0.1:PORT/ (8000)
// The browser test starts the same server through serveSite.

import { createReadStream, promises as fs } from 'node:fs';
import { createServer } from 'node:http';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json',
  '.json': 'application/json',
  '.png': 'image/png',
  '.ico': 'image/x-icon',
  '.txt': 'text/plain; charset=utf-8',
};

// Scripts and styles from the site only, WebAssembly compiled from its own
// file; no inline script or style, no plug-ins.
const CONTENT_SECURITY_POLICY = [
  "default-src 'self'",
  "script-src 'self' 'wasm-unsafe-eval'",
  "object-src 'none'",
  "base-uri 'none'",
  "form-action 'none'",
].join('; ');

const ENCODINGS = [['br', '.br'], ['gzip', '.gz']];

// The codings the request accepts (q above 0), by name.
function accepted(header) {
  const names = new Set();
  for (const part of (header || '').split(',')) {
    const [name, ...params] = part.trim().toLowerCase().split(';');
    const q = params.map((p) => p.trim()).find((p) => p.startsWith('q='));
    if (name && !(q && Number(q.slice(2)) === 0)) names.add(name);
  }
  return names;
}

async function fileInfo(path) {
  try {
    const info = await fs.stat(path);
    return info.isFile() ? info : null;
  } catch {
    return null;
  }
}

// The file a request path names in the site folder, or null.
function sitePath(root, url) {
  let path;
  try {
    path = decodeURIComponent(new URL(url, 'http://site').pathname);
  } catch {
    return null;
  }
  if (path.includes('\0')) return null;
  const file = normalize(join(root, path.endsWith('/') ? `${path}index.html` : path));
  return file.startsWith(root + sep) ? file : null;
}

async function answer(root, request, response) {
  const headers = {
    'Content-Security-Policy': CONTENT_SECURITY_POLICY,
    'X-Content-Type-Options': 'nosniff',
    'Referrer-Policy': 'no-referrer',
  };
  if (request.method !== 'GET' && request.method !== 'HEAD') {
    response.writeHead(405, { ...headers, Allow: 'GET, HEAD' }).end();
    return;
  }
  const file = sitePath(root, request.url);
  const info = file && (await fileInfo(file));
  if (!info) {
    response.writeHead(404, { ...headers, 'Content-Type': 'text/plain; charset=utf-8' });
    response.end(request.method === 'HEAD' ? undefined : 'Not found\n');
    return;
  }
  let body = file;
  let size = info.size;
  let mtime = info.mtimeMs;
  const accepts = accepted(request.headers['accept-encoding']);
  for (const [coding, ending] of ENCODINGS) {
    const packed = accepts.has(coding) && (await fileInfo(file + ending));
    if (!packed) continue;
    headers['Content-Encoding'] = coding;
    [body, size, mtime] = [file + ending, packed.size, packed.mtimeMs];
    break;
  }
  // One tag per file and coding, changing with either.
  const coding = headers['Content-Encoding'] ? `-${headers['Content-Encoding']}` : '';
  const tag = `"${size.toString(16)}-${Math.floor(mtime).toString(16)}${coding}"`;
  Object.assign(headers, {
    'Content-Type': TYPES[extname(file)] || 'application/octet-stream',
    'Cache-Control': 'no-cache',
    ETag: tag,
    'Last-Modified': new Date(info.mtimeMs).toUTCString(),
    Vary: 'Accept-Encoding',
  });
  const match = request.headers['if-none-match'];
  if (match && match.split(',').some((t) => t.trim().replace(/^W\//, '') === tag)) {
    delete headers['Content-Encoding'];
    response.writeHead(304, headers).end();
    return;
  }
  headers['Content-Length'] = size;
  response.writeHead(200, headers);
  if (request.method === 'HEAD') response.end();
  else createReadStream(body).pipe(response);
}

// Serves siteDir on host:port (port 0: a free one); resolves to the server
// and its address.
export async function serveSite(siteDir, { host = '127.0.0.1', port = 0 } = {}) {
  const root = resolve(siteDir);
  const server = createServer((request, response) => {
    answer(root, request, response).catch(() => {
      if (!response.headersSent) response.writeHead(500);
      response.end();
    });
  });
  await new Promise((done, failed) => {
    server.once('error', failed);
    server.listen(port, host, done);
  });
  return { server, url: `http://${host}:${server.address().port}/` };
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const [siteDir, port = '8000'] = process.argv.slice(2);
  if (!siteDir || !/^[0-9]+$/.test(port)) {
    console.error('usage: node serve.mjs SITE_DIR [PORT]');
    process.exit(2);
  }
  serveSite(siteDir, { port: Number(port) }).then(({ url }) => console.log(`Zolt: ${url}`), (error) => {
    console.error(`serve.mjs: ${error.message}`);
    process.exit(1);
  });
}
