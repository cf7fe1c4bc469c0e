// Uses the debug server's page in a real browser, as a developer would, against a running game:
//
//     node --experimental-websocket debug_page.mjs PORT PICTURES_DIR PLAY_X PLAY_Y
//
// It opens the page in headless Chromium, waits for the player's values to be listed, saves a picture of the
// page, edits one value the way a person types into its field, and clicks the game's picture at PLAY_X, PLAY_Y
// (fractions of the picture's width and height from its top left), where the main screen's play button is.
// It passes when the game reports the new value and a mission clock that has started to run.
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync, mkdirSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

const [port, pictures, playX, playY] = process.argv.slice(2);
const page = `http://127.0.0.1:${port}/`;
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

function fail(why) {
  console.error(`FAILED: ${why}`);
  process.exitCode = 1;
  throw new Error(why);
}

async function until(what, seconds, test) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const value = await test();
    if (value) return value;
    if (Date.now() > end) fail(what);
    await sleep(250);
  }
}

/// The game's values as the page's script lists them, by key.
async function gameValues() {
  const script = await (await fetch(`${page}game_context.js`)).text();
  const values = {};
  for (const match of script.matchAll(/\{key:'([^']*)', value:'((?:[^'\\]|\\.)*)'\}/g)) values[match[1]] = match[2];
  return values;
}

/// A small client of the browser's debugging protocol, over one page's socket.
class Browser {
  constructor(socket) {
    this.socket = socket;
    this.next = 1;
    this.waiting = new Map();
    socket.addEventListener('message', (event) => {
      const message = JSON.parse(event.data);
      const pending = this.waiting.get(message.id);
      if (!pending) return;
      this.waiting.delete(message.id);
      if (message.error) pending.reject(new Error(message.error.message));
      else pending.resolve(message.result);
    });
  }
  send(method, params = {}) {
    const id = this.next++;
    this.socket.send(JSON.stringify({ id, method, params }));
    return new Promise((resolve, reject) => this.waiting.set(id, { resolve, reject }));
  }
  async evaluate(expression) {
    const reply = await this.send('Runtime.evaluate', { expression, returnByValue: true, awaitPromise: true });
    if (reply.exceptionDetails) fail(`the page's script failed: ${reply.exceptionDetails.text}`);
    return reply.result.value;
  }
}

const profile = mkdtempSync(join(tmpdir(), 'roduza-browser-'));
const chromium = spawn('chromium', ['--headless=new', '--no-sandbox', '--disable-gpu', '--remote-debugging-port=0',
  `--user-data-dir=${profile}`, '--window-size=1400,900', 'about:blank'], { stdio: ['ignore', 'ignore', 'pipe'] });
try {
  const browserUrl = await new Promise((resolve, reject) => {
    let text = '';
    chromium.stderr.on('data', (chunk) => {
      text += chunk;
      const found = text.match(/DevTools listening on (ws:\/\/\S+)/);
      if (found) resolve(found[1]);
    });
    chromium.on('exit', () => reject(new Error(`chromium ended: ${text}`)));
  });
  const debugPort = new URL(browserUrl).port;
  const target = await (await fetch(`http://127.0.0.1:${debugPort}/json/new?${page}`, { method: 'PUT' })).json();
  const socket = new WebSocket(target.webSocketDebuggerUrl);
  await new Promise((resolve) => socket.addEventListener('open', resolve));
  const browser = new Browser(socket);
  await browser.send('Runtime.enable');

  // The page lists the player's values: its value script ran.
  const rows = await until('the page lists the player\'s values', 20,
    () => browser.evaluate("document.querySelectorAll('#game_context tr').length"));
  console.log(`the page lists ${rows} values`);
  await until('the page shows the game\'s picture', 20,
    () => browser.evaluate("document.getElementById('screen').naturalWidth > 0"));
  mkdirSync(pictures, { recursive: true });
  const shot = await browser.send('Page.captureScreenshot', { format: 'png' });
  writeFileSync(join(pictures, 'debug_page.png'), Buffer.from(shot.data, 'base64'));

  // Edit a value in its field, as typing and leaving the field does.
  await browser.evaluate(`(() => {
    const row = [...document.querySelectorAll('#game_context tr')].find((r) => r.cells[0].textContent === 'setting_sensitivity');
    const input = row.cells[1].querySelector('input');
    input.value = '77';
    input.dispatchEvent(new Event('change'));
  })()`);
  await until('the game takes the edited value', 10, async () => (await gameValues()).setting_sensitivity === '77');
  console.log('setting_sensitivity is 77 in the game');

  // Click the game's picture on the play button, with the browser's own mouse.
  const box = await browser.evaluate(`(() => {
    const r = document.getElementById('screen').getBoundingClientRect();
    return { x: r.left, y: r.top, width: r.width, height: r.height };
  })()`);
  const x = box.x + box.width * Number(playX);
  const y = box.y + box.height * Number(playY);
  for (const type of ['mouseMoved', 'mousePressed', 'mouseReleased']) {
    await browser.send('Input.dispatchMouseEvent', { type, x, y, button: 'left', clickCount: 1 });
  }
  await until('the click on the picture starts the first mission', 120,
    async () => Number((await gameValues()).og_time_used) > 0);
  console.log('the first mission runs');
  await sleep(3000);
  const mission = await browser.send('Page.captureScreenshot', { format: 'png' });
  writeFileSync(join(pictures, 'debug_page_mission.png'), Buffer.from(mission.data, 'base64'));
  socket.close();
} catch (error) {
  if (!process.exitCode) console.error(`FAILED: ${error.message}`);
  process.exitCode = 1;
} finally {
  chromium.kill();
  await new Promise((resolve) => chromium.exitCode !== null ? resolve() : chromium.on('exit', resolve));
  rmSync(profile, { recursive: true, force: true });
}
