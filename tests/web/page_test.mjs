// SPDX-License-Identifier: MIT
// The page of the browser build in Debian's headless Chromium, driven
// through its DevTools protocol (puppeteer-core):
//   - the title is drawn, and matches the desktop's title frame;
//   - keys start a game and move the player;
//   - golden replays given by ?replay= end with the desktop's result line;
//   - a setting and a saved replay survive a reload;
//   - nothing goes to the console as an error.
// With --frame-times it instead plays a replay (?replay=...&fast) and
// prints the work of each step, as quillmere-frametime does on the desktop.
//
// node page_test.mjs --page DIR --replays DIR --out DIR [--reference DIR]
//                    [--golden A.rpy,B.rpy] [--frame-times FILE.rpy]
// --reference names the folder of the desktop's pictures: frame-60.png, the
// title after 60 frames (quillmere-script --pictures), first-start/frame-60.png,
// the how-to-play page of a first start after 60 frames, and frame-N.png of
// the replay --pictures-of names at each of --frames (quillmere-snapshots,
// counted from 0), which the page's must match.
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';

import puppeteer from 'puppeteer-core';

import { compareColours, readPng } from './png.mjs';

const options = {};
for (let i = 2; i < process.argv.length; i += 2) {
  options[process.argv[i].replace(/^--/, '')] = process.argv[i + 1];
}
for (const needed of ['page', 'replays', 'out']) {
  if (!options[needed]) {
    console.error(`page_test: --${needed} is missing`);
    process.exit(2);
  }
}
fs.mkdirSync(options.out, { recursive: true });

// The page at / and the replays at /replays/, as any static server serves.
const types = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css',
                '.wasm': 'application/wasm', '.png': 'image/png', '.otf': 'font/otf' };
const server = http.createServer((request, answer) => {
  const url = new URL(request.url, 'http://localhost');
  const inReplays = url.pathname.startsWith('/replays/');
  const root = inReplays ? options.replays : options.page;
  const relative = decodeURIComponent(inReplays ? url.pathname.slice(9) : url.pathname.slice(1));
  const file = path.join(root, relative === '' ? 'index.html' : relative);
  if (!file.startsWith(path.resolve(root)) && !file.startsWith(root)) {
    answer.writeHead(403).end();
    return;
  }
  fs.readFile(file, (error, bytes) => {
    if (error) {
      answer.writeHead(404).end();
      return;
    }
    // Isolated from other origins, the page's clock counts in microseconds
    // rather than in tenths of a millisecond.
    answer.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream',
                            'Cross-Origin-Opener-Policy': 'same-origin',
                            'Cross-Origin-Embedder-Policy': 'require-corp' });
    answer.end(bytes);
  });
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const base = `http://127.0.0.1:${server.address().port}`;

const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'quillmere-chromium-'));
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  headless: 'new',
  userDataDir: profile,
  args: ['--no-sandbox', '--disable-gpu', '--mute-audio'],
});

let passed = 0;
let failed = 0;
function check(name, ok, detail = '') {
  if (ok) {
    passed += 1;
    console.log(`ok      ${name}${detail ? ': ' + detail : ''}`);
  } else {
    failed += 1;
    console.log(`FAILED  ${name}${detail ? ': ' + detail : ''}`);
  }
}

const consoleErrors = [];
async function openPage(query, viewport = { width: 660, height: 540 }) {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  page.on('console', (message) => {
    if (message.type() === 'error') consoleErrors.push(message.text());
  });
  page.on('pageerror', (error) => consoleErrors.push(error.message));
  await page.goto(base + '/' + query);
  return page;
}

async function waitForStart(page) {
  await page.waitForFunction(() => typeof Module === 'object' && Module.calledRun === true &&
                             document.title !== 'Quillmere', { timeout: 30000 });
}

// Runs `count` steps of a page opened with ?manual.
async function step(page, count) {
  await page.evaluate((n) => Quillmere.step(n), count);
  await page.waitForFunction(() => Quillmere.stepsAsked === 0, { timeout: 60000 });
}

// Holds a key for one step, then lets it go for one (a press the game sees).
async function press(page, key) {
  await page.keyboard.down(key);
  await step(page, 1);
  await page.keyboard.up(key);
  await step(page, 1);
}

