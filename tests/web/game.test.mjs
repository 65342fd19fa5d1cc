// The browser game played in chromium, once with the mouse and once with a finger
// through the browser's touch emulation: it loads cleanly, shows the home screen,
// a tap on play shows the board, a drag drops the piece, a reload restores it.
import assert from 'node:assert/strict';
import {after, before, describe, test} from 'node:test';

import {dropPiece, frame, launch, openGame, openPage, PLAY, board, sprites, startServer,
  stopServer, store, tap, waitForHome, waitForSprite} from './browser.mjs';

function homeShown(items) {
  return sprites(items, 'button', 0).some((b) => Math.abs(b.x - PLAY.x) < 1 &&
      Math.abs(b.y - PLAY.y) < 1);
}

for (const input of [{name: 'the mouse', touch: false}, {name: 'touch', touch: true}]) {
  describe(`played with ${input.name}`, () => {
    let browser, server, url, page;
    before(async () => {
      ({server, url} = await startServer());
      browser = await launch();
      page = await openPage(browser, {touch: input.touch});
    });
    after(async () => {
      await browser?.close();
      if (server) await stopServer(server);
    });

    test('the page loads without console errors and shows the home screen', async () => {
      await openGame(page, url);
      await waitForHome(page);
      assert.ok(homeShown(await frame(page)), 'the play button is not in its place');
      assert.deepEqual(page.problems, []);
    });

    test('a tap on play shows the board and lets the page make sound', async () => {
      await tap(page, PLAY.x, PLAY.y, {touch: input.touch});
      await waitForSprite(page, 'board');
      const items = await frame(page);
      assert.equal(board(items).length, 25, 'the board\'s 25 cells are not drawn');
      assert.equal(sprites(items, 'board').length, 1, 'the board\'s frame is not drawn');
      assert.ok(!homeShown(items), 'the play button is still drawn');
      assert.equal(await page.evaluate(() => Quintet.audio.state()), 'running');
    });

    test('a drag drops the piece on the board, sounds and saves it', async () => {
      await page.evaluate(() => { Quintet.played.length = 0; });
      const {before, after} = await dropPiece(page, input.touch);
      assert.deepEqual(await page.evaluate(() => Quintet.played), ['drop']);
      assert.ok(before.every((slot) => slot === 0), `the board was not empty: ${before}`);
      const filled = after.filter((slot) => slot !== 0).length;
      assert.ok(filled >= 1 && filled <= 2, `the board holds ${filled} cells after a drop`);
      const saved = JSON.parse(await store(page));
      const savedCells = [...Array(25).keys()].filter((i) => saved[String(i)] > 0).length;
      assert.equal(savedCells, filled, `the store holds ${JSON.stringify(saved)}`);
    });

    test('a reload restores the board, the best score and the diamonds', async () => {
      const shown = board(await frame(page)).map((c) => c.index);
      const saved = JSON.parse(await store(page));
      await openGame(page, url);
      await waitForHome(page);
      await tap(page, PLAY.x, PLAY.y, {touch: input.touch});
      await waitForSprite(page, 'board');
      assert.deepEqual(board(await frame(page)).map((c) => c.index), shown);
      const restored = JSON.parse(await store(page));
      for (const key of ['bestScore', 'diamond'])
        assert.equal(restored[key], saved[key], `${key} changed over the reload`);
      assert.deepEqual(page.problems, []);
    });

    test('the game\'s log reaches the console only at the debug level', async () => {
      const shown = page.messages.filter((m) => m.type === 'log' || m.type === 'info');
      assert.deepEqual(shown, []);
      const debug = page.messages.filter((m) => m.type === 'debug').map((m) => m.text);
      for (const line of ['load block', 'CheckCompare1', 'init'])
        assert.ok(debug.includes(line), `"${line}" is not in the debug log`);
      assert.ok(debug.some((l) => /^random seed \d+$/.test(l)), 'the seed is not in the log');
    });
  });
}
