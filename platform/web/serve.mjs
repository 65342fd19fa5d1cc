// Serves the browser game's bundle on localhost, compressed with Brotli or gzip
// where the browser accepts it (as static hosts do), with the content types the
// page needs (.wasm as application/wasm), the headers that the bundle's _headers
// file names for each path (as a static host would send them: the cache
// lifetimes, the Content-Security-Policy), and validators, so that the service
// worker's install revalidates what the page has just downloaded instead of
// downloading it again.
//
//   node platform/web/serve.mjs build/web/platform/web/bundle/quintet [port]
import {createServer} from 'node:http';
import {readdir, readFile, stat} from 'node:fs/promises';
import {extname, join, normalize, resolve, sep} from 'node:path';
import {promisify} from 'node:util';
import {brotliCompress, constants, gzip} from 'node:zlib';

const brotli = promisify(brotliCompress), gzipped = promisify(gzip);

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json',
  '.json': 'application/json',
  '.txt': 'text/plain; charset=utf-8',
  '.png': 'image/png',
  '.webp': 'image/webp',
  '.wav': 'audio/wav',
  '.opus': 'audio/ogg',
};
const PACKED = new Set(['.html', '.css', '.js', '.wasm', '.webmanifest', '.json', '.txt', '.wav']);

// The rules of a _headers file: a path (exact, or ending in * for a prefix),
// then its headers indented below it as "Name: value".
export function readHeaderRules(text) {
  const rules = [];
  for (const line of text.split('\n')) {
    if (!line.trim() || line.trim().startsWith('#')) continue;
    if (!/^\s/.test(line)) {
      rules.push({path: line.trim(), headers: {}});
    } else if (rules.length) {
      const colon = line.indexOf(':');
      rules.at(-1).headers[line.slice(0, colon).trim()] = line.slice(colon + 1).trim();
    }
  }
  return rules;
}

export function headersFor(rules, path) {
  const matches = (p) => (p.endsWith('*') ? path.startsWith(p.slice(0, -1)) : path === p);
  return Object.assign({}, ...rules.filter((r) => matches(r.path)).map((r) => r.headers));
}

async function headerRules(root) {
  try {
    return readHeaderRules(await readFile(join(root, '_headers'), 'utf8'));
  } catch {
    return [];
  }
}

// `sent(path, status, bytes)`, if given, hears of every answer. Without a `host`
// the server listens on both loopback addresses (see listenOnLoopback).
export function serve(root, port = 8080, {host = null, sent = null} = {}) {
  root = resolve(root);
  // Each file is compressed once, as a static host keeps its compressed copies,
  // not on every request (the wasm alone takes 10 ms to gzip, 0.4 s at
  // Brotli's best), and all of them as the server starts. Brotli, which browsers
  // accept over HTTPS and from localhost, makes the engine's files 16% smaller
  // than gzip.
  const compress = {
    br: (bytes) => brotli(bytes, {params: {[constants.BROTLI_PARAM_QUALITY]: 11,
      [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length}}),
    gzip: (bytes) => gzipped(bytes, {level: 9}),
  };
  const zipped = new Map();
  const packed = (file, tag, encoding) => {
    const kept = zipped.get(file + encoding);
    if (kept?.tag === tag) return kept.body;
    const body = readFile(file).then(compress[encoding]);
    zipped.set(file + encoding, {tag, body});
    body.catch(() => zipped.delete(file + encoding));
    return body;
  };
  const versionOf = (info) => `${info.size.toString(36)}-${info.mtimeMs.toString(36)}`;
  (async function packAll(dir) {
    for (const entry of await readdir(dir, {withFileTypes: true}).catch(() => [])) {
      const file = join(dir, entry.name);
      if (entry.isDirectory()) await packAll(file);
      if (!entry.isFile() || !PACKED.has(extname(file))) continue;
      const version = versionOf(await stat(file));
      for (const encoding of Object.keys(compress)) packed(file, version, encoding).catch(() => {});
    }
  })(root);
  const server = createServer(async (req, res) => {
    const end = (status, headers, body) => {
      res.writeHead(status, headers);
      res.end(req.method === 'HEAD' ? undefined : body);
      if (sent) sent(req.url, status, body ? body.length : 0);
    };
    try {
      const asked = decodeURIComponent(new URL(req.url, 'http://localhost').pathname);
      const path = asked.endsWith('/') ? asked + 'index.html' : asked;
      const file = normalize(join(root, path));
      const inside = file.startsWith(root + sep) && path !== '/_headers';
      const info = inside ? await stat(file) : null;
      if (!info || !info.isFile()) throw Object.assign(new Error(), {code: 'ENOENT'});
      const ext = extname(file);
      const accepted = req.headers['accept-encoding'] || '';
      const encoding = !PACKED.has(ext) ? null : /\bbr\b/.test(accepted) ? 'br'
          : /\bgzip\b/.test(accepted) ? 'gzip' : null;
      const tag = `"${versionOf(info)}${encoding ? '-' + encoding : ''}"`;
      const headers = {'Cache-Control': 'no-cache', ...headersFor(await headerRules(root), asked),
        'ETag': tag, 'Vary': 'Accept-Encoding'};
      if (req.headers['if-none-match'] === tag) return end(304, headers);
      let body;
      if (encoding) {
        body = await packed(file, versionOf(info), encoding);
        headers['Content-Encoding'] = encoding;
      } else {
        body = await readFile(file);
      }
      headers['Content-Type'] ||= TYPES[ext] || 'application/octet-stream';
      headers['Content-Length'] = body.length;
      end(200, headers, body);
    } catch (e) {
      const missing = ['ENOENT', 'EISDIR', 'ENOTDIR'].includes(e.code) || e instanceof URIError;
      end(missing ? 404 : 500, {'Content-Type': 'text/plain'},
          Buffer.from(missing ? 'not found\n' : 'server error\n'));
    }
  });
  return host ? listen(server, port, host) : listenOnLoopback(server, port);
}

function listen(server, port, host) {
  return new Promise((done, fail) => {
    server.once('error', fail);
    server.listen(port, host, () => {
      server.off('error', fail);
      done(server);
    });
  });
}

// "localhost" names 127.0.0.1 and ::1, and /etc/hosts may list either first; a
// client that tries only the first (Node 18's fetch does) must find the server
// there. A second server takes the same port on ::1 and closes with the first;
// a machine without IPv6 is served on 127.0.0.1 alone. With port 0, a port that
// is free on 127.0.0.1 but taken on ::1 is given back and another one tried.
async function listenOnLoopback(server, port) {
  for (let attempt = 1; ; ++attempt) {
    await listen(server, port, '127.0.0.1');
    const twin = createServer((req, res) => server.emit('request', req, res));
    try {
      await listen(twin, server.address().port, '::1');
    } catch (e) {
      if (['EADDRNOTAVAIL', 'EAFNOSUPPORT'].includes(e.code)) return server;
      await new Promise((done) => server.close(done));
      if (e.code === 'EADDRINUSE' && port === 0 && attempt < 10) continue;
      throw e;
    }
    server.once('close', () => {
      twin.closeAllConnections?.();
      twin.close();
    });
    return server;
  }
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const [root, port = '8080'] = process.argv.slice(2);
  if (!root) {
    console.error('usage: node serve.mjs BUNDLE_DIR [PORT]');
    process.exit(2);
  }
  serve(root, Number(port)).then((server) => {
    console.log(`Quintet is served at http://localhost:${server.address().port}/ (Ctrl-C stops)`);
  }, (e) => {
    console.error(`cannot serve on port ${port}: ${e.message}`);
    process.exit(1);
  });
}
