#pragma once
// The run's six log lines, made from its record, their formats in one place.
#include "conversion/RunRecord.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tavolin {

// Where the lines that come once the blocks are counted stand.
inline constexpr std::size_t kCountLine = 4;
inline constexpr std::size_t kModeLine = 5;

// The lines as far as the run has their values, in the order it shows them: the
// input's size and the block size; then, with a format record, the byte rate and
// the data start; then, with the blocks' count, the count and the mode.
std::vector<std::string> LogLines(const RunRecord& record, std::optional<std::int32_t> count = std::nullopt);

// One of them, by its place: those from the byte rate on need the format record, the count
// line the count.
std::string LogLine(const RunRecord& record, std::size_t index, std::int32_t count = 0);

}  // namespace tavolin
