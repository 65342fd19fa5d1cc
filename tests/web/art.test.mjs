// Art or sound that does not arrive is said in one line each, and the game runs on.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {frame, openGame, openPage, servedAs, serverAndBrowser, sprites, waitForHome} from
  './browser.mjs';

const at = serverAndBrowser();

const cases = [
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
