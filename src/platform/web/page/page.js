// SPDX-License-Identifier: MIT
// The page's half of the browser platform: the canvas, full screen and
// scaling, Web Audio, text with the game's face, the saves kept in
// IndexedDB, the address's options and the replay files a player drops.
// The game (quillmere.js, built by Emscripten) calls the Quillmere object.
'use strict';

const params = new URLSearchParams(location.search);
const gameFace = 'QuillmereGothic';
// The desktop's face puts the baseline 0.88 of the size below the top and
// is 1.0 of the size high: the page places its text the same way.
const faceAscent = 1802 / 2048;
const faceHeight = (1802 + 246) / 2048;

var Quillmere = {
  canvas: null,
  context: null,
  picture: null,
  smooth: false,
  hidden: false,
  // What the tests read: the scene, the player's place, the frames run and
  // their work, the replay's result line and every message shown.
  state: { scene: -1, phase: -1, x: -1, y: -1, frames: 0 },
  // ?manual: the game runs only the steps asked for (step(n)), for tests
  // that hold keys for exact frames.
  manual: params.has('manual'),
  stepsAsked: 0,
  step(n) { this.stepsAsked += n; },
  frameTimes: [],
  showTimes: [],
  keepFrameTimes: params.has('frametimes'),
  result: null,
  messages: [],
  savesRefused: false,

  message(text) {
    this.messages.push(text);
    console.warn('quillmere: ' + text);
    const line = document.getElementById('message');
    if (line) line.textContent = text;
  },

  started: false,
  start(title) {
    this.started = true;
    document.title = title;
    const loading = document.getElementById('loading');
    if (loading) loading.remove();
    this.canvas.focus();
  },

  // The 640x480 picture, RGBA.
  show(rgba, width, height) {
    if (!this.picture) this.picture = this.context.createImageData(width, height);
    this.picture.data.set(rgba);
    this.context.putImageData(this.picture, 0, 0);
  },

  // Sharp: the largest whole multiple of the picture the page holds;
  // smooth (F10), or a page smaller than the picture: the largest 4:3 area.
  layout() {
    const stage = document.getElementById('stage');
    const width = stage.clientWidth;
    const height = stage.clientHeight;
    const fit = Math.min(width / 640, height / 480);
    const whole = Math.floor(fit);
    const scale = this.smooth || whole < 1 ? fit : whole;
    this.canvas.style.width = Math.floor(640 * scale) + 'px';
    this.canvas.style.height = Math.floor(480 * scale) + 'px';
    this.canvas.classList.toggle('smooth', this.smooth || whole < 1);
  },
  toggleSmooth() {
    this.smooth = !this.smooth;
    this.layout();
  },
  isFullScreen() { return document.fullscreenElement != null; },
  setFullScreen(on) {
    if (on === this.isFullScreen()) return;
    const done = on ? document.getElementById('stage').requestFullscreen()
                    : document.exitFullscreen();
    if (done && done.catch) done.catch(() => this.message('This browser refused full screen.'));
  },

  // Steps since the last look that the page was hidden: the game holds
  // still while nobody watches.
  takeHidden() {
    const was = this.hidden;
    this.hidden = false;
    return was;
  },

  frameDone(scene, phase, x, y, stretch, workMs) {
    this.state.scene = scene;
    this.state.phase = phase;
    this.state.x = x;
    this.state.y = y;
    this.state.frames += 1;
    if (this.keepFrameTimes) this.frameTimes.push([stretch, workMs]);
  },

  frameShown(ms) {
    if (this.keepFrameTimes) this.showTimes.push(ms);
  },

  replayResult(line) {
    this.result = line;
    // The frame that ends the replay is told right after its result.
    this.resultFrames = this.frameTimes.length + 1;
    this.resultShows = this.showTimes.length + 1;
    console.log(line);
  },

  // Text drawn white with the game's face; its coverage waits for copyText.
  textCanvas: null,
  textCoverage: null,
  renderText(text, size, bold) {
    if (!this.textCanvas) this.textCanvas = document.createElement('canvas');
    const c = this.textCanvas;
    let g = c.getContext('2d', { willReadFrequently: true });
    const font = (bold ? 'bold ' : '') + size + 'px ' + gameFace + ', sans-serif';
    g.font = font;
    const width = Math.max(1, Math.ceil(g.measureText(text).width));
    const height = Math.max(1, Math.ceil(size * faceHeight));
    if (c.width < width || c.height < height) {
      c.width = Math.max(c.width, width);
      c.height = Math.max(c.height, height);
      g = c.getContext('2d', { willReadFrequently: true });
    }
    g.clearRect(0, 0, c.width, c.height);
    g.font = font;
    g.fillStyle = '#fff';
    g.textBaseline = 'alphabetic';
    g.fillText(text, 0, Math.round(size * faceAscent));
    const pixels = g.getImageData(0, 0, width, height).data;
    const coverage = new Uint8Array(width * height);
    for (let i = 0; i < coverage.length; ++i) coverage[i] = pixels[i * 4 + 3];
    this.textCoverage = coverage;
    return width * 65536 + height;
  },
  copyText(heap, at) { heap.set(this.textCoverage, at); },

  // The saves folder copied into IndexedDB after each save, one copy at a
  // time (a save during a copy is copied again after it).
  syncing: false,
  syncAgain: false,
  keepSaves() {
    if (this.syncing) {
      this.syncAgain = true;
      return;
    }
    this.syncing = true;
    Module.FS.syncfs(false, (error) => {
      this.syncing = false;
      if (error) this.refuseSaves();
      if (this.syncAgain) {
        this.syncAgain = false;
        this.keepSaves();
      }
    });
  },
  refuseSaves() {
    if (this.savesRefused) return;
    this.savesRefused = true;
    this.message('This browser does not let the game keep its files: settings, ranking and ' +
                 'replays last until the page is closed.');
  },

  sound: {
    // The context that plays, made at the first key or click (browsers
    // start sound only then); files are decoded before it by one that
    // only decodes.
    audio: null,
    decoder: null,
    entries: new Map(),
    unlocked: false,
    unlock() {
      if (!this.audio) {
        try {
          this.audio = new AudioContext();
        } catch (e) {
          return;
        }
        // Music asked for before the first key starts now.
        for (const entry of this.entries.values()) this.startWaiting(entry);
      }
      this.unlocked = true;
      if (this.audio.state !== 'running' && !document.hidden) this.audio.resume();
    },
    startWaiting(entry) {
      if (!entry.waiting || !entry.buffer || !this.audio) return;
      const { loop, fromTop } = entry.waiting;
      entry.waiting = null;
      this.start(entry, loop, fromTop);
    },
    load(id, path, voices) {
      const entry = { voices, buffer: null, loopMs: 0, volume: 255, gain: null, sources: [],
                      offset: 0, startedAt: 0, looping: false, waiting: null };
      this.entries.set(id, entry);
      let bytes;
      try {
        if (!this.decoder) this.decoder = new OfflineAudioContext(2, 1, 44100);
        bytes = Module.FS.readFile(path);
      } catch (e) {
        return;
      }
      this.decoder.decodeAudioData(bytes.slice().buffer).then((buffer) => {
        entry.buffer = buffer;
        this.startWaiting(entry);
      }, () => {});
    },
    loopPoint(id, ms) {
      const entry = this.entries.get(id);
      if (entry) entry.loopMs = ms;
    },
    position(entry) {
      const duration = entry.buffer.duration;
      let t = this.audio.currentTime - entry.startedAt;
      const loopStart = Math.min(entry.loopMs / 1000, duration);
      if (entry.looping && t >= duration && duration > loopStart) {
        t = loopStart + ((t - loopStart) % (duration - loopStart));
      }
      return Math.min(Math.max(t, 0), duration);
    },
    start(entry, loop, fromTop) {
      const audio = this.audio;
      const music = entry.voices === 0;
      if (!entry.gain) {
        entry.gain = audio.createGain();
        entry.gain.gain.value = entry.volume / 255;
        entry.gain.connect(audio.destination);
      }
      // Effects are not saved up for the first key: they would all sound at once.
      if (!music && audio.state !== 'running') return;
      if (music) this.halt(entry);
      const offset = music && !fromTop ? entry.offset : 0;
      const source = audio.createBufferSource();
      source.buffer = entry.buffer;
      source.loop = loop;
      if (loop) {
        source.loopStart = Math.min(entry.loopMs / 1000, entry.buffer.duration);
        source.loopEnd = entry.buffer.duration;
      }
      source.connect(entry.gain);
      source.onended = () => {
        const at = entry.sources.indexOf(source);
        if (at >= 0) entry.sources.splice(at, 1);
      };
      source.start(0, offset);
      entry.startedAt = audio.currentTime - offset;
      entry.looping = loop;
      entry.sources.push(source);
      if (!music && entry.sources.length > entry.voices) entry.sources.shift().stop();
    },
    halt(entry) {
      for (const source of entry.sources) {
        source.onended = null;
        source.stop();
      }
      entry.sources = [];
    },
    play(id, loop, fromTop) {
      const entry = this.entries.get(id);
      if (!entry) return;
      if (!entry.buffer || !this.audio) {
        // Effects are not saved up: they would all sound at once.
        if (entry.voices !== 0) return;
        entry.waiting = { loop, fromTop };
        return;
      }
      this.start(entry, loop, fromTop);
    },
    stop(id) {
      const entry = this.entries.get(id);
      if (!entry) return;
      entry.waiting = null;
      if (entry.buffer && entry.sources.length > 0) entry.offset = this.position(entry);
      if (!this.audio) return;
      this.halt(entry);
    },
    playing(id) {
      const entry = this.entries.get(id);
      return entry != null && (entry.waiting != null || entry.sources.length > 0);
    },
    volume(id, value) {
      const entry = this.entries.get(id);
      if (!entry) return;
      entry.volume = value;
      if (entry.gain) entry.gain.gain.value = value / 255;
    },
    forgetAll() {
      for (const entry of this.entries.values()) this.halt(entry);
      this.entries.clear();
    },
  },
};

