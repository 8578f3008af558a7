// The browser build played in Chromium: the fitted canvas, the title, stylus
// drags and touch, keys, message boxes, the progress store across a reload,
// the About link, the screen turning with the window, the wheel in the turned
// About box, and the canvas and its frames against the headless program's.

import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import {
  FIRST_HINT, FIRST_LEVEL_DRAGS, HEADLESS_ZOLT, SCREEN, aim, announced, cellCentre, clientPoint, compareScaled, drag,
  launchBrowser, presented, screenPoint, serveSite, settle, tap, waitForAnnouncement,
} from './harness.mjs';

const LEVEL_ONE_DONE = 'Zolt: Level 1 completed! In the next level, match the 3 blocks together.';
const NOT_A_STORE = 'notes, and no registry text\n';
const SOLVE_FIRST = 'Zolt: You need to solve this level first';
const LONE_BLOCK = 'Zolt: 1 block left alone, this level can not be completed. Please restart this level or undo '
  + 'your last move.';

const scriptPoint = ({ x, y }) => `${x} ${y}`;

// The headless program on the given store text (null: none yet) and script;
// a "shot" line takes the shot this returns with the program's JSON events.
function runHeadless(storeText, lines, flags = []) {
  const dir = mkdtempSync(join(tmpdir(), 'zolt-web-headless-'));
  try {
    const store = join(dir, 'store.reg');
    const shot = join(dir, 'shot.png');
    if (storeText !== null) writeFileSync(store, storeText);
    writeFileSync(join(dir, 'script.txt'), lines.map((l) => (l === 'shot' ? `shot ${shot}` : l)).join('\n'));
    const run = spawnSync(HEADLESS_ZOLT,
      ['--headless', ...flags, '--store', store, '--script', join(dir, 'script.txt')],
      { encoding: 'utf8', timeout: 60000 });
    assert.equal(run.status, 0, `headless run failed: ${run.stderr}`);
    const events = run.stdout.split('\n').filter((l) => l.startsWith('{')).map((l) => JSON.parse(l));
    return { events, shot: lines.includes('shot') ? readFileSync(shot) : null };
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

describe('Zolt in the browser', () => {
  let site;
  let browser;
  let page;

  before(async () => {
    site = await serveSite();
    // A high-density display: three device pixels to the emulated pixel fit.
    browser = await launchBrowser(site.url, { viewport: { width: 760, height: 1100 }, deviceScaleFactor: 2 });
    page = browser.context.pages()[0] ?? (await browser.context.newPage());
    page.on('pageerror', (error) => console.error('page error:', error.message));
    // The page's storage starts out holding text that is no store.
    await page.goto(site.url);
    await page.evaluate((text) => localStorage.setItem('zolt.registry', text), NOT_A_STORE);
    await page.reload();
    await settle(page);
  });

  after(async () => {
    await browser?.close();
    site?.close();
  });

  test('the canvas is the emulated screen at the largest whole scale that fits', async () => {
    const canvas = await page.$eval('#screen', (c) => ({
      width: c.width, height: c.height, scale: Number(c.dataset.scale), css: c.getBoundingClientRect().width,
    }));
    assert.deepEqual([canvas.width, canvas.height], [SCREEN.width, SCREEN.height]);
    assert.equal(canvas.scale, 3);
    assert.equal(canvas.css, (SCREEN.width * 3) / 2);
  });

  test('a stylus press dismisses the title and the hint box is answered', async () => {
    await tap(page, cellCentre(4, 4));
    assert.equal(await announced(page), FIRST_HINT);
    await page.keyboard.press('Enter');
    await settle(page);
    assert.equal(await announced(page), '');
  });

  test('four drags solve the first level, every frame of the moves shown, and its closing box is answered', async () => {
    const shown = [];
    for (const [from, toCol] of FIRST_LEVEL_DRAGS.slice(0, -1)) {
      shown.push(await drag(page, from, toCol));
      assert.equal(await announced(page), '', 'no box after an ordinary move');
    }
    await drag(page, ...FIRST_LEVEL_DRAGS.at(-1));
    await waitForAnnouncement(page, LEVEL_ONE_DONE);
    await page.keyboard.press('Enter');
    await settle(page);
    assert.equal(await announced(page), '');

    // The headless program counts the frames it composes for the same moves.
    const lines = [`tap ${scriptPoint(cellCentre(4, 4))}`];
    for (const [[col, row], toCol] of FIRST_LEVEL_DRAGS.slice(0, -1)) {
      lines.push(`down ${scriptPoint(cellCentre(col, row))}`, `move ${scriptPoint(cellCentre(toCol, row))}`,
        'dump', `up ${scriptPoint(cellCentre(toCol, row))}`, 'dump');
    }
    const counts = runHeadless(null, lines).events.filter((e) => e.event === 'state').map((e) => e.frames);
    const composed = shown.map((_, i) => counts[2 * i + 1] - counts[2 * i]);
    for (const [i, frames] of composed.entries()) {
      assert.ok(frames > 4, 'a slide with a fall takes several frames');
      assert.ok(shown[i] >= frames, `move ${i + 1}: ${shown[i]} frames shown, ${frames} composed`);
    }
  });

  test('the reached level and the best are kept in localStorage as registry-export text, the text that was none '
    + 'beside it', async () => {
    const [text, setAside] = await page.evaluate(() =>
      [localStorage.getItem('zolt.registry'), localStorage.getItem('zolt.registry.bad')]);
    assert.match(text, /^REGEDIT4\r?\n/);
    // The first level's best (its four moves) and the level reached, under the game's key.
    assert.match(text, /\[HKEY_CURRENT_USER\\Software\\Quarndle\\Zolt\]\r?\n"Best"=hex:04,00,[0,]*\r?\n"Save"=hex:01,00,00,00/);
    assert.equal(setAside, NOT_A_STORE);
  });

  test('after a reload the game resumes at the second level, drawn as the headless program draws it', async () => {
    const store = await page.evaluate(() => localStorage.getItem('zolt.registry'));
    await page.reload();
    await settle(page);
    const client = cellCentre(4, 4);
    await tap(page, client);
    assert.equal(await announced(page), '', 'no first-level hint on the second level');
    const screenshot = await page.locator('#screen').screenshot();
    const { shot } = runHeadless(store, [`tap ${scriptPoint(client)}`, 'shot']);
    const result = await compareScaled(browser.context, screenshot, shot);
    assert.equal(result.scale, 3);
    assert.deepEqual(result.size, [SCREEN.width * 3, SCREEN.height * 3]);
    assert.equal(result.differing, 0, `first difference: ${JSON.stringify(result.first)}`);
  });

  test('turning the window turns the screen while playing, as the headless program turns it', async () => {
    const store = await page.evaluate(() => localStorage.getItem('zolt.registry'));
    const client = cellCentre(4, 4);
    const { shot: turned } = runHeadless(store, [`tap ${scriptPoint(client)}`, 'rotate', 'shot']);
    const { shot: upright } = runHeadless(store, [`tap ${scriptPoint(client)}`, 'shot']);
    // Wider than tall: landscape, three device pixels to the pixel again.
    for (const [viewport, width, shot] of [[{ width: 1100, height: 760 }, 640, turned],
      [{ width: 760, height: 1100 }, 480, upright]]) {
      await page.setViewportSize(viewport);
      await page.waitForFunction((w) => document.getElementById('screen').width === w, width);
      await settle(page);
      const result = await compareScaled(browser.context, await page.locator('#screen').screenshot(), shot);
      assert.equal(result.scale, 3);
      assert.equal(result.differing, 0, `${width} wide, first difference: ${JSON.stringify(result.first)}`);
    }
  });

  test('the status line and the levels reached follow play; H hints, Ctrl+Z undoes, Ctrl+Y redoes, and the '
    + 'list goes to a level by a click or a key', async () => {
    const line = () => page.$eval('#line', (e) => e.textContent);
    const waitForLine = (text) => page.waitForFunction((t) => document.getElementById('line').textContent === t,
      text);
    assert.equal(await line(), 'Level 2 - 0 moves - fewest 2');
    // Screen readers hear the line once, in the game's words, not from a live line as well.
    assert.equal(await page.$eval('#line', (e) => e.getAttribute('role') ?? e.getAttribute('aria-live')), null);
    for (const [keys, text] of [[['h', 'Space'], 'Level 2 - 1 move - fewest 2'],
      [['Control+z'], 'Level 2 - 0 moves - fewest 2'], [['Control+y'], 'Level 2 - 1 move - fewest 2'],
      [['u'], 'Level 2 - 0 moves - fewest 2'], [['Control+Shift+Z'], 'Level 2 - 1 move - fewest 2'],
      [['Control+z'], 'Level 2 - 0 moves - fewest 2']]) {
      for (const key of keys) await page.keyboard.press(key);
      await waitForLine(text);
      await page.waitForFunction((t) => document.getElementById('narration').textContent.includes(`${t}; `), text);
    }
    // The first level was cleared in its fewest moves by the four drags.
    await page.locator('#help-button').click();
    const levels = await page.$$eval('#level-list button', (list) => list.map((b) => [b.textContent,
      b.getAttribute('aria-label'), b.getAttribute('aria-current')]));
    assert.deepEqual(levels, [['1 \u00b7 4 / 4 \u2605', 'Level 1, best 4, fewest 4, cleared in the fewest', null],
      ['2 \u00b7 \u2013 / 2', 'Level 2, not cleared yet, fewest 2', 'true']]);
    await page.locator('#level-list button[data-level="0"]').click();
    await waitForLine('Level 1 - 0 moves - best 4 - fewest 4');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'screen', 'the keys are the game\'s again');
    await page.locator('#help-button').click();
    await page.locator('#level-list button[data-level="1"]').focus();
    await page.keyboard.press('Enter');
    await waitForLine('Level 2 - 0 moves - fewest 2');
    await settle(page);
  });

  test('the page keeps answering through the pause before the lone-block warning', async () => {
    // On the second level, the lower right block slid onto the lower left
    // one leaves the third alone.
    await aim(page, [6, 7], 2);
    const lifted = Date.now();
    await page.mouse.up();
    // Each look at the page is a round trip through its main thread.
    let slowest = 0;
    for (;;) {
      const asked = Date.now();
      const text = await announced(page);
      slowest = Math.max(slowest, Date.now() - asked);
      if (text === LONE_BLOCK) break;
      assert.ok(Date.now() - lifted < 20000, 'the warning never came');
      await page.waitForTimeout(50);
    }
    assert.ok(Date.now() - lifted >= 1000, 'the warning follows a one-second pause');
    assert.ok(slowest < 500, `the page stalled for ${slowest} ms`);
    await page.keyboard.press('Enter');
    await settle(page);
  });

  test('the About box link opens the maker\'s address in a new tab', async () => {
    // Screen points: the menu bar's button, the popup's last item, the link.
    for (const point of [{ x: 50, y: 614 }, { x: 58, y: 562 }]) {
      const p = await screenPoint(page, point);
      await page.mouse.click(p.x, p.y);
      await settle(page);
    }
    const link = await clientPoint(page, { x: 240, y: 400 });
    const [tab] = await Promise.all([browser.context.waitForEvent('page'), page.mouse.click(link.x, link.y)]);
    await tab.waitForLoadState('domcontentloaded').catch(() => {});
    assert.equal(tab.url(), 'http://www.quarndle.example/');
    assert.equal(await tab.evaluate(() => window.opener), null, 'opened without a way back to the game');
    await tab.close();
    await page.keyboard.press('Enter');  // the About box's OK
    await settle(page);
  });
});

describe('Zolt on a phone', () => {
  let site;
  let browser;
  let page;

  before(async () => {
    site = await serveSite();
    browser = await launchBrowser(site.url, {
      viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true,
    });
    page = browser.context.pages()[0] ?? (await browser.context.newPage());
    await page.goto(site.url);
    await settle(page);
  });

  after(async () => {
    await browser?.close();
    site?.close();
  });

  test('a touch is the stylus: it dismisses the title with the stylus hint', async () => {
    const p = await clientPoint(page, cellCentre(4, 4));
    await page.touchscreen.tap(p.x, p.y);
    await waitForAnnouncement(page, FIRST_HINT);
    await page.keyboard.press('Enter');
    await settle(page);
    assert.equal(await announced(page), '');
  });

  test('a letter key is delivered as its character; with Ctrl it stays the page\'s', async () => {
    await page.evaluate(() => window.addEventListener('keydown', (e) => {
      window.keyTaken = e.defaultPrevented;
    }));
    await page.keyboard.press('Control+n');
    assert.equal(await page.evaluate(() => window.keyTaken), false);
    await page.keyboard.press('n');
    assert.equal(await page.evaluate(() => window.keyTaken), true);
    await waitForAnnouncement(page, SOLVE_FIRST);
    await page.keyboard.press('Enter');
    await settle(page);
    assert.equal(await announced(page), '');
  });

  test('the help opens from its button and Escape closes it, not the game', async () => {
    await page.locator('#help-button').tap();
    assert.equal(await page.locator('#help').isVisible(), true);
    await page.keyboard.press('Escape');
    assert.equal(await page.locator('#help').isVisible(), false);
    await page.waitForTimeout(300);
    assert.equal(await page.locator('#closed').isVisible(), false);
  });
});

describe('the wheel in the browser', () => {
  let site;
  let browser;
  let page;

  before(async () => {
    site = await serveSite();
    browser = await launchBrowser(site.url, { viewport: { width: 1100, height: 760 } });
    page = browser.context.pages()[0] ?? (await browser.context.newPage());
    await page.goto(`${site.url}?qvga&landscape`);
    await settle(page);
  });

  after(async () => {
    await browser?.close();
    site?.close();
  });

  test('scrolls the turned About box by the arrow keys\' steps, as the headless program shows', async () => {
    // Each step: the headless run's presses beside the page's notches, 100 px each.
    const steps = [['', 0], ['DOWN', 1], ['DOWN', 1], ['DOWN DOWN DOWN', 3], ['UP', -1]];
    const presses = (i) => steps.slice(0, i + 1).flatMap(([keys]) => keys.split(' ').filter(Boolean));
    const shots = steps.map((_, i) => runHeadless(null,
      ['key SPACE', 'key RETURN', 'menu 32782', ...presses(i).map((key) => `key ${key}`), 'shot'],
      ['--qvga', '--landscape']).shot);
    await page.keyboard.press('Space');
    await settle(page);
    await page.keyboard.press('Enter');
    await settle(page);
    await page.locator('#menu-button').focus();
    await page.keyboard.press('Enter');
    await page.getByRole('button', { name: 'About' }).click();
    await settle(page);
    const box = await page.locator('#screen').boundingBox();
    await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
    for (const [i, [, notches]] of steps.entries()) {
      for (let n = 0; n < Math.abs(notches); n++) {
        await page.mouse.wheel(0, Math.sign(notches) * 100);
        await settle(page, 200);
      }
      const result = await compareScaled(browser.context, await page.locator('#screen').screenshot(), shots[i]);
      assert.equal(result.differing, 0, `after step ${i}, first difference: ${JSON.stringify(result.first)}`);
    }
  });
});
