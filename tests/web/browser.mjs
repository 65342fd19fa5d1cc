// What the browser tests share: the bundle served on localhost, Debian's chromium
// driven by playwright-core, and ways to see and touch the game in logical
// screen pixels (1080 by 1920, origin bottom-left, as the engine counts them).
import {execFileSync} from 'node:child_process';
import {existsSync} from 'node:fs';
import {dirname, join, resolve} from 'node:path';
import {fileURLToPath} from 'node:url';
import {after, before} from 'node:test';
import {chromium} from 'playwright-core';

import {serve} from '../../platform/web/serve.mjs';

const here = dirname(fileURLToPath(import.meta.url));
export const SITE = resolve(process.env.QUINTET_SITE ||
    join(here, '../../build/web/platform/web/bundle/quintet'));
export const W = 1080, H = 1920;

function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], {encoding: 'utf8'}).trim();
    } catch { /* not this one */ }
  }
  throw new Error('no chromium on the PATH (apt-get install chromium)');
}

// `sent(path, status, bytes)`, if given, hears of every answer.
export async function startServer(sent = null) {
  if (!existsSync(join(SITE, 'index.html')))
    throw new Error(`the browser game is not built: ${SITE}/index.html is missing`);
  const server = await serve(SITE, 0, {sent});
  return {server, url: `http://localhost:${server.address().port}/`};
}

// A server and a browser for the tests of one file: started before them, stopped
// after them (a test may stop the server early and set `server` to null).
export function serverAndBrowser() {
  const at = {browser: null, server: null, url: null};
  before(async () => {
    ({server: at.server, url: at.url} = await startServer());
    at.browser = await launch();
  });
  after(async () => {
    await at.browser?.close();
    if (at.server) await stopServer(at.server);
  });
  return at;
}

export function stopServer(server) {
  server.closeAllConnections?.();
  return new Promise((done) => server.close(done));
}

// Debian's chromium, kept off the network it does not have here.
export function browserOptions() {
  return {
    executablePath: chromiumPath(),
    args: ['--disable-background-networking', '--disable-component-update', '--disable-sync',
      '--autoplay-policy=user-gesture-required'],
  };
}

export function launch() {
  return chromium.launch(browserOptions());
}

// A phone-shaped page that records what it draws; `touch` turns on the
// browser's touch emulation; `serviceWorkers: 'block'` keeps the offline worker
// from fetching the files itself, past the page's routes. The console's messages
// are collected, and its errors and warnings once more apart.
export async function openPage(browser, {touch = false, serviceWorkers = 'allow', guide = false} = {}) {
  const context = await browser.newContext({
    viewport: {width: 405, height: 720},
    hasTouch: touch,
    isMobile: touch,
    serviceWorkers,
  });
  await context.addInitScript(() => { window.QUINTET_RECORD = true; });
  // A first visit shows how to play over the board; unless `guide`, the page has
  // seen it, so that a tap on play reaches the board.
  if (!guide) {
    await context.addInitScript(() => {
      try {
        const saved = JSON.parse(localStorage.getItem('quintet.store') || '{}');
        if (saved === null || typeof saved !== 'object' || 'howToPlay' in saved) return;
        saved.howToPlay = 0;
        localStorage.setItem('quintet.store', JSON.stringify(saved));
      } catch {
        // A page with no storage, or a store the test damaged on purpose: left as it is.
      }
    });
  }
  const page = await context.newPage();
  page.problems = [];
  page.errors = [];
  page.messages = [];
  page.on('console', (m) => {
    page.messages.push({type: m.type(), text: m.text()});
    if (m.type() === 'error') page.errors.push(m.text());
    if (m.type() === 'error' || m.type() === 'warning') page.problems.push(`${m.type()}: ${m.text()}`);
  });
  page.on('pageerror', (e) => page.problems.push(`uncaught: ${e.message}`));
  return page;
}

// Loads the game and waits for its first drawn frame.
export async function openGame(page, url) {
  await page.goto(url);
  await page.waitForFunction(() => window.Quintet && Quintet.firstFrameMs !== null);
  await settle(page);
}

// Waits a few animation frames, so that the last input has been handled and drawn.
export async function settle(page, frames = 30) {
  await page.evaluate((n) => new Promise((done) => {
    const step = () => (--n <= 0 ? done() : requestAnimationFrame(step));
    requestAnimationFrame(step);
  }), frames);
}

// The last frame's drawn items: sprites {set, index, x, y, w, h, a} and texts
// {text, x, y, size}, in logical pixels.
export function frame(page) {
  return page.evaluate(() => Quintet.lastFrame);
}

