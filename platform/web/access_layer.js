// The page's side of play without a pointer, put in front of the engine's script
// with the web layer. The keys of the key map go to the engine, which owns the
// focus; every focus stop the game shows is mirrored by a real, invisible button
// over it, which takes the page's focus when the game's focus moves there, so that
// a screen reader says its name; a press on a mirror (a screen reader's click)
// presses the stop. What the game announces goes into a polite live region.
// While the piece can be played, the board is a grid of its 25 cells by name;
// once keys carry the piece onto the board, the cell under its first numeral
// takes the page's focus (a roving tabindex), so the arrows that carry the piece
// also walk the grid. A screen reader's click on a cell carries the piece there
// with the same arrow keys and drops it with Enter.
var QuintetAccess = (function () {
  var W = 1080, H = 1920;
  var TAP = 2, DOWN = 1, UP = 0;
  var BACK = 27, BACK_TAB = 0x109, ENTER = 13;
  var ARROWS = {ArrowLeft: 0x150, ArrowUp: 0x151, ArrowRight: 0x152, ArrowDown: 0x153};
  var KEYS = {Enter: ENTER, ' ': 32, Tab: 9, r: 114, d: 100, b: 98, p: 112, m: 109,
    Escape: BACK, Backspace: 8};
  var SIDE = 5, MIDDLE = 2, PIECE = 'NewBlock';  // the board's side and middle (game/board/board_geometry.h)
  var ARROW = {left: 0x150, up: 0x151, right: 0x152, down: 0x153};
  var layer = null, live = null, sendKey = null;
  var grid = null, cells = [];     // the board's grid and its cells, top row first
  var carried = null;              // {x, y}: the cell keys have carried the piece to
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

  // The element that stands for the game's focused stop: the piece's cell once
  // keys have carried it onto the board, else the stop's mirror.
  function target() {
    if (focused === PIECE && carried && !grid.hidden) return cells[cellIndex(carried.x, carried.y)];
    return mirrors.get(focused);
  }

  function focusGame() {
    var b = target();
    if (b) b.focus({preventScroll: true});
  }

  // Column x from the left and row y from the bottom, as the game counts them.
  function cellIndex(x, y) { return (SIDE - 1 - y) * SIDE + x; }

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

  function place(el, x, y, w, h) {
    el.style.left = percent(x - w / 2, W);
    el.style.top = percent(H - y - h / 2, H);
    el.style.width = percent(w, W);
    el.style.height = percent(h, H);
  }

  // The arrows that carry the piece to cell (x, y), from where it stands (the
  // first arrow brings it from home to the middle), then Enter to drop it.
  function carryAndDrop(x, y) {
    var from = carried;
    if (!from) {
      sendKey(TAP, ARROW.up);
      from = {x: MIDDLE, y: MIDDLE};
    }
    for (var dx = x - from.x; dx; dx -= Math.sign(dx)) sendKey(TAP, dx > 0 ? ARROW.right : ARROW.left);
    for (var dy = y - from.y; dy; dy -= Math.sign(dy)) sendKey(TAP, dy > 0 ? ARROW.up : ARROW.down);
    sendKey(TAP, ENTER);
  }

  function makeGrid() {
    grid = document.getElementById('board');
    for (var r = 0; r < SIDE; ++r) {
      var row = document.createElement('div');
      row.setAttribute('role', 'row');
      for (var c = 0; c < SIDE; ++c) {
        var cell = document.createElement('div');
        cell.setAttribute('role', 'gridcell');
        cell.tabIndex = -1;
        cell.addEventListener('focus', function () { tellFocus(PIECE); });
        cell.addEventListener('click', carryAndDrop.bind(null, c, SIDE - 1 - r));
        row.appendChild(cell);
        cells.push(cell);
      }
      grid.appendChild(row);
    }
  }

  // The page's focus goes where the game's is, unless it is on the page's own button.
  function follow() {
    var b = target();
    var onPage = pageButton() && document.activeElement === pageButton();
    if (b && !onPage && document.activeElement !== b) b.focus({preventScroll: true});
  }

  return {
    said: [],  // with QUINTET_RECORD: every line given to the live region
    start: function (keySink) {
      sendKey = keySink;
      layer = document.getElementById('stops');
      live = document.getElementById('said');
      makeGrid();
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
        place(b, x, y, w, h);
        layer.appendChild(b);  // in reading order, which is also the tab order
      });
      mirrors.forEach(function (b, path) {
        if (seen.has(path)) return;
        b.remove();
        mirrors.delete(path);
      });
      focused = focusedPath;
      follow();
    },
    // Empty while the piece cannot be played; else the piece's cell ("-1 -1"
    // before keys carry it), the board's centre and size, and the 25 cells' names.
    board: function (text) {
      if (!grid) return;
      var lines = text.split('\n');
      grid.hidden = lines.length < 2 + cells.length;
      carried = null;
      if (!grid.hidden) {
        var at = lines[0].split(' ').map(Number), box = lines[1].split(' ').map(Number);
        if (at[0] >= 0) carried = {x: at[0], y: at[1]};
        place(grid, box[0], box[1], box[2], box[3]);
        var active = carried ? cellIndex(carried.x, carried.y) : cellIndex(MIDDLE, MIDDLE);
        cells.forEach(function (cell, i) {
          if (cell.textContent !== lines[2 + i]) cell.textContent = lines[2 + i];
          cell.tabIndex = i === active ? 0 : -1;
        });
      }
      follow();
    },
    // The score, the best score and the diamonds, a line each.
    numbers: function (text) {
      var p = document.getElementById('numbers');
      if (p) p.textContent = text.split('\n').join(', ');
    },
    announce: function (text) {
      if (record) QuintetAccess.said.push(text);
      if (!live) return;
      flip = !flip;
      live.textContent = flip ? text : text + '\u00a0';
    }
  };
})();
