// Everyone's boards in the browser: a bundle made for a real score server on
// SQLite, the page's fetch allowed to reach exactly that origin. A daily game
// played to its end with the keyboard asks for a nickname, is sent and shows its
// rank, and the leaderboard's Today tab lists it as the player's own.
import assert from 'node:assert/strict';
import {spawn} from 'node:child_process';
import {mkdtempSync, readFileSync, rmSync} from 'node:fs';
import {createServer} from 'node:net';
import {tmpdir} from 'node:os';
import {dirname, join, resolve} from 'node:path';
import {after, before, test} from 'node:test';
import {fileURLToPath} from 'node:url';

import {bundle} from '../../platform/web/bundle.mjs';
import {serve} from '../../platform/web/serve.mjs';
import {frame, launch, openGame, openPage, settle, stopServer, tap} from './browser.mjs';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const SCORES = process.env.QUINTET_SERVER || join(root, 'build/ci/server/quintet-server');
const SITE_FILES = process.env.QUINTET_SITE_FILES || join(root, 'build/web/platform/web/site');
const DAILY = {x: 540, y: 505}, HOME = {x: 150, y: 300}, RANK = {x: 700, y: 300};
const TODAY = {x: 695, y: 1575};

function freePort() {
  return new Promise((done) => {
    const s = createServer().listen(0, '127.0.0.1', () => {
      const {port} = s.address();
      s.close(() => done(port));
    });
  });
}

const at = {dir: null, scores: null, web: null, url: null, browser: null, origin: null};
before(async () => {
  at.dir = mkdtempSync(join(tmpdir(), 'quintet-online-'));
  const port = await freePort();
  at.origin = `http://127.0.0.1:${port}`;
  at.scores = spawn(SCORES, ['--port', String(port), '--db', join(at.dir, 'scores.db'),
    '--key-file', join(at.dir, 'scores.key'), '--requests-per-minute', '0'], {stdio: 'pipe'});
  await new Promise((done, fail) => {
    at.scores.stdout.on('data', (d) => { if (String(d).includes('listening')) done(); });
    at.scores.on('exit', (code) => fail(new Error(`the score server stopped: ${code}`)));
  });
  const {dir} = bundle(SITE_FILES, join(at.dir, 'bundle'), at.origin);
  at.web = await serve(dir, 0);
  at.url = `http://localhost:${at.web.address().port}/`;
  at.browser = await launch();
});
after(async () => {
  await at.browser?.close();
  if (at.web) await stopServer(at.web);
  at.scores?.kill();
  rmSync(at.dir, {recursive: true, force: true});
});

// Waits until `text` is drawn; the texts drawn say what was there instead.
async function drawn(page, text) {
  try {
    await page.waitForFunction(
        (t) => (Quintet.lastFrame || []).some((i) => i.text === t), text, {timeout: 30000});
  } catch {
    const texts = (await frame(page)).filter((i) => i.text !== undefined).map((i) => i.text);
    assert.fail(`${JSON.stringify(text)} is not drawn: ${texts.join(' | ')}; ${page.problems}`);
  }
}

test('the page may connect to its score server and no other origin', () => {
  const headers = readFileSync(join(at.dir, 'bundle/quintet/_headers'), 'utf8');
  assert.match(headers, new RegExp(`connect-src 'self' ${at.origin}(;|$)`, 'm'));
});

test('a daily game played in the browser is sent and ranked on Today', async () => {
  const page = await openPage(at.browser);
  await openGame(page, at.url);
  await drawn(page, 'Daily challenge');
  await tap(page, DAILY.x, DAILY.y);
  await settle(page, 60);
  let said = '';
  for (let move = 0; move < 400 && !/Game over/.test(said); ++move) {
    // The next of the board's cells, in both turns of the piece.
    const cell = move % 50, x = cell % 25 % 5, y = Math.floor(cell % 25 / 5);
    const keys = [...(cell >= 25 ? ['r'] : []), 'ArrowUp',
      ...Array(Math.max(0, y - 2)).fill('ArrowUp'), ...Array(Math.max(0, 2 - y)).fill('ArrowDown'),
      ...Array(Math.max(0, x - 2)).fill('ArrowRight'), ...Array(Math.max(0, 2 - x)).fill('ArrowLeft'),
      'Enter'];
    const before = await page.evaluate(() => QuintetAccess.said.length);
    for (const key of keys) {
      await page.keyboard.press(key);
      await settle(page, key === 'r' ? 30 : 2);
    }
    await settle(page, 40);
    said = (await page.evaluate((n) => QuintetAccess.said.slice(n), before)).join('. ');
  }
  assert.match(said, /Game over/);

  const field = page.locator('#nickname input');
  await field.waitFor({state: 'visible', timeout: 30000});
  await field.fill('Ada');
  await field.press('Enter');
  await drawn(page, 'Sent: rank 1 of 1');

  await tap(page, HOME.x, HOME.y);
  await tap(page, RANK.x, RANK.y);
  await tap(page, TODAY.x, TODAY.y);
  await drawn(page, 'Ada');
  const you = (await frame(page)).filter((i) => i.text === 'you');
  assert.equal(you.length, 1, 'the own entry is marked');
  assert.deepEqual(page.problems, []);
});
