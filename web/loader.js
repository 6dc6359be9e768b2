// Starts escape1 in the page: checks what the browser must have, reads the save from IndexedDB,
// downloads the game with a progress bar, sizes the canvas to the window and hands it the
// pointers, keys and visibility. Pictures and sounds are not downloaded here: the game asks for
// them as it shows them.
//
// ?ad-server=URL (of this page's own site) takes the own ads from there instead of the build's server.
// For tests and bug reports: ?script=URL (of this page's own site) plays a scripted-play script
// once the first frame is drawn (its result in window.escape1.lastResult and the console), and
// window.escape1 has play(text), state(), button(name), shot(name), get(url), picturesLoading(),
// timeFrames(n) and the promise firstFrame.
(function() {
  'use strict';

  var DATABASE = 'escape1';
  var STORE = 'entries';

  var canvas = document.getElementById('game');
  var loading = document.getElementById('loading');
  var fill = loading.querySelector('.fill');
  var percentage = loading.querySelector('.percent');
  var pictures = document.getElementById('pictures');
  var message = document.getElementById('message');
  var notices = document.getElementById('notices');

  function fail(text) {
    message.textContent = text;
    message.hidden = false;
    loading.classList.add('done');
  }

  // Tells the player once a page's life, over the screen, what the page goes on without; the game
  // keeps running beneath. The words are the game's (its text "notice.page.NAME", in the language
  // it speaks, each {value} filled from `values`: text or {text: NAME} for another of them); told
  // before the game can answer, a notice waits for its first frame.
  var told = new Set();
  var NOTICE_SECONDS = 8;
  var gameSpeaks = false;
  var waiting = [];
  function tell(key, name, values) {
    if (told.has(key)) return;
    told.add(key);
    if (!gameSpeaks) {
      waiting.push([key, name, values]);
      return;
    }
    show(key, pageText(name, values));
  }

  function show(key, text) {
    console.warn('escape1: ' + text);
    var line = document.createElement('div');
    line.className = 'notice';
    line.dataset.key = key;
    line.textContent = text;
    notices.appendChild(line);
    setTimeout(function() { line.remove(); }, NOTICE_SECONDS * 1000);
  }

  function pageText(name, values) {
    var text = withString('notice.page.' + name, function(ptr) { return takeString(Module._escape1_web_text(ptr)); });
    return text.replace(/\{(\w+)\}/g, function(all, field) {
      var value = values && values[field];
      if (value === undefined) return all;
      return typeof value === 'object' ? pageText(value.text) : String(value);
    });
  }

  // The bar that asks for the phone to be turned shows both languages until the game speaks one.
  var turnWords = document.querySelector('#turn .words');
  function showPageWords() {
    if (!gameSpeaks) return;
    if (turnWords) turnWords.textContent = pageText('turn_phone');
  }

  function gameHasSpoken() {
    gameSpeaks = true;
    showPageWords();
    waiting.splice(0).forEach(function(notice) { show(notice[0], pageText(notice[1], notice[2])); });
  }

  // The game is built with WebAssembly's own exceptions: a module of one function holding a
  // try ... catch_all validates only where the browser has them.
  function canCatchInWebAssembly() {
    var module = new Uint8Array([0, 0x61, 0x73, 0x6d, 1, 0, 0, 0, 1, 4, 1, 0x60, 0, 0, 3, 2, 1, 0,
                                 0x0a, 8, 1, 6, 0, 0x06, 0x40, 0x19, 0x0b, 0x0b]);
    try {
      return WebAssembly.validate(module);
    } catch (e) {
      return false;
    }
  }

  // What the page cannot do without, in the words a player can act on.
  function missingFeature() {
    if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function')
      return 'This browser cannot run WebAssembly, which escape1 is made of. Please open the page in a current Chrome, Firefox, Safari or Edge.';
    if (!canCatchInWebAssembly())
      return 'This browser\'s WebAssembly is too old for escape1 (it lacks exception handling). Please update the browser, or open the page in a current Chrome, Firefox, Safari or Edge.';
    if (!window.indexedDB)
      return 'This browser offers no IndexedDB storage, where escape1 keeps your progress. Private browsing may turn it off: please open the page in a normal window.';
    if (!canvas.getContext || !canvas.getContext('2d'))
      return 'This browser cannot draw on a canvas, which escape1 needs to show the game.';
    if (!window.fetch || !window.Promise || typeof ImageData === 'undefined')
      return 'This browser is too old for escape1. Please open the page in a current Chrome, Firefox, Safari or Edge.';
    return '';
  }

  // Whether this tab owns the save: the first tab to ask holds a lock for the page's life, so that
  // two tabs never write one save over each other's; the lock goes with the tab, and the next tab
  // to load takes it. Without Web Locks, a heartbeat in localStorage stands in for the lock.
  var LOCK = 'escape1-save';
  var HEARTBEAT_KEY = 'escape1:save-owner';
  var HEARTBEAT_MS = 1000;
  var HEARTBEAT_STALE_MS = 3500;
  function ownSave() {
    if (navigator.locks && navigator.locks.request) {
      return new Promise(function(resolve) {
        navigator.locks.request(LOCK, {ifAvailable: true}, function(lock) {
          resolve(!!lock);
          // Held until the page goes.
          return lock ? new Promise(function() {}) : null;
        }).catch(function(e) {
          tell('locks', 'locks_failed', {reason: e.message});
          resolve(true);
        });
      });
    }
    return Promise.resolve(ownByHeartbeat());
  }

  function ownByHeartbeat() {
    var me = String(Math.random()).slice(2) + Date.now();
    try {
      var held = JSON.parse(localStorage.getItem(HEARTBEAT_KEY) || 'null');
      if (held && held.id !== me && Date.now() - held.at < HEARTBEAT_STALE_MS) return false;
      var beat = function() { localStorage.setItem(HEARTBEAT_KEY, JSON.stringify({id: me, at: Date.now()})); };
      beat();
      setInterval(beat, HEARTBEAT_MS);
      window.addEventListener('pagehide', function() { localStorage.removeItem(HEARTBEAT_KEY); });
      return true;
    } catch (e) {
      tell('locks', 'locks_unknown');
      return true;
    }
  }

  // The open database, or null (with the reason logged) when it cannot be opened.
  function openDatabase() {
    return new Promise(function(resolve) {
      var request;
      try {
        request = indexedDB.open(DATABASE, 1);
      } catch (e) {
        console.warn('escape1: the save cannot be opened: ' + e.message);
        resolve(null);
        return;
      }
      request.onupgradeneeded = function() {
        request.result.createObjectStore(STORE, {keyPath: 'key'});
      };
      request.onerror = function() {
        console.warn('escape1: the save cannot be opened: ' + (request.error && request.error.message));
        resolve(null);
      };
      request.onsuccess = function() { resolve(request.result); };
    });
  }

  // The save: every record of the object store, and the open database `db` for the game's writes. A
  // database that could not be opened leaves the game playable, without saving (it says so itself). A
  // tab that does not own the save reads it and plays on from it, but never writes.
  function readSave(db, owner) {
    if (!db) return {db: null, entries: [], owner: owner};
    return new Promise(function(resolve) {
      var all;
      try {
        all = db.transaction(STORE, 'readonly').objectStore(STORE).getAll();
      } catch (e) {
        console.warn('escape1: the save cannot be read: ' + e.message);
        resolve({db: null, entries: [], owner: owner});
        return;
      }
      all.onsuccess = function() {
        if (!owner) db.close();
        resolve({db: owner ? db : null, entries: all.result, owner: owner});
      };
      all.onerror = function() {
        console.warn('escape1: the save cannot be read: ' + (all.error && all.error.message));
        resolve({db: null, entries: [], owner: owner});
      };
    });
  }

  // `url` fetched, its bytes counted in `progress(loaded, total)` as they arrive (total 0 when the
  // server did not say), as a Response of `type` whose body may still be coming; an answer that is
  // not a success throws, naming the file and its status.
  function download(url, type, progress) {
    return fetch(url).then(function(response) {
      if (!response.ok) throw new Error(url + ': HTTP ' + response.status);
      var total = Number(response.headers.get('Content-Length')) || 0;
      var headers = {'Content-Type': type};
      if (!response.body || typeof TransformStream !== 'function') {
        return response.arrayBuffer().then(function(bytes) {
          progress(bytes.byteLength, bytes.byteLength);
          return new Response(bytes, {headers: headers});
        });
      }
      var loaded = 0;
      var counted = response.body.pipeThrough(new TransformStream({
        transform: function(chunk, out) {
          loaded += chunk.byteLength;
          progress(loaded, total);
          out.enqueue(chunk);
        },
        flush: function() { progress(loaded, loaded); }
      }));
      return new Response(counted, {headers: headers});
    });
  }

  // The wasm compiled as its bytes arrive where the browser can (the response must say it is wasm).
  function compile(response) {
    if (typeof WebAssembly.compileStreaming === 'function') return WebAssembly.compileStreaming(response);
    return response.arrayBuffer().then(function(bytes) { return WebAssembly.compile(bytes); });
  }

  // Every file of the first frame counts in the bar: the game's script, its wasm and the asset
  // bundle, each by its size once the server has said it (or once it is in, where it did not); the
  // bar moves once all three are known.
  var shares = {script: null, wasm: null, data: null};
  function showProgress(part, loaded, total) {
    shares[part] = total > 0 ? [loaded, Math.max(total, loaded)] : null;
    var done = 0, all = 0;
    var known = Object.keys(shares).every(function(k) {
      if (!shares[k]) return false;
      done += shares[k][0];
      all += shares[k][1];
      return true;
    });
    if (!known || all <= 0) return;
    var percent = Math.min(100, Math.floor(100 * done / all));
    fill.style.width = percent + '%';
    percentage.textContent = percent + '%';
  }

  // A canvas of more than twice its CSS size costs a phone's screen more than it shows.
  var MAX_PIXELS_PER_POINT = 2;
  function sizeCanvas() {
    var dpr = Math.min(window.devicePixelRatio || 1, MAX_PIXELS_PER_POINT);
    var w = canvas.clientWidth || window.innerWidth, h = canvas.clientHeight || window.innerHeight;
    canvas.width = Math.max(1, Math.round(w * dpr));
    canvas.height = Math.max(1, Math.round(h * dpr));
    if (window.Module && Module._escape1_web_resized) Module._escape1_web_resized(w, h, canvas.width / w);
  }

  var firstFrameSeen;
  var firstFrame = new Promise(function(resolve) { firstFrameSeen = resolve; });

  function takeString(ptr) {
    var text = Module.UTF8ToString(ptr);
    Module._free(ptr);
    return text;
  }

  function withString(text, use) {
    var size = Module.lengthBytesUTF8(text) + 1;
    var ptr = Module._malloc(size);
    Module.stringToUTF8(text, ptr, size);
    try { return use(ptr); } finally { Module._free(ptr); }
  }

  var offlineKnown;
  var offlineReady = new Promise(function(resolve) { offlineKnown = resolve; });

  var answers = new Map(), nextAnswer = 1;
  var api = {
    firstFrame: firstFrame,
    // Resolves true once every file the game needs is cached, so that it loads and plays offline;
    // false when this browser cannot keep it (no service worker, or its caching failed).
    offlineReady: offlineReady,
    lastResult: null,
    // Plays a script on the running game at once; {status, out, err} as the command line has them.
    play: function(text, name) {
      return withString(name || 'page', function(namePtr) {
        return withString(text, function(textPtr) {
          return JSON.parse(takeString(Module._escape1_web_play(namePtr, textPtr)));
        });
      });
    },
    // The centre of the front screen's button `name` in CSS pixels of the canvas, or null.
    button: function(name) {
      return withString(name, function(ptr) { return JSON.parse(takeString(Module._escape1_web_button(ptr))); });
    },
    state: function() { return JSON.parse(takeString(Module._escape1_web_state())); },
    shot: function(name) { return Module.escape1Web ? Module.escape1Web.shots.get(name) || null : null; },
    // GET `url` through the game's HTTP client: a promise of {ok, status, error, length}.
    get: function(url, totalTimeoutMs, maxBodyBytes) {
      var token = nextAnswer++;
      return new Promise(function(resolve) {
        answers.set(token, resolve);
        withString(url, function(ptr) {
          Module._escape1_web_get(token, ptr, totalTimeoutMs || 15000, maxBodyBytes || 4194304);
        });
      });
    },
    // Runs `frames` frames at once; the mean milliseconds each took, drawn to the last pixel.
    timeFrames: function(frames) { return Module._escape1_web_time_frames(frames); },
    picturesLoading: function() { return Module.escape1Web ? Module.escape1Web.loading : 0; }
  };
  window.escape1 = api;

  // The first touch asks for full screen and a landscape screen, where the browser allows them; a
  // refusal leaves the page as it is, without a word.
  var askedForScreen = false;
  function askForScreen() {
    if (askedForScreen) return;
    askedForScreen = true;
    var root = document.documentElement;
    var full = root.requestFullscreen && !document.fullscreenElement
      ? root.requestFullscreen({navigationUI: 'hide'}) : Promise.resolve();
    Promise.resolve(full).catch(function() {}).then(function() {
      if (screen.orientation && screen.orientation.lock) return screen.orientation.lock('landscape');
    }).catch(function() {});
  }

  function listen() {
    window.addEventListener('resize', sizeCanvas);
    window.addEventListener('orientationchange', sizeCanvas);
    var phases = {pointerdown: 0, pointermove: 1, pointerup: 2, pointercancel: 3};
    Object.keys(phases).forEach(function(type) {
      canvas.addEventListener(type, function(e) {
        if (type === 'pointerdown') {
          // Browsers let a page play sound only from a touch or a click.
          if (Module.escape1Web) Module.escape1Web.allowSound();
          if (e.pointerType === 'touch') askForScreen();
          canvas.focus();
          try { canvas.setPointerCapture(e.pointerId); } catch (err) { /* the pointer is gone already */ }
        }
        if (type === 'pointermove' && e.pointerType === 'mouse' && !(e.buttons & 1)) return;
        if (e.pointerType === 'mouse' && e.button > 0) return;
        var box = canvas.getBoundingClientRect();
        Module._escape1_web_pointer(phases[type], e.pointerId, e.clientX - box.left, e.clientY - box.top);
        e.preventDefault();
      });
    });
    canvas.addEventListener('contextmenu', function(e) { e.preventDefault(); });
    window.addEventListener('keydown', function(e) {
      if (Module.escape1Web) Module.escape1Web.allowSound();
      if (e.key === 'Escape' && !e.repeat) {
        Module._escape1_web_back_key();
        e.preventDefault();
      }
      // The window's sound keys: M turns the sound off or on, - and + step the volume.
      if (e.ctrlKey || e.metaKey || e.altKey) return;
      var step = {m: 0, M: 0, '-': -1, '=': 1, '+': 1}[e.key];
      if (step === undefined) return;
      if (step === 0 && e.repeat) return;
      Module._escape1_web_volume_key(step);
      e.preventDefault();
    });
    document.addEventListener('visibilitychange', function() {
      Module._escape1_web_visible(document.hidden ? 0 : 1);
    });
  }

  // `address` resolved against the page when it is of the page's own site (scheme, host and port),
  // else null.
  function ownSiteUrl(address) {
    try {
      var url = new URL(address, location.href);
      return url.origin === location.origin ? url : null;
    } catch (e) {
      return null;
    }
  }

  // ?ad-server=URL: the own ads from the page's own site (the build's server otherwise).
  function adServer() {
    var address = new URLSearchParams(location.search).get('ad-server');
    if (!address) return '';
    var url = ownSiteUrl(address);
    if (!url) console.error('escape1: ad server ' + address + ' not used: it must be of this page\'s own site');
    return url ? url.origin : '';
  }

  // Whether the worker that controls the page has every file in its cache.
  function askCached(worker) {
    return new Promise(function(resolve) {
      var channel = new MessageChannel();
      channel.port1.onmessage = function(e) { resolve(!!(e.data && e.data.complete)); };
      worker.postMessage({type: 'cached?'}, [channel.port2]);
    });
  }

  function cannotKeepOffline(why) {
    tell('offline', 'not_kept', {reason: why});
    offlineKnown(false);
  }

  // The service worker keeps the whole game for play offline. It downloads everything, so it is
  // asked for once the first screen is drawn with its pictures, not to slow them down.
  function keepOffline() {
    if (!('serviceWorker' in navigator)) {
      cannotKeepOffline({text: 'reason_no_service_worker'});
      return;
    }
    navigator.serviceWorker.register('sw.js').then(function(registration) {
      var coming = registration.installing || registration.waiting;
      if (coming) coming.addEventListener('statechange', function() {
        if (coming.state === 'redundant' && !registration.active) cannotKeepOffline({text: 'reason_download'});
      });
      return navigator.serviceWorker.ready;
    }).then(function(registration) {
      return askCached(registration.active);
    }).then(function(complete) {
      if (complete) offlineKnown(true);
      else cannotKeepOffline({text: 'reason_cache'});
    }).catch(function(e) {
      cannotKeepOffline(e.message);
    });
  }

  function afterFrames(count, then) {
    requestAnimationFrame(function() { count > 1 ? afterFrames(count - 1, then) : then(); });
  }

  function afterLoad(then) {
    if (document.readyState === 'complete') setTimeout(then, 0);
    else window.addEventListener('load', function() { setTimeout(then, 0); }, {once: true});
  }

  function whenPicturesIn(then) {
    if (api.picturesLoading() === 0) then();
    else setTimeout(function() { whenPicturesIn(then); }, 250);
  }

  function playScriptFromAddress() {
    var address = new URLSearchParams(location.search).get('script');
    if (!address) return;
    // Only a script served beside the page: a link from elsewhere must not play someone's save away.
    var url = ownSiteUrl(address);
    if (!url) {
      api.lastResult = {status: 2, out: '', err: address + ': not played: a script must come from this page\'s own site\n'};
      console.error('escape1: ' + api.lastResult.err);
      return;
    }
    fetch(url.href).then(function(r) {
      if (!r.ok) throw new Error('HTTP ' + r.status);
      return r.text();
    }).then(function(text) {
      api.lastResult = api.play(text, address);
      console.log('escape1: script ' + address + ' ended with status ' + api.lastResult.status + '\n' +
                  api.lastResult.out + api.lastResult.err);
    }).catch(function(e) {
      api.lastResult = {status: 2, out: '', err: address + ': cannot be read: ' + e.message + '\n'};
      console.error('escape1: ' + api.lastResult.err);
    });
  }

  // The Latin face of English text comes after the first frame, which shows the logo and no text; the
  // game makes the text it drew in the fallback face again once the face is in. A page in English
  // loads it at once, one in Chinese when the game first speaks English.
  var LATIN_FACE = 'fonts/EBGaramond12-Regular.woff2';
  function addLatinFace() {
    if (typeof FontFace !== 'function' || !document.fonts) return;
    var face = new FontFace('Escape1 Latin', 'url(' + LATIN_FACE + ') format("woff2")');
    document.fonts.add(face);
    face.loaded.then(function() { Module._escape1_web_faces_changed(); }, function(e) {
      console.warn('escape1: the Latin face ' + LATIN_FACE + ' cannot be loaded (' + (e && e.message) +
                   '): English text stays in the page\'s own face');
    });
    if (document.documentElement.lang === 'en') face.load().catch(function() {});
  }

  // The first frame's picture, in the language the game will most likely speak: the first of the
  // browser's that it has (a choice kept in the save may differ, and the game then asks for its own).
  function preloadLogo() {
    var tags = navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language || ''];
    var zh = false;
    for (var i = 0; i < tags.length; ++i) {
      var tag = String(tags[i]);
      if (/^zh([-_.@]|$)/.test(tag)) { zh = true; break; }
      if (tag.slice(0, 2) === 'en') break;
    }
    // Decoded ahead, so that the game draws it in the frame that first asks for it.
    var url = zh ? 'assets/pictures/logo.png' : 'assets/pictures/en/logo.png';
    var image = new Image();
    image.src = url;
    image.decode().catch(function() {});
    earlyPictures[url] = image;
  }
  var earlyPictures = {};

  // The three files of the first frame come at once, each counted in the bar, while the save is
  // read (index.html asks for them ahead, as it is read).
  function downloadGame() {
    var part = function(name) {
      return function(loaded, total) { showProgress(name, loaded, total); };
    };
    var bytes = function(response) { return response.arrayBuffer(); };
    var game = {
      script: download('escape1.js', 'text/javascript', part('script')).then(bytes),
      data: download('escape1.data', 'application/octet-stream', part('data')).then(bytes),
      compiled: download('escape1.wasm', 'application/wasm', part('wasm')).then(compile)
    };
    // Each is waited for later; a failure is reported there.
    [game.script, game.data, game.compiled].forEach(function(p) { p.catch(function() {}); });
    return game;
  }

  // The story's scripts and the text tables, which the game reads when a story first starts and a
  // text is first shown: asked for once the first screen is shown with its pictures, and taken by the
  // game from Module (which fetches them itself, should it need them first).
  function downloadLater() {
    fetch('escape1-later.data').then(function(response) {
      if (!response.ok) throw new Error('HTTP ' + response.status);
      return response.arrayBuffer();
    }).then(function(bytes) {
      if (!Module.escape1LaterTaken) Module.escape1LaterBundle = bytes;
    }).catch(function(e) { console.warn('escape1-later.data could not be fetched: ' + e.message); })
      // The page's own words are the game's texts, which come in this file: asked for sooner, the
      // game would fetch the file itself while the first screen shows.
      .then(gameHasSpoken);
  }

  // The game's script runs as soon as it is in; its wasm is made once compiled, the asset bundle in
  // and the save read, which the game takes at its start.
  function start(game, save) {
    sizeCanvas();
    window.Module = {
      canvas: canvas,
      escape1ReopenDatabase: openDatabase,
      // Pictures begun before the game ran, by the address the game asks for.
      escape1EarlyPictures: earlyPictures,
      // The engine's notices, named as the game's texts are: pictures-offline, save-reopened.
      escape1Tell: function(key) { tell(key, key.replace(/-/g, '_')); },
      escape1LanguageShown: showPageWords,
      escape1AdServer: adServer(),
      print: function(text) { console.log(text); },
      printErr: function(text) { console.warn(text); },
      onLoading: function(count) { pictures.classList.toggle('on', count > 0); },
      onFirstFrame: function() {
        loading.classList.add('done');
        performance.mark('escape1-first-frame');
        firstFrameSeen();
        // Once the first screen is shown with its picture (drawn in the animation frame after it is
        // in, shown by the next), and after the page's load event, which a face loading holds back.
        whenPicturesIn(function() { afterFrames(2, function() { afterLoad(addLatinFace); }); });
        playScriptFromAddress();
        whenPicturesIn(keepOffline);
        whenPicturesIn(function() { afterFrames(2, downloadLater); });
      },
      escape1Answered: function(token, ok, status, error, length) {
        var resolve = answers.get(token);
        answers.delete(token);
        if (resolve) resolve({ok: ok, status: status, error: error, length: length});
      },
      onAbort: function(what) { fail('escape1 stopped: ' + what); },
      instantiateWasm: function(imports, done) {
        Promise.all([game.compiled, save, game.data]).then(function(ready) {
          Module.escape1Database = ready[1].db;
          Module.escape1Saved = ready[1].entries;
          Module.escape1SaveOwner = ready[1].owner;
          Module.escape1Bundle = ready[2];
          return WebAssembly.instantiate(ready[0], imports).then(function(instance) { done(instance, ready[0]); });
        })
          .catch(function(e) { fail('escape1 could not be loaded: ' + e.message + '. Please reload the page.'); });
        return {};
      },
      preRun: [listen],
      postRun: [sizeCanvas]
    };
    var couldNotLoad = function(e) {
      fail('escape1 could not be loaded' + (e && e.message ? ' (' + e.message + ')' : '') +
           '. Please check the connection and reload the page.');
    };
    game.script.then(function(script) {
      var tag = document.createElement('script');
      tag.src = URL.createObjectURL(new Blob([script], {type: 'text/javascript'}));
      tag.onerror = couldNotLoad;
      document.body.appendChild(tag);
    }).catch(couldNotLoad);
  }

  var missing = missingFeature();
  if (missing) {
    fail(missing);
    return;
  }
  if (!(navigator.locks && navigator.locks.request))
    tell('no-locks', 'no_locks');
  var game = downloadGame();
  preloadLogo();
  // Whether this tab owns the save is asked while the database opens.
  var save = Promise.all([ownSave(), openDatabase()]).then(function(both) {
    if (!both[0]) tell('save-in-use', 'save_in_use');
    return readSave(both[1], both[0]);
  });
  start(game, save);
})();
