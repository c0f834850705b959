#pragma once
// An input whose run lasts: its Data Object runs to the end of a large sparse file,
// whose zero-filled packets the run reads through and writes none of.
#include <cstdint>
#include <string>

namespace tavolin::test {

void WriteLongInput(const std::string& path, std::uint64_t size);

}  // namespace tavolin::test
