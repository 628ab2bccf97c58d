// A new build served in place of the old one replaces it whole: the service worker of the new
// build fetches all of its files, takes over, and deletes the old build's cache, and the game
// then starts offline from the new files alone. Also checks that the page is installable.
//
// Usage: node tests/web/new_build_test.js SITE-FOLDER   (exits non-zero on a failure, 77 without Chromium)
'use strict';

const assert = require('assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const {Browser, CHROMIUM} = require('./cdp.js');
const {serveSite} = require('./site_server.js');

// The caches the page's origin keeps, and whether the game's script in each is the new build's.
// (caches.open would make again a cache the worker deletes meanwhile; caches.match never makes one.)
const kCaches = `(async () => {
  const found = {};
  for (const name of await caches.keys()) {
    const script = await caches.match('yume-math.js', {cacheName: name});
    found[name] = script ? (await script.text()).includes('yumeBuildMarker') : null;
  }
  return found;
})()`;

const kStarted = 'performance.getEntriesByName("yume-math-first-frame").length > 0';

// A second build: the same game, its script one line longer, its worker of another version.
function deployNewBuild(site) {
  fs.appendFileSync(path.join(site, 'yume-math.js'), '\nself.yumeBuildMarker = true;\n');
  const worker = path.join(site, 'service-worker.js');
  fs.writeFileSync(worker, fs.readFileSync(worker, 'utf8').replace(/const VERSION = '([^']*)'/, "const VERSION = '$1-next'"));
}

async function main() {
  if (!fs.existsSync(CHROMIUM)) {
    console.log(`skipped: ${CHROMIUM} is not installed (scripts/setup test installs it)`);
    process.exit(77);
  }
  const site = fs.mkdtempSync(path.join(os.tmpdir(), 'yume-site-'));
  fs.cpSync(process.argv[2], site, {recursive: true});
  const server = await serveSite(site);
  const browser = await Browser.launch();
  try {
    const page = await browser.open(server.url);
    await page.waitFor(kStarted, 'the first frame');
    await page.waitFor('navigator.serviceWorker.controller !== null', 'the service worker to take the page');
    assert.deepStrictEqual((await page.send('Page.getInstallabilityErrors')).installabilityErrors, [],
      'the page installs as an app');
    const first = await page.evaluate(kCaches);
    assert.strictEqual(Object.keys(first).length, 1, `one build's cache: ${JSON.stringify(first)}`);
    assert.strictEqual(Object.values(first)[0], false);

    deployNewBuild(site);
    await page.reload();
    // A browser looks for a new worker on a navigation, but at a time of its own choosing; the
    // page asks at once, as it would on its next visit.
    await page.evaluate('navigator.serviceWorker.getRegistration().then((registration) => registration.update()).then(() => true)');
    await page.waitFor(`${kCaches}.then((found) => Object.keys(found).length === 1 && Object.values(found)[0] === true)`,
      'the new build to replace the old one').catch(async (error) => {
      throw new Error(`${error.message}: caches ${JSON.stringify(await page.evaluate(kCaches))}`);
    });

    await server.stop();  // offline: everything must come from the new build's cache
    await page.reload();
    await page.waitFor(kStarted, 'the first frame offline');
    assert.strictEqual(await page.evaluate('self.yumeBuildMarker === true'), true, 'offline, the new build runs');
    assert.deepStrictEqual(page.problems, [], 'no console error or unhandled rejection');
  } finally {
    await browser.close();
    await server.stop();
    fs.rmSync(site, {recursive: true, force: true});
  }
}

main().then(() => console.log('new_build_test: passed'), (error) => {
  console.error(`new_build_test: ${error.stack || error}`);
  process.exit(1);
});
