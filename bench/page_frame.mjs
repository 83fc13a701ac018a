// The page's frame in Chromium at 1280x720, at each quality level: the bot plays 60 s of the
// first launch (SwiftShader draws WebGL2 on the CPU here) and the window reports its frames.
//   node bench/page_frame.mjs [SITE]   (serve nothing first: it starts tools/serve_page.mjs)
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import {createRequire} from 'node:module';
import {chromiumArgs, chromiumPath, startPageServer} from '../tools/chromium.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const puppeteer = createRequire(path.join(root, 'tests/web/package.json'))('puppeteer-core');
const site = path.resolve(process.argv[2] || path.join(root, 'build-web/page'));
const kLevels = ['Low', 'Medium', 'High'];

const {server, origin} = await startPageServer(site);
try {
  for (let level = 0; level < kLevels.length; ++level) {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'brakvold-frame-'));
    const args = chromiumArgs();
    const browser = await puppeteer.launch({executablePath: chromiumPath(), headless: true, userDataDir: profile, args});
    const page = await browser.newPage();
    await page.setViewport({width: 1280, height: 720, deviceScaleFactor: 1});
    const report = new Promise((resolve) => page.on('console', (m) => {
      if (m.text().startsWith('Window:')) resolve(m.text());
    }));
    await page.goto(`${origin}/?bot&seconds=60&seed=7&pref=QualityIndex%3D${level}`);
    console.log(kLevels[level] + ': ' + await report);
    await browser.close();
    fs.rmSync(profile, {recursive: true, force: true});
  }
} finally {
  server.kill();
}
