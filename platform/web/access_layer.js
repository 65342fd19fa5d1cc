// The page's side of play without a pointer, put in front of the engine's script
// with the web layer. The keys of the key map go to the engine, which owns the
// focus; every focus stop the game shows is mirrored by a real, invisible button
// over it, which takes the page's focus when the game's focus moves there, so that
// a screen reader says its name; a press on a mirror (a screen reader's click)
// presses the stop. What the game announces goes into a polite live region.
var QuintetAccess = (function () {
  var W = 1080, H = 1920;
  var TAP = 2, DOWN = 1, UP = 0;
  var BACK = 27, BACK_TAB = 0x109, ENTER = 13;
  var ARROWS = {ArrowLeft: 0x150, ArrowUp: 0x151, ArrowRight: 0x152, ArrowDown: 0x153};
  var KEYS = {Enter: ENTER, ' ': 32, Tab: 9, r: 114, d: 100, b: 98, p: 112, m: 109,
    Escape: BACK, Backspace: 8};
  var layer = null, live = null, sendKey = null;
  var mirrors = new Map();         // stop path -> button
  var focused = '';                // the game's focused stop
  var cameBy = 0;                  // the Tab key that last took the focus to a notice's button
  var flip = false;                // alternates so that a repeated line is said again
  var record = !!window.QUINTET_RECORD;

  // The engine's code for the key, or undefined for keys the game leaves alone
  // (with Ctrl, Alt or Meta they belong to the browser: zoom, reload, ...).
  function code(e) {
    if (e.ctrlKey || e.altKey || e.metaKey) return undefined;
    if (ARROWS[e.key]) return ARROWS[e.key];
    var c = KEYS[e.key.length === 1 ? e.key.toLowerCase() : e.key];
    return c === 9 && e.shiftKey ? BACK_TAB : c;
  }

  // The button of a notice over the game (another tab has the save: "Play here"),
  // or null. The game's ring does not know it, so Tab takes it in as one more
  // stop, after the game's last (before its first for Shift+Tab).
  function pageButton() {
    return document.querySelector('.notice:not([hidden]) button:not([hidden])');
  }

  function focusGame() {
    var b = mirrors.get(focused);
    if (b) b.focus({preventScroll: true});
  }

  // True when the key was for the page's button, not the game.
  function onPageButton(e, c) {
    var button = pageButton();
    if (!button) return false;
    var on = document.activeElement === button;
    if (on && (c === ENTER || c === 32)) return true;  // the button's own press
    var tab = c === 9 || c === BACK_TAB;
    var ends = layer.children, end = ends[c === 9 ? ends.length - 1 : 0];
    if (tab && !on && (!end || end === mirrors.get(focused))) {
      e.preventDefault();
      cameBy = c;
      button.focus({preventScroll: true});
      return true;
    }
    if (!on) return false;
    // Any other key goes back to the game, and so does Tab: on in the way it
    // came, the ring wraps round to the stop after the button; back the other
    // way, to the stop it came from.
    focusGame();
    if (!tab || c === cameBy) return false;
    e.preventDefault();
    return true;
  }

  function listen() {
    window.addEventListener('keydown', function (e) {
      var c = code(e);
      if (c === undefined || onPageButton(e, c)) return;
      e.preventDefault();
      // The back key is held while it is down; every other key acts as it goes
      // down, and the arrows again as they repeat.
      if (c === BACK) {
        if (!e.repeat) sendKey(DOWN, c);
      } else if (!e.repeat || ARROWS[e.key]) {
        sendKey(TAP, c);
      }
    });
    window.addEventListener('keyup', function (e) {
      var c = code(e);
      if (c === undefined || (document.activeElement === pageButton() && c !== BACK)) return;
      e.preventDefault();  // a button would take Space's release as a click
      if (c === BACK) sendKey(UP, c);
    });
  }

  function withText(text, call) {
    var n = lengthBytesUTF8(text) + 1, p = _malloc(n);
    stringToUTF8(text, p, n);
    call(p);
    _free(p);
  }

  function tellFocus(path) {
    if (path === focused) return;
    focused = path;
    withText(path, _qt_focus);
  }

  function mirror(path) {
    var b = mirrors.get(path);
    if (b) return b;
    b = document.createElement('button');
    b.type = 'button';
    b.className = 'stop';
    b.addEventListener('focus', function () { tellFocus(path); });
    b.addEventListener('click', function () {
      tellFocus(path);
      sendKey(TAP, ENTER);
    });
    mirrors.set(path, b);
    return b;
  }

  function percent(v, of) { return (v * 100 / of) + '%'; }

  return {
    said: [],  // with QUINTET_RECORD: every line given to the live region
    start: function (keySink) {
      sendKey = keySink;
      layer = document.getElementById('stops');
      live = document.getElementById('said');
      listen();
    },
    // One line per stop in reading order: path, name, centre x and y, width and
    // height in logical pixels (origin bottom-left), by tabs.
    stops: function (text, focusedPath) {
      if (!layer) return;
      var seen = new Set();
      text.split('\n').forEach(function (line) {
        var f = line.split('\t');
        if (f.length !== 6) return;
        var b = mirror(f[0]), x = +f[2], y = +f[3], w = +f[4], h = +f[5];
        seen.add(f[0]);
        if (b.textContent !== f[1]) b.textContent = f[1];
        b.style.left = percent(x - w / 2, W);
        b.style.top = percent(H - y - h / 2, H);
        b.style.width = percent(w, W);
        b.style.height = percent(h, H);
        layer.appendChild(b);  // in reading order, which is also the tab order
      });
      mirrors.forEach(function (b, path) {
        if (seen.has(path)) return;
        b.remove();
        mirrors.delete(path);
      });
      focused = focusedPath;
      var b = mirrors.get(focusedPath);
      var onPage = pageButton() && document.activeElement === pageButton();
      if (b && !onPage && document.activeElement !== b) b.focus({preventScroll: true});
    },
    announce: function (text) {
      if (record) QuintetAccess.said.push(text);
      if (!live) return;
      flip = !flip;
      live.textContent = flip ? text : text + '\u00a0';
    }
  };
})();
