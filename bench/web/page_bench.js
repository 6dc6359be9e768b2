#!/usr/bin/env node
// The page's figures in headless Chromium (Debian's, through tests/web's playwright-core):
//   - what is downloaded before the first frame (the wasm, the scripts, the asset bundle, the page,
//     the pictures of the first screen), and by the time the title shows with all its pictures;
//   - the time from the start of the page's load to its first frame with the logo, and to the title with all
//     its pictures;
//   - the frame time of the room's first view (the game's frame and the canvas's drawing of it).
// usage: node bench/web/page_bench.js [RUNS]   (after tools/web.sh build; prints a table)
'use strict';

const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const support = require(path.join(__dirname, '..', '..', 'tests', 'web', 'support'));

const RUNS = Number(process.argv[2] || 5);
const FRAMES = 300;
// The desktop's room frame benchmark (bench/room_frame_bench.cpp) plays the same script.
const TO_THE_ROOM = fs.readFileSync(path.join(__dirname, '..', 'scripts', 'to_the_room.script'), 'utf8');

function kind(file) {
  if (file.endsWith('.wasm')) return 'wasm';
  if (file.endsWith('.data')) return 'asset bundle';
  if (file.startsWith('/assets/pictures/')) return 'pictures';
  if (file.startsWith('/assets/sound/')) return 'sounds';
  if (file.endsWith('.js')) return 'scripts';
  return 'page (html, css)';
}

// Bytes as served (no compression: the test server has none) and as a server that gzips would send them.
function sizes(served) {
  const out = {};
  const add = (what, bytes, gzipped) => {
    out[what] = out[what] || [0, 0];
    out[what][0] += bytes;
    out[what][1] += gzipped;
  };
  for (const [file, bytes] of served) {
    const gzipped = zlib.gzipSync(fs.readFileSync(path.join(support.SITE, file)), { level: 9 }).length;
    add(kind(file), bytes, gzipped);
  }
  const total = [0, 0];
  for (const [bytes, gzipped] of Object.values(out)) total[0] += bytes, total[1] += gzipped;
  out.total = total;
  return out;
}

const kb = (n) => (n / 1024).toFixed(1) + ' KiB';
const both = ([bytes, gzipped]) => `${kb(bytes).padStart(11)}   gzipped ${kb(gzipped).padStart(11)}`;
const median = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];

(async () => {
  const site = await support.serve();
  const browser = await support.launch();
  const firstFrames = [], titles = [], frameTimes = [];
  let beforeFirst, byTitle;
  for (let run = 0; run < RUNS; ++run) {
    site.served.clear();
    const { context, page } = await support.openPage(browser, site, { width: 854, height: 480 });
    if (run === 0) beforeFirst = sizes(site.served);
    // The first frame counts once it shows the logo, as the desktop's does: the page's own first frame
    // comes before any picture, so the logo's arrival (its download's end) is the later of the two.
    await page.waitForFunction(() => [...Module.escape1Web.textures.values()].some(
      (t) => t.ready && /logo\.png$/.test(t.url || '')), null, { polling: 'raf', timeout: 20000 });
    firstFrames.push(await page.evaluate(() => {
      const first = performance.getEntriesByName('escape1-first-frame')[0].startTime;
      const logo = performance.getEntriesByType('resource').find((e) => /logo\.png$/.test(e.name));
      return Math.max(first, logo ? logo.responseEnd : first);
    }));
    // Checked every animation frame: the first frame that shows the title with all its pictures.
    // (the title's background among the pictures in, so that the title has been drawn at least once).
    titles.push(await (await page.waitForFunction(() => {
      const pictures = [...Module.escape1Web.textures.values()];
      const background = pictures.some((t) => t.ready && /background_title\.png$/.test(t.url || ''));
      const shown = escape1.state().scene === 'EscapeTitleScene' && background && escape1.picturesLoading() === 0;
      return shown ? performance.now() : 0;
    }, null, { polling: 'raf', timeout: 20000 })).jsonValue());
    if (run === 0) byTitle = sizes(site.served);
    const played = await page.evaluate((t) => escape1.play(t), TO_THE_ROOM);
    if (played.status !== 0) throw new Error(played.err);
    await support.picturesLoaded(page);
    frameTimes.push(await page.evaluate((n) => escape1.timeFrames(n), FRAMES));
    await context.close();
  }
  await browser.close();
  await site.close();

  console.log('downloaded before the first frame:');
  for (const [what, bytes] of Object.entries(beforeFirst)) console.log(`  ${what.padEnd(18)} ${both(bytes)}`);
  console.log('downloaded once the title shows with its pictures:');
  for (const [what, bytes] of Object.entries(byTitle)) console.log(`  ${what.padEnd(18)} ${both(bytes)}`);
  console.log(`page load to first frame: median ${median(firstFrames).toFixed(0)} ms of ${RUNS} ` +
              `(${firstFrames.map((t) => t.toFixed(0)).join(', ')})`);
  console.log(`page load to the title with its pictures: median ${median(titles).toFixed(0)} ms ` +
              `(${titles.map((t) => t.toFixed(0)).join(', ')})`);
  console.log(`room frame (bg3-2.png, 854 x 480): median ${median(frameTimes).toFixed(3)} ms ` +
              `(${frameTimes.map((t) => t.toFixed(3)).join(', ')}), ${FRAMES} frames a run`);
})().catch((e) => {
  console.error(e);
  process.exit(1);
});
