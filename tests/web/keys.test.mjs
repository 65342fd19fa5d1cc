// The browser game with the keyboard alone: a whole game from the home screen to
// game over without one pointer event, the live region's announcements at each
// step, the mirrored buttons a screen reader reaches, axe-core's audit of the
// home, play, pause and game-over screens, and a held arrow.
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import {createRequire} from 'node:module';
import {test} from 'node:test';

import {frame, openGame, openPage, serverAndBrowser, settle} from './browser.mjs';

const at = serverAndBrowser();
const axeSource = readFileSync(createRequire(import.meta.url).resolve('axe-core'), 'utf8');

// Fives and sixes that no early piece joins, two 1s in the bottom-left corner and
// five free cells beside them, so that a game is short and a merge is likely.
function preparedStore() {
  const saved = {diamond: 500};
  for (let i = 0; i < 25; ++i) saved[i] = (i % 5 + Math.floor(i / 5)) % 2 === 0 ? 5 : 6;
  for (const i of [2, 3, 4, 5, 6]) delete saved[i];
  saved[0] = saved[1] = 1;
  return JSON.stringify(saved);
}

async function keyboardPage() {
  const page = await openPage(at.browser);
  await page.addInitScript((text) => {
    localStorage.setItem('quintet.store', text);
    window.pointerEvents = 0;
    for (const type of ['pointerdown', 'pointerup', 'mousedown', 'mouseup', 'touchstart'])
      window.addEventListener(type, () => { ++window.pointerEvents; }, true);
  }, preparedStore());
  await openGame(page, at.url);
  await page.waitForFunction(() => QuintetAccess.said.some((s) => s.startsWith('Home')));
  return page;
}

// Presses a key and returns what the live region was given meanwhile.
async function press(page, key, frames = 6) {
  const before = await page.evaluate(() => QuintetAccess.said.length);
  await page.keyboard.press(key);
  await settle(page, frames);
  const said = await page.evaluate((n) => QuintetAccess.said.slice(n), before);
  const shown = await page.evaluate(() => document.getElementById('said').textContent);
  if (said.length) assert.equal(shown.trim(), said[said.length - 1], 'the live region lags');
  return said.join('. ');
}

// The mirrored buttons' names in order, and the one with the page's focus.
function mirrors(page) {
  return page.evaluate(() => ({
    names: [...document.querySelectorAll('#stops button')].map((b) => b.textContent),
    focused: document.activeElement.closest('#stops') ? document.activeElement.textContent : null,
  }));
}

async function expectRingOn(page, name) {
  const box = await page.evaluate((n) => {
    const b = [...document.querySelectorAll('#stops button')].find((x) => x.textContent === n);
    const s = b.parentElement.getBoundingClientRect(), r = b.getBoundingClientRect();
    return {x: (r.left + r.width / 2 - s.left) * 1080 / s.width,
      y: 1920 - (r.top + r.height / 2 - s.top) * 1920 / s.height};
  }, name);
  const rings = (await frame(page)).filter((i) => i.outline);
  assert.ok(rings.length, `no focus ring is drawn (on ${name})`);
  for (const r of rings)
    assert.ok(Math.abs(r.x - box.x) < 4 && Math.abs(r.y - box.y) < 4, `the ring is not on ${name}`);
}

async function audit(page, screen) {
  await page.evaluate(axeSource);
  const result = await page.evaluate(() => axe.run(document));
  const bad = result.violations.filter((v) => v.impact === 'serious' || v.impact === 'critical');
  assert.deepEqual(bad.map((v) => `${v.id}: ${v.help}`), [], `axe on the ${screen} screen`);
  return result.violations.length;
}

const MOVE = /^(Merged \w+ \ds into a \d|\w+ 7s exploded, clearing \w+ cells? around it|The bomb exploded, clearing \w+ cells? around it)(, then .+)?, score \d+$/;
const PLACE = /(rows? \d( and \d)?, columns? \d( and \d)?), (fits|does not fit: row \d, column \d holds a \d( and row \d, column \d holds a \d)?)$/;

// Carries the piece over every place in reading order, then turned, until the
// live region says it fits; buys a new piece when none fits. Returns the move's
// announcements once it is dropped.
async function playOneMove(page) {
  for (let attempt = 0; attempt < 3; ++attempt) {
    for (let turn = 0; turn < 2; ++turn) {
      let said = await press(page, 'ArrowUp');
      for (let i = 0; i < 4; ++i) said = await press(page, 'ArrowUp', 2);
      for (let i = 0; i < 4; ++i) said = await press(page, 'ArrowLeft', 2);
      for (let row = 0; row < 5 && !said.endsWith(', fits'); ++row) {
        const across = row % 2 === 0 ? 'ArrowRight' : 'ArrowLeft';
        for (let i = 0; i < 4 && !said.endsWith(', fits'); ++i) said = await press(page, across, 2);
        if (!said.endsWith(', fits') && row < 4) said = await press(page, 'ArrowDown', 2);
        assert.match(said, PLACE);
      }
      if (said.endsWith(', fits')) return press(page, 'Enter', 60);
      said = await press(page, 'r', 30);
    }
    assert.match(await press(page, 'd', 30), /Next piece: /, 'the delete key bought no new piece');
  }
  assert.fail('no place fits the piece');
}

