#pragma once
// The Data Object's packets: whether they hold the one-block-per-packet layout
// the fixed-stride copy assumes, and otherwise the WMA stream's media objects.
#include "conversion/AsfHeader.h"
#include "conversion/WmaStreamInfo.h"
#include "platform/InputFile.h"
#include "platform/OutputFile.h"

#include <cstdint>

namespace tavolin {

// Larger packets are left to the fixed layout: a packet is parsed where it lies in
// the input's read-ahead window, so it must fit there whole.
inline constexpr std::uint32_t kMaxAsfPacketSize = 256 * 1024;

struct AsfBlockPlan {
    // True when the input is well-formed ASF whose packets break the fixed layout:
    // the blocks are then the stream's media objects, BlockAlign bytes each.
    bool FromPackets = false;
    std::uint16_t BlockAlign = 0;

    // Where CopyMediaObjects walks.
    std::uint8_t Stream = 0;
    std::uint32_t PacketsStart = 0;
    std::uint32_t PacketsEnd = 0;
    std::uint32_t PacketSize = 0;
    // When not 0, the copy also tells whether every packet held the fixed layout
    // with blocks of this size; what it wrote is then the fixed-stride copy.
    std::uint32_t FixedBlockSize = 0;
};

struct AsfCopied {
    std::uint32_t Blocks = 0;
    std::uint32_t Bytes = 0;
    bool FixedLayoutHeld = false;
};

// Needs FileSize, HeaderSize, BlockSize and BlockExtra. Where the fixed layout is
// possible and its blocks are the stream's, leaves the check to the copy; else
// reads the packets only as far as it takes to tell whether each one holds it.
AsfBlockPlan PlanBlocks(InputFile& input, const AsfHeader& header, const TWmaStreamInfo& info);

// Writes the whole media objects of a plan FromPackets, in order, in one pass; a
// damaged packet ends the walk with what was written before it.
AsfCopied CopyMediaObjects(InputFile& input, OutputFile& output, const AsfBlockPlan& plan);

}  // namespace tavolin
