#pragma once
// A seam for tests: makes reads of every input fail as a failing disk does, from
// one byte on, so that the read-error path can be tried without broken hardware.
#include <cstdint>
#include <optional>

namespace tavolin {

// While set, a read that would return any byte at or past failFrom fails instead.
void SetReadFault(std::optional<std::uint64_t> failFrom);

// Whether a read of n bytes at pos is to fail; the implementations ask before each read.
bool ReadFaultHits(std::uint64_t pos, std::size_t n);

}  // namespace tavolin
