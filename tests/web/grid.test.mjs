// The board for a screen reader and the first game's guide, in chromium: the page
// keeps a grid of the 25 cells by name that the keys walk with the piece and each
// move brings up to date, the score and diamonds as text, and a first visit shows
// how to play, step by step, to the keys, the screen reader and a finger alike.
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import {createRequire} from 'node:module';
import {test} from 'node:test';

import {dropPiece, openGame, openPage, PLAY, serverAndBrowser, settle, SKIP, store, tap,
  waitForSprite} from './browser.mjs';

const at = serverAndBrowser();

async function openAtHome(page, url) {
  await openGame(page, url);
  await page.waitForFunction(() => QuintetAccess.said.some((s) => s.startsWith('Home')));
}
const axeSource = readFileSync(createRequire(import.meta.url).resolve('axe-core'), 'utf8');

// Fives and sixes that no early piece joins, with the top row's right three cells
// and the next row's left two free.
const FREE = [22, 23, 24, 15, 16];
function preparedStore() {
  const saved = {diamond: 500, bestScore: 40};
  for (let i = 0; i < 25; ++i) saved[i] = (i % 5 + Math.floor(i / 5)) % 2 === 0 ? 5 : 6;
  for (const i of FREE) delete saved[i];
  return saved;
}

// "row 1, column 1: 5" ... from a store's cells, top row first.
function namesOf(saved) {
  const names = [];
  for (let row = 1; row <= 5; ++row)
    for (let column = 1; column <= 5; ++column) {
      const v = saved[(column - 1) + 5 * (5 - row)];
      names.push(`row ${row}, column ${column}: ${v > 0 && v <= 7 ? v : 'empty'}`);
    }
  return names;
}

function grid(page) {
  return page.evaluate(() => {
    const cells = [...document.querySelectorAll('#board [role=row] > [role=gridcell]')];
    const active = document.activeElement;
    return {
      shown: !document.getElementById('board').hidden,
      rows: document.querySelectorAll('#board > [role=row]').length,
      names: cells.map((c) => c.textContent),
      tabbable: cells.filter((c) => c.tabIndex === 0).map((c) => c.textContent),
      focused: active.getAttribute('role') === 'gridcell' ? active.textContent : null,
      numbers: document.getElementById('numbers').textContent,
    };
  });
}

async function press(page, key, frames = 8) {
  const before = await page.evaluate(() => QuintetAccess.said.length);
  await page.keyboard.press(key);
  await settle(page, frames);
  return page.evaluate((n) => QuintetAccess.said.slice(n).join('. '), before);
}

const buttons = (page) => page.evaluate(() => ({
  names: [...document.querySelectorAll('#stops button')].map((b) => b.textContent),
  focused: document.activeElement.closest('#stops') ? document.activeElement.textContent : null,
}));

async function axeViolations(page, context = null) {
  await page.evaluate(axeSource);
  const result = await page.evaluate((c) => axe.run(c ? {include: [[c]]} : document), context);
  return result.violations.map((v) => `${v.id} (${v.impact}): ${v.help}`);
}

const serious = (violations) => violations.filter((v) => / \((serious|critical)\)/.test(v));

