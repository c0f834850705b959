/*
 * Lays out a whole ASF input from an AsfFixture. HeaderSize predicts the header's length, and
 * Build assembles the header objects in a fixed order and checks that prediction. Build then
 * writes the Data Object head and writes each packet at PacketAt. PutPacket is the one packet
 * writer, shared by Build and PacketBytes, and each packet it writes fills exactly packetSize
 * bytes. The length types in f.types decide both the flag bits it writes and how many bytes each
 * field takes, through Bytes and PutSized. Fixture settings that cannot be laid out throw
 * std::logic_error.
 */
#include "tests/support/AsfFixture.h"

#include "tests/support/AsfObjects.h"
#include "tests/support/ByteWriter.h"

#include <stdexcept>

namespace tavolin::test {
namespace {

constexpr Guid kOtherObjectGuid = {0x40, 0xA4, 0xD0, 0xD2, 0x07, 0xE3, 0xD2, 0x11,
                                   0x97, 0xF0, 0x00, 0xA0, 0xC9, 0x5E, 0xA8, 0x50};

// Added to HeaderSize and written as that many zero bytes of type-specific data in Build, so the
// two stay in step.
constexpr std::uint32_t kVideoRecordSize = 51;
constexpr std::uint32_t kProtectionSize = 40;
constexpr std::uint8_t kFileIdByte = 0x5A;
constexpr std::uint8_t kLeftoverByte = 0xBB;  // after a packet shorter than the packet size

// Field width for a 2-bit length type: 0, 1 and 2 are their own byte counts, and 3 means 4 bytes.
std::size_t Bytes(std::uint8_t lengthType) { return lengthType == 3 ? 4 : lengthType; }

void PutSized(ByteWriter& w, std::size_t& at, std::uint8_t lengthType, std::uint32_t value)
{
    const std::size_t n = Bytes(lengthType);
    if (n == 0)
        return;  // an absent field reads as 0 whatever the packet meant
    // Example: type 1 with value 300 throws, since 300 >> 8 is 1; a 4-byte field holds any
    // uint32_t, so it needs no check.
    if (n < 4 && value >> (8 * n) != 0)
        throw std::logic_error("fixture value does not fit its length type");
    for (std::size_t i = 0; i < n; ++i)
        w.Put8(at + i, static_cast<std::uint8_t>(value >> (8 * i)));
    at += n;
}

void PutPacket(ByteWriter& w, std::size_t base, const AsfPacket& packet, const AsfFixture& f)
{
    const AsfLengthTypes& t = f.types;
    // A packet with zero payloads also takes the multiple-payload form, whose count byte can say
    // so.
    const bool multiple = packet.multiple || packet.payloads.size() != 1;
    std::size_t at = base;
    if (t.errorCorrectionBytes > 0) {
        // The first byte flags error-correction data and carries its length; that many zero bytes
        // follow.
        w.Put8(at, static_cast<std::uint8_t>(0x80 | t.errorCorrectionBytes)).Fill(at + 1, t.errorCorrectionBytes, 0);
        at += 1 + t.errorCorrectionBytes;
    }
    // Flag byte: the multiple bit in bit 0, then the sequence, padding and packet-length types,
    // two bits each from bit 1.
    w.Put8(at, static_cast<std::uint8_t>((multiple ? 1 : 0) | t.sequence << 1 | t.padding << 3 | t.packetLength << 5));
    // Property byte: the replicated, offset and object length types in bits 0-5; bits 6-7 are set
    // to 1, and each payload's stream number below is a single byte.
    w.Put8(at + 1, static_cast<std::uint8_t>(t.replicated | t.offset << 2 | t.object << 4 | 1 << 6));
    at += 2;
    // The packet length and padding fields are skipped here and filled after the payloads, once
    // the used size is known; the sequence is written as 0.
    const std::size_t lengthAt = at;
    at += Bytes(t.packetLength);
    PutSized(w, at, t.sequence, 0);
    const std::size_t paddingAt = at;
    at += Bytes(t.padding);
    w.Put32(at, packet.sendTime).Put16(at + 4, 100);  // duration 100
    // 4 bytes of send time plus 2 of duration.
    at += 6;
    if (multiple) {
        w.Put8(at++, static_cast<std::uint8_t>(packet.payloads.size() | t.payloadLength << 6));
    }
    for (const AsfPayload& p : packet.payloads) {
        w.Put8(at++, p.stream);
        PutSized(w, at, t.object, p.object);
        PutSized(w, at, t.offset, p.offset);
        // Replicated data length: 1 for a compressed payload (its one delta byte), otherwise 8 for
        // object size and presentation time.
        PutSized(w, at, t.replicated, p.compressed ? 1 : 8);
        if (p.compressed) {
            w.Put8(at++, 10);  // presentation time delta
        } else {
            w.Put32(at, p.objectSize).Put32(at + 4, p.presentationTime);
            at += 8;
        }
        if (multiple)
            PutSized(w, at, t.payloadLength, static_cast<std::uint32_t>(p.data.size()));
        w.PutBytes(at, p.data.data(), p.data.size());
        at += p.data.size();
    }

    const std::size_t used = at - base;
    // Example: packetSize 600 and 450 bytes used give length 600 and 150 padding bytes; a length
    // of 500 gives 50 padding bytes, then 100 leftover bytes from base + 500.
    std::size_t length = packet.length.value_or(f.packetSize);
    // Without a padding field the packet cannot carry padding, so its length field must say
    // exactly where the payloads end.
    if (t.padding == 0) {
        if (t.packetLength == 0)
            throw std::logic_error("fixture packet without padding needs a packet length");
        length = used;
    }
    if (used > length || length > f.packetSize)
        throw std::logic_error("fixture packet does not fit");
    std::size_t field = lengthAt;
    PutSized(w, field, t.packetLength, static_cast<std::uint32_t>(length));
    field = paddingAt;
    PutSized(w, field, t.padding, static_cast<std::uint32_t>(length - used));
    // Filling up to base + packetSize makes every packet, and the result of PacketBytes, exactly
    // packetSize bytes long.
    w.Fill(at, length - used, f.paddingByte).Fill(base + length, f.packetSize - length, kLeftoverByte);
}

}  // namespace

std::uint32_t AsfFixture::HeaderSize() const
{
    // Header Object head 30, File Properties 104, and the audio Stream Properties' 78-byte head
    // plus its format record; every addition below must mirror a child that Build adds, or Build
    // throws.
    std::uint32_t size = 30 + 104 + 78 + kFormatRecordSize;
    if (metadataBytes > 0)
        size += metadataBytes;
    if (videoStream)
        size += 78 + kVideoRecordSize;
    if (!codecName.empty())
        size += static_cast<std::uint32_t>(CodecListObject(codecName).size());
    if (protection)
        size += kProtectionSize + (protectionInExtension ? kExtensionHeadSize : 0);
    for (const ByteVector& object : tagObjects)
        size += static_cast<std::uint32_t>(object.size());
    return size;
}

ByteVector AsfFixture::PacketBytes(const AsfPacket& packet) const
{
    ByteWriter w;
    PutPacket(w, 0, packet, *this);
    return w.Bytes();
}

ByteVector AsfFixture::Build() const
{
    const std::uint32_t headerSize = HeaderSize();
    // 50 is the size of the Data Object head as DataObjectHead writes it; the fixed-size packets
    // follow it.
    const std::uint64_t dataSize = 50 + std::uint64_t{packetSize} * packets.size();
    std::vector<ByteVector> children;
    if (metadataBytes > 0)
        children.push_back(FilledObject(kOtherObjectGuid, metadataBytes, 0));
    children.push_back(FilePropertiesObject(
        {kFileIdByte, headerSize + dataSize, packets.size(), packetSize, avgBytesPerSec * 8, playDuration, preroll}));
    if (videoStream)
        children.push_back(StreamPropertiesObject(VideoMediaGuid, NoErrorCorrectionGuid, *videoStream, ByteVector(kVideoRecordSize, 0)));
    children.push_back(StreamPropertiesObject(audioType, NoErrorCorrectionGuid, audioStream, FormatRecordBytes(*this)));
    if (!codecName.empty())
        children.push_back(CodecListObject(codecName));
    if (protection) {
        const ByteVector object = FilledObject(*protection, kProtectionSize, 0x01);
        children.push_back(protectionInExtension ? HeaderExtensionObject({object}) : object);
    }
    children.insert(children.end(), tagObjects.begin(), tagObjects.end());
    const ByteVector header = HeaderObject(children);
    // Guards against HeaderSize and the children above drifting apart, since PacketAt relies on
    // HeaderSize to place packets.
    if (header.size() != headerSize)
        throw std::logic_error("fixture header size mismatch");

    ByteWriter w;
    const ByteVector dataHead = DataObjectHead(kFileIdByte, dataSize, packets.size());
    w.PutBytes(0, header.data(), header.size()).PutBytes(headerSize, dataHead.data(), dataHead.size());
    for (std::size_t i = 0; i < packets.size(); ++i)
        PutPacket(w, PacketAt(i), packets[i], *this);
    w.Resize(static_cast<std::size_t>(headerSize + dataSize));  // a fixture is small enough to hold in memory
    return w.Bytes();
}

ByteVector BlockBytes(int block, std::size_t size)
{
    ByteVector bytes(size);
    // Example: block 1 starts 38, 45, 52 and block 2 starts 75; the values wrap modulo 256.
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<std::uint8_t>(block * 37 + i * 7 + 1);
    return bytes;
}

AsfPayload Part(std::uint8_t stream, std::uint32_t object, const ByteVector& whole, std::size_t from, std::size_t n)
{
    AsfPayload p;
    p.stream = stream;
    p.object = object;
    p.offset = static_cast<std::uint32_t>(from);
    p.objectSize = static_cast<std::uint32_t>(whole.size());
    // from + n must not exceed whole.size(); offset and objectSize let a reader place these bytes
    // within the media object.
    p.data.assign(whole.begin() + static_cast<std::ptrdiff_t>(from),
                  whole.begin() + static_cast<std::ptrdiff_t>(from + n));
    return p;
}

AsfPayload Whole(std::uint8_t stream, std::uint32_t object, const ByteVector& whole)
{
    return Part(stream, object, whole, 0, whole.size());
}

}  // namespace tavolin::test
