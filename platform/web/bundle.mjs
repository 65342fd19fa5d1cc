// Makes the browser game's hostable bundle from its gathered site folder: OUT/quintet
// holds static files whose script, style, wasm, art and sounds carry a hash of
// their bytes in their names, so that a host may let browsers keep them for a
// year; the service worker caches them by those names. Beside it go the headers
// a host should send: OUT/quintet/_headers for hosts that read one (Netlify,
// Cloudflare Pages, our own serve.mjs) and OUT/quintet.nginx.conf for nginx.
//
//   node platform/web/bundle.mjs SITE OUT [SCORE_SERVER]
//
// SCORE_SERVER, http(s)://HOST[:PORT], is the score server the page reaches; none
// without it.
import {createHash} from 'node:crypto';
import {mkdirSync, readFileSync, readdirSync, rmSync, statSync, writeFileSync} from 'node:fs';
import {dirname, join, relative} from 'node:path';
import {fileURLToPath} from 'node:url';

// What every answer carries: the page may load and run only what comes from its
// own origin (wasm-unsafe-eval lets it compile its WebAssembly, nothing more),
// and the page's own style and early script, which are in the page, by their
// hashes. The page may reach one more origin, the score server's that it names.
const SCORE_SERVER = /<meta name="quintet-score-server" content="([^"]*)">/;
export function scoreServerOf(html) {
  return (html.match(SCORE_SERVER) || [])[1] || '';
}
export function security(html) {
  const server = scoreServerOf(html);
  const connect = server ? `; connect-src 'self' ${new URL(server).origin}` : '';
  const hashes = (tag) => [...html.matchAll(new RegExp(`<${tag}>([\\s\\S]*?)</${tag}>`, 'g'))]
      .map((m) => ` 'sha256-${createHash('sha256').update(m[1]).digest('base64')}'`).join('');
  return {
    'Content-Security-Policy': `default-src 'self'; script-src 'self' 'wasm-unsafe-eval'${
      hashes('script')}; style-src 'self'${hashes('style')}; ` +
        "object-src 'none'; base-uri 'self'; form-action 'none'; frame-ancestors 'none'" +
        connect,
    'X-Content-Type-Options': 'nosniff',
    'Referrer-Policy': 'no-referrer',
  };
}
export const FOREVER = 'public, max-age=31536000, immutable';
export const REVALIDATE = 'no-cache';
export const HASHED = /\.[0-9a-f]{12}\.[a-z0-9]+$/;

// Files kept under their own names: the page, the manifest and its icons, which
// other sites and the browser's installer refer to by name.
const KEEP = /^(index\.html|manifest\.webmanifest|icons\/.*)$/;

const sha256 = (bytes) => createHash('sha256').update(bytes).digest('hex');
const hashedName = (name, bytes) => name.replace(/(\.[a-z0-9]+)$/, `.${sha256(bytes).slice(0, 12)}$1`);

function walk(dir, root = dir) {
  return readdirSync(dir).sort().flatMap((name) => {
    const path = join(dir, name);
    return statSync(path).isDirectory() ? walk(path, root) : [relative(root, path)];
  });
}

function headersFile(names, html) {
  const lines = ['# The headers of the browser game, for static hosts that read a _headers file.',
    '# quintet.nginx.conf beside the folder sets the same for nginx.', '/*'];
  for (const [k, v] of Object.entries(security(html))) lines.push(`  ${k}: ${v}`);
  for (const path of ['/', '/index.html', '/sw.js', '/manifest.webmanifest', '/icons/*'])
    lines.push(path, `  Cache-Control: ${REVALIDATE}`);
  for (const name of names.filter((n) => HASHED.test(n))) {
    lines.push(`/${name}`, `  Cache-Control: ${FOREVER}`);
    if (name.endsWith('.wasm')) lines.push('  Content-Type: application/wasm');
    if (name.endsWith('.opus')) lines.push('  Content-Type: audio/ogg');
  }
  return lines.join('\n') + '\n';
}

