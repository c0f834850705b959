// The page: it chooses the files, hands them to the worker, shows each file's reports and offers
// what was converted.
'use strict';
const $ = (id) => document.getElementById(id);
const worker = new Worker('tavolin.js');
let chosen = [];
let ready = false;
let running = false;
let current = null;  // the result entry of the file being converted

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
  $('chosen').replaceChildren(...(files.length ? files.map((file) => item(file.name)) : [item('まだありません', 'empty')]));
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
  details.innerHTML = '<summary>ログ</summary><pre></pre>';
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
    link.click();
  } else {
    $('failed').append(item(current.file.name + ': ' + text));
  }
  if (converted) {
    $('progress').value = 100;
    $('progress-text').textContent = current.file.name + ': 100 %';
  }
}

worker.onmessage = (event) => {
  const message = event.data;
  if (message.type === 'ready') {
    ready = true;
    updateButtons();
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
    running = false;
    updateButtons();
    $('run').focus();
  } else if (message.type === 'taken') {
    $('drop-notice').textContent = message.refused.map((name) => name + ': ' + message.notice).join('\n');
    choose(message.files);
  }
};

// A fault outside the core's own reports (the module failing to load, say) ends the run visibly.
worker.onerror = (event) => {
  if (running && current) finishFile(false, event.message);
  running = false;
  updateButtons();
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
  for (const link of $('converted').querySelectorAll('a')) URL.revokeObjectURL(link.href);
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
  const files = Array.from(event.dataTransfer.files);
  if (files.length && !running) worker.postMessage({type: 'drop', files});
});
