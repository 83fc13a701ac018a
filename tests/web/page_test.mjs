// The game's page played in Debian's Chromium as on a landscape phone: touch only, WebGL2 through
// SwiftShader. It accepts the policy with a tap, presses Play, rides the first drop down, walks with
// the move stick while the other thumb strikes, reloads the page and finds the coins kept in the
// browser's storage, and saves a screenshot of each scene it meets. First, a browser without WebGL2
// must be told so by the page.
//   node tests/web/page_test.mjs SITE [SCREENSHOT_DIR]
// Reads the game's event trace from the console (?trace=console) as an outside tool would.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import puppeteer from 'puppeteer-core';
import {chromiumArgs, chromiumPath, startPageServer} from '../../tools/chromium.mjs';

const kRoot = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const kPhone = {width: Number(process.env.BRAKVOLD_WEB_TEST_WIDTH || 1600), height: Number(process.env.BRAKVOLD_WEB_TEST_HEIGHT || 720), isMobile: true, hasTouch: true, isLandscape: true, deviceScaleFactor: 1};
const kStartingCoins = 250;  // written by the first visit's query; the fight may add to them
const kWaitSeconds = Number(process.env.BRAKVOLD_WEB_TEST_SECONDS || 240);  // SwiftShader on a loaded machine is slow

const site = path.resolve(process.argv[2] || path.join(kRoot, 'build-web/page'));
const shots = path.resolve(process.argv[3] || path.join(kRoot, 'build-web/page-test-shots'));


// The trace's lines as they arrive, and waits on them.
class Trace {
  constructor(page) {
    this.events = [];
    this.waiters = [];
    page.on('console', (message) => {
      const text = message.text();
      if (!text.startsWith('{"t":')) {
        if (message.type() === 'error' || message.type() === 'warn') console.log('  page: ' + text.slice(0, 300));
        return;
      }
      this.events.push(JSON.parse(text));
      this.waiters = this.waiters.filter((w) => !w());
    });
    page.on('pageerror', (error) => console.log('  page error: ' + error.message));
  }
  find(test) {
    return this.events.find(test);
  }
  until(what, test, seconds = kWaitSeconds) {
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => reject(new Error('waited ' + seconds + ' s for ' + what)), seconds * 1000);
      const check = () => {
        const found = this.events.find(test);
        if (!found) return false;
        clearTimeout(timer);
        resolve(found);
        return true;
      };
      if (!check()) this.waiters.push(check);
    });
  }
  mark() {
    return this.events.length;
  }
  since(mark, test) {
    return this.events.slice(mark).find(test);
  }
}

const sleep = (seconds) => new Promise((resolve) => setTimeout(resolve, seconds * 1000));

// Where the game draws the object at a scene path, in the page's pixels; null when not on screen.
async function elementBox(page, objectPath) {
  return page.evaluate((p) => {
    const canvas = document.getElementById('canvas');
    const rect = JSON.parse(Module.ccall('brakvold_element_rect', 'string', ['string', 'number', 'number'],
      [p, canvas.width, canvas.height]));
    if (rect.width === undefined) return null;
    const scale = canvas.clientWidth / canvas.width;
    return {x: (rect.x + rect.width / 2) * scale, y: (rect.y + rect.height / 2) * scale, reachable: rect.reachable};
  }, objectPath);
}

// Touches through the browser's own touch events, several fingers at once.
class Fingers {
  constructor(cdp) {
    this.cdp = cdp;
    this.down = new Map();
  }
  // A start or a move lists every finger down; an end lists the finger that lifts.
  async send(type, points = this.down) {
    const touchPoints = [...points].map(([id, p]) => ({x: p.x, y: p.y, id, radiusX: 12, radiusY: 12, force: 1}));
    await this.cdp.send('Input.dispatchTouchEvent', {type, touchPoints});
  }
  async start(id, x, y) {
    this.down.set(id, {x, y});
    await this.send('touchStart');
  }
  async move(id, x, y) {
    this.down.set(id, {x, y});
    await this.send('touchMove');
  }
  async end(id) {
    const lifting = new Map([[id, this.down.get(id)]]);
    this.down.delete(id);
    await this.send('touchEnd', lifting);
  }
  async tap(x, y) {
    await this.start(99, x, y);
    await sleep(0.15);
    await this.end(99);
  }
}

