// What the page's tests and benchmarks share: a static server on 127.0.0.1 for the built page,
// Debian's chromium found on PATH and driven by playwright-core, and waits on the game's state.
'use strict';

const fs = require('fs');
const http = require('http');
const path = require('path');
const { before, after } = require('node:test');
const { chromium } = require('playwright-core');

const ROOT = path.resolve(__dirname, '..', '..');
// tools/web.sh and the web preset put the page here.
const SITE = process.env.ESCAPE1_WEB_SITE || path.join(ROOT, 'build', 'web', 'site');

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.css': 'text/css',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.png': 'image/png',
  '.mp3': 'audio/mpeg', '.json': 'application/json', '.webmanifest': 'application/manifest+json',
  '.ico': 'image/x-icon', '.ogg': 'audio/ogg', '.wav': 'audio/wav', '.script': 'text/plain; charset=utf-8',
};

// Serves `dir` on 127.0.0.1 at a free port; every response is counted in `served` (path -> bytes).
function serve(dir = SITE) {
  if (!fs.existsSync(path.join(dir, 'index.html')))
    throw new Error(`${dir}/index.html is missing: build the page first (tools/web.sh build)`);
  const served = new Map();
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://127.0.0.1');
    const relative = decodeURIComponent(url.pathname).replace(/^\/+/, '') || 'index.html';
    const file = path.resolve(dir, relative);
    if (!file.startsWith(path.resolve(dir) + path.sep)) {
      res.writeHead(403).end();
      return;
    }
    fs.readFile(file, (error, body) => {
      if (error) {
        res.writeHead(404).end();
        return;
      }
      served.set('/' + relative, body.length);
      res.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
                           'Content-Length': body.length, 'Cache-Control': 'no-store' });
      res.end(body);
    });
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => {
      resolve({ url: `http://127.0.0.1:${server.address().port}/`, served,
                close: () => new Promise((done) => server.close(done)) });
    });
  });
}

// Debian's chromium from PATH; never a browser that playwright downloads.
function chromiumPath() {
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const candidate = path.join(dir, name);
      try {
        fs.accessSync(candidate, fs.constants.X_OK);
        return candidate;
      } catch (e) { /* not here */ }
    }
  }
  throw new Error('chromium is not on PATH: run tools/setup.sh web');
}

function launch() {
  return chromium.launch({ executablePath: chromiumPath(), headless: true,
                           // A container's small /dev/shm would crash the renderer.
                           args: ['--autoplay-policy=user-gesture-required', '--disable-gpu', '--disable-dev-shm-usage'] });
}

// A phone-like page: touch events, the given size in CSS pixels and pixel density.
async function openPage(browser, site, { width = 854, height = 480, scale = 1, context } = {}) {
  const ctx = context || await browser.newContext({ viewport: { width, height }, deviceScaleFactor: scale,
                                                     hasTouch: true, isMobile: true });
  const page = await ctx.newPage();
  const problems = [];
  page.on('pageerror', (e) => problems.push(e.message));
  await page.goto(site.url + 'index.html');
  await page.evaluate(() => window.escape1.firstFrame);
  return { context: ctx, page, problems };
}

// Waits (in real time) until the state's `field` (a top-level field or a dotted path) is `value`.
async function until(page, field, value, seconds = 20) {
  await page.waitForFunction(([f, v]) => {
    let at = window.escape1.state();
    for (const part of f.split('.')) at = at == null ? undefined : at[part];
    return JSON.stringify(at) === JSON.stringify(v);
  }, [field, value], { timeout: seconds * 1000, polling: 50 });
}

// Where the front screen's button `name` is, in CSS pixels, once no fade runs.
async function buttonAt(page, name, seconds = 20) {
  const handle = await page.waitForFunction((n) => {
    const b = window.escape1.button(n);
    return b && !b.changing ? b : null;
  }, name, { timeout: seconds * 1000, polling: 50 });
  return handle.jsonValue();
}

// Touches the front screen's button `name` where the page shows it, once no fade runs.
async function touchButton(page, name, seconds = 20) {
  const at = await buttonAt(page, name, seconds);
  await page.touchscreen.tap(at.x, at.y);
}

// Waits until no picture is on its way, so that a screenshot shows them all.
async function picturesLoaded(page) {
  await page.waitForFunction(() => window.escape1.picturesLoading() === 0, null, { timeout: 20000, polling: 50 });
  // The frame after the last picture came in.
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
}

// Scripted play of a new game, in the pieces tests stop between: the outline's two pages into the
// prologue; the two stories skipped into the room with its help pages closed; the whole way from the title.
const OUTLINE_TO_STORY = `
wait 1.2
tap 0.5 0.5
wait 1.2
tap 0.5 0.5
until scene NovelScene 5
`;
const STORY_TO_ROOM = `
skip-story
until scene Escape1GameScene 5
until story.page 301 30
skip-story
until overlays ["HelpLayer"] 5
wait 0.5
press close
until overlays [] 3
`;
const INTO_THE_ROOM = `
until scene EscapeTitleScene 5
wait 1
press start
until scene Escape1OutlineScene 3` + OUTLINE_TO_STORY + STORY_TO_ROOM;

// A phone held in landscape: 844 x 390 CSS pixels, 3 pixels a point, touch.
const PHONE = { viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true };

// The site served and a browser launched before a test file's tests, both closed after them;
// `use(site, browser)` is given them once they are up.
function servedSiteAndBrowser(use) {
  let site, browser;
  before(async () => {
    site = await serve();
    browser = await launch();
    use(site, browser);
  });
  after(async () => {
    await browser.close();
    await site.close();
  });
}

module.exports = { ROOT, SITE, OUTLINE_TO_STORY, STORY_TO_ROOM, INTO_THE_ROOM, PHONE, serve, launch, servedSiteAndBrowser, openPage, until, buttonAt,
                   touchButton, picturesLoaded, chromiumPath };
