#pragma once
// The one choice between the two copies a run can make of the blocks, the copy of
// media objects, and the checks that end a run once its blocks are counted.
#include "conversion/AsfHeader.h"
#include "conversion/BlockTally.h"
#include "conversion/FixedStrideCopy.h"
#include "conversion/Notices.h"
#include "conversion/Progress.h"
#include "platform/ByteSource.h"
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
    // No copy: the packets break the fixed layout and hold no WMA stream's media objects.
    None,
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

// Writes a plan's media objects, in order, in one pass, and counts them. A damaged
// packet loses its payloads from the damage on, and the walk goes on at the next
// packet; an object the damage cuts is dropped whole. Each packet's position goes to progress.
BlockTally CopyMediaObjects(ByteSource& input, OutputFile& output, const CopyPlan& plan, Progress& progress);

// The checks that end a run once its blocks are counted, for both copies: a negative
// block size is a range error, no whole block the notice NoAudioData, and an output
// that would reach 4 GiB the error OutputTooLarge.
std::optional<Notice> CheckBlocks(std::int32_t blockSize, const BlockTally& tally, const std::string& outputPath);

}  // namespace tavolin
