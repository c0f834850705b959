#pragma once
// The six log lines a whole run writes, in order.
#include "tests/support/AsfRecords.h"
#include "tests/support/WmaFixture.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tavolin::test {

// How each line starts; a run that stops early writes a prefix of the six.
inline constexpr std::array<const char*, 6> kLogPrefixes = {"size ", "byte/frame ", "byte/sec ", "Start Add ", "cnt ",
                                                            "mode "};

// The lines of a run over `size` bytes (negative where the run reads it so) whose format record is `format` and whose
// block size, data start and block count are `frame`, `start` and `count`.
std::vector<std::string> ExpectedLog(std::int64_t size, std::int64_t frame, const FormatRecord& format,
                                     std::int64_t start, std::int64_t count);
std::vector<std::string> ExpectedLog(const WmaFixture& f);

}  // namespace tavolin::test
