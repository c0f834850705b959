#pragma once
// What a copy of the blocks comes to.
#include <cstdint>

namespace tavolin {

// What a copy puts after the WAVE header, known before the run keeps it.
struct BlockTally {
    std::int32_t Count = 0;        // log line 5
    std::uint64_t DataLength = 0;  // bytes of blocks
    bool WholeBlock = false;       // at least one block taken whole from the input
    std::uint32_t SkippedPackets = 0;  // damaged packets the copy of media objects passed over
};

}  // namespace tavolin
