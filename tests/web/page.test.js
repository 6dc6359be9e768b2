// The page in headless Chromium, played with touch events as a phone would: through the title into
// the outline and the room, then a reload that continues from the save in IndexedDB.
'use strict';

const assert = require('node:assert/strict');
const { test } = require('node:test');
const { OUTLINE_TO_STORY, STORY_TO_ROOM, openPage, until, buttonAt, touchButton, servedSiteAndBrowser } = require('./support');

let site, browser;
servedSiteAndBrowser((served, launched) => { site = served; browser = launched; });

// Scripted play, on the page's virtual clock, from the outline's two pages to the room's help pages closed.
const INTO_THE_ROOM = OUTLINE_TO_STORY + STORY_TO_ROOM + 'expect store.member true\n';

test('a phone in portrait taps into the room and continues there after a reload', async () => {
  const { context, page, problems } = await openPage(browser, site, { width: 390, height: 844, scale: 2 });
  await until(page, 'scene', 'EscapeTitleScene');
  await touchButton(page, 'start');
  await until(page, 'scene', 'Escape1OutlineScene');
  assert.equal((await page.evaluate(() => escape1.state())).store.storyProgress, 1);

  const played = await page.evaluate((text) => escape1.play(text, 'into-the-room'), INTO_THE_ROOM);
  assert.equal(played.status, 0, played.err);

  // In the room, a touch on the arrow turns to the next wall.
  assert.equal((await page.evaluate(() => escape1.state())).view, 'bg3-2.png');
  await touchButton(page, 'right');
  await until(page, 'view', 'bg3-3.png', 10);
  const left = await page.evaluate(() => escape1.state());

  await page.reload();
  await page.evaluate(() => window.escape1.firstFrame);
  await until(page, 'scene', 'EscapeTitleScene');
  await touchButton(page, 'continue');
  await until(page, 'scene', 'Escape1GameScene');
  const back = await page.evaluate(() => escape1.state());
  assert.deepEqual(back.store, left.store);
  assert.deepEqual(back.inventory, left.inventory);
  assert.deepEqual(problems, []);
  await context.close();
});

test('a touch on a letter-box bar reaches no button, and a turned screen letter-boxes anew', async () => {
  // Landscape design area in a portrait window: bars above and below the game.
  const { context, page } = await openPage(browser, site, { width: 400, height: 800 });
  await until(page, 'scene', 'EscapeTitleScene');
  // Once the title's own fade in is over, so that a fade after the touch can only be the touch's.
  const start = await buttonAt(page, 'start');
  const barHeight = (800 - 400 * 480 / 854) / 2;
  assert.ok(start.y > barHeight && start.y < 800 - barHeight, JSON.stringify(start));
  // The same column as the button, on the bar below the game.
  await page.touchscreen.tap(start.x, 800 - barHeight / 2);
  // A touch that reached the button would have started the fade to the outline by the next frames.
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
  assert.equal((await page.evaluate(() => escape1.state())).scene, 'EscapeTitleScene');
  assert.equal((await page.evaluate(() => escape1.button('start'))).changing, false);
  // Turned to landscape, the game fills the height and the button, touched where it now is, starts it.
  await page.setViewportSize({ width: 800, height: 400 });
  await page.waitForFunction(() => document.getElementById('game').width === 800);
  const turned = await page.evaluate(() => escape1.button('start'));
  // The same design point: full width in portrait, full height and centred in landscape.
  const designX = start.x / (400 / 854), designY = (start.y - barHeight) / (400 / 854);
  assert.ok(Math.abs(turned.x - ((800 - 400 * 854 / 480) / 2 + designX * 400 / 480)) < 1, JSON.stringify(turned));
  assert.ok(Math.abs(turned.y - designY * 400 / 480) < 1, JSON.stringify(turned));
  await page.touchscreen.tap(turned.x, turned.y);
  await until(page, 'scene', 'Escape1OutlineScene');
  await context.close();
});

