// The browser build in headless Chromium: its first frame, a frame's CPU time on the menu and
// play screens, and what a first and a repeat visit fetch. Prints one JSON object for
// scripts/bench, which sets each figure beside its baseline.
//
// Usage: node bench/web_page.js SITE-FOLDER RUNS
// Each run is a new browser profile (a first visit) reloaded once (a repeat visit).
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const {Browser} = require('../tests/web/cdp.js');
const {serveSite} = require('../tests/web/site_server.js');
const {shareOf} = require('../tests/web/pictures.js');

const [site, runs] = [process.argv[2], Number(process.argv[3] || 3)];
const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Milliseconds from the navigation's start to the game's first drawn frame.
async function firstFrame(page) {
  await page.waitFor('performance.getEntriesByName("yume-math-first-frame").length > 0', 'the first frame');
  return page.evaluate('performance.getEntriesByName("yume-math-first-frame")[0].startTime');
}


const kChosenDrill = {x: 130, y: 165, width: 220, height: 55};  // the menu's ひきざん, magenta when chosen
const kTitleWord = {x: 180, y: 230, width: 360, height: 170};  // the title's 算数
// A pixel's colour passes the test (r, g, b).
const colour = (test) => (picture, x, y) => {
  const at = (y * picture.width + x) * 4;
  return test(picture.rgba[at], picture.rgba[at + 1], picture.rgba[at + 2]);
};
const kPink = colour((r, g, b) => r > 220 && g > 120 && g < 200 && b > 160);
const kMagenta = colour((r, g, b) => r > 180 && g < 90 && b > 180);

async function inMenu(page) {
  return shareOf(await page.picture(), kChosenDrill, kMagenta) > 0.0165;
}
async function waitForPixels(page, box, test, share, what) {
  for (let tries = 0; shareOf(await page.picture(), box, test) < share; ++tries) {
    if (tries > 120) throw new Error(`${what} never showed`);
    await pause(250);
  }
}

// The main thread's busy time per displayed frame over `ms`, in milliseconds: everything the
// page's thread did (the game's frame, WebGL's calls, the browser's own work) over its frames.
async function frameCpu(page, ms) {
  await page.evaluate(`if (window.benchFrames === undefined) {
    window.benchFrames = 0;
    (function count() { benchFrames++; requestAnimationFrame(count); })();
  } 0`);
  const metric = async (name) => (await page.send('Performance.getMetrics')).metrics.find((m) => m.name === name).value;
  // The page's main loop counts the game's frames; the browser's own frames are counted above.
  const gameFrames = 'Browser.mainLoop.currentFrameNumber';
  const [busy, frames, game] = [await metric('TaskDuration'), await page.evaluate('benchFrames'), await page.evaluate(gameFrames)];
  await pause(ms);
  const [busyAfter, framesAfter, gameAfter] =
    [await metric('TaskDuration'), await page.evaluate('benchFrames'), await page.evaluate(gameFrames)];
  const shown = Math.max(1, framesAfter - frames);
  return {ms: (busyAfter - busy) * 1000 / shown, frames: shown, gamePerShown: (gameAfter - game) / shown};
}

function gzipSize(file) {
  return zlib.gzipSync(fs.readFileSync(path.join(site, file)), {level: 6}).length;
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

(async () => {
  const measured = {first_frame_ms: [], repeat_first_frame_ms: [], title_frame_ms: [], menu_frame_ms: [],
                    play_frame_ms: [], game_frames_per_shown: [],
                    repeat_fetches: [], offline_fetches: []};
  for (let run = 0; run < runs; ++run) {
    const log = path.join(os.tmpdir(), `yume-bench-requests-${process.pid}-${run}.log`);
    fs.writeFileSync(log, '');
    const server = await serveSite(site, {log});
    const browser = await Browser.launch();
    try {
      const page = await browser.open(null);
      await page.send('Performance.enable');
      await page.navigate(server.url);
      measured.first_frame_ms.push(await firstFrame(page));
      await page.waitFor('navigator.serviceWorker.controller !== null || navigator.serviceWorker.ready.then(() => true)',
        'the service worker');

      // The title once its rays turn (the big 算数 has grown in), then Space until the menu shows
      // (its cursor draws ひきざん magenta), and its music settles.
      await waitForPixels(page, kTitleWord, kPink, 0.049, 'the title');
      await pause(1500);
      measured.title_frame_ms.push((await frameCpu(page, 3000)).ms);
      for (let tries = 0; !(await inMenu(page)); ++tries) {
        if (tries > 60) throw new Error('the menu never showed');
        await page.pressKey({key: ' ', code: 'Space', keyCode: 32});
        await pause(1000);
      }
      await pause(1000);
      const menu = await frameCpu(page, 4000);
      measured.menu_frame_ms.push(menu.ms);
      measured.game_frames_per_shown.push(menu.gamePerShown);
      await page.pressKey({key: 'Enter', code: 'Enter', keyCode: 13});
      for (let tries = 0; await inMenu(page); ++tries) {
        if (tries > 20) throw new Error('the drill never started');
        await pause(250);
      }
      await pause(5000);  // the countdown
      measured.play_frame_ms.push((await frameCpu(page, 4000)).ms);

      fs.writeFileSync(log, '');
      await page.reload();
      measured.repeat_first_frame_ms.push(await firstFrame(page));
      measured.repeat_fetches.push(fs.readFileSync(log, 'utf8').split('\n').filter(Boolean));

      await server.stop();
      fs.writeFileSync(log, '');
      await page.reload();
      await firstFrame(page);
      measured.offline_fetches.push(fs.readFileSync(log, 'utf8').split('\n').filter(Boolean).length);
    } finally {
      await browser.close();
      await server.stop();
      fs.rmSync(log, {force: true});
    }
  }
  const files = fs.readdirSync(site).filter((file) => fs.statSync(path.join(site, file)).isFile());
  const sizes = Object.fromEntries(files.map((file) => [file, gzipSize(file)]));
  console.log(JSON.stringify({
    runs,
    first_frame_ms: median(measured.first_frame_ms),
    repeat_first_frame_ms: median(measured.repeat_first_frame_ms),
    title_frame_ms: median(measured.title_frame_ms),
    menu_frame_ms: median(measured.menu_frame_ms),
    play_frame_ms: median(measured.play_frame_ms),
    game_frames_per_shown: median(measured.game_frames_per_shown),
    repeat_fetches: measured.repeat_fetches[0],
    offline_fetches: Math.max(...measured.offline_fetches),
    gzip_bytes: sizes,
    first_visit_gzip_bytes: Object.values(sizes).reduce((a, b) => a + b, 0),
    code_gzip_bytes: sizes['yume-math.js'] + sizes['yume-math.wasm'],
    raw_first_frames: measured.first_frame_ms,
  }, null, 1));
})().catch((error) => {
  console.error(error);
  process.exit(1);
});
