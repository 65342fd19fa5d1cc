// The game as an installed web app: chromium finds the page installable, and
// after one visit it loads and plays with the server gone.
import assert from 'node:assert/strict';
import {mkdtemp, rm} from 'node:fs/promises';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {test} from 'node:test';
import {chromium} from 'playwright-core';

import {browserOptions, frame, openGame, openPage, serverAndBrowser, sprites, stopServer, tap,
  waitForHome, waitForSprite} from './browser.mjs';

const at = serverAndBrowser();

test('chromium can add the page to a home screen', async () => {
  // A private window never offers to install, so this one has a profile.
  const profile = await mkdtemp(join(tmpdir(), 'quintet-web-'));
  const context = await chromium.launchPersistentContext(profile, browserOptions());
  const page = context.pages()[0] || await context.newPage();
  await page.goto(at.url);
  await page.evaluate(() => navigator.serviceWorker.ready);
  const cdp = await context.newCDPSession(page);
  const manifest = await cdp.send('Page.getAppManifest');
  assert.deepEqual(manifest.errors, []);
  const {installabilityErrors} = await cdp.send('Page.getInstallabilityErrors');
  assert.deepEqual(installabilityErrors, []);
  const icons = JSON.parse(manifest.data).icons;
  for (const icon of icons) {
    const size = await page.evaluate((src) => new Promise((done) => {
      const image = new Image();
      image.onload = () => done(`${image.naturalWidth}x${image.naturalHeight}`);
      image.onerror = () => done('missing');
      image.src = src;
    }), icon.src);
    assert.equal(size, icon.sizes, `icon ${icon.src}`);
  }
  await context.close();
  await rm(profile, {recursive: true, force: true});
});

test('after one visit the game loads and plays without the server', async () => {
  const page = await openPage(at.browser);
  await openGame(page, at.url);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await stopServer(at.server);
  at.server = null;
  await openGame(page, at.url);
  await waitForHome(page);
  await tap(page, 540, 720);
  await waitForSprite(page, 'board');
  assert.equal(sprites(await frame(page), 'cell').length, 25, 'the board is not drawn');
  assert.deepEqual(page.problems, []);
  await page.context().close();
});
