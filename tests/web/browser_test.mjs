// The editor in a real browser: Debian's chromium, headless, on the page served
// from the loopback. The page's start menu makes a texture file, real mouse
// events draw and save it (the same lines the desktop build plays as an input
// script), the page is reloaded and shows the tile again, and the file that
// the Download button gives is compared byte for byte with the desktop's.
//
// Usage: node tests/web/browser_test.mjs SITE_FOLDER DESKTOP_TILEWRIGHT
// (scripts/run-web-tests.sh builds both and runs it)
import {execFileSync} from 'node:child_process';
import {mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {dirname, join, resolve} from 'node:path';
import {fileURLToPath} from 'node:url';
import {openBrowser, serveFolder} from './browser.mjs';

const TIME_LIMIT_MS = 120000;
const here = dirname(fileURLToPath(import.meta.url));
const [site, desktop] = process.argv.slice(2).map(path => resolve(path));
if (process.argv.length < 4) {
  console.error('usage: browser_test.mjs SITE_FOLDER DESKTOP_TILEWRIGHT');
  process.exit(2);
}

// What the test waits for now, named when the time limit runs out.
let waitingFor = 'the browser to start';
const watchdog = setTimeout(() => {
  console.error(`browser test: over ${TIME_LIMIT_MS / 1000} s waiting for ${waitingFor}`);
  process.exit(1);
}, TIME_LIMIT_MS);

let failures = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures += 1;
}

// The desktop build plays the scripts headless in a folder of its own.
const work = mkdtempSync(join(tmpdir(), 'tilewright-web-test-'));
const desktopFolder = join(work, 'desktop');
execFileSync('mkdir', ['-p', desktopFolder, join(work, 'downloads')]);
function playOnDesktop(script) {
  waitingFor = `the desktop build to play ${script}`;
  execFileSync(desktop, ['--headless', '--script', join(here, script)],
               {cwd: desktopFolder, timeout: 60000, stdio: 'inherit'});
}
playOnDesktop('draw.script');
// The file as draw.script saved it: reopen.script's Load saves it again.
const desktopTexture = readFileSync(join(desktopFolder, 'web.tex'));
// The page's Open brings door.tex into the browser's folder before reopen.script.
const door = readFileSync(join(here, '..', 'fixtures', 'door.tex'));
writeFileSync(join(desktopFolder, 'door.tex'), door);
playOnDesktop('reopen.script');

const KEYS = {Enter: 'Enter', Escape: 'Escape', Backspace: 'Backspace', Tab: 'Tab', Space: ' ',
              Up: 'ArrowUp', Down: 'ArrowDown', Left: 'ArrowLeft', Right: 'ArrowRight',
              Home: 'Home', End: 'End', PageUp: 'PageUp', PageDown: 'PageDown',
              Insert: 'Insert', Delete: 'Delete'};

async function framesShown(page) {
  return page.evaluate(() => Module.tilewrightFrames);
}

async function waitForFrames(page, count, what) {
  const target = (await framesShown(page)) + count;
  waitingFor = `${count} frames (${what})`;
  await page.waitForFunction(t => Module.tilewrightFrames >= t, target, {timeout: 0, polling: 5});
}

// The screen's pixels as RGB bytes, from the canvas or from a PNG file.
async function canvasRgb(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    const rgba = canvas.getContext('2d').getImageData(0, 0, 320, 200).data;
    return Array.from(rgba.filter((_, i) => i % 4 !== 3));
  });
}

async function pngRgb(page, file) {
  const bytes = Array.from(readFileSync(file));
  return page.evaluate(async data => {
    const bitmap = await createImageBitmap(new Blob([new Uint8Array(data)], {type: 'image/png'}));
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
    const context = canvas.getContext('2d');
    context.drawImage(bitmap, 0, 0);
    const rgba = context.getImageData(0, 0, bitmap.width, bitmap.height).data;
    return Array.from(rgba.filter((_, i) => i % 4 !== 3));
  }, bytes);
}

function differingPixels(a, b) {
  if (a.length !== b.length) return Math.max(a.length, b.length) / 3;
  let count = 0;
  for (let i = 0; i < a.length; i += 3) {
    if (a[i] !== b[i] || a[i + 1] !== b[i + 1] || a[i + 2] !== b[i + 2]) count += 1;
  }
  return count;
}

