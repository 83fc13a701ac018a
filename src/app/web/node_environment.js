// Emscripten gives a program a made-up environment (HOME=/home/web_user). Under Node the game
// reads the real one, as the native game does: the default data directory follows HOME and
// XDG_DATA_HOME, and a display variable asks for a window that this program does not have.
Module['preRun'] = [function () {
  Object.assign(ENV, process.env);
}];