async function tapWhenReachable(page, fingers, objectPath) {
  const deadline = Date.now() + kWaitSeconds * 1000;
  for (;;) {
    const box = await elementBox(page, objectPath);
    if (box && box.reachable) {
      await fingers.tap(box.x, box.y);
      return box;
    }
    if (Date.now() > deadline) throw new Error(objectPath + ' never became reachable');
    await sleep(0.5);
  }
}

// Waits for a button a player can press, tapping away the pop-ups that come up meanwhile.
const kPopUpCloseButtons = ['Canvas/FirstTimePlayPanel/ContinueButton', 'Canvas/UnlockAbilityPopUp/CloseButton',
  'Canvas/RankUp_PopUp/ContinueButton', 'Canvas/WhatsNextPopup/CloseButton', 'Canvas/popupPanel/CloseButton'];
async function untilReachable(page, fingers, objectPath) {
  const deadline = Date.now() + kWaitSeconds * 1000;
  for (;;) {
    const box = await elementBox(page, objectPath);
    if (box && box.reachable) return box;
    for (const closer of kPopUpCloseButtons) {
      const pop = await elementBox(page, closer);
      if (pop && pop.reachable) await fingers.tap(pop.x, pop.y);
    }
    if (Date.now() > deadline) throw new Error(objectPath + ' never became reachable');
    await sleep(0.5);
  }
}

async function screenshot(page, name) {
  await page.screenshot({path: path.join(shots, name + '.png')});
  console.log('  screenshot ' + name + '.png');
}

// Screenshots each scene once it is up, while the test plays.
function shootScenes(page, trace) {
  const taken = new Set();
  const timer = setInterval(async () => {
    const active = trace.events.filter((e) => e.ev === 'scene' && e.op === 'activated').pop();
    if (!active || taken.has(active.name) || active.t + 2 > (trace.events.at(-1) || active).t) return;
    taken.add(active.name);
    await screenshot(page, 'scene-' + active.name).catch(() => {});
  }, 1000);
  return () => clearInterval(timer);
}

// A full-screen ad covers the game until its close button, at the top right, is tapped (a
// rewarded one counts down first): the thumb taps it while one is up, as a player would.
function closeAds(trace, fingers) {
  const timer = setInterval(async () => {
    const ads = trace.events.filter((e) => e.ev === 'ad' && (e.op === 'show' || e.op === 'close') && e.network !== null &&
      e.format !== 'Banner' && e.format !== 'MREC');
    const last = ads.at(-1);
    if (!last || last.op !== 'show' || fingers.down.size > 0) return;
    await fingers.tap(kPhone.width - 120, 48).catch(() => {});
  }, 2000);
  return () => clearInterval(timer);
}

function check(condition, what) {
  if (!condition) throw new Error(what);
  console.log('ok: ' + what);
}

async function firstVisit(page, trace, fingers, origin) {
  await page.goto(`${origin}/?trace=console&seed=7&pref=Coins%3D${kStartingCoins}`, {waitUntil: 'load'});
  await trace.until('the policy', (e) => e.ev === 'active' && e.object === 'Canvas/PolicyPanel' && e.value === true);
  await sleep(1);
  await tapWhenReachable(page, fingers, 'Canvas/PolicyPanel/AcceptButton');
  await trace.until('the main menu', (e) => e.ev === 'scene' && e.name === 'MainMenu' && e.op === 'activated');
  check(true, 'a tap accepted the policy');
  await tapWhenReachable(page, fingers, 'Canvas/PlayButton');
  await trace.until('the city', (e) => e.ev === 'scene' && e.name === 'Brakvold' && e.op === 'activated');
  await trace.until('the jump', (e) => e.ev === 'active' && e.object === 'Player' && e.value === true);
  await sleep(2);
  await screenshot(page, 'drop');
  await trace.until('the landing', (e) => e.ev === 'active' && e.object === 'Player/Parachute' && e.value === false);
  check(true, 'the first drop came down in the city');
  await untilReachable(page, fingers, 'Canvas/ActionButtons/AttackButton');
  await screenshot(page, 'landed');
  await fightByTouch(page, trace, fingers);
}

