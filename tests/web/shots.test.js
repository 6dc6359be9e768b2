// The page's title and a room view beside the desktop build's screenshots of the same moments
// (headless escape1 with `shot`, the reference): the same script plays in both, and each pair must
// match block by block (compare.js), the text aside, while a title and a room view must not.
'use strict';

const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { test, before, after } = require('node:test');
const { serve, launch, openPage, picturesLoaded } = require('./support');
const { readPng, compare } = require('./compare');

// Run by both: up to the title, then (after `shot title.png`) into the room's first view.
const TO_THE_TITLE = `
until scene EscapeTitleScene 5
wait 1
`;
const TO_THE_ROOM = `
press start
until scene Escape1OutlineScene 3
wait 1.2
tap 0.5 0.5
wait 1.2
tap 0.5 0.5
until scene NovelScene 5
skip-story
until scene Escape1GameScene 5
until story.page 301 30
skip-story
until overlays ["HelpLayer"] 5
wait 0.5
press close
until overlays [] 3
wait 1
expect view bg3-2.png
`;

// At least this share of blocks within the tolerance: text the browser draws in its own font is
// what may differ (the title and the room hold little of it: their words are pictures).
const ALIKE = 0.97;

let site, browser, references;
before(async () => {
  const binary = process.env.ESCAPE1_BINARY;
  assert.ok(binary && fs.existsSync(binary), 'ESCAPE1_BINARY names the desktop build of escape1');
  references = fs.mkdtempSync(path.join(os.tmpdir(), 'escape1-shots-'));
  const script = path.join(references, 'shots.script');
  fs.writeFileSync(script, `${TO_THE_TITLE}shot ${references}/title.png\n${TO_THE_ROOM}shot ${references}/room.png\n`);
  execFileSync(binary, ['--headless', '--script', script], { stdio: 'inherit' });
  site = await serve();
  browser = await launch();
});
after(async () => {
  await browser.close();
  await site.close();
  if (!process.env.ESCAPE1_KEEP_SHOTS) fs.rmSync(references, { recursive: true, force: true });
});

// Plays `text` on the page and keeps its screenshot `name` once every picture it shows has loaded.
async function playAndShoot(page, text, name) {
  const played = await page.evaluate((t) => escape1.play(t), text);
  assert.equal(played.status, 0, played.err);
  await picturesLoaded(page);
  const shot = await page.evaluate((n) => escape1.play(`shot ${n}`).status === 0 && escape1.shot(n), name);
  assert.ok(shot, `the page kept no shot ${name}`);
  return readPng(shot);
}

test('the title and the room look as they do on the desktop', async () => {
  const { context, page } = await openPage(browser, site, { width: 854, height: 480 });
  const title = await playAndShoot(page, TO_THE_TITLE, 'title.png');
  const room = await playAndShoot(page, TO_THE_ROOM, 'room.png');
  if (process.env.ESCAPE1_KEEP_SHOTS) {
    fs.writeFileSync(path.join(references, 'web-title.png'), require('pngjs').PNG.sync.write(title));
    fs.writeFileSync(path.join(references, 'web-room.png'), require('pngjs').PNG.sync.write(room));
    console.log(`shots kept in ${references}`);
  }
  const desktopTitle = readPng(path.join(references, 'title.png'));
  const desktopRoom = readPng(path.join(references, 'room.png'));

  const titles = compare(title, desktopTitle), rooms = compare(room, desktopRoom);
  console.log(`title: ${(100 * titles.close).toFixed(1)}% of blocks alike, mean difference ${titles.meanDifference.toFixed(2)}`);
  console.log(`room: ${(100 * rooms.close).toFixed(1)}% of blocks alike, mean difference ${rooms.meanDifference.toFixed(2)}`);
  assert.ok(titles.close >= ALIKE, `title: only ${titles.close} of the blocks alike`);
  assert.ok(rooms.close >= ALIKE, `room: only ${rooms.close} of the blocks alike`);
  // The measure tells screens apart.
  assert.ok(compare(title, desktopRoom).close < ALIKE / 2);
  await context.close();
});
