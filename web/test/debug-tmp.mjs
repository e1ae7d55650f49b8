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
const browser = await puppeteer.launch({executablePath: '/usr/bin/chromium', headless: true, args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--use-fake-device-for-media-stream', '--use-fake-ui-for-media-stream']});
const page = await browser.newPage();
await page.setViewport({width: 540, height: 960, isMobile: true, hasTouch: true});
page.on('console', (m) => console.log('page: ' + m.text()));
page.on('pageerror', (e) => console.log('error: ' + e.message));
await page.goto(base + process.argv[2]);
await new Promise((r) => setTimeout(r, Number(process.argv[3] || 20000)));
await page.screenshot({path: '/tmp/weba-debug.png'});
await browser.close(); server.close();
