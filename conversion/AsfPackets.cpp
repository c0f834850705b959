#include "conversion/AsfPackets.h"

#include "conversion/AsfProbes.h"

#include <algorithm>
#include <cstring>
#include <span>
#include <vector>

namespace tavolin {
namespace {

constexpr std::uint32_t kDataObjectHeadSize = 50;
constexpr std::uint32_t kFixedBlockOffset = 27;  // where CopyBlocks expects each packet's block

// Little-endian fields of [pos, end) of a buffer holding the input from baseAt on.
class FieldReader {
public:
    FieldReader(const std::uint8_t* base, std::uint64_t baseAt, std::uint64_t pos, std::uint64_t end)
        : base_(base), baseAt_(baseAt), pos_(pos), end_(end)
    {
    }

    std::uint64_t Pos() const { return pos_; }
    std::uint64_t Left() const { return end_ - pos_; }
    void SetEnd(std::uint64_t end) { end_ = std::max(pos_, std::min(end_, end)); }
    const std::uint8_t* At(std::uint64_t pos) const { return base_ + (pos - baseAt_); }

    bool Byte(std::uint8_t& value)
    {
        if (Left() < 1)
            return false;
        value = *At(pos_++);
        return true;
    }

    // A field of length type 0 (absent: reads as 0), 1 (byte), 2 (word) or 3 (dword).
    bool Sized(unsigned lengthType, std::uint32_t& value)
    {
        static constexpr std::size_t kBytes[] = {0, 1, 2, 4};
        const std::size_t n = kBytes[lengthType & 3];
        if (Left() < n)
            return false;
        const std::uint8_t* at = At(pos_);
        value = 0;
        for (std::size_t i = n; i-- > 0;)
            value = value << 8 | at[i];
        pos_ += n;
        return true;
    }

    bool Skip(std::uint64_t n)
    {
        if (n > Left())
            return false;
        pos_ += n;
        return true;
    }

private:
    const std::uint8_t* base_;
    std::uint64_t baseAt_;
    std::uint64_t pos_;
    std::uint64_t end_;
};

struct WalkArea {
    std::uint8_t Stream = 0;
    std::uint16_t BlockAlign = 0;
    std::uint64_t Start = 0;  // the first packet
    std::uint64_t End = 0;    // the Data Object's end or the input's, whichever comes first
    std::uint32_t PacketSize = 0;
};

// Walks the packets from the first on and hands every whole media object of the
// stream, in order, to the sink. Fragments are joined only when they arrive in order
// without gaps; an object that is cut, overlapped or no whole number of blocks is dropped.
//
// Packets are parsed where they lie in the input's read-ahead window, many at a time.
// sink.Object(bytes) gets a view that stays valid until sink.Release(), which comes
// before the window can move and before a joined object's buffer is reused.
template <class Sink>
class MediaObjectWalk {
public:
    MediaObjectWalk(InputFile& input, const WalkArea& area, Sink& sink) : input_(input), area_(area), sink_(sink) {}

    // Checks every packet against the fixed layout of blocks of blockSize; with
    // stopAtBreak the walk ends at the first packet that breaks it.
    void CheckFixedLayout(std::uint32_t blockSize, bool stopAtBreak)
    {
        fixedBlockSize_ = blockSize;
        stopAtBreak_ = stopAtBreak;
    }

    void Run()
    {
        std::uint64_t pos = area_.Start;
        while (pos < area_.End) {
            // At least one packet, or all that is left of the data.
            const auto window = input_.Peek(static_cast<std::uint32_t>(pos), area_.PacketSize);
            if (window.size() < std::min<std::uint64_t>(area_.PacketSize, area_.End - pos))
                return;  // the input ended before its size said
            const std::uint64_t windowEnd = pos + std::min<std::uint64_t>(window.size(), area_.End - pos);
            const bool stop = !Packets(window.data(), pos, windowEnd);
            sink_.Release();
            if (stop)
                return;
        }
    }

    // Every packet up to the end was read and each held one whole block at the fixed offset.
    bool FixedLayoutHeld() const { return !broken_ && packets_ > 0 && allFixed_; }

private:
    // The packets from pos on that lie within [pos, windowEnd); false once the walk is over.
    bool Packets(const std::uint8_t* base, std::uint64_t& pos, std::uint64_t windowEnd)
    {
        const std::uint64_t baseAt = pos;
        do {
            packetFixed_ = fixedBlockSize_ != 0;
            if (!Packet(base, baseAt, pos)) {
                broken_ = true;
                return false;
            }
            ++packets_;
            if (fixedBlockSize_ != 0 && !packetFixed_) {
                allFixed_ = false;
                fixedBlockSize_ = 0;
                if (stopAtBreak_)
                    return false;
            }
            pos += area_.PacketSize;
        } while (pos < area_.End && (pos + area_.PacketSize <= windowEnd || windowEnd == area_.End));
        return pos < area_.End;
    }