// Plays an input script as the user's hands on the canvas: a screen pixel is
// the middle of its square at the page's scale; `frames N` waits until the
// editor has shown N more frames; `shot F` compares the canvas with the
// desktop's picture F.
async function play(page, script) {
  const box = await page.locator('#canvas').boundingBox();
  const scale = box.width / 320;
  const lines = readFileSync(join(here, script), 'utf8').split('\n');
  for (const [index, raw] of lines.entries()) {
    const line = raw.trim();
    if (line === '' || line.startsWith('#')) continue;
    const [word, ...rest] = line.split(' ');
    const where = `${script}:${index + 1} "${line}"`;
    waitingFor = where;
    if (word === 'move') {
      const [x, y] = rest.map(Number);
      await page.mouse.move(box.x + (x + 0.5) * scale, box.y + (y + 0.5) * scale);
    } else if (word === 'down' || word === 'rdown') {
      await page.mouse.down({button: word === 'down' ? 'left' : 'right'});
    } else if (word === 'up' || word === 'rup') {
      await page.mouse.up({button: word === 'up' ? 'left' : 'right'});
    } else if (word === 'key') {
      await page.keyboard.press(KEYS[rest[0]] || rest[0]);
    } else if (word === 'type') {
      await page.keyboard.type(raw.slice(raw.indexOf('type ') + 5));
    } else if (word === 'frames') {
      await waitForFrames(page, Number(rest[0]), where);
    } else if (word === 'shot') {
      const differing = differingPixels(await canvasRgb(page), await pngRgb(page, join(desktopFolder, rest[0])));
      check(differing === 0, `${where}: the page shows what the desktop's ${rest[0]} shows (${differing} pixels differ)`);
      await page.screenshot({path: join(work, rest[0].replace('.png', '-page.png'))});
    } else if (word === 'quit') {
      return;
    } else {
      throw new Error(`${where}: a line the player does not know`);
    }
  }
}

async function startEditor(page, origin, what) {
  waitingFor = `the page to load and the editor to show frames (${what})`;
  await page.goto(origin + '/');
  await page.waitForFunction(() => window.Module && Module.tilewrightFrames > 0, null, {timeout: 0});
}