// The left thumb walks with the stick while the right one presses Attack again and again.
async function fightByTouch(page, trace, fingers) {
  const mark = trace.mark();
  const thumb = {x: kPhone.width * 0.15, y: kPhone.height * 0.7};
  await fingers.start(1, thumb.x, thumb.y);
  const attack = await untilReachable(page, fingers, 'Canvas/ActionButtons/AttackButton');
  for (let i = 0; i < 12; ++i) {
    await fingers.move(1, thumb.x + 30 * Math.sin(i / 3), thumb.y - 70);
    await fingers.start(2, attack.x, attack.y);
    await sleep(0.2);
    await fingers.end(2);
    if (i === 4) await screenshot(page, 'fight');
    await sleep(0.5);
  }
  await fingers.end(1);
  await sleep(1);  // the lift reaches the game with its next frame
  const stick = trace.events.slice(mark).filter((e) => e.ev === 'active' && e.object === 'MoveStick').map((e) => e.value);
  check(stick.join(' ') === 'true false', 'the left thumb held the move stick while the right one struck, until it lifted (' + stick.join(' ') + ')');
  const kills = trace.events.slice(mark).filter((e) => e.ev === 'death' && !e.kind).length;
  console.log(`  the fight by touch: ${kills} enemies down`);
  await sleep(3);  // a frame or two for the store's copy to reach the browser's storage
}

async function secondVisit(page, trace, origin) {
  const mark = trace.mark();
  await page.goto(`${origin}/?trace=console`, {waitUntil: 'load'});
  const coins = await trace.until('the coins after the reload', (e) => trace.events.indexOf(e) >= mark &&
    e.ev === 'text' && e.object === 'Canvas/CoinsText');
  check(Number(coins.value) >= kStartingCoins, `the coins were kept across the reload (${coins.value})`);
  check(!trace.since(mark, (e) => e.ev === 'active' && e.object === 'Canvas/PolicyPanel' && e.value === true),
    'the policy, once accepted, was not asked again');
  await sleep(2);
  await screenshot(page, 'after-reload');
}

// A browser without WebGL2 gets the page's message, not a blank screen.
async function withoutWebGL2(args, origin) {
  const browser = await puppeteer.launch({executablePath: chromiumPath(), headless: true, args: [...args, '--disable-webgl2']});
  try {
    const page = await browser.newPage();
    await page.goto(origin + '/', {waitUntil: 'load'});
    await page.waitForFunction(() => getComputedStyle(document.getElementById('message')).display !== 'none', {timeout: 30000});
    const text = await page.$eval('#message-text', (element) => element.textContent);
    check(text.includes('needs WebGL2'), 'a browser without WebGL2 is told so');
  } finally {
    await browser.close();
  }
}

async function main() {
  fs.mkdirSync(shots, {recursive: true});
  const {server, origin} = await startPageServer(site);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'brakvold-chromium-'));
  const args = chromiumArgs(['--autoplay-policy=user-gesture-required']);
  const browser = await puppeteer.launch({executablePath: chromiumPath(), headless: true, userDataDir: profile, args});
  try {
    await withoutWebGL2(args, origin);
    const page = await browser.newPage();
    await page.setViewport(kPhone);
    const trace = new Trace(page);
    const fingers = new Fingers(await page.createCDPSession());
    const stopShooting = shootScenes(page, trace);
    const stopClosing = closeAds(trace, fingers);
    await firstVisit(page, trace, fingers, origin);
    await secondVisit(page, trace, origin);
    stopShooting();
    stopClosing();
    console.log('page test passed; screenshots in ' + shots);
  } finally {
    await browser.close();
    server.kill();
    fs.rmSync(profile, {recursive: true, force: true});
  }
}

main().catch((error) => {
  console.error('page test failed: ' + error.message);
  process.exit(1);
});
