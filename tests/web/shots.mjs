// Plays every screen of the browser game in chromium on a 360x640 phone at 1x,
// 2x and 3x and writes each drawn canvas as DIR/SCREEN-DENSITY.png (logo, home,
// play, pause, notenough, shop, gameover), for the README's contact sheets
// (scripts/docs-shots.sh). It reads the game only through what it draws and
// says, so it runs unchanged on any build of the bundle.
//   node tests/web/shots.mjs DIR
import {mkdirSync} from 'node:fs';
import {join} from 'node:path';

import {
  LIFT, PIECE, W, drag, frame, launch, settle, sprites, startServer, stopServer, tap,
  waitForHome, waitForSprite,
} from './browser.mjs';

const PHONE = {width: 360, height: 640};
// This seed's first piece on an empty board is the two-cell 1 and 2.
const SEED = 3;
const FIRST_PIECE = 'Next piece: 1 and 2';

// Ten diamonds, too few for the bomb; a best score for the home screen.
const SHORT = {bestScore: 120, diamond: 10};

// One free cell in the corner between two 1s, on a board of 1s and 2s that no
// 1 joins elsewhere: with no value above 2 every piece is a lone 1, so that the
// first drop merges three 1s into a 2 (a new best of 3) and two more fill the
// board, whatever the seed.
function lastMoves() {
  const saved = {diamond: 123400, bestScore: 0};
  for (let i = 1; i < 25; ++i) saved[i] = (i % 5 + Math.floor(i / 5)) % 2 === 0 ? 2 : 1;
  return saved;
}

function cellCentre(col, row) {
  const pitch = 17.5 * 9.6;  // the board's cell pitch in logical pixels
  return {x: W / 2 + (col - 2) * pitch, y: 1056 + (row - 2) * pitch};
}

function fail(why) {
  throw new Error(`browser shots: ${why}`);
}

async function phone(browser, density, saved) {
  const context = await browser.newContext({viewport: PHONE, deviceScaleFactor: density,
    isMobile: true, hasTouch: true});
  await context.addInitScript((text) => {
    window.QUINTET_RECORD = true;
    localStorage.setItem('quintet.store', text);
  }, JSON.stringify(saved));
  return {context, page: await context.newPage()};
}

async function shoot(page, path, density) {
  const png = await page.locator('#game').screenshot({path, animations: 'allow'});
  const width = png.readUInt32BE(16), height = png.readUInt32BE(20);
  if (width !== PHONE.width * density || height !== PHONE.height * density)
    fail(`${path} is ${width}x${height}, not the phone's ${PHONE.width * density}x${PHONE.height * density}`);
}

const said = (page) => page.evaluate(() => QuintetAccess.said.join('. '));
const drawnText = (page, text) => page.waitForFunction(
    (t) => (Quintet.lastFrame || []).some((i) => i.text === t), text, {timeout: 15000});

// The logo shows for the game's first second: it is taken as soon as it is drawn,
// and taken again from a new load if the home screen came up meanwhile.
async function shootLogo(page, url, path, density) {
  const onLogo = () => page.evaluate(() => document.body.style.background === 'rgb(255, 255, 255)');
  for (let attempt = 0; attempt < 3; ++attempt) {
    await page.goto(url);
    await page.waitForFunction(() => window.Quintet && Quintet.firstFrameMs !== null);
    await page.waitForFunction(() => (Quintet.lastFrame || []).some((i) => i.set !== undefined));
    if (!(await onLogo())) continue;
    await shoot(page, path, density);
    if (await onLogo()) return;
  }
  fail('the logo screen did not stay up long enough to be taken');
}

async function tapSprite(page, set, index) {
  await waitForSprite(page, set, index);
  const [b] = sprites(await frame(page), set, index);
  await tap(page, b.x, b.y, {touch: true});
}

async function dropOn(page, col, row) {
  const to = cellCentre(col, row);
  await drag(page, PIECE, {x: to.x, y: to.y - LIFT}, {touch: true});
  await settle(page, 90);
}

// Logo, home, shop, play, pause and not enough, in one visit.
async function firstScreens(browser, url, dir, d) {
  const {context, page} = await phone(browser, d, SHORT);
  const at = (screen) => join(dir, `${screen}-${d}.png`);
  await shootLogo(page, `${url}?seed=${SEED}`, at('logo'), d);
  await waitForHome(page);
  await shoot(page, at('home'), d);
  await tap(page, 380, 300, {touch: true});  // shop
  await waitForSprite(page, 'panel', 1);
  await shoot(page, at('shop'), d);
  await tap(page, 900, 1400, {touch: true});  // the shop's close button
  await waitForHome(page);
  await tap(page, 540, 720, {touch: true});  // play
  await waitForSprite(page, 'board');
  await settle(page, 40);
  if (!(await said(page)).includes(FIRST_PIECE)) fail(`seed ${SEED} no longer deals 1 and 2 first`);
  await shoot(page, at('play'), d);
  await tap(page, 230, 1830, {touch: true});  // pause
  await waitForSprite(page, 'panel', 0);
  await settle(page);
  await shoot(page, at('pause'), d);
  await tap(page, 540, 1330, {touch: true});  // resume
  await settle(page);
  await tap(page, W - 150, 330, {touch: true});  // the bomb, which ten diamonds do not buy
  await drawnText(page, 'Not enough diamonds').catch(() => {});
  await settle(page);
  if (!(await said(page)).includes('Not enough diamonds')) fail('the bomb did not bring up not enough');
  await shoot(page, at('notenough'), d);
  await context.close();
}

// The last three moves of a game, to its game-over screen with a new best.
async function gameOver(browser, url, dir, d) {
  const {context, page} = await phone(browser, d, lastMoves());
  await page.goto(url);
  await page.waitForFunction(() => window.Quintet && Quintet.firstFrameMs !== null);
  await waitForHome(page);
  await tap(page, 540, 720, {touch: true});  // play, on the saved board
  await waitForSprite(page, 'board');
  await settle(page, 40);
  for (const [col, row] of [[0, 0], [1, 0], [0, 1]]) await dropOn(page, col, row);
  await drawnText(page, 'New best!');
  await settle(page, 30);
  await shoot(page, join(dir, `gameover-${d}.png`), d);
  await context.close();
}

const dir = process.argv[2];
if (!dir) fail('usage: node tests/web/shots.mjs DIR');
mkdirSync(dir, {recursive: true});
const {server, url} = await startServer();
const browser = await launch();
try {
  for (const d of [1, 2, 3]) {
    await firstScreens(browser, url, dir, d);
    await gameOver(browser, url, dir, d);
  }
} finally {
  await browser.close();
  await stopServer(server);
}
