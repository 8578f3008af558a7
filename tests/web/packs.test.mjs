// Packs in the browser and the level editor, in Chromium: a level drawn cell
// by cell with the keys and with the mouse gets zolt-solve --analyse's
// verdict; Play and Back; a share link brings the editor's pack into the game
// byte for byte; damaged links and bad files are refused with a message and
// touch nothing; generated packs are the native game's, level for level.

import assert from 'node:assert/strict';
import { execFile, spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { promisify } from 'node:util';
import { after, before, describe, test } from 'node:test';
import { HEADLESS_ZOLT, NATIVE_SOLVE, launchBrowser, serveSite } from './harness.mjs';

const run = promisify(execFile);

// Built-in levels 2 and 3 (indices 1 and 2), as the editor encodes them.
const LEVEL_TWO = '9/1#######1/1#######1/1#######1/1#######1/1######b1/1#####3/1b####b2/9';
const LEVEL_THREE = '9/1#######1/1#######1/1#######1/2c####d1/4##3/4cd3/9/9';

// The cells a level string names that a bare room (walled border) lacks,
// as [col, row, code].
function cellsToPaint(level) {
  const paint = [];
  level.split('/').forEach((text, row) => {
    let col = 0;
    for (const c of text) {
      const run = c >= '1' && c <= '9' ? Number(c) : 1;
      for (let k = 0; k < run; k++, col++) {
        const code = c >= '1' && c <= '9' ? 9 : c === '#' ? 0 : c.charCodeAt(0) - 96;
        const border = row === 0 || row === 8 || col === 0 || col === 8;
        if (!border && code !== 0) paint.push([col, row, code]);
      }
    }
  });
  return paint;
}

// The 81 cell codes of a level string, as the game's dump line writes them.
function cellsOf(level) {
  const cells = Array(81).fill(0);
  for (const [col, row, code] of cellsToPaint(level)) cells[row * 9 + col] = code;
  for (let i = 0; i < 81; i++) {
    const col = i % 9;
    const row = Math.floor(i / 9);
    if (row === 0 || row === 8 || col === 0 || col === 8) cells[i] = 9;
  }
  return cells.join('');
}

// The first COMPARED levels of generated pack n as the native game plays
// them: resumed at the last, then back one at a time, a dump each.
const COMPARED = 12;
async function nativePackBoards(n) {
  const dir = mkdtempSync(join(tmpdir(), 'zolt-web-pack-'));
  try {
    const store = join(dir, 'store.reg');
    writeFileSync(store, 'REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Quarndle\\Zolt]\n' +
      `"Save-pack-${n}-edition-1"=hex:${(COMPARED - 1).toString(16).padStart(2, '0')},00,00,00\n`);
    writeFileSync(join(dir, 'script.txt'), `dump\n${'key O\ndump\n'.repeat(COMPARED - 1)}`);
    const { stdout } = await run(HEADLESS_ZOLT, ['--headless', '--store', store, '--pack', String(n),
      '--script', join(dir, 'script.txt')]);
    const boards = stdout.split('\n').filter((l) => l.includes('"state"')).map((l) => JSON.parse(l).board);
    assert.equal(boards.length, COMPARED);
    return boards.reverse();
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

function analyse(level) {
  const result = spawnSync(NATIVE_SOLVE, ['--analyse', '--json', level], { encoding: 'utf8' });
  assert.equal(result.status, 0, result.stderr);
  return result.stdout.trim();
}

// The verdict shown for the board drawn: its analysis and level string.
async function verdictOf(page, level) {
  await page.waitForFunction((l) => document.getElementById('verdict-body').dataset.level === l,
    level, { timeout: 20000 }).catch(async (error) => {
    throw new Error(`${error.message}: the verdict is of ${await page.$eval('#verdict-body', (e) => e.dataset.level)}`);
  });
  return page.$eval('#verdict-body', (e) => e.dataset.analysis);
}

async function openEditor(page, url) {
  await page.goto(url);
  await page.waitForFunction(() => document.getElementById('verdict-body').dataset.level, null,
    { timeout: 20000 });
}

// A pack file of the built-in levels, from the game's table.
function builtinPack() {
  const source = readFileSync(new URL('../../engine/level_table.cpp', import.meta.url), 'utf8');
  const levels = [...source.matchAll(/^\s*"([^"]+)",$/gm)].map((m) => m[1]);
  assert.equal(levels.length, 64);
  return `# the built-in levels\n${levels.join('\n')}\n`;
}

describe('Packs and the level editor in the browser', () => {
  let site;
  let browser;
  let page;

  before(async () => {
    site = await serveSite();
    browser = await launchBrowser(site.url, { viewport: { width: 1200, height: 900 } });
    page = browser.context.pages()[0] ?? (await browser.context.newPage());
    page.on('pageerror', (error) => console.error('page error:', error.message));
  });

  after(async () => {
    await browser?.close();
    site?.close();
  });

  test('a level drawn cell by cell with keys, then with the mouse, gets zolt-solve --analyse\'s verdict; Play and Back', async () => {
    await openEditor(page, `${site.url}edit.html`);
    // With the keys: the cursor starts in the top left cell inside the border.
    await page.focus('#grid');
    let at = [1, 1];
    for (const [col, row, code] of cellsToPaint(LEVEL_THREE)) {
      for (; at[0] < col; at[0]++) await page.keyboard.press('ArrowRight');
      for (; at[0] > col; at[0]--) await page.keyboard.press('ArrowLeft');
      for (; at[1] < row; at[1]++) await page.keyboard.press('ArrowDown');
      for (; at[1] > row; at[1]--) await page.keyboard.press('ArrowUp');
      await page.keyboard.press(code === 9 ? 'w' : String(code));
    }
    assert.equal(await verdictOf(page, LEVEL_THREE), analyse(LEVEL_THREE));
    assert.match(await page.textContent('#verdict-body'), /Fewest moves2/);

    // With the mouse, on a level of its own: the paint chosen, then the cells clicked.
    await page.click('#add');
    for (const [col, row, code] of cellsToPaint(LEVEL_TWO)) {
      await page.click(`#palette [data-code="${code}"]`);
      const box = await page.locator('#grid').boundingBox();
      await page.mouse.click(box.x + (col + 0.5) * box.width / 9, box.y + (row + 0.5) * box.height / 9);
    }
    assert.equal(await verdictOf(page, LEVEL_TWO), analyse(LEVEL_TWO));
    assert.equal(await page.$eval('#level-title', (e) => e.textContent), 'Level 2');

    // Play: the level drawn, in the game at once; Back: the edit as it was.
    await page.click('#play');
    await page.waitForURL(/index\.html#try$/);
    await page.waitForFunction(() => /^Level 2 - 0 moves - fewest 2$/.test(document.getElementById('line').textContent),
      null, { timeout: 20000 });
    await page.click('#pack-back');
    await page.waitForURL(/edit\.html$/);
    await openEditor(page, page.url());
    assert.equal(await verdictOf(page, LEVEL_TWO), analyse(LEVEL_TWO));
    assert.equal(await page.$$eval('#strip .filled', (l) => l.length), 62);
  });

  test('a share link brings the editor\'s pack into the game byte for byte, and into the editor', async () => {
    await openEditor(page, `${site.url}edit.html`);
    await page.setInputFiles('#import-file', { name: 'builtin.txt', mimeType: 'text/plain', buffer: Buffer.from(builtinPack()) });
    await page.waitForFunction(() => document.querySelectorAll('#strip .filled').length === 0);
    // A change of the first level, with the keys: a wall at (4,1).
    await page.focus('#grid');
    for (let k = 0; k < 3; k++) await page.keyboard.press('ArrowRight');
    await page.keyboard.press('w');
    await page.waitForFunction(() => document.getElementById('verdict-body').dataset.level.startsWith('9/2a#1##2/'));
    const [download] = await Promise.all([page.waitForEvent('download'), page.click('#export')]);
    const exported = readFileSync(await download.path());
    assert.match(exported.toString(), /^# Zolt level pack, made in the level editor\n9\/2a#1##2\//);
    await page.click('#share');
    await page.waitForSelector('#links:not([hidden])');
    const playLink = await page.inputValue('#link-play');
    const editLink = await page.inputValue('#link-edit');
    assert.ok(playLink.length <= 8000, `${playLink.length} characters`);

    const game = await browser.context.newPage();
    await game.goto(playLink);
    await game.waitForFunction(() => document.getElementById('line').textContent.startsWith('Level'), null,
      { timeout: 20000 });
    const played = await game.evaluate(() => Array.from(ZoltPacks.chosen().bytes));
    assert.deepEqual(Buffer.from(played), exported);
    assert.equal(await game.textContent('#pack-now'), 'A pack from a link');
    await game.close();

    const editor = await browser.context.newPage();
    await editor.goto(`${site.url}edit.html`);
    await editor.evaluate(() => localStorage.removeItem('zolt.editor'));
    await openEditor(editor, editLink);
    await verdictOf(editor, exported.toString().split('\n')[1]);
    assert.equal(await editor.$$eval('#strip .filled', (l) => l.length), 0);
    await editor.close();
  });

  test('damaged links and bad files are refused with a message, touching nothing', async () => {
    await page.goto(`${site.url}index.html`);
    await page.waitForFunction(() => document.getElementById('line').textContent.startsWith('Level'));
    const store = await page.evaluate(() => localStorage.getItem('zolt.registry'));
    const good = (await (async () => {
      const editor = await browser.context.newPage();
      await openEditor(editor, `${site.url}edit.html`);
      const text = await editor.evaluate(() => ZoltLink.levelsFragment(new TextEncoder().encode(
        '# one level short\n9/2a####2/5##2/2#####2/2##5/2#####2/5##2/2a####2/9\n')));
      await editor.close();
      return text;
    })());
    const middle = Math.floor(good.length / 2);
    const flipped = good.slice(0, middle) + (good[middle] === 'A' ? 'B' : 'A') + good.slice(middle + 1);
    const cases = [
      [flipped, /damaged/],
      [good.slice(0, good.length - 6), /damaged/],
      ['#levels=not*base64', /damaged \(it holds characters/],
      [good, /the pack link:2: only 1 levels; a level pack holds exactly 64 levels/],
      ['#pack=0', /"0" is not a pack number/],
      ['#pack=2147483648', /not a pack number/],
      ['#nonsense', /names no pack/],
    ];
    for (const [fragment, message] of cases) {
      await page.goto(`${site.url}index.html${fragment}`);
      await page.waitForSelector('#pack-notice:not([hidden])', { timeout: 20000 });
      assert.match(await page.textContent('#pack-notice-text'), message, fragment);
      await page.waitForFunction(() => document.getElementById('line').textContent.startsWith('Level'));
      assert.equal(await page.textContent('#pack-now'), 'The built-in levels');
      assert.equal(new URL(page.url()).hash, '', fragment);
      assert.equal(await page.evaluate(() => localStorage.getItem('zolt.registry')), store, fragment);
    }

    // A file opened while a pack is played: refused, and the page stays.
    await page.goto(`${site.url}index.html#pack=5`);
    await page.waitForFunction(() => document.getElementById('line').textContent.startsWith('Level'));
    await page.setInputFiles('#pack-file', { name: 'short.txt', mimeType: 'text/plain', buffer: Buffer.from('9/9\n') });
    await page.waitForSelector('#pack-notice:not([hidden])');
    assert.match(await page.textContent('#pack-notice-text'), /short\.txt:1: level 1: .*Nothing was changed\./);
    assert.equal(new URL(page.url()).hash, '#pack=5');

    // The editor keeps its pack when a damaged link is opened in it.
    await openEditor(page, `${site.url}edit.html`);
    const own = () => page.evaluate(() => JSON.parse(localStorage.getItem('zolt.editor')).own);
    const draft = await own();
    await page.fill('#import-link', `${site.url}edit.html${flipped}`);
    await page.click('#import-link-form button');
    await page.waitForSelector('#notice:not([hidden])');
    assert.match(await page.textContent('#notice-text'), /damaged.*Nothing was changed/);
    assert.deepEqual(await own(), draft);
  });

  test('the editor is installable and, once opened, draws and measures offline', async () => {
    const editor = await browser.context.newPage();
    try {
      await editor.goto(`${site.url}edit.html`);
      await editor.evaluate(() => localStorage.removeItem('zolt.editor'));
      await openEditor(editor, `${site.url}edit.html`);
      await editor.evaluate(() => navigator.serviceWorker.ready);
      await editor.waitForFunction(() => navigator.serviceWorker.controller !== null);
      const cdp = await browser.context.newCDPSession(editor);
      assert.deepEqual((await cdp.send('Page.getInstallabilityErrors')).installabilityErrors, []);
      // The worker keeps the editor's files once asked: wait until they are there.
      await editor.waitForFunction(async () => (await caches.keys()).length === 1 &&
        (await (await caches.open((await caches.keys())[0])).match('zolt-edit.wasm')) !== undefined);
      await browser.context.setOffline(true);
      try {
        assert.equal((await editor.reload()).fromServiceWorker(), true);
        await openEditor(editor, editor.url());
        await editor.focus('#grid');
        await editor.keyboard.press('w');
        const level = '9/2######1/1#######1/1#######1/1#######1/1#######1/1#######1/1#######1/9';
        assert.equal(await verdictOf(editor, level), analyse(level));
      } finally {
        await browser.context.setOffline(false);
      }
    } finally {
      await editor.close();
    }
  });

  test('a generated pack\'s levels are the native game\'s, level for level', { timeout: 240000 }, async () => {
    const numbers = [1, 2, 3];
    const native = Promise.all(numbers.map((n) => nativePackBoards(n)));
    // Pack 1 as the game makes it in idle moments; 2 and 3 in the editor's workers, side by side.
    const game = await browser.context.newPage();
    await game.goto(`${site.url}index.html#pack=1`);
    const workers = await browser.context.newPage();
    await openEditor(workers, `${site.url}edit.html`);
    const filled = workers.evaluate(([seeds, wanted]) => Promise.all(seeds.map((seed) => new Promise((resolve, reject) => {
      const worker = new Worker('edit-worker.js');
      const cells = [];
      worker.onmessage = (event) => {
        if (event.data.failed) reject(new Error(`pack ${seed} failed`));
        if (!event.data.cells) return;
        cells.push(...event.data.cells);
        if (cells.length < wanted) return;
        worker.terminate();
        resolve(cells.slice(0, wanted));
      };
      WebAssembly.compileStreaming(fetch('zolt-edit.wasm')).then((module) => {
        worker.postMessage({ module });
        worker.postMessage({ id: 1, fill: seed });
      });
    }))), [numbers.slice(1), COMPARED]);
    await game.waitForFunction((wanted) => {
      const m = /: (\d+) of 64 levels made$/.exec(document.getElementById('pack-now').textContent);
      return m && Number(m[1]) >= wanted;
    }, COMPARED, { timeout: 200000, polling: 500 });
    const made = await game.evaluate(() => {
      const m = window.Module;
      const at = m._zolt_pack_text();
      let end = at;
      while (m.HEAPU8[end]) end++;
      return new TextDecoder().decode(m.HEAPU8.subarray(at, end));
    });
    const expected = await native;
    const levels = made.split('\n').filter((line) => line && !line.startsWith('#'));
    assert.ok(made.startsWith('# Zolt level pack, made by zolt-solve --pack 1\n'));
    assert.deepEqual(levels.slice(0, COMPARED).map(cellsOf), expected[0]);
    assert.deepEqual(await filled, expected.slice(1));
    await game.close();
    await workers.close();
  });
});