const {server, origin} = await serveFolder(site);
const browser = await openBrowser(origin, join(work, 'downloads'));
try {
  const page = browser.context.pages()[0] || (await browser.context.newPage());
  const errors = [];
  page.on('pageerror', error => errors.push(String(error)));

  await startEditor(page, origin, 'first visit');
  // The canvas at the largest whole factor that fits, drawn in square pixels,
  // with the system pointer hidden over it.
  const look = async () => page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    const style = getComputedStyle(canvas);
    return {width: canvas.getBoundingClientRect().width, height: canvas.getBoundingClientRect().height,
            rendering: style.imageRendering, cursor: style.cursor};
  });
  const large = await look();
  check(large.width === 960 && large.height === 600 && large.rendering === 'pixelated' &&
        large.cursor === 'none', `the canvas is 320x200 times 3 in a 1000x700 window (${JSON.stringify(large)})`);
  await page.setViewportSize({width: 700, height: 500});
  waitingFor = 'the canvas to be scaled to the smaller window';
  await page.waitForFunction(() => document.getElementById('canvas').getBoundingClientRect().width === 640,
                             null, {timeout: 0});
  check(true, 'the canvas is 320x200 times 2 in a 700x500 window');
  await page.setViewportSize({width: 1000, height: 700});
  await page.waitForFunction(() => document.getElementById('canvas').getBoundingClientRect().width === 960,
                             null, {timeout: 0});
  const syncsBefore = await page.evaluate(() => Module.tilewrightSyncs);
  await play(page, 'draw.script');
  waitingFor = 'the saved file to reach the browser storage';
  await page.waitForFunction(s => Module.tilewrightSyncs > s && !Module.tilewrightUnsaved, syncsBefore,
                             {timeout: 0});
  check(await page.evaluate(() => Module.tilewrightTexture === 'web.tex'), 'the page knows web.tex is open');

  waitingFor = 'the Download button to give the texture file';
  const [download] = await Promise.all([page.waitForEvent('download', {timeout: 0}),
                                        page.click('#download')]);
  check(download.suggestedFilename() === 'web.tex', `the download is named web.tex (${download.suggestedFilename()})`);
  const downloaded = join(work, 'downloaded.tex');
  await download.saveAs(downloaded);
  check(Buffer.compare(readFileSync(downloaded), desktopTexture) === 0,
        'the downloaded web.tex equals the desktop build\'s byte for byte');

  waitingFor = 'the Screenshot button to give a PNG file';
  const [shot] = await Promise.all([page.waitForEvent('download', {timeout: 0}), page.click('#screenshot')]);
  const shotFile = join(work, 'screenshot.png');
  await shot.saveAs(shotFile);
  const header = readFileSync(shotFile);
  check(header.subarray(1, 4).toString() === 'PNG' && header.readUInt32BE(16) === 320 &&
        header.readUInt32BE(20) === 200, `the screenshot is a 320x200 PNG named ${shot.suggestedFilename()}`);

  // A reload starts the editor again on what the browser's storage kept.
  await startEditor(page, origin, 'after the reload');
  // Open copies a texture file into the editor's folder and refuses other kinds.
  const syncsBeforeOpen = await page.evaluate(() => Module.tilewrightSyncs);
  waitingFor = 'Open to copy door.tex into the editor\'s folder';
  await page.setInputFiles('#open', [
    {name: 'door.tex', mimeType: 'application/octet-stream', buffer: door},
    {name: 'notes.txt', mimeType: 'text/plain', buffer: Buffer.from('no texture')},
  ]);
  await page.waitForFunction(s => FS.analyzePath('/tilewright/door.tex').exists && Module.tilewrightSyncs > s,
                             syncsBeforeOpen, {timeout: 0});
  check(await page.evaluate(() => !FS.analyzePath('/tilewright/notes.txt').exists),
        'Open refuses a file that is not .tex, .bmp or .png');
  check(await page.evaluate(() => Array.from(FS.readFile('/tilewright/door.tex'))).then(
          bytes => Buffer.compare(Buffer.from(bytes), door) === 0),
        'Open copies door.tex as it is');
  await play(page, 'reopen.script');

  // F5 would reload the page if the canvas let it through.
  await page.focus('#canvas');
  const framesBefore = await framesShown(page);
  waitingFor = 'frames after F5 on the canvas';
  await page.keyboard.press('F5');
  await waitForFrames(page, 5, 'after F5');
  check((await framesShown(page)) > framesBefore, 'F5 on the focused canvas does not reload the page');

  // Unsaved work: closing the tab asks first.
  await play(page, 'unsaved.script');
  check(await page.evaluate(() => Module.tilewrightUnsaved), 'the page knows of the unsaved line');

  // Keys reach the editor only while the canvas has the focus: F8 hides the
  // tile's actions.
  const shown = await canvasRgb(page);
  await page.focus('#download');
  await page.keyboard.press('F8');
  await waitForFrames(page, 5, 'F8 on the Download button');
  check(differingPixels(shown, await canvasRgb(page)) === 0, 'F8 outside the canvas does not reach the editor');
  await page.focus('#canvas');
  await page.keyboard.press('F8');
  await waitForFrames(page, 5, 'F8 on the canvas');
  check(differingPixels(shown, await canvasRgb(page)) > 0, 'F8 on the canvas reaches the editor');
  waitingFor = 'the question before the tab closes';
  const asked = new Promise(resolve => page.once('dialog', dialog => {
    resolve(dialog.type());
    dialog.dismiss();
  }));
  await page.close({runBeforeUnload: true});
  check((await asked) === 'beforeunload', 'closing the tab with unsaved work asks');

  check(errors.length === 0, `no error in the page${errors.length ? ': ' + errors.join('; ') : ''}`);
  check(browser.refused.length === 0, `the page asked for nothing but the loopback server${browser.refused.length ? ': ' + browser.refused.join(' ') : ''}`);
} finally {
  waitingFor = 'the browser to close';
  await browser.close();
  server.close();
}
clearTimeout(watchdog);
// TILEWRIGHT_WEB_KEEP=1 keeps the pages' pictures and the files to look at.
if (failures === 0 && !process.env.TILEWRIGHT_WEB_KEEP) rmSync(work, {recursive: true, force: true});
else console.log(`browser test: ${failures} failed; the pictures and files are in ${work}`);
process.exit(failures === 0 ? 0 : 1);
