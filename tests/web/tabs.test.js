// Two tabs of one browser on one save: the first owns it, a second plays on without saving and says
// so, and once the owner is closed the next tab to load takes the save over. Played on a phone's
// screen in both orientations.
'use strict';

const assert = require('node:assert/strict');
const { test } = require('node:test');
const { INTO_THE_ROOM, openPage, until, servedSiteAndBrowser, PHONE } = require('./support');

let site, browser;
servedSiteAndBrowser((served, launched) => { site = served; browser = launched; });



const CONTINUE = `
until scene EscapeTitleScene 5
wait 1
press continue
until scene Escape1GameScene 5
wait 1.5
`;

async function play(page, text) {
  const played = await page.evaluate((t) => escape1.play(t), text);
  assert.equal(played.status, 0, played.err);
}

async function saved(page) {
  await page.waitForFunction(() => Module.escape1Web.dirty.size === 0, null, { timeout: 10000 });
}

// What IndexedDB holds, read beside the game.
function stored(page) {
  return page.evaluate(() => new Promise((resolve, reject) => {
    const open = indexedDB.open('escape1', 1);
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const all = open.result.transaction('entries').objectStore('entries').getAll();
      all.onsuccess = () => {
        open.result.close();
        resolve(Object.fromEntries(all.result.map((r) => [r.key, r.value])));
      };
    };
  }));
}

const noticeOf = (page) => page.locator('#notices .notice[data-key="save-in-use"]');

const OWNERS = [
  { what: 'Web Locks' },
  { what: 'the heartbeat that stands in where Web Locks are missing',
    init: () => { Object.defineProperty(navigator, 'locks', { value: undefined }); } },
];
for (const row of OWNERS) {
  test(`two tabs, through ${row.what}: the second plays without saving and says so; the next after the owner takes over`, async () => {
    const context = await browser.newContext(PHONE);
    if (row.init) await context.addInitScript(row.init);
    const a = await openPage(browser, site, { context });
    await play(a.page, INTO_THE_ROOM);
    await saved(a.page);
    assert.equal(await a.page.evaluate(() => Module.escape1Web.saving), true);
    assert.equal(await noticeOf(a.page).count(), 0);

    const b = await openPage(browser, site, { context });
    await noticeOf(b.page).waitFor({ state: 'visible', timeout: 10000 });
    const { lang } = await b.page.evaluate(() => escape1.state());
    assert.match(await noticeOf(b.page).textContent(), lang === 'zh' ? /另一个标签页/ : /in use in another tab/);
    // The second tab continues from the owner's save, and what it does is not written.
    await play(b.page, CONTINUE);
    const before = await stored(a.page);
    assert.equal(before.member, true);
    await play(b.page, 'app background\napp foreground\nwait 0.5');
    await b.page.evaluate(() => escape1.play('wait 0.2'));
    assert.equal(await b.page.evaluate(() => Module.escape1Web.saving), false);
    // The owner goes on saving, unharmed by the second tab.
    await play(a.page, 'wait 0.5\npress right\nwait 1');
    await saved(a.page);
    const owned = (await a.page.evaluate(() => escape1.state())).store;
    assert.deepEqual(await stored(a.page), owned);

    await a.page.close();
    // The second tab does not take over while it runs; the next tab to load does.
    const c = await openPage(browser, site, { context });
    assert.equal(await c.page.evaluate(() => Module.escape1Web.owner), true);
    assert.equal(await noticeOf(c.page).count(), 0);
    await play(c.page, CONTINUE);
    assert.deepEqual((await c.page.evaluate(() => escape1.state())).store, owned);
    await play(c.page, 'wait 0.5\npress left\nwait 1');
    await saved(c.page);
    assert.deepEqual(await stored(c.page), (await c.page.evaluate(() => escape1.state())).store);
    assert.deepEqual([...a.problems, ...b.problems, ...c.problems], []);
    await context.close();
  });
}
