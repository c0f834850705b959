#include "conversion/BlockCopy.h"

#include "conversion/AsfLayout.h"
#include "conversion/AsfPackets.h"
#include "conversion/ConversionError.h"
#include "conversion/MediaObjects.h"
#include "conversion/WaveHeader.h"

#include <algorithm>
#include <optional>
#include <span>
#include <variant>
#include <vector>

namespace tavolin {
namespace {

// Parses the packets in order and hands each, with where it starts, to
// onPacket until it returns false or the data ends. Packets are parsed where they
// lie in the input's read-ahead window, many at a time; afterWindow runs before
// the window moves on.
template <class OnPacket, class AfterWindow>
void WalkPackets(ByteSource& input, const PacketSpan& packets, OnPacket onPacket, AfterWindow afterWindow)
{
    ParsedPacket packet;
    const std::uint64_t end = packets.End;
    const std::uint32_t packetSize = packets.Size;
    std::uint64_t pos = packets.Start;
    bool going = true;
    while (going && pos < end) {
        const std::uint64_t windowStart = pos;
        const auto window = input.Peek(static_cast<std::uint32_t>(pos), packetSize);
        const std::uint64_t windowEnd = pos + std::min<std::uint64_t>(window.size(), end - pos);
        if (windowEnd - pos < std::min<std::uint64_t>(packetSize, end - pos))
            return;  // the input held less than its size said
        do {
            const auto length = static_cast<std::size_t>(std::min<std::uint64_t>(packetSize, end - pos));
            ParsePacket(window.subspan(static_cast<std::size_t>(pos - windowStart), length), packetSize, packet);
            going = onPacket(packet, pos);
            pos += packetSize;
        } while (going && pos < end && (pos + packetSize <= windowEnd || windowEnd == end));
        afterWindow();
    }
}

// A packet that the end of the data cuts before its block would end: the partial
// block the fixed-stride copy leaves out, which neither holds nor breaks the layout.
bool CutBeforeItsBlockEnds(const PacketSpan& packets, std::uint64_t packetAt, std::uint32_t blockSize)
{
    return packetAt + kBlockInPacket + blockSize > packets.End;
}

// Every packet holds one block of blockSize bytes at the fixed offset, all of one
// stream: the given one, or else the first packet's.
bool FixedLayoutHolds(ByteSource& input, const PacketSpan& packets, std::optional<std::uint8_t> stream,
                      std::uint32_t blockSize)
{
    bool held = false;
    WalkPackets(input, packets, [&](const ParsedPacket& packet, std::uint64_t packetAt) {
        if (CutBeforeItsBlockEnds(packets, packetAt, blockSize))
            return false;  // the last packet, judged by those before it
        if (!stream && !packet.Payloads.empty())
            stream = packet.Payloads.front().Stream;
        held = stream && HoldsFixedBlock(packet, *stream, blockSize);
        return held;
    }, [] {});
    return held;
}

// A Data Object where the fixed offsets say, whose packets have one size a window can hold.
bool PacketsReadable(ByteSource& input, const AsfHeader& header)
{
    return header.Present && header.DataObject && header.PacketSize != 0 && header.PacketSize <= kMaxAsfPacketSize &&
           std::uint64_t{header.DataObjectAt} + kDataObjectHeadSize <= input.Size();
}

// Hands the objects to the output in batches, straight from where they lie.
class GatherObjects : public MediaObjectSink {
public:
    explicit GatherObjects(OutputSink& output) : output_(output) {}

    void Object(std::span<const std::uint8_t> object) override
    {
        pending_.push_back(object);
        bytes_ += object.size();
    }

    void Release() override
    {
        output_.WritePieces(pending_);
        pending_.clear();
    }

