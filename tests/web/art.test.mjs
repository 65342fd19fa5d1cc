// The first frame needs only the index and the logo's picture; art or sound
// that does not arrive is said in one line each, and the game runs on.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {frame, openGame, openPage, servedAs, serverAndBrowser, sprites, waitForHome} from
  './browser.mjs';

const at = serverAndBrowser();

const cases = [
  {missing: 'logo.webp',
    line: 'the art could not be loaded (logo.webp does not load): plain shapes are drawn instead'},
  {missing: 'atlas.webp',
    line: 'the art could not be loaded (atlas.webp does not load): plain shapes are drawn instead'},
  {missing: 'atlas.txt',
    line: 'the art could not be loaded (atlas.txt: HTTP 404): plain shapes are drawn instead'},
  {missing: 'sounds/merge.opus',
    line: 'the sound "merge" could not be loaded (HTTP 404): it stays silent'},
];

for (const {missing, line} of cases) {
  test(`without ${missing}`, async () => {
    // The worker would fetch the file past the route, and the page take its copy.
    const page = await openPage(at.browser, {serviceWorkers: 'block'});
    await page.route(servedAs(missing), (route) => route.fulfill({status: 404, body: ''}));
    await openGame(page, at.url);
    await waitForHome(page);
    assert.ok(sprites(await frame(page), 'button', 0).length, 'the home screen is not drawn');
    // The browser's own line about the failed request aside.
    const ours = page.errors.filter((e) => !e.startsWith('Failed to load resource'));
    assert.deepEqual(ours, [line]);
    await page.context().close();
  });
}

test('the other pictures come after the first frame, and the home screen waits for them',
    async () => {
      const page = await openPage(at.browser, {serviceWorkers: 'block'});
      const later = ['atlas.webp', 'buttons.webp', 'pieces.webp'];
      let release;
      const held = new Promise((done) => { release = done; });
      for (const name of later) {
        await page.route(servedAs(name), async (route) => {
          await held;
          await route.continue();
        });
      }
      await openGame(page, at.url);
      assert.ok(sprites(await frame(page), 'logo').length, 'the logo screen is not drawn');
      // Past the logo's second, the logo screen stays while the art is held back.
      await page.waitForTimeout(1500);
      const items = await frame(page);
      assert.ok(sprites(items, 'logo').length && !sprites(items, 'button', 0).length,
          'the home screen was drawn without its art');
      release();
      await waitForHome(page);
      // When each request for them began, against the first frame.
      const asked = await page.evaluate((patterns) => patterns.map((source) => {
        const entry = performance.getEntriesByType('resource')
            .find((e) => new RegExp(source).test(new URL(e.name).pathname));
        return entry ? entry.startTime - Quintet.firstFrameMs : null;
      }), later.map((name) => servedAs(name).source));
      for (const [i, name] of later.entries())
        assert.ok(asked[i] >= 0, `${name} was asked for ${asked[i]} ms after the first frame`);
      assert.deepEqual(page.errors, []);
      await page.context().close();
    });
