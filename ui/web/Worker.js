// The worker side of the page (put before the module's own code): it holds the
// module, converts the files the page sends one after another, and posts back
// each report, the progress and each finished output.

// The run's events wait here and go to the page together, so that a folder of thousands of
// small files costs the page one message a file rather than one a report.
var tavolinHeld = [];

function tavolinHold(event) {
  tavolinHeld.push(event);
}

function tavolinPostHeld() {
  if (tavolinHeld.length) postMessage({type: 'events', events: tavolinHeld});
  tavolinHeld = [];
}

Module['tavolinReport'] = function(kind, text) {
  tavolinHold({type: 'report', kind: kind, text: text});
};

// Each output comes with the CRC-32 of its bytes, which the page's zip records need.
Module['tavolinOnOutput'] = function(name, blob) {
  tavolinHold({type: 'output', name: name, blob: blob, crc: tavolinCrc32(blob)});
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

// Each of the run's progress reports, as few as the module's rule makes them; one during a
// file goes at once, with what came before it, so the bar moves through a long file.
Module['tavolinOnProgress'] = function(percent) {
  tavolinHold({type: 'progress', percent: percent});
  if (percent < 100) tavolinPostHeld();
};

Module['onRuntimeInitialized'] = function() {
  postMessage({type: 'ready'});
};

// A module that cannot start (its .wasm missing, or of another build) says why, so the page
// can show it instead of waiting for a readiness that never comes; so does any promise
// rejected with no one to hear it.
Module['onAbort'] = function(what) {
  tavolinPostHeld();
  postMessage({type: 'failed', text: String(what)});
};
self.addEventListener('unhandledrejection', function(event) {
  tavolinPostHeld();
  postMessage({type: 'failed', text: String(event.reason)});
});

// A run comes as its options, then its files in parts: each entry is a File and the path it is
// converted under (its folders, when it came in one). Options are the run's own, the same for
// each of its files: tags keeps the length and the tags, as the converter's --tags does.
var tavolinRun = null;  // {options, count, next}: its files in all and the index of the next

// Each file's events reach the page once it ends, even when a fault outside the core ends it.
function tavolinConvertPart(entries) {
  entries.forEach(function(entry) {
    tavolinHold({type: 'begin', index: tavolinRun.next++});
    try {
      tavolinConvert(entry, tavolinRun.options);
    } finally {
      tavolinPostHeld();
    }
  });
  if (tavolinRun.next === tavolinRun.count) postMessage({type: 'finished'});
}

function tavolinConvert(entry, options) {
  Module['tavolinInputs'].clear();
  Module['tavolinInputs'].set(entry.path, entry.file);
  Module['ccall']('tavolin_convert', null, ['string', 'number'], [entry.path, options.tags ? 1 : 0]);
  Module['tavolinInputs'].clear();
}

// A file dropped or chosen on its own is taken as the window takes it, and one it refuses is
// named with the window's notice; a folder gives every .wma and .asf file under it, in any case,
// and passes over the others without a word.
var tavolinInFolderRule = /\.(wma|asf)$/i;

// The entries come as their paths only, the page keeping their Files; the answer names the
// ones taken by their indices.
function tavolinTakeDrop(entries) {
  var taken = [];
  var refused = [];
  entries.forEach(function(entry, index) {
    if (entry.inFolder ? tavolinInFolderRule.test(entry.path)
                       : Module['ccall']('tavolin_takes_drop', 'number', ['string'], [entry.path]) === 1) taken.push(index);
    else if (!entry.inFolder) refused.push(entry.path);
  });
  postMessage({type: 'taken', taken: taken, refused: refused,
               notice: Module['ccall']('tavolin_not_wma_text', 'string', [], [])});
}

onmessage = function(event) {
  if (event.data.type === 'run') tavolinRun = {options: event.data.options, count: event.data.count, next: 0};
  else if (event.data.type === 'files') tavolinConvertPart(event.data.entries);
  else if (event.data.type === 'drop') tavolinTakeDrop(event.data.entries);
};
