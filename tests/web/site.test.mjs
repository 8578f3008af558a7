// The browser build as a web app: its server's answers, the page fitted to
// every window without scrolling, installable, played offline from its
// service worker and replaced by a new build, and clear about each way its
// loading can fail.

import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { cpSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { request } from 'node:http';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { pathToFileURL } from 'node:url';
import { brotliDecompressSync, gunzipSync } from 'node:zlib';
import {
  FIRST_HINT, FIRST_LEVEL_DRAGS, SITE_DIR, WEB_DIR, announced, cellCentre, drag, launchBrowser, paintedBox, serveSite,
  settle, tap, waitForAnnouncement,
} from './harness.mjs';

const PAGE_BACKGROUND = [0x14, 0x16, 0x1b];
const MARGIN = 8; // CSS pixels the page keeps around the screen
const CELL = 32; // a cell of the 480 x 640 screen, in its pixels

// The files a browser may fetch, with their types; the compressible ones
// come precompressed too.
const SITE = {
  'index.html': 'text/html; charset=utf-8',
  'zolt.css': 'text/css; charset=utf-8',
  'page.js': 'text/javascript; charset=utf-8',
  'packs.js': 'text/javascript; charset=utf-8',
  'pack-link.js': 'text/javascript; charset=utf-8',
  'zolt.js': 'text/javascript; charset=utf-8',
  'zolt.wasm': 'application/wasm',
  'zolt-lo.pack': 'application/octet-stream',
  'zolt-hi.pack': 'application/octet-stream',
  'sw.js': 'text/javascript; charset=utf-8',
  'zolt.webmanifest': 'application/manifest+json',
  'favicon.ico': 'image/x-icon',
  'icon-192.png': 'image/png',
  'icon-512.png': 'image/png',
  'icon-maskable-512.png': 'image/png',
  'edit.html': 'text/html; charset=utf-8',
  'edit.css': 'text/css; charset=utf-8',
  'edit.js': 'text/javascript; charset=utf-8',
  'edit-worker.js': 'text/javascript; charset=utf-8',
  'edit.webmanifest': 'application/manifest+json',
  'zolt-edit.js': 'text/javascript; charset=utf-8',
  'zolt-edit.wasm': 'application/wasm',
  ...Object.fromEntries(['0', '1', '2', '3', '4', '5', '6', '7', '8', '9', 'alt0', 'alt9']
    .map((cell) => [`cell-${cell}.png`, 'image/png'])),
};
const PACKED = Object.keys(SITE).filter((f) => !f.endsWith('.png'));

// One raw HTTP exchange, without the decoding a browser or fetch would do.
function get(url, path, { method = 'GET', headers = {} } = {}) {
  return new Promise((done, failed) => {
    const ask = request(new URL(url), { method, path, headers }, (response) => {
      const chunks = [];
      response.on('data', (c) => chunks.push(c));
      response.on('end', () => done({ status: response.statusCode, headers: response.headers, body: Buffer.concat(chunks) }));
    });
    ask.on('error', failed);
    ask.end();
  });
}

test('the site holds its files, compressed beside them, under 1 MB gzipped', () => {
  const expected = [...Object.keys(SITE), ...PACKED.flatMap((f) => [`${f}.br`, `${f}.gz`])].sort();
  assert.deepEqual(readdirSync(SITE_DIR).sort(), expected);
  const gzipped = Object.keys(SITE).reduce((sum, f) =>
    sum + readFileSync(join(SITE_DIR, PACKED.includes(f) ? `${f}.gz` : f)).length, 0);
  assert.ok(gzipped < 1000000, `${gzipped} bytes gzipped`);
});

test('the pages have no inline script, handler or style, so the strict policy holds', () => {
  for (const name of ['index.html', 'edit.html']) {
    const html = readFileSync(join(SITE_DIR, name), 'utf8');
    assert.doesNotMatch(html, /<script(?![^>]*\bsrc=)[^>]*>/, `${name}: an inline script`);
    assert.doesNotMatch(html, /\son[a-z]+=/i, `${name}: an inline handler`);
    assert.doesNotMatch(html, /<style|\sstyle=/i, `${name}: an inline style`);
  }
});

describe('the server', () => {
  let site;
  before(async () => { site = await serveSite(); });
  after(() => site?.close());

  test('sends each file with its type, Brotli or gzip as accepted, revalidated, under the policy', async () => {
    for (const [file, type] of Object.entries(SITE)) {
      const raw = readFileSync(join(SITE_DIR, file));
      for (const [accept, coding] of [['gzip, deflate, br', 'br'], ['gzip', 'gzip'], ['', undefined]]) {
        const answer = await get(site.url, `/${file}`, { headers: { 'Accept-Encoding': accept } });
        const sent = PACKED.includes(file) ? coding : undefined;
        assert.equal(answer.status, 200, file);
        assert.equal(answer.headers['content-type'], type, file);
        assert.equal(answer.headers['content-encoding'], sent, `${file} for "${accept}"`);
        const decode = { br: brotliDecompressSync, gzip: gunzipSync }[sent] ?? ((bytes) => bytes);
        assert.ok(decode(answer.body).equals(raw), `${file} for "${accept}": other bytes`);
        assert.equal(answer.headers['cache-control'], 'no-cache');
        assert.match(answer.headers['content-security-policy'], /default-src 'self'.*script-src 'self' 'wasm-unsafe-eval'/);
        assert.match(answer.headers.vary, /Accept-Encoding/);
        const again = await get(site.url, `/${file}`,
          { headers: { 'Accept-Encoding': accept, 'If-None-Match': answer.headers.etag } });
        assert.equal(again.status, 304, `${file} revalidated`);
      }
    }
  });

  test('answers the site root with the page, and refuses what is not the site', async () => {
    const root = await get(site.url, '/');
    assert.equal(root.status, 200);
    assert.ok(root.body.equals(readFileSync(join(SITE_DIR, 'index.html'))));
    for (const [path, status, method] of [['/missing.js', 404], ['/../CMakeLists.txt', 404],
      ['/%2e%2e/%2e%2e/CMakeLists.txt', 404], ['/%ff', 404], ['/index.html', 405, 'POST']]) {
      assert.equal((await get(site.url, path, { method })).status, status, `${method || 'GET'} ${path}`);
    }
  });
});

describe('the web app in Chromium', () => {
  let site;
  let browser;
  let page;
  const troubles = [];

  // Uncaught errors and policy refusals, of any page.
  function watch(p) {
    p.on('pageerror', (error) => troubles.push(`uncaught: ${error.message}`));
    p.on('console', (m) => {
      if (/Content Security Policy|Uncaught/i.test(m.text())) troubles.push(`console: ${m.text()}`);
    });
    return p;
  }

  before(async () => {
    site = await serveSite();
    browser = await launchBrowser(site.url, { viewport: { width: 760, height: 1100 }, deviceScaleFactor: 2 });
    page = watch(browser.context.pages()[0] ?? (await browser.context.newPage()));
  });

  after(async () => {
    await browser?.close();
    site?.close();
  });

  test('fits every window: the screen inside it, nothing scrolling, turned to its shape, at the largest '
    + 'scale it allows', async () => {
    const viewports = [
      { width: 1920, height: 1080, ratio: 1 }, { width: 1366, height: 657, ratio: 1 },
      { width: 1280, height: 633, ratio: 1 }, { width: 1536, height: 730, ratio: 1.25 },
      { width: 1280, height: 800, ratio: 1.5 }, { width: 1024, height: 768, ratio: 1 },
      { width: 800, height: 600, ratio: 1 }, { width: 390, height: 844, ratio: 3, touch: true, large: true },
      { width: 844, height: 390, ratio: 3, touch: true, large: true },
      { width: 360, height: 640, ratio: 3, touch: true, large: true },
    ];
    const tab = watch(await browser.context.newPage());
    const cdp = await browser.context.newCDPSession(tab);
    try {
      for (const v of viewports) {
        const name = `${v.width} x ${v.height} @${v.ratio}`;
        await cdp.send('Emulation.setDeviceMetricsOverride',
          { width: v.width, height: v.height, deviceScaleFactor: v.ratio, mobile: !!v.touch });
        await cdp.send('Emulation.setTouchEmulationEnabled', { enabled: !!v.touch, maxTouchPoints: 1 });
        await tab.goto(site.url);
        await settle(tab);
        const got = await tab.evaluate(() => {
          const c = document.getElementById('screen');
          const root = document.documentElement;
          const box = (e) => (e.checkVisibility() ? e.getBoundingClientRect().toJSON() : null);
          return {
            width: c.width, height: c.height, canvas: box(c), help: box(document.getElementById('help')),
            large: document.body.classList.contains('large'),
            button: box(document.getElementById('help-button')), line: box(document.getElementById('line')),
            lineText: document.getElementById('line').textContent, view: [root.clientWidth, root.clientHeight],
            lineInCard: document.body.classList.contains('line-in-card')
              && getComputedStyle(document.getElementById('help'), '::before').content,
            scroll: [Math.max(root.scrollWidth, document.body.scrollWidth),
              Math.max(root.scrollHeight, document.body.scrollHeight)],
          };
        });
        const { canvas } = got;
        assert.deepEqual(got.view, [v.width, v.height], name);
        assert.ok(got.scroll[0] <= v.width && got.scroll[1] <= v.height, `${name}: scrolls ${got.scroll}`);
        assert.ok(canvas.left >= 0 && canvas.top >= 0 && canvas.right <= v.width && canvas.bottom <= v.height,
          `${name}: the screen is cut off: ${JSON.stringify(canvas)}`);
        assert.equal(got.width > got.height, v.width > v.height, `${name}: not turned to the window`);
        assert.equal(got.large, !!v.large, `${name}: the large-board view where cells would be under 36 CSS px`);
        assert.ok(got.help || (got.button.width >= 44 && got.button.height >= 44), `${name}: a help button under 44 px`);
        if (v.large) continue;  // the board enlarged: tests/web/page.test.mjs

        // Whole device pixels where they fill most of the room, else all of it
        // but what keeps the sides on whole device pixels.
        const scale = (canvas.width * v.ratio) / got.width;
        // Less the help button's band where the help is not beside the screen.
        const band = got.button ? 44 + 2 * 4 : 0;
        const [bandX, bandY] = v.width > v.height ? [band, 0] : [0, band];
        const room = Math.min(((v.width - bandX - 2 * MARGIN) * v.ratio) / got.width,
          ((v.height - bandY - 2 * MARGIN) * v.ratio) / got.height);
        assert.ok(scale <= room + 1e-9, `${name}: larger than the room`);
        const whole = Math.abs(scale - Math.round(scale)) < 1e-9;
        assert.ok(scale >= (whole ? 0.9 : 0.97) * room, `${name}: scale ${scale} in a room of ${room}`);
        if (v.touch) assert.ok((CELL * canvas.width) / got.width >= 24, `${name}: cells under 24 CSS px`);

        // The help beside the screen or its button clear of it, and the status line
        // beside the screen too; none costs room.
        for (const other of [got.help, got.button, got.line].filter(Boolean)) {
          const apart = other.left >= canvas.right || other.right <= canvas.left || other.top >= canvas.bottom
            || other.bottom <= canvas.top;
          assert.ok(apart && other.right <= v.width && other.bottom <= v.height, `${name}: help over the screen`);
        }
        assert.ok(got.help || got.button, `${name}: no help`);
        // Where the window leaves no room around the screen, the "?" card shows it.
        assert.match(got.lineText, /^Level 1 - 0 moves - fewest \d+$/, name);
        if (got.lineInCard) assert.equal(got.lineInCard, JSON.stringify(got.lineText), name);
        else assert.ok(got.line && got.line.width >= 180, `${name}: no status line in sight`);
        if (got.button) {
          const b = got.button;
          const l = got.line;
          assert.ok(l.left >= b.right || l.right <= b.left || l.top >= b.bottom || l.bottom <= b.top,
            `${name}: the status line under the help button`);
        }

        // Painted on whole device pixels: exactly the screen's size, no row or column stretched.
        await tab.evaluate(() => {
          document.getElementById('screen').style.boxShadow = 'none';
          for (const id of ['help', 'help-button', 'line']) document.getElementById(id).style.visibility = 'hidden';
        });
        const { data } = await cdp.send('Page.captureScreenshot', { format: 'png' });
        const painted = await paintedBox(browser.context, Buffer.from(data, 'base64'), PAGE_BACKGROUND);
        const device = (x) => Math.round(x * v.ratio);
        assert.deepEqual(painted, {
          left: device(canvas.left), top: device(canvas.top), width: device(canvas.width), height: device(canvas.height),
        }, `${name}: painted where laid out`);
      }
    } finally {
      await tab.close();
    }
  });

  test('fetches the program with the one set of pictures its screen draws with, and keeps both offline', async () => {
    const tab = watch(await browser.context.newPage());
    try {
      for (const [address, width, set] of [['', 480, 'hi'], ['?qvga', 240, 'lo']]) {
        await tab.goto(site.url + address);
        await settle(tab);
        assert.equal(await tab.$eval('#screen', (c) => c.width), width, address);
        const fetched = await tab.evaluate(() => performance.getEntriesByType('resource')
          .map((r) => new URL(r.name).pathname.slice(1)).filter((name) => name.endsWith('.pack')));
        assert.deepEqual(fetched, [`zolt-${set}.pack`], address);
      }
      await tab.waitForFunction(() => navigator.serviceWorker.controller !== null);
      const kept = await tab.evaluate(() => Promise.all(['zolt-lo.pack', 'zolt-hi.pack']
        .map(async (name) => !!(await caches.match(name)))));
      assert.deepEqual(kept, [true, true]);
    } finally {
      await tab.close();
    }
  });

  test('is installable: Chromium finds no fault in its manifest, icons and service worker', async () => {
    await page.goto(site.url);
    await settle(page);
    await page.evaluate(() => navigator.serviceWorker.ready);
    const cdp = await browser.context.newCDPSession(page);
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors, []);
    const { errors, data } = await cdp.send('Page.getAppManifest');
    assert.deepEqual(errors, []);
    const manifest = JSON.parse(data);
    assert.equal(manifest.display, 'standalone');
    assert.deepEqual(manifest.icons.map((i) => `${i.sizes} ${i.purpose}`),
      ['192x192 any', '512x512 any', '512x512 maskable']);
    const favicon = await page.evaluate(async () => (await fetch('/favicon.ico')).headers.get('Content-Type'));
    assert.equal(favicon, 'image/x-icon');
  });

  test('plays offline: reloaded with the network gone, the page comes from its worker and a move plays',
    async () => {
      await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
      await browser.context.setOffline(true);
      try {
        const response = await page.reload();
        assert.equal(response.fromServiceWorker(), true);
        await settle(page);
        await tap(page, cellCentre(4, 4));
        assert.equal(await announced(page), FIRST_HINT);
        await page.keyboard.press('Enter');
        await settle(page);
        assert.ok((await drag(page, ...FIRST_LEVEL_DRAGS[0])) > 4, 'the slide and fall were shown');
      } finally {
        await browser.context.setOffline(false);
      }
    });

  test('a new build replaces the kept one on the next visit, offered for a reload that keeps the level in play',
    async () => {
    const dir = mkdtempSync(join(tmpdir(), 'zolt-web-site-'));
    cpSync(SITE_DIR, dir, { recursive: true });
    const copy = await serveSite(dir);
    browser.allow(copy.url);
    const tab = watch(await browser.context.newPage());
    const level = () => tab.$eval('#line', (e) => e.textContent.replace(/ - .*/, ''));
    try {
      await tab.goto(copy.url);
      // The second level reached (a fresh tab starts there); the first in play.
      await tab.evaluate(() => {
        localStorage.setItem('zolt.registry',
          'REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Quarndle\\Zolt]\r\n"Save"=hex:01,00,00,00\r\n');
        sessionStorage.clear();
      });
      await tab.reload();
      await settle(tab);
      assert.equal(await level(), 'Level 2');
      await tab.keyboard.press('p');
      await settle(tab);
      assert.equal(await level(), 'Level 1');
      await tab.waitForFunction(() => navigator.serviceWorker.controller !== null);
      assert.equal(await tab.locator('#update').isVisible(), false, 'nothing new on the first visit');
      const [kept] = await tab.evaluate(() => caches.keys());

      // The new build: another style sheet, so another worker.
      writeFileSync(join(dir, 'zolt.css'), `${readFileSync(join(dir, 'zolt.css'), 'utf8')}/* rebuilt */\n`);
      const files = [...readFileSync(join(dir, 'sw.js'), 'utf8').matchAll(/\["([^"]+)","sha256-/g)].map((m) => m[1]);
      for (const args of [['worker', join(WEB_DIR, 'sw.js'), join(dir, 'sw.js'), ...files.map((f) => join(dir, f))],
        ['compress', join(dir, 'zolt.css')], ['compress', join(dir, 'sw.js')]]) {
        assert.equal(spawnSync('node', [join(WEB_DIR, 'site.mjs'), ...args]).status, 0);
      }
      // The visit finds the new worker; once it runs, only its copy is left,
      // and the page offers it. The visit and the reload it offers go on with
      // the level in play.
      await tab.reload();
      for (const deadline = Date.now() + 20000; ;) {
        const names = await tab.evaluate(() => caches.keys());
        if (names.length === 1 && names[0] !== kept) break;
        assert.ok(Date.now() < deadline, `the kept copies stay: ${names}`);
        await tab.waitForTimeout(100);
      }
      await tab.locator('#update').waitFor({ state: 'visible' });
      assert.equal(await tab.locator('#update').getAttribute('role'), 'status');
      assert.equal(await level(), 'Level 1');
      await Promise.all([tab.waitForEvent('load'), tab.getByRole('button', { name: 'Reload' }).click()]);
      await settle(tab);
      assert.equal(await level(), 'Level 1');
      assert.equal(await tab.locator('#update').isVisible(), false);
      const css = await tab.evaluate(async () => (await fetch('zolt.css')).text());
      assert.match(css, /rebuilt/);
      // A kept level beyond the highest reached is never opened.
      await tab.evaluate(() => sessionStorage.setItem('zolt.level', '9'));
      await tab.reload();
      await settle(tab);
      assert.equal(await level(), 'Level 2');
    } finally {
      await tab.close();
      copy.close();
      rmSync(dir, { recursive: true, force: true });
    }
  });

  test('each failure to load names what failed, offers a retry, and nothing goes uncaught', async () => {
    // A server of its own: an address the game never ran at has no worker
    // answering for the network.
    const fresh = await serveSite();
    browser.allow(fresh.url);
    const tab = watch(await browser.context.newPage());
    const cases = [
      { file: 'zolt.wasm', failure: (r) => r.fulfill({ status: 404, body: 'Not found' }),
        message: /^The server answered 404.* for zolt\.wasm\.$/ },
      { file: 'zolt.js', failure: (r) => r.fulfill({ status: 404, body: 'Not found' }),
        message: /^The server answered 404.* for zolt\.js\.$/ },
      { file: 'zolt-hi.pack', failure: (r) => r.fulfill({ status: 404, body: 'Not found' }),
        message: /^The server answered 404.* for zolt-hi\.pack\.$/ },
      { file: 'zolt.wasm', failure: (r) => r.abort('internetdisconnected'),
        message: /^The network is down or the server cannot be reached: zolt\.wasm could not be fetched\.$/ },
      { address: pathToFileURL(join(SITE_DIR, 'index.html')).href, message: /cannot load from a file address/ },
    ];
    try {
      for (const c of cases) {
        if (c.failure) await tab.route(`**/${c.file}`, c.failure);
        await tab.goto(c.address ?? fresh.url);
        await tab.locator('#failure').waitFor({ state: 'visible' });
        assert.match(await tab.locator('#failure-text').textContent(), c.message);
        assert.equal(await tab.evaluate(() => document.activeElement.id), 'retry');
        assert.equal(await tab.$eval('#screen', (e) => e.dataset.frames), undefined);
        await tab.unrouteAll();
      }
      // The network back, the retry plays.
      await tab.goto(fresh.url);
      await tab.route('**/zolt.wasm', (r) => r.abort('internetdisconnected'));
      await tab.reload();
      await tab.locator('#failure').waitFor({ state: 'visible' });
      await tab.unrouteAll();
      await Promise.all([tab.waitForEvent('load'), tab.locator('#retry').click()]);
      await settle(tab);
      assert.equal(await tab.locator('#failure').isVisible(), false);
    } finally {
      await tab.close();
      fresh.close();
    }
    assert.deepEqual(troubles, []);
  });
});
