// The page: it chooses the files, hands them to the worker, shows each file's reports and offers
// what was converted. Its words come from texts/PageTexts.json, written in at build time.
'use strict';
const $ = (id) => document.getElementById(id);
const worker = new Worker('tavolin.js');
let chosen = [];  // each {path, file}: the File and the name it is shown and converted under
let ready = false;
let running = false;
let current = null;  // the result entry of the file being converted
let runEntries = [];  // the entries of the run under way, as chosen when it began
let given = 0;  // how many of them the worker has been given
let outputs = [];  // the run's outputs so far, each with its link
let dropped = null;  // entries dropped or launched with before the worker was ready
const judged = [];  // entries the worker is judging, in the order it answers

function item(text, className) {
  const li = document.createElement('li');
  li.textContent = text;
  if (className) li.className = className;
  return li;
}

function updateButtons() {
  $('run').disabled = !ready || running || chosen.length === 0;
  $('browse').disabled = running;
  $('browse-folder').disabled = running;
}

function choose(entries) {
  chosen = entries;
  $('chosen').replaceChildren(...(entries.length ? entries.map((entry) => item(entry.path)) : [item('@PAGE_NONE_CHOSEN@', 'empty')]));
  updateButtons();
}

// A File chosen or dropped on its own, or found in a folder under the path from the folder's parent.
const single = (file) => ({path: file.name, file, inFolder: false});
const inFolder = (path, file) => ({path, file, inFolder: true});

function beginFile(index) {
  const file = runEntries[index];
  const li = document.createElement('li');
  li.dataset.file = file.path;
  const name = document.createElement('span');
  name.className = 'name';
  name.textContent = file.path;
  const codec = document.createElement('span');
  codec.className = 'codec';
  const text = document.createElement('span');
  text.className = 'text';
  const details = document.createElement('details');
  details.innerHTML = '<summary>@PAGE_LOG@</summary><pre></pre>';
  li.append(name, codec, text, details);
  $('results').append(li);
  current = {index, li, file, codec, text, log: details.querySelector('pre'), output: null};
  $('progress').value = 0;
  $('progress-text').textContent = file.path + ': 0 %';
}

// The run's reports, worded by the core as the window and the command line show them.
function report(kind, text) {
  if (kind === 'codec') current.codec.textContent = text;
  else if (kind === 'clear') current.log.textContent = '';
  else if (kind === 'log') current.log.textContent += text + '\n';
  else finishFile(kind === 'end', text);
}

function finishFile(converted, text) {
  current.text.textContent = text;
  current.li.className = converted ? 'converted' : 'failed';
  if (converted && current.output) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(current.output.blob);
    link.download = baseName(current.output.name);
    link.textContent = current.output.name;
    const li = item(current.file.path + ' → ');
    li.append(link);
    $('converted').append(li);
    outputs.push({...current.output, link});
  } else {
    $('failed').append(item(current.file.path + ': ' + text));
  }
  if (converted) {
    $('progress').value = 100;
    $('progress-text').textContent = current.file.path + ': 100 %';
  }
}

// The run's outputs reach the user once it ends: one as itself, several as one archive,
// since browsers drop downloads that a page starts in quick succession.
async function endRun() {
  const made = outputs;
  outputs = [];
  if (made.length === 1) {
    offer('offered-one', made[0].link.href, baseName(made[0].name));
  } else if (made.length > 1) {
    try {
      const name = archiveName(new Date());
      $('offered-archive').querySelector('.count').textContent = made.length;
      offer('offered-archive', URL.createObjectURL(await archive(made, new Date())), name);
    } catch (e) {
      $('offered-failed').hidden = false;
    }
  }
  running = false;
  updateButtons();
}

// The outputs as one zip, under their paths with the folders they came in.
async function archive(made, date) {
  const {zipOf} = await import('./zip.js');
  const names = entryNames(made.map((output) => output.name));
  return zipOf(made.map((output, i) => ({name: names[i], blob: output.blob, crc: output.crc})), date);
}

// A download takes a file's own name: a browser would turn the folders' slashes into its name.
const baseName = (path) => path.slice(path.lastIndexOf('/') + 1);

// Each output's name in the archive. Files of one name from two folders would unpack over
// each other, so a name met again, in any case, gets a number before its extension.
function entryNames(names) {
  const taken = new Set();
  return names.map((name) => {
    let entry = name;
    for (let n = 2; taken.has(entry.toLowerCase()); ++n) entry = name.replace(/(\.wav)?$/i, ` (${n})$1`);
    taken.add(entry.toLowerCase());
    return entry;
  });
}

// What the archive is and when its run ended: tavolin-wav-YYYYMMDD-HHMMSS.zip, in local time.
function archiveName(date) {
  const two = (n) => String(n).padStart(2, '0');
  return 'tavolin-wav-' + date.getFullYear() + two(date.getMonth() + 1) + two(date.getDate()) + '-'
    + two(date.getHours()) + two(date.getMinutes()) + two(date.getSeconds()) + '.zip';
}

// Shows the sentence that says where the files went, its link to them, and starts that download.
function offer(sentenceId, href, name) {
  const link = $(sentenceId).querySelector('a');
  link.href = href;
  link.download = name;
  link.textContent = name;
  $(sentenceId).hidden = false;
  link.click();
}

// One of the run's events, which the worker sends several at a time.
function runEvent(event) {
  if (event.type === 'begin') {
    beginFile(event.index);
  } else if (event.type === 'progress') {
    $('progress').value = event.percent;
    $('progress-text').textContent = current.file.path + ': ' + event.percent + ' %';
  } else if (event.type === 'output') {
    current.output = {name: event.name, blob: event.blob, crc: event.crc};
  } else if (event.type === 'report') {
    report(event.kind, event.text);
  }
}

