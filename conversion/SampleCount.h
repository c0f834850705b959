#pragma once
// The number of samples the input plays, for the output's fact chunk.
#include "conversion/AsfHeader.h"

#include <cstdint>
#include <optional>

namespace tavolin {

// The play duration less the preroll, at samplesPerSec, rounded to the nearest sample;
// none when the file does not say how long it plays or the count passes 32 bits.
std::optional<std::uint32_t> SampleCount(const AsfHeader& header, std::uint32_t samplesPerSec);

}  // namespace tavolin
