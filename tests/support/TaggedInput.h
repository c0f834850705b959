#pragma once
// Small inputs whose Header Object ends in tag objects: two blocks that play 0.5 s
// (1.5 s less a preroll of 1 s), for the runs that keep the tags.
#include "tests/support/TestFiles.h"

#include <string>
#include <vector>

namespace tavolin::test {

ByteVector TaggedInput(const std::vector<ByteVector>& tagObjects);

// Title, artist and album in Japanese, and a front cover of 300 bytes (CoverBytes).
ByteVector JapaneseTaggedInput();
ByteVector CoverBytes();

}  // namespace tavolin::test
