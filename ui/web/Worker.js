// The worker side of the page (put before the module's own code): it holds the
// module, converts the files the page sends one after another, and posts back
// each report, the progress and each finished output.
Module['tavolinReport'] = function(kind, text) {
  postMessage({type: 'report', kind: kind, text: text});
};

// Each output comes with the CRC-32 of its bytes, which the page's zip records need.
Module['tavolinOnOutput'] = function(name, blob) {
  postMessage({type: 'output', name: name, blob: blob, crc: tavolinCrc32(blob)});
};

var tavolinCrcTable = null;

// Read back by slices, as the inputs are, so no output is held whole in the worker's memory.
function tavolinCrc32(blob) {
  if (!tavolinCrcTable) {
    tavolinCrcTable = new Int32Array(256);
    for (var n = 0; n < 256; ++n) {
      var c = n;
      for (var k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
      tavolinCrcTable[n] = c;
    }
  }
  var crc = -1;
  var reader = new FileReaderSync();
  for (var pos = 0; pos < blob.size; pos += 1 << 20) {
    var bytes = new Uint8Array(reader.readAsArrayBuffer(blob.slice(pos, pos + (1 << 20))));
    for (var i = 0; i < bytes.length; ++i) crc = tavolinCrcTable[(crc ^ bytes[i]) & 0xff] ^ (crc >>> 8);
  }
  return (crc ^ -1) >>> 0;
}

// The run's progress reports, posted only when their whole percent grows.
var tavolinShown = -1;
Module['tavolinOnProgress'] = function(done, total) {
  var percent = total > 0 ? Math.floor(done * 100 / total) : 100;
  if (percent <= tavolinShown) return;
  tavolinShown = percent;
  postMessage({type: 'progress', percent: percent});
};

Module['onRuntimeInitialized'] = function() {
  postMessage({type: 'ready'});
};

// A module that cannot start (its .wasm missing, or of another build) says why, so the page
// can show it instead of waiting for a readiness that never comes; so does any promise
// rejected with no one to hear it.
Module['onAbort'] = function(what) {
  postMessage({type: 'failed', text: String(what)});
};
self.addEventListener('unhandledrejection', function(event) {
  postMessage({type: 'failed', text: String(event.reason)});
});

// Each entry is a File and the path it is converted under (its folders, when it came in one);
// options are the run's own, the same for each of its files.
function tavolinConvertEach(entries, options) {
  entries.forEach(function(entry, index) {
    tavolinShown = -1;
    postMessage({type: 'begin', index: index});
    tavolinConvert(entry, options);
  });
  postMessage({type: 'finished'});
}

function tavolinConvert(entry, options) {
  Module['tavolinInputs'].clear();
  Module['tavolinInputs'].set(entry.path, entry.file);
  Module['ccall']('tavolin_convert', null, ['string'], [entry.path]);
  Module['tavolinInputs'].clear();
}

// A file dropped or chosen on its own is taken as the window takes it, and one it refuses is
// named with the window's notice; a folder gives every .wma and .asf file under it, in any case,
// and passes over the others without a word.
var tavolinInFolderRule = /\.(wma|asf)$/i;

function tavolinTakeDrop(entries) {
  var taken = [];
  var refused = [];
  entries.forEach(function(entry) {
    if (entry.inFolder ? tavolinInFolderRule.test(entry.path)
                       : Module['ccall']('tavolin_takes_drop', 'number', ['string'], [entry.path]) === 1) taken.push(entry);
    else if (!entry.inFolder) refused.push(entry.path);
  });
  postMessage({type: 'taken', entries: taken, refused: refused,
               notice: Module['ccall']('tavolin_not_wma_text', 'string', [], [])});
}

onmessage = function(event) {
  if (event.data.type === 'run') tavolinConvertEach(event.data.entries, event.data.options);
  else if (event.data.type === 'drop') tavolinTakeDrop(event.data.entries);
};
