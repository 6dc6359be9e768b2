#!/usr/bin/env node
// The page's figures in headless Chromium (Debian's, through tests/web's playwright-core):
//   - what is downloaded before the first frame (the wasm, the scripts, the asset bundle, the page,
//     the pictures of the first screen), and by the time the title shows with all its pictures;
//   - the time from the start of the page's load to its first frame (the logo drawn, as the desktop
//     counts it), beside a bare page that draws the same logo on a canvas, and to the title with
//     all its pictures;
//   - the share of the main thread a room standing still takes on a phone (844 x 390, 3 pixels a
//     point), over three seconds;
//   - the frame time of the room's first view (the game's frame and the canvas's drawing of it,
//     drawn even where it is unchanged) at 844 x 390 x 3, 390 x 844 x 3 and 854 x 480 x 1.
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

// Milliseconds from the start of the page's load to the first frame that shows the logo drawn.
const LOGO_DRAWN = () => {
  const web = window.Module && Module.escape1Web;
  const pictures = web ? [...web.textures.values()] : [];
  const logo = pictures.find((t) => /\/logo\.png$/.test(t.url || ''));
  return logo && logo.ready && Module.escape1Web.drawCalls > 0 ? performance.now() : 0;
};

// The paths the page asked for from `at` (its milliseconds) on.
const ASKED_FROM = (at) => performance.getEntriesByType('resource').filter((e) => e.startTime >= at)
  .map((e) => new URL(e.name).pathname);

// What was served, less what the page asked for only once the logo was drawn: the server may answer
// such a request before the harness has heard of the frame.
function askedBefore(served, askedAfter) {
  const after = new Set(askedAfter);
  return new Map([...served].filter(([file]) => !after.has(file)));
}

// The same logo on a canvas of a page with nothing else.
const BARE = `<!DOCTYPE html><html><body style="margin:0;background:#000"><canvas id="c"></canvas><script>
const c = document.getElementById('c'); c.width = innerWidth; c.height = innerHeight;
const image = new Image();
image.onload = () => { c.getContext('2d').drawImage(image, 0, 0, c.width, c.height);
  requestAnimationFrame(() => { window.drawn = performance.now(); }); };
image.src = 'assets/pictures/logo.png';
</script></body></html>`;

async function bareLogo(browser, site) {
  const context = await browser.newContext({ viewport: { width: 854, height: 480 } });
  const page = await context.newPage();
  await page.route('**/bare.html', (route) => route.fulfill({ body: BARE, contentType: 'text/html' }));
  await page.goto(site.url + 'bare.html');
  const at = await (await page.waitForFunction(() => window.drawn || 0, null, { polling: 'raf', timeout: 20000 })).jsonValue();
  await context.close();
  return at;
}

// The share of the main thread that a room standing still takes, from the DevTools protocol's task time.
async function stillRoomShare(browser, site) {
  const context = await browser.newContext({ viewport: { width: 844, height: 390 }, deviceScaleFactor: 3,
                                             hasTouch: true, isMobile: true, serviceWorkers: 'block' });
  const { page } = await support.openPage(browser, site, { context });
  const played = await page.evaluate((t) => escape1.play(t), TO_THE_ROOM);
  if (played.status !== 0) throw new Error(played.err);
  await support.picturesLoaded(page);
  const cdp = await context.newCDPSession(page);
  await cdp.send('Performance.enable');
  const taskSeconds = async () => (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
  const before = await taskSeconds();
  const start = Date.now();
  await page.waitForTimeout(3000);
  const share = (await taskSeconds() - before) / ((Date.now() - start) / 1000);
  await context.close();
  return share;
}

const SCREENS = [
  { what: '844 x 390 x 3', width: 844, height: 390, scale: 3 },
  { what: '390 x 844 x 3', width: 390, height: 844, scale: 3 },
  { what: '854 x 480 x 1', width: 854, height: 480, scale: 1 },
];

(async () => {
  const site = await support.serve();
  const browser = await support.launch();
  const firstFrames = [], bare = [], titles = [], still = [];
  const frameTimes = new Map(SCREENS.map((s) => [s.what, []]));
  let beforeFirst, byTitle;
  for (let run = 0; run < RUNS; ++run) {
    site.served.clear();
    // The worker downloads the whole game once the title is in: the figures are the game's own.
    const context = await browser.newContext({ viewport: { width: 854, height: 480 }, hasTouch: true, isMobile: true,
                                               serviceWorkers: 'block' });
    const page = await context.newPage();
    // Looked for from the page's start: a wait for its load event would count that event instead
    // wherever it comes after the logo.
    await page.goto(site.url + 'index.html', { waitUntil: 'commit' });
    const drawn = await (await page.waitForFunction(LOGO_DRAWN, null, { polling: 'raf', timeout: 20000 })).jsonValue();
    const served = new Map(site.served);
    firstFrames.push(drawn);
    if (run === 0) beforeFirst = sizes(askedBefore(served, await page.evaluate(ASKED_FROM, drawn)));
    // Checked every animation frame: the first frame that shows the title with all its pictures.
    // (the title's background among the pictures in, so that the title has been drawn at least once).
    titles.push(await (await page.waitForFunction(() => {
      const pictures = [...Module.escape1Web.textures.values()];
      const background = pictures.some((t) => t.ready && /background_title\.png$/.test(t.url || ''));
      const shown = escape1.state().scene === 'EscapeTitleScene' && background && escape1.picturesLoading() === 0;
      return shown ? performance.now() : 0;
    }, null, { polling: 'raf', timeout: 20000 })).jsonValue());
    if (run === 0) byTitle = sizes(site.served);
    await context.close();
    bare.push(await bareLogo(browser, site));
    still.push(await stillRoomShare(browser, site));
    for (const screen of SCREENS) {
      const { context: c, page: p } = await support.openPage(browser, site, screen);
      const played = await p.evaluate((t) => escape1.play(t), TO_THE_ROOM);
      if (played.status !== 0) throw new Error(played.err);
      await support.picturesLoaded(p);
      frameTimes.get(screen.what).push(await p.evaluate((n) => escape1.timeFrames(n), FRAMES));
      await c.close();
    }
  }
  await browser.close();
  await site.close();

  const list = (v, digits = 0) => v.map((t) => t.toFixed(digits)).join(', ');
  console.log('downloaded before the first frame:');
  for (const [what, bytes] of Object.entries(beforeFirst)) console.log(`  ${what.padEnd(18)} ${both(bytes)}`);
  console.log('downloaded once the title shows with its pictures:');
  for (const [what, bytes] of Object.entries(byTitle)) console.log(`  ${what.padEnd(18)} ${both(bytes)}`);
  console.log(`page load to first frame (the logo drawn): median ${median(firstFrames).toFixed(0)} ms of ${RUNS} ` +
              `(${list(firstFrames)}); a bare page drawing the logo: median ${median(bare).toFixed(0)} ms ` +
              `(${list(bare)}); ${(median(firstFrames) / median(bare)).toFixed(2)} times`);
  console.log(`page load to the title with its pictures: median ${median(titles).toFixed(0)} ms (${list(titles)})`);
  console.log(`a room standing still at 844 x 390 x 3: median ${(100 * median(still)).toFixed(1)} % of the main thread ` +
              `(${still.map((v) => (100 * v).toFixed(1)).join(', ')})`);
  for (const [what, times] of frameTimes)
    console.log(`room frame (bg3-2.png, ${what}): median ${median(times).toFixed(3)} ms (${list(times, 3)}), ${FRAMES} frames a run`);
})().catch((e) => {
  console.error(e);
  process.exit(1);
});
