#pragma once
// The values of one run taken from the input, in the order a run fills them.
#include <cstdint>
#include <string>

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

struct TWmaStreamInfo {
    std::string CodecName;
    int VersionIndex = 0;
    int BlockExtra = 0;  // bytes skipped after every copied block: 29 or 31
    std::uint32_t FileSize = 0;
    std::uint32_t HeaderSize = 0;
    std::int32_t BlockSize = 0;
    WmaFormatRecord Format;
    std::uint32_t DataStart = 0;
    std::uint32_t DataEnd = 0;     // where the blocks end: the Data Object's end or the input's
    std::uint64_t DataLength = 0;  // bytes of blocks the output's data chunk holds; checked below 4 GiB
    std::int32_t BlockCount = 0;
};

}  // namespace tavolin
