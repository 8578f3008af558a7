// The page around the game in Chromium: a level solved by keyboard reading
// only what the accessibility tree exposes, the page's Menu and About,
// Escape that never ends the game, the board enlarged on phones with the
// stylus landing where it is drawn, reduced motion and the dark board.

import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { SCREEN, cellCentre, launchBrowser, serveSite, settle } from './harness.mjs';

// What the screen reader would read: the live region's text as the
// accessibility tree has it.
async function heard(page) {
  const snapshot = await page.locator('#narration').ariaSnapshot();
  return snapshot.replace(/^- text: /, '').replace(/^"|"$/g, '');
}

async function press(page, key) {
  await page.keyboard.press(key);
  await settle(page, 250);
  return heard(page);
}

// Distinct frames the player sees while run() plays: the frame count at each
// display refresh.
async function framesSeen(page, run) {
  await page.evaluate(() => {
    window.seen = new Set();
    const look = () => {
      window.seen.add(document.getElementById('screen').dataset.frames);
      window.looking = requestAnimationFrame(look);
    };
    look();
  });
  await run();
  await settle(page);
  return page.evaluate(() => {
    cancelAnimationFrame(window.looking);
    return window.seen.size - 1;
  });
}

// A reload with the tab's level in play forgotten: on the highest level
// reached, as a new tab starts.
async function freshStart(page) {
  await page.evaluate(() => sessionStorage.clear());
  await page.reload();
}

// Level 1 in words: each move a block (column, row, counted from 1) and the
// column it slides to.
const FIRST_LEVEL_MOVES = [[3, 2, 6], [6, 4, 4], [4, 6, 6], [6, 8, 4]];

