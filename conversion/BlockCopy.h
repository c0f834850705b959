#pragma once
// The one choice between the two copies a run can make of the blocks, the copy of
// media objects, and the checks that end a run once its blocks are counted.
#include "conversion/AsfHeader.h"
#include "conversion/BlockTally.h"
#include "conversion/FixedStrideCopy.h"
#include "conversion/Notices.h"
#include "conversion/Progress.h"
#include "platform/ByteSource.h"
#include "platform/OutputSink.h"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace tavolin {

// Larger packets are left to the fixed layout: a packet is parsed where it lies in
// the input's read-ahead window, so it must fit there whole.
inline constexpr std::uint32_t kMaxAsfPacketSize = 256 * 1024;

// The data packets: one every Size bytes from Start, up to End.
struct PacketSpan {
    std::uint64_t Start = 0;
    std::uint64_t End = 0;
    std::uint32_t Size = 0;
};

// The audio stream's whole media objects, counted in blocks of its BlockAlign.
struct MediaObjectsCopy {
    PacketSpan Packets;
    std::uint8_t Stream = 0;
    std::uint16_t BlockAlign = 0;
    // Set where every packet should hold one block of this stride at the fixed offset:
    // while every one does, the objects are its blocks and are counted as it counts.
    std::optional<FixedStride> CountedAs;
};

// No copy: the packets break the fixed layout and hold no WMA stream's media objects.
struct NoBlockCopy {
    std::int32_t BlockSize = 0;  // the fixed offsets', which the log still shows
};

// The copy a run makes: the blocks at the fixed stride, the stream's media objects, or none.
using CopyPlan = std::variant<FixedStride, MediaObjectsCopy, NoBlockCopy>;

// The block size the log and the WAVE header show: that of the blocks copied, or
// the fixed offsets' where none are.
std::int32_t ShownBlockSize(const CopyPlan& plan);

// The one place that decides the copy. The fixed stride, unless the input's packets
// can be read: then the fixed stride only where every packet holds its layout with
// blocks of stride.BlockSize, and else the WMA stream's media objects, or no copy
// without such a stream. Where the fixed blocks are also the stream's media objects,
// the copy itself checks the layout, so that the input is read once.
CopyPlan DecideBlockCopy(ByteSource& input, const AsfHeader& header, const FixedStride& stride);

// Writes the stream's media objects, in order, in one pass, and counts them. A damaged
// packet loses its payloads from the damage on, and the walk goes on at the next
// packet; an object the damage cuts is dropped whole. Each packet's position goes to progress.
BlockTally CopyMediaObjects(ByteSource& input, OutputSink& output, const MediaObjectsCopy& copy, Progress& progress);

// The faults that end a run once its blocks are counted, for both copies: a negative
// block size is a range error, and an output that would reach 4 GiB, with the
// otherBytes of its header and tags, the error OutputTooLarge.
void CheckBlockFaults(std::int32_t blockSize, const BlockTally& tally, std::uint64_t otherBytes,
                      const std::string& outputPath);

// The notice that ends a run whose counted blocks passed those checks: NoAudioData
// without one whole block (whose data length is then none), else nothing.
std::optional<Notice> BlockNotice(const BlockTally& tally);

}  // namespace tavolin
