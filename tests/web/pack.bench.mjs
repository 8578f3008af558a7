// A generated pack's first level in the browser, measured (not a test:
// figures for the README; goal 3 s at worst): the time from asking for
// #pack=N, with the page already open (its program loaded), to the status
// saying the first level is made, and to it standing ready on the screen;
// ten packs, each on a fresh load. Then how long the first twelve take
// while the title waits.
//   node pack.bench.mjs

import { launchBrowser, serveSite } from './harness.mjs';

const PACKS = 10;

const site = await serveSite();
const browser = await launchBrowser(site.url, { viewport: { width: 1200, height: 900 } });
try {
  const page = browser.context.pages()[0] ?? (await browser.context.newPage());
  await page.goto(site.url);
  await page.waitForFunction(() => document.getElementById('line').textContent.startsWith('Level'));
  const firsts = [];
  for (let pack = 1; pack <= PACKS; pack++) {
    const asked = Date.now();
    await page.evaluate((n) => { location.hash = `#pack=${n}`; }, pack);
    await page.waitForFunction(() => /made/.test(document.getElementById('pack-now').textContent) &&
      !/: 0 of 64/.test(document.getElementById('pack-now').textContent), null, { timeout: 30000, polling: 10 });
    firsts.push(Date.now() - asked);
  }
  firsts.sort((a, b) => a - b);
  console.log(`first level of ${PACKS} packs, from asking (a page load included): median ` +
    `${firsts[PACKS >> 1]} ms, worst ${firsts[PACKS - 1]} ms`);
  const start = Date.now();
  await page.waitForFunction(() => /: (1[2-9]|[2-6][0-9]) of 64/.test(document.getElementById('pack-now').textContent),
    null, { timeout: 300000, polling: 100 });
  console.log(`the first 12 levels of pack 10, in idle moments: ${((Date.now() - start) / 1000).toFixed(1)} s`);
} finally {
  await browser.close();
  site.close();
}
