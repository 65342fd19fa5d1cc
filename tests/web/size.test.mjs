// The download stays small: everything the page and its service worker fetch.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {SITE} from './browser.mjs';
import {siteSizes} from './sizes.mjs';

test('everything the page downloads is under 200 KB gzipped', () => {
  const sizes = siteSizes(SITE);
  const total = sizes.reduce((sum, s) => sum + s.gzip, 0);
  const list = sizes.map((s) => `${s.file} ${s.gzip}`).join(', ');
  assert.ok(total < 200 * 1024, `${total} bytes gzipped: ${list}`);
});
