// The page as an app on a phone: a clean load asks for nothing the site lacks (manifest, icons,
// favicon, worker) and logs no error; the first touch asks for full screen and a landscape screen,
// and a refusal changes nothing; in portrait, the bar above the game asks for the phone to be turned
// while the game runs on beneath.
'use strict';

const assert = require('node:assert/strict');
const { test } = require('node:test');
const { openPage, until, buttonAt, touchButton, servedSiteAndBrowser } = require('./support');

let site, browser;
servedSiteAndBrowser((served, launched) => { site = served; browser = launched; });

const phone = (width, height) => ({ viewport: { width, height }, deviceScaleFactor: 3, hasTouch: true, isMobile: true });

// The width and height of a PNG at `url` as the page decodes it.
function pictureSize(page, url) {
  return page.evaluate((u) => new Promise((resolve) => {
    const image = new Image();
    image.onload = () => resolve([image.naturalWidth, image.naturalHeight]);
    image.onerror = () => resolve(null);
    image.src = u;
  }), url);
}

test('a clean load has a manifest, icons from the game\'s art, a favicon and a worker, and no console error', async () => {
  const context = await browser.newContext(phone(844, 390));
  const page = await context.newPage();
  const errors = [];
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  page.on('pageerror', (e) => errors.push(e.message));
  const notFound = [];
  page.on('response', (r) => { if (r.status() >= 400) notFound.push(`${r.status()} ${r.url()}`); });
  await page.goto(site.url + 'index.html');
  await page.evaluate(() => window.escape1.firstFrame);
  assert.equal(await page.evaluate(() => escape1.offlineReady), true);

  const manifestUrl = await page.evaluate(() => document.querySelector('link[rel=manifest]').href);
  const manifest = await page.evaluate((u) => fetch(u).then((r) => r.json()), manifestUrl);
  assert.ok(manifest.name && manifest.short_name && manifest.short_name.length <= 12, JSON.stringify(manifest));
  assert.ok(['fullscreen', 'standalone'].includes(manifest.display), manifest.display);
  assert.equal(manifest.orientation, 'landscape');
  for (const colour of [manifest.theme_color, manifest.background_color]) assert.match(colour, /^#[0-9a-f]{6}$/i);
  for (const size of [192, 512]) {
    const icon = manifest.icons.find((i) => i.sizes === `${size}x${size}` && i.type === 'image/png');
    assert.ok(icon, `an icon of ${size} pixels`);
    assert.deepEqual(await pictureSize(page, new URL(icon.src, manifestUrl).href), [size, size]);
  }
  const touchIcon = await page.evaluate(() => document.querySelector('link[rel=apple-touch-icon]').href);
  assert.deepEqual(await pictureSize(page, touchIcon), [180, 180]);
  assert.equal(await page.evaluate(() => fetch('favicon.ico').then((r) => r.status)), 200);
  const worker = await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r && r.active && r.active.scriptURL));
  assert.match(worker, /\/sw\.js$/);

  await until(page, 'scene', 'EscapeTitleScene');
  await page.touchscreen.tap(5, 5);
  assert.deepEqual(notFound, []);
  assert.deepEqual(errors, []);
  await context.close();
});

test('the first touch asks once for full screen and landscape; a refusal is silent and the game goes on', async () => {
  const context = await browser.newContext(phone(844, 390));
  await context.addInitScript(() => {
    window.asked = [];
    Element.prototype.requestFullscreen = function() {
      window.asked.push('fullscreen');
      return Promise.reject(new TypeError('Permissions check failed'));
    };
    if (screen.orientation) screen.orientation.lock = function(o) {
      window.asked.push('lock ' + o);
      return Promise.reject(new DOMException('not supported', 'NotSupportedError'));
    };
  });
  const { page, problems } = await openPage(browser, site, { context });
  await until(page, 'scene', 'EscapeTitleScene');
  await touchButton(page, 'start');
  await until(page, 'scene', 'Escape1OutlineScene');
  await page.touchscreen.tap(400, 200);
  assert.deepEqual(await page.evaluate(() => window.asked), ['fullscreen', 'lock landscape']);
  assert.equal(await page.locator('#notices .notice').count(), 0);
  assert.deepEqual(problems, []);
  await context.close();
});

test('in portrait the bar above the game asks for the phone to be turned, and the game plays on beneath', async () => {
  const context = await browser.newContext(phone(390, 844));
  const { page, problems } = await openPage(browser, site, { context });
  const hint = page.locator('#turn');
  assert.equal(await hint.isVisible(), true);
  const box = await hint.boundingBox();
  const bar = (844 - 390 * 480 / 854) / 2;
  assert.ok(box.y >= 0 && box.y + box.height <= bar + 1 && box.height > 40, JSON.stringify(box));
  // In the language the game speaks, and only in that one.
  const { lang } = await page.evaluate(() => escape1.state());
  assert.equal(await hint.textContent(), lang === 'zh' ? '把手机横过来玩，画面更大' : 'Turn your phone sideways for a bigger picture');
  // The game beneath runs and takes its touches.
  await until(page, 'scene', 'EscapeTitleScene');
  await touchButton(page, 'start');
  await until(page, 'scene', 'Escape1OutlineScene');
  await page.setViewportSize({ width: 844, height: 390 });
  await hint.waitFor({ state: 'hidden', timeout: 5000 });
  assert.deepEqual(problems, []);
  await context.close();
});

test('a download that fails says so in place of the game, naming what failed', async () => {
  const context = await browser.newContext(phone(844, 390));
  await context.route('**/escape1.wasm', (route) => route.fulfill({ status: 503 }));
  const page = await context.newPage();
  await page.goto(site.url + 'index.html');
  const message = page.locator('#message');
  await message.waitFor({ state: 'visible', timeout: 10000 });
  assert.match(await message.textContent(), /could not be loaded.*escape1\.wasm: HTTP 503/);
  await context.close();
});

test('a lock that cannot be had leaves the tab playing and saving, told once that it cannot tell', async () => {
  const context = await browser.newContext(phone(844, 390));
  await context.addInitScript(() => {
    navigator.locks.request = () => Promise.reject(new DOMException('The request was denied.', 'SecurityError'));
  });
  const { page, problems } = await openPage(browser, site, { context });
  await page.locator('#notices .notice[data-key="locks"]').waitFor({ state: 'visible', timeout: 10000 });
  await until(page, 'scene', 'EscapeTitleScene');
  await touchButton(page, 'start');
  await until(page, 'scene', 'Escape1OutlineScene');
  await page.waitForFunction(() => Module.escape1Web.dirty.size === 0, null, { timeout: 10000 });
  assert.equal(await page.evaluate(() => Module.escape1Web.saving), true);
  assert.deepEqual(problems, []);
  await context.close();
});
