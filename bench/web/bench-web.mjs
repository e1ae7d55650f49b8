// Benchmarks of the page in headless Chromium (one run each, fresh profiles): the time from
// navigation to the first interactive frame on a cold load, and the table frame with 100
// d6 in flight (bench/web/hold-and-throw.txt), each frame timed around the animation-frame
// callback that runs the program's frame (physics, controller, dice, UI and the GL commands;
// the browser's GPU process draws apart). The program stands at most 100 dice, so 300 are not run here.
// Then the table-frame benchmark of bench/dice built for wasm (bench/web/TableFrameWeb.cpp,
// headless, no drawing: the same work as the desktop's dice_table_frame_bench), and the CSV
// scanner's portable and wasm128 kernels under node (bench/web/CsvScannerWeb.cpp).
// Usage: node bench-web.mjs REPO_ROOT   (after scripts/web --bench; prints one line per figure)
import {spawnSync} from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import {createRequire} from 'node:module';
import os from 'node:os';
import path from 'node:path';

const root = path.resolve(process.argv[2] || ".");
// puppeteer-core as scripts/test-web installs it, in web/test.
const puppeteer = createRequire(path.join(root, 'web/test/package.json'))('puppeteer-core');
const served = {'/': path.join(root, 'build/web'), '/bench/': path.join(root, 'bench/web'),
                '/table-frame/': path.join(root, 'build/web-bench')};
const types = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
               '.webmanifest': 'application/manifest+json', '.png': 'image/png'};

function serve() {
  const server = http.createServer((request, response) => {
    const url = new URL(request.url, 'http://localhost');
    const prefix = Object.keys(served).filter((p) => url.pathname.startsWith(p)).sort((a, b) => b.length - a.length)[0];
    let file = path.join(served[prefix], decodeURIComponent(url.pathname.slice(prefix.length)));
    if (fs.existsSync(file) && fs.statSync(file).isDirectory()) file = path.join(file, 'index.html');
    if (!file.startsWith(served[prefix]) || !fs.existsSync(file)) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, {'Content-Type': types[path.extname(file)] || 'application/octet-stream'});
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const dumpExists = (page, name) =>
  page.evaluate((file) => typeof Module !== 'undefined' && Module.FS && Module.FS.analyzePath(file).exists, '/out/' + name)
    .catch(() => false);

async function waitForDump(page, name, timeoutMs) {
  const started = Date.now();
  while (!(await dumpExists(page, name))) {
    if (Date.now() - started > timeoutMs) throw new Error(`no ${name} within ${timeoutMs / 1000} s`);
    await sleep(5);
  }
}

async function freshPage(browser) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  // The browser runs the program's loop from requestAnimationFrame: time each callback while
  // window.frameTimes is set.
  await page.evaluateOnNewDocument(() => {
    const request = window.requestAnimationFrame.bind(window);
    window.requestAnimationFrame = (callback) => request((now) => {
      const began = performance.now();
      callback(now);
      if (window.frameTimes) window.frameTimes.push(performance.now() - began);
    });
  });
  await page.setViewport({width: 540, height: 960, isMobile: true, hasTouch: true});
  return {context, page};
}

async function coldLoad(browser, base) {
  const {context, page} = await freshPage(browser);
  const started = Date.now();
  await page.goto(base + '?skip-tutorial&script=/bench/first-frame.txt', {waitUntil: 'domcontentloaded'});
  await waitForDump(page, 'first-frame.json', 60000);
  const elapsed = Date.now() - started;
  const loaded = await page.evaluate(() => performance.getEntriesByType('resource')
    .filter((entry) => /dice-table\.(wasm|data|js)$/.test(entry.name))
    .map((entry) => `${entry.name.split('/').pop()} ${Math.round(entry.duration)} ms`).join(', '));
  console.log(`cold load to the first interactive frame: ${elapsed} ms (${loaded})`);
  await context.close();
}

async function flight(browser, base, count) {
  const {context, page} = await freshPage(browser);
  await page.goto(`${base}?skip-tutorial&seed=1&fixed-dt=0.016666668&set=${count}d6&script=/bench/hold-and-throw.txt`);
  await waitForDump(page, 'ready.json', 120000);
  await page.evaluate(() => { window.frameTimes = []; });
  await waitForDump(page, 'done.json', 300000);
  const times = (await page.evaluate(() => window.frameTimes)).sort((a, b) => a - b);
  const mean = times.reduce((sum, t) => sum + t, 0) / times.length;
  const at = (q) => times[Math.min(times.length - 1, Math.floor(q * times.length))];
  console.log(`table frame, ${count} d6 in flight: mean ${mean.toFixed(2)} ms, median ${at(0.5).toFixed(2)} ms, ` +
              `95th ${at(0.95).toFixed(2)} ms, worst ${times[times.length - 1].toFixed(2)} ms over ${times.length} frames`);
  await context.close();
}

async function tableFrame(browser, base) {
  const {context, page} = await freshPage(browser);
  const finished = new Promise((resolve, reject) => {
    page.on('pageerror', (error) => reject(new Error(`the benchmark stopped: ${error}`)));
    page.on('console', (message) => {
      if (message.text().startsWith('table frame wasm')) console.log(message.text());
      if (message.text() === 'table frame wasm: done') resolve();
    });
  });
  await page.goto(base + 'table-frame/');
  await finished;
  await context.close();
}

const server = await serve();
const base = `http://127.0.0.1:${server.address().port}/`;
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'dice-web-bench-'));
const args = ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
              '--disable-quic', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'];
if (process.getuid?.() === 0) args.push('--no-sandbox');  // Chromium refuses to start as root otherwise
const browser = await puppeteer.launch({executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true,
                                        userDataDir: profile, args});
try {
  await coldLoad(browser, base);
  await flight(browser, base, 100);
  await tableFrame(browser, base);
  const scanner = spawnSync(process.execPath, [path.join(root, 'build/web-bench/csv-scanner-web.js')],
                            {encoding: 'utf8', timeout: 300000});
  process.stdout.write(scanner.stdout || `csv scanner wasm: no result (${scanner.error || scanner.stderr})\n`);
} finally {
  await browser.close();
  server.close();
  fs.rmSync(profile, {recursive: true, force: true});
}
