#pragma once
// What a run takes from the WMA stream: the values of its format record.
#include <cstdint>

namespace tavolin {

// The six values a run takes from the WMA format record.
struct WmaFormatRecord {
    std::uint16_t Channels = 0;
    std::uint32_t SamplesPerSec = 0;
    std::uint32_t AvgBytesPerSec = 0;
    std::uint16_t BitsPerSample = 0;
    std::uint16_t EncodeOptions = 0;
    std::uint16_t SuperBlockAlignLow = 0;

    bool operator==(const WmaFormatRecord&) const = default;
};

}  // namespace tavolin
