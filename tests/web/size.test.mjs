// The download stays small: everything the page and its service worker fetch.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {SITE} from './browser.mjs';
import {siteSizes} from './sizes.mjs';

// The budget guards against growth: the ad events that replays now carry took the
// wasm from 81,576 to 86,343 bytes gzipped, and the page to 207,890 bytes; the
// guide's own layer, the narration of what blocks a drop, the game passed to every
// call and the new dialogs' backdrops and headings took the wasm to 91,850 bytes
// and the page to 215,158. Everyone's boards and the daily challenge (the queue of
// games to send, the ranked games' seeds and save slot, the shared tabs, the
// answers' reader and the page's fetch) took the wasm from 91,164 to 106,814 bytes
// and the page to 230,823.
test('everything the page downloads is under 235 KB gzipped', () => {
  const sizes = siteSizes(SITE);
  const total = sizes.reduce((sum, s) => sum + s.gzip, 0);
  const list = sizes.map((s) => `${s.file} ${s.gzip}`).join(', ');
  assert.ok(total < 235 * 1024, `${total} bytes gzipped: ${list}`);
});
