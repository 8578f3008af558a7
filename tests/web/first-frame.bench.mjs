// The page's start, measured (not a test: figures for the README): the time
// from the start of the load to the first frame shown (the page's
// zolt-first-frame mark) at 390 x 844, on a first visit and again from the
// worker's copy, and the bytes the server sent by the first frame and for the
// whole first visit (the worker's offline copy, which it keeps after the
// first frame, included); each the median of five fresh visits, served from
// this machine and on a throttled phone profile (1.6 Mbit/s, 150 ms round
// trip, CPU 4x slower), compressed and, by a server that sends the files as
// they are, not.
//   node first-frame.bench.mjs

import { cpSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { SITE_DIR, launchBrowser } from './harness.mjs';
import { serveSite } from '../../web/serve.mjs';

const PHONE = { latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 0.75e6 / 8 };
const VISITS = 5;

// A server of the site in dir, counting every byte it writes, headers too.
async function countingServer(dir) {
  const { server, url } = await serveSite(dir);
  const sockets = new Set();
  let closed = 0;
  server.on('connection', (socket) => {
    sockets.add(socket);
    socket.on('close', () => {
      closed += socket.bytesWritten;
      sockets.delete(socket);
    });
  });
  return {
    url,
    sent: () => closed + [...sockets].reduce((sum, s) => sum + s.bytesWritten, 0),
    reset: () => { closed = 0; },
    close: () => {
      server.closeAllConnections();
      server.close();
    },
  };
}

async function visit(site, throttled) {
  // Unrouted: the worker's copy revalidates what the page has fetched, as in
  // any browser.
  const browser = await launchBrowser(null, { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3 });
  try {
    const page = browser.context.pages()[0] ?? (await browser.context.newPage());
    const cdp = await browser.context.newCDPSession(page);
    if (throttled) {
      await cdp.send('Network.enable');
      await cdp.send('Network.emulateNetworkConditions', { offline: false, ...PHONE });
      await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
    }
    site.reset();
    await page.goto(site.url);
    await page.waitForFunction(() => performance.getEntriesByName('zolt-first-frame').length > 0, null,
      { timeout: 60000, polling: 10 });
    const early = site.sent();
    const firstFrame = () => page.evaluate(() => performance.getEntriesByName('zolt-first-frame')[0].startTime);
    const frame = await firstFrame();
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    const whole = site.sent();
    await page.reload();
    await page.waitForFunction(() => performance.getEntriesByName('zolt-first-frame').length > 0, null,
      { timeout: 60000, polling: 10 });
    return { frame, early, whole, again: await firstFrame() };
  } finally {
    await browser.close();
  }
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const kb = (bytes) => `${Math.round(bytes / 1000)} KB`;
const ms = (runs, key) => `${Math.round(median(runs.map((r) => r[key])))} ms`;

// The site as a server without compression sends it.
const plain = mkdtempSync(join(tmpdir(), 'zolt-plain-site-'));
cpSync(SITE_DIR, plain, { recursive: true, filter: (f) => !/\.(br|gz)$/.test(f) });
try {
  for (const [dir, throttled, name] of [[SITE_DIR, false, 'this machine'], [SITE_DIR, true, 'throttled phone'],
    [plain, true, 'throttled phone, uncompressed']]) {
    const site = await countingServer(dir);
    try {
      const runs = [];
      for (let i = 0; i < VISITS; i++) runs.push(await visit(site, throttled));
      console.log(`${name}: first frame ${ms(runs, 'frame')} (${runs.map((r) => Math.round(r.frame)).join(', ')}),`
        + ` again ${ms(runs, 'again')}; ${kb(median(runs.map((r) => r.early)))} sent by then,`
        + ` ${kb(median(runs.map((r) => r.whole)))} for the visit`);
    } finally {
      site.close();
    }
  }
} finally {
  rmSync(plain, { recursive: true, force: true });
}
