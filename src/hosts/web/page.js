// The page around the editor: the canvas at the largest whole scale that fits, mouse and keys
// into the host's queue, tones through Web Audio, and the import and export buttons. Nothing here
// runs on its own: every piece of work answers an event.
'use strict';

var Module = (function() {
  var WIDTH = 640, HEIGHT = 400;
  var canvas = document.getElementById('screen');
  var context = canvas.getContext('2d', {alpha: false});
  var statusLine = document.getElementById('status');
  var loadingLine = statusLine.textContent;  // shown by the page until the first frame
  var page = {queue: [], wake: null, drive: '/drive-a', syncs: 0, frames: 0, ended: null};

  function push(event) {
    page.queue.push(event);
    if (page.wake) page.wake();
  }

  function setStatus(text) {
    statusLine.textContent = text;
  }
  page.status = setStatus;

  page.draw = function(image, x, y) {
    context.putImageData(image, x, y);
    if (!page.frames) {
      page.firstFrameAt = performance.now();
      if (statusLine.textContent === loadingLine) setStatus('');  // the editor is there
    }
    page.frames++;
  };

  // Largest whole number of device pixels per screen pixel that fits beside the controls.
  function layout() {
    var ratio = window.devicePixelRatio || 1;
    var reserved = document.getElementById('below').offsetHeight + 8;
    var across = Math.floor(window.innerWidth * ratio / WIDTH);
    var down = Math.floor((window.innerHeight - reserved) * ratio / HEIGHT);
    var scale = Math.max(1, Math.min(across, down));
    canvas.style.width = (WIDTH * scale / ratio) + 'px';
    canvas.style.height = (HEIGHT * scale / ratio) + 'px';
    page.scale = scale;
  }
  window.addEventListener('resize', layout);
  layout();

  // Screen pixels, at any scale; outside the canvas they lie outside the screen, as on the desktop.
  function screenPoint(event) {
    var box = canvas.getBoundingClientRect();
    return {
      x: Math.floor((event.clientX - box.left) * WIDTH / box.width),
      y: Math.floor((event.clientY - box.top) * HEIGHT / box.height),
    };
  }

  var held = 0;  // buttons pressed on the canvas and not yet let go
  function move(event) {
    var point = screenPoint(event);
    push({kind: 0, x: point.x, y: point.y});
  }
  window.addEventListener('mousemove', move);
  canvas.addEventListener('mousedown', function(event) {
    if (event.button !== 0 && event.button !== 2) return;
    event.preventDefault();
    canvas.focus();
    startAudio();
    move(event);
    held |= 1 << event.button;
    push({kind: 1, button: event.button});
  });
  window.addEventListener('mouseup', function(event) {
    if (!(held & (1 << event.button))) return;
    held &= ~(1 << event.button);
    move(event);
    push({kind: 2, button: event.button});
  });
  canvas.addEventListener('contextmenu', function(event) { event.preventDefault(); });

  // Keys the page itself would act on (scrolling, focus, going back) belong to the editor.
  var EDITOR_KEYS = ['Tab', 'Backspace', 'Delete', ' ', 'Enter', 'Escape', 'ArrowUp',
                     'ArrowDown', 'ArrowLeft', 'ArrowRight'];
  window.addEventListener('keydown', function(event) {
    var target = event.target;
    if (target && (target.tagName === 'BUTTON' || target.tagName === 'A') &&
        (event.key === 'Enter' || event.key === ' ')) return;
    if (event.key === 'Enter' && event.altKey) {
      event.preventDefault();
      if (document.fullscreenElement) document.exitFullscreen();
      else document.documentElement.requestFullscreen();
      return;
    }
    if (event.key === 'F11') return;  // the browser's own full screen
    var control = event.ctrlKey || event.altKey || event.metaKey;
    if (!control && (event.key.length === 1 || EDITOR_KEYS.indexOf(event.key) >= 0)) {
      event.preventDefault();
    }
    startAudio();
    push({kind: 3, key: event.key, code: event.code, shift: event.shiftKey, control: control});
  });

  // Browsers let a page make sound only after the user did something, so the context starts
  // with the first click or key, and sleeps again once the tones are over. The program hands a
  // tone over while the one before still sounds: each is scheduled on the audio clock where the
  // one before ends, so they play back to back.
  var audio = null, queueEnd = 0, sleepTimer = 0;
  function startAudio() {
    if (audio || !window.AudioContext) return;
    audio = new AudioContext();
    audio.suspend();
  }
  page.tone = function(hz, milliseconds) {
    if (!audio || milliseconds <= 0) return;
    audio.resume();
    var start = Math.max(audio.currentTime, queueEnd);
    queueEnd = start + milliseconds / 1000;
    if (hz >= 20) {  // a tone nobody could hear keeps its place as silence
      var gain = audio.createGain();
      gain.gain.value = 0.08;
      gain.connect(audio.destination);
      var oscillator = audio.createOscillator();
      oscillator.type = 'square';
      oscillator.frequency.value = hz;
      oscillator.connect(gain);
      oscillator.start(start);
      oscillator.stop(queueEnd);
    }
    if (sleepTimer) clearTimeout(sleepTimer);
    sleepTimer = setTimeout(function() {
      sleepTimer = 0;
      audio.suspend();
    }, (queueEnd - audio.currentTime) * 1000 + 1000);
  };

  // Drive A: goes back to IndexedDB after every save, delete and import, and the change counts
  // as done only once it is there: a reload or a closed tab right after loses nothing. One
  // write-back at a time, each started after the change it answers; true once stored.
  var storing = Promise.resolve();
  page.store = function(FS) {
    storing = storing.then(function() {
      return new Promise(function(done) {
        FS.syncfs(false, function(error) {
          page.syncs++;
          if (error) setStatus('Drive A: could not be written to the browser storage.');
          done(!error);
        });
      });
    });
    return storing;
  };

  page.ended = function(status) {
    page.endedWith = status;
    setStatus('The editor has ended. Reload the page to start it again.');
  };

  function download(name, bytes, type) {
    var link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], {type: type}));
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function() { URL.revokeObjectURL(link.href); }, 0);
  }

  function exportPicture(png) {
    var length = Module._bittiler_export(png ? 1 : 0);
    if (length <= 0) {
      setStatus('Choose a picture size first: there is no picture to export yet.');
      return;
    }
    var bytes = HEAPU8.slice(Module._bittiler_export_bytes(), Module._bittiler_export_bytes() + length);
    var name = UTF8ToString(Module._bittiler_export_name());
    download(name, bytes, png ? 'image/png' : 'application/octet-stream');
    // A picture of its own colours keeps them in the palette file a save writes beside it.
    var palette = png ? 0 : Module._bittiler_export(2);
    if (palette > 0) {
      var colours = HEAPU8.slice(Module._bittiler_export_bytes(), Module._bittiler_export_bytes() + palette);
      var paletteName = UTF8ToString(Module._bittiler_export_name());
      download(paletteName, colours, 'application/octet-stream');
      setStatus('Exported ' + name + ' and ' + paletteName + '.');
      return;
    }
    setStatus('Exported ' + name + '.');
  }
  document.getElementById('export-gra').addEventListener('click', function() { exportPicture(false); });
  document.getElementById('export-png').addEventListener('click', function() { exportPicture(true); });

  function withBytes(bytes, use) {
    var at = Module._malloc(Math.max(1, bytes.length));
    HEAPU8.set(bytes, at);
    try {
      return use(at);
    } finally {
      Module._free(at);
    }
  }

  function store(fileName, converted) {
    var error = UTF8ToString(Module._bittiler_import_error());
    if (converted <= 0) return fileName + ': ' + error;
    var name = UTF8ToString(Module._bittiler_import_name());
    var path = page.drive + '/' + name;
    if (FS.analyzePath(path).exists &&
        !window.confirm(name + ' is already on drive A:. Replace it?')) return null;
    var bytes = HEAPU8.slice(Module._bittiler_import_bytes(), Module._bittiler_import_bytes() + converted);
    FS.writeFile(path, bytes);
    return page.store(FS).then(function(stored) {
      return stored ? name : name + ': not kept, the browser storage refused it';
    });
  }

  // A PNG is decoded by the browser: its pixels come back from a canvas as RGBA.
  function decodePng(file) {
    return createImageBitmap(file, {premultiplyAlpha: 'none', colorSpaceConversion: 'none'})
        .then(function(bitmap) {
          var scratch = document.createElement('canvas');
          scratch.width = bitmap.width;
          scratch.height = bitmap.height;
          var drawing = scratch.getContext('2d', {willReadFrequently: true});
          drawing.drawImage(bitmap, 0, 0);
          return drawing.getImageData(0, 0, bitmap.width, bitmap.height);
        });
  }

  function importFile(file) {
    var png = /\.png$/i.test(file.name) || file.type === 'image/png';
    if (png) {
      return decodePng(file).then(function(image) {
        return withBytes(image.data, function(at) {
          return withBytes(new TextEncoder().encode(file.name + '\0'), function(name) {
            return store(file.name, Module._bittiler_import_rgba(name, image.width, image.height, at));
          });
        });
      }, function() { return file.name + ': the browser cannot read it as an image'; });
    }
    var importer = /\.pal$/i.test(file.name) ? Module._bittiler_import_palette : Module._bittiler_import_gra;
    return file.arrayBuffer().then(function(buffer) {
      return withBytes(new Uint8Array(buffer), function(at) {
        return withBytes(new TextEncoder().encode(file.name + '\0'), function(name) {
          return store(file.name, importer(name, at, buffer.byteLength));
        });
      });
    });
  }

  function importFiles(files) {
    if (!Module.calledRun) return;
    var jobs = Array.prototype.map.call(files, importFile);
    Promise.all(jobs).then(function(results) {
      var said = results.filter(function(result) { return result; });
      if (said.length) setStatus('Drive A: ' + said.join(', '));
      page.imports = (page.imports || 0) + 1;
    });
  }
  var chooser = document.getElementById('import-file');
  document.getElementById('import').addEventListener('click', function() { chooser.click(); });
  chooser.addEventListener('change', function() {
    importFiles(chooser.files);
    chooser.value = '';
  });
  document.addEventListener('dragover', function(event) { event.preventDefault(); });
  document.addEventListener('drop', function(event) {
    event.preventDefault();
    if (event.dataTransfer && event.dataTransfer.files.length) importFiles(event.dataTransfer.files);
  });

  window.addEventListener('beforeunload', function(event) {
    if (Module.calledRun && page.endedWith === undefined && Module._bittiler_unsaved()) {
      event.preventDefault();
      event.returnValue = '';
    }
  });

  page.push = push;
  return {
    bittilerPage: page,
    canvas: canvas,
    print: function(text) { console.log(text); },
    printErr: function(text) { console.warn(text); },
    onAbort: function() { setStatus('The editor stopped with an error; reload the page.'); },
  };
})();
