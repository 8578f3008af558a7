// The page's start, measured (not a test: figures for the README): the bytes
// of a first visit over the wire, and the time from the start of the load to
// the first frame shown (the page's zolt-first-frame mark) at 390 x 844, each
// the median of three fresh visits, served from this machine and on a
// throttled phone profile (1.6 Mbit/s, 150 ms round trip, CPU 4x slower).
//   node first-frame.bench.mjs

import { launchBrowser, serveSite } from './harness.mjs';

const PHONE = { latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 0.75e6 / 8 };

async function visit(site, throttled) {
  const browser = await launchBrowser(site.url, { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3 });
  try {
    const page = browser.context.pages()[0] ?? (await browser.context.newPage());
    const cdp = await browser.context.newCDPSession(page);
    await cdp.send('Network.enable');
    let bytes = 0;
    cdp.on('Network.loadingFinished', (e) => { bytes += e.encodedDataLength; });
    if (throttled) {
      await cdp.send('Network.emulateNetworkConditions', { offline: false, ...PHONE });
      await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
    }
    await page.goto(site.url);
    await page.waitForFunction(() => performance.getEntriesByName('zolt-first-frame').length > 0, null,
      { timeout: 60000 });
    const frame = await page.evaluate(() => performance.getEntriesByName('zolt-first-frame')[0].startTime);
    // The worker keeps its copy of the site: that is on the wire too.
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForTimeout(throttled ? 4000 : 1000);
    return { frame, bytes };
  } finally {
    await browser.close();
  }
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

const site = await serveSite();
try {
  for (const throttled of [false, true]) {
    const runs = [];
    for (let i = 0; i < 3; i++) runs.push(await visit(site, throttled));
    console.log(`${throttled ? 'throttled phone' : 'this machine'}: first frame ${Math.round(median(runs.map((r) => r.frame)))} ms,`
      + ` first visit ${Math.round(median(runs.map((r) => r.bytes)) / 1000)} KB over the wire`);
  }
} finally {
  site.close();
}
