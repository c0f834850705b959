// The run's outputs as one zip. The archive is made of the outputs' own Blobs with the records
// between them, so no output is copied or held twice: each entry stored as it is (the blocks are
// compressed already), its name in UTF-8, with ZIP64 records where a size, an offset or the count
// passes what the classic fields hold.
const FULL32 = 0xffffffff;
const FULL16 = 0xffff;
const utf8 = new TextEncoder();

// The archive's parts in order: ArrayBuffers for the records, each entry's blob as given.
// entries: {name, blob, crc} with the CRC-32 of each blob's bytes.
export function zipParts(entries, date) {
  const parts = [];
  const directory = [];
  const [time, day] = dosDateTime(date);
  let offset = 0;
  for (const {name, blob, crc} of entries) {
    const entry = {name: utf8.encode(name), size: blob.size, crc, offset, time, day};
    const local = localHeader(entry);
    parts.push(local, blob);
    directory.push(centralHeader(entry));
    offset += local.byteLength + blob.size;
  }
  const directorySize = directory.reduce((sum, record) => sum + record.byteLength, 0);
  parts.push(...directory, ...endRecords(entries.length, directorySize, offset));
  return parts;
}

// The archive as one Blob, put together a few hundred parts at a time, each step a task of its
// own, so that thousands of entries never hold up the page; a Blob of Blobs copies none of them.
export async function zipOf(entries, date) {
  const parts = zipParts(entries, date);
  const steps = [];
  for (let start = 0; start < parts.length; start += 500) {
    if (start) await nextTask();
    steps.push(new Blob(parts.slice(start, start + 500)));
  }
  return new Blob(steps, {type: 'application/zip'});
}

// Resolves in a task of its own: a channel's message, which a hidden tab does not slow as it does timers.
function nextTask() {
  return new Promise((resolve) => {
    const channel = new MessageChannel();
    channel.port1.onmessage = resolve;
    channel.port2.postMessage(null);
  });
}

// Fields written little-endian one after another; a BigInt is 8 bytes.
function record(fields, tail = []) {
  const sizes = fields.map(([bytes]) => bytes);
  const length = sizes.reduce((a, b) => a + b, 0) + tail.reduce((a, b) => a + b.byteLength, 0);
  const buffer = new ArrayBuffer(length);
  const view = new DataView(buffer);
  let at = 0;
  for (const [bytes, value] of fields) {
    if (bytes === 2) view.setUint16(at, value, true);
    else if (bytes === 4) view.setUint32(at, value, true);
    else view.setBigUint64(at, BigInt(value), true);
    at += bytes;
  }
  for (const bytes of tail) {
    new Uint8Array(buffer, at, bytes.byteLength).set(bytes);
    at += bytes.byteLength;
  }
  return buffer;
}

// The ZIP64 extra field with the values whose classic fields are full.
function zip64Extra(values) {
  return values.length ? new Uint8Array(record([[2, 1], [2, 8 * values.length], ...values.map((v) => [8, v])])) : new Uint8Array(0);
}

function localHeader({name, size, crc, time, day}) {
  const large = size >= FULL32;
  const extra = zip64Extra(large ? [size, size] : []);
  const stored = large ? FULL32 : size;
  return record([[4, 0x04034b50], [2, large ? 45 : 20], [2, 0x0800], [2, 0], [2, time], [2, day], [4, crc],
                 [4, stored], [4, stored], [2, name.byteLength], [2, extra.byteLength]], [name, extra]);
}

function centralHeader({name, size, crc, offset, time, day}) {
  const large = [size >= FULL32 ? [size, size] : [], offset >= FULL32 ? [offset] : []].flat();
  const extra = zip64Extra(large);
  const version = large.length ? 45 : 20;
  return record([[4, 0x02014b50], [2, version], [2, version], [2, 0x0800], [2, 0], [2, time], [2, day], [4, crc],
                 [4, Math.min(size, FULL32)], [4, Math.min(size, FULL32)], [2, name.byteLength], [2, extra.byteLength],
                 [2, 0], [2, 0], [2, 0], [4, 0], [4, Math.min(offset, FULL32)]], [name, extra]);
}

// The end of the central directory, after its ZIP64 record and locator when a classic field is too small.
function endRecords(count, directorySize, directoryOffset) {
  const records = [];
  if (count >= FULL16 || directorySize >= FULL32 || directoryOffset >= FULL32) {
    const zip64End = directoryOffset + directorySize;
    records.push(record([[4, 0x06064b50], [8, 44], [2, 45], [2, 45], [4, 0], [4, 0], [8, count], [8, count],
                         [8, directorySize], [8, directoryOffset]]));
    records.push(record([[4, 0x07064b50], [4, 0], [8, zip64End], [4, 1]]));
  }
  records.push(record([[4, 0x06054b50], [2, 0], [2, 0], [2, Math.min(count, FULL16)], [2, Math.min(count, FULL16)],
                       [4, Math.min(directorySize, FULL32)], [4, Math.min(directoryOffset, FULL32)], [2, 0]]));
  return records;
}

// The entries' time in local time, as zip tools show it, to the two seconds its field holds.
function dosDateTime(date) {
  return [(date.getHours() << 11) | (date.getMinutes() << 5) | (date.getSeconds() >> 1),
          ((date.getFullYear() - 1980) << 9) | ((date.getMonth() + 1) << 5) | date.getDate()];
}