    bool Packet(const std::uint8_t* base, std::uint64_t baseAt, std::uint64_t start)
    {
        const std::uint64_t nominalEnd = start + area_.PacketSize;
        FieldReader r(base, baseAt, start, std::min(nominalEnd, area_.End));
        std::uint8_t lengthTypes = 0;
        if (!r.Byte(lengthTypes))
            return false;
        if (lengthTypes & 0x80) {
            // Error correction data: only the plain form, its length in the low four bits.
            if ((lengthTypes & 0x70) != 0 || !r.Skip(lengthTypes & 0x0F) || !r.Byte(lengthTypes))
                return false;
        }
        std::uint8_t properties = 0;
        std::uint32_t packetLength = 0;
        std::uint32_t sequence = 0;
        std::uint32_t padding = 0;
        const unsigned packetLengthType = (lengthTypes >> 5) & 3;
        if (!r.Byte(properties) || !r.Sized(packetLengthType, packetLength) || !r.Sized(lengthTypes >> 1, sequence) ||
            !r.Sized(lengthTypes >> 3, padding) || !r.Skip(6))  // send time and duration
            return false;
        std::uint64_t usedEnd = nominalEnd;
        if (packetLengthType != 0) {
            // A shorter packet still takes its full stride; the rest of the stride is padding.
            if (packetLength > area_.PacketSize || start + packetLength < r.Pos())
                return false;
            usedEnd = start + packetLength;
        }
        if (padding > usedEnd - r.Pos())
            return false;
        const std::uint64_t payloadEnd = usedEnd - padding;
        r.SetEnd(payloadEnd);

        properties_ = properties;
        if ((lengthTypes & 1) == 0)
            return Payload(r, start, 0, payloadEnd);
        packetFixed_ = false;
        std::uint8_t payloadFlags = 0;
        if (!r.Byte(payloadFlags) || (payloadFlags >> 6) == 0)
            return false;
        for (int i = 0; i < (payloadFlags & 0x3F); ++i)
            if (!Payload(r, start, payloadFlags >> 6, payloadEnd))
                return false;
        return true;
    }

    // One payload's head and data; lengthType 0 means the data runs to payloadEnd.
    bool Payload(FieldReader& r, std::uint64_t packetStart, unsigned lengthType, std::uint64_t payloadEnd)
    {
        std::uint8_t streamByte = 0;
        std::uint32_t object = 0;
        std::uint32_t offset = 0;  // a presentation time instead when the payload is compressed
        std::uint32_t replicated = 0;
        std::uint32_t objectSize = 0;
        if (!r.Byte(streamByte) || !r.Sized(properties_ >> 4, object) || !r.Sized(properties_ >> 2, offset) ||
            !r.Sized(properties_, replicated))
            return false;
        if (replicated >= 8) {
            if (!r.Sized(3, objectSize) || !r.Skip(replicated - 4))  // the rest: presentation time and extensions
                return false;
        } else if (!r.Skip(replicated)) {
            return false;
        }
        std::uint32_t length = 0;
        if (lengthType != 0) {
            if (!r.Sized(lengthType, length))
                return false;
        } else {
            length = static_cast<std::uint32_t>(payloadEnd - r.Pos());
        }
        const std::uint64_t dataAt = r.Pos();
        if (!r.Skip(length))
            return false;

        const std::uint8_t stream = streamByte & 0x7F;
        packetFixed_ = packetFixed_ && stream == area_.Stream && offset == 0 && replicated >= 8 &&
                       objectSize == fixedBlockSize_ && length == fixedBlockSize_ &&
                       dataAt == packetStart + kFixedBlockOffset;
        if (stream != area_.Stream)
            return true;
        const std::span<const std::uint8_t> data(r.At(dataAt), length);
        if (replicated == 1)
            return SubPayloads(data);
        if (replicated < 8)  // no object size to tell when the object is whole
            return false;
        Fragment(object, offset, objectSize, data, area_.End - dataAt);
        return true;
    }

    // A compressed payload: one length byte before each whole media object.
    bool SubPayloads(std::span<const std::uint8_t> data)
    {
        open_ = false;
        while (!data.empty()) {
            const std::size_t size = data[0];
            if (size + 1 > data.size())
                return false;
            if (WholeBlocks(size))
                sink_.Object(data.subspan(1, size));
            data = data.subspan(size + 1);
        }
        return true;
    }

