// The browser version played in headless Chromium from its title to the menu again, through a
// whole multiplication drill, by keys alone or by taps alone; then a reload shows the new best
// on the menu, the browser's storage holds what the desktop game writes for the same drill, and
// a load with the server gone comes from the service worker and reaches the menu. No console
// error, uncaught exception or unhandled rejection may appear on the way.
//
// Usage: node tests/web/drill_test.js --site SITE-FOLDER --desktop WEB_DESKTOP_DRILL --hands keys|taps
// Exits 77 (a skip for ctest) when Chromium is not installed.
//
// The desktop game plays the same drill first (tests/web/desktop_drill.cpp): its answers are
// the ones typed here, its frames are what each screen must look like, and its files are what
// the storage must hold. Every wait is for something the tab shows or keeps; the only pauses
// are the game's own gates (a key or tap is read only so long after the screen's last one),
// counted from the moment the screen was seen, which is after the game started counting.
'use strict';

const childProcess = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const {Browser, CHROMIUM} = require('./cdp.js');
const {readPng, differingShare, chalkShare, missingChalkShare} = require('./pictures.js');
const {serveSite} = require('./site_server.js');
const {compareSaves} = require('./saves.js');

const ANSWERS = 10;              // answered right, then the minute runs out
// Both draw with SDL's software renderer, but the browser's SDL_ttf lays text out without HarfBuzz.
const SAME_SCREEN_SHARE = 0.02;
const MENU_GATE_MS = 250;        // the menu reads arrows and Enter only 200 ms after it opened or last moved
const PAGE_GATE_MS = 600;        // a results page turns 500 ms after the last turn at the earliest
const SAVE_FOLDER = '/home/web_user/.local/share/yume-math';

// The parts of each screen compared with the desktop's frame, in the 1000x600 picture: the
// menu's grid and best (not the records hint, drawn as a button once a tap was seen), the play
// screen's question and score (not the field, the clock or the pad), and the left of the
// results pages' letter (the decoration, rolled afresh each run, may reach to x 405); on the
// verdict, the chalk of the score, which is drawn over the decoration.
const MENU = [{x: 90, y: 140, width: 750, height: 200}, {x: 90, y: 345, width: 450, height: 50}];
const PLAY = [{x: 90, y: 95, width: 275, height: 280}];
const LETTER = {x: 100, y: 405, width: 305, height: 160};
const LETTER_LINE = {x: 120, y: 450, width: 280, height: 35};  // the start of the letter's first line
const LETTER_LINE_CHALK = 0.05;                                  // a line of text, not a bare letter
const SCORE = {x: 90, y: 140, width: 700, height: 160};

const key = (name, code, keyCode, text) => ({key: name, code, keyCode, text});
const KEYS = {space: key(' ', 'Space', 32), enter: key('Enter', 'Enter', 13), right: key('ArrowRight', 'ArrowRight', 39)};
const digitKey = (digit) => key(String(digit), `Digit${digit}`, 48 + digit, String(digit));
const ANYWHERE = [500, 300];     // no button of the menu lies here
const MULTIPLICATION = [600, 185];  // かけざん on the menu

// Each action of the player, by keys and by taps.
const HANDS = {
  keys: {
    start: (page) => page.pressKey(KEYS.space),
    choose: (page) => page.pressKey(KEYS.right),
    begin: (page) => page.pressKey(KEYS.enter),
    digit: (page, digit) => page.pressKey(digitKey(digit)),
    turn: (page) => page.pressKey(KEYS.enter),
    leave: (page) => page.pressKey(KEYS.space),
  },
  taps: {
    start: (page) => page.tap(...ANYWHERE),
    choose: (page) => page.tap(...MULTIPLICATION),
    begin: (page) => page.tap(...MULTIPLICATION),
    digit: (page, digit, padKeys) => page.tap(...padKeys[digit]),  // the centres the desktop game gave
    turn: (page) => page.tap(...ANYWHERE),
    leave: (page) => page.tap(...ANYWHERE),
  },
};

const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

function options() {
  const args = process.argv.slice(2);
  const value = (name) => args[args.indexOf(`--${name}`) + 1];
  return {site: path.resolve(value('site')), desktop: path.resolve(value('desktop')), hands: value('hands'),
          closeAtTimeUp: args.includes('--close-at-time-up')};
}

// The desktop game's run of the same drill: its answers, pictures and files.
function playOnDesktop(desktop, folder) {
  childProcess.execFileSync(desktop, [folder, String(ANSWERS)], {stdio: 'inherit'});
  const reference = JSON.parse(fs.readFileSync(path.join(folder, 'reference.json'), 'utf8'));
  const shots = new Map();
  reference.shot = (name) => {
    if (!shots.has(name)) shots.set(name, readPng(path.join(folder, 'shots', `${name}.png`)));
    return shots.get(name);
  };
  reference.file = (name) => fs.readFileSync(path.join(folder, 'files', name), 'utf8');
  return reference;
}

