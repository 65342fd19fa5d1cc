// The "+20" video buttons in the browser: with no ad service there, the house
// video covers the game, counts down three seconds and pays 20 diamonds; it is
// closed early, for nothing, with its close button or a key, and while it shows
// the game behind it hears neither the pointer nor the keys.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {
  PLAY, board, frame, openGame, openPage, serverAndBrowser, settle, sprites, tap, waitForHome,
  waitForSprite,
} from './browser.mjs';

const at = serverAndBrowser();
const BUTTON = {shop: 8, pause: 3, video: 10, close: 13, bomb: 12, store: 9};
const CLOSE = {x: 1080 - 110, y: 1920 - 110};  // the house ad's close button

async function page(touch = false) {
  const p = await openPage(at.browser, {touch});
  await p.addInitScript(() => localStorage.setItem('quintet.store', '{"diamond":30}'));
  await openGame(p, at.url);
  await waitForHome(p);
  return p;
}

function diamonds(p) {
  return p.evaluate(() => JSON.parse(localStorage.getItem('quintet.store')).diamond);
}

const texts = async (p) => (await frame(p)).filter((i) => i.text !== undefined).map((i) => i.text);
const countdown = async (p) => (await texts(p)).find((t) => t.startsWith('Reward in'));

async function tapButton(p, index, touch) {
  await waitForSprite(p, 'button', index);
  const [b] = sprites(await frame(p), 'button', index);
  await tap(p, b.x, b.y, {touch});
}

// Presses the video button and checks the countdown from 3 to the reward of 20.
async function watch(p, touch) {
  const before = await diamonds(p);
  await tapButton(p, BUTTON.video, touch);
  await p.waitForFunction(() => (Quintet.lastFrame || []).some((i) => i.text === 'Reward in 3'));
  assert.ok((await texts(p)).includes('A video for 20 diamonds'));
  // A press on the ad, off its close button, reaches neither the ad nor the game.
  await tap(p, 540, 300, {touch});
  assert.match(await countdown(p), /^Reward in [1-3]$/);
  // The reward comes at the end of the countdown, not before it.
  await p.waitForFunction(() => (Quintet.lastFrame || []).some((i) => i.text === 'Reward in 1'));
  assert.equal(await diamonds(p), before, 'paid before the countdown ended');
  await p.waitForFunction((n) => JSON.parse(localStorage.getItem('quintet.store')).diamond === n,
      before + 20, {timeout: 6000});
  await settle(p);
  assert.equal(await countdown(p), undefined, 'the ad stays after the reward');
}

for (const touch of [false, true]) {
  test(`a ${touch ? 'touch' : 'click'} on +20 in the shop and on the pause screen plays the video and pays 20`,
      async () => {
        const p = await page(touch);
        await tapButton(p, BUTTON.shop, touch);
        await watch(p, touch);
        assert.equal(await diamonds(p), 50);
        assert.equal(sprites(await frame(p), 'panel', 1).length, 1, 'the shop is gone after the video');

        // Closed early: no reward, and the pause screen is still there behind it.
        await tap(p, 900, 1400, {touch});  // the shop's close button
        await tap(p, PLAY.x, PLAY.y, {touch});
        await waitForSprite(p, 'board');
        await tapButton(p, BUTTON.pause, touch);
        await tapButton(p, BUTTON.video, touch);
        await p.waitForFunction(() => (Quintet.lastFrame || []).some((i) => i.text === 'Reward in 3'));
        await tap(p, CLOSE.x, CLOSE.y, {touch});
        assert.equal(await countdown(p), undefined, 'the close button leaves the ad up');
        assert.equal(sprites(await frame(p), 'panel', 0).length, 1, 'the pause screen is gone');
        await watch(p, touch);
        assert.equal(await diamonds(p), 70);
        assert.deepEqual(p.problems, []);
      });
}

// The mirrored buttons a screen reader reaches, and the one with the page's focus.
function mirrors(p) {
  return p.evaluate(() => ({
    names: [...document.querySelectorAll('#stops button')].map((b) => b.textContent),
    focused: document.activeElement.closest('#stops') ? document.activeElement.textContent : null,
  }));
}

const VIDEO_BUTTON = 'Watch a video for 20 diamonds', CLOSE_VIDEO = 'Close the video, no reward';

