// Drives the built page (build/web) in headless Chromium with touch events, as a phone's
// finger would: the first-run tutorial, a held roll, a flick, the result equal to the dice's
// total, the menu, a reload that keeps the set and the options, a turned phone, and an
// example script played in the page to its end (its faces compared with the desktop's run
// of the same seed).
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

async function launch(profile) {
  const args = ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
                '--disable-quic', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
                '--autoplay-policy=no-user-gesture-required'];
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

// The browser's next animation frame, in which the program runs its next frame.
const nextFrame = (page) => page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => resolve())));

// One move a frame, the finger lifted right after the last: the table throws a die by how far
// the finger went in its last frames, and moves paced by the clock instead left frames without
// a move before the lift now and then (one flick in five was then a drag that placed the die).
async function flick(page, [x, y], dy, steps) {
  await page.touchscreen.touchStart(x, y);
  await nextFrame(page);
  for (let step = 1; step <= steps; ++step) {
    await page.touchscreen.touchMove(x, y + (dy * step) / steps);
    if (step < steps) await nextFrame(page);
  }
  await page.touchscreen.touchEnd();
}

const countedTotal = (dump) => dump.dice.reduce((sum, die) => sum + die.counted, 0);

async function openPage(browser, base, query, viewport = {width: 540, height: 960}) {
  const page = await browser.newPage();
  await page.setViewport({...viewport, isMobile: true, hasTouch: true, deviceScaleFactor: 1});
  const errors = [];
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
  await page.screenshot({path: path.join(output, 'first-run-welcome.png')});
  check('a fresh profile opens the first-run tutorial', start.tutorial === 'intro' && start.dialog?.kind === '1button',
        `tutorial ${start.tutorial}`);
  const ok = control(start, 'Dialog1Button');
  await tap(page, ok.screen);
  await tap(page, ok.screen);
  const pointer = await readDump(page, 'roll-pointer.json');
  await page.screenshot({path: path.join(output, 'first-run-roll-pointer.png')});
  const roll = control(pointer, 'RollButton') || control(pointer, 'TutorialRollButton');
  console.log('info roll button controls: ' + JSON.stringify(pointer.controls.filter((c) => /Roll/.test(c.name))));
  check('two touches on OK lead to the roll button', Boolean(roll));
  await hold(page, roll.screen, 1000);
  const rolled = await readDump(page, 'rolled.json', 90000);
  await page.screenshot({path: path.join(output, 'first-run-result.png')});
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
  await flick(page, before.dice[0].screen, -250, 6);
  const flicked = await readDump(page, 'flicked.json', 90000).catch(async (error) => {
    await page.screenshot({path: path.join(output, 'flick-not-rolled.png')});
    throw error;
  });
  await page.screenshot({path: path.join(output, 'flick-result.png')});
  check('a flick rolls and the result is the dice\'s total', flicked.total === countedTotal(flicked),
        `total ${flicked.total}`);
  await tap(page, control(flicked, 'MenuButton').screen);
  const menu = await readDump(page, 'menu.json');
  await page.screenshot({path: path.join(output, 'menu.png')});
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
  await page.screenshot({path: path.join(output, 'reloaded-portrait.png')});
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
  await page.setViewport({width: 960, height: 540, isMobile: true, hasTouch: true, deviceScaleFactor: 1});
  const turned = await readDump(page, 'turned.json');
  await page.screenshot({path: path.join(output, 'turned-landscape.png')});
  const roll = control(turned, 'RollButton');
  check('a turned phone lays the table out in landscape', roll && roll.screen[0] > 960 / 2,
        roll ? `roll button at ${roll.screen.map(Math.round)}` : 'no roll button');
  check('no errors in the page', page.errors.length === 0, page.errors.join(' | '));
  await page.close();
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
