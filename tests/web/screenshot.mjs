// A picture of the game in headless Chromium, for the README:
//   node tests/web/screenshot.mjs FILE [QUERY] [SECONDS]
// QUERY is the page's address flags (mode=soccer&level=13&autopilot), and
// the picture is taken SECONDS (default 3) after the page has loaded.
import { writeFileSync } from 'node:fs';
import { lookAtCanvas, openGame, openPage, start } from './browser.mjs';

const [file, query = '', seconds = '3'] = process.argv.slice(2);
if (!file) {
  console.error('usage: node tests/web/screenshot.mjs FILE [QUERY] [SECONDS]');
  process.exit(2);
}
const session = await start();
try {
  const context = await session.browser.newContext({ viewport: { width: 1280, height: 720 } });
  const { page, errors } = await openPage(context);
  await openGame(page, `${session.url}index.html?${query}`);
  await page.waitForTimeout(Number(seconds) * 1000);
  const { png } = await lookAtCanvas(page, {});
  writeFileSync(file, png);
  if (errors.length) console.error(`the page logged errors: ${errors.join('; ')}`);
} finally {
  await session.stop();
}