test('with the keys: Enter on the video button plays it, other keys stay off the game, Escape closes it',
    async () => {
      const p = await page();
      const said = () => p.evaluate(() => QuintetAccess.said.length);
      const focused = async () => (await mirrors(p)).focused;
      await p.keyboard.press('Enter');  // Play
      await waitForSprite(p, 'board');
      await p.keyboard.press('p');
      await waitForSprite(p, 'panel', 0);
      for (let i = 0; i < 8 && (await focused()) !== VIDEO_BUTTON; ++i) {
        await p.keyboard.press('Tab');
        await settle(p, 6);
      }
      assert.equal(await focused(), VIDEO_BUTTON);
      await p.keyboard.press('Enter');
      await p.waitForFunction(() => (Quintet.lastFrame || []).some((i) => i.text === 'Reward in 3'));
      await settle(p, 6);
      // Only what the video shows is there to reach: the pause screen under it is out of reach.
      assert.deepEqual(await mirrors(p), {names: [CLOSE_VIDEO], focused: CLOSE_VIDEO});
      assert.ok((await p.evaluate(() => QuintetAccess.said)).some(
          (s) => s.includes('A video plays: 20 diamonds in 3 seconds')), 'the video is not announced');
      const before = await said();
      for (const key of ['Tab', 'p', 'ArrowLeft', 'Tab']) await p.keyboard.press(key);
      await settle(p);
      assert.deepEqual(await mirrors(p), {names: [CLOSE_VIDEO], focused: CLOSE_VIDEO},
          'a key moved the focus');
      assert.equal(await said(), before, 'a key reached the game behind the ad');
      await p.keyboard.press('Escape');
      await settle(p);
      assert.equal(await countdown(p), undefined, 'Escape leaves the ad up');
      assert.equal(sprites(await frame(p), 'panel', 0).length, 1, 'Escape went on to the game');
      assert.equal(await diamonds(p), 30);
      assert.equal(await focused(), VIDEO_BUTTON, 'the focus is not back on the video button');

      await p.keyboard.press('Enter');
      await p.waitForFunction(() => (Quintet.lastFrame || []).some((i) => i.text === 'Reward in 3'));
      await p.waitForFunction(() => JSON.parse(localStorage.getItem('quintet.store')).diamond === 50,
          null, {timeout: 6000});
      assert.deepEqual(p.problems, []);
    });

test('a screen reader\'s press on the close button ends the video early, for nothing', async () => {
  const p = await page();
  await tapButton(p, BUTTON.shop);
  await tapButton(p, BUTTON.video);
  await p.waitForFunction(() => (Quintet.lastFrame || []).some((i) => i.text === 'Reward in 3'));
  await settle(p, 6);
  assert.deepEqual((await mirrors(p)).names, [CLOSE_VIDEO]);
  await p.evaluate(() => document.querySelector('#stops button').click());
  await settle(p);
  assert.equal(await countdown(p), undefined, 'the press left the video up');
  assert.equal(sprites(await frame(p), 'panel', 1).length, 1, 'the shop is gone');
  assert.ok((await mirrors(p)).names.includes(VIDEO_BUTTON), 'the shop\'s buttons are not back');
  await settle(p, 240);
  assert.equal(await diamonds(p), 30);
  assert.deepEqual(p.problems, []);
});

// The shop opened where the diamonds were short, on the play screen: after its
// video, watched or closed early, its close button goes back to the board.
for (const touch of [true, false]) {
  test(`after the shop's video, closing the shop goes back to the board (${touch ? 'touch' : 'keys'})`,
      async () => {
        const p = await page(touch);
        const key = async (name) => {
          await p.keyboard.press(name);
          await settle(p, 6);
        };
        if (touch) await tap(p, PLAY.x, PLAY.y, {touch});
        else await key('Enter');
        await waitForSprite(p, 'board');
        await settle(p, 60);
        for (const watched of [true, false]) {
          // The bomb costs more than the 30 diamonds, and than 50 after a video.
          if (touch) await tapButton(p, BUTTON.bomb, touch);
          else await key('b');
          await waitForSprite(p, 'button', BUTTON.store);
          if (touch) await tapButton(p, BUTTON.store, touch);
          else await key('Enter');  // the ring is on Shop, then on the shop's Close
          await waitForSprite(p, 'panel', 1);
          const before = await diamonds(p);
          if (touch) {
            await tapButton(p, BUTTON.video, touch);
          } else {
            await key('Tab');
            await key('Enter');
          }
          await p.waitForFunction(() => (Quintet.lastFrame || []).some((i) => i.text === 'Reward in 3'));
          if (watched) {
            // A video that has run its time goes by itself.
            await p.waitForFunction((n) => JSON.parse(localStorage.getItem('quintet.store')).diamond === n,
                before + 20, {timeout: 6000});
            await settle(p);
          } else if (touch) {
            await tap(p, CLOSE.x, CLOSE.y, {touch});
          } else {
            await key('Enter');
          }
          assert.equal(await countdown(p), undefined, 'the video is still up');
          assert.equal(sprites(await frame(p), 'panel', 1).length, 1, 'the shop is gone after the video');
          if (touch) {
            await tap(p, 900, 1400, {touch});  // the shop's close button
          } else {
            await key('Shift+Tab');  // from the video button back to Close
            await key('Enter');
          }
          await settle(p, 30);
          const items = await frame(p);
          assert.equal(sprites(items, 'panel').length, 0, 'a dialog is still up');
          assert.equal(board(items).length, 25, 'the board is not back');
          assert.equal(sprites(items, 'button', 0).length, 0, 'the home screen came up');
          assert.equal(await diamonds(p), before + (watched ? 20 : 0));
        }
        assert.deepEqual(p.problems, []);
      });
}
