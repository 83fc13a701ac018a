// Runs before the game starts under Node, so that it behaves there as the native game does.

// Emscripten gives a program a made-up environment (HOME=/home/web_user): the game reads the real
// one, so the default data directory follows HOME and XDG_DATA_HOME.
Module['preRun'] = [function () {
  Object.assign(ENV, process.env);
}];

// Emscripten takes every standard stream for a terminal; the game asks the real question (a --fresh
// run on the player's own saved game asks before erasing it only where someone can answer).
Module['onRuntimeInitialized'] = function () {
  const tty = require('tty');
  for (const fd of [0, 1, 2]) FS.streams[fd].tty = tty.isatty(fd);
};

// Node's standard streams may be non-blocking: a full pipe (a trace read slowly, or by `head`)
// answers EAGAIN, which the game would take for a trace it cannot write. A native program waits
// for its reader; so does this one.
if (typeof process === 'object' && typeof require === 'function') {
  const fs = require('fs');
  const writeSync = fs.writeSync;
  const pause = new Int32Array(new SharedArrayBuffer(4));
  fs.writeSync = function (...args) {
    for (;;) {
      try {
        return writeSync.apply(fs, args);
      } catch (e) {
        if (e.code !== 'EAGAIN') throw e;
        Atomics.wait(pause, 0, 0, 1);  // a millisecond, then again
      }
    }
  };
}