// A replay file: a 22-byte header whose byte 20 is 255 (254 for a practice).
function looksLikeReplay(bytes) {
  return bytes.length >= 22 && (bytes[20] === 255 || bytes[20] === 254);
}

// A replay file the player gives the page is watched from the start of a
// new page, as quillmere --replay does.
function watchReplayFile(file) {
  file.arrayBuffer().then((buffer) => {
    const bytes = new Uint8Array(buffer);
    if (!looksLikeReplay(bytes)) {
      Quillmere.message('"' + file.name + '" is not a Quillmere replay file.');
      return;
    }
    let text = '';
    for (const byte of bytes) text += String.fromCharCode(byte);
    try {
      sessionStorage.setItem('quillmere-replay', btoa(text));
    } catch (e) {
      Quillmere.message('This browser cannot hold "' + file.name + '" for the page.');
      return;
    }
    const address = new URL(location.href);
    address.searchParams.set('replay', 'dropped');
    location.href = address.toString();
  }, () => Quillmere.message('"' + file.name + '" could not be read.'));
}

// Links to download each saved replay slot as its .rpy file.
function listReplays() {
  const links = document.getElementById('replay-links');
  links.textContent = '';
  let names = [];
  try {
    names = Module.FS.readdir('/save/replay').filter((name) => /\.rpy$/i.test(name));
  } catch (e) {
    names = [];
  }
  if (names.length === 0) links.textContent = 'No saved replays yet.';
  names.sort((a, b) => a.localeCompare(b, 'en', { numeric: true }));
  for (const name of names) {
    const bytes = Module.FS.readFile('/save/replay/' + name);
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
    link.download = name;
    link.textContent = name;
    links.appendChild(link);
  }
}

