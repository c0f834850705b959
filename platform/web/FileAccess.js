// The files behind the web InputFile and OutputFile: the input is the user's File,
// read in place by slices, and the output a Blob offered to the page. Each is an
// object with its own read or parts, made once where it is opened by source or sink.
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
    // The count (pointer, length) pairs at pieces, as views of the module's memory.
    views: function(pieces, count) {
      var views = [];
      for (var i = 0; i < count; ++i) {
        var ptr = HEAPU32[(pieces >> 2) + 2 * i];
        views.push(HEAPU8.subarray(ptr, ptr + HEAPU32[(pieces >> 2) + 2 * i + 1]));
      }
      return views;
    },
    // The views' bytes, size in all, copied into one array.
    joined: function(views, size) {
      var bytes = new Uint8Array(size);
      var at = 0;
      views.forEach(function(view) {
        bytes.set(view, at);
        at += view.length;
      });
      return bytes;
    },
    // A File the worker was given, read by slices; false when it yields other than n bytes.
    fileSource: function(file) {
      return {
        size: file.size,
        read: function(pos, dst, n) {
          var bytes = new FileReaderSync().readAsArrayBuffer(file.slice(pos, pos + n));
          if (bytes.byteLength !== n) return false;
          HEAPU8.set(new Uint8Array(bytes), dst);
          return true;
        },
        close: function() {},
      };
    },
    // The File the worker was given under path, or null.
    source: function(path) {
      var file = Module['tavolinInputs'].get(path);
      return file ? TavolinFiles.fileSource(file) : null;
    },
    // An output whose parts are of kind: what is written after a rewind is its head,
    // laid over the first bytes of its body.
    sink: function(path, kind) {
      return {path: path, kind: kind, body: [], head: null};
    },
    settle: function(sink) {
      if (!sink.head) return;
      sink.body = sink.kind.overlay(sink.head, sink.body);
      sink.head = null;
    },
    // The page's parts are Blobs, which copy the bytes out of the module's memory, and the
    // whole is offered to the page. A first part of up to a megabyte (the output's buffer,
    // which starts with the header) stays bytes until the output is whole, and the head is laid
    // over them there: a Blob's slice would hold a second copy of them in the browser.
    pageParts: {
      add: function(parts, views) {
        var size = views.reduce(function(sum, view) { return sum + view.length; }, 0);
        parts.push(parts.length || size > (1 << 20) ? new Blob(views) : TavolinFiles.joined(views, size));
      },
      overlay: function(head, body) {
        var start = head.length === 1 && head[0] instanceof Uint8Array ? head[0]
                    : new Uint8Array(new FileReaderSync().readAsArrayBuffer(new Blob(head)));
        if (body[0] instanceof Uint8Array && body[0].length >= start.length) {
          body[0].set(start);
          return body;
        }
        return [start, new Blob(body).slice(start.length)];
      },
      offer: function(path, body) {
        Module['tavolinOnOutput'](path, new Blob(body, {type: 'audio/wav'}));
      },
    },
  },

  tavolin_source_open__deps: ['$TavolinFiles'],
  tavolin_source_open: function(pathPtr, sizePtr) {
    var path = UTF8ToString(pathPtr);
    var source = TavolinFiles.source(path);
    if (!source) return -1;
    HEAPF64[sizePtr >> 3] = source.size;
    return TavolinFiles.keep(TavolinFiles.sources, source);
  },

  tavolin_source_read__deps: ['$TavolinFiles'],
  tavolin_source_read: function(handle, pos, dst, n) {
    try {
      return TavolinFiles.sources[handle].read(pos, dst, n) ? 1 : 0;
    } catch (e) {
      return 0;  // a File changed or removed since it was chosen cannot be read
    }
  },

  tavolin_source_close__deps: ['$TavolinFiles'],
  tavolin_source_close: function(handle) {
    TavolinFiles.sources[handle].close();
    TavolinFiles.sources[handle] = null;
  },

  tavolin_sink_open__deps: ['$TavolinFiles'],
  tavolin_sink_open: function(pathPtr) {
    return TavolinFiles.keep(TavolinFiles.sinks, TavolinFiles.sink(UTF8ToString(pathPtr), TavolinFiles.pageParts));
  },

  // pieces holds count pairs of (pointer, length).
  tavolin_sink_write__deps: ['$TavolinFiles'],
  tavolin_sink_write: function(handle, pieces, count) {
    var sink = TavolinFiles.sinks[handle];
    sink.kind.add(sink.head || sink.body, TavolinFiles.views(pieces, count));
  },

  tavolin_sink_rewind__deps: ['$TavolinFiles'],
  tavolin_sink_rewind: function(handle) {
    var sink = TavolinFiles.sinks[handle];
    TavolinFiles.settle(sink);
    sink.head = [];
  },

  // 0 when the whole cannot be given.
  tavolin_sink_commit__deps: ['$TavolinFiles'],
  tavolin_sink_commit: function(handle) {
    var sink = TavolinFiles.sinks[handle];
    TavolinFiles.settle(sink);
    try {
      sink.kind.offer(sink.path, sink.body);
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
