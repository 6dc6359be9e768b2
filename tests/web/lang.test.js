// The page speaks the browser's language: Chinese for a zh first language, English otherwise, and
// English text is set in the Latin face the page serves.
'use strict';

const assert = require('node:assert/strict');
const { test, before, after } = require('node:test');
const { serve, launch, openPage, until } = require('./support');

let site, browser;
before(async () => {
  site = await serve();
  browser = await launch();
});
after(async () => {
  await browser.close();
  await site.close();
});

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
