// The progress store as the page keeps it: tabs that merge their writes and
// hear of each other's progress, storage that refuses a write, and text with
// a NUL byte set aside whole.

import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import {
  FIRST_LEVEL_DRAGS, announced, cellCentre, drag, launchBrowser, serveSite, settle, tap, waitForAnnouncement,
} from './harness.mjs';

const LEVEL_ONE_DONE = 'Zolt: Level 1 completed! In the next level, match the 3 blocks together.';
const SOLVE_FIRST = 'Zolt: You need to solve this level first';
// The store's two failure boxes; which comes first depends on what the
// first save that says so has to write.
const SAVE_FAILED = ['Preferences: Cannot read values from registry!', "Couldn't delete value: RegSetValueEx Failed"];
const storeAt = (level) =>
  `REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Quarndle\\Zolt]\n"Save"=hex:0${level},00,00,00\n`;

// Every text the page's announcer held, in order.
function recordAnnouncements() {
  window.announcements = [];
  new MutationObserver(() => {
    const text = document.getElementById('announce')?.textContent;
    if (text) window.announcements.push(text);
  }).observe(document, { subtree: true, childList: true, characterData: true });
}

describe('the store in the browser', () => {
  let site;
  before(async () => {
    site = await serveSite();
  });
  after(() => site?.close());

  // A browser of its own (its own storage) on the page; setUp runs in every
  // document before the page's scripts.
  async function openPage(setUp) {
    const browser = await launchBrowser(site.url, { viewport: { width: 760, height: 1100 } });
    await browser.context.addInitScript(recordAnnouncements);
    if (setUp) await browser.context.addInitScript(setUp);
    const page = browser.context.pages()[0] ?? (await browser.context.newPage());
    page.on('pageerror', (error) => console.error('page error:', error.message));
    await page.goto(site.url);
    await settle(page);
    return { browser, page };
  }

  async function dismissTitle(page) {
    await tap(page, cellCentre(4, 4));
    await page.keyboard.press('Enter');
    await settle(page);
  }

  async function solveFirstLevel(page) {
    for (const [from, toCol] of FIRST_LEVEL_DRAGS) await drag(page, from, toCol);
    await waitForAnnouncement(page, LEVEL_ONE_DONE);
    await page.keyboard.press('Enter');
    await settle(page);
  }

  const stored = (page, suffix = '') => page.evaluate((key) => localStorage.getItem(key), `zolt.registry${suffix}`);

  test('a tab merges what another stored before it writes, and hears of the other\'s progress', async () => {
    const { browser, page } = await openPage();
    try {
      await dismissTitle(page);
      // Stored behind this tab's back, as by a tab whose news it missed: no
      // storage event reaches the document that sets the item.
      await page.evaluate((text) => localStorage.setItem('zolt.registry', text), storeAt(3));
      await solveFirstLevel(page);
      assert.match(await stored(page), /"Save"=hex:03,00,00,00/, 'reaching level 2 kept level 4');

      await page.keyboard.press('n');
      await waitForAnnouncement(page, SOLVE_FIRST);
      await page.keyboard.press('Enter');
      await settle(page);
      const other = await browser.context.newPage();
      await other.goto(site.url);
      await settle(other);
      await other.evaluate((text) => localStorage.setItem('zolt.registry', text), storeAt(5));
      await page.bringToFront();
      await page.keyboard.press('n');
      await settle(page);
      assert.equal(await announced(page), '', 'the next level opened: the other tab got to level 6');
    } finally {
      await browser.close();
    }
  });

  test('storage that refuses a write says so once, and play goes on', async () => {
    const { browser, page } = await openPage(() => {
      Storage.prototype.setItem = () => {
        throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
      };
    });
    try {
      await dismissTitle(page);
      await solveFirstLevel(page);
      await page.waitForFunction((failed) => failed.includes(document.getElementById('announce').textContent),
        SAVE_FAILED, { timeout: 20000 });
      await page.keyboard.press('Enter');
      await settle(page);
      // The second level solved by its two hints saves again (Escape never
      // ends the game in the browser, so no close saves).
      for (const key of ['h', 'Space', 'h', 'Space']) {
        await page.keyboard.press(key);
        await settle(page);
      }
      await page.waitForFunction(() => /^Level 3 /.test(document.getElementById('line').textContent));
      const shown = await page.evaluate(() => window.announcements.filter((t, i, all) => t !== all[i - 1]));
      assert.equal(shown.filter((t) => SAVE_FAILED.includes(t)).length, 1, `boxes shown: ${shown.join(' | ')}`);
    } finally {
      await browser.close();
    }
  });

  test('text with a NUL byte that is no store is set aside whole', async () => {
    const GARBAGE = 'no store\u0000after the NUL\n';
    const { browser, page } = await openPage();
    try {
      await page.evaluate((text) => localStorage.setItem('zolt.registry', text), GARBAGE);
      await page.reload();
      await settle(page);
      // The first save (reaching level 2) writes the fresh store beside it.
      await dismissTitle(page);
      await solveFirstLevel(page);
      assert.equal(await stored(page, '.bad'), GARBAGE);
      assert.match(await stored(page), /"Save"=hex:01,00,00,00/);
    } finally {
      await browser.close();
    }
  });
});
