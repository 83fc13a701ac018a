// The page around the game: checks that the browser can run it, downloads the game with a
// progress bar, turns the URL's query into the game's command line (?bot&seconds=60&seed=7 is
// --bot --seconds 60 --seed 7; trace=console writes the event trace to the console, one JSON
// object a line), and asks for the full screen, landscape and sound on the first touch.
'use strict';

(function () {
  const fill = document.getElementById('fill');
  const statusText = document.getElementById('status');
  const loading = document.getElementById('loading');

  function showMessage(text) {
    document.getElementById('message-text').textContent = text;
    document.getElementById('message').style.display = 'flex';
    loading.style.display = 'none';
  }

  function setProgress(share, text) {
    fill.style.width = Math.round(Math.max(0, Math.min(1, share)) * 100) + '%';
    statusText.textContent = text;
  }

  // Only option names reach the game, each as --name [value]; the game checks the rest as its
  // command line does and says what it refuses.
  function argumentsFromQuery(search) {
    const args = ['--window', '--data-dir', '/save/brakvold'];
    for (const [key, value] of new URLSearchParams(search)) {
      if (!/^[a-z][a-z0-9-]*$/.test(key)) {
        console.warn('brakvold: the query\'s "' + key + '" is not an option name; left out');
        continue;
      }
      if (key === 'trace' && value === 'console') {
        args.push('--trace', '-');
        continue;
      }
      args.push('--' + key);
      if (value !== '') args.push(value);
    }
    return args;
  }

  function webgl2Missing() {
    try {
      return !document.createElement('canvas').getContext('webgl2');
    } catch (e) {
      return true;
    }
  }

  // Downloads every file at once, reporting the bytes of all of them together.
  async function download(names) {
    const loaded = new Map(), totals = new Map();
    const report = () => {
      let got = 0, want = 0;
      for (const name of names) {
        got += loaded.get(name) || 0;
        want += totals.get(name) || 0;
      }
      const mb = (n) => (n / 1048576).toFixed(1);
      setProgress(want > 0 ? 0.85 * got / want : 0, 'Downloading the game: ' + mb(got) + ' of ' + mb(want) + ' MB');
    };
    return Promise.all(names.map(async (name) => {
      const response = await fetch(name);
      if (!response.ok) throw new Error(name + ': ' + response.status + ' ' + response.statusText);
      totals.set(name, Number(response.headers.get('Content-Length')) || 0);
      const reader = response.body.getReader();
      const parts = [];
      let size = 0;
      for (;;) {
        const {done, value} = await reader.read();
        if (done) break;
        parts.push(value);
        size += value.length;
        loaded.set(name, size);
        report();
      }
      const whole = new Uint8Array(size);
      let at = 0;
      for (const part of parts) {
        whole.set(part, at);
        at += part.length;
      }
      return whole.buffer;
    }));
  }

  // Browsers give full screen, orientation and sound only in answer to a touch, a click or a key.
  function onFirstGestures() {
    const wake = () => {
      const audio = window.Module && Module.SDL2 && Module.SDL2.audioContext;
      if (audio && audio.state === 'suspended') audio.resume();
      const page = document.documentElement;
      if (!document.fullscreenElement && page.requestFullscreen && matchMedia('(pointer: coarse)').matches) {
        page.requestFullscreen({navigationUI: 'hide'}).then(() => screen.orientation && screen.orientation.lock &&
          screen.orientation.lock('landscape')).catch(() => {});
      }
    };
    for (const kind of ['pointerdown', 'touchend', 'keydown']) window.addEventListener(kind, wake, {capture: true});
  }

  async function start() {
    if (webgl2Missing()) {
      showMessage('Brakvold needs WebGL2, which this browser does not offer or has switched off. ' +
        'Open the page in a current Chrome, Firefox, Edge or Safari, with hardware acceleration on.');
      return;
    }
    if (!window.crossOriginIsolated) {
      showMessage('Brakvold needs a page served with cross-origin isolation (the game runs on several threads): ' +
        'serve it with ./play --web.');
      return;
    }
    const args = argumentsFromQuery(location.search);
    const canvas = document.getElementById('canvas');
    let wasm, data;
    try {
      [wasm, data] = await download(['brakvold.wasm', 'brakvold.data']);
    } catch (e) {
      showMessage('The game could not be downloaded (' + e.message + '). Check the connection and reload the page.');
      return;
    }
    window.Module = {
      canvas: canvas,
      wasmBinary: wasm,
      getPreloadedPackage: () => data,
      print: (line) => console.log(line),
      printErr: (line) => console.warn(line),
      setStatus: () => {},
      onRuntimeInitialized: () => {
        setProgress(0.92, 'Building the city');
        // A frame for the bar to show before the city is built on the main thread.
        requestAnimationFrame(() => setTimeout(() => Module.callMain(args), 0));
      },
      brakvoldPlaying: () => {
        loading.style.display = 'none';
        canvas.focus();
      },
      brakvoldEnded: (status) => {
        if (status !== 0) showMessage('The game stopped (status ' + status + '); the console says why. Reload the page to play again.');
        else showMessage('Thanks for playing. Reload the page to play again.');
        window.brakvoldStatus = status;
      },
    };
    onFirstGestures();
    const script = document.createElement('script');
    script.src = 'brakvold.js';
    script.onerror = () => showMessage('The game could not be loaded. Reload the page.');
    document.body.appendChild(script);
  }

  setProgress(0, 'Loading');
  start();
})();
