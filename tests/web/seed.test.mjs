// Every visit deals its own pieces, and ?seed=N deals the same ones every time.
// The pieces are dealt with the delete booster, paid from a saved heap of
// diamonds; each deal is read off the drawn frame as the piece's numerals.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {frame, openGame, openPage, serverAndBrowser, settle, sprites, tap, toPage, waitForHome,
  waitForSprite} from './browser.mjs';

const at = serverAndBrowser();
const DEALS = 20;  // one and two-cell pieces at 1 in 5 and 4 in 5: twins are rare
const DELETE = 11;  // the delete booster's image in the "button" set

async function piece(page) {
  return sprites(await frame(page), 'numeral').sort((a, b) => a.x - b.x)
      .map((n) => n.index).join(' ');
}

// The pieces one fresh visit of `query` is dealt, in order.
async function deals(query) {
  const page = await openPage(at.browser);
  await page.addInitScript(() => localStorage.setItem('quintet.store', '{"diamond":2000000000}'));
  await openGame(page, at.url + query);
  await waitForHome(page);
  await tap(page, 540, 720);
  await waitForSprite(page, 'board');
  const button = sprites(await frame(page), 'button', DELETE)[0];
  assert.ok(button, 'the delete booster is not drawn');
  const press = await toPage(page, button.x, button.y);
  const dealt = [await piece(page)];
  for (let i = 1; i < DEALS; ++i) {
    await page.mouse.click(press.x, press.y);
    await settle(page, 10);  // the new piece has grown in
    dealt.push(await piece(page));
  }
  assert.deepEqual(page.problems, []);
  await page.context().close();
  return dealt;
}

test('two fresh visits are dealt different pieces', async () => {
  const first = await deals(''), second = await deals('');
  assert.ok(first.every((p) => p !== ''), `a deal without a piece: ${first}`);
  assert.notDeepEqual(first, second);
});

test('?seed=N deals the same pieces on every visit, and another seed others', async () => {
  const first = await deals('?seed=12345');
  assert.deepEqual(await deals('?seed=12345'), first);
  assert.notDeepEqual(await deals('?seed=777'), first);
});
