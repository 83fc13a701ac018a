// Debian's Chromium as the page's tests, tools and benchmarks start it, and the page's own server
// for it to load: one place for what they all need.
import {spawn} from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

const kRoot = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');

// CHROMIUM names another browser; else the first `chromium` on PATH (scripts/setup.sh installs it).
export function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || '').split(':')) {
    const candidate = path.join(dir, 'chromium');
    if (fs.existsSync(candidate)) return candidate;
  }
  throw new Error('no chromium on PATH (scripts/setup.sh installs Debian\'s); CHROMIUM may name one');
}

// WebGL2 drawn by SwiftShader on the CPU, and nothing fetched from the network by the browser itself.
export function chromiumArgs(extra = []) {
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--no-first-run', '--disable-quic', ...extra];
  if (process.getuid?.() === 0) args.push('--no-sandbox');  // Chromium refuses to start as root without it
  return args;
}

// tools/serve_page.mjs on a free port; resolves with the server and its origin (no trailing slash).
export function startPageServer(site) {
  return new Promise((resolve, reject) => {
    const server = spawn(process.execPath, [path.join(kRoot, 'tools/serve_page.mjs'), site, '--port', '0'],
      {stdio: ['ignore', 'pipe', 'inherit']});
    server.stdout.on('data', (chunk) => {
      const found = /http:\/\/[\d.]+:\d+/.exec(String(chunk));
      if (found) resolve({server, origin: found[0]});
    });
    server.on('exit', (status) => reject(new Error('the page server stopped with status ' + status)));
  });
}
