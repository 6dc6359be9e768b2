// A tab killed mid-game (its renderer crashed through the DevTools protocol) at random moments of
// the whole-game script: the next tab finds in IndexedDB exactly a state that a kill-free run passed
// through, and continues from the title.
//
// The kill-free run records each write the game hands the page (one transaction each), so its
// states are the save after each of them. A killed run plays the script a command at a time, so that
// the page's transactions run between commands as they do in play, and its renderer is crashed right
// after the command chosen for it, while that command's writes may still be on their way.
//
// ESCAPE1_CRASH_SEED=N replays the kills of seed N; ESCAPE1_CRASH_KILLS=N kills N times (default 6).
'use strict';

const assert = require('node:assert/strict');
const fs = require('fs');
const path = require('path');
const { test } = require('node:test');
const { ROOT, openPage, until, servedSiteAndBrowser, PHONE } = require('./support');

const KILLS = Number(process.env.ESCAPE1_CRASH_KILLS || 6);
const SEED = Number(process.env.ESCAPE1_CRASH_SEED || Date.now() % 100000);

let site, browser;
servedSiteAndBrowser((served, launched) => { site = served; browser = launched; });


// The whole game's first run, up to the line where the player quits: one command a line.
const SCRIPT = fs.readFileSync(path.join(ROOT, 'tests', 'flow', 'scripts', 'whole_game.script'), 'utf8').split('\n');
const FIRST_RUN = SCRIPT.slice(0, SCRIPT.findIndex((l) => l.startsWith('# ~~~')));
const COMMANDS = FIRST_RUN.map((text, i) => ({ text, line: i + 1 })).filter((c) => c.text.trim() && !c.text.startsWith('#'));

function random(seed) {
  let s = seed >>> 0 || 1;
  return () => {
    s ^= s << 13; s >>>= 0;
    s ^= s >> 17;
    s ^= s << 5; s >>>= 0;
    return s / 4294967296;
  };
}

// Plays one command of the script on the running game; its line is padded so that a message names
// the line of the whole script.
async function playLine(page, command) {
  const played = await page.evaluate(([t, n]) => escape1.play('\n'.repeat(n - 1) + t, 'whole_game.script'),
                                     [command.text, command.line]);
  assert.equal(played.status, 0, played.err);
}

const stored = (page) => page.evaluate(() => new Promise((resolve, reject) => {
  const open = indexedDB.open('escape1', 1);
  open.onerror = () => reject(open.error);
  open.onupgradeneeded = () => open.result.createObjectStore('entries', { keyPath: 'key' });
  open.onsuccess = () => {
    const all = open.result.transaction('entries').objectStore('entries').getAll();
    all.onsuccess = () => {
      open.result.close();
      resolve(Object.fromEntries(all.result.map((r) => [r.key, r.value])));
    };
  };
}));

const canonical = (state) => JSON.stringify(Object.keys(state).sort().map((k) => [k, state[k]]));

test(`a tab killed at ${KILLS} random moments of the whole game continues on a state of the kill-free run (seed ${SEED})`, async () => {
  // The kill-free run: the save after each write.
  const context = await browser.newContext(PHONE);
  const { page } = await openPage(browser, site, { context });
  await page.evaluate(() => {
    window.writes = [];
    const store = Module.escape1Web.store;
    Module.escape1Web.store = function(entries) {
      window.writes.push(entries.map((e) => [e.key, e.value]));
      return store.apply(this, arguments);
    };
  });
  for (const command of COMMANDS) await playLine(page, command);
  const writes = await page.evaluate(() => window.writes);
  await context.close();
  const states = new Set([canonical({})]);
  const saved = {};
  for (const write of writes) {
    for (const [key, value] of write) saved[key] = value;
    states.add(canonical(saved));
  }
  assert.ok(states.size > 20, `the first run writes the save ${writes.length} times`);

  const next = random(SEED);
  for (let kill = 0; kill < KILLS; ++kill) {
    const at = Math.floor(next() * COMMANDS.length);
    const killed = await browser.newContext(PHONE);
    const tab = await openPage(browser, site, { context: killed });
    for (const command of COMMANDS.slice(0, at + 1)) await playLine(tab.page, command);
    const cdp = await killed.newCDPSession(tab.page);
    const crashed = tab.page.waitForEvent('crash');
    cdp.send('Page.crash').catch(() => {});
    await crashed;

    const again = await openPage(browser, site, { context: killed });
    const found = await stored(again.page);
    assert.ok(states.has(canonical(found)),
              `killed after line ${COMMANDS[at].line} (${COMMANDS[at].text}), seed ${SEED}: the save is no state of the kill-free run: ${canonical(found)}`);
    assert.deepEqual((await again.page.evaluate(() => escape1.state())).store, found);
    await until(again.page, 'scene', 'EscapeTitleScene');
    if (found.member === true) {
      const played = await again.page.evaluate(() => escape1.play('wait 1\npress continue\nuntil scene Escape1GameScene 5'));
      assert.equal(played.status, 0, played.err);
    }
    await killed.close();
  }
});
