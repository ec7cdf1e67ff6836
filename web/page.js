// The page around the editor: the canvas scaled by whole factors, the buttons
// that move files between the disk and the editor's folder (kept in the
// browser's storage), the status line and the question before closing with
// unsaved work. The editor itself (tilewright.js) draws and takes the input.
'use strict';

const EDITOR_FOLDER = '/tilewright';
const OPENED_KINDS = ['.tex', '.bmp', '.png'];
const canvas = document.getElementById('canvas');
const statusLine = document.getElementById('status');
const bar = document.getElementById('bar');

function say(text) {
  statusLine.textContent = text;
  statusLine.title = text;
}

// The largest whole factor at which the 320x200 screen and the bar fit the window.
function fitCanvas() {
  const room = window.innerHeight - bar.offsetHeight;
  const scale = Math.max(1, Math.min(Math.floor(window.innerWidth / 320), Math.floor(room / 200)));
  canvas.style.width = 320 * scale + 'px';
  canvas.style.height = 200 * scale + 'px';
}
window.addEventListener('resize', fitCanvas);
fitCanvas();

canvas.addEventListener('mousedown', () => canvas.focus());
canvas.addEventListener('contextmenu', event => event.preventDefault());

var Module = {
  tilewrightFrames: 0,
  tilewrightSyncs: 0,
  tilewrightTexture: '',
  tilewrightUnsaved: false,
  tilewrightEnded: false,
  print: text => console.log(text),
  // The editor's messages (a save that failed, a file it cannot read) are
  // shown in the status line as well.
  printErr: text => {
    console.error(text);
    say(text);
  },
  setStatus: text => {
    if (text) say(text);
  },
  onRuntimeInitialized: () => {
    say('Ready: click the screen to give it the keys');
    canvas.focus();
  },
  onDocumentState: () => {
    const name = Module.tilewrightTexture;
    if (name) say(name + (Module.tilewrightUnsaved ? ': unsaved changes' : ''));
  },
  onStorageSynced: () => {
    Module.tilewrightSyncs += 1;
  },
  onStorageFailed: reason => say('The browser storage could not be written: ' + reason),
  onEditorEnded: () => say('The editor has ended: reload the page to start it again'),
  onAbort: reason => say('The editor stopped: ' + reason),
};

function baseName(name) {
  return name.split('/').pop();
}

function saveToDisk(blob, name) {
  const link = document.createElement('a');
  link.href = URL.createObjectURL(blob);
  link.download = name;
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 10000);
}

function syncStorage() {
  return new Promise(resolve => FS.syncfs(false, error => {
    if (!error) Module.tilewrightSyncs += 1;
    resolve(error);
  }));
}

// A file from the disk becomes a file of the editor's folder under its own
// name: only the kinds the editor reads, never a path, never a hidden name.
async function openFiles(files) {
  const opened = [];
  for (const file of files) {
    const name = baseName(file.name.replace(/\\/g, '/'));
    const kind = name.slice(name.lastIndexOf('.')).toLowerCase();
    if (!OPENED_KINDS.includes(kind) || name.startsWith('.') || name === kind) {
      say(file.name + ': not a .tex, .bmp or .png file');
      continue;
    }
    const path = EDITOR_FOLDER + '/' + name;
    if (FS.analyzePath(path).exists && !confirm(name + ' is in the editor\'s folder already. Replace it?')) {
      continue;
    }
    FS.writeFile(path, new Uint8Array(await file.arrayBuffer()));
    opened.push(name);
  }
  if (opened.length === 0) return;
  const failed = await syncStorage();
  say(failed ? 'The browser storage could not be written: ' + failed
             : 'Copied into the editor\'s folder: ' + opened.join(', ') +
               ' (the start menu lists it; the side panel\'s Load opens the menu)');
}

document.getElementById('open').addEventListener('change', event => {
  openFiles(Array.from(event.target.files)).finally(() => { event.target.value = ''; });
});

document.getElementById('download').addEventListener('click', () => {
  const name = Module.tilewrightTexture;
  if (!name || typeof FS === 'undefined' || !FS.analyzePath(name).exists) {
    say('No texture file is open');
    return;
  }
  saveToDisk(new Blob([FS.readFile(name)], {type: 'application/octet-stream'}), baseName(name));
  say('Downloaded ' + baseName(name) + (Module.tilewrightUnsaved ? ' as last saved: unsaved changes are not in it' : ''));
});

// The screen as the editor shows it, 320x200, encoded by the browser.
document.getElementById('screenshot').addEventListener('click', () => {
  const name = (baseName(Module.tilewrightTexture).replace(/\.tex$/i, '') || 'tilewright') + '.png';
  canvas.toBlob(blob => {
    if (!blob) {
      say('The screen could not be made into a PNG file');
      return;
    }
    saveToDisk(blob, name);
    say('Downloaded ' + name);
  }, 'image/png');
});

window.addEventListener('beforeunload', event => {
  if (!Module.tilewrightUnsaved || Module.tilewrightEnded) return;
  event.preventDefault();
  event.returnValue = '';
});
