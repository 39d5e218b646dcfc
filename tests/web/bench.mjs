// The browser build's speed (scripts/web bench), beside the native build's
// where build/kickdrive is there:
//   - a soccer match's frames in headless Chromium on SwiftShader, at
//     1280x720 and 960x540: the time between frames (what the player sees)
//     and the game's own work in a frame, median and 95th percentile;
//   - game seconds per wall second of a headless 5-minute match of soccer
//     level 15, under node and natively.
// Run it pinned to two cores (scripts/web bench does) for figures that
// stand for a two-core machine.
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { buildFolder, openGame, openPage, start } from './browser.mjs';

const SIZES = [
  { width: 1280, height: 720 },
  { width: 960, height: 540 },
];
const FRAMES = 300;
const SETTLE_MS = 9000; // past the mission panel and the countdown, into the play
const HEADLESS_RUNS = 3;

const percentile = (values, p) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor((p / 100) * sorted.length))];
};
const ms = (v) => v.toFixed(1).padStart(7);

// `uncapped`: frames as fast as the browser can make them, not at the
// display's 60 Hz.
async function browserFrames(uncapped) {
  const session = await start(uncapped ? ['--disable-gpu-vsync', '--disable-frame-rate-limit'] : []);
  const rows = [];
  try {
    for (const viewport of SIZES) {
      const context = await session.browser.newContext({ viewport });
      const { page, errors } = await openPage(context);
      await openGame(page, `${session.url}index.html?mode=soccer&level=1&autopilot&seed=1&no-ads`);
      await page.waitForTimeout(SETTLE_MS);
      // A first match opens with how to play; the player reads it and goes on.
      await page.mouse.click(viewport.width * 0.5, viewport.height * 0.68);
      await page.waitForTimeout(2000);
      const { intervals, work } = await page.evaluate((frames) => new Promise((done) => {
        const intervals = [];
        const work = [];
        let begun = 0;
        let last = 0;
        Module.preMainLoop = () => {
          begun = performance.now();
          if (last) intervals.push(begun - last);
          last = begun;
        };
        Module.postMainLoop = () => {
          work.push(performance.now() - begun);
          if (work.length >= frames) {
            Module.preMainLoop = Module.postMainLoop = undefined;
            done({ intervals, work });
          }
        };
      }), FRAMES);
      if (errors.length) throw new Error(`the page logged errors: ${errors.join('; ')}`);
      rows.push({ viewport, intervals, work });
      await context.close();
    }
  } finally {
    await session.stop();
  }
  return rows;
}

// The runs save into a folder of their own, never the player's.
function headlessRate(command, args) {
  const dataDir = mkdtempSync(join(tmpdir(), 'kickdrive-bench-'));
  const flags = ['--headless', '--mode', 'soccer', '--level', '15', '--autopilot', '--seconds', '300', '--quiet', '--data-dir', dataDir];
  const rates = [];
  try {
    for (let i = 0; i < HEADLESS_RUNS; ++i) {
      const summary = JSON.parse(execFileSync(command, [...args, ...flags], { encoding: 'utf8' }).trim().split('\n').pop());
      rates.push(summary.game_time / summary.wall_time);
    }
  } finally {
    rmSync(dataDir, { recursive: true, force: true });
  }
  return percentile(rates, 50);
}

console.log(`Soccer match frames in headless Chromium (SwiftShader), ${FRAMES} frames of autopilot play:`);
console.log('  size       frame ms at 60 Hz (median   p95)  game work ms (median   p95)  uncapped fps (sustained)');
const capped = await browserFrames(false);
const uncapped = await browserFrames(true);
capped.forEach(({ viewport, intervals, work }, i) => {
  const free = uncapped[i].intervals;
  const sustained = (1000 * free.length) / free.reduce((a, b) => a + b, 0);
  console.log(
    `  ${`${viewport.width}x${viewport.height}`.padEnd(10)}        ${ms(percentile(intervals, 50))} ${ms(percentile(intervals, 95))}` +
      `              ${ms(percentile(work, 50))} ${ms(percentile(work, 95))}           ${sustained.toFixed(0).padStart(5)}`,
  );
});

console.log(`Headless soccer level 15, 300 s of game time (median of ${HEADLESS_RUNS}), game seconds per wall second:`);
console.log(`  node (kickdrive-headless.js) ${headlessRate('node', [join(buildFolder, 'kickdrive-headless.js')]).toFixed(0).padStart(6)}`);
const native = join(buildFolder, '..', 'build', 'kickdrive');
if (existsSync(native)) console.log(`  native (build/kickdrive)     ${headlessRate(native, []).toFixed(0).padStart(6)}`);