describe('the page in Chromium', () => {
  let site;
  let browser;
  let page;

  before(async () => {
    site = await serveSite();
    browser = await launchBrowser(site.url, { viewport: { width: 1280, height: 900 }, deviceScaleFactor: 1 });
    page = browser.context.pages()[0] ?? (await browser.context.newPage());
    page.on('pageerror', (error) => console.error('page error:', error.message));
    await page.goto(site.url);
    await settle(page);
  });

  after(async () => {
    await browser?.close();
    site?.close();
  });

  test('a level is solved with the keyboard by reading only the accessibility tree', async () => {
    assert.match(await heard(page), /press Space or Enter to start/);
    await press(page, 'Space');
    assert.match(await page.locator('#announce').ariaSnapshot(), /Match the 2 blocks/);
    assert.match(await press(page, 'Enter'), /blue block, column 3, row 2/);
    assert.match(await press(page, 'l'), /row 1: 9 wall\. row 2: 2 wall, blue, 4 empty, 2 wall\./);
    await press(page, 'ArrowRight');
    assert.match(await press(page, 'ArrowLeft'), /blue block, column 3, row 2/);
    for (const [col, row, to] of FIRST_LEVEL_MOVES) {
      // Walk the focus to the block, pick it up, aim, move.
      for (let i = 0; !(await heard(page)).includes(`block, column ${col}, row ${row}`); i++) {
        assert.ok(i < 4, `the focus never reached column ${col}, row ${row}`);
        await press(page, 'ArrowRight');
      }
      assert.match(await press(page, 'Space'), /picked up/);
      const way = to > col ? 'ArrowRight' : 'ArrowLeft';
      for (let i = 0; !(await heard(page)).includes(`to column ${to}`); i++) {
        assert.ok(i < 8, `never aimed at column ${to}`);
        await press(page, way);
      }
      const result = await press(page, 'Space');
      if (row === 8) assert.match(await page.locator('#announce').textContent(), /Level 1 completed/);
      assert.match(result, new RegExp(`^blue slides ${Math.abs(to - col)} (right|left)`));
      if (row === 8) assert.match(result, /2 blue vanish; board cleared/);
      else assert.match(result, /and falls; 2 blocks left/);
    }
    assert.match(await press(page, 'Enter'), /Level 2 - 0 moves - fewest 2; 3 blocks left/);
    assert.equal(await page.locator('#line').textContent(), 'Level 2 - 0 moves - fewest 2');
  });

  test('the page\'s Menu gives every command of the game\'s and About; Escape closes what is open, '
    + 'never the game', async () => {
    await page.getByRole('button', { name: 'Menu', exact: true }).focus();
    await page.keyboard.press('Enter');
    const items = await page.locator('#menu button').allTextContents();
    assert.deepEqual(items, ['Restart level', 'Undo', 'Previous level', 'Next level', 'Help', 'About']);
    await page.getByRole('button', { name: 'About' }).click();
    await settle(page);
    assert.match(await heard(page), /^About\. Zolt +v[0-9.]+.*www\.quarndle\.example$/s);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'screen');
    // Escape: the About box, then the Menu opened by F10, then nothing at all.
    for (const key of ['Escape', 'F10', 'Escape', 'Escape', 'Escape']) await press(page, key);
    await page.waitForTimeout(300);
    assert.equal(await page.locator('#closed').isVisible(), false);
    assert.match(await press(page, 'ArrowRight'), /block, column|tool:/, 'the game still takes keys');
    await page.getByRole('button', { name: 'Menu', exact: true }).focus();
    await page.keyboard.press('Enter');
    await page.getByRole('button', { name: 'Previous level' }).click();
    await settle(page);
    assert.match(await heard(page), /Level 1 - 0 moves - best 4 - fewest 4; 2 blocks left/);
  });

  test('the help lists every key and is behind a button of 44 CSS px or beside the screen', async () => {
    const keys = await page.$$eval('#help kbd', (list) => list.map((k) => k.textContent));
    for (const key of ['←', '↑', '→', '↓', 'Space', 'Enter', 'X', 'H', 'R', 'E', 'U', 'I', 'Ctrl', 'Z', 'Y', 'P', 'O',
      'N', 'B', 'L', 'F10', 'Menu', 'Esc']) assert.ok(keys.includes(key), key);
  });

  test('reduced motion shows each move at its end at once, the system\'s wish or the page\'s setting', async () => {
    await freshStart(page);
    await settle(page);
    await press(page, 'Space');
    await press(page, 'p');
    const move = async () => {
      // Level 1 afresh (level 2 is reached), the focus walked back from the
      // tools to its top block, aimed 3 right.
      const keys = ['n', 'p', ...Array(5).fill('ArrowLeft'), 'Space', 'ArrowRight', 'ArrowRight', 'ArrowRight'];
      for (const key of keys) await press(page, key);
      const seen = await framesSeen(page, () => page.keyboard.press('Space'));
      return { seen, board: await press(page, 'l') };
    };
    const full = await move();
    assert.ok(full.seen > 4, `${full.seen} frames seen`);
    await page.emulateMedia({ reducedMotion: 'reduce' });
    const reduced = await move();
    assert.ok(reduced.seen <= 2, `${reduced.seen} frames seen`);
    assert.equal(reduced.board, full.board, 'the same move, the same board');
    await page.emulateMedia({ reducedMotion: 'no-preference' });
    await page.locator('#help-button').click();
    await page.locator('#reduced-motion').check();
    await page.keyboard.press('Escape');
    assert.ok((await move()).seen <= 2, 'the page\'s setting');
    await page.locator('#help-button').click();
    await page.locator('#reduced-motion').uncheck();
    await page.keyboard.press('Escape');
  });

  test('the dark board darkens the empty cells only, and is remembered', async () => {
    const pixels = () => page.evaluate((cells) => {
      const c = document.getElementById('screen');
      const g = c.getContext('2d');
      return cells.map(([x, y]) => [...g.getImageData(x, y, 1, 1).data.slice(0, 3)]);
    }, [[4, 1], [2, 1], [0, 0]].map(([col, row]) => [96 + col * 32 + 16, 52 + 108 + row * 32 + 16]));
    await press(page, 'n');
    await press(page, 'p');
    const [light, block, wall] = await pixels();
    await page.locator('#help-button').click();
    await page.locator('#dark-board').check();
    await page.keyboard.press('Escape');
    await settle(page);
    const [dark, blockAfter, wallAfter] = await pixels();
    assert.ok(light.every((v) => v > 200) && dark.every((v) => v < 80), `${light} became ${dark}`);
    assert.deepEqual([blockAfter, wallAfter], [block, wall]);
    await freshStart(page);
    await settle(page);
    await press(page, 'Space');
    await press(page, 'p');
    assert.deepEqual((await pixels())[0], dark);
  });
});