function nginxFile(html) {
  const headers = Object.entries(security(html)).map(([k, v]) => `  add_header ${k} "${v}" always;`);
  const block = (match, cache, type, lines = []) => [`location ${match} {`,
    ...(type ? [`  types { } default_type ${type};`] : []), ...lines,
    `  add_header Cache-Control "${cache}" always;`, ...headers, '}'];
  // The page and the service worker are small and name every other file of their
  // release: they are always sent whole, never answered "not modified" on a date
  // and a size that a new release may share with the old one.
  const whole = ['  etag off;', '  if_modified_since off;'];
  return [
    '# The headers of the browser game for nginx, the same as the bundle\'s _headers.',
    '# Point the server\'s root at the folder quintet and include this file in its',
    '# server { } block.',
    ...block('~ "\\.[0-9a-f]{12}\\.wasm$"', FOREVER, 'application/wasm'),
    ...block('~ "\\.[0-9a-f]{12}\\.opus$"', FOREVER, 'audio/ogg'),
    ...block('~ "\\.[0-9a-f]{12}\\.[a-z0-9]+$"', FOREVER),
    ...block('~ "\\.webmanifest$"', REVALIDATE, 'application/manifest+json'),
    ...block('= /index.html', REVALIDATE, null, whole),
    ...block('= /sw.js', REVALIDATE, null, whole),
    ...block('/', REVALIDATE),
    'location = /_headers {', '  return 404;', '}',
  ].join('\n') + '\n';
}

// The icons the manifest names, which only an installer asks for.
export function installIcons(site) {
  const manifest = JSON.parse(readFileSync(join(site, 'manifest.webmanifest'), 'utf8'));
  return manifest.icons.map((icon) => icon.src);
}

// The score server's address as the page takes it, or an error for one that is none.
function scoreServerAddress(text) {
  if (!text) return '';
  let url;
  try { url = new URL(text); } catch { url = null; }
  if (!url || !/^https?:$/.test(url.protocol) || url.pathname !== '/' || url.search || url.hash ||
      url.username || url.password)
    throw new Error(`the score server is http(s)://HOST[:PORT], not ${JSON.stringify(text)}`);
  return url.origin;
}

export function bundle(site, out, scoreServer = '') {
  const server = scoreServerAddress(scoreServer);
  const page = join(dirname(fileURLToPath(import.meta.url)), 'page');
  const dir = join(out, 'quintet');
  rmSync(out, {recursive: true, force: true});
  const write = (name, bytes) => {
    mkdirSync(dirname(join(dir, name)), {recursive: true});
    writeFileSync(join(dir, name), bytes);
  };

  // Renamed by hash: every file but the kept ones; the engine's script last,
  // since it carries the list of the others' names.
  const files = {};
  const names = walk(site);
  for (const name of names.filter((n) => !KEEP.test(n) && n !== 'quintet.js')) {
    const bytes = readFileSync(join(site, name));
    files[name] = hashedName(name, bytes);
    write(files[name], bytes);
  }
  const engine = Buffer.from(`var QUINTET_FILES = ${JSON.stringify(files)};\n` +
      readFileSync(join(site, 'quintet.js'), 'utf8'));
  const pageFiles = {...files, 'quintet.js': hashedName('quintet.js', engine)};
  write(pageFiles['quintet.js'], engine);
  for (const name of names.filter((n) => KEEP.test(n) && n !== 'index.html'))
    write(name, readFileSync(join(site, name)));
  const html = readFileSync(join(site, 'index.html'), 'utf8').replace(
      /\b(href|src)="([^"]+)"/g, (all, attr, name) => `${attr}="${pageFiles[name] || name}"`)
      .replace(SCORE_SERVER, `<meta name="quintet-score-server" content="${server}">`);
  write('index.html', html);

  // The service worker caches the page and every file it loads, under a cache
  // name that changes with any of them. The icons of the manifest are left to
  // the browser's installer, which asks for them when the game is installed:
  // the first visit does not download them.
  const installOnly = new Set(installIcons(site));
  const cached = walk(dir).filter((n) => n !== 'index.html' && !installOnly.has(n));
  const template = readFileSync(join(page, 'sw.js.in'), 'utf8');
  const version = sha256(html + cached.join('\n') + template).slice(0, 12);
  const list = ['./', ...cached].map((n) => `    '${n}'`).join(',\n');
  write('sw.js', template.replace('@VERSION@', version).replace('@FILES@', list));

  write('_headers', headersFile(walk(dir), html));
  writeFileSync(join(out, 'quintet.nginx.conf'), nginxFile(html));
  return {dir, version};
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const [site, out, scoreServer] = process.argv.slice(2);
  if (!site || !out) {
    console.error('usage: node bundle.mjs SITE OUT [SCORE_SERVER]');
    process.exit(2);
  }
  try {
    bundle(site, out, scoreServer || '');
  } catch (e) {
    console.error(`bundle.mjs: ${e.message}`);
    process.exit(2);
  }
}
