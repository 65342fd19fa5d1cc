// The device's leaderboard in the browser: two games finished (each on a board one
// cell short of full, the second saved with a score of 12) fill the dialog behind the rank button, the newest marked;
// the replays are kept in localStorage and a press on an entry plays one back.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {drag, frame, openGame, openPage, serverAndBrowser, settle, sprites, store, tap,
  waitForHome, waitForSprite} from './browser.mjs';

const at = serverAndBrowser();

// Home sits at the delete booster's place on the game-over screen.
const PLAY = {x: 540, y: 720}, HOME = {x: 150, y: 330}, RANK = {x: 700, y: 300};
const PIECE = {x: 540, y: (-76.5 + 110) * 9.6};
const MIDDLE = {x: 540, y: (0 + 110) * 9.6 - 17.5 * 9.6};  // the finger under cell 12

// Fives and sixes that never merge, with the middle cell free; the list kept.
async function nearlyFullBoard(page, score) {
  const saved = JSON.parse(await store(page) || '{}');
  for (let i = 0; i < 25; ++i) saved[i] = (i % 5 + Math.floor(i / 5)) % 2 === 0 ? 5 : 6;
  saved[12] = 0;
  saved.score = score;
  await page.evaluate((text) => localStorage.setItem('quintet.store', text), JSON.stringify(saved));
}

async function finishAGame(page, score) {
  await nearlyFullBoard(page, score);
  await playTheLastMove(page);
}

async function playTheLastMove(page) {
  await openGame(page, at.url);
  await waitForHome(page);
  await tap(page, PLAY.x, PLAY.y);
  await waitForSprite(page, 'board');
  await settle(page, 40);
  await drag(page, PIECE, MIDDLE);
  await waitForSprite(page, 'button', 1);  // the home button of the game-over screen
  await settle(page, 10);
}

const texts = (items) => items.filter((i) => i.text !== undefined);

test('two finished games are listed, the newest marked, and an entry plays its replay',
    async () => {
      const page = await openPage(at.browser);
      await openGame(page, at.url);
      await finishAGame(page, 0);
      await finishAGame(page, 12);
      const saved = JSON.parse(await store(page));
      assert.equal(saved.gamesFinished, 2);
      const kept = await page.evaluate(() => Object.keys(localStorage).filter(
          (k) => k.startsWith('quintet.replay.')).sort());
      assert.deepEqual(kept, ['quintet.replay.game-1.txt', 'quintet.replay.game-2.txt']);
      const replay = await page.evaluate(() => localStorage.getItem('quintet.replay.game-2.txt'));
      assert.match(replay, /^platform web$/m);

      await tap(page, HOME.x, HOME.y);
      await waitForHome(page);
      await tap(page, RANK.x, RANK.y);
      await settle(page, 5);
      const shown = texts(await frame(page));
      assert.ok(shown.some((t) => t.text === 'Best games'), 'the dialog is not drawn');
      const scores = shown.filter((t) => Math.abs(t.x - 570) < 1).sort((a, b) => b.y - a.y);
      assert.deepEqual(scores.map((t) => t.text), ['12', '0'], JSON.stringify(shown));
      const marks = shown.filter((t) => t.text === 'new');
      assert.equal(marks.length, 1);
      assert.ok(Math.abs(marks[0].y - scores[0].y) < 1, 'the newest is not marked');

      await tap(page, 540, scores[0].y);
      await waitForSprite(page, 'board');
      assert.ok(texts(await frame(page)).some((t) => t.text.startsWith('Replay: game')));
      assert.equal(sprites(await frame(page), 'button', 0).length, 0, 'the home screen shows');
      await page.waitForFunction(() => (Quintet.lastFrame || []).some((i) => i.text === 'Best games'),
          null, {timeout: 15000});
      assert.deepEqual(page.errors, []);
      await page.context().close();
    });

test('a full storage drops the oldest replay to keep the newest', async () => {
  const page = await openPage(at.browser);
  await page.goto(`${at.url}filling`);  // any page of the game's origin
  await page.evaluate(() => {
    const saved = {gamesFinished: 2};
    for (const [slot, game] of [['rank1', 1], ['rank2', 2], ['last', 2]]) {
      Object.assign(saved, {[`${slot}Game`]: game, [`${slot}Score`]: 40 - 10 * game,
        [`${slot}Value`]: 4, [`${slot}Date`]: 20240102});
    }
    localStorage.setItem('quintet.store', JSON.stringify(saved));
    for (const game of [1, 2])
      localStorage.setItem(`quintet.replay.game-${game}.txt`, `# game ${game}\n`.repeat(10000));
  });
  await nearlyFullBoard(page, 12);
  // The rest filled to its last few characters, then room left for the save's
  // own growth but not for a replay.
  let fillers = [];
  for (let size = 1 << 20; size >= 1;) {
    const key = `filler${fillers.length}`;
    const written = await page.evaluate(([key, size]) => {
      try {
        localStorage.setItem(key, 'x'.repeat(size));
        return true;
      } catch {
        return false;
      }
    }, [key, size]);
    if (written) fillers.push({key, size});
    else size >>= 1;
  }
  await page.evaluate((keys) => keys.forEach((k) => localStorage.removeItem(k)),
      fillers.filter((f) => f.size < 1024).map((f) => f.key));
  page.errors.length = 0;  // that page's "not found"
  await playTheLastMove(page);
  const kept = await page.evaluate(() => Object.keys(localStorage).filter(
      (k) => k.startsWith('quintet.replay.')).sort());
  assert.deepEqual(kept, ['quintet.replay.game-2.txt', 'quintet.replay.game-3.txt']);
  assert.match(await page.evaluate(() => localStorage.getItem('quintet.replay.game-3.txt')),
      /^# Game 3 of this device/m);
  assert.equal(JSON.parse(await store(page)).gamesFinished, 3);
  assert.deepEqual(page.errors, []);
  await page.context().close();
});
