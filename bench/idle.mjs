// The browser half of bench/idle.sh: in headless chromium, the main thread's
// busy share while nothing changes (the DevTools protocol's TaskDuration over
// wall time) on the home and the play screen with a one-cell piece, with a
// two-cell piece (its guide spins) and under the pause screen over it, and the
// whole browser's (every process of it) there; the frames drawn over a merge,
// the download (gzip) and the first drawn frame on localhost and on a throttled
// phone. Prints one line of JSON.
//   QUINTET_SITE=DIR node bench/idle.mjs SECONDS LOADS
import {frame, launch, openGame, openPage, settle, SITE as site, sprites, startServer,
  stopServer, tap, waitForHome, waitForSprite} from '../tests/web/browser.mjs';
import {readdirSync, readFileSync} from 'node:fs';

import {siteSizes} from '../tests/web/sizes.mjs';

const [, , seconds = '5', loads = '9'] = process.argv;
const PLAY = {x: 540, y: 720};
// Every cell but the middle one is filled, so the next piece is a single cell;
// dropped in the middle, a 1 starts a chain of four merges (1, 2, 3, 4 in pairs
// around it). Cell i is column i % 5 of row i / 5 from the bottom.
const CHAIN = {2: 1, 7: 1, 10: 2, 11: 2, 13: 3, 14: 3, 17: 4, 22: 4};
const THINKING = {diamond: 0, bestScore: 0};
for (let i = 0; i < 25; ++i) if (i !== 12) THINKING[i] = CHAIN[i] ?? 6;
// An empty board and a 1 and a 2 waiting: the rotate guide spins around them.
const TWO_CELLS = {diamond: 0, bestScore: 0, piece: 12};

async function busyShare(page, s) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Performance.enable');
  const task = async () => (await cdp.send('Performance.getMetrics')).metrics
      .find((m) => m.name === 'TaskDuration').value;
  const t0 = await task(), w0 = Date.now();
  await page.waitForTimeout(s * 1000);
  const t1 = await task(), w1 = Date.now();
  await cdp.detach();
  return (t1 - t0) / ((w1 - w0) / 1000);
}

// Notes the time of each canvas draw (each records its items in
// Quintet.lastFrame), looking once per animation frame.
function noteDraws(page) {
  return page.evaluate(() => {
    window.benchDraws = [];
    let last = Quintet.lastFrame;
    const look = (ms) => {
      if (Quintet.lastFrame !== last) { window.benchDraws.push(ms); last = Quintet.lastFrame; }
      requestAnimationFrame(look);
    };
    requestAnimationFrame(look);
  });
}

// CPU seconds of the descendants of the process `root` (the browser this
// script started, with its renderers, GPU and utility processes), from /proc.
function treeSeconds(root) {
  const stats = [];
  for (const name of readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const text = readFileSync(`/proc/${name}/stat`, 'utf8');
      const f = text.slice(text.lastIndexOf(')') + 2).split(' ');
      stats.push({pid: +name, ppid: +f[1], ticks: +f[11] + +f[12]});
    } catch { /* gone */ }
  }
  const inTree = new Set([root]);
  for (let grew = true; grew;) {
    grew = false;
    for (const s of stats) {
      if (!inTree.has(s.pid) && inTree.has(s.ppid)) { inTree.add(s.pid); grew = true; }
    }
  }
  return stats.filter((s) => s.pid !== root && inTree.has(s.pid))
      .reduce((t, s) => t + s.ticks, 0) / 100;
}

// The main thread's share and the whole browser's, measured over the same time.
async function shares(page, s, browserPid) {
  const c0 = treeSeconds(browserPid), w0 = Date.now();
  const main = await busyShare(page, s);
  const c1 = treeSeconds(browserPid), w1 = Date.now();
  return {main, all: (c1 - c0) / ((w1 - w0) / 1000)};
}

// A new page of the game on the save `saved` (written once, before its first load).
async function openSaved(saved) {
  const page = await openPage(browser);
  await page.addInitScript((text) => {
    if (!sessionStorage.getItem('benched')) localStorage.setItem('quintet.store', text);
    sessionStorage.setItem('benched', '1');
  }, JSON.stringify(saved));
  await openGame(page, url);
  return page;
}

function median(times) {
  times.sort((a, b) => a - b);
  return times[times.length >> 1];
}

