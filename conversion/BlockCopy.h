#pragma once
// Which copy a run makes of the blocks, the copy of media objects, and the checks
// that end a run once its blocks are counted.
#include "conversion/AsfHeader.h"
#include "conversion/Notices.h"
#include "conversion/WmaStreamInfo.h"
#include "platform/InputFile.h"
#include "platform/OutputFile.h"

#include <cstdint>
#include <optional>
#include <string>

namespace tavolin {

// Larger packets are left to the fixed layout: a packet is parsed where it lies in
// the input's read-ahead window, so it must fit there whole.
inline constexpr std::uint32_t kMaxAsfPacketSize = 256 * 1024;

enum class BlockCopy {
    // BlockSize bytes at every stride of BlockSize + BlockExtra from DataStart.
    FixedStride,
    // The audio stream's whole media objects, counted in blocks of its BlockAlign.
    MediaObjects,
    // The media objects of packets that should each hold one block at the fixed
    // offset: while every one does, they are the fixed-stride blocks and are counted
    // as that copy counts; a packet that breaks the layout makes it MediaObjects.
    MediaObjectsCountedAsFixedStride,
};

struct CopyPlan {
    BlockCopy Copy = BlockCopy::FixedStride;
    // Where the media objects are, for the two copies of media objects.
    std::uint8_t Stream = 0;
    std::uint16_t BlockAlign = 0;
    std::uint32_t PacketsStart = 0;
    std::uint32_t PacketsEnd = 0;
    std::uint32_t PacketSize = 0;
};

// The one place that decides the copy. Needs FileSize, HeaderSize, BlockSize and
// BlockExtra. The fixed stride, unless the input is well-formed ASF with a WMA
// stream: then its media objects, except where every packet holds the fixed layout
// with blocks of BlockSize. Where those blocks are also the stream's media objects,
// the copy itself checks the layout, so that the input is read once.
CopyPlan DecideBlockCopy(InputFile& input, const AsfHeader& header, const TWmaStreamInfo& info);

// What a copy puts after the WAVE header, known before the run keeps it.
struct BlockTally {
    std::int32_t Count = 0;        // log line 5
    std::uint64_t DataLength = 0;  // bytes of blocks
    bool WholeBlock = false;       // at least one block taken whole from the input
    std::uint32_t SkippedPackets = 0;  // damaged packets the copy of media objects passed over
};

// Writes a plan's media objects, in order, in one pass, and counts them. A damaged
// packet loses its payloads from the damage on, and the walk goes on at the next
// packet; an object the damage cuts is dropped whole. Needs DataStart, DataEnd,
// BlockSize and BlockExtra for the count as the fixed stride.
BlockTally CopyMediaObjects(InputFile& input, OutputFile& output, const CopyPlan& plan, const TWmaStreamInfo& info);

// The checks that end a run once its blocks are counted, for both copies: a negative
// block size is a range error, no whole block the notice NoAudioData, and an output
// that would reach 4 GiB the error OutputTooLarge.
std::optional<Notice> CheckBlocks(std::int32_t blockSize, const BlockTally& tally, const std::string& outputPath);

}  // namespace tavolin
