// What the browser test stands on: a local server for the site, Chromium on a
// fresh profile, the emulated screen's geometry, and pixel comparison.

import { spawnSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { serveSite as serve } from '../../web/serve.mjs';

const ROOT = resolve(fileURLToPath(new URL('../..', import.meta.url)));
export const SITE_DIR = process.env.ZOLT_SITE_DIR || join(ROOT, 'build-web/site');
export const HEADLESS_ZOLT = process.env.ZOLT_HEADLESS || join(ROOT, 'build/zolt');
export const NATIVE_SOLVE = process.env.ZOLT_SOLVE || join(ROOT, 'build/tools/solve/zolt-solve');
export const WEB_DIR = join(ROOT, 'web');

// Serves a site folder (the built one unless given) on a free port of
// 127.0.0.1 with the site's own server.
export async function serveSite(dir = SITE_DIR) {
  const { server, url } = await serve(dir);
  return {
    url,
    close: () => {
      server.closeAllConnections();
      server.close();
    },
  };
}

function chromiumOnPath() {
  const found = spawnSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).stdout.trim();
  if (!found) throw new Error('chromium is not on PATH (scripts/install-deps.sh --tests --web installs it)');
  return found;
}

// Chromium headless on a fresh profile (an installable one, unlike a private
// window); its pages reach nothing on the web but the addresses beginning
// with one of allowed, or given to allow() later: any other gets an empty
// page from here. Without allowed nothing is routed, which keeps the
// browser's HTTP cache (routing turns it off), for pages that reach nothing
// else anyway.
export async function launchBrowser(allowed, options) {
  const prefixes = [allowed].flat();
  const profile = mkdtempSync(join(tmpdir(), 'zolt-web-profile-'));
  const args = ['--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--no-first-run', '--disable-quic'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumOnPath(), headless: true, args, ...options,
  });
  if (allowed) {
    await context.route((url) => /^https?:$/.test(url.protocol) && !prefixes.some((p) => url.href.startsWith(p)),
      (route) => route.fulfill({ status: 200, contentType: 'text/html', body: '' }));
  }
  return {
    context,
    allow: (prefix) => prefixes.push(prefix),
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
  const unit = box.width / (await page.$eval('#screen', (c) => c.width));
  return { x: box.x + (screen.x + 0.5) * unit, y: box.y + (screen.y + 0.5) * unit };
}
export const clientPoint = (page, client) => screenPoint(page, { x: client.x, y: client.y + SCREEN.clientTop });

// The frames the page has shown.
export const presented = (page) => page.$eval('#screen', (c) => Number(c.dataset.frames || 0));

// Waits until the program has drawn and then shown nothing new for a while:
// its move is over and it waits for input.
export async function settle(page, quietMs = 400) {
  const deadline = Date.now() + 20000;
  let seen = -1;
  for (;;) {
    const now = await presented(page);
    if (now > 0 && now === seen) return now;
    if (Date.now() > deadline) throw new Error('the page never settled');
    seen = now;
    await page.waitForTimeout(quietMs);
  }
}

export const FIRST_HINT = 'Info: Match the 2 blocks by making the top one fall. Use the stylus to make your moves.';

// Level 1 is solved by bringing its top block down to the bottom one:
// four slides, each from a block's cell to a column of its row.
export const FIRST_LEVEL_DRAGS = [
  [[2, 1], 5], // falls to (5, 3)
  [[5, 3], 3], // falls to (3, 5)
  [[3, 5], 5], // falls to (5, 7)
  [[5, 7], 3], // meets the other block: both vanish
];

// Presses on a block's cell and drags to a column of its row, still pressed.
export async function aim(page, [col, row], toCol) {
  const from = await clientPoint(page, cellCentre(col, row));
  const to = await clientPoint(page, cellCentre(toCol, row));
  await page.mouse.move(from.x, from.y);
  await page.mouse.down();
  await page.mouse.move(to.x, to.y, { steps: 6 });
  await settle(page);
}

// Returns how many frames the page showed from the lift on.
export async function drag(page, from, toCol) {
  await aim(page, from, toCol);
  const before = await presented(page);
  await page.mouse.up();
  return (await settle(page)) - before;
}

export async function tap(page, client) {
  const p = await clientPoint(page, client);
  await page.mouse.click(p.x, p.y);
  await settle(page);
}

export const announced = (page) => page.$eval('#announce', (e) => e.textContent);

export async function waitForAnnouncement(page, expected) {
  await page.waitForFunction((text) => document.getElementById('announce').textContent === text,
    expected, { timeout: 20000 });
}

// Runs measure(images, arg) on the decoded pictures (PNG buffers) in a
// scratch page of the context and returns its result; measure runs in the
// page, so it sees only what it is given.
async function onPictures(context, pngs, measure, arg) {
  const page = await context.newPage();
  try {
    return await page.evaluate(async ({ pictures, source, arg }) => {
      async function pixels(base64) {
        const blob = await (await fetch(`data:image/png;base64,${base64}`)).blob();
        const image = await createImageBitmap(blob, { colorSpaceConversion: 'none', premultiplyAlpha: 'none' });
        const canvas = new OffscreenCanvas(image.width, image.height);
        const g = canvas.getContext('2d');
        g.drawImage(image, 0, 0);
        return g.getImageData(0, 0, image.width, image.height);
      }
      const images = await Promise.all(pictures.map(pixels));
      return new Function('images', 'arg', `return (${source})(images, arg);`)(images, arg);
    }, { pictures: pngs.map((png) => png.toString('base64')), source: measure.toString(), arg });
  } finally {
    await page.close();
  }
}

// Compares a screenshot of the scaled canvas with a shot of the emulated
// screen: each shot pixel must cover a scale x scale square of the same colour.
export function compareScaled(context, screenshotPng, shotPng) {
  return onPictures(context, [screenshotPng, shotPng], ([a, b]) => {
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
  });
}

// The box of a screenshot's pixels that differ from the background colour
// [r, g, b], in device pixels; null when there are none.
export function paintedBox(context, png, background) {
  return onPictures(context, [png], ([image], bg) => {
    let [left, top, right, bottom] = [Infinity, Infinity, -1, -1];
    for (let y = 0; y < image.height; y++) {
      for (let x = 0; x < image.width; x++) {
        const i = (y * image.width + x) * 4;
        if (image.data[i] === bg[0] && image.data[i + 1] === bg[1] && image.data[i + 2] === bg[2]) continue;
        [left, top, right, bottom] = [Math.min(left, x), Math.min(top, y), Math.max(right, x), Math.max(bottom, y)];
      }
    }
    return right < 0 ? null : { left, top, width: right - left + 1, height: bottom - top + 1 };
  }, background);
}