async function saveCanvas(page, file) {
  const data = await page.evaluate(() => Quillmere.canvas.toDataURL('image/png'));
  fs.writeFileSync(file, Buffer.from(data.split(',')[1], 'base64'));
}

async function distinctColours(page) {
  return page.evaluate(() => {
    const pixels = Quillmere.context.getImageData(0, 0, 640, 480).data;
    const seen = new Set();
    for (let i = 0; i < pixels.length; i += 4) {
      seen.add((pixels[i] << 16) | (pixels[i + 1] << 8) | pixels[i + 2]);
    }
    return seen.size;
  });
}

async function savedFile(page, name) {
  return page.evaluate((file) => {
    try {
      return Array.from(Module.FS.readFile(file));
    } catch (e) {
      return null;
    }
  }, name);
}

async function waitForSaves(page) {
  await page.waitForFunction(() => !Quillmere.syncing, { timeout: 10000 });
}

async function frameTimes(replay) {
  const page = await openPage(`?replay=/replays/${replay}&fast&frametimes`);
  await waitForStart(page);
  for (;;) {
    const state = await page.evaluate(() => ({ done: Quillmere.result !== null,
                                               frames: Quillmere.state.frames }));
    if (state.done) break;
    console.error(`page_test: ${state.frames} frames played`);
    await new Promise((resolve) => setTimeout(resolve, 10000));
  }
  // The replay's own frames, not the title's after it.
  const times = await page.evaluate(() => ({ steps: Quillmere.frameTimes.slice(0, Quillmere.resultFrames),
                                              shows: Quillmere.showTimes.slice(0, Quillmere.resultShows),
                                              isolated: crossOriginIsolated }));
  const rank = (values, fraction) => {
    const sorted = [...values].sort((a, b) => a - b);
    const index = Math.min(Math.max(Math.ceil(fraction * sorted.length), 1), sorted.length) - 1;
    return sorted[index];
  };
  const summary = (values) => values.length === 0 ? 'no frames'
    : `${values.length} frames, p50 ${rank(values, 0.5).toFixed(2)} ms, ` +
      `p99 ${rank(values, 0.99).toFixed(2)} ms, max ${Math.max(...values).toFixed(2)} ms`;
  const names = ['', 'first half', 'mid-boss', 'second half', 'boss'];
  console.log(`frame work in the page (${replay}, update and drawing of each step, ` +
              `clock ${times.isolated ? 'in microseconds' : 'in tenths of a millisecond'}):`);
  console.log(`  whole game   ${summary(times.steps.map((t) => t[1]))}`);
  for (let stretch = 1; stretch <= 4; ++stretch) {
    const values = times.steps.filter((t) => t[0] === stretch).map((t) => t[1]);
    console.log(`  ${names[stretch].padEnd(12)} ${summary(values)}`);
  }
  console.log(`  showing a frame on the canvas: ${summary(times.shows)}`);
}