const result = {};
result.gzip = siteSizes(site).reduce((t, s) => t + s.gzip, 0);
result.files = Object.fromEntries(siteSizes(site).map((s) => [s.file, s.gzip]));

const {server, url} = await startServer();
const browser = await launch();
const browserPid = process.pid;
{
  const page = await openSaved(THINKING);
  await waitForHome(page);
  await settle(page, 60);
  result.home = await busyShare(page, +seconds);
  await tap(page, PLAY.x, PLAY.y);
  await waitForSprite(page, 'board');
  await settle(page, 120);
  const piece = sprites(await frame(page), 'tile').filter((t) => t.y < 500);
  result.piece = piece.length;
  ({main: result.play, all: result.playAll} = await shares(page, +seconds, browserPid));

  // The merge: drag the piece onto the middle cell, count the frames drawn.
  const cells = sprites(await frame(page), 'cell')
      .sort((a, b) => (Math.abs(a.y - b.y) > 1 ? a.y - b.y : a.x - b.x));
  const box = await page.locator('#game').boundingBox();
  const at = (x, y) => ({x: box.x + x * box.width / 1080, y: box.y + (1920 - y) * box.height / 1920});
  const from = at(540, (-76.5 + 110) * 9.6), to = at(cells[12].x, cells[12].y - 17.5 * 9.6);
  await page.mouse.move(from.x, from.y);
  await page.mouse.down();
  for (let i = 1; i <= 10; ++i) {
    await page.mouse.move(from.x + (to.x - from.x) * i / 10, from.y + (to.y - from.y) * i / 10);
  }
  await noteDraws(page);
  await page.mouse.up();
  await page.waitForTimeout(3000);
  // The frames from the drop to the last one that moved, and the longest gap.
  const draws = await page.evaluate(() => window.benchDraws);
  result.mergeDraws = draws.length;
  result.mergeMs = draws.length ? draws.at(-1) - draws[0] : 0;
  result.mergeGap = Math.max(0, ...draws.slice(1).map((t, i) => t - draws[i]));
  result.afterMerge = (await frame(page)).find((i) => i.text !== undefined && i.y > 1600)?.text;
  await page.screenshot({path: process.env.BENCH_SHOT || '/dev/null'}).catch(() => {});
  await page.context().close();
}

// The play screen with a two-cell piece waiting (the guide spins), then the
// pause screen over it.
{
  const page = await openSaved(TWO_CELLS);
  await waitForHome(page);
  await tap(page, PLAY.x, PLAY.y);
  await waitForSprite(page, 'rotateguide');
  await settle(page, 60);
  ({main: result.spin, all: result.spinAll} = await shares(page, +seconds, browserPid));
  await page.keyboard.press('p');
  await settle(page, 60);
  ({main: result.pause, all: result.pauseAll} = await shares(page, +seconds, browserPid));
  await page.context().close();
}

// The first drawn frame of a cold load (a new context: nothing cached). It is
// watched through the DevTools protocol alone: a playwright wait would put its
// own script, about 15 ms of work, on the page's thread while the game starts.
async function firstFrame(throttled) {
  const page = await openPage(browser);
  const cdp = await page.context().newCDPSession(page);
  if (throttled) {
    await cdp.send('Emulation.setCPUThrottlingRate', {rate: 4});
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', {offline: false, latency: 150,
      downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8});
  }
  await page.goto(url, {waitUntil: 'commit'});
  let ms = null;
  for (const end = Date.now() + 30000; ms === null && Date.now() < end;) {
    await new Promise((done) => setTimeout(done, 25));
    ms = await cdp.send('Runtime.evaluate', {returnByValue: true,
      expression: 'self.Quintet ? Quintet.firstFrameMs : null'})
        .then((r) => r.result.value ?? null, () => null);  // the old page may be going
  }
  await page.context().close();
  if (ms === null) throw new Error('the game drew no frame in 30 s');
  return ms;
}
const local = [], slow = [];
for (let i = 0; i < +loads; ++i) local.push(await firstFrame(false));
for (let i = 0; i < Math.max(3, +loads >> 1); ++i) slow.push(await firstFrame(true));
result.firstFrame = median(local);
result.firstFrameThrottled = median(slow);
await browser.close();
await stopServer(server);
console.log(JSON.stringify(result));
