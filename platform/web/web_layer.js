// The page side of the browser game, put in front of the engine's script: it
// draws each frame's list on the canvas, plays the clips with the Web Audio API,
// turns pointer events on the canvas into the engine's input and keeps the store
// in localStorage. The engine calls in through `Quintet`; the page calls the
// engine through the exported _qt_frame, _qt_pointer, _qt_key and _qt_focus.
var Quintet = (function () {
  var W = 1080, H = 1920;  // the engine's logical screen (engine/logical_screen.h)
  // The floats of one draw item, by offset, as draw_bridge.h packs them.
  var ITEM = {FLAGS: 0, REF: 1, IMAGE: 2, X: 3, Y: 4, WIDTH: 5, HEIGHT: 6, ROTATION: 7,
    R: 8, G: 9, B: 10, A: 11, BOTTOM_R: 12, BOTTOM_G: 13, BOTTOM_B: 14, BOTTOM_A: 15,
    SPIN: 16, STRIDE: 17};
  var canvas = null, ctx = null;
  var names = [];                  // sprite set id -> name
  var art = {};                    // {set: [{w, h, ops, canvas (once painted), k}, ...]}
  var tinted = new Map();         // tinted copies of images, by image and colour
  var lightImages = [];           // [set, index, ink] of the images with a light copy
  var LIGHT = 'light:';           // a light copy's set: the image's set after it
  var lightMade = false;          // the light copies are in `art`
  var lightLook = false;          // the frame on the canvas is in the light look
  var primary = null;              // the pointer that drives the game
  var firstFrame = false;
  var record = !!window.QUINTET_RECORD;
  var scale = 1;                   // canvas pixels per logical pixel
  var pageColor = '';
  // What the page's head began before this script arrived (page/early.js).
  var early = window.QuintetEarly;

  function logError(text) { console.error(text); }

  // Where a file of the game is served: the bundle gives its files names that
  // carry their hash (listed in front of this script); a plain site does not.
  function url(name) {
    var files = window.QUINTET_FILES;
    return (files && files[name]) || name;
  }

  function cssColor(r, g, b) {
    return 'rgb(' + Math.round(r * 255) + ',' + Math.round(g * 255) + ',' +
        Math.round(b * 255) + ')';
  }

  // A file of the game, or a failure that says its HTTP status.
  function fetchFile(href, options) {
    return fetch(href, options).then(function (r) {
      if (!r.ok) throw new Error('HTTP ' + r.status);
      return r;
    });
  }

  function malloced(text) {
    var n = lengthBytesUTF8(text) + 1, p = _malloc(n);
    stringToUTF8(text, p, n);
    return p;
  }

  // --- art -------------------------------------------------------------------

  // The art's description (the art tool's art.txt, put in front of this script
  // as QuintetArt; tools/art/record.h says its format): each image's line
  // "= SET INDEX W H", then its operations. An image is painted on a canvas of
  // its own the first time a frame shows it, at the size the frame shows it,
  // and again when it is shown well larger; the others are painted after the
  // first frame, a few at a time. The lines "light SET INDEX [ink]" name the
  // images the light look draws from a light copy.
  function parseArt(text) {
    var image = null;
    text.split('\n').forEach(function (line) {
      var light = /^light (\S+) (\d+)( ink)?$/.exec(line);
      if (light) {
        lightImages.push([light[1], +light[2], light[3] ? 1 : 0]);
      } else if (line[0] === '=') {
        var f = line.split(' ');
        image = {w: +f[3], h: +f[4], ops: [], canvas: null, k: 0};
        (art[f[1]] = art[f[1]] || [])[+f[2]] = image;
      } else if (image && line && line[0] !== '#') {
        image.ops.push(line);
      }
    });
  }

  // The light copy of each image the description names, as image `index` of
  // LIGHT + its set: its operations with each colour mapped by the engine's own
  // mapping, the one the desktop paints its copies with, and drawn from the light
  // copies of its layers.
  function makeLightCopies() {
    lightMade = true;
    function copy(set, index, ink, depth) {
      var image = art[set] && art[set][index], light = art[LIGHT + set];
      if (!image || (light && light[index]) || depth > 4) return;
      var colours = [];
      image.ops.forEach(function (op) {
        (op.match(/#[0-9a-f]{8}/g) || []).forEach(function (c) { colours.push(c); });
      });
      var at = _malloc(Math.max(1, colours.length * 4));
      colours.forEach(function (c, i) {
        for (var j = 0; j < 4; ++j) HEAPU8[at + 4 * i + j] = parseInt(c.substr(1 + 2 * j, 2), 16);
      });
      _qt_lighten(at, colours.length, ink);
      var mapped = colours.map(function (c, i) {
        return '#' + Array.prototype.map.call(HEAPU8.subarray(at + 4 * i, at + 4 * i + 4),
            function (v) { return (v < 16 ? '0' : '') + v.toString(16); }).join('');
      });
      _free(at);
      var next = 0;
      var ops = image.ops.map(function (op) {
        var w = op.split(' ');
        if (w[0] === 'U') {
          copy(w[1], +w[2], ink, depth + 1);
          return 'U ' + LIGHT + w[1] + ' ' + w[2];
        }
        return op.replace(/#[0-9a-f]{8}/g, function () { return mapped[next++]; });
      });
      (art[LIGHT + set] = art[LIGHT + set] || [])[index] =
          {w: image.w, h: image.h, ops: ops, canvas: null, k: 0};
    }
    lightImages.forEach(function (l) { copy(l[0], l[1], l[2], 0); });
  }

  // The source of a fill or stroke from words[i...]: a colour or a gradient.
  function source(t, words, i) {
    var kind = words[i];
    if (kind !== 'L' && kind !== 'Q') return {style: kind, next: i + 1};
    var n = kind === 'L' ? 4 : 6, g = words.slice(i + 1, i + 1 + n).map(Number);
    var ramp = kind === 'L' ? t.createLinearGradient(g[0], g[1], g[2], g[3]) :
        t.createRadialGradient(g[0], g[1], g[2], g[3], g[4], g[5]);
    var stops = +words[i + 1 + n], at = i + 2 + n;
    for (var s = 0; s < stops; ++s, at += 2) ramp.addColorStop(+words[at], words[at + 1]);
    return {style: ramp, next: at};
  }

  var CAP = {b: 'butt', r: 'round', s: 'square'}, JOIN = {b: 'bevel', r: 'round', s: 'miter'};

  function blankLike(c) {
    var b = document.createElement('canvas');
    b.width = c.width;
    b.height = c.height;
    return b;
  }

  // Paints `image`'s operations on `t`, whose transform maps the image's pixels.
  function paintOps(t, image) {
    var levels = [{t: t, clips: [0]}], layers = {};
    function top() { return levels[levels.length - 1]; }
    function dropClips(level) {
      var clips = level.clips;
      for (; clips[clips.length - 1] > 0; --clips[clips.length - 1]) level.t.restore();
    }
    // A layer's pixels moved by (dx, dy) of the image, in the canvas's pixels.
    function moved(c, dx, dy) {
      var m = c.getTransform();
      return [dx * m.a + dy * m.c, dx * m.b + dy * m.d];
    }
    image.ops.forEach(function (op) {
      var level = top(), c = level.t, w = op.split(' '), code = w[0];
      var path = op.indexOf(' M ') + 1, shape = path ? new Path2D(op.slice(path)) : null;
      if (code === 'F' || code === 'X' || code === 'S' || code === 'x' || code === 'P') {
        var stroke = code === 'S' || code === 'x', clear = code === 'X' || code === 'x';
        c.save();
        if (stroke) {
          c.lineWidth = +w[1];
          c.lineCap = CAP[w[2][0]];
          c.lineJoin = JOIN[w[2][1]];
        }
        if (clear) c.globalCompositeOperation = 'destination-out';
        var style = clear ? '#000' : source(c, w, stroke ? 3 : 1).style;
        if (stroke) c.strokeStyle = style;
        else c.fillStyle = style;
        if (code === 'P') c.fillRect(0, 0, image.w, image.h);
        else if (stroke) c.stroke(shape);
        else c.fill(shape);
        c.restore();
      } else if (code === 'K') {
        c.save();
        ++level.clips[level.clips.length - 1];
        c.clip(shape);
      } else if (code === 'R') {
        dropClips(level);
      } else if (code === '{') {
        c.save();
        level.clips.push(0);
      } else if (code === '}') {
        dropClips(level);
        if (level.clips.length > 1) level.clips.pop();
        c.restore();
      } else if (code === 'G') {
        var layer = blankLike(c.canvas).getContext('2d');
        layer.setTransform(c.getTransform());
        levels.push({t: layer, clips: [0]});
      } else if (code === 'g' && levels.length > 1) {
        layers[w[1]] = levels.pop().t.canvas;
      } else if ((code === 'M' || code === 'D') && layers[w[1]]) {
        var at = moved(c, +w[2], +w[3]), from = layers[w[1]];
        if (code === 'M') {
          var tinted = blankLike(c.canvas), u = tinted.getContext('2d');
          u.drawImage(from, at[0], at[1]);
          u.globalCompositeOperation = 'source-in';
          u.fillStyle = w[4];
          u.fillRect(0, 0, tinted.width, tinted.height);
          from = tinted;
          at = [0, 0];
        }
        c.save();
        c.setTransform(1, 0, 0, 1, 0, 0);
        if (code === 'D') c.globalAlpha = +w[4];
        c.drawImage(from, at[0], at[1]);
        c.restore();
      } else if (code === 'U') {
        var part = art[w[1]] && art[w[1]][+w[2]];
        if (part) {
          c.save();
          c.scale(image.w / part.w, image.h / part.h);
          paintOps(c, part);
          c.restore();
        }
      }
    });
  }

  // `image` painted at `k` canvas pixels per pixel of the art.
  function paintImage(image, k) {
    var c = document.createElement('canvas');
    c.width = Math.max(1, Math.ceil(image.w * k));
    c.height = Math.max(1, Math.ceil(image.h * k));
    var t = c.getContext('2d');
    t.scale(c.width / image.w, c.height / image.h);
    paintOps(t, image);
    image.canvas = c;
    image.k = k;
  }

  // The art is drawn for a phone that shows 1.19 canvas pixels per logical
  // pixel, as large as the screen shows most images: an image not yet shown is
  // painted at the canvas's share of that, up to the art's own size.
  function leastArtScale() { return Math.min(1, scale / 1.19); }

  // The canvas of image `index` of `set` for drawing it `w` by `h` canvas
  // pixels, painted now if it is not yet, or larger when it is drawn well
  // larger than it was painted; null when the art has no such image.
  function artImage(set, index, w, h) {
    var image = art[set] && art[set][index];
    if (!image) return null;
    var k = Math.min(4, Math.max(leastArtScale(), w / image.w, h / image.h));
    if (!image.canvas || k > image.k * 1.15) paintImage(image, Math.max(k, image.k));
    return image.canvas;
  }

  // After the first frame, every image not yet shown is painted, in slices of
  // a few milliseconds between frames.
  function paintLaterArt() {
    var left = [];
    Object.keys(art).forEach(function (set) {
      art[set].forEach(function (image) { left.push(image); });
    });
    (function slice() {
      var end = performance.now() + 4;
      while (left.length && performance.now() < end) {
        var image = left.pop();
        if (!image.canvas) paintImage(image, leastArtScale());
      }
      if (left.length) setTimeout(slice, 0);
    })();
  }

  // A colour per set name, for images the art does not have.
  function fallbackColor(set) {
    var h = 0;
    for (var i = 0; i < set.length; ++i) h = (h * 31 + set.charCodeAt(i)) % 360;
    return 'hsl(' + h + ',55%,55%)';
  }

  // The image multiplied by the colour, made once per image, size and colour.
  function tintedImage(image, key, r, g, b) {
    var c = tinted.get(key);
    if (c) return c;
    if (tinted.size > 256) tinted.clear();
    c = blankLike(image);
    var t = c.getContext('2d');
    t.drawImage(image, 0, 0);
    t.globalCompositeOperation = 'multiply';
    t.fillStyle = cssColor(r, g, b);
    t.fillRect(0, 0, c.width, c.height);
    t.globalCompositeOperation = 'destination-in';
    t.drawImage(image, 0, 0);
    tinted.set(key, c);
    return c;
  }

  function drawSprite(set, index, w, h, r, g, b, k) {
    if (lightLook && art[LIGHT + set] && art[LIGHT + set][index]) set = LIGHT + set;
    if (w < 0 || h < 0) {
      ctx.scale(w < 0 ? -1 : 1, h < 0 ? -1 : 1);
      w = Math.abs(w);
      h = Math.abs(h);
    }
    var image = artImage(set, index, w * k, h * k);
    if (!image) {
      ctx.fillStyle = fallbackColor(set);
      ctx.fillRect(-w / 2, -h / 2, w, h);
      return;
    }
    if (r > 0.999 && g > 0.999 && b > 0.999) {
      ctx.drawImage(image, -w / 2, -h / 2, w, h);
    } else {
      var key = set + ' ' + index + ' ' + image.width + ' ' + cssColor(r, g, b);
      ctx.drawImage(tintedImage(image, key, r, g, b), -w / 2, -h / 2, w, h);
    }
  }

  var ALIGN = ['left', 'center', 'right'];

  function drawText(text, align, bold, size, r, g, b) {
    var px = Math.max(1, Math.round(size));
    ctx.font = (bold ? 'bold ' : '') + px + 'px "DejaVu Sans", sans-serif';
    ctx.textAlign = ALIGN[align] || 'center';
    ctx.textBaseline = 'middle';
    ctx.fillStyle = cssColor(r, g, b);
    ctx.fillText(text, 0, 0);
  }

  // A frame `line` wide inside a w by h box centred on the origin.
  function drawOutline(w, h, line, r, g, b) {
    var t = Math.min(line, w / 2, h / 2);
    ctx.fillStyle = cssColor(r, g, b);
    ctx.fillRect(-w / 2, -h / 2, w, t);
    ctx.fillRect(-w / 2, h / 2 - t, w, t);
    ctx.fillRect(-w / 2, -h / 2 + t, t, h - 2 * t);
    ctx.fillRect(w / 2 - t, -h / 2 + t, t, h - 2 * t);
  }

  function rgba(r, g, b, a) {
    return 'rgba(' + Math.round(r * 255) + ',' + Math.round(g * 255) + ',' +
        Math.round(b * 255) + ',' + a + ')';
  }

  // A vertical ramp filling a w by h box centred on the origin.
  function drawGradient(w, h, f, o) {
    var ramp = ctx.createLinearGradient(0, -h / 2, 0, h / 2);
    ramp.addColorStop(0, rgba(f[o + ITEM.R], f[o + ITEM.G], f[o + ITEM.B], f[o + ITEM.A]));
    ramp.addColorStop(1, rgba(f[o + ITEM.BOTTOM_R], f[o + ITEM.BOTTOM_G], f[o + ITEM.BOTTOM_B],
        f[o + ITEM.BOTTOM_A]));
    ctx.globalAlpha = 1;
    ctx.fillStyle = ramp;
    ctx.fillRect(-w / 2, -h / 2, w, h);
  }

  function seenSprite(f, o, spin) {
    var item = {set: names[f[o + ITEM.REF]], index: f[o + ITEM.IMAGE], x: f[o + ITEM.X],
      y: f[o + ITEM.Y], w: f[o + ITEM.WIDTH], h: f[o + ITEM.HEIGHT], a: f[o + ITEM.A]};
    if (spin) item.spin = f[o + ITEM.SPIN];
    return item;
  }

  // One item of the list at `k` canvas pixels per logical pixel, on a canvas
  // whose top-left corner is at logical (left, top) from the screen's.
  function drawItem(f, o, texts, k, left, top, seen) {
    var flags = f[o + ITEM.FLAGS], a = f[o + ITEM.A];
    if (!(a > 0) && !(flags & 32)) return;
    var x = f[o + ITEM.X], y = f[o + ITEM.Y], w = f[o + ITEM.WIDTH], h = f[o + ITEM.HEIGHT];
    var r = f[o + ITEM.R], g = f[o + ITEM.G], b = f[o + ITEM.B];
    ctx.globalAlpha = Math.min(1, a);
    ctx.setTransform(k, 0, 0, k, (x - left) * k, (H - y - top) * k);
    if (f[o + ITEM.ROTATION]) ctx.rotate(-f[o + ITEM.ROTATION] * Math.PI / 180);
    if (flags & 32) {
      drawGradient(w, h, f, o);
    } else if (flags & 16) {
      drawOutline(w, h, f[o + ITEM.REF], r, g, b);
      if (seen) seen.push({outline: true, x: x, y: y, w: w, h: h});
    } else if (flags & 1) {
      var text = UTF8ToString(texts + f[o + ITEM.REF]);
      drawText(text, (flags >> 1) & 3, flags & 8, h, r, g, b);
      if (seen) seen.push({text: text, x: x, y: y, size: h});
    } else {
      drawSprite(names[f[o + ITEM.REF]], f[o + ITEM.IMAGE], w, h, r, g, b, k);
      if (seen) seen.push(seenSprite(f, o, false));
    }
  }

  // --- the spinning image ------------------------------------------------------
  //
  // An image that turns by itself (the rotate guide) is not drawn on the game's
  // canvas: it has a small canvas of its own over it that a CSS animation turns,
  // so the compositor turns it and no script runs while it spins. What the list
  // draws over it is drawn again, inside its square, on a canvas over that.

  var spin = null, spinCover = null, spinShown = '', spinTurn = '';

  // The first sprite of the list that spins, or -1.
  function spinning(base, count) {
    var f = HEAPF32;
    for (var i = 0; i < count; ++i) {
      var o = base + i * ITEM.STRIDE;
      if (f[o + ITEM.SPIN] && !(f[o + ITEM.FLAGS] & (1 | 16 | 32)) && f[o + ITEM.A] > 0) return i;
    }
    return -1;
  }

  // Places `element` over the logical box (left, top, w, h) of the game, with a
  // backing store of its shown size at the canvas's density.
  function place(element, left, top, w, h) {
    var s = element.style;
    s.left = left / W * 100 + '%';
    s.top = top / H * 100 + '%';
    s.width = w / W * 100 + '%';
    s.height = h / H * 100 + '%';
    var pw = Math.max(1, Math.round(w * scale)), ph = Math.max(1, Math.round(h * scale));
    if (element.width !== pw || element.height !== ph) {
      element.width = pw;
      element.height = ph;
    }
  }

  function withContext(c, paint) {
    var main = ctx;
    ctx = c;
    try { paint(); } finally { ctx = main; }
  }

  function showSpin(base, count, spinner, texts) {
    if (!spin) return;
    spin.hidden = spinCover.hidden = spinner < 0;
    if (spinner < 0) {
      spinShown = spinTurn = '';
      spin.style.animation = '';
      return;
    }
    var f = HEAPF32, o = base + spinner * ITEM.STRIDE;
    var x = f[o + ITEM.X], y = f[o + ITEM.Y], w = Math.abs(f[o + ITEM.WIDTH]);
    var h = Math.abs(f[o + ITEM.HEIGHT]), turn = f[o + ITEM.SPIN];
    var shown = [names[f[o + ITEM.REF]], f[o + ITEM.IMAGE], x, y, w, h, scale, f[o + ITEM.R],
      f[o + ITEM.G], f[o + ITEM.B], f[o + ITEM.A]].join(' ');
    if (shown !== spinShown) {
      spinShown = shown;
      place(spin, x - w / 2, H - y - h / 2, w, h);
      withContext(spin.getContext('2d'), function () {
        ctx.setTransform(1, 0, 0, 1, 0, 0);
        ctx.clearRect(0, 0, spin.width, spin.height);
        ctx.globalAlpha = Math.min(1, f[o + ITEM.A]);
        ctx.setTransform(scale, 0, 0, scale, w / 2 * scale, h / 2 * scale);
        drawSprite(names[f[o + ITEM.REF]], f[o + ITEM.IMAGE], f[o + ITEM.WIDTH],
            f[o + ITEM.HEIGHT], f[o + ITEM.R], f[o + ITEM.G], f[o + ITEM.B], scale);
      });
    }
    // A turn a period, begun where the list's angle stands (CSS turns clockwise,
    // the list counter-clockwise).
    if (String(turn) !== spinTurn) {
      spinTurn = String(turn);
      var period = 360 / Math.abs(turn), angle = -f[o + ITEM.ROTATION];
      var along = (((turn < 0 ? angle : -angle) % 360) + 360) % 360;
      spin.style.animation = 'quintet-spin ' + period + 's linear ' + (-along / 360 * period) +
          's infinite ' + (turn < 0 ? 'normal' : 'reverse');
    }
    // The square every turn stays in, with what lies over the image there.
    var side = Math.hypot(w, h) + 2, left = x - side / 2, top = H - y - side / 2;
    place(spinCover, left, top, side, side);
    withContext(spinCover.getContext('2d'), function () {
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      ctx.clearRect(0, 0, spinCover.width, spinCover.height);
      for (var i = spinner + 1; i < count; ++i)
        drawItem(f, base + i * ITEM.STRIDE, texts, scale, left, top, null);
    });
  }

  function draw(base, count, texts, br, bg, bb, light) {
    var f = HEAPF32, k = scale;
    if (!lightMade) makeLightCopies();
    lightLook = !!light;
    ctx.globalAlpha = 1;
    ctx.setTransform(k, 0, 0, k, 0, 0);
    ctx.globalAlpha = 1;
    ctx.fillStyle = cssColor(br, bg, bb);
    ctx.fillRect(0, 0, W, H);
    // The bars around the letterboxed game take the colour of its background.
    if (ctx.fillStyle !== pageColor) {
      pageColor = ctx.fillStyle;
      document.documentElement.style.background = pageColor;
      document.body.style.background = pageColor;
    }
    var seen = record ? [] : null, spinner = spinning(base, count);
    for (var i = 0; i < count; ++i) {
      var o = base + i * ITEM.STRIDE;
      if (i === spinner) {
        if (seen) seen.push(seenSprite(f, o, true));
      } else {
        drawItem(f, o, texts, k, 0, 0, seen);
      }
    }
    showSpin(base, count, spinner, texts);
    if (seen) Quintet.lastFrame = seen;
    if (!firstFrame) {
      firstFrame = true;
      Quintet.firstFrameMs = performance.now();
      performance.mark('quintet-first-frame');
      setTimeout(function () {
        paintLaterArt();
        audio.loadLater();
      }, 0);
    }
  }

  // Tells the engine whether `query` matches, now and at each change.
  function followMedia(query, tell) {
    var media = matchMedia(query);
    tell(media.matches ? 1 : 0);
    media.addEventListener('change', function () {
      tell(media.matches ? 1 : 0);
      _qt_redraw();
      wake();
    });
  }

  // --- sound -----------------------------------------------------------------

  var audio = (function () {
    var context = null, data = {}, buffers = {}, later = [];

    function decode(name) {
      var bytes = data[name];
      if (!context || !bytes) return;
      delete data[name];
      var decoding = context.decodeAudioData(bytes, function (buffer) { buffers[name] = buffer; },
          function () {
            logError('the sound "' + name + '" could not be decoded: it stays silent');
          });
      // Where the browser also returns a promise, it rejects beside the callback.
      if (decoding) decoding.catch(function () {});
    }

    function fetchSound(name) {
      fetchFile(url('sounds/' + name + '.opus')).then(function (r) {
        return r.arrayBuffer();
      }).then(function (bytes) {
        data[name] = bytes;
        decode(name);
      }).catch(function (e) {
        logError('the sound "' + name + '" could not be loaded (' + e.message +
            '): it stays silent');
      });
    }

    return {
      // The sounds are fetched once the first frame is drawn, so that they do
      // not hold up the art and the engine.
      load: function (name) {
        if (firstFrame) fetchSound(name);
        else later.push(name);
      },
      loadLater: function () {
        later.forEach(fetchSound);
        later = [];
      },
      play: function (name, volume) {
        var buffer = buffers[name];
        if (!context || context.state !== 'running' || !buffer || !(volume > 0)) return;
        if (record) Quintet.played.push(name);
        var source = context.createBufferSource(), gain = context.createGain();
        source.buffer = buffer;
        gain.gain.value = Math.min(1, volume);
        source.connect(gain);
        gain.connect(context.destination);
        source.start();
      },
      // Browsers let a page make sound only after a gesture: a pointer-up or a key.
      unlock: function () {
        if (!context) {
          var Context = window.AudioContext || window.webkitAudioContext;
          if (!Context) return;
          context = new Context();
          Object.keys(data).forEach(decode);
        }
        if (context.state === 'suspended') context.resume();
      },
      state: function () { return context ? context.state : 'none'; }
    };
  })();

  // --- input -----------------------------------------------------------------

  function send(kind, e) {
    var r = canvas.getBoundingClientRect();
    var x = (e.clientX - r.left) * W / r.width, y = H - (e.clientY - r.top) * H / r.height;
    var source = e.pointerType === 'mouse' ? 0 : e.pointerType === 'pen' ? 2 : 1;
    _qt_pointer(kind, 0, source, x, y);
    wake();
  }

  function release(e, cancelled) {
    if (e.pointerId !== primary) return;
    primary = null;
    // A cancelled press ends off the screen, so that it neither clicks nor drops.
    if (cancelled) {
      _qt_pointer(2, 0, 1, -W, -H);
      wake();
    } else {
      send(2, e);
    }
  }

  // --- frames ----------------------------------------------------------------

  // A frame per animation frame while the screen changes; once it is still, the
  // engine says how long the page may wait, and a timer (cancelled by input)
  // runs the next frame instead, or none when nothing is due. A hidden page runs
  // no frames at all until it is shown again.
  var timer = null, frameAsked = false;

  function tick(ms) {
    frameAsked = false;
    timer = null;
    if (document.hidden) return;
    var wait = _qt_frame(ms);
    if (wait === Infinity) return;  // nothing is due: input wakes the game
    if (wait > 20) {
      timer = setTimeout(function () { tick(performance.now()); }, Math.min(wait, 0x7fffffff));
    } else {
      wake();
    }
  }

  function wake() {
    if (timer !== null) clearTimeout(timer);
    timer = null;
    if (!frameAsked) requestAnimationFrame(tick);
    frameAsked = true;
  }

  // A frame at once, unless one is asked for already: the first frame, and one
  // that waited for its art, are drawn without waiting for the display.
  function frameNow() {
    if (frameAsked) return;
    if (timer !== null) clearTimeout(timer);
    tick(performance.now());
  }

  // The canvas keeps a backing store of its shown size times the device's pixel
  // ratio, so that the art and the text are drawn at the screen's own density.
  function sizeCanvas() {
    var r = canvas.getBoundingClientRect(), dpr = window.devicePixelRatio || 1;
    var w = Math.max(1, Math.round(r.width * dpr)), h = Math.max(1, Math.round(r.height * dpr));
    if (w === canvas.width && h === canvas.height) return false;
    canvas.width = w;
    canvas.height = h;
    scale = w / W;
    return true;
  }

  function fitCanvas() {
    if (!sizeCanvas()) return;
    _qt_redraw();
    wake();
  }

  function watchDensity() {
    // A window moved to another screen changes the ratio without a resize.
    var query = matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)');
    var changed = function () {
      query.removeEventListener('change', changed);
      fitCanvas();
      watchDensity();
    };
    query.addEventListener('change', changed);
  }

  function listen() {
    window.addEventListener('resize', fitCanvas);
    window.addEventListener('orientationchange', fitCanvas);
    watchDensity();
    canvas.addEventListener('pointerdown', function (e) {
      e.preventDefault();
      if (primary !== null || (e.pointerType === 'mouse' && e.button !== 0)) return;
      primary = e.pointerId;
      try { canvas.setPointerCapture(e.pointerId); } catch (err) { /* released already */ }
      send(0, e);
    });
    canvas.addEventListener('pointermove', function (e) {
      if (e.pointerId === primary || (primary === null && e.pointerType === 'mouse')) send(1, e);
    });
    canvas.addEventListener('pointerup', function (e) {
      release(e, false);
      audio.unlock();
    });
    canvas.addEventListener('pointercancel', function (e) { release(e, true); });
    canvas.addEventListener('lostpointercapture', function (e) { release(e, true); });
    canvas.addEventListener('contextmenu', function (e) { e.preventDefault(); });
    // The keys, the focus and the screen reader are the access layer's.
    QuintetAccess.start(function (kind, key) {
      audio.unlock();
      _qt_key(kind, key);
      wake();
    });
    // A page shown again (another tab, or back from the browser's history)
    // draws its frame in full at once.
    var shown = function () {
      if (document.hidden) return;
      _qt_redraw();
      wake();
    };
    document.addEventListener('visibilitychange', shown);
    window.addEventListener('pageshow', shown);
  }

  // --- store -----------------------------------------------------------------

  var KEY = early.key, ASIDE = KEY + '.damaged-', KEPT_ASIDE = 5;
  var INT_MIN = -2147483648, INT_MAX = 2147483647;

  // A full storage is told by the error's kind (Firefox's older name and the
  // legacy code included), never by its message, which browsers word as they like.
  function full(e) {
    return !!e && (e.name === 'QuotaExceededError' || e.name === 'NS_ERROR_DOM_QUOTA_REACHED' ||
        e.code === 22 || e.code === 1014);
  }

  function reason(e) {
    if (full(e)) return 'the browser\'s storage for this page is full';
    return e && e.name ? e.name + ': ' + e.message : String(e);
  }

  // A line of text over the game, with a button when `action` is given; null
  // text hides it.
  function notice(id, text, button, action) {
    var box = document.getElementById(id);
    if (!box) return;
    box.hidden = text === null;
    if (text === null) return;
    box.querySelector('p').textContent = text;
    var b = box.querySelector('button');
    b.hidden = !action;
    if (action) {
      b.textContent = button;
      b.onclick = action;
    }
  }

  // One tab at a time owns the save, through the Web Lock the page's head asked
  // for (early.hold). Another tab plays on without writing and offers to take
  // the save over; the tab it is taken from is told the same. Without Web Locks
  // every tab writes, as before.
  var owner = true, pending = Object.create(null);
  early.lost = function () {
    owner = false;
    showElsewhere();
  };
  if (early.lostEarly) early.lost();

  function showElsewhere() {
    notice('tab-notice', 'Quintet is open in another tab. This tab does not save.', 'Play here',
        function () {
          notice('tab-notice', 'Taking the game over from the other tab\u2026', null, null);
          early.hold(true).then(function () {
            // A moment for the other tab to hear that it lost the save, so that
            // its last write comes before this tab reads.
            setTimeout(function () {
              notice('tab-notice', null);
              _qt_take_over();
              owner = true;
              wake();  // the game starts again from its logo
            }, 50);
          });
        });
  }

  // A stored value as the error line shows it: quoted when it is text, and cut to
  // a readable length.
  function shown(v) {
    var text = typeof v === 'number' ? String(v) : JSON.stringify(v);
    if (text === undefined) text = String(v);
    return text.length > 40 ? text.slice(0, 40) + '\u2026' : text;
  }

  function stamp(d) {
    var two = function (n) { return (n < 10 ? '0' : '') + n; };
    return d.getFullYear() + two(d.getMonth() + 1) + two(d.getDate()) + '-' + two(d.getHours()) +
        two(d.getMinutes()) + two(d.getSeconds());
  }

  // The copies of unreadable saves kept so far, oldest first: by their time, then
  // their number.
  function asideCopies() {
    var copies = [];
    for (var i = 0; i < window.localStorage.length; ++i) {
      var k = window.localStorage.key(i);
      var m = k && k.indexOf(ASIDE) === 0 && /^(\d{8}-\d{6})(?:-(\d{1,9}))?$/.exec(k.slice(ASIDE.length));
      if (m) copies.push({key: k, stamp: m[1], number: m[2] ? +m[2] : 1});
    }
    return copies.sort(function (a, b) {
      return a.stamp < b.stamp ? -1 : a.stamp > b.stamp ? 1 : a.number - b.number;
    });
  }

  var store = {
    problem: function () {
      try {
        if (!window.localStorage) return malloced('the browser has none');
        window.localStorage.getItem(KEY);
        return 0;
      } catch (e) {
        return malloced(reason(e));
      }
    },
    // Every pair of the saved object to the engine, each value that is not a
    // whole number in range left out with its reason (_qt_store_skip); or none,
    // and why the text cannot be read at all.
    load: function () {
      var text, values;
      try {
        text = window.localStorage.getItem(KEY);
      } catch (e) {
        return malloced(reason(e));
      }
      if (text === null) return 0;
      try {
        values = JSON.parse(text);
      } catch (e) {
        return malloced(e.message);
      }
      if (values === null || typeof values !== 'object' || Array.isArray(values))
        return malloced('it is not an object of values by key');
      Object.keys(values).forEach(function (key) {
        var v = values[key];
        if (typeof v === 'number' && Number.isInteger(v) && v >= INT_MIN && v <= INT_MAX) {
          var p = malloced(key);
          _qt_store_pair(p, v);
          _free(p);
        } else {
          var k = malloced(shown(key)), why = malloced(shown(v));
          _qt_store_skip(k, why);
          _free(k);
          _free(why);
        }
      });
      return 0;
    },
    // Keeps the saved text under a key of its own, never one kept before, and
    // drops the oldest such copies beyond the newest few. Returns that key, or
    // why the text could not be kept.
    keepAside: function () {
      try {
        var text = window.localStorage.getItem(KEY), base = ASIDE + stamp(new Date()), name = base;
        for (var n = 2; window.localStorage.getItem(name) !== null; ++n) name = base + '-' + n;
        window.localStorage.setItem(name, text);
        var copies = asideCopies();
        for (var i = 0; i + KEPT_ASIDE < copies.length; ++i)
          window.localStorage.removeItem(copies[i].key);
        return malloced(name);
      } catch (e) {
        return malloced(reason(e));
      }
    },
    // The replays, each kept under a key of its own beside the save.
    read: function (key) {
      try {
        var text = window.localStorage.getItem(UTF8ToString(key));
        return text === null ? 0 : malloced(text);
      } catch (e) {
        return 0;
      }
    },
    // Writes one of a family of entries (the replays), dropping the family's
    // oldest (lowest numbered) others while the quota is used up.
    writeMakingRoom: function (prefix, key, text) {
      prefix = UTF8ToString(prefix);
      key = UTF8ToString(key);
      text = UTF8ToString(text);
      if (!owner) return 0;  // the other tab's replays are left alone
      var number = function (k) { return parseInt(k.slice(prefix.length).replace(/\D+/g, ''), 10) || 0; };
      for (;;) {
        try {
          window.localStorage.setItem(key, text);
          return 0;
        } catch (e) {
          if (!full(e)) return malloced(reason(e));
          var others = [];
          for (var i = 0; i < window.localStorage.length; ++i) {
            var k = window.localStorage.key(i);
            if (k && k !== key && k.indexOf(prefix) === 0) others.push(k);
          }
          if (!others.length) return malloced(reason(e));
          others.sort(function (a, b) { return number(a) - number(b); });
          window.localStorage.removeItem(others[0]);
        }
      }
    },
    remove: function (key) {
      if (!owner) return;
      try {
        window.localStorage.removeItem(UTF8ToString(key));
      } catch (e) {
        // Nothing to do: an entry that cannot be removed is overwritten later.
      }
    },
    put: function (key, value) { pending[UTF8ToString(key)] = value; },
    save: function () {
      var values = pending;
      pending = Object.create(null);
      if (!owner) return 0;  // the other tab's save is left alone
      try {
        window.localStorage.setItem(KEY, JSON.stringify(values));
        return 0;
      } catch (e) {
        return malloced(reason(e));
      }
    },
    notice: function (text) {
      notice('save-notice', text ? UTF8ToString(text) : null);
    }
  };

  parseArt(typeof QuintetArt === 'string' ? QuintetArt : '');
  // The game reads the save once it knows whether this tab may write it.
  var lock = early.lock || null;
  Module.locateFile = url;
  // The engine the page's head compiled while this script was on its way; if
  // that failed (a server that sends the wrong type, say), it is loaded here
  // once more, and a second failure stops the game with the reason.
  if (early.engine) {
    Module.instantiateWasm = function (imports, done) {
      early.engine.then(function (module) {
        return WebAssembly.instantiate(module, imports);
      }).catch(function () {
        return fetchFile(url('quintet.wasm'), {credentials: 'same-origin'}).then(function (r) {
          return r.arrayBuffer();
        }).then(function (bytes) {
          return WebAssembly.instantiate(bytes, imports);
        }).then(function (result) {
          return result.instance;
        });
      }).then(function (instance) {
        done(instance);
      }, function (e) {
        err('the game could not be loaded: ' + e);
        abort(e);
      });
      return {};
    };
  }
  Module.preRun = [function () {
    if (!lock) return;
    addRunDependency('quintet-lock');
    lock.then(function (got) {
      owner = got;
      if (!got) showElsewhere();
      removeRunDependency('quintet-lock');
    });
  }];

  return {
    audio: audio,
    store: store,
    lastFrame: null,     // with QUINTET_RECORD: what the last frame drew
    played: [],          // with QUINTET_RECORD: the clips played, in order
    firstFrameMs: null,
    setName: function (id, name) { names[id] = name; },
    draw: draw,
    // The game's plain lines are for whoever debugs it: hidden at the console's
    // default level. Its errors are for everyone.
    log: function (error, text) {
      if (error) console.error(text); else console.debug(text);
    },
    // The text of the page's ?seed= parameter (malloced), or 0 without one.
    seedParam: function () {
      var seed = new URLSearchParams(window.location.search).get('seed');
      return seed === null ? 0 : malloced(seed);
    },
    entropy: function () { return window.crypto.getRandomValues(new Uint32Array(1))[0]; },
    // The score server the bundle names (malloced), "" for none.
    scoreServer: function () {
      var meta = document.querySelector('meta[name="quintet-score-server"]');
      return malloced(meta ? meta.content.trim() : '');
    },
    // The field for the nickname that the game sends with its games, with its rules.
    askNickname: function (rules) {
      var form = document.getElementById('nickname');
      var hint = form.querySelector('p'), field = form.querySelector('input');
      hint.textContent = 'Your nickname on everyone\'s boards: ' + rules;
      form.hidden = false;
      // What is typed here is the nickname's, not the game's keys.
      field.onkeydown = field.onkeyup = function (event) { event.stopPropagation(); };
      form.onsubmit = function (event) {
        event.preventDefault();
        var name = malloced(field.value), why = _qt_nickname(name);
        _free(name);
        var problem = UTF8ToString(why);
        _free(why);
        if (problem) {
          hint.textContent = problem;
          return;
        }
        form.hidden = true;
        wake();
      };
      field.focus();
    },
    // One request to the score server; its answer reaches the game in the next frame.
    scoreSend: function (id, method, url, body) {
      var answer = function (status, text, problem) {
        var t = malloced(text), p = malloced(problem);
        _qt_score_answer(id, status, t, p);
        _free(t);
        _free(p);
        wake();
      };
      var options = method === 'POST' ?
        {method: 'POST', body: body, headers: {'Content-Type': 'application/json'}} : {};
      fetch(url, options).then(function (r) {
        return r.text().then(function (text) { answer(r.status, text, ''); });
      }).catch(function (e) { answer(0, '', 'no answer: ' + (e && e.message || e)); });
    },
    start: function () {
      canvas = document.getElementById('game');
      ctx = canvas.getContext('2d', {alpha: false});
      spin = document.getElementById('spin');
      spinCover = document.getElementById('spin-cover');
      sizeCanvas();
      listen();
      // Less motion where the player's system asks for it, and its light or dark,
      // which the game's look follows where the player chose the system's.
      followMedia('(prefers-reduced-motion: reduce)', _qt_motion);
      followMedia('(prefers-color-scheme: light)', _qt_color_scheme);
      frameNow();
    }
  };
})();
