// Compares two screenshots, or two folders of them by file name, and says how far apart they are:
//   node tools/compare_shots.mjs BEFORE AFTER [--diff OUT] [--threshold N] [--shift N] [--max-off SHARE] [--max-block SHARE]
// For each pair it prints the mean absolute difference of the red, green and blue channels (0 to
// 255), the share of pixels that are off, and the 32x32 block with the largest share of them.
// A pixel is off when it differs by more than the threshold (default 40, in any channel) from
// every pixel within --shift pixels of it (default 1) in the other picture, both ways: two
// renderers that round an edge a pixel apart do not count, a missing effect or a wrong colour does. --diff writes a
// difference image (a folder of them for folders): the first picture dimmed, off pixels in red,
// smaller differences in yellow. A pair over a limit (--max-off, --max-block: shares, 0 to 1), a
// picture on one side only or two of different sizes make the exit status 1; 2 for bad arguments
// or a file that is not a readable PNG.
import fs from 'node:fs';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import {decodePng, encodePng} from './png.mjs';

export const kDefaultThreshold = 40;
export const kDefaultShift = 1;
const kBlock = 32;

function channelGap(a, i, b, j) {
  return Math.max(Math.abs(a[i] - b[j]), Math.abs(a[i + 1] - b[j + 1]), Math.abs(a[i + 2] - b[j + 2]));
}

// Whether the pixel (x, y) of `from` has a match within the threshold in `to`, at most `shift`
// pixels away in each direction.
function matchesNear(from, to, x, y, threshold, shift) {
  const {width, height} = from, i = (y * width + x) * 4;
  for (let dy = -shift; dy <= shift; ++dy) {
    const ny = y + dy;
    if (ny < 0 || ny >= height) continue;
    for (let dx = -shift; dx <= shift; ++dx) {
      const nx = x + dx;
      if (nx < 0 || nx >= width) continue;
      if (channelGap(from.data, i, to.data, (ny * width + nx) * 4) <= threshold) return true;
    }
  }
  return false;
}

// The figures for two pictures of one size; with makeDiff, the difference image too.
export function comparePictures(a, b, {threshold = kDefaultThreshold, shift = kDefaultShift, makeDiff = false} = {}) {
  if (a.width !== b.width || a.height !== b.height) {
    throw new Error(`the pictures differ in size (${a.width}x${a.height} and ${b.width}x${b.height})`);
  }
  const {width, height} = a;
  const sums = [0, 0, 0];
  let off = 0;
  const blocksX = Math.ceil(width / kBlock), blocksY = Math.ceil(height / kBlock);
  const blockOff = new Uint32Array(blocksX * blocksY);
  const diff = makeDiff ? {width, height, data: Buffer.alloc(width * height * 4)} : null;
  for (let y = 0; y < height; ++y) {
    for (let x = 0; x < width; ++x) {
      const i = (y * width + x) * 4;
      for (let c = 0; c < 3; ++c) sums[c] += Math.abs(a.data[i + c] - b.data[i + c]);
      const gap = channelGap(a.data, i, b.data, i);
      const isOff = gap > threshold && (!matchesNear(a, b, x, y, threshold, shift) || !matchesNear(b, a, x, y, threshold, shift));
      if (isOff) {
        ++off;
        ++blockOff[Math.floor(y / kBlock) * blocksX + Math.floor(x / kBlock)];
      }
      if (diff) paintDiff(diff.data, a.data, i, gap, isOff);
    }
  }
  const pixels = width * height;
  let worst = {x: 0, y: 0, share: 0};
  for (let by = 0; by < blocksY; ++by) {
    for (let bx = 0; bx < blocksX; ++bx) {
      const area = (Math.min(kBlock, width - bx * kBlock)) * (Math.min(kBlock, height - by * kBlock));
      const share = blockOff[by * blocksX + bx] / area;
      if (share > worst.share) worst = {x: bx * kBlock, y: by * kBlock, share};
    }
  }
  return {meanAbs: sums.map((s) => s / pixels), offShare: off / pixels, worstBlock: worst, diff};
}

function paintDiff(out, a, i, gap, isOff) {
  const grey = Math.round((a[i] * 0.3 + a[i + 1] * 0.59 + a[i + 2] * 0.11) * 0.3);
  if (isOff) {
    out.set([255, 0, 0, 255], i);
  } else if (gap > 0) {
    const v = Math.min(255, grey + gap * 4);
    out.set([v, v, grey, 255], i);
  } else {
    out.set([grey, grey, grey, 255], i);
  }
}

