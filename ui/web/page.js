// The page: it chooses the files, hands them to the worker, shows each file's reports and offers
// what was converted. Its words come from texts/PageTexts.json, written in at build time.
'use strict';
const $ = (id) => document.getElementById(id);
const worker = new Worker('tavolin.js');
let chosen = [];
let ready = false;
let running = false;
let current = null;  // the result entry of the file being converted
let outputs = [];  // the run's outputs so far, each with its link
let dropped = null;  // files dropped or launched with before the worker was ready

function item(text, className) {
  const li = document.createElement('li');
  li.textContent = text;
  if (className) li.className = className;
  return li;
}

function updateButtons() {
  $('run').disabled = !ready || running || chosen.length === 0;
  $('browse').disabled = running;
}

function choose(files) {
  chosen = files;
  $('chosen').replaceChildren(...(files.length ? files.map((file) => item(file.name)) : [item('@PAGE_NONE_CHOSEN@', 'empty')]));
  updateButtons();
}

function beginFile(index) {
  const file = chosen[index];
  const li = document.createElement('li');
  li.dataset.file = file.name;
  const name = document.createElement('span');
  name.className = 'name';
  name.textContent = file.name;
  const codec = document.createElement('span');
  codec.className = 'codec';
  const text = document.createElement('span');
  text.className = 'text';
  const details = document.createElement('details');
  details.innerHTML = '<summary>@PAGE_LOG@</summary><pre></pre>';
  li.append(name, codec, text, details);
  $('results').append(li);
  current = {li, file, codec, text, log: details.querySelector('pre'), output: null};
  $('progress').value = 0;
  $('progress-text').textContent = file.name + ': 0 %';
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
    link.download = current.output.name;
    link.textContent = current.output.name;
    const li = item(current.file.name + ' → ');
    li.append(link);
    $('converted').append(li);
    outputs.push({name: current.output.name, blob: current.output.blob, link});
  } else {
    $('failed').append(item(current.file.name + ': ' + text));
  }
  if (converted) {
    $('progress').value = 100;
    $('progress-text').textContent = current.file.name + ': 100 %';
  }
}

// The run's outputs reach the user once it ends: one as itself, several as one archive,
// since browsers drop downloads that a page starts in quick succession.
async function endRun() {
  const made = outputs;
  outputs = [];
  if (made.length === 1) {
    offer('offered-one', made[0].link.href, made[0].name);
  } else if (made.length > 1) {
    try {
      const name = archiveName(new Date());
      $('offered-archive').querySelector('.count').textContent = made.length;
      offer('offered-archive', URL.createObjectURL(await archive(made)), name);
    } catch (e) {
      $('offered-failed').hidden = false;
    }
  }
  running = false;
  updateButtons();
}

// The outputs as one zip, each stored as it is (the blocks are compressed already), its name in UTF-8.
async function archive(made) {
  const {downloadZip} = await import('./client-zip.js');
  const lastModified = new Date();
  const names = entryNames(made.map((output) => output.name));
  return downloadZip(made.map((output, i) => ({name: names[i], input: output.blob, lastModified}))).blob();
}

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

worker.onmessage = (event) => {
  const message = event.data;
  if (message.type === 'ready') {
    ready = true;
    updateButtons();
    if (dropped) takeDrop(dropped);
    dropped = null;
  } else if (message.type === 'begin') {
    beginFile(message.index);
  } else if (message.type === 'progress') {
    $('progress').value = message.percent;
    $('progress-text').textContent = current.file.name + ': ' + message.percent + ' %';
  } else if (message.type === 'output') {
    current.output = {name: message.name, blob: message.blob};
  } else if (message.type === 'report') {
    report(message.kind, message.text);
  } else if (message.type === 'finished') {
    endRun().then(() => $('run').focus());
  } else if (message.type === 'taken') {
    $('drop-notice').textContent = message.refused.map((name) => name + ': ' + message.notice).join('\n');
    choose(message.files);
  }
};

// A fault outside the core's own reports (the module failing to load, say) ends the run visibly.
worker.onerror = (event) => {
  if (running && current) finishFile(false, event.message);
  endRun();
};

$('browse').addEventListener('click', () => $('chooser').click());
$('chooser').addEventListener('change', () => {
  $('drop-notice').textContent = '';
  choose(Array.from($('chooser').files));
  $('chooser').value = '';
});
$('run').addEventListener('click', () => {
  running = true;
  updateButtons();
  $('results').replaceChildren();
  for (const link of document.querySelectorAll('#converted a, .offered a')) URL.revokeObjectURL(link.href);
  for (const offered of document.querySelectorAll('.offered')) offered.hidden = true;
  $('converted').replaceChildren();
  $('failed').replaceChildren();
  worker.postMessage({type: 'run', files: chosen});
});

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
  takeDrop(Array.from(event.dataTransfer.files));
});

// Files dropped, or given at launch, are taken as the window takes a drop, once the worker can judge them.
function takeDrop(files) {
  if (!files.length || running) return;
  if (ready) worker.postMessage({type: 'drop', files});
  else dropped = files;
}

// The installed app opened with files (the system's "Open with") takes them as a drop.
if ('launchQueue' in window) {
  launchQueue.setConsumer(async (params) => {
    const handles = params.files.filter((handle) => handle.kind === 'file');
    takeDrop(await Promise.all(handles.map((handle) => handle.getFile())));
  });
}

// Keeps the site's files on the first visit, so that later visits need no network.
if ('serviceWorker' in navigator) navigator.serviceWorker.register('service-worker.js');