const MISSING = [
  { what: 'WebAssembly', remove: () => { delete window.WebAssembly; }, says: /WebAssembly/ },
  { what: 'WebAssembly exceptions', remove: () => { WebAssembly.validate = () => false; }, says: /exception handling/ },
  { what: 'IndexedDB', remove: () => { Object.defineProperty(window, 'indexedDB', { value: undefined }); }, says: /IndexedDB/ },
];
for (const row of MISSING) {
  test(`a browser without ${row.what} is told so, and the game is not loaded`, async () => {
    const context = await browser.newContext();
    const page = await context.newPage();
    await page.addInitScript(row.remove);
    await page.goto(site.url + 'index.html');
    const message = page.locator('#message');
    await message.waitFor({ state: 'visible', timeout: 10000 });
    assert.match(await message.textContent(), row.says);
    assert.equal(await page.evaluate(() => typeof window.Module), 'undefined');
    await context.close();
  });
}

test('the pictures of later screens are not downloaded before the first frame', async () => {
  site.served.clear();
  // The service worker downloads the whole game for play offline once the title is in: without it,
  // what the game itself asks for.
  const context = await browser.newContext({ viewport: { width: 854, height: 480 }, hasTouch: true,
                                             serviceWorkers: 'block' });
  const { page } = await openPage(browser, site, { context });
  await until(page, 'scene', 'EscapeTitleScene');
  const pictures = [...site.served.keys()].filter((p) => p.startsWith('/assets/pictures/'));
  assert.ok(pictures.length > 0, 'the title shows pictures');
  // The room's walls are only asked for once the room shows.
  assert.equal(pictures.filter((p) => /\/bg\d/.test(p)).length, 0, pictures.join(' '));
  assert.equal(await page.locator('#loading').isVisible(), false, 'the progress bar is gone');
  await context.close();
});

test('a mouse plays as a finger does', async () => {
  const context = await browser.newContext({ viewport: { width: 854, height: 480 } });
  const { page } = await openPage(browser, site, { context });
  await until(page, 'scene', 'EscapeTitleScene');
  const start = await buttonAt(page, 'start');
  await page.mouse.click(start.x, start.y);
  await until(page, 'scene', 'Escape1OutlineScene');
  await context.close();
});

test('the title\'s music waits for the first touch, as browsers ask, and then plays', async () => {
  const { context, page } = await openPage(browser, site);
  await until(page, 'scene', 'EscapeTitleScene');
  await until(page, 'bgm', 'bgm_riddle5.mp3');
  assert.equal(await page.evaluate(() => Module.escape1Web.music), null);
  await page.touchscreen.tap(10, 10);
  await page.waitForFunction(() => {
    const music = Module.escape1Web.music;
    return music && !music.paused && music.currentTime > 0;
  }, null, { timeout: 10000 });
  assert.match(await page.evaluate(() => Module.escape1Web.music.src), /\/assets\/sound\/bgm_riddle5\.ogg$/);
  await context.close();
});

test('the music is a decoded buffer that loops itself, faded in through the volume\'s gain', async () => {
  const { context, page } = await openPage(browser, site);
  await until(page, 'scene', 'EscapeTitleScene');
  await page.touchscreen.tap(10, 10);
  await page.waitForFunction(() => {
    const music = Module.escape1Web.music;
    return music && music.source && music.currentTime > 0.1;
  }, null, { timeout: 10000 });
  const heard = await page.evaluate(() => {
    const web = Module.escape1Web;
    const music = web.music;
    return { loop: music.source.loop, seconds: music.buffer.duration, gain: music.gain.gain.value, fade: web.FADE };
  });
  assert.equal(heard.loop, true);
  assert.ok(Math.abs(heard.seconds - 40) < 0.5, `the title's loop lasts ${heard.seconds} s`);
  assert.equal(heard.gain, 1, 'faded in');
  // The title's effects, asked to be ready before the touch, are fetched and decoded from it on.
  await page.waitForFunction(() => {
    const entry = [...Module.escape1Web.effects.entries()].find(([url]) => /se_button\.mp3$/.test(url));
    return entry && entry[1].buffer;
  }, null, { timeout: 10000 });
  assert.ok(heard.fade >= 0.02 && heard.fade <= 0.05, `fades take ${heard.fade} s`);
  await context.close();
});

