// Serves the browser build's page (build-web/page) for local play:
//   node tools/serve_page.mjs SITE [--host 127.0.0.1] [--port 8080]
// Only the site folder's own files are served, whatever the URL says. Every answer carries the
// cross-origin isolation headers the game's threads need (SharedArrayBuffer), and each file its
// content type (WebAssembly must be application/wasm to be compiled as it streams in).
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.webmanifest': 'application/manifest+json',
  '.json': 'application/json',
  '.png': 'image/png',
  '.ico': 'image/x-icon',
};

function usage(text) {
  process.stderr.write('serve_page: ' + text + '\nusage: node tools/serve_page.mjs SITE [--host HOST] [--port PORT]\n');
  process.exit(2);
}

function parseArguments(argv) {
  const options = {host: '127.0.0.1', port: 8080, site: null};
  for (let i = 0; i < argv.length; ++i) {
    const arg = argv[i];
    if (arg === '--host' || arg === '--port') {
      if (i + 1 >= argv.length) usage(arg + ' needs a value');
      options[arg.slice(2)] = argv[++i];
    } else if (arg.startsWith('--')) {
      usage('unknown option ' + arg);
    } else if (options.site === null) {
      options.site = arg;
    } else {
      usage('one site folder only');
    }
  }
  if (options.site === null) usage('the site folder is missing');
  const port = Number(options.port);
  if (!Number.isInteger(port) || port < 0 || port > 65535) usage('--port ' + options.port + ' is not a port number');
  options.port = port;
  return options;
}

// The file a URL names inside the site, or null: the path is decoded, normalised and must stay
// within the site folder (no "..", no absolute path, no encoded slash, no NUL) and name a file there.
export function siteFile(site, url) {
  let pathname;
  try {
    pathname = decodeURIComponent(new URL(url, 'http://page').pathname);
  } catch (e) {
    return null;
  }
  if (pathname.includes('\0') || pathname.includes('\\')) return null;
  if (pathname.endsWith('/')) pathname += 'index.html';
  const root = fs.realpathSync(site);
  const wanted = path.resolve(root, '.' + path.posix.normalize(pathname));
  if (wanted !== root && !wanted.startsWith(root + path.sep)) return null;
  let real;
  try {
    real = fs.realpathSync(wanted);  // a link inside the site may not lead out of it
  } catch (e) {
    return null;
  }
  if (!real.startsWith(root + path.sep) || !fs.statSync(real).isFile()) return null;
  return real;
}

function serve(options) {
  const server = http.createServer((request, response) => {
    const headers = {
      'Cross-Origin-Opener-Policy': 'same-origin',
      'Cross-Origin-Embedder-Policy': 'require-corp',
      'Cross-Origin-Resource-Policy': 'same-origin',
      'Cache-Control': 'no-cache',
      'X-Content-Type-Options': 'nosniff',
    };
    if (request.method !== 'GET' && request.method !== 'HEAD') {
      response.writeHead(405, {...headers, Allow: 'GET, HEAD'});
      response.end();
      return;
    }
    const file = siteFile(options.site, request.url);
    if (file === null) {
      response.writeHead(404, {...headers, 'Content-Type': 'text/plain; charset=utf-8'});
      response.end('Not found\n');
      return;
    }
    const type = kTypes[path.extname(file)] || 'application/octet-stream';
    response.writeHead(200, {...headers, 'Content-Type': type, 'Content-Length': fs.statSync(file).size});
    if (request.method === 'HEAD') {
      response.end();
      return;
    }
    fs.createReadStream(file).pipe(response);
  });
  server.on('error', (error) => {
    process.stderr.write('serve_page: cannot serve on ' + options.host + ':' + options.port + ' (' + error.message + ')\n');
    process.exit(1);
  });
  server.listen(options.port, options.host, () => {
    const {port} = server.address();
    process.stdout.write('Brakvold is served on http://' + options.host + ':' + port + '/ (Ctrl+C stops)\n');
  });
}

if (fileURLToPath(import.meta.url) === path.resolve(process.argv[1] || '')) serve(parseArguments(process.argv.slice(2)));
