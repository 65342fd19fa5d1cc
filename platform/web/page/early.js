// What the page begins while it is still being read, before the engine's script
// has arrived (this script is put in the page's head): the engine's compile,
// streamed as its bytes come in, the save's lock and the page's storage. The engine's script takes them over from
// QuintetEarly. The files are the ones the page's preload links name.
var QuintetEarly = (function () {
  var KEY = 'quintet.store';
  var early = {key: KEY, lost: null, lostEarly: false};

  function preloaded(id) {
    var link = document.getElementById(id);
    return link ? link.href : null;
  }

  // One tab at a time owns the save, through a Web Lock held for the page's
  // life. Resolves to whether this tab has it; `early.lost` hears when another
  // tab takes it over.
  early.hold = function (steal) {
    return new Promise(function (granted) {
      navigator.locks.request(KEY, steal ? {steal: true} : {ifAvailable: true}, function (lock) {
        granted(!!lock);
        return lock ? new Promise(function () {}) : null;
      }).catch(function () {
        if (early.lost) early.lost();
        else early.lostEarly = true;
      });
    });
  };

  var engine = preloaded('engine-code');
  if (engine && window.WebAssembly && WebAssembly.compileStreaming) {
    early.engine = WebAssembly.compileStreaming(fetch(engine, {credentials: 'same-origin'}));
    // Loaded again by the engine's script, which says why if it fails there too.
    early.engine.catch(function () {});
  }
  if (navigator.locks) early.lock = early.hold(false);
  // A first read of the storage costs a few milliseconds: paid while the
  // engine's files are on their way.
  setTimeout(function () {
    try {
      window.localStorage.getItem(KEY);
    } catch (e) {
      // Said when the game opens its store.
    }
  }, 0);

  // Offline play after the first visit, with the service worker registered once
  // the page has loaded so that it does not slow the start.
  if ('serviceWorker' in navigator) {
    window.addEventListener('load', function () {
      navigator.serviceWorker.register('sw.js').catch(function (e) {
        console.warn('offline play is not available: ' + e.message);
      });
    });
  }
  return early;
})();
