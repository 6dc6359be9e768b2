// The page offline, on a phone's screen: once offlineReady has resolved, every file of the site is in
// one cache named by the build, and a reload without a connection loads and plays the whole game with
// every picture. A new build's worker replaces the cache. Without the cache, a picture that fails for
// want of a connection is told once over the screen, listed as missing, and asked for again when the
// connection comes back.
'use strict';

const assert = require('node:assert/strict');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');
const { test, before, after } = require('node:test');
const { ROOT, SITE, INTO_THE_ROOM, serve, launch, openPage, until, picturesLoaded } = require('./support');

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser.close(); });

const LANDSCAPE = { viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true };
const PORTRAIT = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true };

const WHOLE_GAME = fs.readFileSync(path.join(ROOT, 'tests', 'flow', 'scripts', 'whole_game.script'), 'utf8');
// The script's restart line ends the first run; the second keeps the first's lines blank, so that
// a message names the line of the whole script.
function halves(script) {
  const lines = script.split('\n');
  const at = lines.findIndex((l) => l.startsWith('# ~~~'));
  assert.ok(at > 0, 'the whole-game script has its restart line');
  return [lines.slice(0, at).join('\n'), lines.map((l, i) => (i <= at ? '' : l)).join('\n')];
}


// Every file of the built site, as the page addresses them (the worker itself aside).
function siteFiles(dir) {
  const out = [];
  const walk = (at) => {
    for (const entry of fs.readdirSync(path.join(dir, at), { withFileTypes: true })) {
      const relative = at ? `${at}/${entry.name}` : entry.name;
      if (entry.isDirectory()) walk(relative);
      else if (relative !== 'sw.js') out.push(relative);
    }
  };
  walk('');
  return out.sort();
}

function cached(page) {
  return page.evaluate(async () => {
    const names = (await caches.keys()).filter((n) => n.startsWith('escape1-'));
    const out = {};
    for (const name of names) {
      const keys = await (await caches.open(name)).keys();
      out[name] = keys.map((r) => decodeURIComponent(new URL(r.url).pathname.slice(1))).sort();
    }
    return out;
  }, null);
}

async function play(page, text) {
  const played = await page.evaluate((t) => escape1.play(t), text);
  assert.equal(played.status, 0, played.err);
}

test('after offlineReady, a reload without a connection loads and plays the whole game with every picture', async () => {
  const site = await serve();
  const context = await browser.newContext(LANDSCAPE);
  const { page, problems } = await openPage(browser, site, { context });
  assert.equal(await page.evaluate(() => escape1.offlineReady), true);
  const caches = await cached(page);
  assert.equal(Object.keys(caches).length, 1, Object.keys(caches).join(' '));
  const files = siteFiles(SITE);
  assert.ok(files.some((f) => f.startsWith('assets/sound/')) && files.includes('escape1.wasm'));
  assert.deepEqual(Object.values(caches)[0], files);

  await context.setOffline(true);
  await page.reload();
  await page.evaluate(() => window.escape1.firstFrame);
  const [first, second] = halves(WHOLE_GAME);
  await play(page, INTO_THE_ROOM);
  await picturesLoaded(page);
  assert.deepEqual((await page.evaluate(() => escape1.state())).missing, { pictures: [], sounds: [] });
  // The first half of the whole game from a new game, then the second from the save after a reload.
  await page.evaluate(() => new Promise((resolve) => {
    indexedDB.deleteDatabase('escape1').onsuccess = resolve;
    Module.escape1Web.db.close();
  }));
  await page.reload();
  await page.evaluate(() => window.escape1.firstFrame);
  await play(page, first);
  await page.waitForFunction(() => Module.escape1Web.dirty.size === 0, null, { timeout: 10000 });
  await page.reload();
  await page.evaluate(() => window.escape1.firstFrame);
  await play(page, second);
  // Every picture that the browser was asked for came from the cache.
  await picturesLoaded(page);
  const failed = await page.evaluate(() => [...Module.escape1Web.textures.values()].filter((t) => t.failed).map((t) => t.url));
  assert.deepEqual(failed, []);
  assert.equal(await page.locator('#notices .notice').count(), 0);
  assert.deepEqual(problems, []);
  await context.close();
  await site.close();
});

