#pragma once
// An output written as a run writes its own: room for the header and the blocks, handed over
// in pieces, then the header again over the room.
#include "tests/support/TestFiles.h"

#include <cstddef>
#include <string>

namespace tavolin::test {

// Writes body bytes 'b' in pieces of 70000 to the platform's output at path, rewinds, writes
// again bytes 'h' and commits.
void WriteRewoundOutput(const std::string& path, std::size_t body, std::size_t again);

// What a rewind is to leave: the 'h's over the first 'b's, the rest of them after.
ByteVector RewoundOutputBytes(std::size_t body, std::size_t again);

}  // namespace tavolin::test
