// The game open in two tabs of one browser: the first owns the save; the second
// says so on screen and leaves the save alone until the player takes it over there,
// and then it plays on from the save as the first tab left it, which stops writing.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {board, dropPiece, frame, openGame, openPage, PLAY, serverAndBrowser, store, tap,
  waitForHome, waitForSprite} from './browser.mjs';

const at = serverAndBrowser();

async function play(page) {
  await tap(page, PLAY.x, PLAY.y);
  await waitForSprite(page, 'board');
}

const slots = async (page) => board(await frame(page)).map((c) => c.index);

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
