// Inside the game's module, before it starts: the saved game is read back from the browser's
// IndexedDB before main runs, and written back whenever the game asks (after a frame that changed
// the store, at the end) and when the page is hidden, which may be the last chance on a phone.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  ENV['BRAKVOLD_ASSETS'] = '/assets';
  FS.mkdir('/save');
  FS.mount(IDBFS, {}, '/save');
  addRunDependency('saved-game');
  FS.syncfs(true, function (error) {
    if (error) console.warn('brakvold: the saved game cannot be read from the browser\'s storage (' + error + '); starting anew');
    removeRunDependency('saved-game');
  });
});

// The game's worker threads load this file too; they have no page and keep no saves.
if (typeof document === 'object') (function () {
  let writing = false;
  let again = false;
  // One copy at a time; a request during one is served by one more copy after it.
  Module['brakvoldSave'] = function () {
    if (writing) {
      again = true;
      return;
    }
    writing = true;
    FS.syncfs(false, function (error) {
      writing = false;
      if (error) console.warn('brakvold: the saved game cannot be written to the browser\'s storage (' + error + ')');
      if (Module['onSaved']) Module['onSaved'](!error);
      if (again) {
        again = false;
        Module['brakvoldSave']();
      }
    });
  };
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden' && runtimeInitialized) Module['brakvoldSave']();
  });
})();
