// The screenshot comparison: what it counts as off (a missing thing, a wrong colour) and what it
// forgives (an edge a pixel or two away, a difference under the threshold), its PNG reading of
// every row filter, and its command line's limits and exit statuses.
//   node --test tests/web/compare_shots_test.mjs
import assert from 'node:assert/strict';
import {spawnSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import test from 'node:test';
import {fileURLToPath} from 'node:url';
import zlib from 'node:zlib';
import {comparePictures} from '../../tools/compare_shots.mjs';
import {decodePng, encodePng} from '../../tools/png.mjs';

const kTool = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../tools/compare_shots.mjs');

// A grey 64x64 picture with a dark square, painted by `paint(x, y)` where it returns a colour.
function picture(paint = () => null, size = 64) {
  const data = Buffer.alloc(size * size * 4);
  for (let y = 0; y < size; ++y) {
    for (let x = 0; x < size; ++x) {
      const square = x >= 20 && x < 40 && y >= 20 && y < 40;
      data.set(paint(x, y) || (square ? [30, 30, 30, 255] : [180, 180, 180, 255]), (y * size + x) * 4);
    }
  }
  return {width: size, height: size, data};
}

test('what is off and what is forgiven', () => {
  const base = picture();
  const cases = [
    {what: 'the same picture', other: picture(), off: 0},
    {what: 'the square one pixel to the right', other: picture((x, y) => (x === 40 && y >= 20 && y < 40 ? [30, 30, 30, 255] : null)), off: 0},
    {what: 'every pixel a little lighter, under the threshold', other: picture((x, y) => (x < 20 || x >= 40 || y < 20 || y >= 40 ? [200, 200, 200, 255] : null)), off: 0},
    {what: 'a red line that is not in the first', other: picture((x, y) => (y === 10 ? [220, 20, 20, 255] : null)), off: 64},
    {what: 'the square gone', other: picture((x, y) => (x >= 20 && x < 40 && y >= 20 && y < 40 ? [180, 180, 180, 255] : null)), off: 400},
  ];
  for (const c of cases) {
    const figures = comparePictures(base, c.other);
    assert.equal(Math.round(figures.offShare * 64 * 64), c.off, c.what);
  }
});

test('the figures: mean difference per channel, and the worst block where the fault is', () => {
  const bluer = picture((x, y) => (x < 32 && y >= 40 ? [180, 180, 255, 255] : null));  // 768 pixels, 75 levels bluer
  const figures = comparePictures(picture(), bluer);
  assert.deepEqual(figures.meanAbs.map((m) => m.toFixed(2)), ['0.00', '0.00', (768 * 75 / 4096).toFixed(2)]);
  assert.deepEqual(figures.worstBlock, {x: 0, y: 32, share: 0.75});
});

test('a shift allowed reaches as far as it says, no further', () => {
  const moved = picture((x, y) => (x >= 40 && x < 43 && y >= 20 && y < 40 ? [30, 30, 30, 255] : null));  // the square 3 pixels wider
  assert.ok(comparePictures(picture(), moved, {shift: 2}).offShare > 0);
  assert.equal(comparePictures(picture(), moved, {shift: 3}).offShare, 0);
});

test('pictures of different sizes are refused', () => {
  assert.throws(() => comparePictures(picture(), picture(() => null, 32)), /differ in size/);
});

// The rows of an RGB picture stored with each of PNG's five filters in turn, as encoders choose.
function filteredPng({width, height, data}) {
  const stride = width * 3, raw = Buffer.alloc(height * (stride + 1));
  const rgb = (y) => Buffer.from(Array.from({length: width}, (_, x) => [...data.subarray((y * width + x) * 4, (y * width + x) * 4 + 3)]).flat());
  for (let y = 0; y < height; ++y) {
    const cur = rgb(y), prev = y > 0 ? rgb(y - 1) : Buffer.alloc(stride), type = y % 5;
    raw[y * (stride + 1)] = type;
    for (let i = 0; i < stride; ++i) {
      const left = i >= 3 ? cur[i - 3] : 0, up = prev[i], upLeft = i >= 3 ? prev[i - 3] : 0;
      const p = left + up - upLeft, pa = Math.abs(p - left), pb = Math.abs(p - up), pc = Math.abs(p - upLeft);
      const predict = [0, left, up, (left + up) >> 1, pa <= pb && pa <= pc ? left : pb <= pc ? up : upLeft][type];
      raw[y * (stride + 1) + 1 + i] = (cur[i] - predict) & 0xff;
    }
  }
  const plain = encodePng({width, height, data});
  const chunkAt = plain.indexOf('IDAT') - 4;
  const body = zlib.deflateSync(raw), length = Buffer.alloc(4), crc = Buffer.alloc(4);
  length.writeUInt32BE(body.length);
  crc.writeUInt32BE(zlib.crc32(Buffer.concat([Buffer.from('IDAT'), body])) >>> 0);
  return Buffer.concat([plain.subarray(0, chunkAt), length, Buffer.from('IDAT'), body, crc, plain.subarray(plain.length - 12)]);
}

test('every row filter reads back to the same pixels, and other PNGs are refused with what they are', () => {
  const colourful = picture((x, y) => [(x * 7 + y) & 0xff, (x * y) & 0xff, (255 - x * 3) & 0xff, 255]);
  assert.deepEqual(decodePng(filteredPng(colourful)).data, colourful.data);
  assert.deepEqual(decodePng(encodePng(colourful)).data, colourful.data);
  assert.throws(() => decodePng(Buffer.from('GIF89a')), /not a PNG/);
  const sixteenBit = encodePng(colourful);
  sixteenBit[8 + 8 + 8] = 16;  // the header's bit depth
  assert.throws(() => decodePng(sixteenBit), /only 8-bit.*16-bit/);
});

test('the command line compares folders by name and fails on a limit, a missing picture or a bad file', () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'compare-shots-'));
  try {
    const before = path.join(dir, 'before'), after = path.join(dir, 'after');
    fs.mkdirSync(before);
    fs.mkdirSync(after);
    const redLine = picture((x, y) => (y === 10 ? [220, 20, 20, 255] : null));
    fs.writeFileSync(path.join(before, 'Menu-Low.png'), encodePng(picture()));
    fs.writeFileSync(path.join(after, 'Menu-Low.png'), encodePng(redLine));
    const run = (...args) => spawnSync(process.execPath, [kTool, before, after, ...args], {encoding: 'utf8'});
    const plain = run('--diff', path.join(dir, 'diff'));
    assert.equal(plain.status, 0, plain.stderr);
    assert.match(plain.stdout, /Menu-Low\.png: mean \|diff\| r g b .* off 1\.56 %/);
    const diff = decodePng(fs.readFileSync(path.join(dir, 'diff', 'Menu-Low.png')));
    assert.deepEqual([...diff.data.subarray((10 * 64 + 5) * 4, (10 * 64 + 5) * 4 + 3)], [255, 0, 0], 'an off pixel is red in the difference image');
    assert.equal(run('--max-off', '0.02').status, 0);
    assert.equal(run('--max-off', '0.01').status, 1);
    fs.writeFileSync(path.join(after, 'Garage-Low.png'), encodePng(picture()));
    const missing = run();
    assert.equal(missing.status, 1);
    assert.match(missing.stdout, /Garage-Low\.png: only on one side/);
    fs.writeFileSync(path.join(before, 'Garage-Low.png'), 'not a picture');
    assert.equal(run().status, 2);
    assert.equal(run('--threshold').status, 2);
  } finally {
    fs.rmSync(dir, {recursive: true, force: true});
  }
});
