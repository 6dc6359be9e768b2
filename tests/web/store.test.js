// The save in IndexedDB: a new game's writes land all or none, a write the browser refuses is made
// again with the next one, and only scripts of the page's own site are played from its address.
'use strict';

const assert = require('node:assert/strict');
const { test } = require('node:test');
const { openPage, until, servedSiteAndBrowser } = require('./support');

let site, browser;
servedSiteAndBrowser((served, launched) => { site = served; browser = launched; });

// While window.refuseWrites is set, every write transaction is aborted by the browser's side, as
// a full disk or a revoked quota would: none of its records is stored.
function refusingWrites() {
  window.refuseWrites = false;
  const open = IDBDatabase.prototype.transaction;
  IDBDatabase.prototype.transaction = function(names, mode, options) {
    const tx = open.call(this, names, mode, options);
    if (mode === 'readwrite' && window.refuseWrites) queueMicrotask(() => tx.abort());
    return tx;
  };
}

const NEW_GAME = `
until scene EscapeTitleScene 5
wait 1
press start
until scene Escape1OutlineScene 3
`;

async function storedAfterReload(page) {
  await page.reload();
  await page.evaluate(() => window.escape1.firstFrame);
  await until(page, 'scene', 'EscapeTitleScene');
  return (await page.evaluate(() => escape1.state())).store;
}

test('a new game whose writes are refused leaves no part of it saved', async () => {
  const context = await browser.newContext({ hasTouch: true });
  await context.addInitScript(refusingWrites);
  const { page } = await openPage(browser, site, { context });
  await page.evaluate(() => { window.refuseWrites = true; });
  const played = await page.evaluate((t) => escape1.play(t), NEW_GAME);
  assert.equal(played.status, 0, played.err);
  const written = (await page.evaluate(() => escape1.state())).store;
  assert.equal(written.storyProgress, 1);
  // The game reads back what it wrote, and the page knows that none of it reached the database.
  await page.waitForFunction(() => !Module.escape1Web.saving, null, { timeout: 10000 });
  assert.deepEqual(await storedAfterReload(page), {});
  await context.close();
});

test('writes refused once are saved with the next write that succeeds', async () => {
  const context = await browser.newContext({ hasTouch: true });
  await context.addInitScript(refusingWrites);
  const { page } = await openPage(browser, site, { context });
  await page.evaluate(() => { window.refuseWrites = true; });
  assert.equal((await page.evaluate((t) => escape1.play(t), NEW_GAME)).status, 0);
  const refused = (await page.evaluate(() => escape1.state())).store;
  await page.evaluate(() => { window.refuseWrites = false; });
  // The prologue's end, where the room opens, writes again.
  const turned = await page.evaluate(() => escape1.play(
    'wait 1.2\ntap 0.5 0.5\nwait 1.2\ntap 0.5 0.5\nuntil scene NovelScene 5\nskip-story\nuntil scene Escape1GameScene 5'));
  assert.equal(turned.status, 0, turned.err);
  const written = (await page.evaluate(() => escape1.state())).store;
  assert.notDeepEqual(written, refused);
  await page.waitForFunction(() => Module.escape1Web.dirty.size === 0, null, { timeout: 10000 });
  const stored = await storedAfterReload(page);
  for (const key of Object.keys(refused)) assert.ok(key in stored, `${key} was not saved after all`);
  assert.deepEqual(stored, written);
  await context.close();
});

const ADDRESSES = [
  { what: 'a script of the page\'s own site is played', address: (url) => 'first.script', status: 0 },
  { what: 'a script from another site is not', address: (url) => 'http://localhost:9/first.script', status: 2 },
];
for (const row of ADDRESSES) {
  test(`?script: ${row.what}`, async () => {
    const context = await browser.newContext({ hasTouch: true });
    const page = await context.newPage();
    await page.route('**/first.script', (route) => route.fulfill({ body: 'until scene EscapeTitleScene 5\n' }));
    await page.goto(`${site.url}index.html?script=${encodeURIComponent(row.address(site.url))}`);
    const result = await (await page.waitForFunction(() => window.escape1.lastResult, null, { timeout: 20000 })).jsonValue();
    assert.equal(result.status, row.status, result.err);
    await context.close();
  });
}
