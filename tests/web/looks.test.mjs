// The look the player chose: with "the system's", the page follows the system's
// prefers-color-scheme, the background and the art's surfaces redrawn light.
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import {createRequire} from 'node:module';
import {test} from 'node:test';

import {H, W, frame, openGame, openPage, serverAndBrowser, settle, sprites, tap,
  waitForHome, waitForSprite} from './browser.mjs';

const at = serverAndBrowser();
const axeSource = readFileSync(createRequire(import.meta.url).resolve('axe-core'), 'utf8');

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

// The keys reach every setting through the mirrored buttons a screen reader uses,
// and axe-core finds nothing serious on the dialog in either look.
test('the settings by keys alone, named for a screen reader, in both looks', async () => {
  const page = await openPage(at.browser);
  await openGame(page, at.url);
  await waitForHome(page);
  const key = async (name) => {
    const before = await page.evaluate(() => QuintetAccess.said.length);
    await page.keyboard.press(name);
    await settle(page, 8);
    return page.evaluate((n) => QuintetAccess.said.slice(n).join('. '), before);
  };
  const names = () => page.evaluate(() => ({
    all: [...document.querySelectorAll('#stops button')].map((b) => b.textContent),
    focused: document.activeElement.textContent,
  }));
  const audit = async (look) => {
    await page.evaluate(axeSource);
    const result = await page.evaluate(() => axe.run(document));
    const bad = result.violations.filter((v) => v.impact === 'serious' || v.impact === 'critical');
    assert.deepEqual(bad.map((v) => `${v.id}: ${v.help}`), [], `axe on the settings, ${look}`);
  };

  await key('Shift+Tab');  // How to play, at the right of the top bar
  await key('Shift+Tab');
  assert.equal((await names()).focused, 'Settings');
  assert.equal(await key('Enter'), 'Settings');
  assert.deepEqual(await names(), {all: ['Close', 'Sound: on', 'Motion: system (full)',
    'Look: dark', 'Shape marks: off'], focused: 'Sound: on'});
  await audit('dark');
  await key('Tab');
  await key('Tab');
  assert.equal(await key('Enter'), 'Look: light');
  assert.ok(await lightnessAt(page, 40, 1000) > 0.6, 'the look did not turn light under the dialog');
  await audit('light');
  assert.equal(await key('Escape'), '');
  assert.equal((await names()).focused, 'Settings', 'the focus is not back on the settings');
  assert.equal(await page.evaluate(() => JSON.parse(localStorage.getItem('quintet.store')).theme),
      1, 'the look is not kept');
  await page.context().close();
});
