// The browser build in headless Chromium (WebGL2 on SwiftShader), served
// from build-web/ on 127.0.0.1: the main menu draws, PLAY opens the garage,
// an autopilot match reaches its results and pays, the pay is still in the
// browser's storage after a reload, and nothing on the way logs an error.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { lookAtCanvas, openGame, openPage, start, waitForExit } from './browser.mjs';

const VIEWPORT = { width: 1280, height: 720 };
// Where things sit on the 1280x720 screen, in fractions of it.
const MENU = {
  sky: [0.4, 0.16, 0.3, 0.08], // below the advert banner
  grass: [0.0, 0.9, 0.2, 0.1],
  play: [0.38, 0.78, 0.04, 0.12], // the green PLAY button, left of its label
};
const GARAGE = {
  previousCar: [0.318, 0.48, 0.02, 0.04], // the blue arrow buttons beside the car
  nextCar: [0.662, 0.48, 0.02, 0.04],
  upgrade: [0.36, 0.83, 0.02, 0.1],
};
const MORE_FROM_US = [0.148, 0.761]; // the main menu's button to the maker's store page
// The close button of a full-screen test advert.
const ADVERT = { close: [0.935, 0.079, 0.004, 0.008] }; // red, left of the white cross
const STARTING_GOLD = 500;
const STARTING_CASH = 1000;

let session;
before(async () => {
  session = await start();
});
after(async () => {
  await session?.stop();
});

const isGreen = ([r, g, b]) => g > r + 40 && g > b + 40;
const isBlue = ([r, g, b]) => b > r + 60 && b > g + 20;
const isRed = ([r, g, b]) => r > g + 80 && r > b + 80;

// The player presses with the mouse, or on a touch screen with a finger.
const PRESSES = [
  { name: 'the mouse', context: {}, press: (page, x, y) => page.mouse.click(x, y) },
  { name: 'a finger', context: { hasTouch: true }, press: (page, x, y) => page.touchscreen.tap(x, y) },
];

for (const { name, context: touch, press } of PRESSES) {
  test(`the main menu draws its scene and buttons, and PLAY pressed with ${name} opens the garage`, async () => {
    const context = await session.browser.newContext({ viewport: VIEWPORT, ...touch });
    const { page, errors } = await openPage(context);
    await openGame(page, `${session.url}index.html?seed=1`);
    await page.waitForTimeout(2500); // the menu's cars and buttons come in
    const menu = await lookAtCanvas(page, { ...MENU, ...GARAGE });
    assert.equal(menu.width, VIEWPORT.width, 'the canvas fills the window');
    assert.ok(menu.distinct > 200, `a drawn scene has many colours, not ${menu.distinct}`);
    const [r, , b] = menu.regions.sky;
    assert.ok(b > r && b > 150, `the sky is blue at the top: ${menu.regions.sky}`);
    assert.ok(isGreen(menu.regions.grass), `grass at the bottom: ${menu.regions.grass}`);
    assert.ok(isGreen(menu.regions.play), `the PLAY button: ${menu.regions.play}`);
    assert.ok(!isBlue(menu.regions.previousCar), 'no garage arrows on the main menu');

    await press(page, VIEWPORT.width * 0.5, VIEWPORT.height * 0.845);
    await page.waitForTimeout(2500);
    // A full-screen test advert may open over it; the player closes it.
    const advert = await lookAtCanvas(page, ADVERT);
    if (isRed(advert.regions.close)) {
      await press(page, VIEWPORT.width * 0.953, VIEWPORT.height * 0.083);
      await page.waitForTimeout(1000);
    }
    // The game's OpenAL plays through the page's WebAudio once the player has pressed something.
    assert.equal(await page.evaluate(() => AL.currentCtx?.audioCtx.state), 'running', 'sound plays');
    const garage = await lookAtCanvas(page, GARAGE);
    for (const button of Object.keys(GARAGE)) assert.ok(isBlue(garage.regions[button]), `the garage's ${button} button: ${garage.regions[button]}`);
    assert.deepEqual(errors, []);
    await context.close();
  });
}

test('a link opens in a new tab, and the game plays on', async () => {
  const context = await session.browser.newContext({ viewport: VIEWPORT });
  // Nothing leaves this machine: the tab's address is read, not fetched.
  const outside = [];
  await context.route('**/*', (route) => {
    const url = route.request().url();
    if (url.startsWith(session.url)) return route.continue();
    outside.push(url);
    return route.abort();
  });
  const { page, errors } = await openPage(context);
  await openGame(page, `${session.url}index.html?seed=1`);
  await page.waitForTimeout(2500);
  const tab = context.waitForEvent('page', { timeout: 10000 });
  await page.mouse.click(VIEWPORT.width * MORE_FROM_US[0], VIEWPORT.height * MORE_FROM_US[1]);
  await tab;
  await page.waitForTimeout(500);
  assert.ok(outside.some((url) => url.startsWith('https://')), `the store page was asked for: ${outside}`);
  const menu = await lookAtCanvas(page, MENU);
  assert.ok(isGreen(menu.regions.play), 'the game is still on its main menu');
  assert.deepEqual(errors, []);
  await context.close();
});

test('an autopilot soccer match reaches its results, and what they paid is still saved after a reload', async () => {
  const context = await session.browser.newContext({ viewport: VIEWPORT });
  const { page, lines, errors } = await openPage(context);
  await openGame(page, `${session.url}index.html?mode=soccer&level=1&autopilot&seed=1&seconds=150`);
  // The results report the match to the analytics queue once they have paid
  // and saved; then the copy to IndexedDB finishes.
  const outcome = await page.waitForFunction(() => {
    let queue = '';
    try {
      queue = FS.readFile('/kickdrive/analytics.jsonl', { encoding: 'utf8' });
    } catch {
      return false;
    }
    const reported = /"name":"level_(complete|fail)_r"/.exec(queue);
    const sync = Module.dataSync;
    return reported && sync && !sync.running && !sync.again ? reported[1] : false;
  }, null, { timeout: 150000, polling: 1000 });
  const won = (await outcome.jsonValue()) === 'complete';

  lines.length = 0;
  await openGame(page, `${session.url}index.html?print-profile`);
  await waitForExit(page, 30000);
  const json = lines.join('\n');
  const profile = JSON.parse(json.slice(json.indexOf('{'), json.lastIndexOf('}') + 1));
  assert.ok(profile.PlayerCash > STARTING_CASH && profile.xpoints > 0, `the results paid cash and experience: ${profile.PlayerCash}, ${profile.xpoints}`);
  if (won) assert.ok(profile.PlayerGold > STARTING_GOLD, `the won match paid gold: ${profile.PlayerGold}`);
  assert.deepEqual(errors, []);
  await context.close();
});