test('a new build\'s worker replaces the last one\'s cache', async () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'escape1-site-'));
  fs.cpSync(SITE, dir, { recursive: true });
  const site = await serve(dir);
  const context = await browser.newContext(PORTRAIT);
  const { page } = await openPage(browser, site, { context });
  assert.equal(await page.evaluate(() => escape1.offlineReady), true);
  const old = Object.keys(await cached(page));
  // A picture changed by one byte is a new build.
  const picture = path.join(dir, 'assets', 'pictures', 'background_title.png');
  fs.appendFileSync(picture, Buffer.from([0]));
  execFileSync('python3', [path.join(ROOT, 'tools', 'web', 'offline_files.py'), path.join(ROOT, 'web', 'service_worker.js.in'), dir]);
  await page.reload();
  await page.evaluate(() => window.escape1.firstFrame);
  let now;
  for (const deadline = Date.now() + 30000; Date.now() < deadline;) {
    now = await cached(page);
    if (Object.keys(now).length === 1 && Object.keys(now)[0] !== old[0]) break;
    await page.waitForTimeout(200);
  }
  assert.notDeepEqual(Object.keys(now), old);
  const size = await page.evaluate(async () => {
    const r = await caches.match('assets/pictures/background_title.png');
    return (await r.arrayBuffer()).byteLength;
  });
  assert.equal(size, fs.statSync(picture).size);
  await context.close();
  await site.close();
  fs.rmSync(dir, { recursive: true, force: true });
});

test('pictures missing for want of a connection are told once, listed, and asked for again back online', async () => {
  const site = await serve();
  // Without the worker's cache, as a browser without service workers is.
  const context = await browser.newContext({ ...LANDSCAPE, serviceWorkers: 'block' });
  const { page, problems } = await openPage(browser, site, { context });
  await until(page, 'scene', 'EscapeTitleScene');
  await picturesLoaded(page);
  await context.setOffline(true);
  await play(page, INTO_THE_ROOM);
  const notice = page.locator('#notices .notice[data-key="pictures-offline"]');
  await notice.waitFor({ state: 'visible', timeout: 10000 });
  await page.waitForFunction(() => escape1.picturesLoading() === 0 && escape1.state().missing.pictures.length > 0,
                             null, { timeout: 10000 });
  const missing = (await page.evaluate(() => escape1.state())).missing.pictures;
  assert.ok(missing.length > 0 && missing.every((m) => m.endsWith('.png')), missing.join(' '));
  // Another wall's pictures fail too: told once.
  await play(page, 'wait 1\npress right\nwait 1');
  await page.waitForFunction(() => escape1.picturesLoading() === 0, null, { timeout: 10000 });
  assert.equal(await notice.count(), 1);

  // The room stands still: only the pictures coming in draw it anew.
  const drawnOffline = await page.evaluate(() => Module.escape1Web.framesDrawn);
  await context.setOffline(false);
  await picturesLoaded(page);
  const failed = await page.evaluate(() => [...Module.escape1Web.textures.values()].filter((t) => t.failed || (t.url && !t.ready)).map((t) => t.url));
  assert.deepEqual(failed, []);
  assert.ok(await page.evaluate(() => Module.escape1Web.framesDrawn) > drawnOffline);
  assert.deepEqual(problems, []);
  await context.close();
  await site.close();
});

test('a browser without service workers plays on and is told once that it cannot play offline', async () => {
  const site = await serve();
  const context = await browser.newContext(LANDSCAPE);
  await context.addInitScript(() => { delete Navigator.prototype.serviceWorker; });
  const { page, problems } = await openPage(browser, site, { context });
  assert.equal(await page.evaluate(() => escape1.offlineReady), false);
  assert.match(await page.locator('#notices .notice[data-key="offline"]').textContent(), /Service Worker/);
  await play(page, INTO_THE_ROOM);
  assert.deepEqual(problems, []);
  await context.close();
  await site.close();
});
