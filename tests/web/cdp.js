// A headless Chromium driven through the DevTools protocol, for the browser build's tests and
// bench. Each browser gets a new empty profile, so every run is a first visit; the same browser
// reloading a page is a repeat visit.
//
//   const browser = await Browser.launch();
//   const page = await browser.open('http://127.0.0.1:8080/');
//   await page.send('Input.dispatchKeyEvent', {...});
//   const value = await page.evaluate('Module.FS.readdir("/")');
//   await page.pressKey({key: 'Enter', code: 'Enter', keyCode: 13}); await page.tap(500, 300);
//   const shown = await page.picture();   // {width, height, rgba}
//   await browser.close();
'use strict';

const childProcess = require('child_process');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const WebSocket = require('ws');  // Debian's node-ws
const {decodePng} = require('./pictures.js');

const CHROMIUM = process.env.YUME_CHROMIUM || '/usr/bin/chromium';

// The flags that keep a headless Chromium off this machine's closed network and give WebGL a
// software rasteriser; sound may start before any gesture only where a test says so.
function chromiumFlags(profile, options) {
  const flags = ['--headless=new', '--no-sandbox', '--disable-gpu-sandbox', '--use-gl=swiftshader',
    '--enable-unsafe-swiftshader', '--disable-quic', '--no-first-run', '--no-default-browser-check',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--disable-features=Translate,MediaRouter,OptimizationHints', '--mute-audio',
    `--user-data-dir=${profile}`, '--remote-debugging-port=0', '--window-size=1000,600'];
  if (options.autoplay) flags.push('--autoplay-policy=no-user-gesture-required');
  return flags.concat(['about:blank']);
}

// What every document of a test's tab runs first. It counts the input events the page has
// taken (Page.input waits on the counts), and it can hold the page's frames: the frame loop's
// next requestAnimationFrame callbacks wait while `yumeFrames.held`, so that a key is seen by
// exactly one frame whatever the machine's load (Page.pressKey). Neither changes what the page
// does with an event or in a frame.
const INSTRUMENT = `window.yumeInputSeen = {keydown: 0, keyup: 0, touchstart: 0, touchend: 0};
  for (const type of Object.keys(window.yumeInputSeen)) {
    window.addEventListener(type, () => { window.yumeInputSeen[type] += 1; }, {capture: true, passive: true});
  }
  (() => {
    const ask = window.requestAnimationFrame.bind(window);
    const frames = window.yumeFrames = {held: false, holdAfterNext: null, waiting: [], ask};
    const run = (callback) => (time) => {
      if (frames.held) { frames.waiting.push(callback); return; }
      callback(time);
      if (frames.holdAfterNext) { frames.held = true; frames.holdAfterNext(); frames.holdAfterNext = null; }
    };
    window.requestAnimationFrame = (callback) => ask(run(callback));
    frames.holdAfterNextFrame = () => new Promise((resolve) => { frames.holdAfterNext = resolve; });
    frames.release = () => {
      frames.held = false;
      for (const callback of frames.waiting.splice(0)) ask(run(callback));
    };
  })();`;

function getJson(port, address) {
  return new Promise((resolve, reject) => {
    http.get({host: '127.0.0.1', port, path: address}, (response) => {
      let body = '';
      response.on('data', (chunk) => { body += chunk; });
      response.on('end', () => { try { resolve(JSON.parse(body)); } catch (error) { reject(error); } });
    }).on('error', reject);
  });
}

class Page {
  constructor(socket) {
    this.socket = socket;
    this.nextId = 1;
    this.waiting = new Map();
    this.listeners = [];
    this.problems = [];  // console errors, uncaught exceptions and unhandled rejections
    socket.on('message', (data) => {
      const message = JSON.parse(data);
      if (message.id && this.waiting.has(message.id)) {
        const {resolve, reject, method} = this.waiting.get(message.id);
        this.waiting.delete(message.id);
        if (message.error) reject(new Error(`${method}: ${message.error.message}`));
        else resolve(message.result);
        return;
      }
      if (message.method) this.notice(message.method, message.params);
    });
  }

  notice(method, params) {
    if (method === 'Runtime.consoleAPICalled' && params.type === 'error') {
      this.problems.push('console.error: ' + params.args.map((arg) => arg.value ?? arg.description).join(' '));
    } else if (method === 'Runtime.exceptionThrown') {
      const details = params.exceptionDetails;
      this.problems.push('uncaught: ' + (details.exception ? details.exception.description : details.text));
    } else if (method === 'Log.entryAdded' && params.entry.level === 'error' && params.entry.source !== 'network') {
      this.problems.push(`log ${params.entry.source}: ${params.entry.text}`);
    }
    for (const listener of this.listeners) listener(method, params);
  }

  send(method, params = {}) {
    const id = this.nextId++;
    return new Promise((resolve, reject) => {
      this.waiting.set(id, {resolve, reject, method});
      this.socket.send(JSON.stringify({id, method, params}));
    });
  }

  // The value of a JavaScript expression in the page, awaited when it is a promise.
  async evaluate(expression) {
    const result = await this.send('Runtime.evaluate', {expression, awaitPromise: true, returnByValue: true});
    if (result.exceptionDetails) {
      throw new Error(`${expression}: ${result.exceptionDetails.exception?.description ?? result.exceptionDetails.text}`);
    }
    return result.result.value;
  }

