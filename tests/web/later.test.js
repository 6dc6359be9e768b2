// The story's scripts and the text tables come after the page's first frame, in a file of their own:
// a story started before that file is in still plays its texts, and the file is asked for only once
// the first frame is shown.
'use strict';

const assert = require('node:assert/strict');
const fs = require('fs');
const path = require('path');
const { test } = require('node:test');
const { ROOT, openPage, until, touchButton, picturesLoaded, servedSiteAndBrowser } = require('./support');

let site, browser;
servedSiteAndBrowser((served, launched) => { site = served; browser = launched; });

const LATER = 'escape1-later.data';
// Every text of the Chinese story, read from its script as it ships.
const STORY_TEXTS = fs.readFileSync(path.join(ROOT, 'assets', 'story', 'script.jsonl'), 'utf8')
  .split('\n').filter((l) => l.trim()).map((l) => JSON.parse(l).text).filter((t) => t);

async function context() {
  // Without the worker, every request is the page's own, which the route sees.
  return browser.newContext({ viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true,
                              serviceWorkers: 'block', locale: 'zh-CN' });
}

test('a story started while the later file is held back still shows its texts', async () => {
  const ctx = await context();
  const asked = [];
  let release;
  const held = new Promise((resolve) => { release = resolve; });
  await ctx.route('**/' + LATER, async (route) => {
    asked.push(route.request().resourceType());
    // The loader's own request waits; the game's request of its own, made when the story starts, passes.
    if (asked.length === 1) await held;
    await route.continue();
  });
  const { page, problems } = await openPage(browser, site, { context: ctx });
  const warnings = [];
  page.on('console', (m) => { if (m.text().includes(LATER)) warnings.push(m.text()); });
  await until(page, 'scene', 'EscapeTitleScene');
  await touchButton(page, 'start');
  await until(page, 'scene', 'Escape1OutlineScene');
  const played = await page.evaluate(() => escape1.play('wait 1.2\ntap 0.5 0.5\nwait 1.2\ntap 0.5 0.5\n' +
                                                        'until scene NovelScene 5\nwait 4', 'story'));
  assert.equal(played.status, 0, played.err);
  // The first page's text has typed out by then.
  const shown = (await page.evaluate(() => escape1.state())).story.lines.filter((l) => l);
  assert.ok(shown.length > 0 && shown.every((l) => STORY_TEXTS.some((t) => t.includes(l))),
            'the story\'s own text shows: ' + JSON.stringify(shown));
  assert.equal(asked.length, 2, 'the held request and the game\'s own');
  release();
  assert.deepEqual(warnings, []);
  assert.deepEqual(problems, []);
  await ctx.close();
});

test('the later file is asked for once, by the page, after the first frame; the title waits for no request of its own', async () => {
  const ctx = await context();
  const { page, problems } = await openPage(browser, site, { context: ctx });
  await until(page, 'scene', 'EscapeTitleScene');
  await page.waitForFunction((name) => performance.getEntriesByType('resource').some((e) => e.name.endsWith(name)),
                             LATER, { timeout: 20000, polling: 50 });
  // The title shows the game's texts, which come in the later file: the page's own request brings them
  // while the first screen shows, and the game never fetches the file itself (a synchronous request).
  await picturesLoaded(page);
  const times = await page.evaluate((name) => ({
    asked: performance.getEntriesByType('resource').filter((e) => e.name.endsWith(name))
      .map((e) => ({ start: e.startTime, by: e.initiatorType })),
    firstFrame: performance.getEntriesByName('escape1-first-frame')[0].startTime,
  }), LATER);
  assert.equal(times.asked.length, 1, JSON.stringify(times));
  assert.equal(times.asked[0].by, 'fetch', JSON.stringify(times));
  assert.ok(times.asked[0].start >= times.firstFrame, JSON.stringify(times));
  assert.deepEqual(problems, []);
  await ctx.close();
});
