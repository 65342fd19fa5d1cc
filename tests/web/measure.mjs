// Prints the size of everything the page downloads (raw and gzipped, per file),
// the bytes a first visit takes from the server (the page and its service
// worker's install) and how long cold loads in headless chromium take to draw
// their first frame.
//   node tests/web/measure.mjs [loads]
import {launch, openGame, openPage, SITE, startServer, stopServer} from './browser.mjs';
import {siteSizes} from './sizes.mjs';

const loads = Number(process.argv[2] || 10);
const kb = (n) => (n / 1024).toFixed(1).padStart(7);

const sizes = siteSizes(SITE);
console.log(`${'file'.padEnd(26)}    raw KB   gzip KB`);
for (const s of sizes) console.log(`${s.file.padEnd(26)} ${kb(s.raw)}   ${kb(s.gzip)}`);
const sum = (k) => sizes.reduce((t, s) => t + s[k], 0);
console.log(`${'total'.padEnd(26)} ${kb(sum('raw'))}   ${kb(sum('gzip'))}`);

let counting = false, visit = 0, answers = 0;
const {server, url} = await startServer((path, status, bytes) => {
  if (counting) { visit += bytes; ++answers; }
});
const browser = await launch();
{
  const page = await openPage(browser);
  counting = true;
  await openGame(page, url);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForTimeout(500);
  counting = false;
  console.log(`a first visit, with the service worker's install: ${answers} answers, ` +
      `${kb(visit).trim()} KB from the server`);
  await page.context().close();
}
const times = [];
for (let i = 0; i < loads; ++i) {
  const page = await openPage(browser);  // a new context each time: nothing cached
  await openGame(page, url);
  times.push(await page.evaluate(() => Quintet.firstFrameMs));
  await page.context().close();
}
await browser.close();
await stopServer(server);
times.sort((a, b) => a - b);
const ms = (t) => `${t.toFixed(0)} ms`;
console.log(`first drawn frame after navigation, ${loads} cold loads: median ` +
    `${ms(times[times.length >> 1])}, fastest ${ms(times[0])}, slowest ${ms(times.at(-1))}`);
