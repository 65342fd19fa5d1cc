// The game open in two tabs of one browser: the first owns the save; the second
// says so on screen and leaves the save alone until the player takes it over there,
// and then it plays on from the save as the first tab left it, which stops writing.
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import {createRequire} from 'node:module';
import {test} from 'node:test';

import {board, dropPiece, frame, openGame, openPage, PLAY, serverAndBrowser, settle, store, tap,
  waitForHome, waitForSprite} from './browser.mjs';

const axeSource = readFileSync(createRequire(import.meta.url).resolve('axe-core'), 'utf8');

const at = serverAndBrowser();

async function play(page) {
  await tap(page, PLAY.x, PLAY.y);
  await waitForSprite(page, 'board');
}

const slots = async (page) => board(await frame(page)).map((c) => c.index);

// The lowest edge, in logical pixels from the bottom, of the controls the page
// mirrors and of the texts drawn (the banner's aside), and the notice's top edge.
async function clearance(page) {
  const rects = await page.evaluate(() => {
    const s = document.getElementById('stage').getBoundingClientRect();
    const up = (r) => (s.bottom - r.bottom) * 1920 / s.height;
    const top = (r) => (s.bottom - r.top) * 1920 / s.height;
    return {notice: top(document.getElementById('tab-notice').getBoundingClientRect()),
      controls: [...document.querySelectorAll('#stops .stop')].map(
          (b) => ({name: b.textContent, bottom: up(b.getBoundingClientRect())}))};
  });
  const texts = (await frame(page)).filter((i) => i.text !== undefined && i.y > 140)
      .map((i) => ({name: i.text, bottom: i.y - i.size / 2}));
  return {notice: rects.notice, items: [...rects.controls, ...texts]};
}

async function dropChanges(page, cell) {
  const {before, after} = await dropPiece(page, false, cell);
  assert.notDeepEqual(after, before, `the piece was not dropped on cell ${cell}`);
}

test('a second tab is told, does not write, and takes the save over when asked', async (t) => {
  const first = await openPage(at.browser);
  await openGame(first, at.url);
  await waitForHome(first);
  await play(first);
  await dropChanges(first, 12);
  const second = await first.context().newPage();
  second.errors = [];
  second.on('console', (m) => m.type() === 'error' && second.errors.push(m.text()));
  await openGame(second, at.url);
  await waitForHome(second);
  const notice = (page) => page.locator('#tab-notice');

  await t.test('the second tab says the game is open in another tab', async () => {
    await assert.doesNotReject(notice(second).waitFor({state: 'visible', timeout: 5000}));
    assert.match(await notice(second).textContent(), /Quintet is open in another tab/);
    assert.ok(await second.getByRole('button', {name: 'Play here'}).isVisible());
    assert.ok(!(await notice(first).isVisible()), 'the first tab shows the notice too');
    assert.deepEqual(second.errors, []);
  });

  await t.test('the second tab plays without writing; the first still writes', async () => {
    const saved = await store(first);
    await play(second);
    assert.deepEqual(await slots(second), await slots(first), 'the second tab shows another board');
    await dropChanges(second, 6);
    assert.equal(await store(first), saved, 'the second tab wrote the save');
    await dropChanges(first, 18);
    assert.notEqual(await store(first), saved, 'the first tab stopped writing');
  });

  await t.test('the notice leaves every control free and is a stop of Tab', async () => {
    const {notice: top, items} = await clearance(second);
    assert.ok(items.some((i) => i.name === 'Pause'), items.map((i) => i.name).join(', '));
    for (const i of items) assert.ok(i.bottom > top, `the notice covers ${i.name}`);
    await tap(second, 230, 1830);
    assert.ok(await second.locator('#stops .stop', {hasText: 'Resume'}).count(), 'no pause');
    await second.keyboard.press('Escape');
    await settle(second);
    const onButton = () => second.evaluate(() => document.activeElement.textContent);
    let presses = 0;
    while ((await onButton()) !== 'Play here' && presses < 12) {
      await second.keyboard.press('Tab');
      await settle(second, 5);
      ++presses;
    }
    assert.equal(await onButton(), 'Play here', `Tab did not reach it in ${presses} presses`);
    await second.keyboard.press('Tab');
    await settle(second, 5);
    assert.equal(await second.evaluate(() => document.activeElement.className), 'stop');
    await second.keyboard.press('Shift+Tab');
    await settle(second, 5);
    assert.equal(await onButton(), 'Play here', 'Shift+Tab does not come back to it');
    await second.evaluate(axeSource);
    const audit = await second.evaluate(() => axe.run(document));
    assert.deepEqual(audit.violations.map((v) => `${v.id}: ${v.help}`), []);
    await second.keyboard.press('Tab');
    await settle(second, 5);
  });

  await t.test('taken over, the second tab plays on from the first tab\'s board', async () => {
    const shown = await slots(first);
    const saved = await store(first);
    await second.getByRole('button', {name: 'Play here'}).click();
    await notice(second).waitFor({state: 'hidden', timeout: 5000});
    await notice(first).waitFor({state: 'visible', timeout: 5000});
    assert.match(await notice(first).textContent(), /Quintet is open in another tab/);
    await waitForHome(second);
    await play(second);
    assert.deepEqual(await slots(second), shown);
    await dropChanges(first, 8);
    assert.equal(await store(first), saved, 'the first tab wrote after the save was taken');
    await dropChanges(second, 16);
    assert.notEqual(await store(first), saved, 'the second tab does not write once it took over');
    assert.deepEqual(second.errors, []);
  });
  await first.context().close();
});
