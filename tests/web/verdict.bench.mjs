// The editor's verdict, measured (not a test: figures for the README; goal
// 100 ms): the built-in levels imported as the player's own, then on each a
// wall painted in and taken out again, timed in the page from the key to the
// verdict shown for the board as edited.
//   node verdict.bench.mjs

import { readFileSync } from 'node:fs';
import { launchBrowser, serveSite } from './harness.mjs';

const source = readFileSync(new URL('../../engine/level_table.cpp', import.meta.url), 'utf8');
const levels = [...source.matchAll(/^\s*"([^"]+)",$/gm)].map((m) => m[1]);

// The key that paints cell (col, row) of a level string as it is: a digit for
// a colour, w a wall, 0 empty.
function cellCode(level, col, row) {
  const cells = [];
  for (const c of level.split('/')[row]) {
    if (c >= '1' && c <= '9') cells.push(...Array(Number(c)).fill('w'));
    else cells.push(c === '#' ? '0' : String(c.charCodeAt(0) - 96));
  }
  return cells[col];
}

const site = await serveSite();
const browser = await launchBrowser(site.url, { viewport: { width: 1200, height: 900 } });
try {
  const page = browser.context.pages()[0] ?? (await browser.context.newPage());
  await page.goto(`${site.url}edit.html`);
  await page.waitForFunction(() => document.getElementById('verdict-body').dataset.level);
  await page.setInputFiles('#import-file', { name: 'builtin.txt', mimeType: 'text/plain',
    buffer: Buffer.from(`${levels.join('\n')}\n`) });
  await page.waitForFunction(() => document.querySelectorAll('#strip .filled').length === 0);
  // The key's time, and the time the verdict's board first differs from the one before it.
  await page.evaluate(() => {
    const body = document.getElementById('verdict-body');
    window.addEventListener('keydown', () => {
      window.pressed = performance.now();
      window.before = body.dataset.level;
      window.shown = null;
    }, true);
    new MutationObserver(() => {
      if (window.shown === null && body.dataset.level !== window.before) window.shown = performance.now();
    }).observe(body, { attributes: true, childList: true });
  });
  const waits = [];
  for (let level = 0; level < levels.length; level++) {
    await page.click(`#strip [data-index="${level}"]`);
    await page.waitForFunction((l) => document.getElementById('verdict-body').dataset.level === l, levels[level]);
    await page.focus('#grid');
    // The cursor's first cell, inside the border: another paint, then its own back.
    const code = cellCode(levels[level], 1, 1);
    const keys = code === 'w' ? ['0', 'w'] : ['w', code];
    for (const key of keys) {
      await page.keyboard.press(key);
      await page.waitForFunction(() => window.shown !== null, null, { timeout: 60000, polling: 5 });
      waits.push(await page.evaluate(() => window.shown - window.pressed));
    }
  }
  waits.sort((a, b) => a - b);
  const at = (q) => waits[Math.min(waits.length - 1, Math.floor(q * waits.length))].toFixed(1);
  console.log(`verdict after an edit, ${waits.length} edits of the built-in levels: median ${at(0.5)} ms, ` +
    `90th percentile ${at(0.9)} ms, worst ${at(1)} ms; within 100 ms: ` +
    `${waits.filter((w) => w <= 100).length} of ${waits.length}`);
} finally {
  await browser.close();
  site.close();
}
