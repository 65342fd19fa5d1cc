// The page draws only frames that changed: a still screen is not drawn again, a
// page shown again is drawn at once, and a merge is drawn on every animation
// frame until it has played.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {frame, openGame, openPage, serverAndBrowser, settle, sprites, tap, toPage,
  waitForHome, waitForSprite} from './browser.mjs';

const at = serverAndBrowser();

// Per animation frame from now on, whether the canvas was drawn since the last
// one (each draw records its items anew in Quintet.lastFrame).
function recordDraws(page) {
  return page.evaluate(() => {
    window.drawn = [];
    let last = Quintet.lastFrame;
    const look = () => {
      window.drawn.push(Quintet.lastFrame !== last);
      last = Quintet.lastFrame;
      requestAnimationFrame(look);
    };
    requestAnimationFrame(look);
  });
}
const drawn = (page) => page.evaluate(() => window.drawn);

test('a still home screen is not drawn again until it is shown again', async () => {
  const page = await openPage(at.browser);
  await openGame(page, at.url);
  await waitForHome(page);
  await settle(page, 60);
  await recordDraws(page);
  await settle(page, 60);
  assert.equal((await drawn(page)).filter(Boolean).length, 0, 'a still screen was drawn again');
  // Coming back from another tab, the page draws its frame in full.
  await page.evaluate(() => document.dispatchEvent(new Event('visibilitychange')));
  await settle(page, 10);
  assert.equal((await drawn(page)).filter(Boolean).length, 1);
  assert.deepEqual(page.problems, []);
  await page.context().close();
});

test('a chain of merges is drawn on every animation frame while it plays', async () => {
  // Every cell but the middle one is filled, so the piece is a single 1; dropped
  // in the middle it merges with the 1s, the 2s, the 3s and the 4s in turn.
  const chain = {2: 1, 7: 1, 10: 2, 11: 2, 13: 3, 14: 3, 17: 4, 22: 4};
  const saved = {};
  for (let i = 0; i < 25; ++i) if (i !== 12) saved[i] = chain[i] ?? 6;
  const page = await openPage(at.browser);
  await page.addInitScript((text) => localStorage.setItem('quintet.store', text),
      JSON.stringify(saved));
  await openGame(page, at.url);
  await waitForHome(page);
  await tap(page, 540, 720);
  await waitForSprite(page, 'board');
  await settle(page, 60);
  const middle = sprites(await frame(page), 'cell')
      .sort((a, b) => (Math.abs(a.y - b.y) > 1 ? a.y - b.y : a.x - b.x))[12];
  const from = await toPage(page, 540, (-76.5 + 110) * 9.6);
  const to = await toPage(page, middle.x, middle.y - 17.5 * 9.6);
  await page.mouse.move(from.x, from.y);
  await page.mouse.down();
  await page.mouse.move(to.x, to.y, {steps: 4});
  await settle(page, 30);
  await recordDraws(page);
  await page.mouse.up();
  await settle(page, 150);
  const frames = await drawn(page);
  const first = frames.indexOf(true), last = frames.lastIndexOf(true);
  const played = frames.slice(first, last + 1);
  assert.ok(played.length > 60, `the merge took only ${played.length} frames`);
  assert.ok(frames.slice(last + 1).length > 10, 'the screen did not come to rest');
  const skipped = played.filter((d) => !d).length;
  assert.ok(skipped <= 2, `${skipped} of ${played.length} frames of the merge were not drawn: ${played.map(Number).join('')}`);
  assert.ok((await frame(page)).some((i) => i.text === '120'), 'the chain did not score 120');
  await page.context().close();
});

test('the guide spins in the compositor, and stands still under the pause screen and with reduced motion', async () => {
  const page = await openPage(at.browser);
  await page.addInitScript(() => {
    localStorage.setItem('quintet.store', JSON.stringify({piece: 12}));
    // Every animation frame and timer the page asks for.
    window.asked = 0;
    const frame = window.requestAnimationFrame, later = window.setTimeout;
    window.requestAnimationFrame = (f) => (++window.asked, frame(f));
    window.setTimeout = (f, ms) => (++window.asked, later(f, ms));
  });
  await openGame(page, at.url);
  await waitForHome(page);
  await tap(page, 540, 720);
  await waitForSprite(page, 'rotateguide');
  await page.waitForTimeout(1000);
  // Over a second of spinning: no frame of the game, no canvas draw.
  const look = () => page.evaluate(() => {
    const spin = document.getElementById('spin');
    return {asked: window.asked, drawn: Quintet.lastFrame, shown: !spin.hidden,
      playing: spin.getAnimations().some((a) => a.playState === 'running')};
  });
  const before = await look();
  await page.waitForTimeout(1000);
  const spinning = await look();
  assert.ok(spinning.shown && spinning.playing, 'the guide does not spin on a layer of its own');
  assert.equal(spinning.asked - before.asked, 0, 'the page ran script while the guide spun');
  assert.deepEqual(spinning.drawn, before.drawn, 'the canvas was drawn while the guide spun');
  assert.ok(sprites(spinning.drawn, 'rotateguide')[0]?.spin, 'the frame does not say it spins');

  const still = async () => {
    await page.waitForTimeout(1000);
    const a = await look();
    await page.waitForTimeout(1000);
    const b = await look();
    assert.ok(!b.shown, 'the guide still turns on its own layer');
    assert.deepEqual(b.drawn, a.drawn, 'the screen was drawn again');
    assert.ok(sprites(b.drawn, 'rotateguide').length, 'the guide is not drawn');
  };
  await page.keyboard.press('p');
  await still();
  await page.keyboard.press('p');
  await page.emulateMedia({reducedMotion: 'reduce'});
  await still();
  assert.deepEqual(page.problems, []);
  await page.context().close();
});
