// What the page downloads: every file of the bundle, raw and gzipped.
import {readdirSync, readFileSync, statSync} from 'node:fs';
import {join, relative} from 'node:path';
import {gzipSync} from 'node:zlib';

export function siteSizes(site) {
  const files = [];
  const walk = (dir) => {
    for (const name of readdirSync(dir).sort()) {
      const path = join(dir, name);
      if (statSync(path).isDirectory()) walk(path);
      else if (!name.startsWith('_')) files.push(path);  // a host reads _headers; browsers do not
    }
  };
  walk(site);
  return files.map((path) => {
    const bytes = readFileSync(path);
    return {file: relative(site, path), raw: bytes.length, gzip: gzipSync(bytes, {level: 9}).length};
  });
}
