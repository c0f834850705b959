#pragma once
// An input whose run lasts: its Data Object runs to the end of a large sparse file,
// whose zero-filled packets the run reads through and writes none of.
#include <cstdint>
#include <string>

namespace tavolin::test {

// Without a Codec List, the run searches the whole file for its marker before the copy.
void WriteLongInput(const std::string& path, std::uint64_t size, bool withCodecList = true);

}  // namespace tavolin::test
