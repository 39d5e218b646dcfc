// The page around the game, run before it starts: the canvas sized to fit
// the window at the game's aspect, the loading bar, the flags the address
// gives, and the data folder kept in the browser's IndexedDB.
(function () {
  var ASPECT = 16 / 9;
  var MIN_SIDE = 160; // the smallest window side the game takes
  // The player's files live here, filled from IndexedDB before the game
  // starts and copied back after every save (DataFolder::Persist).
  var DATA_FOLDER = '/kickdrive';
  // Flags an address may set (index.html?mode=soccer&level=1&autopilot):
  // what to play and how, never where files go.
  var ADDRESS_FLAGS = ['mode', 'level', 'ball', 'autopilot', 'seconds', 'seed', 'no-ads', 'screen', 'quiet', 'print-profile'];

  var canvas = document.getElementById('canvas');
  var loading = document.getElementById('loading');
  var fill = document.getElementById('fill');
  var status = document.getElementById('status');

  // SDL reads the canvas's size on the page when the window resizes and
  // draws at that size, so the picture fills the window without stretching.
  function fit() {
    var width = Math.max(MIN_SIDE * ASPECT, Math.min(window.innerWidth, window.innerHeight * ASPECT));
    var height = width / ASPECT;
    canvas.style.width = Math.floor(width) + 'px';
    canvas.style.height = Math.floor(height) + 'px';
    return [Math.floor(width), Math.floor(height)];
  }
  var size = fit();
  window.addEventListener('resize', fit);
  canvas.addEventListener('pointerdown', function () { canvas.focus(); });

  var args = [];
  var query = new URLSearchParams(window.location.search);
  ADDRESS_FLAGS.forEach(function (name) {
    if (!query.has(name)) return;
    args.push('--' + name);
    if (query.get(name) !== '') args.push(query.get(name));
  });
  args.push('--size', size[0] + 'x' + size[1]);

  Module['canvas'] = canvas;
  Module['arguments'] = args;
  Module['setStatus'] = function (text) {
    var m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text);
    if (m) fill.style.width = (100 * Number(m[1]) / Number(m[2])) + '%';
    if (text) {
      status.textContent = text.replace(/\s*\(.*\)$/, '');
    } else {
      loading.style.display = 'none';
      canvas.focus();
    }
  };
  Module['onExit'] = function () {
    document.getElementById('ended').style.display = 'flex';
  };
  Module['preRun'] = Module['preRun'] || [];
  Module['preRun'].push(function () {
    ENV['KICKDRIVE_DATA_DIR'] = DATA_FOLDER;
    FS.mkdir(DATA_FOLDER);
    FS.mount(IDBFS, {}, DATA_FOLDER);
    addRunDependency('kickdrive-data');
    FS.syncfs(true, function (e) {
      // A browser that keeps nothing (a private window may) still plays;
      // the saves then last as long as the page.
      if (e) console.warn('kickdrive: the browser keeps no saves here (' + e + '); they last until the page closes');
      removeRunDependency('kickdrive-data');
    });
  });
})();
