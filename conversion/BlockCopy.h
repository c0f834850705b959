#pragma once
// The two copies a run can make of the blocks, the one choice between them, and
// the checks that end a run once its blocks are counted.
#include "conversion/AsfHeader.h"
#include "conversion/Notices.h"
#include "conversion/Progress.h"
#include "platform/ByteSource.h"
#include "platform/OutputSink.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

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
    // No copy: the packets break the fixed layout and hold no WMA stream's media objects.
    None,
};

// The fixed layout the offsets describe: a block of BlockSize bytes at every
// stride of BlockSize + BlockExtra from DataStart up to DataEnd.
struct FixedStride {
    std::uint32_t DataStart = 0;
    std::uint32_t DataEnd = 0;
    std::int32_t BlockSize = 0;
    int BlockExtra = 0;  // bytes skipped after every block: 29 or 31
};

struct CopyPlan {
    BlockCopy Copy = BlockCopy::FixedStride;
    FixedStride Stride;  // copied by FixedStride, counted by MediaObjectsCountedAsFixedStride
    // Where the packets are, and the media objects for the two copies of them.
    std::uint8_t Stream = 0;
    std::uint16_t BlockAlign = 0;
    std::uint32_t PacketsStart = 0;
    std::uint32_t PacketsEnd = 0;
    std::uint32_t PacketSize = 0;

    // The block size the log and the WAVE header show: that of the blocks copied, or
    // the fixed offsets' where none are.
    std::int32_t BlockSize() const
    {
        return Copy == BlockCopy::FixedStride || Copy == BlockCopy::None ? Stride.BlockSize : BlockAlign;
    }
};

// The one place that decides the copy. The fixed stride, unless the input's packets
// can be read: then the fixed stride only where every packet holds its layout with
// blocks of stride.BlockSize, and else the WMA stream's media objects, or None
// without such a stream. Where the fixed blocks are also the stream's media objects,
// the copy itself checks the layout, so that the input is read once.
CopyPlan DecideBlockCopy(ByteSource& input, const AsfHeader& header, const FixedStride& stride);

// What a copy puts after the WAVE header, known before the run keeps it.
struct BlockTally {
    std::int32_t Count = 0;        // log line 5
    std::uint64_t DataLength = 0;  // bytes of blocks
    bool WholeBlock = false;       // at least one block taken whole from the input
    std::uint32_t SkippedPackets = 0;  // damaged packets the copy of media objects passed over
};

// (dataEnd - dataStart) / (blockSize + blockExtra), truncated: the difference as an
// unsigned and the divisor as a signed 32-bit number. Throws the floating-point
// errors when the divisor is zero.
std::int32_t ComputeBlockCount(std::uint32_t dataStart, std::uint32_t dataEnd, std::int32_t blockSize, int blockExtra);

// The count and length of the fixed-stride copy, before anything is written; the
// length means nothing for a negative blockSize.
BlockTally FixedStrideTally(std::uint32_t dataStart, std::uint32_t dataEnd, std::int32_t blockSize, int blockExtra);

// The zero-filled block buffer; throws the error OutOfMemory when memory cannot hold it.
std::vector<std::uint8_t> AllocateBlockBuffer(std::uint32_t blockSize);

// Copies the stride's blocks that end by DataEnd; one that the data holds only in part
// is left out. BlockSize is not negative here, and the buffer holds one block. Each
// block's position goes to progress.
void CopyFixedStride(ByteSource& input, OutputSink& output, const FixedStride& stride, std::span<std::uint8_t> buffer,
                     Progress& progress);

// Writes a plan's media objects, in order, in one pass, and counts them. A damaged
// packet loses its payloads from the damage on, and the walk goes on at the next
// packet; an object the damage cuts is dropped whole. Each packet's position goes to progress.
BlockTally CopyMediaObjects(ByteSource& input, OutputSink& output, const CopyPlan& plan, Progress& progress);

// The faults that end a run once its blocks are counted, for both copies: a negative
// block size is a range error, and an output that would reach 4 GiB the error OutputTooLarge.
void CheckBlockFaults(std::int32_t blockSize, const BlockTally& tally, const std::string& outputPath);

// The notice that ends a run whose counted blocks passed those checks: NoAudioData
// without one whole block (whose data length is then none), else nothing.
std::optional<Notice> BlockNotice(const BlockTally& tally);

}  // namespace tavolin
