/*
 * Parses one ASF data packet from its bytes alone into payload views, and checks whether a parsed
 * packet matches the fixed single-block layout. ParsePacket cuts the bytes to the packet's stride
 * and hands a FieldReader to ReadPacket. ReadPacket reads the error-correction and packet heads,
 * moves the reader's end back to where padding begins, then reads one payload or a counted list of
 * them through ReadPayload. A reader call returns false when its field runs short, so the first
 * damaged field stops parsing and marks the packet Damaged, while payloads already read stay.
 */
#include "conversion/AsfPackets.h"

#include "conversion/AsfLayout.h"
#include "conversion/LittleEndian.h"

#include <algorithm>

namespace tavolin {
namespace {

// Little-endian fields of bytes, from the front, never past End().
class FieldReader {
public:
    explicit FieldReader(std::span<const std::uint8_t> bytes) : bytes_(bytes), end_(bytes.size()) {}

    std::size_t Pos() const { return pos_; }
    std::size_t Left() const { return end_ - pos_; }
    // Only ever shrinks the end and never below pos_: with pos 20 and end 100, SetEnd(10) leaves
    // end 20, so Left() becomes 0 and later reads fail instead of underflowing.
    void SetEnd(std::uint64_t end) { end_ = static_cast<std::size_t>(std::max<std::uint64_t>(pos_, std::min<std::uint64_t>(end_, end))); }
    std::span<const std::uint8_t> Bytes(std::size_t at, std::size_t n) const { return bytes_.subspan(at, n); }

    bool Byte(std::uint8_t& value)
    {
        if (Left() < 1)
            return false;
        value = bytes_[pos_++];
        return true;
    }

    // A field of length type 0 (absent: reads as 0), 1 (byte), 2 (word) or 3 (dword).
    bool Sized(unsigned lengthType, std::uint32_t& value)
    {
        static constexpr std::size_t kBytes[] = {0, 1, 2, 4};
        // Callers pass shifted flag bytes, and only the low two bits count: type 2 reads 2 bytes,
        // type 3 reads 4.
        const std::size_t n = kBytes[lengthType & 3];
        if (Left() < n)
            return false;
        value = static_cast<std::uint32_t>(LittleEndianAt(bytes_.data() + pos_, n));
        pos_ += n;
        return true;
    }

    bool Skip(std::uint64_t n)
    {
        if (n > Left())
            return false;
        pos_ += static_cast<std::size_t>(n);
        return true;
    }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
    std::size_t end_;
};

// One payload's head and data; lengthType 0 means the data runs to payloadEnd.
bool ReadPayload(FieldReader& r, std::uint8_t properties, unsigned lengthType, std::uint64_t payloadEnd,
                 PayloadView& p)
{
    std::uint8_t streamByte = 0;
    if (!r.Byte(streamByte) || !r.Sized(properties >> 4, p.Object) || !r.Sized(properties >> 2, p.Offset) ||
        !r.Sized(properties, p.Replicated))
        return false;
    if (p.HasObjectSize()) {
        // Replicated is at least 8 here, so the 4 bytes of object size are read and Replicated - 4
        // cannot underflow.
        if (!r.Sized(3, p.ObjectSize) || !r.Skip(p.Replicated - 4))  // the rest: presentation time and extensions
            return false;
    } else if (!r.Skip(p.Replicated)) {
        return false;
    }
    std::uint32_t length = 0;
    if (lengthType != 0) {
        if (!r.Sized(lengthType, length))
            return false;
    } else {
        // The padding check has already made payloadEnd at least Pos(); if the bytes end before
        // payloadEnd, the Skip below fails and the packet counts as damaged.
        length = static_cast<std::uint32_t>(payloadEnd - r.Pos());
    }
    p.Stream = streamByte & 0x7F;
    p.DataAt = static_cast<std::uint32_t>(r.Pos());
    if (!r.Skip(length))
        return false;
    p.Data = r.Bytes(p.DataAt, length);
    return true;
}

bool AddPayload(FieldReader& r, std::uint8_t properties, unsigned lengthType, std::uint64_t payloadEnd,
                ParsedPacket& out)
{
    PayloadView p;
    if (!ReadPayload(r, properties, lengthType, payloadEnd, p))
        return false;
    out.Payloads.push_back(p);
    return true;
}

// The packet's payloads; false at the first damaged field.
bool ReadPacket(FieldReader& r, std::uint32_t packetSize, ParsedPacket& out)
{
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
    // The packet length type sits in bits 5-6; sequence (bits 1-2) and padding (bits 3-4) rely on
    // Sized masking its shifted argument.
    const unsigned packetLengthType = (lengthTypes >> 5) & 3;
    if (!r.Byte(properties) || !r.Sized(packetLengthType, packetLength) || !r.Sized(lengthTypes >> 1, sequence) ||
        !r.Sized(lengthTypes >> 3, padding) || !r.Skip(6))  // send time and duration
        return false;
    std::uint64_t usedEnd = packetSize;
    if (packetLengthType != 0) {
        // A shorter packet still takes its full stride; the rest of the stride is padding.
        if (packetLength > packetSize || packetLength < r.Pos())
            return false;
        usedEnd = packetLength;
    }
    // Padding must fit between here and the used end: with usedEnd 100 and Pos 14, a padding of 90
    // fails.
    if (padding > usedEnd - r.Pos())
        return false;
    const std::uint64_t payloadEnd = usedEnd - padding;
    r.SetEnd(payloadEnd);

    out.MultiplePayloads = (lengthTypes & 1) != 0;
    if (!out.MultiplePayloads)
        return AddPayload(r, properties, 0, payloadEnd, out);
    std::uint8_t payloadFlags = 0;
    // The top two bits give every payload's length-field type, and 0 is refused; the low six bits
    // count the payloads.
    if (!r.Byte(payloadFlags) || (payloadFlags >> 6) == 0)
        return false;
    for (int i = 0; i < (payloadFlags & 0x3F); ++i)
        if (!AddPayload(r, properties, payloadFlags >> 6, payloadEnd, out))
            return false;
    return true;
}

}  // namespace

void ParsePacket(std::span<const std::uint8_t> bytes, std::uint32_t packetSize, ParsedPacket& out)
{
    // Clearing here lets a caller reuse one ParsedPacket, and its vector's storage, across
    // packets.
    out.Payloads.clear();
    out.MultiplePayloads = false;
    // Cutting to packetSize keeps fields from reading into the next packet's bytes.
    FieldReader r(bytes.first(std::min<std::size_t>(bytes.size(), packetSize)));
    out.Damaged = !ReadPacket(r, packetSize, out);
}

bool HoldsFixedBlock(const ParsedPacket& packet, std::uint8_t stream, std::uint32_t blockSize)
{
    if (packet.Damaged || packet.MultiplePayloads || packet.Payloads.size() != 1)
        return false;
    const PayloadView& p = packet.Payloads.front();
    // DataAt must equal kBlockInPacket, the 27-byte offset the fixed layout assumes for every
    // block.
    return p.Stream == stream && p.Offset == 0 && p.HasObjectSize() && p.ObjectSize == blockSize &&
           p.Data.size() == blockSize && p.DataAt == kBlockInPacket;
}

}  // namespace tavolin