var Module = {
  arguments: [],
  noImageDecoding: true,
  noAudioDecoding: true,
  print: (line) => console.log(line),
  printErr: (line) => console.warn(line),
  preRun: [() => {
    const FS = Module.FS;
    // The player's files: IndexedDB below /save, read back before the game
    // starts. Without IndexedDB (private windows, storage refused) the game
    // plays and keeps them only while the page is open.
    FS.mkdir('/save');
    try {
      FS.mount(FS.filesystems.IDBFS, {}, '/save');
      Module.addRunDependency('saves');
      FS.syncfs(true, (error) => {
        if (error) Quillmere.refuseSaves();
        Module.removeRunDependency('saves');
      });
    } catch (e) {
      Quillmere.refuseSaves();
    }
    // The game's face, cut down to the characters its texts use.
    if (typeof FontFace === 'function') {
      Module.addRunDependency('face');
      new FontFace(gameFace, 'url(font/game.otf)').load().then((face) => {
        document.fonts.add(face);
      }, () => Quillmere.message('The game\'s font could not be loaded; the browser\'s own draws the text.'))
        .finally(() => Module.removeRunDependency('face'));
    }
    for (const option of ['lang', 'practice']) {
      if (params.has(option)) Module.arguments.push('--' + option, params.get(option));
    }
    if (params.has('fast')) Module.arguments.push('--fast');
    Module.arguments.push('--browser-language', navigator.language || '');
    const replay = params.get('replay');
    if (replay) {
      FS.mkdir('/page');
      let bytes = null;
      if (replay === 'dropped') {
        const kept = sessionStorage.getItem('quillmere-replay');
        if (kept) bytes = Uint8Array.from(atob(kept), (c) => c.charCodeAt(0));
      }
      if (bytes) {
        FS.writeFile('/page/replay.rpy', bytes);
        Module.arguments.push('--replay', '/page/replay.rpy');
      } else {
        Module.addRunDependency('replay');
        fetch(replay).then((answer) => {
          if (!answer.ok) throw new Error(answer.status + ' ' + answer.statusText);
          return answer.arrayBuffer();
        }).then((buffer) => {
          FS.writeFile('/page/replay.rpy', new Uint8Array(buffer));
          Module.arguments.push('--replay', '/page/replay.rpy');
        }, (error) => {
          Quillmere.message('The replay ' + replay + ' could not be loaded (' + error.message + ').');
        }).finally(() => Module.removeRunDependency('replay'));
      }
    }
  }],
  onAbort: (what) => Quillmere.message('The game stopped: ' + what),
};

