#include "conversion/BlockCopy.h"

#include "conversion/AsfLayout.h"
#include "conversion/AsfPackets.h"
#include "conversion/ConversionError.h"
#include "conversion/MediaObjects.h"
#include "conversion/WaveHeader.h"

#include <algorithm>
#include <optional>
#include <span>
#include <vector>

namespace tavolin {
namespace {

// Parses the plan's packets in order and hands each, with where it starts, to
// onPacket until it returns false or the data ends. Packets are parsed where they
// lie in the input's read-ahead window, many at a time; afterWindow runs before
// the window moves on.
template <class OnPacket, class AfterWindow>
void WalkPackets(ByteSource& input, const CopyPlan& plan, OnPacket onPacket, AfterWindow afterWindow)
{
    ParsedPacket packet;
    const std::uint64_t end = plan.PacketsEnd;
    std::uint64_t pos = plan.PacketsStart;
    bool going = true;
    while (going && pos < end) {
        const std::uint64_t windowStart = pos;
        const auto window = input.Peek(static_cast<std::uint32_t>(pos), plan.PacketSize);
        const std::uint64_t windowEnd = pos + std::min<std::uint64_t>(window.size(), end - pos);
        if (windowEnd - pos < std::min<std::uint64_t>(plan.PacketSize, end - pos))
            return;  // the input held less than its size said
        do {
            const auto length = static_cast<std::size_t>(std::min<std::uint64_t>(plan.PacketSize, end - pos));
            ParsePacket(window.subspan(static_cast<std::size_t>(pos - windowStart), length), plan.PacketSize, packet);
            going = onPacket(packet, pos);
            pos += plan.PacketSize;
        } while (going && pos < end && (pos + plan.PacketSize <= windowEnd || windowEnd == end));
        afterWindow();
    }
}

// Every packet holds one block of blockSize bytes at the fixed offset, all of one
// stream: the given one, or else the first packet's.
bool FixedLayoutHolds(ByteSource& input, const CopyPlan& plan, std::optional<std::uint8_t> stream,
                      std::uint32_t blockSize)
{
    bool held = false;
    WalkPackets(input, plan, [&](const ParsedPacket& packet, std::uint64_t) {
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

CopyPlan DecideBlockCopy(ByteSource& input, const AsfHeader& header, const FixedStride& stride)
{
    CopyPlan plan;
    plan.Stride = stride;
    if (!PacketsReadable(input, header))
        return plan;

    plan.PacketsStart = header.DataObjectAt + kDataObjectHeadSize;
    plan.PacketsEnd = header.DataEnd;
    plan.PacketSize = header.PacketSize;
    const std::optional<std::uint8_t> stream =
        header.Audio ? std::optional<std::uint8_t>(header.Audio->Number) : std::nullopt;
    const bool objects = header.Audio && header.Audio->BlockAlign != 0;
    plan.Copy = objects ? BlockCopy::MediaObjects : BlockCopy::None;
    plan.Stream = stream.value_or(0);
    plan.BlockAlign = objects ? header.Audio->BlockAlign : 0;
    if (stride.BlockSize <= 0 ||
        std::uint64_t{plan.PacketSize} != static_cast<std::uint64_t>(stride.BlockSize) + stride.BlockExtra)
        return plan;
    const auto blockSize = static_cast<std::uint32_t>(stride.BlockSize);
    if (objects && blockSize == plan.BlockAlign)
        plan.Copy = BlockCopy::MediaObjectsCountedAsFixedStride;
    else if (FixedLayoutHolds(input, plan, stream, blockSize))
        plan.Copy = BlockCopy::FixedStride;
    return plan;
}

BlockTally CopyMediaObjects(ByteSource& input, OutputSink& output, const CopyPlan& plan, Progress& progress)
{
    GatherObjects gather(output);
    MediaObjectAssembler assembler(plan.BlockAlign, gather);
    bool fixedLayoutHeld = plan.Copy == BlockCopy::MediaObjectsCountedAsFixedStride;
    bool anyPacket = false;
    std::uint32_t skipped = 0;
    WalkPackets(input, plan, [&](const ParsedPacket& packet, std::uint64_t packetAt) {
        progress.At(packetAt);
        anyPacket = true;
        fixedLayoutHeld = fixedLayoutHeld && HoldsFixedBlock(packet, plan.Stream, plan.BlockAlign);
        bool whole = !packet.Damaged;
        for (const PayloadView& payload : packet.Payloads) {
            const std::uint64_t room = plan.PacketsEnd - (packetAt + payload.DataAt);
            if (payload.Stream == plan.Stream && !assembler.Add(payload, room)) {
                whole = false;
                break;
            }
        }
        // The packet size is fixed, so the next packet starts where it did whatever this one held.
        // One that the end of the data cuts is where the file ends, not a packet passed over.
        const bool cutByTheEnd = packetAt + plan.PacketSize > plan.PacketsEnd;
        skipped += whole || cutByTheEnd ? 0 : 1;
        return true;
    }, [&] { gather.Release(); });

    BlockTally tally;
    tally.SkippedPackets = skipped;
    tally.DataLength = gather.Bytes();  // distinct bytes of the input, so below 4 GiB
    tally.WholeBlock = tally.DataLength > 0;
    tally.Count = fixedLayoutHeld && anyPacket
                      ? ComputeBlockCount(plan.Stride.DataStart, plan.Stride.DataEnd, plan.Stride.BlockSize,
                                          plan.Stride.BlockExtra)
                      : static_cast<std::int32_t>(tally.DataLength / plan.BlockAlign);
    return tally;
}

void CheckBlockFaults(std::int32_t blockSize, const BlockTally& tally, const std::string& outputPath)
{
    if (blockSize < 0)
        throw ConversionError(ConversionErrorKind::Range);
    if (kWaveHeaderSize + tally.DataLength >= kPositionLimit)
        throw ConversionError(ConversionErrorKind::OutputTooLarge, outputPath);
}

std::optional<Notice> BlockNotice(const BlockTally& tally)
{
    return tally.WholeBlock ? std::nullopt : std::optional<Notice>(Notice::NoAudioData);
}

}  // namespace tavolin
