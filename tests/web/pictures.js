// Pictures for the browser tests: PNG files read into RGBA pixels (Chromium's screenshots and
// the desktop game's frames, both 8-bit, not interlaced), boxes of two pictures compared the
// way tests/support/screenshot_compare.h compares a frame with its reference, and the white
// chalk of text found and compared.
'use strict';

const fs = require('fs');
const zlib = require('zlib');

const CHANNELS = {0: 1, 2: 3, 4: 2, 6: 4};  // grey, RGB, grey+alpha, RGBA
const CHANNEL_TOLERANCE = 24;              // a pixel differs when a channel is off by more

function paeth(a, b, c) {
  const p = a + b - c;
  const [pa, pb, pc] = [Math.abs(p - a), Math.abs(p - b), Math.abs(p - c)];
  return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// {width, height, rgba} of a PNG's bytes.
function decodePng(bytes) {
  if (bytes.readUInt32BE(0) !== 0x89504e47) throw new Error('not a PNG');
  let offset = 8;
  let header = null;
  const data = [];
  while (offset < bytes.length) {
    const length = bytes.readUInt32BE(offset);
    const type = bytes.toString('latin1', offset + 4, offset + 8);
    const body = bytes.subarray(offset + 8, offset + 8 + length);
    if (type === 'IHDR') {
      header = {width: body.readUInt32BE(0), height: body.readUInt32BE(4), depth: body[8], colour: body[9],
                interlace: body[12]};
    } else if (type === 'IDAT') {
      data.push(body);
    }
    offset += 12 + length;
  }
  const channels = CHANNELS[header.colour];
  if (header.depth !== 8 || !channels || header.interlace !== 0) {
    throw new Error(`PNG of depth ${header.depth}, colour type ${header.colour}, interlace ${header.interlace}`);
  }
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = header.width * channels;
  const rows = Buffer.alloc(stride * header.height);
  for (let y = 0; y < header.height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; ++x) {
      const left = x >= channels ? rows[y * stride + x - channels] : 0;
      const up = y > 0 ? rows[(y - 1) * stride + x] : 0;
      const upLeft = x >= channels && y > 0 ? rows[(y - 1) * stride + x - channels] : 0;
      const predicted = [0, left, up, (left + up) >> 1, paeth(left, up, upLeft)][filter];
      rows[y * stride + x] = (line[x] + predicted) & 0xff;
    }
  }
  const rgba = Buffer.alloc(header.width * header.height * 4);
  for (let i = 0; i < header.width * header.height; ++i) {
    const pixel = rows.subarray(i * channels, (i + 1) * channels);
    const [r, g, b] = channels >= 3 ? pixel : [pixel[0], pixel[0], pixel[0]];
    rgba.set([r, g, b, channels % 2 === 0 ? pixel[channels - 1] : 255], i * 4);
  }
  return {width: header.width, height: header.height, rgba};
}

function readPng(file) {
  return decodePng(fs.readFileSync(file));
}

// Share of the pixels inside the boxes ({x, y, width, height}) whose colour differs between
// the two pictures; 1 when their sizes differ.
function differingShare(actual, expected, boxes) {
  if (actual.width !== expected.width || actual.height !== expected.height) return 1;
  let differing = 0;
  let compared = 0;
  for (const box of boxes) {
    for (let y = box.y; y < box.y + box.height; ++y) {
      for (let x = box.x; x < box.x + box.width; ++x) {
        const at = (y * actual.width + x) * 4;
        ++compared;
        for (let channel = 0; channel < 3; ++channel) {
          if (Math.abs(actual.rgba[at + channel] - expected.rgba[at + channel]) > CHANNEL_TOLERANCE) {
            ++differing;
            break;
          }
        }
      }
    }
  }
  return compared === 0 ? 0 : differing / compared;
}

// Whether a pixel is the white chalk of text (and not the board or a picture's pale part).
function isChalk(picture, x, y) {
  const at = (y * picture.width + x) * 4;
  return picture.rgba[at] > 230 && picture.rgba[at + 1] > 230 && picture.rgba[at + 2] > 230;
}

// Share of the box's pixels that pass `test` (picture, x, y).
function shareOf(picture, box, test) {
  let passing = 0;
  for (let y = box.y; y < box.y + box.height; ++y) {
    for (let x = box.x; x < box.x + box.width; ++x) passing += test(picture, x, y) ? 1 : 0;
  }
  return passing / (box.width * box.height);
}

// Share of the box's pixels that are white chalk.
function chalkShare(picture, box) {
  return shareOf(picture, box, isChalk);
}

// Share of the expected picture's chalk in the box that the actual one lacks: text drawn over
// whatever lies beneath it, compared where the text is.
function missingChalkShare(actual, expected, box) {
  let chalk = 0;
  let missing = 0;
  for (let y = box.y; y < box.y + box.height; ++y) {
    for (let x = box.x; x < box.x + box.width; ++x) {
      if (!isChalk(expected, x, y)) continue;
      ++chalk;
      missing += isChalk(actual, x, y) ? 0 : 1;
    }
  }
  return chalk === 0 ? 1 : missing / chalk;
}

module.exports = {decodePng, readPng, differingShare, shareOf, chalkShare, missingChalkShare};
