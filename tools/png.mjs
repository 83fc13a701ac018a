// Reads and writes the PNG files the game's screenshots and Chromium's make: 8 bits a channel,
// grey, grey with alpha, RGB or RGBA, not interlaced. Enough for comparing pictures without a
// package to install; anything else is refused with what it is.
import zlib from 'node:zlib';

const kSignature = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
const kChannels = {0: 1, 2: 3, 4: 2, 6: 4};  // colour type -> channels a pixel

// The filter a row was stored with, undone in place (cur holds the row, prev the one above).
function unfilter(type, cur, prev, bpp) {
  for (let i = 0; i < cur.length; ++i) {
    const left = i >= bpp ? cur[i - bpp] : 0, up = prev[i], upLeft = i >= bpp ? prev[i - bpp] : 0;
    let add;
    switch (type) {
      case 0: add = 0; break;
      case 1: add = left; break;
      case 2: add = up; break;
      case 3: add = (left + up) >> 1; break;
      case 4: {
        const p = left + up - upLeft, pa = Math.abs(p - left), pb = Math.abs(p - up), pc = Math.abs(p - upLeft);
        add = pa <= pb && pa <= pc ? left : pb <= pc ? up : upLeft;
        break;
      }
      default: throw new Error('unknown PNG row filter ' + type);
    }
    cur[i] = (cur[i] + add) & 0xff;
  }
}

// {width, height, data}: data holds RGBA, 4 bytes a pixel, rows top down.
export function decodePng(bytes) {
  if (bytes.length < 8 || !bytes.subarray(0, 8).equals(kSignature)) throw new Error('not a PNG file');
  let at = 8, header = null;
  const compressed = [];
  while (at + 8 <= bytes.length) {
    const length = bytes.readUInt32BE(at), type = bytes.toString('latin1', at + 4, at + 8);
    const body = bytes.subarray(at + 8, at + 8 + length);
    if (body.length !== length) throw new Error('the PNG file is cut short in its ' + type + ' chunk');
    if (type === 'IHDR') {
      header = {width: body.readUInt32BE(0), height: body.readUInt32BE(4), depth: body[8], colour: body[9], interlace: body[12]};
    } else if (type === 'IDAT') {
      compressed.push(body);
    } else if (type === 'IEND') {
      break;
    }
    at += 12 + length;
  }
  if (!header) throw new Error('the PNG file has no header');
  const channels = kChannels[header.colour];
  if (header.depth !== 8 || channels === undefined || header.interlace !== 0) {
    throw new Error(`only 8-bit grey, RGB and RGBA PNGs without interlacing are read (this one: ${header.depth}-bit, ` +
      `colour type ${header.colour}, interlace ${header.interlace})`);
  }
  const {width, height} = header;
  const raw = zlib.inflateSync(Buffer.concat(compressed));
  const stride = width * channels;
  if (raw.length < height * (stride + 1)) throw new Error('the PNG file holds fewer rows than its header says');
  const data = Buffer.alloc(width * height * 4);
  let prev = Buffer.alloc(stride);
  for (let y = 0; y < height; ++y) {
    const start = y * (stride + 1);
    const cur = Buffer.from(raw.subarray(start + 1, start + 1 + stride));
    unfilter(raw[start], cur, prev, channels);
    for (let x = 0; x < width; ++x) {
      const o = (y * width + x) * 4, s = x * channels;
      const grey = channels <= 2;
      data[o] = cur[s];
      data[o + 1] = grey ? cur[s] : cur[s + 1];
      data[o + 2] = grey ? cur[s] : cur[s + 2];
      data[o + 3] = channels === 4 ? cur[s + 3] : channels === 2 ? cur[s + 1] : 255;
    }
    prev = cur;
  }
  return {width, height, data};
}

function chunk(type, body) {
  const length = Buffer.alloc(4), crc = Buffer.alloc(4);
  length.writeUInt32BE(body.length);
  const typed = Buffer.concat([Buffer.from(type, 'latin1'), body]);
  crc.writeUInt32BE(zlib.crc32(typed) >>> 0);
  return Buffer.concat([length, typed, crc]);
}

// An RGBA picture ({width, height, data}) as PNG bytes (RGB: the alpha is dropped).
export function encodePng({width, height, data}) {
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header[8] = 8;
  header[9] = 2;
  const raw = Buffer.alloc(height * (width * 3 + 1));
  for (let y = 0; y < height; ++y) {
    const row = y * (width * 3 + 1);
    for (let x = 0; x < width; ++x) {
      const o = (y * width + x) * 4, d = row + 1 + x * 3;
      raw[d] = data[o];
      raw[d + 1] = data[o + 1];
      raw[d + 2] = data[o + 2];
    }
  }
  return Buffer.concat([kSignature, chunk('IHDR', header), chunk('IDAT', zlib.deflateSync(raw)), chunk('IEND', Buffer.alloc(0))]);
}