describe('the board enlarged on phones', () => {
  for (const v of [{ width: 390, height: 844, ratio: 3, cell: 40 }, { width: 360, height: 640, ratio: 3, cell: 36 }]) {
    test(`${v.width} x ${v.height}: the board and tools fill the width, the stylus lands on them, the view is `
      + 'remembered', async () => {
      const site = await serveSite();
      const browser = await launchBrowser(site.url, {
        viewport: { width: v.width, height: v.height }, deviceScaleFactor: v.ratio, hasTouch: true, isMobile: true,
      });
      try {
        const page = browser.context.pages()[0] ?? (await browser.context.newPage());
        await page.goto(site.url);
        await settle(page);
        const shown = () => page.$eval('#screen', (c) => c.dataset.shown);
        assert.equal(await shown(), '0 0 480 640', 'the title whole');
        const canvas = page.locator('#screen');
        let box = await canvas.boundingBox();
        const unit = () => box.width / SCREEN.width;
        const touch = async (client) => {
          box = await canvas.boundingBox();
          const at = { x: box.x + (client.x + 0.5) * unit(), y: box.y + (client.y + SCREEN.clientTop + 0.5) * unit() };
          await page.touchscreen.tap(at.x, at.y);
          await settle(page);
          return at;
        };
        await touch(cellCentre(4, 4));
        await page.keyboard.press('Enter');
        await settle(page);
        assert.equal(await page.evaluate(() => document.body.classList.contains('large')), true);
        assert.equal(await shown(), '96 160 384 480', 'the board and tool row');
        box = await canvas.boundingBox();
        assert.ok(32 * unit() >= v.cell, `cells of ${32 * unit()} CSS px`);
        // The shown part, the board and tool row, lies inside the window.
        const left = box.x + 96 * unit();
        const right = box.x + (96 + 9 * 32) * unit();
        assert.ok(left >= 0 && right <= v.width, `the board spans ${left} to ${right}`);
        // The status line in the bar above the board.
        assert.match(await page.locator('#line').textContent(), /^Level 1 - 0 moves - fewest 4$/);
        const line = await page.locator('#line').boundingBox();
        assert.ok(line.y >= 0 && line.y + line.height <= box.y + 160 * unit() && line.width >= 180,
          `the status line at ${JSON.stringify(line)}`);
        for (const id of ['#menu-button', '#read-board', '#view-button', '#help-button']) {
          const b = await page.locator(id).boundingBox();
          assert.ok(b.width >= 44 && b.height >= 44 && b.y + b.height <= v.height, `${id}: ${JSON.stringify(b)}`);
        }
        // A touch on the top block focuses it; on the undo tool moves the focus there.
        await touch(cellCentre(2, 1));
        assert.match(await heard(page), /blue block, column 3, row 2/);
        await touch({ x: 96 + 32 + 16, y: 108 + 9 * 32 + 16 });
        assert.match(await heard(page), /tool: undo/);
        // The handheld view, kept across a reload.
        await page.locator('#view-button').tap();
        assert.equal(await page.evaluate(() => document.body.classList.contains('large')), false);
        await page.reload();
        await settle(page);
        await touch(cellCentre(4, 4));
        assert.equal(await page.evaluate(() => document.body.classList.contains('large')), false);
        assert.equal(await page.locator('#view-button').textContent(), 'Large board');
      } finally {
        await browser.close();
        site.close();
      }
    });
  }
});
