// The browser build in a real Chromium: the page's canvas must show, pixel for pixel, what the
// desktop editor shows for the same input (the expected frames come from its headless host),
// the saved picture must outlive a reload, and the page must do nothing while it waits.
//
//   node web_test.mjs URL EXPECTED_DIR WORK_DIR FAILURE_DIR   (CHROMIUM: the browser to drive)
import fs from 'node:fs';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const [url, expectedDir, workDir, failureDir] = process.argv.slice(2);
const downloads = path.join(workDir, 'downloads');
fs.mkdirSync(downloads, {recursive: true});

let passed = 0, failed = 0;
function check(ok, what, detail = '') {
  if (ok) {
    passed++;
    console.log(`ok   ${what}`);
  } else {
    failed++;
    console.log(`FAIL ${what} ${detail}`);
  }
  return ok;
}
const figures = {};
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
              '--disable-background-networking', '--disable-component-update', '--disable-sync',
              `--user-data-dir=${path.join(workDir, 'profile')}`, '--window-size=1400,1000'];
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM, headless: false, args, defaultViewport: null,
  ignoreDefaultArgs: ['--enable-automation'],
});

try {
  const page = await browser.newPage();
  await page.setViewport({width: 1400, height: 1000});
  page.on('pageerror', (error) => console.log(`page error: ${error.stack || error}`));
  page.on('console', (message) => console.log(`page: ${message.text()}`));
  const failedRequests = [];
  page.on('response', (response) => {
    if (response.status() >= 400) failedRequests.push(`${response.status()} ${response.url()}`);
  });
  const cdp = await page.createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', {behavior: 'allow', downloadPath: downloads});
  await cdp.send('Performance.enable');

  const expected = (name) =>
      'data:image/png;base64,' + fs.readFileSync(path.join(expectedDir, name + '.png')).toString('base64');

  // Differing pixels between the canvas and a PNG of the screen.
  async function difference(name) {
    return page.evaluate(async (source) => {
      const image = new Image();
      image.src = source;
      await image.decode();
      const scratch = document.createElement('canvas');
      scratch.width = 640;
      scratch.height = 400;
      const drawing = scratch.getContext('2d');
      drawing.drawImage(image, 0, 0);
      const want = drawing.getImageData(0, 0, 640, 400).data;
      const have = document.getElementById('screen').getContext('2d').getImageData(0, 0, 640, 400).data;
      let count = 0, first = -1;
      for (let i = 0; i < want.length; i += 4) {
        if (want[i] !== have[i] || want[i + 1] !== have[i + 1] || want[i + 2] !== have[i + 2]) {
          if (first < 0) first = i / 4;
          count++;
        }
      }
      return {count, first: first < 0 ? null : {x: first % 640, y: Math.floor(first / 640)}};
    }, expected(name));
  }

  async function screenMatches(name, what, timeout = 5000) {
    const start = Date.now();
    let last;
    while (Date.now() - start < timeout) {
      last = await difference(name);
      if (last.count === 0) return check(true, what);
      await sleep(20);
    }
    const shot = path.join(failureDir, `failure-${name}.png`);
    await (await page.$('#screen')).screenshot({path: shot});
    return check(false, what, `(${last.count} pixels differ, first at ${JSON.stringify(last.first)}; ${shot})`);
  }

  // Screen pixel to page coordinates, through the canvas's real place and scale.
  async function at(x, y) {
    const box = await page.evaluate(() => {
      const r = document.getElementById('screen').getBoundingClientRect();
      return {left: r.left, top: r.top, width: r.width, height: r.height};
    });
    return [box.left + (x + 0.5) * box.width / 640, box.top + (y + 0.5) * box.height / 400];
  }
  async function move(x, y) {
    await page.mouse.move(...await at(x, y));
  }
  async function click(x, y) {
    await move(x, y);
    await page.mouse.down();
    await sleep(50);
    await page.mouse.up();
    await sleep(50);
  }
  async function settle() {  // until no frame has come for a while
    let frames = -1;
    for (;;) {
      const now = await page.evaluate(() => Module.bittilerPage.frames);
      if (now === frames) return;
      frames = now;
      await sleep(150);
    }
  }
  const ready = () => page.waitForFunction(() => window.Module && Module.calledRun, {timeout: 10000});

  // Open to title. Until the WebAssembly runs the page says it is loading, and it sends its icon.
  const opened = Date.now();
  await page.goto(url, {waitUntil: 'domcontentloaded'});
  const loading = await page.evaluate(() => ({
    status: document.getElementById('status').textContent,
    icon: (document.querySelector('link[rel="icon"]') || {}).href || '',
  }));
  check(/^Loading/.test(loading.status), 'the page says it is loading before the editor runs',
        JSON.stringify(loading.status));
  await ready();
  const titled = await screenMatches('title', 'the title screen');
  const statusAfter = await page.evaluate(() => document.getElementById('status').textContent);
  check(statusAfter === '', 'the loading line goes once the editor shows', JSON.stringify(statusAfter));
  const icon = await page.evaluate(async (href) => {
    const response = await fetch(href);
    const bytes = new Uint8Array(await response.arrayBuffer());
    return {status: response.status, type: response.headers.get('content-type'), png: bytes[1] === 0x50 && bytes[2] === 0x4e};
  }, loading.icon);
  check(loading.icon.endsWith('/favicon.png') && icon.status === 200 && icon.png,
        'the page names its favicon and the server sends it as a PNG', JSON.stringify(icon));
  figures.open_to_title_ms = Date.now() - opened;
  // The first frame is the whole title screen, timed by the page itself from navigation start.
  figures.first_frame_ms_after_navigation = await page.evaluate(() => Math.round(Module.bittilerPage.firstFrameAt));
  const scale = await page.evaluate(() => Module.bittilerPage.scale);
  check(scale === 2, 'the screen at the largest whole scale that fits 1400x1000', `(scale ${scale})`);

  if (titled) {
    await click(450, 176);
    await move(520, 60);
    await screenMatches('main-16', 'choosing 16x16 opens the main screen');

    await click(30, 30);
    await move(520, 60);
    await screenMatches('painted', 'a click paints the top-left cell and its preview pixel');
    const unsavedTitle = await page.title();
    check(unsavedTitle === '*untitled \u2014 bittiler', 'the tab title marks the unsaved picture',
          JSON.stringify(unsavedTitle));

    // A click to the painted pixel: from the press event to the frame that shows it.
    const latencies = [];
    // Cells of row 12 (24 screen pixels a cell at 16x16); each shows in the preview at once.
    for (let cell = 1; cell <= 8; ++cell) {
      await move(22 + 24 * cell, 310);
      await settle();
      await page.evaluate((column) => {
        const p = Module.bittilerPage;
        p.frames = 0;
        // Capturing, so the press is timed before the page's own handler runs the editor on it.
        window.addEventListener('mousedown', (e) => { p.pressedAt = e.timeStamp; }, {once: true, capture: true});
        const draw = p.draw;
        p.draw = (image, x, y) => {
          draw(image, x, y);
          if (p.pressedAt !== undefined && p.paintedAt === undefined &&
              document.getElementById('screen').getContext('2d').getImageData(469 + column, 131 + 12, 1, 1).data[0] > 0) {
            p.paintedAt = performance.now();
          }
        };
        p.restoreDraw = () => { p.draw = draw; };
      }, cell);
      await page.mouse.down();
      await sleep(50);
      await page.mouse.up();
      const latency = await page.evaluate(() => {
        const p = Module.bittilerPage;
        p.restoreDraw();
        const ms = p.paintedAt - p.pressedAt;
        delete p.paintedAt;
        delete p.pressedAt;
        return ms;
      });
      latencies.push(latency);
      // The right button erases the cell again.
      await page.mouse.down({button: 'right'});
      await sleep(50);
      await page.mouse.up({button: 'right'});
    }
    latencies.sort((a, b) => a - b);
    figures.click_to_painted_pixel_ms = {median: +latencies[4].toFixed(2), max: +latencies[7].toFixed(2)};
    check(latencies.every((ms) => ms >= 0 && ms < 100), 'each click paints within 100 ms',
          JSON.stringify(latencies));
    await click(30, 30);  // painted already; brings the cell markers back to it
    await move(520, 60);
    await screenMatches('painted', 'erasing leaves only the first cell painted');

    // Save as "web".
    const syncs = await page.evaluate(() => Module.bittilerPage.syncs);
    await click(530, 279);
    await page.keyboard.type('web');
    await page.keyboard.press('Enter');
    await move(520, 60);
    await screenMatches('saved', 'saving as "web" names web16.GRA on the screen');
    const savedTitle = await page.title();
    check(savedTitle === 'web16.GRA \u2014 bittiler', 'the tab title names the saved picture',
          JSON.stringify(savedTitle));
    await page.waitForFunction((n) => Module.bittilerPage.syncs > n, {timeout: 5000}, syncs);
    const desktopSave = fs.readFileSync(path.join(expectedDir, 'web16.GRA'));
    const driveFile = (name) => page.evaluate((file) =>
        FS.analyzePath(file).exists ? Array.from(FS.readFile(file)) : [], '/drive-a/' + name);
    const stored = Buffer.from(await driveFile('web16.GRA'));
    check(stored.equals(desktopSave), 'drive A: holds what the desktop editor saves');

    // Export both kinds.
    await page.click('#export-gra');
    await page.click('#export-png');
    const waitFile = async (name) => {
      const file = path.join(downloads, name);
      for (let i = 0; i < 100 && !fs.existsSync(file); ++i) await sleep(50);
      await sleep(100);
      return fs.existsSync(file) ? fs.readFileSync(file) : null;
    };
    const exported = await waitFile('web16.GRA');
    check(exported !== null && exported.equals(desktopSave),
          'the exported .GRA is byte for byte the desktop save');
    const png = await waitFile('web16.png');
    const pngPixels = png && await page.evaluate(async (bytes) => {
      const bitmap = await createImageBitmap(new Blob([new Uint8Array(bytes)], {type: 'image/png'}));
      const c = document.createElement('canvas');
      c.width = bitmap.width;
      c.height = bitmap.height;
      const d = c.getContext('2d');
      d.drawImage(bitmap, 0, 0);
      const data = d.getImageData(0, 0, c.width, c.height).data;
      let lit = 0;
      for (let i = 0; i < data.length; i += 4) if (data[i] || data[i + 1] || data[i + 2]) lit++;
      return {width: c.width, height: c.height, first: Array.from(data.slice(0, 3)), lit};
    }, Array.from(png));
    check(pngPixels && pngPixels.width === 16 && pngPixels.height === 16 &&
          pngPixels.first.join() === '255,255,255' && pngPixels.lit === 1,
          'the exported PNG is the 16x16 picture with its one white pixel', JSON.stringify(pngPixels));

    // Import: the PNG under another name through the button, a .GRA dropped on the page.
    fs.copyFileSync(path.join(downloads, 'web16.png'), path.join(workDir, 'round.png'));
    const imports = await page.evaluate(() => Module.bittilerPage.imports || 0);
    const [chooser] = await Promise.all([page.waitForFileChooser(), page.click('#import')]);
    await chooser.accept([path.join(workDir, 'round.png')]);
    await page.waitForFunction((n) => (Module.bittilerPage.imports || 0) > n, {timeout: 5000}, imports);
    const round = Buffer.from(await driveFile('round16.GRA'));
    check(round.equals(desktopSave), 'an imported PNG becomes the same picture file (round16.GRA)');
    await page.evaluate(async (bytes) => {
      const transfer = new DataTransfer();
      transfer.items.add(new File([new Uint8Array(bytes)], 'drop16.GRA'));
      document.body.dispatchEvent(new DragEvent('drop', {dataTransfer: transfer, bubbles: true, cancelable: true}));
    }, Array.from(desktopSave));
    await page.waitForFunction((n) => (Module.bittilerPage.imports || 0) > n + 1, {timeout: 5000}, imports);
    const dropped = Buffer.from(await driveFile('drop16.GRA'));
    check(dropped.equals(desktopSave), 'a .GRA dropped on the page lands on drive A: as it is');
    const refused = await page.evaluate(async () => {
      const transfer = new DataTransfer();
      transfer.items.add(new File([new Uint8Array([1, 2, 3])], 'junk.GRA'));
      document.body.dispatchEvent(new DragEvent('drop', {dataTransfer: transfer, bubbles: true, cancelable: true}));
      await new Promise((done) => setTimeout(done, 300));
      return {status: document.getElementById('status').textContent, there: FS.analyzePath('/drive-a/junk.GRA').exists};
    });
    check(!refused.there && /junk\.GRA: not a picture file/.test(refused.status),
          'a file that is no picture is refused and said so', JSON.stringify(refused));

    // Idle is idle: five seconds of waiting for input.
    await settle();
    const metric = async () => Object.fromEntries(
        (await cdp.send('Performance.getMetrics')).metrics.map((m) => [m.name, m.value]));
    const before = await metric();
    const framesBefore = await page.evaluate(() => Module.bittilerPage.frames);
    await sleep(5000);
    const after = await metric();
    const framesAfter = await page.evaluate(() => Module.bittilerPage.frames);
    const busy = after.TaskDuration - before.TaskDuration;
    figures.idle_cpu_ms_over_5s = +(busy * 1000).toFixed(2);
    figures.idle_script_ms_over_5s = +((after.ScriptDuration - before.ScriptDuration) * 1000).toFixed(2);
    check(busy < 0.05 && framesAfter === framesBefore, 'waiting 5 s costs the page under 50 ms of CPU and draws nothing',
          `(${(busy * 1000).toFixed(1)} ms, ${framesAfter - framesBefore} frames)`);

    // Two saves one after the other, and a reload as soon as the second says it is done: the
    // page may call a save done only once the browser's storage holds it.
    for (const name of ['one', 'two']) {
      await click(530, 279);
      await page.keyboard.type(name);
      await page.keyboard.press('Enter');
      await page.waitForFunction((title) => document.title === title, {timeout: 5000},
                                 `${name}16.GRA \u2014 bittiler`);
    }

    // The saved pictures survive a reload and load back, in a window that takes scale 3.
    await page.setViewport({width: 2000, height: 1400});
    await page.reload();
    await ready();
    await screenMatches('title', 'after a reload, the title screen again');
    for (const name of ['web16.GRA', 'one16.GRA', 'two16.GRA']) {
      const kept = Buffer.from(await driveFile(name));
      check(kept.equals(desktopSave), `${name} is still on drive A: after the reload`,
            `(${kept.length} bytes)`);
    }
    const larger = await page.evaluate(() => Module.bittilerPage.scale);
    check(larger === 3, 'a 2000x1400 window takes scale 3', `(scale ${larger})`);
    await click(450, 176);
    await click(450, 279);
    await page.keyboard.press('Enter');
    await move(520, 60);
    await screenMatches('loaded', 'after a reload, the saved and imported pictures are on drive A: and load back');
    await move(650, 60);  // still inside the 2000-pixel-wide window
    await screenMatches('edge', 'the pointer stops at the screen edge when the mouse goes past it');
  }
  check(failedRequests.length === 0, 'no request of the page failed (no 404 for a favicon)',
        JSON.stringify(failedRequests));
} finally {
  await browser.close();
}

const sizes = ['bittiler.js', 'bittiler.wasm'].map((f) => fs.statSync(path.join(process.env.WEB_DIR, f)).size);
figures.js_bytes = sizes[0];
figures.wasm_bytes = sizes[1];
console.log('figures: ' + JSON.stringify(figures));
console.log(`web: ${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
