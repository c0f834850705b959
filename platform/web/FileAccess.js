// The files behind the web InputFile and OutputFile. In the page's worker the input
// is the user's File, read in place by slices, and the output a Blob offered to the
// page; under Node (the unit tests) both are files of the real file system.
mergeInto(LibraryManager.library, {
  $TavolinFiles__postset: 'TavolinFiles.init();',
  $TavolinFiles: {
    sources: [],
    sinks: [],
    init: function() {
      // The page's worker puts the File it is converting here, by its name.
      Module['tavolinInputs'] = new Map();
    },
    // The slot of a free entry in list for value.
    keep: function(list, value) {
      var slot = list.indexOf(null);
      if (slot < 0) slot = list.push(null) - 1;
      list[slot] = value;
      return slot;
    },
    nodeSource: function(path) {
      var fs = require('fs');
      try {
        var fd = fs.openSync(path, 'r');
        var info = fs.fstatSync(fd);
        if (info.isFile()) return {fd: fd, size: info.size};
        fs.closeSync(fd);
      } catch (e) {}
      return null;
    },
    // As the desktop platforms refuse it before writing: a folder, or a path in no folder.
    nodeCanCreate: function(path) {
      var fs = require('fs');
      try {
        var info = fs.statSync(path, {throwIfNoEntry: false});
        return !(info && info.isDirectory()) && fs.statSync(require('path').dirname(path)).isDirectory();
      } catch (e) {
        return false;
      }
    },
    nodeRead: function(source, pos, dst, n) {
      var fs = require('fs');
      var done = 0;
      while (done < n) {
        var got = fs.readSync(source.fd, HEAPU8, dst + done, n - done, pos + done);
        if (got <= 0) return false;
        done += got;
      }
      return true;
    },
    fileRead: function(source, pos, dst, n) {
      var bytes = new FileReaderSync().readAsArrayBuffer(source.file.slice(pos, pos + n));
      if (bytes.byteLength !== n) return false;
      HEAPU8.set(new Uint8Array(bytes), dst);
      return true;
    },
    // The bytes of a sink's head (what was written since its last rewind) laid over its body.
    settle: function(sink) {
      if (!sink.head) return;
      var headLength = sink.head.reduce(function(sum, part) {
        return sum + (ENVIRONMENT_IS_NODE ? part.byteLength : part.size);
      }, 0);
      sink.body = ENVIRONMENT_IS_NODE
        ? [Buffer.concat(sink.head.concat([Buffer.concat(sink.body).subarray(headLength)]))]
        : [new Blob(sink.head), new Blob(sink.body).slice(headLength)];
      sink.head = null;
    },
  },

  tavolin_source_open__deps: ['$TavolinFiles'],
  tavolin_source_open: function(pathPtr, sizePtr) {
    var path = UTF8ToString(pathPtr);
    var file = Module['tavolinInputs'].get(path);
    var source = file ? {file: file, size: file.size} : ENVIRONMENT_IS_NODE ? TavolinFiles.nodeSource(path) : null;
    if (!source) return -1;
    HEAPF64[sizePtr >> 3] = source.size;
    return TavolinFiles.keep(TavolinFiles.sources, source);
  },

  tavolin_source_read__deps: ['$TavolinFiles'],
  tavolin_source_read: function(handle, pos, dst, n) {
    var source = TavolinFiles.sources[handle];
    try {
      return (source.file ? TavolinFiles.fileRead : TavolinFiles.nodeRead)(source, pos, dst, n) ? 1 : 0;
    } catch (e) {
      return 0;  // a File changed or removed since it was chosen cannot be read
    }
  },

  tavolin_source_close__deps: ['$TavolinFiles'],
  tavolin_source_close: function(handle) {
    var source = TavolinFiles.sources[handle];
    if (source.fd !== undefined) require('fs').closeSync(source.fd);
    TavolinFiles.sources[handle] = null;
  },

  tavolin_sink_open__deps: ['$TavolinFiles'],
  tavolin_sink_open: function(pathPtr) {
    var path = UTF8ToString(pathPtr);
    if (ENVIRONMENT_IS_NODE && !TavolinFiles.nodeCanCreate(path)) return -1;
    return TavolinFiles.keep(TavolinFiles.sinks, {path: path, body: [], head: null});
  },

  // pieces holds count pairs of (pointer, length).
  tavolin_sink_write__deps: ['$TavolinFiles'],
  tavolin_sink_write: function(handle, pieces, count) {
    var sink = TavolinFiles.sinks[handle];
    var parts = sink.head || sink.body;
    if (ENVIRONMENT_IS_NODE) {
      for (var i = 0; i < count; ++i)
        parts.push(Buffer.from(HEAPU8.slice(HEAPU32[(pieces >> 2) + 2 * i], HEAPU32[(pieces >> 2) + 2 * i] + HEAPU32[(pieces >> 2) + 2 * i + 1])));
      return;
    }
    var views = [];
    for (var j = 0; j < count; ++j) {
      var ptr = HEAPU32[(pieces >> 2) + 2 * j];
      views.push(HEAPU8.subarray(ptr, ptr + HEAPU32[(pieces >> 2) + 2 * j + 1]));
    }
    parts.push(new Blob(views));  // the Blob copies the bytes out of the module's memory
  },

  tavolin_sink_rewind__deps: ['$TavolinFiles'],
  tavolin_sink_rewind: function(handle) {
    var sink = TavolinFiles.sinks[handle];
    TavolinFiles.settle(sink);
    sink.head = [];
  },

  // Node writes the file; the page is offered the Blob. 0 when it cannot be given.
  tavolin_sink_commit__deps: ['$TavolinFiles'],
  tavolin_sink_commit: function(handle) {
    var sink = TavolinFiles.sinks[handle];
    TavolinFiles.settle(sink);
    try {
      if (ENVIRONMENT_IS_NODE)
        require('fs').writeFileSync(sink.path, Buffer.concat(sink.body));
      else
        Module['tavolinOnOutput'](sink.path, new Blob(sink.body, {type: 'audio/wav'}));
    } catch (e) {
      return 0;
    }
    return 1;
  },

  tavolin_sink_close__deps: ['$TavolinFiles'],
  tavolin_sink_close: function(handle) {
    TavolinFiles.sinks[handle] = null;
  },
});
