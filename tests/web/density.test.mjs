// The canvas is drawn at the screen's own density: its backing store is its shown
// size times devicePixelRatio, at 1x, 2x and 3x and again after the phone turns;
// a phone held sideways asks to be turned, a tablet letterboxes; the bars around
// the game take its background's colour.
import assert from 'node:assert/strict';
import {describe, test} from 'node:test';

import {serverAndBrowser, settle, waitForHome} from './browser.mjs';

const at = serverAndBrowser();

async function open(viewport, dpr, {mobile = true} = {}) {
  const context = await at.browser.newContext({viewport, deviceScaleFactor: dpr,
    isMobile: mobile, hasTouch: mobile});
  await context.addInitScript(() => { window.QUINTET_RECORD = true; });
  const page = await context.newPage();
  await page.goto(at.url);
  await page.waitForFunction(() => window.Quintet && Quintet.firstFrameMs !== null);
  await waitForHome(page);
  return {context, page};
}

// The backing store and the shown size of the canvas, and what the page shows.
function measure(page) {
  return page.evaluate(() => {
    const c = document.getElementById('game'), r = c.getBoundingClientRect();
    return {width: c.width, height: c.height, shownW: r.width, shownH: r.height,
      dpr: window.devicePixelRatio, turn: getComputedStyle(document.getElementById('turn')).display,
      page: getComputedStyle(document.body).backgroundColor};
  });
}

function assertSharp(m) {
  assert.ok(Math.abs(m.width - m.shownW * m.dpr) <= 1, JSON.stringify(m));
  assert.ok(Math.abs(m.height - m.shownH * m.dpr) <= 1, JSON.stringify(m));
}

describe('density', () => {
  for (const dpr of [1, 2, 3]) {
    test(`a phone at ${dpr}x draws at its own pixels, and again once turned`, async () => {
      const {context, page} = await open({width: 430, height: 932}, dpr);
      const upright = await measure(page);
      assert.equal(upright.dpr, dpr);
      assertSharp(upright);
      assert.equal(upright.turn, 'none');
      await page.setViewportSize({width: 932, height: 430});
      await settle(page);
      const sideways = await measure(page);
      assertSharp(sideways);
      assert.equal(sideways.turn, 'flex', 'a phone held sideways asks to be turned');
      await page.setViewportSize({width: 430, height: 932});
      await settle(page);
      assertSharp(await measure(page));
      await context.close();
    });
  }

  test('a tablet held sideways letterboxes the game in its background colour', async () => {
    const {context, page} = await open({width: 1180, height: 820}, 2);
    const m = await measure(page);
    assertSharp(m);
    assert.equal(m.turn, 'none');
    assert.equal(m.page, 'rgb(27, 25, 28)');
    await context.close();
  });

  test('the logo screen\'s white reaches the bars around the game', async () => {
    const context = await at.browser.newContext({viewport: {width: 800, height: 600}});
    const page = await context.newPage();
    await page.goto(at.url);
    await page.waitForFunction(() => window.Quintet && Quintet.firstFrameMs !== null);
    assert.equal((await measure(page)).page, 'rgb(255, 255, 255)');
    await context.close();
  });
});