test('a whole game with the keyboard alone, told by the live region', async () => {
  const page = await keyboardPage();
  assert.deepEqual(await mirrors(page),
      {names: ['Sound on', 'Settings', 'How to play', 'Play', 'Shop', 'Leaderboard'], focused: 'Play'});
  // The ring shows from the first key on.
  await press(page, 'Tab');
  assert.equal((await mirrors(page)).focused, 'Shop');
  await press(page, 'Shift+Tab');
  await expectRingOn(page, 'Play');
  const violations = {home: await audit(page, 'home')};

  const play = await press(page, 'Enter', 40);
  assert.match(play, /^Play, score 0\. Next piece: (\d|a bomb)( and \d)?$/);
  const onPlay = await mirrors(page);
  assert.equal(onPlay.names.length, 5, onPlay.names.join(', '));
  assert.match(onPlay.focused, /^Piece: /);
  assert.ok(onPlay.names.includes('Delete for 25 diamonds') &&
      onPlay.names.includes('Bomb for 100 diamonds'), onPlay.names.join(', '));
  assert.match(await press(page, 'ArrowDown'), PLACE);
  await expectRingOn(page, onPlay.focused);
  violations.play = await audit(page, 'play');

  // Sound off and on, then pause and back through the home screen.
  assert.equal(await press(page, 'm'), 'Sound off');
  assert.ok((await mirrors(page)).names.includes('Sound off'));
  assert.equal(await press(page, 'm'), 'Sound on');
  assert.equal(await press(page, 'Backspace', 30), 'The piece goes home');
  assert.equal(await press(page, 'p'), 'Paused');
  assert.equal((await mirrors(page)).focused, 'Resume');
  violations.pause = await audit(page, 'pause');
  await press(page, 'Tab');
  await press(page, 'Tab');
  assert.equal((await mirrors(page)).focused, 'Home');
  assert.match(await press(page, 'Enter'), /^Home, best score \d+$/);
  assert.match(await press(page, 'Enter', 40), /^Play, score 0\. Next piece: /);

  let over = '', moves = 0, merged = 0;
  while (!over && moves < 40) {
    const said = await playOneMove(page);
    ++moves;
    assert.match(said, /Next piece: |Game over/, `move ${moves}: ${said}`);
    for (const line of said.split('. ').filter((l) => / score \d+$/.test(l) && !/^Game/.test(l))) {
      assert.match(line, MOVE, said);
      ++merged;
    }
    over = (said.match(/Game over, score (\d+)(, new best)?/) || [''])[0];
  }
  assert.ok(over, `no game over after ${moves} moves`);
  const score = Number(over.match(/score (\d+)/)[1]);
  assert.equal(over.endsWith('new best'), score > 0, `${over} (the best was 0)`);
  const onOver = await mirrors(page);
  assert.equal(onOver.focused, 'Replay');
  assert.ok(onOver.names.includes('Watch a video for 20 diamonds'), onOver.names.join(', '));
  violations.over = await audit(page, 'game-over');

  assert.equal(await page.evaluate(() => window.pointerEvents), 0, 'a pointer event reached the page');
  assert.deepEqual(page.problems, []);
  console.log(`keyboard game: ${moves} moves, ${merged} merge announcements, ${over}; ` +
      `axe violations of lesser impact: ${JSON.stringify(violations)}`);
});

// What a held key sends: a keydown as it goes down, more with repeat set, a keyup.
async function hold(page, key, repeats) {
  const said = [];
  for (let i = 0; i <= repeats; ++i) {
    const before = await page.evaluate(() => QuintetAccess.said.length);
    await page.keyboard.down(key);
    await settle(page, 2);
    said.push((await page.evaluate((n) => QuintetAccess.said.slice(n), before)).join('. '));
  }
  await page.keyboard.up(key);
  return said;
}

test('a held arrow moves the piece one cell at each repeat', async () => {
  const page = await keyboardPage();
  assert.match(await press(page, 'Enter', 40), /^Play, score 0\. /);
  const column = (said) => Number((said.match(/, columns? (\d)/) || [])[1]);
  assert.equal(column(await press(page, 'ArrowDown')), 3, 'the first arrow: the middle');
  assert.deepEqual((await hold(page, 'ArrowLeft', 1)).map(column), [2, 1]);
  assert.deepEqual((await hold(page, 'ArrowRight', 2)).map(column), [2, 3, 4]);
  assert.deepEqual(page.problems, []);
});

test('the page can be zoomed', async () => {
  const page = await openPage(at.browser);
  await openGame(page, at.url);
  const viewport = await page.getAttribute('meta[name=viewport]', 'content');
  assert.doesNotMatch(viewport, /user-scalable=no|maximum-scale/);
  assert.equal(await page.getAttribute('#stage', 'role'), 'application');
  assert.ok(await page.getAttribute('#stage', 'aria-label'));
  assert.equal(await page.getAttribute('#said', 'aria-live'), 'polite');
});
