// A new release reaches a returning player: two releases whose files have the
// same sizes, each packed as a release is and unpacked where Debian's nginx
// serves it with the bundle's quintet.nginx.conf, are served in turn; the page,
// with its service worker active, reloads into the new one.
import assert from 'node:assert/strict';
import {execFileSync, spawn} from 'node:child_process';
import {cpSync, existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, statSync, writeFileSync} from 'node:fs';
import {createServer} from 'node:net';
import {tmpdir} from 'node:os';
import {dirname, join} from 'node:path';
import {after, before, test} from 'node:test';
import {fileURLToPath} from 'node:url';

import {bundle} from '../../platform/web/bundle.mjs';
import {launch, openGame, openPage, SITE} from './browser.mjs';

const REPO = join(dirname(fileURLToPath(import.meta.url)), '../..');
const GATHERED = join(dirname(SITE), '../site');
const work = mkdtempSync(join(tmpdir(), 'quintet-release-'));
const www = join(work, 'www');
let nginx = null, browser = null;

// Release `name`, packed with the date `epoch` as a commit would give it; with
// `changed`, the engine's script differs, which gives it another name of the same
// length: the page and the service worker that name it change, at equal sizes.
function release(name, epoch, changed) {
  const site = join(work, `${name}-site`);
  cpSync(GATHERED, site, {recursive: true});
  if (changed) writeFileSync(join(site, 'quintet.js'), '\n// the next release\n', {flag: 'a'});
  const {version} = bundle(site, join(work, name));
  const tarball = join(work, `${name}.tar.gz`);
  execFileSync('bash', [join(REPO, 'platform/web/pack.sh'), join(work, name), tarball],
      {env: {...process.env, SOURCE_DATE_EPOCH: String(epoch)}});
  return {tarball, version, dir: join(work, name, 'quintet')};
}

function unpack({tarball}) {
  rmSync(www, {recursive: true, force: true});
  mkdirSync(www);
  execFileSync('tar', ['-xzf', tarball, '-C', www]);
}

function freePort() {
  return new Promise((done) => {
    const probe = createServer().listen(0, '127.0.0.1', () => {
      const {port} = probe.address();
      probe.close(() => done(port));
    });
  });
}

// nginx in the foreground, as this test's child, on its own port and folders.
async function startNginx() {
  const port = await freePort();
  const conf = join(work, 'nginx.conf');
  const temp = (kind) => `${kind}_temp_path ${join(work, kind)};`;
  writeFileSync(conf, `daemon off;
master_process off;
pid ${join(work, 'nginx.pid')};
error_log ${join(work, 'error.log')};
events { worker_connections 64; }
http {
  include /etc/nginx/mime.types;
  access_log off;
  ${['client_body', 'proxy', 'fastcgi', 'uwsgi', 'scgi'].map(temp).join('\n  ')}
  server {
    listen 127.0.0.1:${port};
    root ${join(www, 'quintet')};
    include ${join(www, 'quintet.nginx.conf')};
  }
}
`);
  // Debian's, in /usr/sbin, which a user's PATH may leave out.
  const program = existsSync('/usr/sbin/nginx') ? '/usr/sbin/nginx' : 'nginx';
  nginx = spawn(program, ['-p', work, '-c', conf], {stdio: 'inherit'});
  nginx.on('error', () => {});  // a missing nginx has no pid, seen below
  const url = `http://127.0.0.1:${port}/`;
  for (let tries = 0; ; ++tries) {
    if (nginx.pid === undefined || nginx.exitCode !== null)
      throw new Error('nginx did not start (bash scripts/web-test.sh installs it)');
    try {
      if ((await fetch(url)).ok) return url;
    } catch (e) {
      if (tries > 50) throw new Error(`nginx did not answer on ${url}: ${e.message}`);
    }
    await new Promise((done) => setTimeout(done, 100));
  }
}

const engineScript = (dir) => readFileSync(join(dir, 'index.html'), 'utf8')
    .match(/src="(quintet\.[0-9a-f]{12}\.js)"/)[1];

before(async () => {
  browser = await launch();
});
// nginx stops with the test, however it ends.
process.on('exit', () => nginx?.kill());
after(async () => {
  await browser?.close();
  nginx?.kill();
  rmSync(work, {recursive: true, force: true});
});

test('a reload with the service worker active gets the next release of the same sizes',
    async () => {
      const old = release('old', 1700000000, false), next = release('next', 1700003600, true);
      for (const file of ['index.html', 'sw.js'])
        assert.equal(statSync(join(old.dir, file)).size, statSync(join(next.dir, file)).size, file);
      assert.notEqual(engineScript(old.dir), engineScript(next.dir));

      unpack(old);
      const url = await startNginx();
      const page = await openPage(browser);
      await openGame(page, url);
      await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
      const loaded = () => page.evaluate(() =>
        [...document.scripts].map((s) => s.src.split('/').pop()).find((n) => /^quintet\./.test(n)));
      assert.equal(await loaded(), engineScript(old.dir));

      // The next release replaces the old on the server. The reload still plays
      // the cached release, and its check of the service worker installs the
      // next one's, which caches the next release; the reload after plays it.
      unpack(next);
      await page.reload();
      // The next worker has taken over once the old release's cache is gone.
      const names = [`quintet-${old.version}`, `quintet-${next.version}`];
      for (let waited = 0; ; waited += 250) {
        const keys = await page.evaluate(() => caches.keys());
        if (!keys.includes(names[0]) && keys.includes(names[1])) break;
        assert.ok(waited < 15000, `the caches are still ${keys.join(', ')}`);
        await new Promise((done) => setTimeout(done, 250));
      }
      await openGame(page, url);
      assert.equal(await loaded(), engineScript(next.dir));
      assert.deepEqual(page.problems, []);
    });
