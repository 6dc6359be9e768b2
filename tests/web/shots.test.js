// The page's title, the story's first page and a room view beside the desktop build's screenshots
// of the same moments (headless escape1 with `shot`, the reference): the same script plays in both,
// and each pair must match block by block (compare.js) but for the text's font, while a title and a
// room view must not. ESCAPE1_KEEP_SHOTS=1 keeps both sets of shots and says where.
'use strict';

const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { test, before, after } = require('node:test');
const { OUTLINE_TO_STORY, STORY_TO_ROOM, serve, launch, openPage, picturesLoaded } = require('./support');
const { readPng, compare } = require('./compare');

// Run by both: up to the title, the prologue's first page and the room's first view, with a shot of each.
const TO_THE_TITLE = `
until scene EscapeTitleScene 5
wait 1
`;
const TO_THE_STORY = `
press start
until scene Escape1OutlineScene 3` + OUTLINE_TO_STORY + 'wait 3\n';
const TO_THE_ROOM = STORY_TO_ROOM + 'wait 1\nexpect view bg3-2.png\n';

const SCREENS = [
  { name: 'title', script: TO_THE_TITLE },
  { name: 'story', script: TO_THE_STORY },
  { name: 'room', script: TO_THE_ROOM },
];

// At least this share of blocks within the tolerance: text the browser draws in its own font is
// what may differ (the story's page shows one line of it; the title's and the room's words are
// pictures).
const ALIKE = 0.97;

let site, browser, references;
before(async () => {
  const binary = process.env.ESCAPE1_BINARY;
  assert.ok(binary && fs.existsSync(binary), 'ESCAPE1_BINARY names the desktop build of escape1');
  references = fs.mkdtempSync(path.join(os.tmpdir(), 'escape1-shots-'));
  const script = path.join(references, 'shots.script');
  fs.writeFileSync(script, SCREENS.map((s) => `${s.script}shot ${references}/${s.name}.png\n`).join(''));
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

test('the title, a page of the story and the room look as they do on the desktop', async () => {
  const { context, page } = await openPage(browser, site, { width: 854, height: 480 });
  const shots = {};
  for (const screen of SCREENS) {
    const web = await playAndShoot(page, screen.script, `${screen.name}.png`);
    const desktop = readPng(path.join(references, `${screen.name}.png`));
    if (process.env.ESCAPE1_KEEP_SHOTS)
      fs.writeFileSync(path.join(references, `web-${screen.name}.png`), require('pngjs').PNG.sync.write(web));
    const alike = compare(web, desktop);
    console.log(`${screen.name}: ${(100 * alike.close).toFixed(1)}% of blocks alike, mean difference ` +
                `${alike.meanDifference.toFixed(2)}`);
    assert.ok(alike.close >= ALIKE, `${screen.name}: only ${alike.close} of the blocks alike`);
    shots[screen.name] = { web, desktop };
  }
  if (process.env.ESCAPE1_KEEP_SHOTS) console.log(`shots kept in ${references}`);
  // The measure tells screens apart.
  assert.ok(compare(shots.title.web, shots.room.desktop).close < ALIKE / 2);
  await context.close();
});
