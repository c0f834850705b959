// The unit tests' files under Node: a name the test did not choose as a File is a file of the
// real file system, and every output is written to one once committed. Linked after the
// page's FileAccess.js, whose opening of inputs it extends and whose opening of outputs it replaces.
mergeInto(LibraryManager.library, {
  $TavolinNodeFiles__deps: ['$TavolinFiles'],
  $TavolinNodeFiles__postset: 'TavolinNodeFiles.init();',
  $TavolinNodeFiles: {
    init: function() {
      var chosen = TavolinFiles.source;
      TavolinFiles.source = function(path) {
        return chosen(path) || TavolinNodeFiles.source(path);
      };
    },
    // A regular file, or null.
    source: function(path) {
      var fs = require('fs');
      var fd, info;
      try {
        fd = fs.openSync(path, 'r');
        info = fs.fstatSync(fd);
      } catch (e) {
        return null;
      }
      if (!info.isFile()) {
        fs.closeSync(fd);
        return null;
      }
      return {
        size: info.size,
        read: function(pos, dst, n) {
          var done = 0;
          while (done < n) {
            var got = fs.readSync(fd, HEAPU8, dst + done, n - done, pos + done);
            if (got <= 0) return false;
            done += got;
          }
          return true;
        },
        close: function() {
          fs.closeSync(fd);
        },
      };
    },
    // The parts are Buffers, and the whole is written to the file.
    parts: {
      add: function(parts, views) {
        views.forEach(function(view) {
          parts.push(Buffer.from(view));
        });
      },
      overlay: function(head, body) {
        var start = Buffer.concat(head);
        return [Buffer.concat([start, Buffer.concat(body).subarray(start.length)])];
      },
      offer: function(path, body) {
        require('fs').writeFileSync(path, Buffer.concat(body));
      },
    },
    // As the desktop platforms refuse it before writing: a folder, or a path in no folder.
    canCreate: function(path) {
      var fs = require('fs');
      try {
        var info = fs.statSync(path, {throwIfNoEntry: false});
        return !(info && info.isDirectory()) && fs.statSync(require('path').dirname(path)).isDirectory();
      } catch (e) {
        return false;
      }
    },
  },

  // The page's opening of an input stays; it only needs this library's source, which init puts in.
  tavolin_source_open__deps: ['$TavolinFiles', '$TavolinNodeFiles'],

  tavolin_sink_open__deps: ['$TavolinFiles', '$TavolinNodeFiles'],
  tavolin_sink_open: function(pathPtr) {
    var path = UTF8ToString(pathPtr);
    if (!TavolinNodeFiles.canCreate(path)) return -1;
    return TavolinFiles.keep(TavolinFiles.sinks, TavolinFiles.sink(path, TavolinNodeFiles.parts));
  },
});
