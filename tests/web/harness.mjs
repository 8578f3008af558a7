// What the browser test stands on: a local server for the site, Chromium on a
// fresh profile, the emulated screen's geometry, and pixel comparison.

import { spawnSync } from 'node:child_process';
import { createReadStream, existsSync, mkdtempSync, rmSync, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { extname, join, normalize, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const ROOT = resolve(fileURLToPath(new URL('../..', import.meta.url)));
export const SITE_DIR = process.env.ZOLT_SITE_DIR || join(ROOT, 'build-web/site');
export const HEADLESS_ZOLT = process.env.ZOLT_HEADLESS || join(ROOT, 'build-web/native/zolt');

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.wasm': 'application/wasm',
};

// Serves the site folder on a free port of 127.0.0.1.
export async function serveSite() {
  const server = createServer((request, response) => {
    const path = normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname));
    const file = join(SITE_DIR, path.endsWith('/') ? `${path}index.html` : path);
    if (!file.startsWith(SITE_DIR) || !existsSync(file) || !statSync(file).isFile()) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { 'Content-Type': TYPES[extname(file)] || 'application/octet-stream' });
    createReadStream(file).pipe(response);
  });
  await new Promise((done) => server.listen(0, '127.0.0.1', done));
  return { url: `http://127.0.0.1:${server.address().port}/`, close: () => server.close() };
}

function chromiumOnPath() {
  const found = spawnSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).stdout.trim();
  if (!found) throw new Error('chromium is not on PATH (scripts/install-web-deps.sh installs it)');
  return found;
}

// Chromium headless on a fresh profile; its pages reach nothing but the
// server at allowedUrl: any other address gets an empty page from here.
export async function launchBrowser(allowedUrl, options) {
  const profile = mkdtempSync(join(tmpdir(), 'zolt-web-profile-'));
  const args = ['--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--no-first-run', '--disable-quic'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumOnPath(), headless: true, args, ...options,
  });
  await context.route((url) => !url.href.startsWith(allowedUrl), (route) =>
    route.fulfill({ status: 200, contentType: 'text/html', body: '' }));
  return {
    context,
    close: async () => {
      await context.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

// The default emulated screen: VGA portrait under a 52-pixel task bar. The
// game's client area starts under the bar; its 32-pixel cells start at
// client (96, 108).
export const SCREEN = { width: 480, height: 640, clientTop: 52 };
export function cellCentre(col, row) {
  return { x: 96 + col * 32 + 16, y: 108 + row * 32 + 16 };
}

// A point of the emulated screen, or of the game's client area, as a page
// point on the scaled canvas.
export async function screenPoint(page, screen) {
  const box = await page.locator('#screen').boundingBox();
  const unit = box.width / SCREEN.width;
  return { x: box.x + (screen.x + 0.5) * unit, y: box.y + (screen.y + 0.5) * unit };
}
export const clientPoint = (page, client) => screenPoint(page, { x: client.x, y: client.y + SCREEN.clientTop });

const frames = (page) => page.$eval('#screen', (c) => Number(c.dataset.frames || 0));

// Waits until the program has drawn and then shown nothing new for a while:
// its move is over and it waits for input.
export async function settle(page, quietMs = 400) {
  const deadline = Date.now() + 20000;
  let seen = -1;
  for (;;) {
    const now = await frames(page);
    if (now > 0 && now === seen) return now;
    if (Date.now() > deadline) throw new Error('the page never settled');
    seen = now;
    await page.waitForTimeout(quietMs);
  }
}

export const announced = (page) => page.$eval('#announce', (e) => e.textContent);

export async function waitForAnnouncement(page, expected) {
  await page.waitForFunction((text) => document.getElementById('announce').textContent === text,
    expected, { timeout: 20000 });
}

// Compares a screenshot of the scaled canvas with a shot of the emulated
// screen: each shot pixel must cover a scale x scale square of the same colour.
export async function compareScaled(context, screenshotPng, shotPng) {
  const page = await context.newPage();
  try {
    return await page.evaluate(async ({ shot, reference }) => {
      async function pixels(base64) {
        const blob = await (await fetch(`data:image/png;base64,${base64}`)).blob();
        const image = await createImageBitmap(blob, { colorSpaceConversion: 'none', premultiplyAlpha: 'none' });
        const canvas = new OffscreenCanvas(image.width, image.height);
        const g = canvas.getContext('2d');
        g.drawImage(image, 0, 0);
        return g.getImageData(0, 0, image.width, image.height);
      }
      const a = await pixels(shot);
      const b = await pixels(reference);
      const scale = a.width / b.width;
      const result = { scale, size: [a.width, a.height], reference: [b.width, b.height], differing: 0, first: null };
      if (!Number.isInteger(scale) || a.height !== b.height * scale) return result;
      for (let y = 0; y < a.height; y++) {
        for (let x = 0; x < a.width; x++) {
          const i = (y * a.width + x) * 4;
          const j = (Math.floor(y / scale) * b.width + Math.floor(x / scale)) * 4;
          if (a.data[i] !== b.data[j] || a.data[i + 1] !== b.data[j + 1] || a.data[i + 2] !== b.data[j + 2]) {
            result.differing++;
            if (!result.first) result.first = { x, y, got: [...a.data.slice(i, i + 3)], want: [...b.data.slice(j, j + 3)] };
          }
        }
      }
      return result;
    }, { shot: screenshotPng.toString('base64'), reference: shotPng.toString('base64') });
  } finally {
    await page.close();
  }
}