// Waits until the drawn frame holds a sprite of `set` (and `index`, if given).
export async function waitForSprite(page, set, index, timeout = 10000) {
  await page.waitForFunction(([set, index]) => (Quintet.lastFrame || []).some(
      (i) => i.set === set && (index === null || i.index === index)), [set, index ?? null],
  {timeout});
  await settle(page);
}

// The home screen is up once its play button is drawn (after the logo).
export function waitForHome(page) {
  return waitForSprite(page, 'button', 0);
}

export function sprites(items, set, index) {
  return items.filter((i) => i.set === set && (index === undefined || i.index === index));
}

// Page coordinates of logical pixel (x, y).
export async function toPage(page, x, y) {
  const r = await page.locator('#game').boundingBox();
  return {x: r.x + x * r.width / W, y: r.y + (H - y) * r.height / H};
}

export async function tap(page, x, y, {touch = false} = {}) {
  const p = await toPage(page, x, y);
  if (touch) await page.touchscreen.tap(p.x, p.y);
  else await page.mouse.click(p.x, p.y);
  await settle(page);
}

// Presses at `from`, moves in steps to `to` and lets go, with the mouse or with
// one finger through the DevTools protocol's touch events.
export async function drag(page, from, to, {touch = false, steps = 12} = {}) {
  const a = await toPage(page, from.x, from.y), b = await toPage(page, to.x, to.y);
  const at = (i) => ({x: a.x + (b.x - a.x) * i / steps, y: a.y + (b.y - a.y) * i / steps});
  if (!touch) {
    await page.mouse.move(a.x, a.y);
    await page.mouse.down();
    for (let i = 1; i <= steps; ++i) {
      await page.mouse.move(at(i).x, at(i).y);
      await settle(page, 2);
    }
    await page.mouse.up();
  } else {
    const cdp = await page.context().newCDPSession(page);
    const send = (type, p) => cdp.send('Input.dispatchTouchEvent',
        {type, touchPoints: p ? [{x: p.x, y: p.y, id: 1}] : []});
    await send('touchStart', a);
    for (let i = 1; i <= steps; ++i) {
      await send('touchMove', at(i));
      await settle(page, 2);
    }
    await send('touchEnd');
    await cdp.detach();
  }
  await settle(page);
}

// Matches the URL of one of the game's files, `name` as the game names it
// ('sounds/merge.wav'), under the hashed name the bundle gives it.
export function servedAs(name) {
  const dot = name.lastIndexOf('.');
  const quote = (t) => t.replace(/[.*+?^${}()|[\]\\/]/g, '\\$&');
  return new RegExp(`/${quote(name.slice(0, dot))}\\.[0-9a-f]{12}${quote(name.slice(dot))}$`);
}

export const PLAY = {x: 540, y: 720};
// Skip on the guide that a first visit shows over the board.
export const SKIP = {x: 300, y: 1543};
// The piece rests at world (0, -76.5); the camera shows 9.6 pixels per unit from
// world y -110 at the bottom, and a dragged piece rides one cell (17.5) above the finger.
export const PIECE = {x: 540, y: (-76.5 + 110) * 9.6};
export const LIFT = 17.5 * 9.6;

// The 25 board cells as drawn, bottom row first, left to right: the sprite slot
// each shows (0 is an empty cell).
export function board(items) {
  const cells = sprites(items, 'cell')
      .sort((a, b) => (Math.abs(a.y - b.y) > 1 ? a.y - b.y : a.x - b.x));
  return cells;
}

// Drags the piece onto a board cell (the middle one unless told) and waits until
// the board has taken it; returns the board's slots before and after.
export async function dropPiece(page, touch, cell = 12) {
  const before = board(await frame(page));
  const target = before[cell];
  await drag(page, PIECE, {x: target.x, y: target.y - LIFT}, {touch});
  await settle(page, 90);
  return {before: before.map((c) => c.index), after: board(await frame(page)).map((c) => c.index)};
}

export function store(page) {
  return page.evaluate(() => localStorage.getItem('quintet.store'));
}

// Fills the page's localStorage to its last few characters, as a browser's quota
// is, one write a call (chromium's page dies when a single task fills it). Returns
// the fillers written, each {key, size}.
export async function fillStorage(page) {
  const fillers = [];
  for (let size = 1 << 20; size >= 1;) {
    const key = `filler${fillers.length}`;
    const written = await page.evaluate(([key, size]) => {
      try {
        localStorage.setItem(key, 'x'.repeat(size));
        return true;
      } catch {
        return false;
      }
    }, [key, size]);
    if (written) fillers.push({key, size});
    else size >>= 1;
  }
  return fillers;
}