class Player {
  constructor(page, hands, work) {
    this.page = page;
    this.hands = hands;
    this.work = work;
  }

  // One action, on a frame that reads input: none runs while the storage takes the last writes.
  async act(action, ...args) {
    await this.page.waitFor('!(window.Module && Module.yumeStorageBusy)', 'the storage to take the writes');
    await this.hands[action](this.page, ...args);
  }

  // Waits until the tab shows what `amiss` accepts: it gives the share of pixels that are not
  // as they should be in a picture of the tab. `meanwhile` acts between looks.
  async see(what, amiss, meanwhile = null, timeoutMs = 90000) {
    const deadline = Date.now() + timeoutMs;
    let closest = 1;
    for (;;) {
      const shown = await this.page.picture();
      const share = amiss(shown);
      if (share <= SAME_SCREEN_SHARE) return shown;
      closest = Math.min(closest, share);
      if (Date.now() > deadline) {
        await this.page.screenshot(path.join(this.work, 'last-seen.png'));
        throw new Error(`timed out waiting for ${what} (closest: ${(100 * closest).toFixed(1)} % of pixels amiss; ` +
                        `the tab's last picture is in ${this.work})`);
      }
      if (meanwhile) await meanwhile();
      else await pause(50);
    }
  }

  // Waits until the tab shows the desktop's frame in the boxes.
  seeFrame(what, expected, boxes, meanwhile = null) {
    return this.see(what, (shown) => differingShare(shown, expected, boxes), meanwhile);
  }

  // Waits for a results page after `previous`: its letter changed and has a first line.
  seePage(what, previous) {
    return this.see(what, (shown) => (chalkShare(shown, LETTER_LINE) >= LETTER_LINE_CHALK &&
                                      differingShare(shown, previous, [LETTER]) > SAME_SCREEN_SHARE ? 0 : 1));
  }

  // The title takes its key only once its rays turn, and the one before does nothing: the
  // player presses until the menu comes, as a child would.
  async reachMenu(reference) {
    await this.seeFrame('the menu', reference.shot('menu-first'), MENU, () => this.act('start'));
  }

  async playDrill(reference, closeAtTimeUp = false) {
    await this.reachMenu(reference);
    await pause(MENU_GATE_MS);
    await this.act('choose');
    await this.seeFrame('かけざん chosen on the menu', reference.shot('menu-chosen'), MENU);
    await pause(MENU_GATE_MS);
    await this.act('begin');
    for (let question = 0; question < ANSWERS; ++question) {
      await this.seeFrame(`question ${question + 1}`, reference.shot(`play-${question}`), PLAY);
      for (const digit of String(reference.answers[question])) await this.act('digit', Number(digit), reference.padKeys);
    }
    const playing = await this.seeFrame(`question ${ANSWERS + 1} with a score of ${ANSWERS}`, reference.shot(`play-${ANSWERS}`), PLAY);
    if (closeAtTimeUp) {
      await this.closeAtTimeUp(playing);
      return;
    }
    await this.turnResultsPages(reference, playing);
    await this.act('leave');
    await this.seeFrame('the menu with the new best', reference.shot('menu-after'), MENU);
  }

  // The tab is closed on the time-up page, before the verdict that keeps a best: as a closed
  // desktop window, it must keep the new best all the same. The page is told it is going away
  // (the event a closing tab gets) and stays, so that its storage can be read back once flushed.
  async closeAtTimeUp(playing) {
    await this.seePage('the time-up page', playing);
    await this.page.waitFor(`Module.FS.analyzePath(${JSON.stringify(`${SAVE_FOLDER}/history.csv`)}).exists`,
      'history.csv, written as the time-up page opens');
    await this.page.evaluate("window.dispatchEvent(new PageTransitionEvent('pagehide', {persisted: false})); true");
    await this.page.waitFor(`!Module.yumeStorageBusy && Module.FS.analyzePath(${JSON.stringify(`${SAVE_FOLDER}/math_kakezan.asc`)}).exists`,
      'the best kept as the tab closes, and flushed');
  }

