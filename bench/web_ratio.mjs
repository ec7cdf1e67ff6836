// The browser's frame pass as a ratio to the native one, both measured in this
// run: the native benchmark's BM_MainLoopPass at 1,000 and 10,000 actions
// (median of five repetitions) and the benchmark page in Debian's chromium.
// Fails when the browser's pass takes more than MOST_RATIO times the native.
//
// Usage: node bench/web_ratio.mjs SITE_FOLDER NATIVE_FRAME_BENCH
import {execFileSync} from 'node:child_process';
import {mkdtempSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join, resolve} from 'node:path';
import {openBrowser, serveFolder} from '../tests/web/browser.mjs';

const MOST_RATIO = 3;
const TIME_LIMIT_MS = 180000;
if (process.argv.length < 4) {
  console.error('usage: web_ratio.mjs SITE_FOLDER NATIVE_FRAME_BENCH');
  process.exit(2);
}
const [site, nativeBench] = process.argv.slice(2).map(path => resolve(path));
let waitingFor = 'the native benchmark';
const watchdog = setTimeout(() => {
  console.error(`web_ratio: over ${TIME_LIMIT_MS / 1000} s waiting for ${waitingFor}`);
  process.exit(1);
}, TIME_LIMIT_MS);

const report = JSON.parse(execFileSync(nativeBench, [
  '--benchmark_filter=BM_MainLoopPass/(1000|10000)$', '--benchmark_repetitions=5',
  '--benchmark_report_aggregates_only=true', '--benchmark_format=json'],
  {encoding: 'utf8', timeout: 120000, stdio: ['ignore', 'pipe', 'inherit']}));
const nativeUs = {};
for (const run of report.benchmarks) {
  if (run.aggregate_name !== 'median') continue;
  const actions = run.run_name.split('/')[1];
  const scale = {ns: 1e-3, us: 1, ms: 1e3}[run.time_unit];
  nativeUs[actions] = run.real_time * scale;
}

waitingFor = 'the benchmark page';
const {server, origin} = await serveFolder(site);
const downloads = mkdtempSync(join(tmpdir(), 'tilewright-bench-'));
const browser = await openBrowser(origin, downloads);
let web;
try {
  const page = browser.context.pages()[0] || (await browser.context.newPage());
  await page.goto(origin + '/bench.html');
  await page.waitForFunction(() => window.benchResult !== undefined, null, {timeout: 0, polling: 100});
  web = await page.evaluate(() => window.benchResult);
} finally {
  await browser.close();
  server.close();
  rmSync(downloads, {recursive: true, force: true});
}
clearTimeout(watchdog);

let worst = 0;
for (const actions of ['1000', '10000']) {
  const webUs = web[`pass_us_${actions}`];
  const ratio = webUs / nativeUs[actions];
  worst = Math.max(worst, ratio);
  console.log(`frame pass, ${actions} actions: browser ${webUs.toFixed(1)} us, native ` +
              `${nativeUs[actions].toFixed(1)} us, ratio ${ratio.toFixed(2)} (at most ${MOST_RATIO})`);
}
console.log(`the canvas backend showed ${web.paced_frames_in_a_second_1000} frames in a second (paced at 70)`);
process.exit(worst <= MOST_RATIO ? 0 : 1);
