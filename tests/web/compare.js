// Compares two screenshots of the same size by their structure rather than their pixels: each is
// cut into square blocks and a block's mean colour stands for it, so that the browser's text (another
// font, other metrics, other antialiasing) moves a few blocks a little while a missing picture, a
// misplaced one or a wrong letter-box moves many blocks far.
'use strict';

const fs = require('fs');
const { PNG } = require('pngjs');

const BLOCK = 16;

function readPng(fileOrDataUrl) {
  const bytes = fileOrDataUrl.startsWith('data:')
    ? Buffer.from(fileOrDataUrl.slice(fileOrDataUrl.indexOf(',') + 1), 'base64')
    : fs.readFileSync(fileOrDataUrl);
  return PNG.sync.read(bytes);
}

// Mean RGB of each block, row by row.
function blockMeans(png) {
  const columns = Math.floor(png.width / BLOCK), rows = Math.floor(png.height / BLOCK);
  const means = [];
  for (let by = 0; by < rows; ++by) {
    for (let bx = 0; bx < columns; ++bx) {
      const sum = [0, 0, 0];
      for (let y = by * BLOCK; y < (by + 1) * BLOCK; ++y) {
        for (let x = bx * BLOCK; x < (bx + 1) * BLOCK; ++x) {
          const i = (y * png.width + x) * 4;
          for (let c = 0; c < 3; ++c) sum[c] += png.data[i + c];
        }
      }
      means.push(sum.map((s) => s / (BLOCK * BLOCK)));
    }
  }
  return means;
}

// {close: share of blocks whose mean colours differ by at most `tolerance` in every channel,
//  meanDifference: the mean of every block's largest channel difference}.
function compare(a, b, tolerance = 16) {
  if (a.width !== b.width || a.height !== b.height)
    throw new Error(`sizes differ: ${a.width} x ${a.height} and ${b.width} x ${b.height}`);
  const ma = blockMeans(a), mb = blockMeans(b);
  let close = 0, total = 0;
  for (let i = 0; i < ma.length; ++i) {
    const d = Math.max(...[0, 1, 2].map((c) => Math.abs(ma[i][c] - mb[i][c])));
    total += d;
    if (d <= tolerance) ++close;
  }
  return { close: close / ma.length, meanDifference: total / ma.length };
}

module.exports = { readPng, compare, BLOCK };