// Whatever stops the page before the game starts is said on it.
window.addEventListener('error', (event) => {
  if (!Quillmere.started) Quillmere.message('The game could not start: ' + event.message);
});

Quillmere.canvas = document.getElementById('screen');
Quillmere.context = Quillmere.canvas.getContext('2d', { alpha: false });
Module.canvas = Quillmere.canvas;
Quillmere.layout();
window.addEventListener('resize', () => Quillmere.layout());
document.addEventListener('fullscreenchange', () => Quillmere.layout());
for (const event of ['keydown', 'pointerdown']) {
  window.addEventListener(event, () => Quillmere.sound.unlock(), { capture: true });
}
document.addEventListener('visibilitychange', () => {
  const audio = Quillmere.sound.audio;
  if (document.hidden) {
    Quillmere.hidden = true;
    if (audio) audio.suspend();
  } else if (audio && Quillmere.sound.unlocked) {
    audio.resume();
  }
});
document.getElementById('full-screen').addEventListener('click', () => {
  Quillmere.setFullScreen(!Quillmere.isFullScreen());
  Quillmere.canvas.focus();
});
document.getElementById('smooth').addEventListener('click', () => {
  Quillmere.toggleSmooth();
  Quillmere.canvas.focus();
});
const fileInput = document.getElementById('replay-file');
document.getElementById('open-replay').addEventListener('click', () => fileInput.click());
fileInput.addEventListener('change', () => {
  if (fileInput.files.length > 0) watchReplayFile(fileInput.files[0]);
});
document.getElementById('list-replays').addEventListener('click', () => {
  listReplays();
  Quillmere.canvas.focus();
});
window.addEventListener('dragover', (event) => event.preventDefault());
window.addEventListener('drop', (event) => {
  event.preventDefault();
  const files = event.dataTransfer ? event.dataTransfer.files : [];
  if (files.length > 0) watchReplayFile(files[0]);
});