worker.onmessage = (event) => {
  const message = event.data;
  if (message.type === 'ready') {
    ready = true;
    updateButtons();
    if (dropped) takeDrop(dropped);
    dropped = null;
  } else if (message.type === 'events') {
    message.events.forEach(runEvent);
    giveFiles(current.index);
  } else if (message.type === 'finished') {
    endRun().then(() => $('run').focus());
  } else if (message.type === 'taken') {
    const entries = judged.shift();
    $('drop-notice').textContent = message.refused.map((name) => name + ': ' + message.notice).join('\n');
    choose(message.taken.map((index) => entries[index]));
  } else if (message.type === 'failed') {
    workerFailed(message.text);
  }
};

// A fault outside the core's own reports ends the run visibly; a worker that never got ready
// (its script or module missing, or of another version) says so instead of leaving 「実行」 off.
worker.onerror = (event) => workerFailed(event.message || '');

function workerFailed(text) {
  if (!ready) {
    $('worker-failed').querySelector('.detail').textContent = text;
    $('worker-failed').hidden = false;
  }
  if (running && current) finishFile(false, text);
  if (running) endRun();
}

$('browse').addEventListener('click', () => $('chooser').click());
$('chooser').addEventListener('change', () => {
  $('drop-notice').textContent = '';
  choose(Array.from($('chooser').files, single));
  $('chooser').value = '';
});
$('browse-folder').addEventListener('click', () => $('folder-chooser').click());
$('folder-chooser').addEventListener('change', () => {
  takeDrop(inPathOrder(Array.from($('folder-chooser').files, (file) => inFolder(file.webkitRelativePath, file))));
  $('folder-chooser').value = '';
});
$('run').addEventListener('click', () => {
  running = true;
  updateButtons();
  $('results').replaceChildren();
  for (const link of document.querySelectorAll('#converted a, .offered a')) URL.revokeObjectURL(link.href);
  for (const offered of document.querySelectorAll('.offered')) offered.hidden = true;
  $('converted').replaceChildren();
  $('failed').replaceChildren();
  runEntries = chosen;
  worker.postMessage({type: 'run', count: runEntries.length, options: {tags: $('tags').checked}});
  given = 0;
  giveFiles(0);
});

// The worker gets a run's Files twenty at a time, a few dozen ahead of the one it converts, as
// its reports come in: putting a File in a message takes a while, so a folder's thousands at once
// would hold up the page, and the page shows each file's reports before the worker runs far ahead.
function giveFiles(converting) {
  while (given < runEntries.length && given < converting + 40) {
    worker.postMessage({type: 'files', entries: runEntries.slice(given, given + 20)});
    given += 20;
  }
}

// The whole page takes drops; what it takes is decided as the window decides.
document.addEventListener('dragover', (event) => {
  event.preventDefault();
  document.body.classList.add('dragging');
});
document.addEventListener('dragleave', (event) => {
  if (!event.relatedTarget) document.body.classList.remove('dragging');
});
document.addEventListener('drop', (event) => {
  event.preventDefault();
  document.body.classList.remove('dragging');
  // The folders' entries must be taken while the event lasts; their files are read after.
  const items = Array.from(event.dataTransfer.items).filter((it) => it.kind === 'file');
  const isFolder = items.map((it) => Boolean(it.webkitGetAsEntry()?.isDirectory));
  const folders = items.filter((_, i) => isFolder[i]).map((it) => it.webkitGetAsEntry());
  const files = items.filter((_, i) => !isFolder[i]).map((it) => single(it.getAsFile()));
  Promise.all(folders.map(folderFiles)).then((found) => takeDrop([...files, ...inPathOrder(found.flat())]));
});

// Every file under a dropped folder, its path starting with the folder's name; the directory
// reader gives a folder's entries in batches, until an empty one.
async function folderFiles(folder) {
  const found = [];
  const reader = folder.createReader();
  for (;;) {
    const batch = await new Promise((resolve, reject) => reader.readEntries(resolve, reject));
    if (!batch.length) return found;
    for (const entry of batch) {
      if (entry.isDirectory) found.push(...await folderFiles(entry));
      else if (entry.isFile) found.push(inFolder(entry.fullPath.slice(1), await new Promise((resolve, reject) => entry.file(resolve, reject))));
    }
  }
}

// A folder's files in the order of their paths, whatever order the browser listed them in.
const inPathOrder = (entries) => entries.sort((a, b) => (a.path < b.path ? -1 : a.path > b.path ? 1 : 0));

// Entries dropped, chosen in a folder or given at launch are taken as the worker judges them, once it can.
// It judges by their paths alone: the Files stay here until a run needs them.
function takeDrop(entries) {
  if (!entries.length || running) return;
  if (!ready) {
    dropped = entries;
    return;
  }
  judged.push(entries);
  worker.postMessage({type: 'drop', entries: entries.map(({path, inFolder}) => ({path, inFolder}))});
}

// The installed app opened with files (the system's "Open with") takes them as a drop.
if ('launchQueue' in window) {
  launchQueue.setConsumer(async (params) => {
    const handles = params.files.filter((handle) => handle.kind === 'file');
    takeDrop((await Promise.all(handles.map((handle) => handle.getFile()))).map(single));
  });
}

// Keeps the site's files on the first visit, so that later visits need no network.
// Its checks for a new version pass by the HTTP cache, which a server's dates could keep answering.
if ('serviceWorker' in navigator) navigator.serviceWorker.register('service-worker.js', {updateViaCache: 'none'});
