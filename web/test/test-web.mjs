// Drives the built page (build/web) in headless Chromium with touch events, as a phone's
// finger would: the first-run tutorial, a held roll, a flick, the result equal to the dice's
// total, the menu, a reload that keeps the set and the options, a turned phone, the back key,
// the camera's roll through the browser's camera (granted and refused), the scenario scene
// with its own package, and an example script played in the page to its end (its faces
// compared with the desktop's run of the same seed). Every screenshot is taken upright
// (540x960) and turned (960x540).
// Usage: node test-web.mjs REPO_ROOT OUTPUT_DIR [NATIVE_PROGRAM]
import {spawnSync} from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';

import puppeteer from 'puppeteer-core';

const [root, output, nativeProgram] = process.argv.slice(2);
const served = {'/': path.join(root, 'build/web'), '/test/': path.join(root, 'web/test/scripts'),
                '/examples/': path.join(root, 'examples')};
const types = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
               '.json': 'application/json', '.webmanifest': 'application/manifest+json', '.png': 'image/png'};
fs.mkdirSync(output, {recursive: true});

let passed = 0;
let failed = 0;
function check(name, ok, detail = '') {
  if (ok) passed++;
  else failed++;
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${name}${detail ? ': ' + detail : ''}`);
}

// A static server for the page, the test's scripts and the examples, on loopback only.
function serve() {
  const server = http.createServer((request, response) => {
    const url = new URL(request.url, 'http://localhost');
    const prefix = Object.keys(served).filter((p) => url.pathname.startsWith(p)).sort((a, b) => b.length - a.length)[0];
    let file = path.join(served[prefix], decodeURIComponent(url.pathname.slice(prefix.length)) || 'index.html');
    if (!file.startsWith(served[prefix]) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      if (fs.existsSync(path.join(file, 'index.html'))) file = path.join(file, 'index.html');
      else {
        response.writeHead(404).end();
        return;
      }
    }
    response.writeHead(200, {'Content-Type': types[path.extname(file)] || 'application/octet-stream'});
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

function chromiumPath() {
  for (const candidate of [process.env.CHROMIUM, '/usr/bin/chromium', '/usr/bin/chromium-browser']) {
    if (candidate && fs.existsSync(candidate)) return candidate;
  }
  throw new Error('no chromium found (set CHROMIUM)');
}

// The fake camera's film: a dark room for six seconds, then half a second of a bright flash,
// over and over (the browser loops it), as YUV 4:2:0 frames.
function writeFlashFilm(file) {
  const width = 64;
  const height = 64;
  const frames = [];
  for (let frame = 0; frame < 65; ++frame) {
    const luma = frame < 60 ? 30 : 230;
    frames.push(Buffer.from('FRAME\n'), Buffer.alloc(width * height, luma), Buffer.alloc(width * height / 2, 128));
  }
  fs.writeFileSync(file, Buffer.concat([Buffer.from(`YUV4MPEG2 W${width} H${height} F10:1 Ip A1:1 C420jpeg\n`), ...frames]));
}

// A browser with a fake camera, whose prompt says yes to every site when `cameraPromptSaysYes`
// (else the sites' permissions as the test sets them decide).
async function launch(profile, cameraPromptSaysYes = true) {
  const film = path.join(profile, 'flash.y4m');
  writeFlashFilm(film);
  const args = ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
                '--disable-quic', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
                '--autoplay-policy=no-user-gesture-required',
                '--use-fake-device-for-media-stream', `--use-file-for-fake-video-capture=${film}`];
  if (cameraPromptSaysYes) args.push('--use-fake-ui-for-media-stream');
  if (process.getuid?.() === 0) args.push('--no-sandbox');  // Chromium refuses to start as root otherwise
  return puppeteer.launch({executablePath: chromiumPath(), headless: true, userDataDir: profile, args});
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// The page's file system: a dump the page's script wrote, once it is there.
async function readDump(page, name, timeoutMs = 60000) {
  const started = Date.now();
  while (Date.now() - started < timeoutMs) {
    const text = await page.evaluate((file) => {
      try {
        return Module.FS.analyzePath(file).exists ? Module.FS.readFile(file, {encoding: 'utf8'}) : null;
      } catch (error) {
        return null;
      }
    }, '/out/' + name);
    if (text) return JSON.parse(text);
    await sleep(100);
  }
  throw new Error(`the page wrote no ${name} within ${timeoutMs / 1000} s`);
}

const control = (dump, name) => dump.controls.find((c) => c.name === name);

async function tap(page, [x, y]) {
  await page.touchscreen.touchStart(x, y);
  await sleep(80);
  await page.touchscreen.touchEnd();
  await sleep(300);
}

async function hold(page, [x, y], ms) {
  await page.touchscreen.touchStart(x, y);
  await sleep(ms);
  await page.touchscreen.touchEnd();
}

// One step of the finger in each of the page's frames up to the lift, towards `towards` (the
// middle of the table, so that no wall ends the throw early). The table throws a die by the
// steps of its last frames, and a frame without a step weakens or loses the throw; steps
// sent from outside the page arrive a few frames apart on a loaded machine, so the touches
// are dispatched from the page's own animation frames.
async function flick(page, [x, y], towards, length, steps) {
  await page.evaluate(async (x, y, towards, length, steps) => {
    const canvas = document.getElementById('canvas');
    const distance = Math.hypot(towards[0] - x, towards[1] - y);
    const [dx, dy] = distance < 20 ? [1, 0] : [(towards[0] - x) / distance, (towards[1] - y) / distance];
    const fire = (type, px, py) => {
      const touch = new Touch({identifier: 7, target: canvas, clientX: px, clientY: py, pageX: px, pageY: py});
      const down = type === 'touchend' ? [] : [touch];
      canvas.dispatchEvent(new TouchEvent(type, {bubbles: true, cancelable: true, touches: down, targetTouches: down,
                                                 changedTouches: [touch]}));
    };
    const frame = () => new Promise((resolve) => requestAnimationFrame(() => resolve()));
    fire('touchstart', x, y);
    await frame();
    for (let step = 1; step <= steps; ++step) {
      fire('touchmove', x + (dx * length * step) / steps, y + (dy * length * step) / steps);
      await frame();
    }
    fire('touchend', x + dx * length, y + dy * length);
  }, x, y, towards, length, steps);
}

const countedTotal = (dump) => dump.dice.reduce((sum, die) => sum + die.counted, 0);

const upright = {width: 540, height: 960, isMobile: true, hasTouch: true, deviceScaleFactor: 1};
const turned = {width: 960, height: 540, isMobile: true, hasTouch: true, deviceScaleFactor: 1};

// A screenshot upright and one of the phone turned, after which it stands upright again
// (the page lays itself out anew each time; what the test taps next is read afterwards).
async function shoot(page, name) {
  await page.screenshot({path: path.join(output, `${name}.png`)});
  await page.setViewport(turned);
  await sleep(700);
  await page.screenshot({path: path.join(output, `${name}-turned.png`)});
  await page.setViewport(upright);
  await sleep(700);
}

async function openPage(browser, base, query) {
  const page = await browser.newPage();
  await page.setViewport(upright);
  const errors = [];
  page.fetched = [];
  page.on('request', (request) => page.fetched.push(new URL(request.url()).pathname));
  page.on('pageerror', (error) => errors.push(error.message));
  page.on('console', (message) => {
    if (process.env.DICE_WEB_TEST_VERBOSE) console.log('page: ' + message.text());
    if (/Aborted|RuntimeError|failed|line \d+:/.test(message.text())) errors.push(message.text());
  });
  page.errors = errors;
  await page.goto(base + query);
  return page;
}

async function waitForStore(page) {
  await page.waitForFunction(() => Module.diceStore && Module.diceStore.copies > 0 && Module.diceStore.idle(),
                             {timeout: 30000});
}

async function firstRun(browser, base) {
  const page = await openPage(browser, base, '?script=test/first-run-touch.txt');
  const started = Date.now();
  const start = await readDump(page, 'start.json', 90000);
  check('the page starts on a fresh profile', true, `first dump after ${Date.now() - started} ms`);
  check('the table\'s first load leaves the story\'s package out', !page.fetched.some((file) => /story\./.test(file)),
        page.fetched.join(' '));
  await shoot(page, 'first-run-welcome');
  check('a fresh profile opens the first-run tutorial', start.tutorial === 'intro' && start.dialog?.kind === '1button',
        `tutorial ${start.tutorial}`);
  const ok = control(start, 'Dialog1Button');
  await tap(page, ok.screen);
  await tap(page, ok.screen);
  const pointer = await readDump(page, 'roll-pointer.json');
  await shoot(page, 'first-run-roll-pointer');
  const roll = control(pointer, 'RollButton') || control(pointer, 'TutorialRollButton');
  console.log('info roll button controls: ' + JSON.stringify(pointer.controls.filter((c) => /Roll/.test(c.name))));
  check('two touches on OK lead to the roll button', Boolean(roll));
  await hold(page, roll.screen, 1000);
  const rolled = await readDump(page, 'rolled.json', 90000);
  await shoot(page, 'first-run-result');
  check('a held roll throws the dice and they come to rest', rolled.dice.length > 0 && rolled.dice.every((d) => d.rest));
  check('the result shown is the dice\'s total', rolled.total === countedTotal(rolled) && String(rolled.label?.total ?? rolled.total) !== '',
        `total ${rolled.total}, dice ${rolled.dice.map((d) => d.counted).join('+')}`);
  check('no errors in the page', page.errors.length === 0, page.errors.join(' | '));
  await page.close();
}

async function table(browser, base) {
  // Seeded with a fixed delta, so that the dice lie where they lay in every run before.
  const page = await openPage(browser, base, '?skip-tutorial&seed=1&fixed-dt=0.016666668&set=3d6%2Bd20&script=test/table-touch.txt');
  const before = await readDump(page, 'table.json', 90000);
  check('the table stands the set of the address', before.dice.length === 4, `${before.dice.length} dice`);
  await flick(page, before.dice[0].screen, [270, 420], 200, 6);
  const flicked = await readDump(page, 'flicked.json', 90000).catch(async (error) => {
    await page.screenshot({path: path.join(output, 'flick-not-rolled.png')});
    throw error;
  });
  await shoot(page, 'flick-result');
  check('a flick rolls and the result is the dice\'s total', flicked.total === countedTotal(flicked),
        `total ${flicked.total}`);
  await tap(page, control(flicked, 'MenuButton').screen);
  const menu = await readDump(page, 'menu.json');
  await shoot(page, 'menu');
  check('the menu opens', Boolean(control(menu, 'MenuBack')));
  await tap(page, control(menu, 'ToggleSound').screen);
  await tap(page, control(menu, 'MenuBack').screen);
  const closed = await readDump(page, 'closed.json');
  check('the menu switches the sound off and closes', closed.options?.sound === 'off' || closed.options?.sound === false,
        JSON.stringify(closed.options));
  await waitForStore(page);
  check('no errors in the page', page.errors.length === 0, page.errors.join(' | '));
  await page.close();
  return closed;
}

async function reload(browser, base, closed) {
  const page = await openPage(browser, base, '?script=test/reloaded.txt');
  const reloaded = await readDump(page, 'reloaded.json', 90000);
  await page.screenshot({path: path.join(output, 'reloaded.png')});
  const kinds = (dump) => dump.dice.map((d) => `${d.type}:${d.matType}:${d.color}:${d.fontType}`).join(',');
  check('a reload keeps the set', kinds(reloaded) === kinds(closed), kinds(reloaded));
  check('a reload keeps the options', JSON.stringify(reloaded.options) === JSON.stringify(closed.options));
  check('a reload does not replay the tutorial', !reloaded.dialog);
  // Browsers that ask before they report motion are asked on a touch; this one is told yes.
  await browser.defaultBrowserContext().overridePermissions(base.replace(/\/$/, ''), ['accelerometer', 'gyroscope']);
  await tap(page, [20, 20]);
  await sleep(300);
  const motion = await page.evaluate(async () => {
    window.dispatchEvent(new DeviceMotionEvent('devicemotion', {accelerationIncludingGravity: {x: 0, y: 9.8, z: 0}}));
    const offered = Module.diceMotion !== null;
    await new Promise((resolve) => setTimeout(resolve, 300));
    return {offered, taken: Module.diceMotion === null};
  });
  check('the device\'s motion reaches the program', motion.offered && motion.taken, JSON.stringify(motion));
  await page.setViewport(turned);
  const landscape = await readDump(page, 'turned.json');
  await page.screenshot({path: path.join(output, 'reloaded-turned.png')});
  const roll = control(landscape, 'RollButton');
  check('a turned phone lays the table out in landscape', roll && roll.screen[0] > 960 / 2,
        roll ? `roll button at ${roll.screen.map(Math.round)}` : 'no roll button');
  check('no errors in the page', page.errors.length === 0, page.errors.join(' | '));
  await page.close();
}

// examples/back-key.txt in the page: the back key closes each screen, and on the plain
// table it does nothing (the page has no quit to ask about).
async function backKey(browser, base) {
  const fresh = await browser.createBrowserContext();
  const page = await openPage(fresh, base, '?skip-tutorial&script=/examples/back-key.txt');
  const screens = ['menu', 'picker', 'removal', 'history', 'bookmarks'];
  const closed = [];
  for (const screen of screens) {
    const dump = await readDump(page, `back-key-${screen}.json`, 90000);
    if (!dump.dialog && control(dump, 'RollButton')) closed.push(screen);
  }
  check('the back key closes every screen in the page', closed.length === screens.length, closed.join(', '));
  const question = await readDump(page, 'back-key-question.json');
  await shoot(page, 'back-key-table');
  check('on the plain table the back key asks nothing in the page', !question.dialog && !control(question, 'DialogExitYes'),
        JSON.stringify(question.dialog ?? null));
  check('no errors in the page', page.errors.length === 0, page.errors.join(' | '));
  await fresh.close();

  // The browser's own back, as a phone's back key gives it.
  const other = await browser.createBrowserContext();
  const backed = await openPage(other, base, '?skip-tutorial&script=test/browser-back.txt');
  await readDump(backed, 'back-menu.json', 90000);
  const address = backed.url();
  await backed.evaluate(() => history.back());
  const menuClosed = await readDump(backed, 'back-closed.json', 30000);
  await backed.evaluate(() => history.back());
  const table = await readDump(backed, 'back-table.json', 30000);
  check('the browser\'s back closes the menu and leaves the table as it is', !control(menuClosed, 'MenuBack') &&
        !table.dialog && Boolean(control(table, 'RollButton')) && backed.url() === address, backed.url());
  await other.close();
}

// The hand-motion trigger through the browser's camera: granted, a flash before the lens
// rolls the dice; refused, the switch stays off and no prompt of the program's own shows.
async function camera(browser, base) {
  const granted = await browser.createBrowserContext();
  await granted.overridePermissions(base.replace(/\/$/, ''), ['camera']);
  let page = await openPage(granted, base, '?skip-tutorial&script=test/camera.txt');
  const menu = await readDump(page, 'camera-menu.json', 90000);
  await shoot(page, 'camera-menu');
  check('the menu\'s camera switch gets the browser\'s camera', menu.options.motion === true &&
        menu.options.cameraPermitted && menu.options.cameraSupported, JSON.stringify(menu.options));
  const table = await readDump(page, 'camera-table.json', 30000);
  const rolled = await readDump(page, 'camera-rolled.json', 90000);
  await shoot(page, 'camera-rolled');
  check('a flash before the camera rolls the dice', rolled.history.length > table.history.length &&
        rolled.dice.every((d) => d.rest) && rolled.total === countedTotal(rolled),
        `history ${table.history.length} -> ${rolled.history.length}, total ${rolled.total}`);
  check('no errors in the page', page.errors.length === 0, page.errors.join(' | '));
  await waitForStore(page);
  await page.close();
  page = await openPage(granted, base, '?script=test/camera-reloaded.txt');
  const reopened = await readDump(page, 'camera-reloaded.json', 90000);
  const again = await readDump(page, 'camera-reloaded-rolled.json', 90000);
  check('after a reload the granted camera rolls again', reopened.options.motion === true &&
        reopened.options.cameraPermitted && again.history.length > reopened.history.length,
        `history ${reopened.history.length} -> ${again.history.length}`);
  await granted.close();

  // A browser of its own whose prompt does not say yes, and the site's camera refused.
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'dice-web-refused-'));
  const refusing = await launch(profile, false);
  try {
    const refused = refusing.defaultBrowserContext();
    await refused.setPermission(base.replace(/\/$/, ''), {permission: {name: 'camera'}, state: 'denied'});
    page = await openPage(refused, base, '?skip-tutorial&script=test/camera-denied.txt');
    const denied = await readDump(page, 'camera-denied.json', 90000);
    await shoot(page, 'camera-refused');
    check('a refused camera leaves the switch off', denied.options.motion === false && !denied.options.cameraPermitted &&
          !control(denied, 'PermissionAllow'), JSON.stringify(denied.options));
  } finally {
    await refusing.close();
    fs.rmSync(profile, {recursive: true, force: true});
  }
}

// The scenario scene: its package comes with it, the busy element turns while the story
// loads, and its first page reads as on the desktop.
async function story(browser, base) {
  const fresh = await browser.createBrowserContext();
  const page = await fresh.newPage();
  await page.setViewport(upright);
  // Each time the busy element is shown or hidden, from the page's first moment.
  await page.evaluateOnNewDocument(() => {
    window.diceBusy = [];
    document.addEventListener('DOMContentLoaded', () => {
      const busy = document.getElementById('busy');
      new MutationObserver(() => window.diceBusy.push(busy.classList.contains('done') ? 'hidden' : 'shown'))
        .observe(busy, {attributes: true, attributeFilter: ['class']});
    });
  });
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  const fetched = [];
  page.on('request', (request) => fetched.push(new URL(request.url()).pathname));
  await page.goto(base + '?scene=scenario&lang=ja&script=test/story-first-page.txt');
  const title = await readDump(page, 'story-title.json', 90000);
  await shoot(page, 'story-title');
  check('the scenario scene opens its title with the story\'s package', title.scenario !== undefined &&
        fetched.includes('/story.data'), fetched.filter((file) => /story/.test(file)).join(' '));
  const first = await readDump(page, 'story-page.json', 90000);
  await shoot(page, 'story-first-page');
  check('the story plays its first page in the page', first.message.shown && first.message.waiting &&
        first.message.text.length > 0, first.message.text);
  const busy = await page.evaluate(() => window.diceBusy);
  check('the busy element shows while the story loads', busy.indexOf('shown') > busy.indexOf('hidden') &&
        busy[busy.length - 1] === 'hidden', busy.join(' '));
  check('no errors in the page', errors.length === 0, errors.join(' | '));
  await fresh.close();
  if (!nativeProgram) return;
  const data = fs.mkdtempSync(path.join(os.tmpdir(), 'dice-web-native-'));
  spawnSync(nativeProgram, ['--headless', '--data-dir', data, '--scene', 'scenario', '--lang', 'ja', '--script',
                            path.join(root, 'web/test/scripts/story-first-page.txt')], {cwd: data});
  const desktop = JSON.parse(fs.readFileSync(path.join(data, 'out/story-page.json'), 'utf8'));
  check('the first page reads as on the desktop', desktop.message.text === first.message.text &&
        JSON.stringify(desktop.background) === JSON.stringify(first.background), desktop.message.text);
  fs.rmSync(data, {recursive: true, force: true});
}

// examples/roll.txt with a fixed seed and delta, in the page and on the desktop.
async function sameSeed(browser, base) {
  // A profile of its own: a fresh data folder, as the desktop run has.
  const fresh = await browser.createBrowserContext();
  const page = await openPage(fresh, base, '?skip-tutorial&seed=1&fixed-dt=0.016666668&script=/examples/roll.txt');
  const webDump = await readDump(page, 'roll.json', 120000);
  check('an example script plays in the page to its end', webDump.dice.length > 0);
  await fresh.close();
  if (!nativeProgram) return;
  const data = fs.mkdtempSync(path.join(os.tmpdir(), 'dice-web-native-'));
  const run = spawnSync(nativeProgram, ['--headless', '--data-dir', data, '--skip-tutorial', '--seed', '1',
                                        '--script', path.join(root, 'examples/roll.txt')], {cwd: data, timeout: 120000});
  const nativeDump = JSON.parse(fs.readFileSync(path.join(data, 'out/roll.json'), 'utf8'));
  fs.rmSync(data, {recursive: true, force: true});
  const faces = (dump) => dump.dice.map((d) => d.value).join(',');
  console.log(`info same seed: page ${faces(webDump)}, desktop ${faces(nativeDump)} (exit ${run.status})`);
  check('the same seed gives the same faces in the page and on the desktop', faces(webDump) === faces(nativeDump),
        `page ${faces(webDump)}, desktop ${faces(nativeDump)}`);
}

// No wait of the run may hang it: every one has its own timeout, and the whole run has this one.
const kRunTimeoutMs = 15 * 60 * 1000;
setTimeout(() => {
  console.log(`FAIL the run ends within ${kRunTimeoutMs / 60000} minutes`);
  process.exit(1);
}, kRunTimeoutMs).unref();

const server = await serve();
const base = `http://127.0.0.1:${server.address().port}/`;
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'dice-web-profile-'));
const browser = await launch(profile);
try {
  await firstRun(browser, base);
  const closed = await table(browser, base);
  await reload(browser, base, closed);
  await backKey(browser, base);
  await camera(browser, base);
  await story(browser, base);
  await sameSeed(browser, base);
} catch (error) {
  check('the run goes through', false, error.stack);
} finally {
  await browser.close();
  server.close();
  fs.rmSync(profile, {recursive: true, force: true});
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
