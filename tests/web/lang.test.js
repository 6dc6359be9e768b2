// The page speaks the browser's language: Chinese for a zh first language, English otherwise, and
// English text is set in the Latin face the page serves.
'use strict';

const assert = require('node:assert/strict');
const { test } = require('node:test');
const { openPage, until, picturesLoaded, servedSiteAndBrowser } = require('./support');

let site, browser;
servedSiteAndBrowser((served, launched) => { site = served; browser = launched; });

async function pageIn(locale) {
  const context = await browser.newContext({ viewport: { width: 854, height: 480 }, hasTouch: true, isMobile: true, locale });
  return { context, ...(await openPage(browser, site, { context })) };
}

test('a Chinese browser gets Chinese and any other English, in its own face', async () => {
  for (const [locale, lang] of [['zh-CN', 'zh'], ['en-US', 'en'], ['fr-FR', 'en']]) {
    const { context, page, problems } = await pageIn(locale);
    await until(page, 'scene', 'EscapeTitleScene');
    assert.equal((await page.evaluate(() => escape1.state())).lang, lang, locale);
    assert.equal(await page.evaluate(() => document.documentElement.lang), lang, locale);
    const family = await page.evaluate(() => getComputedStyle(document.getElementById('game')).fontFamily);
    assert.equal(family.startsWith('"Escape1 Latin"'), lang === 'en', `${locale}: ${family}`);
    if (lang === 'en') {
      const status = await page.evaluate(async () => {
        await document.fonts.load('20px "Escape1 Latin"').catch(() => {});
        const face = [...document.fonts].find((f) => f.family.includes('Escape1 Latin'));
        return face ? face.status : 'no face';
      });
      assert.equal(status, 'loaded', 'the Latin face is served');
    }
    assert.deepEqual(problems, []);
    await context.close();
  }
});

// The settings over the title.
async function openSettings(page) {
  await until(page, 'scene', 'EscapeTitleScene');
  const result = await page.evaluate(() => escape1.play('wait 0.5\npress settings\nwait 1\n'));
  assert.equal(result.status, 0, result.err);
}

// The screen as it stands once its pictures are in, as a PNG data URL.
async function shot(page, name) {
  await picturesLoaded(page);
  const result = await page.evaluate((n) => escape1.play(`shot ${n}\n`), name);
  assert.equal(result.status, 0, result.err);
  return page.evaluate((n) => escape1.shot(n), name);
}

const faceLoaded = () => [...document.fonts].some((f) => f.family.includes('Escape1 Latin') && f.status === 'loaded');

test('the Latin face comes after the first frame, and text drawn before it came is drawn in it after', async () => {
  // The face held back until the settings' texts are drawn in the fallback.
  const held = await browser.newContext({ viewport: { width: 854, height: 480 }, locale: 'en-US' });
  let release;
  const asked = new Promise((resolve) => held.route('**/fonts/*.woff2', (route) => {
    release = () => route.continue();
    resolve();
  }));
  const late = await openPage(browser, site, { context: held });
  await openSettings(late.page);
  const fallback = await shot(late.page, 'fallback');
  await asked;
  release();
  await late.page.waitForFunction(faceLoaded, null, { timeout: 10000 });
  const after = await shot(late.page, 'after');

  // The face in before any text is made.
  const early = await browser.newContext({ viewport: { width: 854, height: 480 }, locale: 'en-US' });
  const first = await openPage(browser, site, { context: early });
  await first.page.waitForFunction(faceLoaded, null, { timeout: 10000 });
  await openSettings(first.page);
  const inFace = await shot(first.page, 'face');
  const [frame, face] = await first.page.evaluate(() => [performance.getEntriesByName('escape1-first-frame')[0].startTime,
    performance.getEntriesByType('resource').find((e) => /\/fonts\//.test(e.name)).startTime]);

  assert.ok(face > frame, `the face was asked for at ${face} ms, before the first frame at ${frame} ms`);
  assert.notEqual(fallback, inFace, 'the fallback face draws other letters');
  assert.equal(after, inFace, 'text made before the face came is drawn as text made after it');
  assert.deepEqual([...late.problems, ...first.problems], []);
  await held.close();
  await early.close();
});

// The page's own words (its notices, the bar asking for the phone to be turned) are the game's, in
// the language it speaks, and change with it.
const HAN = /[\u3400-\u9fff\uff00-\uffef]/;
const WORDS = {
  zh: { offline: '游戏没能保存到本机（这个浏览器没有 Service Worker）：没有网络时无法打开。联网时可以照常玩。',
        turn: '把手机横过来玩，画面更大' },
  en: { offline: 'The game could not be kept on this device (this browser has no Service Worker): it will not open without a network. Online, it plays as usual.',
        turn: 'Turn your phone sideways for a bigger picture' },
};

test("the page's notices and its bar for turning the phone speak the game's language, and follow a change of it", async () => {
  for (const [locale, lang, other] of [['zh-CN', 'zh', 'en'], ['en-US', 'en', 'zh']]) {
    const context = await browser.newContext({ viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true, locale });
    // Without a service worker the page tells that it cannot keep the game for play offline.
    await context.addInitScript(() => { delete Navigator.prototype.serviceWorker; });
    const { page, problems } = await openPage(browser, site, { context });
    const notice = page.locator('#notices .notice[data-key="offline"]');
    await notice.waitFor({ state: 'attached', timeout: 10000 });
    assert.equal(await notice.textContent(), WORDS[lang].offline, locale);
    const turn = page.locator('#turn .words');
    assert.equal(await turn.isVisible(), true);
    assert.equal(await turn.textContent(), WORDS[lang].turn, locale);

    await until(page, 'scene', 'EscapeTitleScene');
    const result = await page.evaluate(() => escape1.play('wait 0.5\npress settings\nwait 0.3\npress language\npress close\n'));
    assert.equal(result.status, 0, result.err);
    assert.equal((await page.evaluate(() => escape1.state())).lang, other);
    await page.waitForFunction((text) => document.querySelector('#turn .words').textContent === text, WORDS[other].turn,
                               { timeout: 5000 });
    if (lang === 'en') assert.doesNotMatch(WORDS.en.offline + WORDS.en.turn, HAN);
    assert.deepEqual(problems, []);
    await context.close();
  }
});

test("every notice the page tells is in both of the game's text tables", () => {
  const fs = require('node:fs');
  const path = require('node:path');
  const { ROOT } = require('./support');
  const source = ['web/loader.js', 'engine/web/escape1_web.js'].map((f) => fs.readFileSync(path.join(ROOT, f), 'utf8')).join('\n');
  const names = new Set(['turn_phone']);
  for (const m of source.matchAll(/\btell\('[\w-]+', '(\w+)'/g)) names.add(m[1]);
  for (const m of source.matchAll(/\{text: '(\w+)'\}/g)) names.add(m[1]);
  for (const m of source.matchAll(/escape1Tell\('([\w-]+)'\)/g)) names.add(m[1].replace(/-/g, '_'));
  assert.ok(names.size >= 11, [...names].join(' '));
  for (const lang of ['zh', 'en']) {
    const table = JSON.parse(fs.readFileSync(path.join(ROOT, 'assets', 'text', `${lang}.json`), 'utf8'));
    for (const name of names) assert.equal(typeof table[`notice.page.${name}`], 'string', `${lang}: notice.page.${name}`);
  }
});