    // room is how many bytes the input holds from the fragment's start on.
    void Fragment(std::uint32_t object, std::uint32_t offset, std::uint32_t size, std::span<const std::uint8_t> data,
                  std::uint64_t room)
    {
        if (!(open_ && object == object_ && offset == joined_.size() && size == size_)) {
            open_ = false;
            // Only an object's first fragment can begin it; the input must be able to hold the rest.
            if (offset != 0 || !WholeBlocks(size) || size > room)
                return;
            if (data.size() == size) {
                sink_.Object(data);
                return;
            }
            open_ = true;
            object_ = object;
            size_ = size;
            sink_.Release();  // the views handed out may still point into joined_
            joined_.clear();
        }
        if (data.size() > size_ - joined_.size()) {
            open_ = false;
            return;
        }
        joined_.insert(joined_.end(), data.begin(), data.end());
        if (joined_.size() == size_) {
            open_ = false;
            sink_.Object(joined_);
        }
    }

    bool WholeBlocks(std::size_t size) const { return size > 0 && size % area_.BlockAlign == 0; }

    InputFile& input_;
    const WalkArea& area_;
    Sink& sink_;
    std::uint8_t properties_ = 0;  // the packet's property flags: the length types of payload fields

    std::uint32_t fixedBlockSize_ = 0;
    bool stopAtBreak_ = false;
    bool packetFixed_ = false;
    bool allFixed_ = true;
    bool broken_ = false;
    std::uint64_t packets_ = 0;

    bool open_ = false;  // an object begun and not yet whole
    std::uint32_t object_ = 0;
    std::uint32_t size_ = 0;
    std::vector<std::uint8_t> joined_;
};

WalkArea AreaOf(const AsfBlockPlan& plan)
{
    WalkArea area;
    area.Stream = plan.Stream;
    area.BlockAlign = plan.BlockAlign;
    area.Start = plan.PacketsStart;
    area.End = plan.PacketsEnd;
    area.PacketSize = plan.PacketSize;
    return area;
}

struct IgnoreObjects {
    void Object(std::span<const std::uint8_t>) {}
    void Release() {}
};

// Hands the objects to the output in batches, straight from where they lie.
class GatherObjects {
public:
    explicit GatherObjects(OutputFile& output) : output_(output) {}

    void Object(std::span<const std::uint8_t> object)
    {
        pending_.push_back(object);
        bytes_ += object.size();
    }

    void Release()
    {
        output_.WritePieces(pending_);
        pending_.clear();
    }

    std::uint64_t Bytes() const { return bytes_; }

private:
    OutputFile& output_;
    std::vector<std::span<const std::uint8_t>> pending_;
    std::uint64_t bytes_ = 0;
};

}  // namespace

AsfBlockPlan PlanBlocks(InputFile& input, const AsfHeader& header, const TWmaStreamInfo& info)
{
    AsfBlockPlan plan;
    if (!header.Present || header.Size != info.HeaderSize || header.PacketSize == 0 ||
        header.PacketSize > kMaxAsfPacketSize || !header.Audio || header.Audio->BlockAlign == 0 ||
        std::uint64_t{header.Size} + kDataObjectHeadSize > info.FileSize)
        return plan;
    GuidBytes guid{};
    input.ReadAt(header.Size, guid.data(), guid.size());
    if (!SameGuidBytes(guid.data(), DataObjectGuid.data()))
        return plan;

    plan.FromPackets = true;
    plan.Stream = header.Audio->Number;
    plan.BlockAlign = header.Audio->BlockAlign;
    plan.PacketsStart = header.Size + kDataObjectHeadSize;
    plan.PacketsEnd = FindDataEnd(input, info);
    plan.PacketSize = header.PacketSize;
    if (info.BlockSize <= 0 || std::uint64_t{plan.PacketSize} != static_cast<std::uint64_t>(info.BlockSize) + info.BlockExtra)
        return plan;
    // Blocks that are the stream's media objects come out the same either way, so
    // the copy checks the layout as it goes and the input is read once.
    if (static_cast<std::uint32_t>(info.BlockSize) == plan.BlockAlign) {
        plan.FixedBlockSize = plan.BlockAlign;
        return plan;
    }

    IgnoreObjects ignore;
    const WalkArea area = AreaOf(plan);
    MediaObjectWalk walk(input, area, ignore);
    walk.CheckFixedLayout(static_cast<std::uint32_t>(info.BlockSize), true);
    walk.Run();
    plan.FromPackets = !walk.FixedLayoutHeld();
    return plan;
}

AsfCopied CopyMediaObjects(InputFile& input, OutputFile& output, const AsfBlockPlan& plan)
{
    GatherObjects gather(output);
    const WalkArea area = AreaOf(plan);
    MediaObjectWalk walk(input, area, gather);
    if (plan.FixedBlockSize != 0)
        walk.CheckFixedLayout(plan.FixedBlockSize, false);
    walk.Run();
    AsfCopied copied;
    copied.FixedLayoutHeld = plan.FixedBlockSize != 0 && walk.FixedLayoutHeld();
    copied.Bytes = static_cast<std::uint32_t>(gather.Bytes());  // distinct bytes of the input, so below 4 GiB
    copied.Blocks = copied.Bytes / plan.BlockAlign;
    return copied;
}

}  // namespace tavolin