export function readPicture(file) {
  try {
    return decodePng(fs.readFileSync(file));
  } catch (error) {
    throw new Error(file + ': ' + error.message);
  }
}

// The pairs to compare: one of two files, or every PNG name found in either folder.
export function pairsOf(before, after) {
  if (!fs.statSync(before).isDirectory()) return [{name: path.basename(after), before, after}];
  const names = new Set([before, after].flatMap((dir) => fs.readdirSync(dir).filter((n) => n.endsWith('.png'))));
  return [...names].sort().map((name) => ({name, before: path.join(before, name), after: path.join(after, name)}));
}

export function formatFigures(f) {
  const mean = f.meanAbs.map((m) => m.toFixed(2)).join(' ');
  return `mean |diff| r g b ${mean}  off ${(f.offShare * 100).toFixed(2)} %  ` +
    `worst block ${(f.worstBlock.share * 100).toFixed(1)} % at ${f.worstBlock.x},${f.worstBlock.y}`;
}

function parseArguments(argv) {
  const options = {threshold: kDefaultThreshold, shift: kDefaultShift, diff: null, maxOff: Infinity, maxBlock: Infinity, paths: []};
  const numberAfter = (i, name) => {
    const value = Number(argv[i + 1]);
    if (argv[i + 1] === undefined || !Number.isFinite(value) || value < 0) throw new Error(name + ' needs a number of 0 or more');
    return value;
  };
  for (let i = 0; i < argv.length; ++i) {
    const arg = argv[i];
    if (arg === '--threshold') options.threshold = numberAfter(i++, arg);
    else if (arg === '--shift') options.shift = Math.floor(numberAfter(i++, arg));
    else if (arg === '--max-off') options.maxOff = numberAfter(i++, arg);
    else if (arg === '--max-block') options.maxBlock = numberAfter(i++, arg);
    else if (arg === '--diff') {
      if (argv[i + 1] === undefined) throw new Error('--diff needs a path');
      options.diff = argv[++i];
    } else if (arg.startsWith('--')) throw new Error('unknown option ' + arg);
    else options.paths.push(arg);
  }
  if (options.paths.length !== 2) throw new Error('give two PNG files, or two folders of them');
  const [before, after] = options.paths;
  for (const p of options.paths) if (!fs.existsSync(p)) throw new Error(p + ' does not exist');
  if (fs.statSync(before).isDirectory() !== fs.statSync(after).isDirectory()) throw new Error('give two files or two folders, not one of each');
  return options;
}

function diffPath(options, name) {
  if (!options.diff) return null;
  if (!fs.statSync(options.paths[0]).isDirectory()) return options.diff;
  fs.mkdirSync(options.diff, {recursive: true});
  return path.join(options.diff, name);
}

// One line per pair; true when every pair was there on both sides and within the limits.
function comparePairs(options) {
  let allWithin = true;
  for (const pair of pairsOf(options.paths[0], options.paths[1])) {
    const missing = [pair.before, pair.after].filter((p) => !fs.existsSync(p));
    if (missing.length > 0) {
      console.log(`${pair.name}: only on one side (missing ${missing.join(', ')})`);
      allWithin = false;
      continue;
    }
    const out = diffPath(options, pair.name);
    let figures;
    try {
      figures = comparePictures(readPicture(pair.before), readPicture(pair.after), {threshold: options.threshold, shift: options.shift, makeDiff: out !== null});
    } catch (error) {
      if (/differ in size/.test(error.message)) {
        console.log(`${pair.name}: ${error.message}`);
        allWithin = false;
        continue;
      }
      throw error;
    }
    if (out) fs.writeFileSync(out, encodePng(figures.diff));
    const within = figures.offShare <= options.maxOff && figures.worstBlock.share <= options.maxBlock;
    allWithin &&= within;
    console.log(`${pair.name}: ${formatFigures(figures)}${within ? '' : '  OVER THE LIMIT'}`);
  }
  return allWithin;
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  let options;
  try {
    options = parseArguments(process.argv.slice(2));
  } catch (error) {
    process.stderr.write('compare_shots: ' + error.message + '\nusage: node tools/compare_shots.mjs BEFORE AFTER ' +
      '[--diff OUT] [--threshold N] [--shift N] [--max-off SHARE] [--max-block SHARE]\n');
    process.exit(2);
  }
  try {
    process.exit(comparePairs(options) ? 0 : 1);
  } catch (error) {
    process.stderr.write('compare_shots: ' + error.message + '\n');
    process.exit(2);
  }
}
