// Serves the browser game's site folder on localhost, gzipped where the browser
// accepts it, with the content types the page needs (.wasm as application/wasm)
// and validators, so that the service worker's install revalidates what the page
// has just downloaded instead of downloading it again.
//
//   node platform/web/serve.mjs build/web/platform/web/site [port]
import {createServer} from 'node:http';
import {readFile, stat} from 'node:fs/promises';
import {extname, join, normalize, resolve, sep} from 'node:path';
import {gzipSync} from 'node:zlib';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json',
  '.json': 'application/json',
  '.txt': 'text/plain; charset=utf-8',
  '.png': 'image/png',
  '.wav': 'audio/wav',
};
const PACKED = new Set(['.html', '.js', '.wasm', '.webmanifest', '.json', '.txt', '.wav']);

// `sent(path, status, bytes)`, if given, hears of every answer.
export function serve(root, port = 8080, {host = '127.0.0.1', sent = null} = {}) {
  root = resolve(root);
  const server = createServer(async (req, res) => {
    const end = (status, headers, body) => {
      res.writeHead(status, headers);
      res.end(req.method === 'HEAD' ? undefined : body);
      if (sent) sent(req.url, status, body ? body.length : 0);
    };
    try {
      let path = decodeURIComponent(new URL(req.url, 'http://localhost').pathname);
      if (path.endsWith('/')) path += 'index.html';
      const file = normalize(join(root, path));
      const inside = file.startsWith(root + sep);
      const info = inside ? await stat(file) : null;
      if (!info || !info.isFile()) throw Object.assign(new Error(), {code: 'ENOENT'});
      const ext = extname(file);
      const gzip = PACKED.has(ext) && /\bgzip\b/.test(req.headers['accept-encoding'] || '');
      const tag = `"${info.size.toString(36)}-${info.mtimeMs.toString(36)}${gzip ? '-z' : ''}"`;
      const headers = {'Cache-Control': 'no-cache', 'ETag': tag, 'Vary': 'Accept-Encoding'};
      if (req.headers['if-none-match'] === tag) return end(304, headers);
      let body = await readFile(file);
      if (gzip) {
        body = gzipSync(body, {level: 9});
        headers['Content-Encoding'] = 'gzip';
      }
      headers['Content-Type'] = TYPES[ext] || 'application/octet-stream';
      headers['Content-Length'] = body.length;
      end(200, headers, body);
    } catch (e) {
      const missing = ['ENOENT', 'EISDIR', 'ENOTDIR'].includes(e.code) || e instanceof URIError;
      end(missing ? 404 : 500, {'Content-Type': 'text/plain'},
          Buffer.from(missing ? 'not found\n' : 'server error\n'));
    }
  });
  return new Promise((done, fail) => {
    server.once('error', fail);
    server.listen(port, host, () => done(server));
  });
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const [root, port = '8080'] = process.argv.slice(2);
  if (!root) {
    console.error('usage: node serve.mjs SITE_DIR [PORT]');
    process.exit(2);
  }
  serve(root, Number(port)).then((server) => {
    console.log(`Quintet is served at http://localhost:${server.address().port}/ (Ctrl-C stops)`);
  }, (e) => {
    console.error(`cannot serve on port ${port}: ${e.message}`);
    process.exit(1);
  });
}
