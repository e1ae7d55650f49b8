import puppeteer from 'puppeteer-core';
const browser = await puppeteer.launch({executablePath: '/usr/bin/chromium', headless: true,
  args: ['--no-sandbox', '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
         '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-quic']});
const page = await browser.newPage();
await page.setViewport({width: 540, height: 960, isMobile: true, hasTouch: true});
page.on('console', (m) => console.log('console:', m.type(), m.text()));
page.on('pageerror', (e) => console.log('pageerror:', e.message));
await page.goto('http://127.0.0.1:8731/' + (process.argv[2] || ''));
await new Promise((r) => setTimeout(r, 8000));
await page.screenshot({path: '/tmp/h25shot.png'});
await browser.close();
