// Headless Chromium on the browser build, for the browser tests and the
// frame benchmark: finds the browser, serves build-web/ on 127.0.0.1, opens
// the game's page and keeps what its console says.
import { execFileSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { serve } from '../../web/serve.mjs';

const here = dirname(fileURLToPath(import.meta.url));
export const buildFolder = join(here, '..', '..', 'build-web');

// $KICKDRIVE_CHROMIUM, else chromium (or chromium-browser) on the PATH.
function findChromium() {
  if (process.env.KICKDRIVE_CHROMIUM) return process.env.KICKDRIVE_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch {
      // not this one
    }
  }
  throw new Error('no Chromium found: install Debian\'s chromium or set KICKDRIVE_CHROMIUM to the browser\'s path');
}

// WebGL2 through SwiftShader, the software GPU every machine has; no
// connections of the browser's own (updates, sync, lookups).
const FLAGS = [
  '--use-angle=swiftshader',
  '--enable-unsafe-swiftshader',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
  '--disable-quic',
  '--no-first-run',
];

/// Starts the server and the browser; `extraFlags` go to Chromium.
export async function start(extraFlags = []) {
  if (!existsSync(join(buildFolder, 'index.html'))) throw new Error(`${buildFolder}/index.html is missing: run scripts/web first`);
  const executablePath = findChromium();
  const { server, url } = await serve(buildFolder);
  let browser;
  try {
    browser = await chromium.launch({ executablePath, headless: true, args: [...FLAGS, ...extraFlags] });
  } catch (e) {
    server.close();
    throw new Error(`Chromium (${executablePath}) did not start: ${e.message}`);
  }
  return {
    url,
    browser,
    async stop() {
      await browser.close();
      server.close();
    },
  };
}

/// A page of `context` that records its console: `lines` (everything the
/// game printed, in order) and `errors` (console errors, uncaught
/// exceptions, failed requests).
export async function openPage(context) {
  const page = await context.newPage();
  const lines = [];
  const errors = [];
  page.on('console', (m) => {
    lines.push(m.text());
    if (m.type() === 'error') errors.push(`console error: ${m.text()}`);
  });
  page.on('pageerror', (e) => errors.push(`uncaught: ${e.message}`));
  page.on('requestfailed', (r) => errors.push(`request failed: ${r.url()} ${r.failure()?.errorText}`));
  return { page, lines, errors };
}

/// Opens `address` on the game and waits until the loading screen is gone.
export async function openGame(page, address) {
  await page.goto(address);
  await page.waitForSelector('#loading', { state: 'hidden', timeout: 60000 });
}

/// Waits until the game has ended its run (the page shows its closing note).
export async function waitForExit(page, timeout) {
  await page.waitForSelector('#ended', { state: 'visible', timeout });
}

/// The canvas as the player sees it, summed up for simple expectations:
/// `distinct` counts its colours (to 4 bits a channel), and `regions` maps
/// each name of `rectangles` ({name: [x, y, w, h]} in fractions of the
/// canvas) to the mean [r, g, b] there. `png` is the picture itself.
export async function lookAtCanvas(page, rectangles) {
  const png = await page.locator('#canvas').screenshot();
  const summary = await page.evaluate(async ({ base64, rectangles }) => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + base64;
    await image.decode();
    const canvas = document.createElement('canvas');
    canvas.width = image.width;
    canvas.height = image.height;
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    const { data } = context.getImageData(0, 0, image.width, image.height);
    const colours = new Set();
    for (let i = 0; i < data.length; i += 4) colours.add(((data[i] >> 4) << 8) | ((data[i + 1] >> 4) << 4) | (data[i + 2] >> 4));
    const regions = {};
    for (const [name, [x, y, w, h]] of Object.entries(rectangles)) {
      const sum = [0, 0, 0];
      let n = 0;
      for (let py = Math.floor(y * image.height); py < Math.floor((y + h) * image.height); ++py) {
        for (let px = Math.floor(x * image.width); px < Math.floor((x + w) * image.width); ++px) {
          const i = 4 * (py * image.width + px);
          for (let c = 0; c < 3; ++c) sum[c] += data[i + c];
          ++n;
        }
      }
      regions[name] = sum.map((s) => Math.round(s / n));
    }
    return { width: image.width, height: image.height, distinct: colours.size, regions };
  }, { base64: png.toString('base64'), rectangles });
  return { png, ...summary };
}
