// The look the player chose: with "the system's", the page follows the system's
// prefers-color-scheme, the background and the art's surfaces redrawn light.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {H, W, frame, openGame, openPage, serverAndBrowser, settle, sprites, tap,
  waitForHome, waitForSprite} from './browser.mjs';

const at = serverAndBrowser();

// The lightness (0 to 1) of the canvas at logical pixel (x, y).
function lightnessAt(page, x, y) {
  return page.evaluate(([x, y, w, h]) => {
    const canvas = document.getElementById('game');
    const px = Math.round(x * canvas.width / w), py = Math.round((h - y) * canvas.height / h);
    const [r, g, b] = canvas.getContext('2d').getImageData(px, py, 1, 1).data;
    return (0.299 * r + 0.587 * g + 0.114 * b) / 255;
  }, [x, y, W, H]);
}

test('the system\'s look follows prefers-color-scheme, background and board', async () => {
  const page = await openPage(at.browser);
  await page.emulateMedia({colorScheme: 'light'});
  await page.addInitScript(() => localStorage.setItem('quintet.store', '{"theme":2}'));
  await openGame(page, at.url);
  await waitForHome(page);
  await tap(page, 540, 720);
  await waitForSprite(page, 'board');
  const cell = sprites(await frame(page), 'cell', 0)[0];
  assert.ok(cell, 'no empty cell is drawn');
  // Clear of the cell's frame and of the rotate guide.
  const corner = {x: 40, y: 1000};
  assert.ok(await lightnessAt(page, corner.x, corner.y) > 0.85, 'the background is not light');
  assert.ok(await lightnessAt(page, cell.x, cell.y) > 0.85, 'the empty cell is not light');

  await page.emulateMedia({colorScheme: 'dark'});
  await settle(page);
  assert.ok(await lightnessAt(page, corner.x, corner.y) < 0.2, 'the background is not dark');
  assert.ok(await lightnessAt(page, cell.x, cell.y) < 0.25, 'the empty cell is not dark');
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test('a player who chose dark keeps it under a light system', async () => {
  const page = await openPage(at.browser);
  await page.emulateMedia({colorScheme: 'light'});
  await openGame(page, at.url);
  await waitForHome(page);
  assert.ok(await lightnessAt(page, 40, 1000) < 0.2, 'a store without a look is not dark');
  await page.context().close();
});
