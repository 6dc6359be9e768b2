// What a phone's screen costs and keeps, at 844 x 390 and 390 x 844 CSS pixels with 3 pixels a
// point: a room standing still draws nothing, the canvas's backing store is at most twice its CSS
// size, the loading bar counts every file in a percentage, the sound keys keep their setting, and
// clearing the site's data while playing leaves the game saving into a database made anew.
'use strict';

const assert = require('node:assert/strict');
const { test } = require('node:test');
const { INTO_THE_ROOM, openPage, until, picturesLoaded, servedSiteAndBrowser } = require('./support');

let site, browser;
servedSiteAndBrowser((served, launched) => { site = served; browser = launched; });

const SCREENS = [
  { what: 'landscape', width: 844, height: 390 },
  { what: 'portrait', width: 390, height: 844 },
];
const phone = ({ width, height }) => ({ viewport: { width, height }, deviceScaleFactor: 3, hasTouch: true, isMobile: true });

const frames = (page, n) => page.evaluate((count) => new Promise((resolve) => {
  let left = count;
  const next = () => (--left <= 0 ? resolve() : requestAnimationFrame(next));
  requestAnimationFrame(next);
}), n);

async function play(page, text) {
  const played = await page.evaluate((t) => escape1.play(t), text);
  assert.equal(played.status, 0, played.err);
}

const drawn = (page) => page.evaluate(() => ({ frames: Module.escape1Web.framesDrawn, pictures: Module.escape1Web.drawCalls }));

for (const screen of SCREENS) {
  test(`${screen.what}: a room standing still draws nothing, and a touch that turns to the next wall draws again`, async () => {
    const context = await browser.newContext(phone(screen));
    const { page, problems } = await openPage(browser, site, { context });
    // Three pixels a point would be more than the screen shows: the canvas has two.
    assert.deepEqual(await page.evaluate(() => [document.getElementById('game').width, document.getElementById('game').height]),
                     [screen.width * 2, screen.height * 2]);
    await play(page, INTO_THE_ROOM);
    await picturesLoaded(page);
    await frames(page, 5);
    const still = await drawn(page);
    await frames(page, 60);
    assert.deepEqual(await drawn(page), still);

    const right = await page.evaluate(() => escape1.button('right'));
    await page.touchscreen.tap(right.x, right.y);
    await until(page, 'view', 'bg3-3.png', 10);
    await picturesLoaded(page);
    const turned = await drawn(page);
    assert.ok(turned.frames > still.frames && turned.pictures > still.pictures, `${JSON.stringify(still)} then ${JSON.stringify(turned)}`);
    // The next wall, once its fade is over, stands still too.
    await until(page, 'touch', true, 10);
    await frames(page, 5);
    const again = await drawn(page);
    await frames(page, 30);
    assert.deepEqual(await drawn(page), again);
    assert.deepEqual(problems, []);
    await context.close();
  });
}

test('the loading bar counts the script, the wasm and the asset bundle, in a percentage', async () => {
  const context = await browser.newContext(phone(SCREENS[0]));
  const page = await context.newPage();
  // A slow link, as a phone's may be: the bar moves while the files come.
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 50, downloadThroughput: 600000,
                                                       uploadThroughput: 100000 });
  await page.addInitScript(() => {
    window.seen = [];
    new MutationObserver(() => {
      const p = document.querySelector('#loading .percent');
      if (p && window.seen[window.seen.length - 1] !== p.textContent) window.seen.push(p.textContent);
    }).observe(document, { subtree: true, childList: true, characterData: true });
  });
  await page.goto(site.url + 'index.html');
  await page.evaluate(() => window.escape1.firstFrame);
  const seen = await page.evaluate(() => window.seen);
  assert.equal(seen[seen.length - 1], '100%', seen.join(' '));
  const numbers = seen.map((s) => Number(s.replace('%', '')));
  assert.deepEqual(numbers, [...numbers].sort((a, b) => a - b), 'the bar never goes back');
  assert.ok(numbers.length >= 3, seen.join(' '));
  await context.close();
});

test('M turns the sound off and on, - and + step the volume, and the setting is kept', async () => {
  const context = await browser.newContext(phone(SCREENS[0]));
  const { page } = await openPage(browser, site, { context });
  await until(page, 'scene', 'EscapeTitleScene');
  const setting = async () => {
    const store = (await page.evaluate(() => escape1.state())).store;
    return [store['desktop:soundVolume'], store['desktop:soundMuted']];
  };
  await page.keyboard.press('m');
  assert.deepEqual(await setting(), [10, true]);
  await page.keyboard.press('-');
  await page.keyboard.press('-');
  assert.deepEqual(await setting(), [8, false]);
  await page.keyboard.press('+');
  await page.keyboard.press('m');
  assert.deepEqual(await setting(), [9, true]);
  await page.waitForFunction(() => Module.escape1Web.dirty.size === 0, null, { timeout: 10000 });
  await page.reload();
  await page.evaluate(() => window.escape1.firstFrame);
  assert.deepEqual(await setting(), [9, true]);
  // The kept setting is the sound's: muted, nothing is heard.
  assert.deepEqual(await page.evaluate(() => [Module.escape1Web.musicGain, Module.escape1Web.effectsGain]), [0, 0]);
  await context.close();
});

test('the settings\' music and effects volumes set the music\'s gain and the effects\' apart', async () => {
  const context = await browser.newContext(phone(SCREENS[0]));
  const { page } = await openPage(browser, site, { context });
  await until(page, 'scene', 'EscapeTitleScene');
  const played = await page.evaluate(() => escape1.play('wait 1\npress settings\nuntil overlays ["SettingsLayer"] 2\n' +
                                                        'press music_down\npress music_down\npress effects_down\n'));
  assert.equal(played.status, 0, played.err);
  const [music, effects] = await page.evaluate(() => [Module.escape1Web.musicGain, Module.escape1Web.effectsGain]);
  assert.ok(music < effects && effects < 1, `music ${music}, effects ${effects}`);
  await context.close();
});

test('clearing the site\'s data while playing: the database is made anew and the game goes on saving', async () => {
  const context = await browser.newContext(phone(SCREENS[1]));
  const { page, problems } = await openPage(browser, site, { context });
  await play(page, INTO_THE_ROOM);
  await page.waitForFunction(() => Module.escape1Web.dirty.size === 0, null, { timeout: 10000 });
  const cdp = await context.newCDPSession(page);
  await cdp.send('Storage.clearDataForOrigin', { origin: new URL(site.url).origin, storageTypes: 'indexeddb' });
  await play(page, 'wait 0.5\npress right\nwait 1.5');
  const notice = page.locator('#notices .notice[data-key="save-reopened"]');
  await notice.waitFor({ state: 'visible', timeout: 10000 });
  await page.waitForFunction(() => Module.escape1Web.dirty.size === 0 && !Module.escape1Web.reopening, null, { timeout: 10000 });
  assert.equal(await page.evaluate(() => Module.escape1Web.saving), true);
  const played = await page.evaluate(() => escape1.state());
  await page.reload();
  await page.evaluate(() => window.escape1.firstFrame);
  await play(page, 'until scene EscapeTitleScene 5\nwait 1\npress continue\nuntil scene Escape1GameScene 5');
  const back = await page.evaluate(() => escape1.state());
  assert.deepEqual(back.store, played.store);
  assert.deepEqual(problems, []);
  await context.close();
});
