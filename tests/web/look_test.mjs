// The same look on the desktop and in the browser: every scene at every quality level, drawn by the
// desktop window (Xvfb, Mesa's llvmpipe, OpenGL 3.3 core) and by the page in Chromium (SwiftShader,
// WebGL2) at 1280x720 on the deterministic clock, then compared picture by picture.
//   node tests/web/look_test.mjs GAME SITE [OUT]   (OUT: build-web/look-test-shots; desktop/,
//                                                   browser/ and diff/ are left there to look at)
// The limits come from what the two renderers give for the same frame. They round an edge of a
// scene drawn at 0.4 to 0.5 of the window's size up to two window pixels apart, a thin stripe
// (the plane's wing) a row apart, and a float a little differently (a lit window, a cape's edge):
// with edges allowed to move 2 pixels, at most 0.3 % of a picture's pixels were off and 13 % of its
// worst 32x32 block. A missing effect or a wrong colour fills a block or a picture: the sand that
// showed through the sea along the coast in the browser made 29 % of a block, and a surface or a
// screen in the wrong colour would be most of the picture.
import fs from 'node:fs';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import {comparePictures, formatFigures, readPicture} from '../../tools/compare_shots.mjs';
import {encodePng} from '../../tools/png.mjs';
import {kQualities, kScenes, takeBrowserShots, takeDesktopShots} from '../../tools/take_shots.mjs';

const kRoot = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const kShift = 2;  // pixels an edge may move: one pixel of the 3D view at 0.4 of the window is 2.5
const kMaxOffShare = 0.01;
const kMaxBlockShare = 0.2;

const game = path.resolve(process.argv[2] || path.join(kRoot, 'build/brakvold'));
const site = path.resolve(process.argv[3] || path.join(kRoot, 'build-web/page'));
const out = path.resolve(process.argv[4] || path.join(kRoot, 'build-web/look-test-shots'));

async function main() {
  fs.rmSync(out, {recursive: true, force: true});
  const desktop = path.join(out, 'desktop'), browser = path.join(out, 'browser'), diff = path.join(out, 'diff');
  fs.mkdirSync(diff, {recursive: true});
  const started = Date.now();
  // Both sets at once: the desktop's runs are short, the browser's wait on SwiftShader.
  await Promise.all([takeDesktopShots(game, desktop, {jobs: 2}), takeBrowserShots(site, browser, {jobs: 3})]);
  console.log(`took ${kScenes.length * kQualities.length} pictures on each side in ${((Date.now() - started) / 1000).toFixed(0)} s`);
  const over = [];
  for (const scene of kScenes) {
    for (const quality of kQualities) {
      const name = `${scene}-${quality}.png`;
      const figures = comparePictures(readPicture(path.join(desktop, name)), readPicture(path.join(browser, name)),
        {shift: kShift, makeDiff: true});
      fs.writeFileSync(path.join(diff, name), encodePng(figures.diff));
      const within = figures.offShare <= kMaxOffShare && figures.worstBlock.share <= kMaxBlockShare;
      if (!within) over.push(name);
      console.log(`${within ? 'ok' : 'OVER'}: ${name} ${formatFigures(figures)}`);
    }
  }
  if (over.length > 0) {
    throw new Error(`the browser draws ${over.join(', ')} otherwise than the desktop (limits: ${kMaxOffShare * 100} % of the pixels, ` +
      `${kMaxBlockShare * 100} % of a block); see ${diff}`);
  }
  console.log('look test passed: the browser draws every scene at every quality level as the desktop does');
}

main().catch((error) => {
  console.error('look test failed: ' + error.message);
  process.exit(1);
});
