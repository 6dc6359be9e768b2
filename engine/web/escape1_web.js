// The browser side of the web backend (linked with --js-library): the canvas, pictures decoded by
// the browser, text in the page's fonts, sound, the save store in IndexedDB and HTTP through fetch.
// The C++ side (engine/web/*.cpp) calls the escape1_* functions below; the page (web/loader.js)
// sets Module.canvas and Module.escape1Saved before the game starts.

var LibraryEscape1Web = {
  $Escape1Web: {
    ctx: null,
    clipped: false,
    framed: false,
    textures: null,       // handle -> {source, ready, failed, tints}
    nextHandle: 1,
    loading: 0,           // pictures on their way
    audio: null,          // the AudioContext, made on the first touch
    musicBus: null,       // its GainNodes for the player's volumes of the music and of the effects
    effectsBus: null,
    music: null,          // {url, src, loop, paused, currentTime, ...}: the music the page plays
    pictures: 0,          // counts each picture that came in or failed: the canvas must be drawn anew
    framesDrawn: 0,       // frames drawn into the canvas
    drawCalls: 0,         // pictures drawn into the canvas
    musicWanted: null,    // {url, loop, paused}, kept until a touch lets the page play sound
    soundAllowed: false,
    musicGain: 1,
    effectsGain: 1,
    effects: null,        // url -> {buffer: Promise of an AudioBuffer or null, failed}
    preloads: null,       // effects asked to be ready before the first touch, decoded on it
    db: null,
    owner: true,          // this tab owns the save (another one that does plays without saving)
    reopening: false,
    dirty: null,          // key -> entry not yet known to be stored
    saving: true,
    shots: null,
    fetches: null,
    // The library's objects are copied into the page as text, so the maps are made here.
    maps: function() {
      if (Escape1Web.textures) return;
      ['textures', 'effects', 'dirty', 'shots', 'fetches'].forEach(function(name) { Escape1Web[name] = new Map(); });
    },

    context: function() {
      if (!Escape1Web.ctx) Escape1Web.ctx = Module.canvas.getContext('2d', {alpha: false});
      return Escape1Web.ctx;
    },
    colour: function(rgba) {
      return 'rgba(' + (rgba >>> 24) + ',' + ((rgba >>> 16) & 255) + ',' + ((rgba >>> 8) & 255) + ',' +
             ((rgba & 255) / 255) + ')';
    },
    surface: function(width, height) {
      if (typeof OffscreenCanvas !== 'undefined') return new OffscreenCanvas(width, height);
      var c = document.createElement('canvas');
      c.width = width;
      c.height = height;
      return c;
    },
    // The pixels (ImageData) of bytes that are a picture, decoded by the browser; null for bytes that
    // are no picture or do not decode, which the game then tells of.
    decodedPicture: function(bytes) {
      var signature = bytes.length >= 2 && ((bytes[0] === 0x89 && bytes[1] === 0x50) || (bytes[0] === 0xff && bytes[1] === 0xd8) ||
                                            (bytes[0] === 0x42 && bytes[1] === 0x4d));
      if (!signature || typeof createImageBitmap !== 'function') return Promise.resolve(null);
      return createImageBitmap(new Blob([bytes]), {premultiplyAlpha: 'none', colorSpaceConversion: 'none'})
        .then(function(bitmap) {
          var g = Escape1Web.surface(bitmap.width, bitmap.height).getContext('2d', {willReadFrequently: true});
          g.drawImage(bitmap, 0, 0);
          if (bitmap.close) bitmap.close();
          return g.getImageData(0, 0, g.canvas.width, g.canvas.height);
        })
        .catch(function() { return null; });
    },
    // The picture with its colours multiplied by rgb: made once per colour and kept with the texture.
    tinted: function(t, rgb) {
      if (!t.tints) t.tints = new Map();
      var made = t.tints.get(rgb);
      if (made) return made;
      var w = t.source.width, h = t.source.height;
      var s = Escape1Web.surface(w, h);
      var g = s.getContext('2d');
      g.drawImage(t.source, 0, 0);
      g.globalCompositeOperation = 'multiply';
      g.fillStyle = 'rgb(' + (rgb >>> 16) + ',' + ((rgb >>> 8) & 255) + ',' + (rgb & 255) + ')';
      g.fillRect(0, 0, w, h);
      g.globalCompositeOperation = 'destination-in';
      g.drawImage(t.source, 0, 0);
      t.tints.set(rgb, s);
      return s;
    },
    // Asks the browser for the picture of `t`; one that fails is asked for again when the
    // connection comes back.
    loadPicture: function(t) {
      Escape1Web.changedLoading(1);
      // The page may have begun a picture before the game ran (the first frame's), taken once.
      var early = Module.escape1EarlyPictures || {};
      var image = early[t.url];
      delete early[t.url];
      if (image && image.complete && image.naturalWidth > 0) {
        t.source = image;
        t.ready = true;
        t.failed = false;
        Escape1Web.pictures++;
        Escape1Web.changedLoading(-1);
        return;
      }
      if (image && !image.complete) image.onload = image.onerror = null;
      else image = new Image();
      image.decoding = 'async';
      image.onload = function() {
        image.decode().catch(function() {}).then(function() {
          t.source = image;
          t.ready = true;
          t.failed = false;
          Escape1Web.pictures++;
          Escape1Web.changedLoading(-1);
        });
      };
      image.onerror = function() {
        t.failed = true;
        Escape1Web.pictures++;
        Escape1Web.changedLoading(-1);
        if (navigator.onLine === false && Module.escape1Tell)
          Module.escape1Tell('pictures-offline');
      };
      if (image.getAttribute('src') !== t.url) image.src = t.url;
    },
    // Back online: every picture that failed is asked for again.
    retryPictures: function() {
      Escape1Web.textures.forEach(function(t) {
        if (!t.failed || !t.url) return;
        t.failed = false;
        Escape1Web.pictures++;
        Escape1Web.loadPicture(t);
      });
    },
    changedLoading: function(step) {
      Escape1Web.loading += step;
      if (Module.onLoading) Module.onLoading(Escape1Web.loading);
    },
    // Sound through Web Audio: each file fetched and decoded once into an AudioBuffer, the music a
    // looping buffer source (which joins its end to its start sample for sample, as an <audio loop>
    // does not), every start, stop, pause, mute and volume change a gain ramp of FADE seconds, the
    // length of the desktop mixer's fades, so that none of them clicks.
    FADE: 0.03,
    audible: function() {
      return Escape1Web.soundAllowed && !!Escape1Web.audio;
    },
    // The decoded sound of a file, once: a promise of its AudioBuffer, or of null (named once in the
    // console) when it cannot be fetched or decoded.
    sound: function(url, what) {
      Escape1Web.maps();
      var known = Escape1Web.effects.get(url);
      if (known) return known.buffer;
      var entry = {failed: false};
      entry.buffer = fetch(url).then(function(response) {
        if (!response.ok) throw new Error('HTTP ' + response.status);
        return response.arrayBuffer();
      }).then(function(bytes) {
        return new Promise(function(resolve, reject) { Escape1Web.audio.decodeAudioData(bytes, resolve, reject); });
      }).catch(function(e) {
        entry.failed = true;
        console.warn('escape1: ' + what + ' ' + url + ' cannot be played: ' + ((e && e.message) || 'it does not decode'));
        return null;
      });
      Escape1Web.effects.set(url, entry);
      return entry.buffer;
    },
    // Moves a gain to `value` in a straight line over FADE seconds from now.
    ramp: function(param, value) {
      var now = Escape1Web.audio.currentTime;
      param.cancelScheduledValues(now);
      param.setValueAtTime(param.value, now);
      param.linearRampToValueAtTime(value, now + Escape1Web.FADE);
    },
    // Starts the music's buffer at `offset` seconds into it, faded in.
    playFrom: function(music, offset) {
      var ctx = Escape1Web.audio;
      var source = ctx.createBufferSource();
      source.buffer = music.buffer;
      source.loop = music.loop;
      source.connect(music.gain);
      music.gain.gain.setValueAtTime(0, ctx.currentTime);
      Escape1Web.ramp(music.gain.gain, 1);
      source.start(ctx.currentTime, offset);
      music.source = source;
      music.startedAt = ctx.currentTime - offset;
    },
    // Fades the music's source out and lets it go; the music keeps where it was.
    halt: function(music) {
      if (!music.source) return;
      music.offset = music.position();
      Escape1Web.ramp(music.gain.gain, 0);
      music.source.stop(Escape1Web.audio.currentTime + Escape1Web.FADE);
      music.source = null;
    },
    newMusic: function(wanted) {
      var music = {url: wanted.url, src: new URL(wanted.url, document.baseURI).href, loop: wanted.loop,
                   paused: wanted.paused, buffer: null, source: null, offset: 0, startedAt: 0,
                   gain: Escape1Web.audio.createGain()};
      music.gain.connect(Escape1Web.musicBus);
      music.position = function() {
        if (!music.source || !music.buffer) return music.offset;
        var t = Escape1Web.audio.currentTime - music.startedAt;
        return music.loop ? t % music.buffer.duration : Math.min(t, music.buffer.duration);
      };
      Object.defineProperty(music, 'currentTime', {get: music.position});
      Escape1Web.sound(wanted.url, 'music').then(function(buffer) {
        if (!buffer || Escape1Web.music !== music) return;
        music.buffer = buffer;
        if (!music.paused) Escape1Web.playFrom(music, 0);
      });
      return music;
    },
    startMusic: function() {
      var wanted = Escape1Web.musicWanted;
      if (!wanted || !Escape1Web.audible()) return;
      var music = Escape1Web.music;
      if (!music || music.url !== wanted.url) {
        if (music) {
          // A piece decoded is some 10 MB a minute: only the one playing is kept.
          Escape1Web.halt(music);
          Escape1Web.effects.delete(music.url);
        }
        Escape1Web.music = Escape1Web.newMusic(wanted);
        return;
      }
      music.paused = wanted.paused;
      if (!music.buffer) return;
      if (music.paused) Escape1Web.halt(music);
      else if (!music.source) Escape1Web.playFrom(music, music.offset);
    },
    // Called by the page on the first touch or key: from then on the browser lets the page play sound.
    allowSound: function() {
      if (Escape1Web.soundAllowed) return;
      var Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) {
        console.warn('escape1: this browser has no Web Audio: no sound');
        return;
      }
      Escape1Web.soundAllowed = true;
      // At the files' own rate, so that decoding does not resample them.
      try {
        Escape1Web.audio = new Context({sampleRate: 44100});
      } catch (e) {
        Escape1Web.audio = new Context();
      }
      Escape1Web.musicBus = Escape1Web.audio.createGain();
      Escape1Web.musicBus.gain.value = Escape1Web.musicGain;
      Escape1Web.musicBus.connect(Escape1Web.audio.destination);
      Escape1Web.effectsBus = Escape1Web.audio.createGain();
      Escape1Web.effectsBus.gain.value = Escape1Web.effectsGain;
      Escape1Web.effectsBus.connect(Escape1Web.audio.destination);
      if (Escape1Web.audio.state === 'suspended') Escape1Web.audio.resume();
      Escape1Web.startMusic();
      (Escape1Web.preloads || []).forEach(function(url) { Escape1Web.sound(url, 'effect'); });
      Escape1Web.preloads = null;
    },
    entry: function(key, type, value) {
      return {key: key, type: type, value: value};
    },
    // Writes the entries, with every earlier one that did not reach the database, in one transaction.
    // A write counts as saved only once its transaction completes.
    store: function(entries) {
      Escape1Web.maps();
      if (!Escape1Web.owner) return;
      for (var i = 0; i < entries.length; ++i) Escape1Web.dirty.set(entries[i].key, entries[i]);
      var db = Escape1Web.db;
      if (!db) {
        // A database being opened again takes what waits with the whole save.
        if (!Escape1Web.reopening) Escape1Web.saving = false;
        return;
      }
      var batch = Array.from(Escape1Web.dirty.values());
      var tx;
      try {
        tx = db.transaction('entries', 'readwrite', {durability: 'strict'});
        var os = tx.objectStore('entries');
        for (var j = 0; j < batch.length; ++j) os.put(batch[j]);
      } catch (e) {
        // A connection the browser closed under the page (its data cleared) is opened again.
        if (e.name === 'InvalidStateError') return Escape1Web.reopen();
        console.warn('escape1: the save cannot be written: ' + e.message);
        Escape1Web.saving = false;
        return;
      }
      tx.oncomplete = function() {
        for (var k = 0; k < batch.length; ++k)
          if (Escape1Web.dirty.get(batch[k].key) === batch[k]) Escape1Web.dirty.delete(batch[k].key);
        Escape1Web.saving = true;
        if (Module.onSaved) Module.onSaved();
      };
      tx.onerror = tx.onabort = function() {
        if (Escape1Web.saving) console.warn('escape1: the save cannot be written: ' + (tx.error ? tx.error.message : 'aborted'));
        Escape1Web.saving = false;
      };
    },
    // The database the game writes to; the browser closes it when the site's data is cleared.
    useDatabase: function(db) {
      Escape1Web.db = db;
      if (db) db.onclose = function() { Escape1Web.reopen(); };
    },
    // The site's data was cleared while the game ran: the database is made anew and the whole save,
    // as the game holds it, is written into it.
    // The browser may refuse the first tries while it is still deleting the old one.
    reopen: function(tries) {
      if (tries === undefined && Escape1Web.reopening) return;
      if (!Module.escape1ReopenDatabase) return;
      var left = tries === undefined ? 10 : tries;
      Escape1Web.reopening = true;
      Escape1Web.db = null;
      Module.escape1ReopenDatabase().then(function(db) {
        if (!db && left > 1) {
          setTimeout(function() { Escape1Web.reopen(left - 1); }, 200);
          return;
        }
        Escape1Web.reopening = false;
        Escape1Web.useDatabase(db);
        if (!db) {
          Escape1Web.saving = false;
          return;
        }
        if (Module.escape1Tell)
          Module.escape1Tell('save-reopened');
        Escape1Web.dirty.clear();
        Module._escape1_web_store_rewrite();
      });
    },
    url: function(path) {
      // Asset paths in the bundle are absolute ("/assets/..."); the page serves them beside itself.
      var relative = path.charAt(0) === '/' ? path.substring(1) : path;
      return relative.split('/').map(encodeURIComponent).join('/');
    }
  },

  // Lets the page reach the backend's state: the sound's first touch, the shots, the pictures loading.
  escape1_web_expose__deps: ['$Escape1Web'],
  escape1_web_expose: function() {
    Escape1Web.maps();
    Module.escape1Web = Escape1Web;
    window.addEventListener('online', Escape1Web.retryPictures);
  },

  // Grows by one whenever a picture comes in or fails, so that a frame drawing it is drawn anew.
  escape1_pictures_changed__deps: ['$Escape1Web'],
  escape1_pictures_changed: function() {
    return Escape1Web.pictures;
  },

  // The canvas's size in CSS pixels and the canvas pixels per CSS pixel, as the page last set them.
  escape1_canvas_size: function(out) {
    var c = Module.canvas;
    var dpr = c.clientWidth > 0 ? c.width / c.clientWidth : 1;
    HEAPF32[out >> 2] = c.clientWidth || c.width;
    HEAPF32[(out >> 2) + 1] = c.clientHeight || c.height;
    HEAPF32[(out >> 2) + 2] = dpr;
  },

  escape1_canvas_begin__deps: ['$Escape1Web'],
  escape1_canvas_begin: function() {
    var g = Escape1Web.context();
    if (Escape1Web.clipped) g.restore();
    Escape1Web.clipped = false;
    g.setTransform(1, 0, 0, 1, 0, 0);
    g.globalAlpha = 1;
    g.fillStyle = '#000';
    g.fillRect(0, 0, Module.canvas.width, Module.canvas.height);
    Escape1Web.framesDrawn++;
  },

  // The frame is drawn: the page hears of the first one.
  escape1_canvas_end__deps: ['$Escape1Web'],
  escape1_canvas_end: function() {
    if (Escape1Web.framed) return;
    Escape1Web.framed = true;
    if (Module.onFirstFrame) Module.onFirstFrame();
  },

  // Waits until the canvas has carried out what it was asked to draw (benchmarks).
  escape1_canvas_flush__deps: ['$Escape1Web'],
  escape1_canvas_flush: function() {
    Escape1Web.context().getImageData(0, 0, 1, 1);
  },

  // Replaces the clip with an upright rectangle of canvas pixels (the backend intersects nested ones).
  escape1_canvas_clip__deps: ['$Escape1Web'],
  escape1_canvas_clip: function(x, y, w, h) {
    var g = Escape1Web.context();
    if (Escape1Web.clipped) g.restore();
    g.save();
    Escape1Web.clipped = true;
    g.setTransform(1, 0, 0, 1, 0, 0);
    g.beginPath();
    g.rect(x, y, w, h);
    g.clip();
  },

  // The rectangle (0, 0, w, h), mapped by the transform, in the corner colours c0 to c3 at (0, 0),
  // (w, 0), (w, h), (0, h): a gradient along one side when the others pair up.
  escape1_canvas_fill__deps: ['$Escape1Web'],
  escape1_canvas_fill: function(a, b, c, d, e, f, w, h, c0, c1, c2, c3) {
    var g = Escape1Web.context();
    g.setTransform(a, b, c, d, e, f);
    g.globalAlpha = 1;
    if (c0 === c1 && c0 === c2 && c0 === c3) {
      g.fillStyle = Escape1Web.colour(c0);
    } else if (c0 === c1 && c2 === c3) {
      var up = g.createLinearGradient(0, 0, 0, h);
      up.addColorStop(0, Escape1Web.colour(c0));
      up.addColorStop(1, Escape1Web.colour(c3));
      g.fillStyle = up;
    } else {
      var across = g.createLinearGradient(0, 0, w, 0);
      across.addColorStop(0, Escape1Web.colour(c0));
      across.addColorStop(1, Escape1Web.colour(c1));
      g.fillStyle = across;
    }
    g.fillRect(0, 0, w, h);
  },

  // Draws the texture's source rectangle (in units of the texture's size, tw x th) onto (0, 0, w, h)
  // mapped by the transform. 1 when drawn, 0 while the picture loads, -1 when it cannot be loaded.
  escape1_canvas_draw__deps: ['$Escape1Web'],
  escape1_canvas_draw: function(handle, sx, sy, sw, sh, tw, th, w, h, a, b, c, d, e, f, rgba) {
    var t = Escape1Web.textures.get(handle);
    if (!t || t.failed) return -1;
    if (!t.ready) return 0;
    var kx = t.source.width / tw, ky = t.source.height / th;
    var rgb = rgba >>> 8;
    var source = rgb === 0xffffff ? t.source : Escape1Web.tinted(t, rgb);
    var g = Escape1Web.context();
    g.setTransform(a, b, c, d, e, f);
    g.globalAlpha = (rgba & 255) / 255;
    Escape1Web.drawCalls++;
    g.drawImage(source, sx * kx, sy * ky, sw * kx, sh * ky, 0, 0, w, h);
    return 1;
  },

  escape1_texture_from_url__deps: ['$Escape1Web'],
  escape1_texture_from_url: function(pathPtr) {
    var url = Escape1Web.url(UTF8ToString(pathPtr));
    var handle = Escape1Web.nextHandle++;
    var t = {source: null, ready: false, failed: false, url: url};
    Escape1Web.textures.set(handle, t);
    Escape1Web.loadPicture(t);
    return handle;
  },

  escape1_texture_from_pixels__deps: ['$Escape1Web'],
  escape1_texture_from_pixels: function(ptr, width, height) {
    var s = Escape1Web.surface(width, height);
    var pixels = new Uint8ClampedArray(HEAPU8.subarray(ptr, ptr + width * height * 4));
    s.getContext('2d').putImageData(new ImageData(pixels, width, height), 0, 0);
    var handle = Escape1Web.nextHandle++;
    Escape1Web.textures.set(handle, {source: s, ready: true, failed: false});
    return handle;
  },

  escape1_texture_release__deps: ['$Escape1Web'],
  escape1_texture_release: function(handle) {
    Escape1Web.textures.delete(handle);
  },

  escape1_pictures_loading__deps: ['$Escape1Web'],
  escape1_pictures_loading: function() {
    return Escape1Web.loading;
  },

  // Text: every font name of the game is drawn in the page's font list (the canvas's CSS font-family),
  // which lists a font with Simplified Chinese first.
  $Escape1Text: {
    g: null,
    family: null,
    lang: null,
    font: function(size) {
      // The list follows the page's lang, which the game sets to the language it speaks.
      var lang = document.documentElement.lang;
      if (!Escape1Text.family || Escape1Text.lang !== lang) {
        Escape1Text.lang = lang;
        Escape1Text.family = getComputedStyle(Module.canvas).fontFamily || 'sans-serif';
      }
      return size + 'px ' + Escape1Text.family;
    },
    context: function() {
      if (!Escape1Text.g) Escape1Text.g = Escape1Web.surface(1, 1).getContext('2d');
      return Escape1Text.g;
    },
    // [width, line height, ascent] of the lines at `size` pixels.
    metrics: function(lines, size) {
      var g = Escape1Text.context();
      g.font = Escape1Text.font(size);
      var widest = 0, ascent = size * 0.8, descent = size * 0.2;
      for (var i = 0; i < lines.length; ++i) {
        var m = g.measureText(lines[i]);
        widest = Math.max(widest, m.width);
        if (m.fontBoundingBoxAscent !== undefined) {
          ascent = m.fontBoundingBoxAscent;
          descent = m.fontBoundingBoxDescent;
        }
      }
      return [widest, Math.ceil(ascent + descent), ascent];
    }
  },

  escape1_text_measure__deps: ['$Escape1Web', '$Escape1Text'],
  escape1_text_measure: function(textPtr, size, out) {
    var m = Escape1Text.metrics(UTF8ToString(textPtr).split('\n'), size);
    HEAPF32[out >> 2] = m[0];
    HEAPF32[(out >> 2) + 1] = m[1];
  },

  // Renders white text at `size` pixels into a width x height RGBA buffer at `out`; align 0 left,
  // 1 centre, 2 right.
  escape1_text_render__deps: ['$Escape1Web', '$Escape1Text'],
  escape1_text_render: function(textPtr, size, align, width, height, out) {
    var lines = UTF8ToString(textPtr).split('\n');
    var m = Escape1Text.metrics(lines, size);
    var s = Escape1Web.surface(width, height);
    var g = s.getContext('2d');
    g.font = Escape1Text.font(size);
    g.fillStyle = '#fff';
    g.textBaseline = 'alphabetic';
    g.textAlign = ['left', 'center', 'right'][align];
    var x = [0, width / 2, width][align];
    for (var i = 0; i < lines.length; ++i) g.fillText(lines[i], x, i * m[1] + m[2]);
    HEAPU8.set(g.getImageData(0, 0, width, height).data, out);
  },

  escape1_audio_music__deps: ['$Escape1Web'],
  escape1_audio_music: function(pathPtr, loop) {
    Escape1Web.musicWanted = {url: Escape1Web.url(UTF8ToString(pathPtr)), loop: !!loop, paused: false};
    Escape1Web.startMusic();
  },

  escape1_audio_stop__deps: ['$Escape1Web'],
  escape1_audio_stop: function() {
    Escape1Web.musicWanted = null;
    if (Escape1Web.music) Escape1Web.halt(Escape1Web.music);
    Escape1Web.music = null;
  },

  escape1_audio_pause__deps: ['$Escape1Web'],
  escape1_audio_pause: function(paused) {
    if (!Escape1Web.musicWanted) return;
    Escape1Web.musicWanted.paused = !!paused;
    Escape1Web.startMusic();
  },

  escape1_audio_effect__deps: ['$Escape1Web'],
  escape1_audio_effect: function(pathPtr, play) {
    var url = Escape1Web.url(UTF8ToString(pathPtr));
    if (!Escape1Web.audible()) {
      if (!play) (Escape1Web.preloads = Escape1Web.preloads || []).push(url);
      return;
    }
    var asked = Escape1Web.audio.currentTime;
    Escape1Web.sound(url, 'effect').then(function(buffer) {
      // An effect belongs to its moment: one still on its way a quarter second later is not heard.
      if (!buffer || !play || Escape1Web.audio.currentTime - asked > 0.25) return;
      var source = Escape1Web.audio.createBufferSource();
      source.buffer = buffer;
      source.connect(Escape1Web.effectsBus);
      source.start();
    });
  },

  escape1_audio_gain__deps: ['$Escape1Web'],
  escape1_audio_gain: function(music, effects) {
    Escape1Web.musicGain = music;
    Escape1Web.effectsGain = effects;
    if (Escape1Web.musicBus) Escape1Web.ramp(Escape1Web.musicBus.gain, music);
    if (Escape1Web.effectsBus) Escape1Web.ramp(Escape1Web.effectsBus.gain, effects);
  },

  // The entries the page read from IndexedDB before the game started, as JSON text (malloc'd).
  escape1_store_load__deps: ['$Escape1Web'],
  escape1_store_load: function() {
    Escape1Web.owner = Module.escape1SaveOwner !== false;
    Escape1Web.useDatabase(Module.escape1Database || null);
    Escape1Web.saving = !!Escape1Web.db && Escape1Web.owner;
    var text = JSON.stringify(Module.escape1Saved || []);
    var size = lengthBytesUTF8(text) + 1;
    var ptr = _malloc(size);
    stringToUTF8(text, ptr, size);
    return ptr;
  },

  // Writes a JSON array of entries in one transaction.
  escape1_store_write__deps: ['$Escape1Web'],
  escape1_store_write: function(jsonPtr) {
    Escape1Web.store(JSON.parse(UTF8ToString(jsonPtr)));
  },

  escape1_store_can_save__deps: ['$Escape1Web'],
  escape1_store_can_save: function() {
    return Escape1Web.saving ? 1 : 0;
  },

  // Whether another tab owns the save, so that this one reads it and never writes.
  escape1_store_in_use__deps: ['$Escape1Web'],
  escape1_store_in_use: function() {
    return Escape1Web.owner ? 0 : 1;
  },

  // A PNG of the canvas as it stands, kept under `name` for the page's test hook.
  escape1_shot__deps: ['$Escape1Web'],
  escape1_shot: function(namePtr) {
    Escape1Web.shots.set(UTF8ToString(namePtr), Module.canvas.toDataURL('image/png'));
  },

  // The own-ad server the page was asked to use (Module.escape1AdServer), malloc'd; null for none.
  escape1_page_ad_server: function() {
    var server = Module.escape1AdServer;
    if (!server) return 0;
    var size = lengthBytesUTF8(server) + 1;
    var ptr = _malloc(size);
    stringToUTF8(server, ptr, size);
    return ptr;
  },

  // The asset bundle the page downloaded (Module.escape1Bundle, an ArrayBuffer): its size, -1 when the
  // page gave none, and its bytes copied to `out`, after which the page lets it go.
  escape1_page_bundle_size: function() {
    return Module.escape1Bundle ? Module.escape1Bundle.byteLength : -1;
  },
  escape1_page_bundle_copy: function(out) {
    HEAPU8.set(new Uint8Array(Module.escape1Bundle), out);
    Module.escape1Bundle = null;
  },

  // The later bundle (escape1-later.data), which the page asks for after its first frame
  // (Module.escape1LaterBundle once in): when the game needs it before, it is fetched now, at once, as
  // bytes (a synchronous request may not ask for an ArrayBuffer). Its size, -1 when it cannot be had.
  escape1_page_later_size: function() {
    if (!Module.escape1LaterBundle) {
      try {
        var request = new XMLHttpRequest();
        request.open('GET', 'escape1-later.data', false);
        request.overrideMimeType('text/plain; charset=x-user-defined');
        request.send();
        if (request.status !== 200) throw new Error('HTTP ' + request.status);
        var text = request.responseText;
        var bytes = new Uint8Array(text.length);
        for (var i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i) & 0xff;
        Module.escape1LaterBundle = bytes.buffer;
      } catch (e) {
        console.warn('escape1-later.data could not be fetched: ' + e.message);
        return -1;
      }
    }
    return Module.escape1LaterBundle.byteLength;
  },
  escape1_page_later_copy: function(out) {
    HEAPU8.set(new Uint8Array(Module.escape1LaterBundle), out);
    Module.escape1LaterBundle = null;
    Module.escape1LaterTaken = true;
  },

  // Called from the game's handling of a touch, which browsers count as the player's own act.
  escape1_open_url: function(urlPtr) {
    window.open(UTF8ToString(urlPtr), '_blank', 'noopener,noreferrer');
  },

  // GET `url`; the answer goes to escape1_web_fetch_done(id, status, body, length, error).
  escape1_fetch__deps: ['$Escape1Web'],
  escape1_fetch: function(id, urlPtr, timeoutMs, maxBytes) {
    Escape1Web.maps();
    var url = UTF8ToString(urlPtr);
    var abort = typeof AbortController !== 'undefined' ? new AbortController() : null;
    var timer = timeoutMs > 0 && abort ? setTimeout(function() { abort.abort(); }, timeoutMs) : 0;
    Escape1Web.fetches.set(id, abort);
    var finish = function(status, bytes, error, picture) {
      if (timer) clearTimeout(timer);
      if (!Escape1Web.fetches.has(id)) return;
      Escape1Web.fetches.delete(id);
      var body = 0, length = 0;
      if (bytes && bytes.length) {
        length = bytes.length;
        body = _malloc(length);
        HEAPU8.set(bytes, body);
      }
      var errorSize = lengthBytesUTF8(error) + 1;
      var errorPtr = _malloc(errorSize);
      stringToUTF8(error, errorPtr, errorSize);
      var pixels = 0;
      if (picture) {
        pixels = _malloc(picture.data.length);
        HEAPU8.set(picture.data, pixels);
      }
      Module._escape1_web_fetch_done(id, status, body, length, errorPtr, pixels, picture ? picture.width : 0,
                                     picture ? picture.height : 0);
      if (pixels) _free(pixels);
      if (body) _free(body);
      _free(errorPtr);
    };
    fetch(url, {signal: abort ? abort.signal : undefined, redirect: 'follow'})
      .then(function(response) {
        return response.arrayBuffer().then(function(buffer) {
          var bytes = new Uint8Array(buffer);
          if (bytes.length > maxBytes) return finish(response.status, null, 'body exceeds ' + maxBytes + ' bytes');
          if (!response.ok) return finish(response.status, bytes, 'HTTP ' + response.status);
          return Escape1Web.decodedPicture(bytes).then(function(picture) {
            finish(response.status, bytes, '', picture);
          });
        });
      })
      .catch(function(e) {
        finish(0, null, e.name === 'AbortError' ? 'timed out after ' + timeoutMs + ' ms' : String(e.message || e));
      });
  },

  escape1_fetch_cancel__deps: ['$Escape1Web'],
  escape1_fetch_cancel: function(id) {
    var abort = Escape1Web.fetches.get(id);
    Escape1Web.fetches.delete(id);
    if (abort) abort.abort();
  }
};

autoAddDeps(LibraryEscape1Web, '$Escape1Web');
mergeInto(LibraryManager.library, LibraryEscape1Web);
