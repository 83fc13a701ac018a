// Screenshots of every scene at every quality level, from the desktop window or from the browser
// page, taken so that two builds can be compared picture by picture (tools/compare_shots.mjs):
//   node tools/take_shots.mjs desktop GAME OUT    GAME: the game's binary (build/brakvold), in
//                                                 windows on virtual displays (Xvfb) of its own
//   node tools/take_shots.mjs browser SITE OUT    SITE: the page (build-web/page), in Debian's Chromium
//                                                 (headless, WebGL2 through SwiftShader)
//   options: --scenes A,B  --qualities Low,High  --jobs N (runs at once, default 3)
// Each run is a fresh install at 1280x720 that starts in the scene (--scene) with the quality
// level stored, no bot, the deterministic clock (--fixed-clock, 1/60 s a frame) and seed 7; the
// game's own screenshot of the scene's first second lands in OUT/<scene>-<quality>.png. So both
// builds draw the same moment of the same scene, whatever each machine's frame rate.
import {spawn} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {createRequire} from 'node:module';
import {fileURLToPath} from 'node:url';
import {chromiumArgs, chromiumPath, startPageServer} from './chromium.mjs';

const kRoot = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
// Every scene of the build, as --scene names them.
export const kScenes = ['Splash', 'MainMenu', 'CharaterSelection', 'ModeSelection', 'Brakvold', 'BossFight', 'HideAndSeek',
  'AdTest', 'VehicleSelection'];
export const kQualities = ['Low', 'Medium', 'High'];  // QualityIndex 0, 1, 2
const kSize = {width: 1280, height: 720};
const kRunSeconds = 1.2;  // the scene's shot is taken at its first second
const kPageSeconds = 240;  // SwiftShader on a loaded machine is slow to load and draw

// The game's options for one shot, the same on both builds.
function gameOptions(scene, quality, shotDir) {
  return ['--fresh', '--fixed-clock', '--scene', scene, '--seconds', String(kRunSeconds), '--seed', '7',
    '--screenshot', shotDir, '--pref', `QualityIndex=${kQualities.indexOf(quality)}`];
}

function shotName(scene, quality) {
  return `${scene}-${quality}.png`;
}

// Runs the jobs, `jobs` at a time; the first failure is thrown once all have settled.
async function runAll(tasks, jobs) {
  const queue = [...tasks];
  const failures = [];
  await Promise.all(Array.from({length: Math.min(jobs, queue.length)}, async () => {
    while (queue.length > 0) {
      const task = queue.shift();
      await task().catch((error) => failures.push(error));
    }
  }));
  if (failures.length > 0) throw failures[0];
}

function runGame(game, args, env) {
  return new Promise((resolve, reject) => {
    const child = spawn(game, args, {env, stdio: ['ignore', 'ignore', 'pipe']});
    let errors = '';
    child.stderr.on('data', (chunk) => (errors += chunk));
    child.on('error', reject);
    child.on('exit', (status) => (status === 0 ? resolve() : reject(new Error(`${game} ${args.join(' ')} ended with status ${status}: ${errors.slice(-400)}`))));
  });
}

// The one file a run's --screenshot folder holds, moved to its name in OUT.
function keepShot(shotDir, out, scene, quality) {
  const taken = fs.readdirSync(shotDir).filter((n) => n.endsWith('-' + scene + '.png'));
  if (taken.length !== 1) throw new Error(`${scene} at ${quality}: no screenshot of the scene's first second (found ${taken.join(', ') || 'none'})`);
  fs.copyFileSync(path.join(shotDir, taken[0]), path.join(out, shotName(scene, quality)));
}

// A virtual display of its own for each job: a window that loses the focus to another one pauses
// the game, as it should for a player, so two windows never share a display.
async function startDisplay() {
  const server = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', `${kSize.width}x${kSize.height}x24`, '-nolisten', 'tcp'],
    {stdio: ['ignore', 'ignore', 'ignore', 'pipe']});
  const display = await new Promise((resolve, reject) => {
    let text = '';
    server.stdio[3].on('data', (chunk) => {
      text += chunk;
      if (text.includes('\n')) resolve(':' + text.trim());
    });
    server.on('error', (error) => reject(new Error('Xvfb: ' + error.message + ' (Debian\'s xvfb has it)')));
    server.on('exit', (status) => reject(new Error('Xvfb stopped with status ' + status)));
  });
  return {display, stop: () => server.kill()};
}