test('the board is a grid of named cells that follows the keys and every move', async () => {
  const page = await openPage(at.browser);
  const saved = preparedStore();
  await page.addInitScript((text) => localStorage.setItem('quintet.store', text),
      JSON.stringify(saved));
  await openAtHome(page, `${at.url}?seed=7`);
  assert.equal((await grid(page)).shown, false, 'the grid is there on the home screen');
  await press(page, 'Enter', 40);

  const onPlay = await grid(page);
  assert.equal(onPlay.shown, true);
  assert.equal(onPlay.rows, 5);
  assert.deepEqual(onPlay.names, namesOf(saved));
  assert.deepEqual(onPlay.tabbable, ['row 3, column 3: 5']);
  assert.equal(onPlay.numbers, 'Score 0, Best score 40, 500 diamonds');
  assert.deepEqual(await axeViolations(page, '#board'), []);
  assert.deepEqual(serious(await axeViolations(page)), []);

  // The arrows carry the piece, and the page's focus rides on the cell under it.
  await press(page, 'ArrowDown');
  assert.equal((await grid(page)).focused, 'row 3, column 3: 5');
  await press(page, 'ArrowLeft');
  await press(page, 'ArrowUp');
  const walked = await grid(page);
  assert.equal(walked.focused, 'row 2, column 2: empty');
  assert.deepEqual(walked.tabbable, [walked.focused]);
  await press(page, 'Backspace', 30);
  assert.equal((await grid(page)).focused, null, 'the focus stays on a piece gone home');

  // A screen reader's click on a free cell drops the piece there, by the keys.
  const said = await page.evaluate(() => {
    const before = QuintetAccess.said.length;
    document.querySelectorAll('#board [role=gridcell]')[2].click();  // row 1, column 3
    return before;
  });
  await settle(page, 90);
  const moved = await grid(page);
  const kept = JSON.parse(await store(page));
  assert.deepEqual(moved.names, namesOf(kept), 'the grid is not the saved board');
  assert.notEqual(moved.names[2], 'row 1, column 3: empty', 'nothing was dropped there');
  assert.match(moved.numbers, /^Score \d+, Best score \d+, 500 diamonds$/);
  const told = await page.evaluate((n) => QuintetAccess.said.slice(n).join('. '), said);
  assert.match(told, /Next piece: /);

  await press(page, 'p', 20);
  assert.equal((await grid(page)).shown, false, 'the grid stays under the pause screen');
  assert.deepEqual(page.problems, []);
});

const STEP = /^How to play, step (\d) of 5, [\w ]+: .+\.$/;

test('a first visit explains the game step by step to the keys and the screen reader',
    async () => {
      const page = await openPage(at.browser, {guide: true});
      await openAtHome(page, at.url);
      const play = await press(page, 'Enter', 40);
      const first = play.split('. How to play')[1];
      assert.ok(first, `no guide said: ${play}`);
      assert.match(`How to play${first}`, STEP);
      assert.deepEqual(await buttons(page), {
        names: ['Skip how to play', 'Next step'], focused: 'Next step'});
      assert.equal((await grid(page)).shown, false, 'the board\'s grid is reachable under the guide');
      assert.deepEqual(serious(await axeViolations(page)), []);
      for (let step = 2; step <= 5; ++step)
        assert.match(await press(page, 'Enter'), new RegExp(`^How to play, step ${step} of 5`));
      assert.deepEqual((await buttons(page)).focused, 'Start playing');
      await press(page, 'Enter', 20);
      assert.match((await buttons(page)).names.join(', '), /Piece: /);
      assert.equal(JSON.parse(await store(page)).howToPlay, 0);

      // Seen, it stays away; the home screen's How to play brings it back.
      await openAtHome(page, at.url);
      assert.ok((await buttons(page)).names.includes('How to play'));
      assert.doesNotMatch(await press(page, 'Enter', 40), /How to play/);
      await press(page, 'p', 20);
      await page.evaluate(() => [...document.querySelectorAll('#stops button')]
          .find((b) => b.textContent === 'Home').click());
      await settle(page, 30);
      const again = await page.evaluate(() => {
        const before = QuintetAccess.said.length;
        [...document.querySelectorAll('#stops button')]
            .find((b) => b.textContent === 'How to play').click();
        return before;
      });
      await settle(page, 40);
      const told = await page.evaluate((n) => QuintetAccess.said.slice(n).join('. '), again);
      assert.match(told, /How to play, step 1 of 5/);
      assert.equal(await press(page, 'Escape'), '');
      assert.match((await buttons(page)).names.join(', '), /Piece: /);
      assert.deepEqual(page.problems, []);
    });

test('a finger skips the guide of a first visit and plays', async () => {
  const page = await openPage(at.browser, {touch: true, guide: true});
  await openAtHome(page, at.url);
  await tap(page, PLAY.x, PLAY.y, {touch: true});
  await waitForSprite(page, 'board');
  await settle(page, 20);
  assert.ok((await buttons(page)).names.includes('Skip how to play'));
  await tap(page, SKIP.x, SKIP.y, {touch: true});
  assert.equal(JSON.parse(await store(page)).howToPlay, 0);
  const {before, after} = await dropPiece(page, true);
  assert.notDeepEqual(after, before, 'the piece was not dropped');
  assert.deepEqual(page.problems, []);
});