try {
  if (options['frame-times']) {
    await frameTimes(options['frame-times']);
  } else {
    // The first start: the how-to-play page (the desktop's with
    // --first-start), then any key to the title, which must be on screen
    // within 3 s of opening the page, not blank, and the desktop's.
    const started = Date.now();
    const title = await openPage('?manual');
    await waitForStart(title);
    const startMs = Date.now() - started;
    check('the page starts within 3 s', startMs < 3000, `${startMs} ms from opening to the first frame`);
    await step(title, 60);
    const howToPlayShot = path.join(options.out, 'how-to-play.png');
    await saveCanvas(title, howToPlayShot);
    if (options.reference) {
      const d = compareColours(readPng(path.join(options.reference, 'first-start', 'frame-60.png')),
                               readPng(howToPlayShot), 8);
      // Its text is drawn with another face than the desktop's.
      check('the first start shows the desktop\'s how-to-play page',
            d !== null && d.beyond < d.pixels * 0.05,
            d ? `${d.differ} of ${d.pixels} pixels differ, ${d.beyond} by more than 8, ` +
                `by up to ${d.most}` : 'another size');
    }
    await press(title, 'KeyJ');
    await step(title, 58);
    const titleShot = path.join(options.out, 'title.png');
    await saveCanvas(title, titleShot);
    await title.screenshot({ path: path.join(options.out, 'title-page.png') });
    const colours = await distinctColours(title);
    check('the title is drawn', colours > 100, `${colours} colours`);
    if (options.reference) {
      const d = compareColours(readPng(path.join(options.reference, 'frame-60.png')),
                               readPng(titleShot), 8);
      // The page's text comes from another face than the desktop's, and the
      // frame-rate meter reads a clock: a few per cent of the pixels.
      check('the title matches the desktop\'s', d !== null && d.beyond < d.pixels * 0.05,
            d ? `${d.differ} of ${d.pixels} pixels differ, ${d.beyond} by more than 8, ` +
                `by up to ${d.most}` : 'another size');
    }

    // Keys start a game and move the player.
    await press(title, 'KeyZ');
    await press(title, 'KeyZ');
    await step(title, 30);
    const inGame = await title.evaluate(() => ({ ...Quillmere.state }));
    check('Z twice starts a game', inGame.scene === 1, `scene ${inGame.scene}`);
    const music = await title.evaluate(() => {
      const audio = Quillmere.sound.audio;
      let playing = 0;
      for (const entry of Quillmere.sound.entries.values()) playing += entry.sources.length;
      return { state: audio ? audio.state : 'none', playing };
    });
    check('sound starts with the first key', music.state === 'running' && music.playing > 0,
          `audio ${music.state}, ${music.playing} sounds playing`);
    await title.keyboard.down('ArrowLeft');
    await title.keyboard.down('ArrowUp');
    await step(title, 20);
    await title.keyboard.up('ArrowLeft');
    await title.keyboard.up('ArrowUp');
    const moved = await title.evaluate(() => ({ ...Quillmere.state }));
    check('arrow keys move the player', moved.x < inGame.x && moved.y < inGame.y,
          `(${inGame.x}, ${inGame.y}) to (${moved.x}, ${moved.y})`);
    await step(title, 10);
    await saveCanvas(title, path.join(options.out, 'game.png'));
    await title.screenshot({ path: path.join(options.out, 'game-page.png') });
    // F10 switches between sharp and smooth scaling.
    const smooth = async () => title.evaluate(() => Quillmere.canvas.classList.contains('smooth'));
    const before = await smooth();
    await title.keyboard.press('F10');
    const after = await smooth();
    await title.keyboard.press('F10');
    check('F10 switches to smooth scaling and back', !before && after && !(await smooth()));
    // A file that is not a replay: named on the page, the game goes on.
    const input = await title.$('#replay-file');
    await input.uploadFile(path.join(path.dirname(new URL(import.meta.url).pathname), 'package.json'));
    await title.waitForFunction(() => Quillmere.messages.length > 0, { timeout: 5000 });
    const framesBefore = await title.evaluate(() => Quillmere.state.frames);
    await step(title, 5);
    const refused = await title.evaluate(() => ({ message: Quillmere.messages.at(-1),
                                                  frames: Quillmere.state.frames }));
    check('a file that is not a replay is named and the game goes on',
          refused.message.includes('package.json') && refused.frames === framesBefore + 5,
          refused.message);
    await title.close();

    // Storage forbidden (no IndexedDB): the game plays and says so once.
    const private_ = await browser.newPage();
    private_.on('pageerror', (error) => consoleErrors.push(error.message));
    await private_.evaluateOnNewDocument(() => {
      Object.defineProperty(window, 'indexedDB', { get() { throw new Error('forbidden'); } });
    });
    await private_.goto(base + '/?manual');
    await waitForStart(private_);
    await step(private_, 2);
    // Nothing kept: a first start, its how-to-play page left by J.
    for (const key of ['KeyJ', 'ArrowDown', 'KeyZ', 'ArrowDown', 'ArrowRight', 'Escape', 'Escape']) {
      await press(private_, key);
    }
    await step(private_, 5);
    const noStorage = await private_.evaluate(() => ({
      messages: Quillmere.messages.filter((m) => m.includes('keep its files')).length,
      scene: Quillmere.state.scene,
      settings: (() => { try { return Module.FS.readFile('/save/cfm.txt').length; } catch (e) { return 0; } })(),
    }));
    check('without storage the game plays, keeps its files in memory and says so once',
          noStorage.messages === 1 && noStorage.scene === 0 && noStorage.settings > 0,
          JSON.stringify(noStorage));
    await private_.close();

    // Frames of a replay against the desktop's pictures of them.
    if (options.reference && options['pictures-of']) {
      const page = await openPage(`?replay=/replays/${options['pictures-of']}&manual`);
      await waitForStart(page);
      let done = 0;
      for (const frame of options.frames.split(',').map(Number)) {
        await step(page, frame + 1 - done);
        done = frame + 1;
        const shot = path.join(options.out, `frame-${frame}.png`);
        await saveCanvas(page, shot);
        const d = compareColours(readPng(path.join(options.reference, `frame-${frame}.png`)),
                                 readPng(shot), 8);
        check(`frame ${frame} of ${options['pictures-of']} matches the desktop's`,
              d !== null && d.beyond < d.pixels * 0.05,
              d ? `${d.differ} of ${d.pixels} pixels differ, ${d.beyond} by more than 8, ` +
                  `by up to ${d.most}` : 'another size');
      }
      await page.close();
    }

    // Golden replays by address: the desktop's result line.
    const expected = new Map();
    for (const line of fs.readFileSync(path.join(options.replays, 'expected.txt'), 'utf8').split('\n')) {
      const match = /^(\S+\.rpy) (\{.*\})$/.exec(line);
      if (match) expected.set(match[1], match[2]);
    }
    for (const replay of (options.golden || 'idle.rpy,laser.rpy,bot-lose.rpy').split(',')) {
      const page = await openPage(`?replay=/replays/${replay}&fast`);
      await waitForStart(page);
      await page.waitForFunction(() => Quillmere.result !== null, { timeout: 300000, polling: 200 });
      const result = await page.evaluate(() => Quillmere.result);
      check(`?replay=${replay} gives the desktop's result`, result === expected.get(replay),
            result === expected.get(replay) ? result : `${result}, not ${expected.get(replay)}`);
      await page.close();
    }

    // A setting and a saved replay survive a reload: the music raised in
    // the options, then a game lost holding Z, its replay saved in slot 3.
    const saves = await openPage('?manual');
    await waitForStart(saves);
    await step(saves, 2);
    for (const key of ['ArrowDown', 'KeyZ', 'ArrowDown', 'ArrowRight', 'ArrowRight', 'Escape', 'Escape']) {
      await press(saves, key);
    }
    await step(saves, 3);
    await waitForSaves(saves);
    const settings = await savedFile(saves, '/save/cfm.txt');
    check('the options write the settings', settings !== null);
    await press(saves, 'ArrowUp');
    await press(saves, 'KeyZ');
    await press(saves, 'KeyZ');
    await saves.keyboard.down('KeyZ');
    for (let i = 0; i < 200; ++i) {
      await step(saves, 10);
      if (await saves.evaluate(() => Quillmere.state.phase === 200)) break;
    }
    await saves.keyboard.up('KeyZ');
    await step(saves, 1);
    // "End", the banner, the name "B", the end key, saving into slot 3.
    for (const key of ['ArrowDown', 'ArrowDown', 'KeyZ', 'KeyZ', 'ArrowRight', 'KeyZ', 'Escape',
                       'KeyZ', 'KeyZ', 'ArrowDown', 'ArrowDown', 'KeyZ']) {
      await press(saves, key);
    }
    await step(saves, 5);
    await waitForSaves(saves);
    const replay = await savedFile(saves, '/save/replay/replay3.rpy');
    check('a lost game saves its replay in slot 3', replay !== null,
          replay ? `${replay.length} bytes` : 'no /save/replay/replay3.rpy');
    await saves.reload();
    await waitForStart(saves);
    const settingsAfter = await savedFile(saves, '/save/cfm.txt');
    const replayAfter = await savedFile(saves, '/save/replay/replay3.rpy');
    check('the settings survive a reload',
          settings !== null && JSON.stringify(settingsAfter) === JSON.stringify(settings));
    check('the saved replay survives a reload',
          replay !== null && JSON.stringify(replayAfter) === JSON.stringify(replay));
    await saves.close();

    check('no error on the console', consoleErrors.length === 0, consoleErrors.join(' | '));
  }
} catch (error) {
  check('the page runs', false, error.stack);
} finally {
  await browser.close();
  server.close();
  fs.rmSync(profile, { recursive: true, force: true });
}

if (!options['frame-times']) console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
