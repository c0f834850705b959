// The worker side of the page (put before the module's own code): it holds the
// module, converts the files the page sends one after another, and posts back
// each report, the progress and each finished output.
Module['tavolinReport'] = function(kind, text) {
  postMessage({type: 'report', kind: kind, text: text});
};

Module['tavolinOnOutput'] = function(name, blob) {
  postMessage({type: 'output', name: name, blob: blob});
};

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

// keepTags: the outputs also carry the length and the tags, as the converter's --tags gives them.
function tavolinConvertEach(files, keepTags) {
  files.forEach(function(file, index) {
    tavolinShown = -1;
    postMessage({type: 'begin', index: index});
    Module['tavolinInputs'].clear();
    Module['tavolinInputs'].set(file.name, file);
    Module['ccall']('tavolin_convert', null, ['string', 'number'], [file.name, keepTags ? 1 : 0]);
    Module['tavolinInputs'].clear();
  });
  postMessage({type: 'finished'});
}

// A drop takes only the files the window would take; the others are named with the window's notice.
function tavolinTakeDrop(files) {
  var taken = files.filter(function(file) {
    return Module['ccall']('tavolin_takes_drop', 'number', ['string'], [file.name]) === 1;
  });
  var refused = files.filter(function(file) { return taken.indexOf(file) < 0; });
  postMessage({type: 'taken', files: taken, refused: refused.map(function(file) { return file.name; }),
               notice: Module['ccall']('tavolin_not_wma_text', 'string', [], [])});
}

onmessage = function(event) {
  if (event.data.type === 'run') tavolinConvertEach(event.data.files, event.data.tags);
  else if (event.data.type === 'drop') tavolinTakeDrop(event.data.files);
};