    std::uint64_t Bytes() const { return bytes_; }

private:
    OutputSink& output_;
    std::vector<std::span<const std::uint8_t>> pending_;
    std::uint64_t bytes_ = 0;
};

}  // namespace

std::int32_t ShownBlockSize(const CopyPlan& plan)
{
    struct Shown {
        std::int32_t operator()(const FixedStride& stride) const { return stride.BlockSize; }
        std::int32_t operator()(const MediaObjectsCopy& objects) const { return objects.BlockAlign; }
        std::int32_t operator()(const NoBlockCopy& none) const { return none.BlockSize; }
    };
    return std::visit(Shown{}, plan);
}

CopyPlan DecideBlockCopy(ByteSource& input, const AsfHeader& header, const FixedStride& stride)
{
    if (!PacketsReadable(input, header))
        return stride;

    const PacketSpan packets{std::uint64_t{header.DataObjectAt} + kDataObjectHeadSize, header.DataObject->End,
                             header.PacketSize};
    std::optional<std::uint8_t> stream;
    if (header.Audio)
        stream = header.Audio->Number;
    const bool objects = header.Audio && header.Audio->BlockAlign != 0;
    const auto objectsCopy = [&](std::optional<FixedStride> countedAs) -> CopyPlan {
        return MediaObjectsCopy{packets, header.Audio->Number, header.Audio->BlockAlign, countedAs};
    };
    if (stride.BlockSize > 0 &&
        std::uint64_t{packets.Size} == static_cast<std::uint64_t>(stride.BlockSize) + stride.BlockExtra) {
        const auto blockSize = static_cast<std::uint32_t>(stride.BlockSize);
        if (objects && blockSize == header.Audio->BlockAlign)
            return objectsCopy(stride);
        if (FixedLayoutHolds(input, packets, stream, blockSize))
            return stride;
    }
    if (objects)
        return objectsCopy(std::nullopt);
    return NoBlockCopy{stride.BlockSize};
}

BlockTally CopyMediaObjects(ByteSource& input, OutputSink& output, const MediaObjectsCopy& copy, Progress& progress)
{
    GatherObjects gather(output);
    MediaObjectAssembler assembler(copy.BlockAlign, gather);
    const PacketSpan& packets = copy.Packets;
    bool fixedLayoutHeld = copy.CountedAs.has_value();
    bool judged = false;  // a packet that could hold the layout's block whole
    std::uint32_t skipped = 0;
    WalkPackets(input, packets, [&](const ParsedPacket& packet, std::uint64_t packetAt) {
        progress.At(packetAt);
        const bool partialBlock = CutBeforeItsBlockEnds(packets, packetAt, copy.BlockAlign);
        judged = judged || !partialBlock;
        fixedLayoutHeld = fixedLayoutHeld && (partialBlock || HoldsFixedBlock(packet, copy.Stream, copy.BlockAlign));
        bool whole = !packet.Damaged;
        for (const PayloadView& payload : packet.Payloads) {
            const std::uint64_t room = packets.End - (packetAt + payload.DataAt);
            if (payload.Stream == copy.Stream && !assembler.Add(payload, room)) {
                whole = false;
                break;
            }
        }
        // The packet size is fixed, so the next packet starts where it did whatever this one held.
        // One that the end of the data cuts is where the file ends, not a packet passed over.
        const bool cutByTheEnd = packetAt + packets.Size > packets.End;
        skipped += whole || cutByTheEnd ? 0 : 1;
        return true;
    }, [&] { gather.Release(); });

    BlockTally tally;
    tally.SkippedPackets = skipped;
    tally.DataLength = gather.Bytes();  // distinct bytes of the input, so below 4 GiB
    tally.WholeBlock = tally.DataLength > 0;
    tally.Count = fixedLayoutHeld && judged
                      ? ComputeBlockCount(copy.CountedAs->DataStart, copy.CountedAs->DataEnd, copy.CountedAs->BlockSize,
                                          copy.CountedAs->BlockExtra)
                      : static_cast<std::int32_t>(tally.DataLength / copy.BlockAlign);
    return tally;
}

void CheckBlockFaults(std::int32_t blockSize, const BlockTally& tally, std::uint64_t otherBytes,
                      const std::string& outputPath)
{
    if (blockSize < 0)
        throw ConversionError(ConversionErrorKind::Range);
    if (otherBytes + tally.DataLength >= kPositionLimit)
        throw ConversionError(ConversionErrorKind::OutputTooLarge, outputPath);
}

std::optional<Notice> BlockNotice(const BlockTally& tally)
{
    return tally.WholeBlock ? std::nullopt : std::optional<Notice>(Notice::NoAudioData);
}

}  // namespace tavolin
