// SPDX-License-Identifier: MIT
// PNG pictures read for comparison: 8-bit RGB or RGBA, not interlaced (what
// the desktop's screenshots and the canvas's toDataURL give).
import fs from 'node:fs';
import zlib from 'node:zlib';

export function readPng(file) {
  const bytes = fs.readFileSync(file);
  let at = 8;
  let width = 0;
  let height = 0;
  let channels = 0;
  const data = [];
  while (at < bytes.length) {
    const length = bytes.readUInt32BE(at);
    const type = bytes.toString('latin1', at + 4, at + 8);
    const body = bytes.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || body[12] !== 0 || (body[9] !== 2 && body[9] !== 6)) {
        throw new Error(`${file}: not an 8-bit RGB(A) picture`);
      }
      channels = body[9] === 6 ? 4 : 3;
    } else if (type === 'IDAT') {
      data.push(body);
    }
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const pixels = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    for (let i = 0; i < stride; ++i) {
      const left = i >= channels ? pixels[y * stride + i - channels] : 0;
      const up = y > 0 ? pixels[(y - 1) * stride + i] : 0;
      const upLeft = y > 0 && i >= channels ? pixels[(y - 1) * stride + i - channels] : 0;
      let add = 0;
      if (filter === 1) add = left;
      else if (filter === 2) add = up;
      else if (filter === 3) add = (left + up) >> 1;
      else if (filter === 4) {
        const p = left + up - upLeft;
        const pa = Math.abs(p - left);
        const pb = Math.abs(p - up);
        const pc = Math.abs(p - upLeft);
        add = pa <= pb && pa <= pc ? left : pb <= pc ? up : upLeft;
      }
      pixels[y * stride + i] = (raw[y * (stride + 1) + 1 + i] + add) & 0xFF;
    }
  }
  return { width, height, channels, pixels };
}

// The colours of two pictures of one size compared (alpha left out: the
// screen is shown opaque): how many pixels differ, by how much at most, and
// how many by more than `tolerance` in some channel.
export function compareColours(a, b, tolerance) {
  if (a.width !== b.width || a.height !== b.height) return null;
  let differ = 0;
  let beyond = 0;
  let most = 0;
  for (let p = 0; p < a.width * a.height; ++p) {
    let largest = 0;
    for (let c = 0; c < 3; ++c) {
      largest = Math.max(largest,
                         Math.abs(a.pixels[p * a.channels + c] - b.pixels[p * b.channels + c]));
    }
    if (largest > 0) differ += 1;
    if (largest > tolerance) beyond += 1;
    most = Math.max(most, largest);
  }
  return { pixels: a.width * a.height, differ, beyond, most };
}
