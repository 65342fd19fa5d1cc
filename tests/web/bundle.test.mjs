// The hostable bundle: its files carry the hash of their bytes in their names,
// the service worker caches exactly them, every answer carries the headers the
// bundle's _headers names for it, and the Content-Security-Policy is in force.
import assert from 'node:assert/strict';
import {createHash} from 'node:crypto';
import {readFileSync} from 'node:fs';
import {join} from 'node:path';
import {test} from 'node:test';

import {FOREVER, HASHED, installIcons, REVALIDATE, security} from '../../platform/web/bundle.mjs';
import {openGame, openPage, servedAs, serverAndBrowser, SITE, waitForHome} from './browser.mjs';
import {siteSizes} from './sizes.mjs';

const at = serverAndBrowser();
const files = siteSizes(SITE).map((s) => s.file);

test('hashed names match their bytes, and the service worker caches every file the page loads',
    () => {
  for (const file of files.filter((f) => HASHED.test(f))) {
    const hash = createHash('sha256').update(readFileSync(join(SITE, file))).digest('hex');
    assert.equal(file.match(/\.([0-9a-f]{12})\.[a-z0-9]+$/)[1], hash.slice(0, 12), file);
  }
  const named = ['quintet.wasm', 'quintet.js', 'sounds/merge.opus'];
  for (const name of named) {
    const [base, ext] = [name.slice(0, name.lastIndexOf('.')), name.slice(name.lastIndexOf('.'))];
    assert.ok(files.some((f) => f.startsWith(base + '.') && f.endsWith(ext) && HASHED.test(f)),
        `no hashed ${name}`);
  }
  const sw = readFileSync(join(SITE, 'sw.js'), 'utf8');
  const cached = [...sw.matchAll(/^ {4}'([^']+)'/gm)].map((m) => m[1]);
  const installOnly = installIcons(SITE);
  assert.ok(installOnly.length, 'the manifest names no icon');
  assert.deepEqual(cached, ['./', ...files.filter((f) => f !== 'index.html' && f !== 'sw.js' &&
      !installOnly.includes(f))]);
});

test('every answer carries its cache lifetime, its type and the security headers', async () => {
  const cases = [
    {path: '/', cache: REVALIDATE, type: 'text/html'},
    {path: '/sw.js', cache: REVALIDATE, type: 'text/javascript'},
    {path: '/manifest.webmanifest', cache: REVALIDATE, type: 'application/manifest+json'},
    ...files.filter((f) => f.startsWith('icons/')).map((f) => ({path: `/${f}`,
      cache: REVALIDATE})),
    ...files.filter((f) => HASHED.test(f)).map((f) => ({path: `/${f}`, cache: FOREVER,
      type: f.endsWith('.wasm') ? 'application/wasm' : undefined})),
  ];
  for (const {path, cache, type} of cases) {
    const r = await fetch(new URL(path, at.url));
    assert.equal(r.status, 200, path);
    assert.equal(r.headers.get('cache-control'), cache, path);
    if (type) assert.ok(r.headers.get('content-type').startsWith(type), path);
    for (const [name, value] of Object.entries(security(readFileSync(join(SITE, 'index.html'),
        'utf8'))))
      assert.equal(r.headers.get(name), value, `${name} of ${path}`);
  }
  assert.equal((await fetch(new URL('/_headers', at.url))).status, 404);
});

test('the development server answers on both addresses that localhost names', async () => {
  const port = new URL(at.url).port;
  for (const host of ['127.0.0.1', '[::1]'])
    assert.equal((await fetch(`http://${host}:${port}/`)).status, 200, host);
});

test('the page loads cleanly under its Content-Security-Policy, which blocks inline script',
    async () => {
      const page = await openPage(at.browser);
      await openGame(page, at.url);
      await waitForHome(page);
      assert.deepEqual(page.problems, []);
      const ran = await page.evaluate(() => {
        const s = document.createElement('script');
        s.textContent = 'window.inlineRan = true;';
        document.head.append(s);  // an allowed inline script would run at once
        return !!window.inlineRan;
      });
      assert.equal(ran, false);
      await page.context().close();
    });

// The page compiles the engine as it streams in, which needs the wasm type; a
// host that sends another type costs a second download, not the game.
test('the game starts when the host sends the engine with the wrong type', async () => {
  const page = await openPage(at.browser, {serviceWorkers: 'block'});
  await page.route(servedAs('quintet.wasm'), async (route) => {
    const response = await route.fetch();
    await route.fulfill({response, headers: {...response.headers(),
      'content-type': 'application/octet-stream'}});
  });
  await openGame(page, at.url);
  await waitForHome(page);
  assert.deepEqual(page.errors, []);
  await page.context().close();
});
