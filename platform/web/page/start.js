// The page's own script, run before the game's: offline play after the first
// visit, with the service worker registered once the page has loaded so that it
// does not slow the start. (The hostable bundle puts the list of its files'
// hashed names, QUINTET_FILES, in front of this.)
if ('serviceWorker' in navigator) {
  window.addEventListener('load', function () {
    navigator.serviceWorker.register('sw.js').catch(function (e) {
      console.warn('offline play is not available: ' + e.message);
    });
  });
}
