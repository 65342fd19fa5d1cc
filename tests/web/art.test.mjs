// The art comes with the engine's script and is painted on the page; a sound
// that does not arrive, or does not decode, is said in one line, and the game
// runs on.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {
  H, PLAY, W, frame, openGame, openPage, servedAs, serverAndBrowser, sprites, tap, waitForHome,
  waitForSprite,
} from './browser.mjs';

const at = serverAndBrowser();

const cases = [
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

// A sound that arrives but does not decode is said once, when the first gesture
// lets the page decode its sounds, and the game plays on.
test('a sound that does not decode', async () => {
  const page = await openPage(at.browser, {serviceWorkers: 'block'});
  await page.route(servedAs('sounds/merge.opus'), (route) => route.fulfill({status: 200,
    contentType: 'audio/ogg', body: Buffer.from('not a sound at all')}));
  await openGame(page, at.url);
  await waitForHome(page);
  await tap(page, PLAY.x, PLAY.y);
  await waitForSprite(page, 'board');
  await page.waitForTimeout(500);
  const problems = page.problems.filter((p) => !p.includes('blocked by Playwright'));
  assert.deepEqual(problems, ['error: the sound "merge" could not be decoded: it stays silent']);
  await page.context().close();
});

// The art is painted from its description as the frames need it: the very
// first frame shows the logo's own colours, not a stand-in shape.
test('the first frame shows the logo painted from the art', async () => {
  const page = await openPage(at.browser, {serviceWorkers: 'block'});
  // The yellow tile of the logo (drawn 600 wide about (540, 1180)), read on the
  // canvas as the first frame is drawn.
  await page.addInitScript(([W, H]) => {
    let quintet;
    Object.defineProperty(window, 'Quintet', {configurable: true, get: () => quintet, set(q) {
      quintet = q;
      const draw = q.draw;
      q.draw = function (...args) {
        const first = q.firstFrameMs === null;
        draw.apply(this, args);
        if (!first || q.firstFrameMs === null) return;
        const canvas = document.getElementById('game'), k = canvas.width / W;
        const px = canvas.getContext('2d').getImageData(Math.round(431 * k),
            Math.round((H - 1295) * k), 1, 1).data;
        window.firstLogoPixel = [px[0], px[1], px[2]];
      };
    }});
  }, [W, H]);
  await openGame(page, at.url);
  const pixel = await page.evaluate(() => window.firstLogoPixel);
  const [r, g, b] = pixel;
  assert.ok(r > 200 && g > 170 && b < 140, `the logo's yellow tile is (${pixel}) in the first frame`);
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

// The art describes a numbered cell as its tile and its numeral, which the page
// paints one over the other. A 2 on the board shows the green tile with the dark
// numeral on it, not the board through a hole, nor a tile without its numeral.
test('a numbered cell is drawn from its tile and its numeral', async () => {
  const page = await openPage(at.browser, {serviceWorkers: 'block'});
  await page.addInitScript(() => localStorage.setItem('quintet.store', JSON.stringify({12: 2})));
  await openGame(page, at.url);
  await waitForHome(page);
  await tap(page, PLAY.x, PLAY.y);
  await waitForSprite(page, 'board');
  const [two] = sprites(await frame(page), 'cell', 3);
  assert.ok(two, 'the board shows no 2');
  const {green, ink} = await page.evaluate(([cell, W, H]) => {
    const canvas = document.getElementById('game');
    const sx = canvas.width / W, sy = canvas.height / H;
    // The middle of the cell, inside its rounded edge.
    const side = Math.round(cell.w * 0.6 * sx);
    const left = Math.round(cell.x * sx - side / 2), top = Math.round((H - cell.y) * sy - side / 2);
    const px = canvas.getContext('2d').getImageData(left, top, side, side).data;
    let green = 0, ink = 0;
    for (let i = 0; i < px.length; i += 4) {
      const [r, g, b] = [px[i], px[i + 1], px[i + 2]];
      if (g > r + 30 && g > b + 30) ++green;
      else if (Math.max(r, g, b) < 70) ++ink;
    }
    return {green: green / (side * side), ink: ink / (side * side)};
  }, [two, W, H]);
  assert.ok(green > 0.4, `only ${Math.round(green * 100)}% of the 2 is its tile's green`);
  assert.ok(ink > 0.05, `only ${Math.round(ink * 100)}% of the 2 is its numeral's ink`);
  assert.deepEqual(page.errors, []);
  await page.context().close();
});