  // The letter's lines are laid out by SDL_ttf with HarfBuzz on the desktop and without it in
  // the browser, so they run a little wider here: a page is told by its letter changing, as
  // many times as the desktop turned pages, and the verdict by its score.
  async turnResultsPages(reference, playing) {
    for (let page = 1; page < reference.resultsPages; ++page) {
      const share = differingShare(reference.shot(`results-${page}`), reference.shot(`results-${page - 1}`), [LETTER]);
      if (share <= 2 * SAME_SCREEN_SHARE) throw new Error(`results pages ${page} and ${page + 1} look alike on the letter`);
    }
    let shown = await this.seePage('the time-up page', playing);
    await this.page.waitFor(`Module.FS.analyzePath(${JSON.stringify(`${SAVE_FOLDER}/history.csv`)}).exists`,
      'history.csv, written as the time-up page opens');
    for (let page = 1; page < reference.resultsPages; ++page) {
      await pause(PAGE_GATE_MS);
      await this.act('turn');
      shown = await this.seePage(`results page ${page + 1}`, shown);
      if (page === 1) {
        shown = await this.see(`the verdict's score of ${ANSWERS}`,
          (picture) => missingChalkShare(picture, reference.shot('results-1'), SCORE));
      }
    }
  }
}

// Every file the game keeps in the browser's storage, read from IndexedDB itself.
function readStorage(page) {
  return page.evaluate(`new Promise((resolve, reject) => {
    const opening = indexedDB.open(${JSON.stringify(SAVE_FOLDER)});
    opening.onerror = () => reject(opening.error);
    opening.onsuccess = () => {
      const files = {};
      const walk = opening.result.transaction('FILE_DATA').objectStore('FILE_DATA').openCursor();
      walk.onerror = () => reject(walk.error);
      walk.onsuccess = () => {
        const at = walk.result;
        if (!at) { opening.result.close(); resolve(files); return; }
        if (at.value.contents) files[at.key] = new TextDecoder().decode(at.value.contents);
        at.continue();
      };
    };
  })`);
}

async function main() {
  const {site, desktop, hands, closeAtTimeUp} = options();
  if (!fs.existsSync(CHROMIUM)) {
    console.log(`skipped: ${CHROMIUM} is not installed (scripts/setup test installs it)`);
    process.exit(77);
  }
  if (!HANDS[hands]) throw new Error(`--hands keys or --hands taps, not ${hands}`);
  if (!fs.existsSync(path.join(site, 'index.html'))) throw new Error(`no site in ${site} (scripts/web/build makes it)`);
  const work = fs.mkdtempSync(path.join(os.tmpdir(), `yume-web-${hands}-`));
  const reference = playOnDesktop(desktop, path.join(work, 'desktop'));
  const started = new Date();

  const server = await serveSite(site);
  const browser = await Browser.launch();
  let serving = true;
  let page = null;
  try {
    page = await browser.open(server.url);
    if (hands === 'taps') await page.send('Emulation.setTouchEmulationEnabled', {enabled: true, maxTouchPoints: 1});
    const player = new Player(page, HANDS[hands], work);
    await player.playDrill(reference, closeAtTimeUp);
    console.log(`drill played by ${hands}: ${reference.answers.join(' ')}`);
    if (closeAtTimeUp) {
      const problems = compareSaves(await readStorage(page), SAVE_FOLDER, reference, started, new Date());
      if (problems.length > 0) throw new Error('the storage differs from the desktop game:\n  ' + problems.join('\n  '));
      if (page.problems.length > 0) throw new Error('the page reported problems:\n  ' + page.problems.join('\n  '));
      console.log('a tab closed on the time-up page keeps the best, history.csv and facts.csv');
      fs.rmSync(work, {recursive: true, force: true});
      return;
    }

    await page.reload();
    await player.reachMenu(reference);
    await pause(MENU_GATE_MS);
    await player.act('choose');
    await player.seeFrame('the new best on the menu after a reload', reference.shot('menu-after'), MENU);
    console.log('the reloaded menu shows the new best');

    await page.waitFor('navigator.serviceWorker.ready.then((ready) => ready.active !== null)', 'the service worker');
    await page.navigate(`${server.url}icon-192.png`);  // a page of the site without the game
    const problems = compareSaves(await readStorage(page), SAVE_FOLDER, reference, started, new Date());
    if (problems.length > 0) throw new Error('the storage differs from the desktop game:\n  ' + problems.join('\n  '));
    console.log('the storage holds what the desktop game writes');

    await server.stop();
    serving = false;
    await page.navigate(server.url);
    await player.reachMenu(reference);
    console.log('the game reached the menu offline');

    if (page.problems.length > 0) throw new Error('the page reported problems:\n  ' + page.problems.join('\n  '));
  } catch (error) {
    if (page && page.problems.length > 0) console.error('the page reported:\n  ' + page.problems.join('\n  '));
    throw error;
  } finally {
    await browser.close();
    if (serving) await server.stop();
  }
  fs.rmSync(work, {recursive: true, force: true});
}

main().catch((error) => {
  console.error(error.stack || String(error));
  process.exit(1);
});