export async function takeDesktopShots(game, out, {scenes = kScenes, qualities = kQualities, jobs = 3} = {}) {
  fs.mkdirSync(out, {recursive: true});
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'brakvold-shots-'));
  const displays = [];
  try {
    for (let i = 0; i < jobs; ++i) displays.push(await startDisplay());
    const free = displays.map((d) => d.display);
    await runAll(scenes.flatMap((scene) => qualities.map((quality) => async () => {
      const run = path.join(scratch, `${scene}-${quality}`);
      const shotDir = path.join(run, 'shots');
      const display = free.pop();
      try {
        await runGame(game, ['--window', '--data-dir', path.join(run, 'data'), ...gameOptions(scene, quality, shotDir)],
          {...process.env, DISPLAY: display, SDL_AUDIODRIVER: 'dummy'});
      } finally {
        free.push(display);
      }
      keepShot(shotDir, out, scene, quality);
    })), jobs);
  } finally {
    for (const d of displays) d.stop();
    fs.rmSync(scratch, {recursive: true, force: true});
  }
}


// One run in a browser context of its own (its own storage), the shot read out of the game's files.
async function pageShot(browser, origin, out, scene, quality) {
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    await page.setViewport({...kSize, deviceScaleFactor: 1});
    const query = new URLSearchParams();
    const args = gameOptions(scene, quality, '/shots');
    for (let i = 0; i < args.length; ++i) {
      const name = args[i].slice(2);
      const value = args[i + 1] !== undefined && !args[i + 1].startsWith('--') ? args[++i] : '';
      query.append(name, value);
    }
    await page.goto(`${origin}/?${query}`, {waitUntil: 'load'});
    await page.waitForFunction(() => window.brakvoldStatus !== undefined, {timeout: kPageSeconds * 1000, polling: 250});
    const status = await page.evaluate(() => window.brakvoldStatus);
    if (status !== 0) throw new Error(`${scene} at ${quality}: the game in the page ended with status ${status}`);
    const files = await page.evaluate((name) => Module.FS.readdir('/shots').filter((n) => n.endsWith('-' + name + '.png')), scene);
    if (files.length !== 1) throw new Error(`${scene} at ${quality}: no screenshot of the scene's first second in the page`);
    const bytes = await page.evaluate((file) => {
      const data = Module.FS.readFile('/shots/' + file);
      let text = '';
      for (let i = 0; i < data.length; i += 0x8000) text += String.fromCharCode(...data.subarray(i, i + 0x8000));
      return btoa(text);
    }, files[0]);
    fs.writeFileSync(path.join(out, shotName(scene, quality)), Buffer.from(bytes, 'base64'));
  } finally {
    await context.close();
  }
}

export async function takeBrowserShots(site, out, {scenes = kScenes, qualities = kQualities, jobs = 3} = {}) {
  const puppeteer = createRequire(path.join(kRoot, 'tests/web/package.json'))('puppeteer-core');
  fs.mkdirSync(out, {recursive: true});
  const {server, origin} = await startPageServer(site);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'brakvold-shots-chromium-'));
  const args = chromiumArgs();
  const browser = await puppeteer.launch({executablePath: chromiumPath(), headless: true, userDataDir: profile, args});
  try {
    await runAll(scenes.flatMap((scene) => qualities.map((quality) => () => pageShot(browser, origin, out, scene, quality))), jobs);
  } finally {
    await browser.close();
    server.kill();
    fs.rmSync(profile, {recursive: true, force: true});
  }
}

function listOption(argv, name, all) {
  const at = argv.indexOf(name);
  if (at < 0) return all;
  const chosen = (argv[at + 1] || '').split(',').filter(Boolean);
  const unknown = chosen.filter((c) => !all.includes(c));
  if (chosen.length === 0 || unknown.length > 0) throw new Error(`${name} takes some of ${all.join(',')}`);
  return chosen;
}

async function main(argv) {
  const [kind, from, out] = argv;
  if (!['desktop', 'browser'].includes(kind) || !from || !out) throw new Error('usage');
  const jobsAt = argv.indexOf('--jobs');
  const options = {scenes: listOption(argv, '--scenes', kScenes), qualities: listOption(argv, '--qualities', kQualities),
    jobs: jobsAt >= 0 ? Math.max(1, Number(argv[jobsAt + 1]) || 1) : 3};
  const started = Date.now();
  if (kind === 'desktop') await takeDesktopShots(path.resolve(from), path.resolve(out), options);
  else await takeBrowserShots(path.resolve(from), path.resolve(out), options);
  console.log(`${options.scenes.length * options.qualities.length} screenshots in ${out} (${((Date.now() - started) / 1000).toFixed(0)} s)`);
  return 0;
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  main(process.argv.slice(2)).then((status) => process.exit(status), (error) => {
    process.stderr.write(error.message === 'usage'
      ? 'usage: node tools/take_shots.mjs desktop GAME OUT | browser SITE OUT [--scenes A,B] [--qualities Low,Medium,High] [--jobs N]\n'
      : 'take_shots: ' + error.message + '\n');
    process.exit(2);
  });
}
