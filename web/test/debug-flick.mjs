import puppeteer from 'puppeteer-core';
import http from 'node:http'; import fs from 'node:fs'; import path from 'node:path';
const root = '/work/wt/weba';
const served = {'/': path.join(root, 'build/web'), '/test/': path.join(root, 'web/test/scripts')};
const server = http.createServer((req, res) => {
  const url = new URL(req.url, 'http://x'); const prefix = url.pathname.startsWith('/test/') ? '/test/' : '/';
  let file = path.join(served[prefix], url.pathname.slice(prefix.length) || 'index.html');
  if (!fs.existsSync(file)) { res.writeHead(404).end(); return; }
  res.writeHead(200, {'Content-Type': file.endsWith('.wasm') ? 'application/wasm' : file.endsWith('.js') ? 'text/javascript' : 'text/html'});
  fs.createReadStream(file).pipe(res);
});
await new Promise((r) => server.listen(0, '127.0.0.1', r));
const base = `http://127.0.0.1:${server.address().port}/`;
const browser = await puppeteer.launch({executablePath: '/usr/bin/chromium', headless: true, args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader']});
const page = await browser.newPage();
await page.setViewport({width: 540, height: 960, isMobile: true, hasTouch: true, deviceScaleFactor: 1});
page.on('console', (m) => console.log('page: ' + m.text()));
await page.goto(base + '?skip-tutorial&debug&set=3d6%2Bd20&script=test/table-touch.txt');
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
let dump = null;
for (let i = 0; i < 600 && !dump; ++i) { await sleep(100); dump = await page.evaluate(() => { try { return Module.FS.readFile('/out/table.json', {encoding: 'utf8'}); } catch (e) { return null; } }); }
dump = JSON.parse(dump);
console.log('die0', JSON.stringify(dump.dice[0].screen), 'state', dump.state);
await page.screenshot({path: '/tmp/weba-flick-before.png'});
const [x, y] = dump.dice[0].screen;
await page.touchscreen.touchStart(x, y);
for (let s = 1; s <= 10; ++s) { await sleep(10); await page.touchscreen.touchMove(x, y - 300 * s / 10); }
await page.touchscreen.touchEnd();
await sleep(3000);
await page.screenshot({path: '/tmp/weba-flick-after.png'});
await browser.close(); server.close();
