// The download stays small: everything the page and its service worker fetch on
// a first visit, and apart from it the icons that only an installer asks for.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {installIcons} from '../../platform/web/bundle.mjs';
import {SITE} from './browser.mjs';
import {siteSizes} from './sizes.mjs';

const installOnly = installIcons(SITE);
const sizes = siteSizes(SITE);
const sum = (list) => list.reduce((total, s) => total + s.gzip, 0);
const named = (list) => list.map((s) => `${s.file} ${s.gzip}`).join(', ');

// The budget guards against growth: with the art painted from its description
// instead of shipped as pictures (85,071 bytes of pictures became 25,017 more
// of the engine's script), and the installer's icons left to the installer,
// the first visit downloads 138,309 bytes instead of 215,142. Everyone's boards
// and the daily challenge (the queue of games to send, the ranked games' seeds and
// save slot, the shared tabs, the answers' reader, the page's fetch and nickname
// field) took it to 156,675; the board read as a grid, the first game's guide,
// the settings and the light look painted from the same description to 165,857.
test('a first visit downloads under 170 KB gzipped', () => {
  const first = sizes.filter((s) => !installOnly.includes(s.file));
  assert.ok(sum(first) < 170 * 1024, `${sum(first)} bytes gzipped: ${named(first)}`);
});

test('the icons an installer asks for are under 20 KB gzipped', () => {
  const icons = sizes.filter((s) => installOnly.includes(s.file));
  assert.equal(icons.length, installOnly.length, `not every icon is there: ${named(icons)}`);
  assert.ok(sum(icons) < 20 * 1024, `${sum(icons)} bytes gzipped: ${named(icons)}`);
});
