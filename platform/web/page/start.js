// The page's own script, beside the game's: offline play after the first visit,
// with the service worker registered once the page has loaded so that it does
// not slow the start.
if ('serviceWorker' in navigator) {
  window.addEventListener('load', function () {
    navigator.serviceWorker.register('sw.js').catch(function (e) {
      console.warn('offline play is not available: ' + e.message);
    });
  });
}
