#include "AsfHeader.h"

#include "AsfProbes.h"

#include <algorithm>

namespace tavolin {
namespace {

// GUIDs as the file stores them (the first three groups little-endian).
constexpr GuidBytes kHeaderObject = {0x30, 0x26, 0xB2, 0x75, 0x8E, 0x66, 0xCF, 0x11,
                                     0xA6, 0xD9, 0x00, 0xAA, 0x00, 0x62, 0xCE, 0x6C};
constexpr GuidBytes kFileProperties = {0xA1, 0xDC, 0xAB, 0x8C, 0x47, 0xA9, 0xCF, 0x11,
                                       0x8E, 0xE4, 0x00, 0xC0, 0x0C, 0x20, 0x53, 0x65};
constexpr GuidBytes kStreamProperties = {0x91, 0x07, 0xDC, 0xB7, 0xB7, 0xA9, 0xCF, 0x11,
                                         0x8E, 0xE6, 0x00, 0xC0, 0x0C, 0x20, 0x53, 0x65};
constexpr GuidBytes kAudioMedia = {0x40, 0x9E, 0x69, 0xF8, 0x4D, 0x5B, 0xCF, 0x11,
                                   0xA8, 0xFD, 0x00, 0x80, 0x5F, 0x5C, 0x44, 0x2B};
constexpr GuidBytes kContentEncryption = {0xFB, 0xB3, 0x11, 0x22, 0x23, 0xBD, 0xD2, 0x11,
                                          0xB4, 0xB7, 0x00, 0xA0, 0xC9, 0x55, 0xFC, 0x6E};
constexpr GuidBytes kExtendedContentEncryption = {0x14, 0xE6, 0x8A, 0x29, 0x22, 0x26, 0x17, 0x4C,
                                                  0xB9, 0x35, 0xDA, 0xE0, 0x7E, 0xE9, 0x28, 0x9C};

constexpr std::uint64_t kPositionLimit = std::uint64_t{1} << 32;
constexpr std::uint32_t kHeaderHeadSize = 30;  // GUID, size, child count, two reserved bytes
constexpr std::uint32_t kObjectHeadSize = 24;  // GUID and size
constexpr std::uint32_t kFilePropertiesSize = 104;
constexpr std::uint32_t kStreamPropertiesHeadSize = 78;  // up to the stream type's own data: the format record
constexpr std::uint32_t kWmaFormatBytes = 26;  // the format record up to the fields a run takes
constexpr std::uint16_t kWmaFormatTag = 0x0161;

bool GuidAt(InputFile& input, std::uint32_t pos, const GuidBytes& guid)
{
    GuidBytes bytes{};
    return input.ReadAt(pos, bytes.data(), bytes.size()) == bytes.size() && SameGuidBytes(bytes.data(), guid.data());
}

void ReadFileProperties(InputFile& input, std::uint32_t at, AsfHeader& header)
{
    const std::uint32_t minPacket = ReadU32(input, at + 92);
    const std::uint32_t maxPacket = ReadU32(input, at + 96);
    // Packets stand at one stride only when the smallest and the largest agree.
    if (header.PacketSize == 0 && minPacket == maxPacket)
        header.PacketSize = minPacket;
}

void ReadStreamProperties(InputFile& input, std::uint32_t at, std::uint64_t size, AsfHeader& header)
{
    const std::uint32_t recordBytes = ReadU32(input, at + 64);
    if (header.Audio || !GuidAt(input, at + kObjectHeadSize, kAudioMedia) || recordBytes < kWmaFormatBytes ||
        kStreamPropertiesHeadSize + std::uint64_t{recordBytes} > size)
        return;
    const std::uint32_t record = at + kStreamPropertiesHeadSize;
    if (ReadU16(input, record) != kWmaFormatTag)
        return;
    AsfAudioStream audio;
    audio.Number = static_cast<std::uint8_t>(ReadU16(input, at + 72) & 0x7F);
    audio.Channels = ReadU16(input, record + 2);
    audio.SamplesPerSec = ReadU32(input, record + 4);
    audio.AvgBytesPerSec = ReadU32(input, record + 8);
    audio.BlockAlign = ReadU16(input, record + 12);
    audio.BitsPerSample = ReadU16(input, record + 14);
    audio.EncodeOptions = ReadU16(input, record + 22);
    audio.SuperBlockAlignLow = ReadU16(input, record + 24);
    header.Audio = audio;
}

}  // namespace

AsfHeader ReadAsfHeader(InputFile& input)
{
    AsfHeader header;
    const std::uint64_t inputEnd = std::min(input.Size(), kPositionLimit - 1);
    if (inputEnd < kHeaderHeadSize || !GuidAt(input, 0, kHeaderObject))
        return header;
    const std::uint64_t size = ReadU64(input, 16);
    if (size < kHeaderHeadSize)
        return header;
    header.Present = size <= inputEnd;
    header.Size = static_cast<std::uint32_t>(std::min(size, inputEnd));

    // A cut header is still walked as far as the input holds it, so that protection is seen.
    const std::uint64_t end = header.Size;
    const std::uint32_t children = ReadU32(input, 24);
    std::uint64_t pos = kHeaderHeadSize;
    for (std::uint32_t i = 0; i < children && end - pos >= kObjectHeadSize; ++i) {
        const auto at = static_cast<std::uint32_t>(pos);
        const std::uint64_t childSize = ReadU64(input, at + 16);
        if (childSize < kObjectHeadSize || childSize > end - pos)
            break;
        if (GuidAt(input, at, kFileProperties) && childSize >= kFilePropertiesSize)
            ReadFileProperties(input, at, header);
        else if (GuidAt(input, at, kStreamProperties) && childSize >= kStreamPropertiesHeadSize)
            ReadStreamProperties(input, at, childSize, header);
        else if (GuidAt(input, at, kContentEncryption) || GuidAt(input, at, kExtendedContentEncryption))
            header.Protected = true;
        pos += childSize;
    }
    return header;
}

bool TakeStreamFormat(const AsfHeader& header, TWmaStreamInfo& info)
{
    if (!header.Audio)
        return false;
    const AsfAudioStream& audio = *header.Audio;
    info.Channels = audio.Channels;
    info.SamplesPerSec = audio.SamplesPerSec;
    info.AvgBytesPerSec = audio.AvgBytesPerSec;
    info.BitsPerSample = audio.BitsPerSample;
    info.EncodeOptions = audio.EncodeOptions;
    info.SuperBlockAlignLow = audio.SuperBlockAlignLow;
    return true;
}

}  // namespace tavolin