test('a sound file that does not decode is named once in the console and the music goes silent', async () => {
  // Without the worker, which would otherwise cache the real file for the page while it gets ready to
  // play offline, and answer the page's request with it: the route sees every request.
  const context = await browser.newContext({ viewport: { width: 854, height: 480 }, hasTouch: true, serviceWorkers: 'block' });
  await context.route('**/assets/sound/bgm_riddle5.ogg', (route) => route.fulfill({ status: 200, body: 'not music' }));
  const page = await context.newPage();
  const warnings = [];
  page.on('console', (m) => warnings.push(m.text()));
  await page.goto(site.url + 'index.html');
  await page.evaluate(() => window.escape1.firstFrame);
  await until(page, 'scene', 'EscapeTitleScene');
  await page.touchscreen.tap(10, 10);
  await page.waitForFunction(() => Module.escape1Web.effects.get(Module.escape1Web.music.url)?.failed, null, { timeout: 10000 });
  // The frames after it: the failure is not told again.
  for (let i = 0; i < 10; ++i) await page.evaluate(() => new Promise((r) => requestAnimationFrame(r)));
  const told = warnings.filter((w) => /cannot be played/.test(w));
  assert.equal(told.length, 1, warnings.join('\n'));
  assert.match(told[0], /bgm_riddle5\.ogg/);
  assert.equal(await page.evaluate(() => Module.escape1Web.music.source), null);
  await context.close();
});

test('a picture the server does not have is drawn as a placeholder, named once in the console', async () => {
  // Without the worker, whose cache could answer for the picture (as for the music above).
  const context = await browser.newContext({ viewport: { width: 854, height: 480 }, serviceWorkers: 'block' });
  // In whichever language's set the game finds it (the browser's English takes pictures/en/ first).
  await context.route(/\/assets\/pictures\/(en\/)?background_title\.png$/, (route) => route.fulfill({ status: 404 }));
  const page = await context.newPage();
  const warnings = [];
  page.on('console', (m) => warnings.push(m.text()));
  const told = page.waitForEvent('console', { predicate: (m) => /cannot load the picture/.test(m.text()), timeout: 20000 });
  await page.goto(site.url + 'index.html');
  await page.evaluate(() => window.escape1.firstFrame);
  await until(page, 'scene', 'EscapeTitleScene');
  assert.match((await told).text(), /background_title\.png/);
  // The frames after it: drawn as a placeholder, and the failure not told again.
  for (let i = 0; i < 10; ++i) await page.evaluate(() => new Promise((r) => requestAnimationFrame(r)));
  assert.equal(warnings.filter((w) => /cannot load the picture/.test(w)).length, 1, warnings.join('\n'));
  // Drawn in the placeholder's flat colour where the title's background would be: not black.
  const corner = await page.evaluate(() => Array.from(document.getElementById('game').getContext('2d').getImageData(5, 5, 1, 1).data));
  assert.notDeepEqual(corner.slice(0, 3), [0, 0, 0]);
  await context.close();
});

test('a hidden page is the app in the background: the music pauses, and plays on when shown', async () => {
  const { context, page } = await openPage(browser, site);
  await until(page, 'scene', 'EscapeTitleScene');
  await page.touchscreen.tap(10, 10);
  const playing = () => page.waitForFunction(() => {
    const music = Module.escape1Web.music;
    return music && !music.paused;
  }, null, { timeout: 10000 });
  await playing();
  const show = (hidden) => page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { value: h, configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  await show(true);
  assert.equal(await page.evaluate(() => Module.escape1Web.music.paused), true);
  await show(false);
  await playing();
  await context.close();
});

test('a script\'s app background and foreground reach the game in the page', async () => {
  const { context, page } = await openPage(browser, site);
  await until(page, 'scene', 'EscapeTitleScene');
  await until(page, 'bgm', 'bgm_riddle5.mp3');
  const musicPausedAfter = (line) => page.evaluate((l) => {
    const played = escape1.play(l);
    return played.status === 0 ? Module.escape1Web.musicWanted.paused : played.err;
  }, line);
  assert.equal(await musicPausedAfter('app background'), true);
  assert.equal(await musicPausedAfter('app foreground'), false);
  await context.close();
});
