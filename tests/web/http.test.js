// The game's HTTP client in the page (fetch): answers, HTTP errors, a body over the limit, a
// server that never answers, one that the browser may not read from, and an address of another
// scheme, each reaching the game once through its frame's poll.
'use strict';

const assert = require('node:assert/strict');
const http = require('node:http');
const { test, before, after } = require('node:test');
const { serve, launch, openPage } = require('./support');

// Another origin than the page's, as an ad server is; it lets the page read its answers except /private.
function answering() {
  const server = http.createServer((req, res) => {
    const cors = req.url === '/private' ? {} : { 'Access-Control-Allow-Origin': '*' };
    if (req.url === '/silent') return;  // never answers
    if (req.url === '/missing') return res.writeHead(404, cors).end('not here');
    if (req.url === '/big') return res.writeHead(200, cors).end('x'.repeat(10000));
    res.writeHead(200, cors).end('hello');
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

let site, browser, other, base;
before(async () => {
  site = await serve();
  browser = await launch();
  other = await answering();
  base = `http://127.0.0.1:${other.address().port}`;
});
after(async () => {
  await browser.close();
  await site.close();
  other.closeAllConnections();
  await new Promise((r) => other.close(r));
});

const CASES = [
  { what: 'an answer', path: '/answer', ok: true, status: 200, error: /^$/, length: 5 },
  { what: 'an HTTP error', path: '/missing', ok: false, status: 404, error: /^HTTP 404$/ },
  { what: 'a body over the limit', path: '/big', maxBytes: 1000, ok: false, error: /^body exceeds 1000 bytes$/ },
  { what: 'no answer within the time', path: '/silent', timeoutMs: 300, ok: false, status: 0, error: /^timed out after 300 ms$/ },
  { what: 'an answer the browser may not read', path: '/private', ok: false, status: 0, error: /./ },
  { what: 'another scheme', url: 'ftp://127.0.0.1/answer', ok: false, status: 0, error: /only http/ },
];

test('the page\'s HTTP client answers each request once, as the game\'s curl client does', async () => {
  const { context, page } = await openPage(browser, site);
  for (const c of CASES) {
    const url = c.url || base + c.path;
    const answer = await page.evaluate(([u, t, m]) => escape1.get(u, t, m), [url, c.timeoutMs, c.maxBytes]);
    assert.equal(answer.ok, c.ok, `${c.what}: ${JSON.stringify(answer)}`);
    if (c.status !== undefined) assert.equal(answer.status, c.status, c.what);
    assert.match(answer.error, c.error, c.what);
    if (c.length !== undefined) assert.equal(answer.length, c.length, c.what);
  }
  await context.close();
});

// The own ads' pictures, served by the page's own site standing in for the maker's ad server.
const AD_PICTURE = require('node:fs').readFileSync(require('node:path').join(__dirname, '..', '..', 'assets', 'pictures', 'titlebutton3.png'));

// The same picture with the bytes of its image data scrambled: its header and chunks stand, its
// pixels cannot be decoded.
function undecodable(png) {
  const bytes = Buffer.from(png);
  const at = bytes.indexOf('IDAT');
  const length = bytes.readUInt32BE(at - 4);
  for (let i = 0; i < length; ++i) bytes[at + 4 + i] = (i * 37 + 11) & 0xff;
  return bytes;
}

const AD_SERVERS = [
  { what: 'the page\'s own site shows the title\'s two own ads', server: (url) => url, shows: 2 },
  { what: 'another site is not asked', server: () => 'http://localhost:9', shows: 0 },
  { what: 'a picture the browser cannot decode is told and its ad left out', server: (url) => url,
    body: undecodable(AD_PICTURE), shows: 0, told: /画像データ取得失敗 200 .*image: the image cannot be decoded/ },
];
for (const row of AD_SERVERS) {
  test(`?ad-server: ${row.what}`, { timeout: 60000 }, async () => {
    // Without the worker, which would fetch the ads' pictures from the site in the page's place, past
    // the route.
    const context = await browser.newContext({ viewport: { width: 854, height: 480 }, serviceWorkers: 'block' });
    const asked = [];
    await context.route('**/originalad/img/*.png', (route) => {
      asked.push(route.request().url());
      route.fulfill({ status: 200, contentType: 'image/png', body: row.body || AD_PICTURE });
    });
    const page = await context.newPage();
    // Each of the two ads' pictures told once.
    const told = new Promise((resolve) => {
      let count = 0;
      page.on('console', (m) => { if (row.told && row.told.test(m.text()) && ++count === 2) resolve(); });
    });
    await page.goto(`${site.url}index.html?ad-server=${encodeURIComponent(row.server(site.url))}`);
    await page.evaluate(() => window.escape1.firstFrame);
    await page.waitForFunction(() => escape1.state().scene === 'EscapeTitleScene', null, { timeout: 20000 });
    if (row.shows > 0) {
      await page.waitForFunction((n) => escape1.state().ads.own.length === n, row.shows, { timeout: 10000 });
      assert.equal(asked.length, 2, asked.join(' '));
    } else if (row.told) {
      await page.waitForFunction(() => escape1.state().scene === 'EscapeTitleScene', null, { timeout: 20000 });
      await told;
      assert.equal(asked.length, 2, asked.join(' '));
      assert.deepEqual((await page.evaluate(() => escape1.state())).ads.own, []);
    } else {
      // The title asks for its own ads as it opens; a frame later nothing was asked.
      await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
      assert.deepEqual(asked, []);
      assert.deepEqual((await page.evaluate(() => escape1.state())).ads.own, []);
    }
    await context.close();
  });
}
