#pragma once
// The run's six log lines, made from its record, their formats in one place.
#include "conversion/Outlets.h"
#include "conversion/RunRecord.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace tavolin {

// Where the lines that come once the blocks are counted stand.
inline constexpr std::size_t kCountLine = 4;
inline constexpr std::size_t kModeLine = 5;

// One of them, by its place: those from the byte rate on need the format record, the count
// line the count.
std::string LogLine(const RunRecord& record, std::size_t index, std::int32_t count = 0);

// Shows the line at index in outlets that keep a log; for others it is not even made.
void AppendLogLine(Outlets& outlets, const RunRecord& record, std::size_t index, std::int32_t count = 0);

// The same for the lines the run has values for before it counts the blocks: the input's size
// and the block size, and with a format record the byte rate and the data start.
void AppendFirstLogLines(Outlets& outlets, const RunRecord& record);

}  // namespace tavolin
