// The device's leaderboard in the browser: two games finished (each on a board one
// cell short of full, the second saved with a score of 12) fill the dialog behind the rank button, the newest marked;
// the replays are kept in localStorage and a press on an entry plays one back, said
// to a screen reader as it starts and ends.
import assert from 'node:assert/strict';
import {spawnSync} from 'node:child_process';
import {existsSync, mkdtempSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {dirname, join, resolve} from 'node:path';
import {test} from 'node:test';
import {fileURLToPath} from 'node:url';

import {drag, fillStorage, frame, openGame, openPage, serverAndBrowser, settle, sprites, store, tap,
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

// The driver of a native build beside this one, or QUINTET_SIM.
const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const SIM = process.env.QUINTET_SIM || ['ci', 'release', 'debug'].map(
    (b) => join(root, 'build', b, 'platform/headless/quintet-sim')).find((p) => existsSync(p));

// A replay the page recorded, played by the driver's replay reader and run as a
// script: both play it to its end, and to the same end.
function playedBySim(name, text) {
  const dir = mkdtempSync(join(tmpdir(), 'quintet-web-replay-'));
  try {
    const path = join(dir, 'replay.txt');
    writeFileSync(path, text);
    const replay = spawnSync(SIM, ['--replay', path], {encoding: 'utf8'});
    const verdict = JSON.parse(replay.stdout);
    assert.equal(verdict.valid, true, `${name} under --replay: ${replay.stdout}`);
    writeFileSync(path, text + 'state\n');
    const script = spawnSync(SIM, ['--script', path], {encoding: 'utf8'});
    const answers = script.stdout.trim().split('\n').map((l) => JSON.parse(l));
    const refused = answers.filter((a) => !a.ok);
    assert.deepEqual(refused, [], `${name} under --script`);
    const end = answers[answers.length - 1];
    for (const field of ['state', 'board', 'score', 'best', 'maxData', 'diamond', 'frame'])
      assert.deepEqual(end[field], verdict[field === 'frame' ? 'frames' : field], `${name}: ${field}`);
    return verdict;
  } finally {
    rmSync(dir, {recursive: true, force: true});
  }
}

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
      if (SIM) {
        const first = await page.evaluate(() => localStorage.getItem('quintet.replay.game-1.txt'));
        for (const [name, text, score] of [['game 1', first, 0], ['game 2', replay, 12]]) {
          const end = playedBySim(name, text);
          assert.equal(end.state, 'Home_GameOver', name);
          assert.equal(end.score, score, name);
        }
      }

      await tap(page, HOME.x, HOME.y);
      await waitForHome(page);
      await tap(page, RANK.x, RANK.y);
      await settle(page, 5);
      const shown = texts(await frame(page));
      assert.ok(shown.some((t) => t.text === 'Best games'), 'the dialog is not drawn');
      const scores = shown
        .filter((t) => Math.abs(t.x - 570) < 1 && /^\d+$/.test(t.text))
        .sort((a, b) => b.y - a.y);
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
      // A screen reader hears the replay start and end.
      const said = await page.evaluate(() => QuintetAccess.said.join('. '));
      assert.match(said, /The replay of game 2 plays\b[^]*The replay of game 2 is over/);
      assert.deepEqual(page.errors, []);
      await page.context().close();
    });

// Replays from anyone, planted where the game keeps its own: each is refused with
// one error line that shows no control character raw (or plays, when it is a
// replay), the list comes back at once, and nothing is written.
const FIRST = '# Quintet replay 1: play it with quintet-sim --replay FILE\n';
const START = FIRST + 'start\n';
const hostile = [
  ['binary bytes and escape codes', FIRST + '\x01\x1b]0;owned\x07\x1b[2J\xff\n', 'no command that'],
  ['a script without the format line', 'start\nframes 10\n', 'it is not a replay'],
  ['a replay of another version', '# Quintet replay 3: ...\nstart\n', 'version "3"'],
  ['a reward with no video shown', '# Quintet replay 2: ...\nads replayed\nstart\nframe 1\n' +
    'ads event reward 0000000000000000000000000000D001\nframe\n', 'shows no rewarded video'],
  ['an empty replay', '', 'it is empty'],
  ['only the format line', FIRST, 'never starts the game'],
  ['a very long line', START + '# ' + 'x'.repeat(100000) + '\n', 'more than the 4096'],
  ['a replay that saves itself', START + 'replay save /tmp/x\n', 'no command that a replay holds'],
  ['a time to run of 1e300 seconds', START + 'run 1e300\n', 'the time to run'],
  ['frames of 1e-40 seconds for 1e10', START + 'run 1e10 1e-40\n', 'the time to run'],
  ['the most frames a count holds', START + 'frames 9223372036854775807 0\n', 'the frame count'],
  ['a frame time that is no number', START + 'frame nan\n', 'the frame time'],
  ['more frames than any game', START + 'frames 1000000 0\n'.repeat(5), 'past 4000000 frames'],
  ['a control named with escape codes', START + 'click \x1b[2JPlay\n', "the control's path"],
  ['a long replay on the home screen', START + 'frames 1000000 0\n'.repeat(3), null],
  ['a replay of another platform', FIRST + 'platform android\nstart\nrun 1.5\nclick PlayButton\n' +
    'frames 30\n', null],
];

test('a hostile replay in the storage is refused in one line, or plays in slices', async () => {
  const page = await openPage(at.browser);
  await openGame(page, at.url);
  const listed = {gamesFinished: 1, rank1Game: 1, rank1Score: 10, rank1Value: 3,
    rank1Date: 20261230};
  for (const [name, text, error] of hostile) {
    await page.evaluate(([listed, text]) => {
      const saved = JSON.parse(localStorage.getItem('quintet.store') || '{}');
      localStorage.setItem('quintet.store', JSON.stringify({...saved, ...listed}));
      localStorage.setItem('quintet.replay.game-1.txt', text);
    }, [listed, text]);
    await openGame(page, at.url);
    await waitForHome(page);
    await tap(page, RANK.x, RANK.y);
    await settle(page, 5);
    const keys = await page.evaluate(() => Object.keys(localStorage).sort());
    const entry = texts(await frame(page)).find((t) => t.text === '10' && Math.abs(t.x - 570) < 1);
    assert.ok(entry, `${name}: the entry is not listed`);
    const errors = page.errors.length;
    const began = Date.now();
    await tap(page, 540, entry.y);
    await settle(page, 10);
    const shown = texts(await frame(page));
    const listShown = shown.some((t) => t.text === 'Best games');
    if (error) {
      assert.ok(listShown, `${name}: the list is not back`);
      const said = page.errors.slice(errors);
      assert.equal(said.length, 1, `${name}: ${JSON.stringify(said)}`);
      assert.ok(said[0].includes(error), `${name}: ${said[0]}`);
      assert.doesNotMatch(said[0], /[\x00-\x1f\x7f]/, name);
    } else {
      assert.ok(shown.some((t) => t.text.startsWith('Replay: game')), `${name}: it does not play`);
      assert.deepEqual(page.errors.slice(errors), [], name);
    }
    assert.ok(Date.now() - began < 5000, `${name}: ${Date.now() - began} ms`);
    assert.deepEqual(await page.evaluate(() => Object.keys(localStorage).sort()), keys, name);
  }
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
  const fillers = await fillStorage(page);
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