  // Waits, in real time, until the expression is true in the page.
  async waitFor(expression, what, timeoutMs = 60000) {
    const deadline = Date.now() + timeoutMs;
    for (;;) {
      try {
        if (await this.evaluate(expression)) return;
      } catch (error) {
        // the page may be between documents
      }
      if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}`);
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
  }

  async navigate(url) {
    const loaded = this.nextEvent('Page.loadEventFired');
    await this.send('Page.navigate', {url});
    await loaded;
  }

  async reload() {
    const loaded = this.nextEvent('Page.loadEventFired');
    await this.send('Page.reload', {ignoreCache: false});
    await loaded;
  }

  nextEvent(wanted) {
    return new Promise((resolve) => {
      const listener = (method, params) => {
        if (method !== wanted) return;
        this.listeners.splice(this.listeners.indexOf(listener), 1);
        resolve(params);
      };
      this.listeners.push(listener);
    });
  }

  async screenshot(file) {
    const shot = await this.send('Page.captureScreenshot', {format: 'png'});
    fs.writeFileSync(file, Buffer.from(shot.data, 'base64'));
  }

  // What the tab shows now, as {width, height, rgba}.
  async picture() {
    const shot = await this.send('Page.captureScreenshot', {format: 'png'});
    return decodePng(Buffer.from(shot.data, 'base64'));
  }

  // Resolves once the page has run its next frame (asked past any hold of the frame loop).
  nextFrame() {
    return this.evaluate('new Promise((resolve) => yumeFrames.ask(() => resolve(true)))');
  }

  // Sends an input event and waits until the page has handled it: the protocol's answer may
  // come first when the page is busy, and the page may run a frame before it takes the event.
  async input(method, params, domEvent) {
    const seen = `window.yumeInputSeen.${domEvent}`;
    const before = await this.evaluate(seen);
    await this.send(method, params);
    await this.waitFor(`${seen} > ${before}`, `the page to take a ${domEvent}`);
  }

  // A key held through exactly one frame of the page, for a game that reads on each frame
  // whether a key is held: once the page has taken the press, the frame loop runs one frame
  // and is held until the release is taken. A press held for a time instead is seen on two
  // frames when the page runs slowly, and a menu's cursor or a results page moves twice.
  async pressKey(key) {
    const event = {key: key.key, code: key.code, windowsVirtualKeyCode: key.keyCode, nativeVirtualKeyCode: key.keyCode};
    await this.input('Input.dispatchKeyEvent', key.text ? {type: 'keyDown', text: key.text, ...event} : {type: 'rawKeyDown', ...event}, 'keydown');
    await this.evaluate('yumeFrames.holdAfterNextFrame().then(() => true)');
    await this.input('Input.dispatchKeyEvent', {type: 'keyUp', ...event}, 'keyup');
    await this.evaluate('yumeFrames.release(), true');
  }

  // A finger down at a point of the viewport for one frame, lifted, and a frame for the lift,
  // so that the next tap is a tap of its own.
  async tap(x, y) {
    await this.input('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [{x, y}]}, 'touchstart');
    await this.nextFrame();
    await this.input('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []}, 'touchend');
    await this.nextFrame();
  }
}

class Browser {
  static async launch(options = {}) {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'yume-chromium-'));
    // A process group of its own, so that closing ends its helpers too.
    const child = childProcess.spawn(CHROMIUM, chromiumFlags(profile, options),
      {stdio: ['ignore', 'ignore', 'pipe'], detached: true});
    const port = await new Promise((resolve, reject) => {
      let said = '';
      const timer = setTimeout(() => reject(new Error('chromium did not start: ' + said)), 60000);
      child.stderr.on('data', (chunk) => {
        said += chunk;
        const found = /DevTools listening on ws:\/\/[^:]+:(\d+)\//.exec(said);
        if (found) {
          clearTimeout(timer);
          resolve(Number(found[1]));
        }
      });
      child.on('exit', (code) => reject(new Error(`chromium ended (${code}): ${said}`)));
    });
    return new Browser(child, port, profile);
  }

  constructor(child, port, profile) {
    this.child = child;
    this.port = port;
    this.profile = profile;
  }

  // A page (tab) of this browser at the URL, with its problems counted from the start.
  async open(url, viewport = {width: 1000, height: 600}) {
    const targets = await getJson(this.port, '/json/list');
    const target = targets.find((each) => each.type === 'page');
    const socket = new WebSocket(target.webSocketDebuggerUrl, {perMessageDeflate: false, maxPayload: 1 << 28});
    await new Promise((resolve, reject) => { socket.on('open', resolve); socket.on('error', reject); });
    const page = new Page(socket);
    for (const domain of ['Page', 'Runtime', 'Log', 'Network']) await page.send(`${domain}.enable`);
    await page.send('Page.addScriptToEvaluateOnNewDocument', {source: INSTRUMENT});
    await page.send('Emulation.setDeviceMetricsOverride',
      {width: viewport.width, height: viewport.height, deviceScaleFactor: 1, mobile: false});
    if (url) await page.navigate(url);
    return page;
  }

  async close() {
    const ended = new Promise((resolve) => this.child.once('exit', resolve));
    try {
      process.kill(-this.child.pid, 'SIGKILL');
    } catch (error) {
      // already gone
    }
    await ended;
    fs.rmSync(this.profile, {recursive: true, force: true, maxRetries: 10, retryDelay: 100});
  }
}

module.exports = {Browser, CHROMIUM};
