// The browser store when localStorage lets the game down: unreadable text, no
// localStorage at all, a full one. Each says so in one error line and the game
// runs on.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {dropPiece, fillStorage, frame, openGame, openPage, serverAndBrowser, SKIP, sprites, store, tap,
  waitForHome, waitForSprite} from './browser.mjs';

const at = serverAndBrowser();

// A page whose localStorage has been prepared by `setUp` before the game starts.
async function gameWith(setUp, arg) {
  const page = await openPage(at.browser);
  await page.addInitScript(setUp, arg);
  await openGame(page, at.url);
  await waitForHome(page);
  return page;
}

async function stillRuns(page) {
  assert.ok(sprites(await frame(page), 'button', 0).length, 'the home screen is not drawn');
  const sound = (await frame(page)).find((i) => i.set === 'button' && (i.index === 5 || i.index === 6));
  await tap(page, sound.x, sound.y);
  const after = (await frame(page)).find((i) => i.set === 'button' && (i.index === 5 || i.index === 6));
  assert.notEqual(after.index, sound.index, 'the sound button does not answer a tap');
}

test('a saved game comes back: its board, best score and diamonds', async () => {
  const saved = {bestScore: 120, diamond: 45, 12: 3, 13: 5};
  const page = await gameWith((text) => localStorage.setItem('quintet.store', text),
      JSON.stringify(saved));
  assert.ok((await frame(page)).some((i) => i.text === '120'), 'the best score is not shown');
  await tap(page, 540, 720);
  await waitForSprite(page, 'board');
  const items = await frame(page);
  const cells = sprites(items, 'cell')
      .sort((a, b) => (Math.abs(a.y - b.y) > 1 ? a.y - b.y : a.x - b.x));
  // Cell i is column i % 5 of row i / 5 from the bottom; value v shows slot v + 1.
  assert.deepEqual(cells.map((c) => c.index).filter((slot) => slot), [4, 6]);
  assert.equal(cells[12].index, 4);
  assert.ok(items.some((i) => i.text === '45'), 'the diamonds are not shown');
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

// The keys that hold copies of unreadable saves, in order.
function asideKeys(page) {
  return page.evaluate(() => Object.keys(localStorage)
      .filter((k) => k.startsWith('quintet.store.damaged-')).sort());
}

const COULD_NOT_READ = 'The saved game could not be read.';

test('unreadable saved text is kept under a key of its own, said in one line and on ' +
    'screen until a tap, and the game starts afresh', async (t) => {
  for (const text of ['{"bestScore":12,', 'not json', '[1,2]', 'null']) {
    await t.test(text, async () => {
      const page = await gameWith((text) => localStorage.setItem('quintet.store', text), text);
      const aside = await asideKeys(page);
      assert.equal(aside.length, 1);
      assert.match(aside[0], /^quintet\.store\.damaged-\d{8}-\d{6}$/);
      assert.equal(page.errors.length, 1, page.errors.join('\n'));
      assert.ok(page.errors[0].includes(`"quintet.store" is unreadable (`) &&
          page.errors[0].endsWith(`; it is kept as "${aside[0]}" and the game starts afresh`),
      page.errors[0]);
      assert.equal(await page.evaluate((k) => localStorage.getItem(k), aside[0]), text);
      const shown = (await frame(page)).map((i) => i.text);
      assert.ok(shown.includes(COULD_NOT_READ) && shown.includes(aside[0]), shown.join('|'));
      await stillRuns(page);
      assert.ok(!(await frame(page)).some((i) => i.text === COULD_NOT_READ), 'a tap leaves it');
      const saved = JSON.parse(await store(page));
      assert.equal(saved.bestScore ?? 0, 0);
      await page.context().close();
    });
  }
});

test('a value that is not a whole number in range is left out, one line each; the rest ' +
    'is read', async (t) => {
  const cases = [
    ['{"bestScore":1.5,"diamond":45}', ['"bestScore"'], '1.5'],
    ['{"bestScore":"12","diamond":45}', ['"bestScore"'], '"12"'],
    ['{"bestScore":1e400,"diamond":45,"12":3}', ['"bestScore"'], 'Infinity'],
    ['{"bestScore":99999999999,"diamond":45,"x":[1]}', ['"bestScore"', '"x"'], '99999999999'],
  ];
  for (const [text, left, value] of cases) {
    await t.test(text, async () => {
      const page = await gameWith((text) => localStorage.setItem('quintet.store', text), text);
      const aside = await asideKeys(page);
      assert.equal(aside.length, 1);
      assert.equal(await page.evaluate((k) => localStorage.getItem(k), aside[0]), text);
      assert.equal(page.errors.length, left.length, page.errors.join('\n'));
      left.forEach((key, i) => assert.ok(page.errors[i].startsWith(`the saved value of ${key} `) &&
          page.errors[i].endsWith(`: it is left out, and the saved text is kept as "${aside[0]}"`),
      page.errors[i]));
      assert.ok(page.errors[0].includes(`(${value})`), page.errors[0]);
      assert.ok(!(await frame(page)).some((i) => i.text === COULD_NOT_READ), 'the save was read');
      await stillRuns(page);
      const saved = JSON.parse(await store(page));
      assert.equal(saved.diamond, 45);
      assert.equal(saved.bestScore, 0);
      assert.equal(saved.x, undefined, 'a value left out is written back');
      await page.context().close();
    });
  }
});

test('each unreadable save is kept under its own key, never over another, and the newest ' +
    'five stay', async () => {
  const old = ['20200101-000000', '20200101-000000-2', '20200101-000000-10', '20210101-000000',
    '20220101-000000'].map((stamp) => `quintet.store.damaged-${stamp}`);
  const page = await gameWith((old) => {
    if (sessionStorage.getItem('seeded')) return;
    sessionStorage.setItem('seeded', '1');
    old.forEach((k) => localStorage.setItem(k, k));
    localStorage.setItem('quintet.store', 'first');
  }, old);
  await page.evaluate(() => localStorage.setItem('quintet.store', 'second'));
  await openGame(page, at.url);
  await waitForHome(page);
  const aside = await asideKeys(page);
  const mine = aside.filter((k) => !old.includes(k));
  assert.equal(mine.length, 2, aside.join(' '));
  assert.deepEqual(await page.evaluate((keys) => keys.map((k) => localStorage.getItem(k)), mine),
      ['first', 'second']);
  assert.deepEqual(aside.filter((k) => old.includes(k)), [old[2], old[3], old[4]],
      'the oldest two are not the ones dropped');
  await page.context().close();
});

// The notice over the game about saving: its text, or null while it is hidden.
async function saveNotice(page) {
  const box = page.locator('#save-notice');
  return (await box.isVisible()) ? box.textContent() : null;
}

test('without localStorage the game says so once, on screen too, and runs on', async () => {
  const page = await gameWith(() => {
    Object.defineProperty(window, 'localStorage', {
      get() { throw new DOMException('The operation is insecure.', 'SecurityError'); },
    });
  });
  assert.deepEqual(page.errors, ['localStorage cannot be used (SecurityError: The operation is ' +
      'insecure.): the game runs on but keeps nothing after the page closes']);
  assert.match(await saveNotice(page), /^Saving is off in this browser/);
  await stillRuns(page);
  assert.equal(page.errors.length, 1);
  await page.context().close();
});

test('a full localStorage is said once, on screen too; the game plays on and saves all ' +
    'once there is room', async () => {
  const page = await openPage(at.browser, {guide: true});  // a first visit, with no room
  await page.goto(`${at.url}filling`);  // any page of the game's origin
  const fillers = await fillStorage(page);
  page.errors.length = 0;  // that page's "not found"
  await openGame(page, at.url);
  await waitForHome(page);
  await stillRuns(page);
  assert.deepEqual(page.errors, ['the game could not be saved to localStorage (the browser\'s ' +
      'storage for this page is full): it runs on and keeps trying']);
  assert.match(await saveNotice(page), /^Saving has stopped \(the browser's storage for this page is full\)/);
  assert.equal(await store(page), null);
  await tap(page, 540, 720);
  await waitForSprite(page, 'board');
  await tap(page, SKIP.x, SKIP.y);  // nothing could mark the guide seen: a first visit
  const {before, after} = await dropPiece(page, false);
  assert.notDeepEqual(after, before, 'the game does not play on');
  assert.equal(page.errors.length, 1, page.errors.join('\n'));
  await page.evaluate((keys) => keys.forEach((k) => localStorage.removeItem(k)),
      fillers.map((f) => f.key));
  // While saving fails the game comes back to try again, even on a still screen.
  await page.waitForFunction(() => localStorage.getItem('quintet.store') !== null, null,
      {timeout: 1000}).catch(() => {});
  const saved = JSON.parse(await store(page));
  assert.deepEqual([...Array(25).keys()].map((i) => saved[i] > 0),
      after.map((slot) => slot > 0), 'the board shown is not what was saved');
  assert.equal(await saveNotice(page), null, 'the notice stays once saving works again');
  assert.equal(page.errors.length, 1);
  await page.context().close();
});
