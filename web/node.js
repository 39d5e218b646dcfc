// Runs before the game under node: the game reads the process's environment
// (HOME, XDG_DATA_HOME, KICKDRIVE_DATA_DIR) as the native game does.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  Object.assign(ENV, process.env);
});
