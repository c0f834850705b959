#include "tests/support/AsfFixture.h"

#include "tests/support/ByteWriter.h"

#include <stdexcept>

namespace tavolin::test {
namespace {

constexpr GuidBytes kOtherObjectGuid = {0x40, 0xA4, 0xD0, 0xD2, 0x07, 0xE3, 0xD2, 0x11,
                                      0x97, 0xF0, 0x00, 0xA0, 0xC9, 0x5E, 0xA8, 0x50};

constexpr std::uint32_t kAudioRecordSize = 28;
constexpr std::uint32_t kVideoRecordSize = 51;
constexpr std::uint32_t kProtectionSize = 40;
constexpr std::uint8_t kPaddingByte = 0xAA;   // inside the packet length, after the payloads
constexpr std::uint8_t kLeftoverByte = 0xBB;  // after a packet shorter than the packet size

std::size_t Bytes(std::uint8_t lengthType) { return lengthType == 3 ? 4 : lengthType; }

void PutSized(ByteWriter& w, std::size_t& at, std::uint8_t lengthType, std::uint32_t value)
{
    const std::size_t n = Bytes(lengthType);
    if (n == 0)
        return;  // an absent field reads as 0 whatever the packet meant
    if (n < 4 && value >> (8 * n) != 0)
        throw std::logic_error("fixture value does not fit its length type");
    for (std::size_t i = 0; i < n; ++i)
        w.Put8(at + i, static_cast<std::uint8_t>(value >> (8 * i)));
    at += n;
}

std::uint32_t CodecListSize(const std::string& name) { return static_cast<std::uint32_t>(24 + 16 + 4 + 2 + 2 + 2 * (name.size() + 1) + 2 + 2); }

std::size_t PutStreamHead(ByteWriter& w, std::size_t at, const GuidBytes& type, std::uint8_t number, std::uint32_t recordBytes)
{
    w.PutGuid(at, StreamPropertiesGuid).Put64(at + 16, 78 + recordBytes).PutGuid(at + 24, type);
    w.PutGuid(at + 40, NoErrorCorrectionGuid).Put64(at + 56, 0).Put32(at + 64, recordBytes).Put32(at + 68, 0);
    w.Put16(at + 72, number).Put32(at + 74, 0);
    return at + 78;
}

void PutPacket(ByteWriter& w, std::size_t base, const AsfPacket& packet, const AsfFixture& f)
{
    const AsfLengthTypes& t = f.types;
    const bool multiple = packet.multiple || packet.payloads.size() != 1;
    std::size_t at = base;
    if (t.errorCorrectionBytes > 0) {
        w.Put8(at, static_cast<std::uint8_t>(0x80 | t.errorCorrectionBytes)).Fill(at + 1, t.errorCorrectionBytes, 0);
        at += 1 + t.errorCorrectionBytes;
    }
    w.Put8(at, static_cast<std::uint8_t>((multiple ? 1 : 0) | t.sequence << 1 | t.padding << 3 | t.packetLength << 5));
    w.Put8(at + 1, static_cast<std::uint8_t>(t.replicated | t.offset << 2 | t.object << 4 | 1 << 6));
    at += 2;
    const std::size_t lengthAt = at;
    at += Bytes(t.packetLength);
    PutSized(w, at, t.sequence, 0);
    const std::size_t paddingAt = at;
    at += Bytes(t.padding);
    w.Put32(at, 1000).Put16(at + 4, 100);  // send time, duration
    at += 6;
    if (multiple) {
        w.Put8(at++, static_cast<std::uint8_t>(packet.payloads.size() | t.payloadLength << 6));
    }
    for (const AsfPayload& p : packet.payloads) {
        w.Put8(at++, p.stream);
        PutSized(w, at, t.object, p.object);
        PutSized(w, at, t.offset, p.offset);
        PutSized(w, at, t.replicated, p.compressed ? 1 : 8);
        if (p.compressed) {
            w.Put8(at++, 10);  // presentation time delta
        } else {
            w.Put32(at, p.objectSize).Put32(at + 4, 2000);
            at += 8;
        }
        if (multiple)
            PutSized(w, at, t.payloadLength, static_cast<std::uint32_t>(p.data.size()));
        w.PutBytes(at, p.data.data(), p.data.size());
        at += p.data.size();
    }

    const std::size_t used = at - base;
    std::size_t length = packet.length.value_or(f.packetSize);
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
    w.Fill(at, length - used, kPaddingByte).Fill(base + length, f.packetSize - length, kLeftoverByte);
}

}  // namespace

std::uint32_t AsfFixture::HeaderSize() const
{
    std::uint32_t size = 30 + 104 + 78 + kAudioRecordSize;
    if (metadataBytes > 0)
        size += metadataBytes;
    if (videoStream)
        size += 78 + kVideoRecordSize;
    if (!codecName.empty())
        size += CodecListSize(codecName);
    if (protection)
        size += kProtectionSize;
    return size;
}

ByteVector AsfFixture::Build() const
{
    ByteWriter w;
    const std::uint32_t headerSize = HeaderSize();
    const std::uint64_t dataSize = 50 + std::uint64_t{packetSize} * packets.size();
    std::uint32_t children = 2;
    std::size_t at = 30;
    if (metadataBytes > 0) {
        w.PutGuid(at, kOtherObjectGuid).Put64(at + 16, metadataBytes).Fill(at + 24, metadataBytes - 24, 0);
        at += metadataBytes;
        ++children;
    }
    w.PutGuid(at, FilePropertiesGuid).Put64(at + 16, 104).Fill(at + 24, 16, 0x5A);
    w.Put64(at + 40, headerSize + dataSize).Put64(at + 48, 0).Put64(at + 56, packets.size());
    w.Put64(at + 64, 0).Put64(at + 72, 0).Put64(at + 80, 0).Put32(at + 88, 2);
    w.Put32(at + 92, packetSize).Put32(at + 96, packetSize).Put32(at + 100, avgBytesPerSec * 8);
    at += 104;
    if (videoStream) {
        at = PutStreamHead(w, at, VideoMediaGuid, *videoStream, kVideoRecordSize);
        w.Fill(at, kVideoRecordSize, 0);
        at += kVideoRecordSize;
        ++children;
    }
    at = PutStreamHead(w, at, AudioMediaGuid, audioStream, kAudioRecordSize);
    w.Put16(at, formatTag).Put16(at + 2, channels).Put32(at + 4, samplesPerSec).Put32(at + 8, avgBytesPerSec);
    w.Put16(at + 12, blockAlign).Put16(at + 14, bitsPerSample).Put16(at + 16, 10).Put32(at + 18, 0x8800);
    w.Put16(at + 22, encodeOptions).Put32(at + 24, superBlockAlign);
    at += kAudioRecordSize;
    if (!codecName.empty()) {
        w.PutGuid(at, CodecListGuid).Put64(at + 16, CodecListSize(codecName)).PutGuid(at + 24, CodecMarker);
        w.Put32(at + 40, 1).Put16(at + 44, 2).Put16(at + 46, static_cast<std::uint16_t>(codecName.size() + 1));
        w.PutUtf16(at + 48, codecName).Put16(at + 48 + 2 * codecName.size(), 0);
        w.Put16(at + 50 + 2 * codecName.size(), 0).Put16(at + 52 + 2 * codecName.size(), 0);
        at += CodecListSize(codecName);
        ++children;
    }
    if (protection) {
        w.PutGuid(at, *protection).Put64(at + 16, kProtectionSize).Fill(at + 24, kProtectionSize - 24, 0x01);
        at += kProtectionSize;
        ++children;
    }
    if (at != headerSize)
        throw std::logic_error("fixture header size mismatch");
    w.PutGuid(0, HeaderObjectGuid).Put64(16, headerSize).Put32(24, children).Put8(28, 1).Put8(29, 2);

    w.PutGuid(at, DataObjectGuid).Put64(at + 16, dataSize).Fill(at + 24, 16, 0x5A).Put64(at + 40, packets.size());
    w.Put16(at + 48, 0x0101);
    for (std::size_t i = 0; i < packets.size(); ++i)
        PutPacket(w, PacketAt(i), packets[i], *this);
    w.Resize(static_cast<std::size_t>(headerSize + dataSize));  // a fixture is small enough to hold in memory
    return w.Bytes();
}

ByteVector BlockBytes(int block, std::size_t size)
{
    ByteVector bytes(size);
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
    p.data.assign(whole.begin() + static_cast<std::ptrdiff_t>(from),
                  whole.begin() + static_cast<std::ptrdiff_t>(from + n));
    return p;
}

AsfPayload Whole(std::uint8_t stream, std::uint32_t object, const ByteVector& whole)
{
    return Part(stream, object, whole, 0, whole.size());
}

}  // namespace tavolin::test
